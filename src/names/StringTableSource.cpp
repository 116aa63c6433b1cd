#include "names/StringTableSource.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace corvane
{
namespace
{

constexpr std::string_view kHeader = "id\ten\tde\tes\tpt\tfr\tit\tnote";
constexpr size_t kColumnCount = 2 + kLanguageCount; // id, six texts, note

std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true)
    {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos)
        {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u16string> decodeUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size())
    {
        const auto b0 = static_cast<uint8_t>(bytes[i]);
        uint32_t cp = 0;
        size_t length = 0;
        uint32_t minimum = 0;
        if (b0 < 0x80)
        {
            cp = b0;
            length = 1;
        }
        else if ((b0 & 0xE0) == 0xC0)
        {
            cp = b0 & 0x1F;
            length = 2;
            minimum = 0x80;
        }
        else if ((b0 & 0xF0) == 0xE0)
        {
            cp = b0 & 0x0F;
            length = 3;
            minimum = 0x800;
        }
        else if ((b0 & 0xF8) == 0xF0)
        {
            cp = b0 & 0x07;
            length = 4;
            minimum = 0x10000;
        }
        else
        {
            return std::nullopt;
        }
        if (i + length > bytes.size())
        {
            return std::nullopt;
        }
        for (size_t k = 1; k < length; ++k)
        {
            const auto b = static_cast<uint8_t>(bytes[i + k]);
            if ((b & 0xC0) != 0x80)
            {
                return std::nullopt;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        {
            return std::nullopt;
        }
        if (cp >= 0x10000)
        {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
        else
        {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return out;
}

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
    auto text = decodeUtf8(unescaped);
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

    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
    {
        utf8.remove_prefix(3);
    }
    bool headerSeen = false;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < utf8.size())
    {
        size_t end = utf8.find('\n', pos);
        if (end == std::string_view::npos)
        {
            end = utf8.size();
        }
        std::string_view line = utf8.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
        {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#')
        {
            continue;
        }
        if (!headerSeen)
        {
            headerSeen = true;
            if (line != kHeader)
            {
                fail(lineNumber, "the header must be \"id en de es pt fr it note\" "
                                 "separated by tabs");
                return table;
            }
            continue;
        }
        const auto fields = splitTabs(line);
        if (fields.size() != kColumnCount)
        {
            fail(lineNumber, "expected " + std::to_string(kColumnCount) + " tab-separated "
                                 "columns, got " + std::to_string(fields.size()));
            continue;
        }
        int id = -1;
        const auto idField = fields[0];
        const auto [ptr, ec] = std::from_chars(idField.data(), idField.data() + idField.size(), id);
        if (ec != std::errc() || ptr != idField.data() + idField.size() || id < 0 ||
            static_cast<size_t>(id) >= count)
        {
            fail(lineNumber, "id \"" + std::string(idField) + "\" is not a number from 0 to " +
                                 std::to_string(idCount - 1));
            continue;
        }
        const auto slot = static_cast<size_t>(id);
        if (lineOfId[slot] != 0)
        {
            fail(lineNumber, "id " + std::to_string(id) + " repeated (first on line " +
                                 std::to_string(lineOfId[slot]) + ")");
            continue;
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
