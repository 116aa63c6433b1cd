// The string tables as --export-table strings prints them.
#include "core/Utf.h"
#include "names/StringIds.h"
#include "names/StringTableExport.h"
#include "names/UiStrings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace corvane
{
namespace
{

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
    {
        parts.push_back(part);
    }
    return parts;
}

std::string unescape(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] == '\\' && i + 1 < field.size())
        {
            const char next = field[++i];
            out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next);
        }
        else
        {
            out.push_back(field[i]);
        }
    }
    return out;
}

TEST(StringsExport, OneLinePerIdWithSixTextsThatReadBackExactly)
{
    const auto lines = split(UiStringTableText(), '\n');
    ASSERT_EQ(lines.size(), static_cast<size_t>(kUiStringCount) + 1);
    EXPECT_EQ(lines[0], "id\ten\tde\tes\tpt\tfr\tit");
    for (int id = 0; id < kUiStringCount; ++id)
    {
        const auto fields = split(lines[static_cast<size_t>(id) + 1], '\t');
        ASSERT_EQ(fields.size(), 7u) << "id " << id;
        EXPECT_EQ(fields[0], std::to_string(id));
        for (int language = 0; language < 6; ++language)
        {
            EXPECT_EQ(unescape(fields[static_cast<size_t>(language) + 1]),
                      toUtf8(LString(language, id)))
                << "language " << language << " id " << id;
        }
    }
    const auto row102 = split(lines[strings::kViewAlreadyExists + 1], '\t');
    EXPECT_EQ(row102[1], "View already exists.\\nDo you want to replace it?");
    const auto row105 = split(lines[strings::kSaveAs + 1], '\t');
    EXPECT_EQ(row105[1], "Save As\xE2\x80\xA6");
    const auto row106 = split(lines[strings::kShow + 1], '\t');
    EXPECT_EQ(row106[1], "Show "); // trailing blank kept
}

} // namespace
} // namespace corvane
