#include "names/DictionarySource.h"

#include "core/TabTable.h"
#include "core/Utf.h"

#include <map>
#include <utility>

namespace corvane
{
namespace
{

constexpr std::array<std::string_view, 20> kSystemCodes = {
    "SKIN", "SKEL", "TEETH", "CART", "MUSC", "LIGA", "ARTE", "VENE", "NERV", "BRAI",
    "LYMP", "CARD", "MAMM",  "DIGE", "KIDN", "LIVE", "RESP", "REPR", "EYES", "EARS"
};

constexpr size_t kColumnCount = 7;
constexpr char16_t kReplacementCharacter = 0xFFFD;

bool isBlank(char16_t c)
{
    return c == u' ' || c == 0x00A0;
}

// Why a field cannot stand in the table, or empty when it can.
std::string fieldFault(std::u16string_view field)
{
    for (const char16_t c : field)
    {
        if (c == kReplacementCharacter)
        {
            return "is not valid UTF-8";
        }
        if (c < 0x20 || c == 0x7F)
        {
            return "holds a control character";
        }
    }
    if (!field.empty() && (isBlank(field.front()) || isBlank(field.back())))
    {
        return "begins or ends with a blank";
    }
    return {};
}

bool endsLikeANumberedName(std::u16string_view key)
{
    const char16_t last = key.back();
    return (last >= u'0' && last <= u'9') || last == u'_' || last == u' ';
}

} // namespace

std::u16string FoldDictKey(std::u16string_view key)
{
    std::u16string folded(key);
    for (char16_t& c : folded)
    {
        if (c == u'_')
        {
            c = u' ';
        }
        else if (c >= u'A' && c <= u'Z')
        {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return folded;
}

std::string_view DictSystemCode(uint32_t mask)
{
    for (size_t k = 0; k < kSystemCodes.size(); ++k)
    {
        if (mask == (1u << k))
        {
            return kSystemCodes[k];
        }
    }
    return {};
}

uint32_t DictSystemMask(std::string_view code)
{
    for (size_t k = 0; k < kSystemCodes.size(); ++k)
    {
        if (code == kSystemCodes[k])
        {
            return 1u << k;
        }
    }
    return 0;
}

Result<std::vector<DictSourceRow>> ParseDictionarySource(std::string_view text)
{
    static constexpr std::array<const char*, kColumnCount> kColumnNames = {
        "system code", "Latin key", "English", "German", "Spanish", "Portuguese", "French"
    };

    std::vector<DictSourceRow> rows;
    std::string errors;
    auto fail = [&errors](int line, const std::string& message)
    { errors += "line " + std::to_string(line) + ": " + message + "\n"; };
    // Folded key of each system -> line of its first row.
    std::map<std::pair<uint32_t, std::u16string>, int> seen;
    bool headerRead = false;
    int lastLine = 0;
    ForEachTableLine(text, [&](int lineNumber, std::string_view line)
    {
        lastLine = lineNumber;
        if (!headerRead)
        {
            headerRead = true;
            if (line != kDictSourceHeader)
            {
                fail(lineNumber,
                     "the header must read \"system<TAB>latin<TAB>en<TAB>de<TAB>"
                     "es<TAB>pt<TAB>fr\"");
            }
            return true;
        }

        const std::vector<std::string_view> fields = SplitTabs(line);
        if (fields.size() != kColumnCount)
        {
            fail(lineNumber,
                 "expected 7 tab-separated columns, got " + std::to_string(fields.size()));
            return true;
        }
        DictSourceRow row;
        row.line = lineNumber;
        row.systemMask = DictSystemMask(fields[0]);
        bool rowOk = true;
        if (row.systemMask == 0)
        {
            fail(lineNumber, "unknown system code \"" + std::string(fields[0]) + "\"");
            rowOk = false;
        }
        for (size_t column = 1; column < kColumnCount; ++column)
        {
            std::u16string value = toUtf16(fields[column]);
            const std::string fault = fieldFault(value);
            if (!fault.empty())
            {
                fail(lineNumber, std::string("the ") + kColumnNames[column] + " column " + fault);
                rowOk = false;
            }
            if (column == 1)
            {
                row.latinKey = std::move(value);
            }
            else
            {
                row.names[column - 2] = std::move(value);
            }
        }
        if (row.latinKey.empty())
        {
            fail(lineNumber, "the Latin key is empty");
            rowOk = false;
        }
        else if (endsLikeANumberedName(row.latinKey))
        {
            fail(lineNumber,
                 "the Latin key ends in a digit, blank or \"_\": no base name "
                 "can equal it");
            rowOk = false;
        }
        if (!rowOk)
        {
            return true;
        }
        const auto [it, inserted] =
          seen.try_emplace({ row.systemMask, FoldDictKey(row.latinKey) }, lineNumber);
        if (!inserted)
        {
            fail(lineNumber,
                 "duplicate of line " + std::to_string(it->second) + ": system " +
                   std::string(fields[0]) + ", Latin key \"" + std::string(fields[1]) + "\"");
            return true;
        }
        rows.push_back(std::move(row));
        return true;
    });
    const int lineNumber = lastLine;

    if (!headerRead)
    {
        fail(lineNumber, "the header line is missing");
    }
    if (!errors.empty())
    {
        errors.pop_back();
        return Error{ errors };
    }
    return rows;
}

} // namespace corvane
