#include "names/StringTableSource.h"

#include "core/TabTable.h"
#include "core/Utf.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace corvane
{
namespace
{

constexpr std::string_view kHeader = "id\ten\tde\tes\tpt\tfr\tit\tnote";
constexpr size_t kColumnCount = 2 + kLanguageCount; // id, six texts, note

// Turns one authored cell into its text, or names the fault.
std::optional<std::u16string> readCell(std::string_view cell, std::string& fault)
{
    std::string unescaped;
    for (size_t i = 0; i < cell.size(); ++i)
    {
        const char c = cell[i];
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        {
            fault = "control character in text";
            return std::nullopt;
        }
        if (c != '\\')
        {
            unescaped.push_back(c);
            continue;
        }
        const char next = i + 1 < cell.size() ? cell[i + 1] : '\0';
        if (next == 'n')
        {
            unescaped.push_back('\n');
        }
        else if (next == '\\')
        {
            unescaped.push_back('\\');
        }
        else
        {
            fault = "unknown escape (only \\n and \\\\ are allowed)";
            return std::nullopt;
        }
        ++i;
    }
    auto text = toUtf16Strict(unescaped);
    if (!text)
    {
        fault = "malformed UTF-8";
        return std::nullopt;
    }
    if (text->empty())
    {
        fault = "empty text";
        return std::nullopt;
    }
    if (text->find(u',') != std::u16string::npos)
    {
        fault = "text contains a comma";
        return std::nullopt;
    }
    if (FormatSignature(*text).find('?') != std::string::npos)
    {
        fault = "malformed placeholder (write %% for a percent sign)";
        return std::nullopt;
    }
    return text;
}

bool isBlank(char16_t c)
{
    return c == u' ';
}

std::string describe(std::string_view signature)
{
    if (signature.empty())
    {
        return "none";
    }
    std::string out;
    for (const char c : signature)
    {
        if (c == '\n')
        {
            out += "\\n";
        }
        else
        {
            out.push_back(c);
        }
    }
    return out;
}

// Everything a translation must keep from the English text.
std::optional<std::string> compareWithEnglish(const std::u16string& english,
                                              const std::u16string& text)
{
    const std::string expected = FormatSignature(english);
    const std::string actual = FormatSignature(text);
    if (expected != actual)
    {
        return "placeholders and line breaks differ from English: expected " +
               describe(expected) + ", got " + describe(actual);
    }
    if (isBlank(english.front()) != isBlank(text.front()))
    {
        return std::string("leading blank differs from English");
    }
    if (isBlank(english.back()) != isBlank(text.back()))
    {
        return std::string("trailing blank differs from English");
    }
    return std::nullopt;
}

} // namespace

std::string FormatSignature(std::u16string_view text)
{
    static constexpr std::u16string_view kFlags = u"-+ #0";
    static constexpr std::u16string_view kConversions = u"diouxXeEfFgGaAcs";
    std::string signature;
    size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == u'\n')
        {
            signature += "\n|";
            ++i;
            continue;
        }
        if (text[i] != u'%')
        {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'%')
        {
            i += 2;
            continue;
        }
        size_t j = i + 1;
        auto skip = [&](auto accept) {
            while (j < text.size() && accept(text[j]))
            {
                ++j;
            }
        };
        auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        skip([&](char16_t c) { return kFlags.find(c) != std::u16string_view::npos; });
        skip(isDigit);
        if (j < text.size() && text[j] == u'.')
        {
            ++j;
            skip(isDigit);
        }
        skip([](char16_t c) { return c == u'h' || c == u'l' || c == u'z'; });
        if (j >= text.size() || kConversions.find(text[j]) == std::u16string_view::npos)
        {
            signature += "?|";
            i = j;
            continue;
        }
        for (size_t k = i; k <= j; ++k)
        {
            signature.push_back(static_cast<char>(text[k])); // all ASCII here
        }
        signature.push_back('|');
        i = j + 1;
    }
    return signature;
}

StringTableSource ParseStringTableSource(std::string_view utf8, int idCount)
{
    StringTableSource table;
    const auto count = static_cast<size_t>(idCount > 0 ? idCount : 0);
    for (auto& texts : table.texts)
    {
        texts.assign(count, std::u16string());
    }
    std::vector<int> lineOfId(count, 0);
    auto fail = [&table](int line, const std::string& message) {
        table.errors.push_back("line " + std::to_string(line) + ": " + message);
    };

    bool headerSeen = false;
    bool headerWrong = false;
    int lastLine = 0;
    ForEachTableLine(utf8, [&](int lineNumber, std::string_view line)
    {
        lastLine = lineNumber;
        if (!headerSeen)
        {
            headerSeen = true;
            if (line != kHeader)
            {
                fail(lineNumber, "the header must be \"id en de es pt fr it note\" "
                                 "separated by tabs");
                headerWrong = true;
                return false;
            }
            return true;
        }
        const auto fields = SplitTabs(line);
        if (fields.size() != kColumnCount)
        {
            fail(lineNumber, "expected " + std::to_string(kColumnCount) + " tab-separated "
                                 "columns, got " + std::to_string(fields.size()));
            return true;
        }
        int id = -1;
        const auto idField = fields[0];
        const auto [ptr, ec] = std::from_chars(idField.data(), idField.data() + idField.size(), id);
        if (ec != std::errc() || ptr != idField.data() + idField.size() || id < 0 ||
            static_cast<size_t>(id) >= count)
        {
            fail(lineNumber, "id \"" + std::string(idField) + "\" is not a number from 0 to " +
                                 std::to_string(idCount - 1));
            return true;
        }
        const auto slot = static_cast<size_t>(id);
        if (lineOfId[slot] != 0)
        {
            fail(lineNumber, "id " + std::to_string(id) + " repeated (first on line " +
                                 std::to_string(lineOfId[slot]) + ")");
            return true;
        }
        lineOfId[slot] = lineNumber;
        for (size_t language = 0; language < kLanguageCount; ++language)
        {
            std::string fault;
            auto text = readCell(fields[1 + language], fault);
            if (!text)
            {
                fail(lineNumber, std::string(kLanguageCodes[language]) + " " + fault);
                continue;
            }
            table.texts[language][slot] = std::move(*text);
        }
        const auto& english = table.texts[0][slot];
        for (size_t language = 1; language < kLanguageCount && !english.empty(); ++language)
        {
            const auto& text = table.texts[language][slot];
            if (text.empty())
            {
                continue; // already reported
            }
            if (auto fault = compareWithEnglish(english, text))
            {
                fail(lineNumber, std::string(kLanguageCodes[language]) + " " + *fault);
            }
        }
        return true;
    });
    const int lineNumber = lastLine;
    if (headerWrong)
    {
        return table;
    }
    if (!headerSeen)
    {
        fail(lineNumber, "no header line");
        return table;
    }
    for (size_t id = 0; id < count; ++id)
    {
        if (lineOfId[id] == 0)
        {
            fail(lineNumber, "id " + std::to_string(id) + " is missing");
        }
    }
    return table;
}

} // namespace corvane
