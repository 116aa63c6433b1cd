#include "views/DictIndex.h"

#include "core/Utf.h"
#include "views/NViewState.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace corvane
{

namespace
{
constexpr std::u16string_view kSeparators = u" \t\r\n0123456789[]{}()!@#$%^&*_+-=:\";'<>?,./~`|\\";
// Words shorter than this never enter the index.
constexpr size_t kMinWordLength = 3;
// A label with more words than this is a sentence, not a name.
constexpr size_t kMaxLabelWords = 3;

bool IsSeparator(char16_t c)
{
    return kSeparators.find(c) != std::u16string_view::npos;
}

bool IsRomanNumeral(std::u16string_view word)
{
    return !word.empty() && std::ranges::all_of(
                              word, [](char16_t c) { return c == u'I' || c == u'V' || c == u'X'; });
}

bool HasViewExtension(const std::filesystem::path& path)
{
    const std::u16string extension = AsciiLower(toUtf16(path.extension().string()));
    return extension == u".set";
}

void WalkViewFiles(const std::filesystem::path& folder,
                   std::vector<std::string>& files,
                   std::set<std::filesystem::path>& visited,
                   int depth)
{
    // Folder links could form a cycle: no library nests this deep.
    constexpr int kMaxDepth = 64;
    if (depth > kMaxDepth)
    {
        return;
    }
    std::error_code error;
    // A folder reached twice through links is walked once: no cycle, no repeated files.
    const std::filesystem::path real = std::filesystem::canonical(folder, error);
    if (error || !visited.insert(real).second)
    {
        return;
    }
    std::filesystem::directory_iterator it(folder, error);
    if (error)
    {
        return;
    }
    std::vector<std::filesystem::path> folders;
    std::vector<std::filesystem::path> own;
    for (const auto end = std::filesystem::directory_iterator(); it != end; it.increment(error))
    {
        if (error)
        {
            break;
        }
        const std::filesystem::path& path = it->path();
        std::error_code kindError;
        if (it->is_directory(kindError))
        {
            if (!path.filename().string().starts_with('.'))
            {
                folders.push_back(path);
            }
        }
        else if (it->is_regular_file(kindError) && HasViewExtension(path))
        {
            own.push_back(path);
        }
    }
    std::ranges::sort(folders);
    std::ranges::sort(own);
    for (const auto& sub : folders)
    {
        WalkViewFiles(sub, files, visited, depth + 1);
    }
    for (const auto& file : own)
    {
        files.push_back(file.string());
    }
}
} // namespace

std::u16string_view DictLetterGroup(int letter)
{
    static constexpr std::u16string_view kAccented[] = {
        u"AÁáÀàÂâÅåÄäÃã", u"CÇç",           u"EÉéÈèÊêËë", u"IÍíÌìÎî",
        u"NÑñ",           u"OÓóÒòÔôÖöÕõØø", u"SŠš",       u"UÚúÙùÛûÜü",
    };
    static constexpr std::u16string_view kCapitals = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (letter < 0 || letter >= kDictLetterCount)
    {
        return {};
    }
    for (std::u16string_view group : kAccented)
    {
        if (group.front() == kCapitals[static_cast<size_t>(letter)])
        {
            return group;
        }
    }
    return kCapitals.substr(static_cast<size_t>(letter), 1);
}

std::u16string AsciiLower(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t& c : lower)
    {
        if (c >= u'A' && c <= u'Z')
        {
            c = static_cast<char16_t>(c + (u'a' - u'A'));
        }
    }
    return lower;
}

std::u16string SearchLower(std::u16string_view text)
{
    std::u16string lower = AsciiLower(text);
    for (char16_t& c : lower)
    {
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        {
            c = static_cast<char16_t>(c + 0x20);
        }
    }
    return lower;
}

std::vector<std::u16string> SplitDictWords(std::u16string_view line)
{
    std::vector<std::u16string> words;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i)
    {
        if (i == line.size() || IsSeparator(line[i]))
        {
            if (i > start)
            {
                words.emplace_back(line.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return words;
}

std::vector<std::u16string> LabelIndexWords(const NStringArray& lines)
{
    std::vector<std::vector<std::u16string>> split;
    size_t total = 0;
    for (const std::u16string& line : lines)
    {
        split.push_back(SplitDictWords(line));
        total += split.back().size();
    }
    std::vector<std::u16string> kept;
    if (total > kMaxLabelWords)
    {
        return kept;
    }
    for (const auto& words : split)
    {
        for (size_t i = 0; i < words.size(); ++i)
        {
            // A leading numeral names the structure ("XII costa"); a trailing one only
            // counts it ("Biceps brachii II").
            if (words[i].size() >= kMinWordLength && (i == 0 || !IsRomanNumeral(words[i])))
            {
                kept.push_back(words[i]);
            }
        }
    }
    return kept;
}

bool NDictIndex::Add(std::u16string_view word)
{
    if (word.empty() || Contains(word))
    {
        return false;
    }
    m_words.emplace_back(word);
    m_folded.push_back(AsciiLower(word));
    return true;
}

bool NDictIndex::Contains(std::u16string_view word) const
{
    return std::ranges::find(m_folded, AsciiLower(word)) != m_folded.end();
}

void NDictIndex::AddView(const NViewState& view)
{
    for (const NLabel& label : view.labels)
    {
        for (const std::u16string& word : LabelIndexWords(label.style.textLines))
        {
            Add(word);
        }
    }
}

std::vector<std::u16string> NDictIndex::WordsOfLetter(int letter) const
{
    const std::u16string group = AsciiLower(DictLetterGroup(letter));
    std::vector<std::u16string> words;
    for (size_t i = 0; i < m_words.size(); ++i)
    {
        if (group.find(m_folded[i].front()) != std::u16string::npos)
        {
            words.push_back(m_words[i]);
        }
    }
    return words;
}

std::vector<std::string> ListViewFilesDeep(const std::string& folder)
{
    std::vector<std::string> files;
    std::set<std::filesystem::path> visited;
    WalkViewFiles(std::filesystem::path(folder), files, visited, 0);
    return files;
}

bool ViewFileMatches(const std::string& path,
                     const std::vector<std::u16string>& words,
                     const std::function<bool(const std::string&, NViewState&)>& loadView)
{
    std::vector<std::u16string> lowered;
    for (const std::u16string& word : words)
    {
        if (!word.empty())
        {
            lowered.push_back(SearchLower(word));
        }
    }
    if (lowered.empty())
    {
        return false;
    }
    const auto holdsWord = [&lowered](std::u16string_view text)
    {
        const std::u16string lower = SearchLower(text);
        return std::ranges::any_of(
          lowered, [&lower](const std::u16string& w) { return lower.find(w) != lower.npos; });
    };
    if (holdsWord(toUtf16(std::filesystem::path(path).filename().string())))
    {
        return true;
    }
    NViewState view;
    if (!loadView(path, view))
    {
        return false;
    }
    for (const NLabel& label : view.labels)
    {
        for (const std::u16string& line : label.style.textLines)
        {
            if (holdsWord(line))
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace corvane
