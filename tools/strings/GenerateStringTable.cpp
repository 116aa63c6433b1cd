// Build step: turns the authored interface string tables (data/strings/strings.tsv)
// into the C++ source that compiles them into the program. Every fault of the source
// is reported as "file:line: error: ..." and fails the build; nothing is written then.
//
// Usage: corvane_strings_gen SOURCE.tsv OUTPUT.cpp

#include "names/StringIds.h"
#include "names/StringTableSource.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

namespace
{

using corvane::kLanguageCodes;
using corvane::kLanguageCount;
using corvane::kUiStringCount;

void appendHex(std::string& out, uint32_t value, int digits)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    {
        out.push_back(kHex[(value >> shift) & 0xF]);
    }
}

// A u"..." literal; everything outside printable ASCII is written as a universal
// character name, so the generated file is plain ASCII.
std::string literal(const std::u16string& text)
{
    std::string out = "u\"";
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c == '\n')
        {
            out += "\\n";
        }
        else if (c == '"' || c == '\\')
        {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        }
        else if (c >= 0x20 && c < 0x7F)
        {
            out.push_back(static_cast<char>(c));
        }
        else if (c <= 0xFFFF)
        {
            out += "\\u";
            appendHex(out, c, 4);
        }
        else
        {
            out += "\\U";
            appendHex(out, c, 8);
        }
    }
    out += "\"";
    return out;
}

std::string generate(const corvane::StringTableSource& table)
{
    std::string out;
    out += "// Generated from data/strings/strings.tsv by corvane_strings_gen: do not edit.\n";
    out += "#include \"names/UiStringData.h\"\n\n";
    out += "namespace corvane::detail\n{\n\n";
    out += "using namespace std::string_view_literals;\n\n";
    out += "constinit const UiStringTable kUiStringTable = {{\n";
    for (size_t language = 0; language < kLanguageCount; ++language)
    {
        out += "    {{ // ";
        out += kLanguageCodes[language];
        out += "\n";
        for (const auto& text : table.texts[language])
        {
            out += "        " + literal(text) + "sv,\n";
        }
        out += "    }},\n";
    }
    out += "}};\n\n} // namespace corvane::detail\n";
    return out;
}

bool writeAtomically(const std::filesystem::path& path, const std::string& content)
{
    std::error_code ec;
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    std::filesystem::path temp = path;
    temp += ".tmp-gen";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << content;
        file.flush();
        if (!file)
        {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec)
    {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: corvane_strings_gen SOURCE.tsv OUTPUT.cpp\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "%s: error: cannot open the string table\n", argv[1]);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    const auto table = corvane::ParseStringTableSource(source, kUiStringCount);
    if (!table.ok())
    {
        for (const auto& error : table.errors)
        {
            // "line N: message" -> "file:N: error: message"
            const auto colon = error.find(':');
            std::fprintf(stderr, "%s:%s: error:%s\n", argv[1], error.substr(5, colon - 5).c_str(),
                         error.substr(colon + 1).c_str());
        }
        std::fprintf(stderr, "%s: %zu error(s); the string tables were not generated\n", argv[1],
                     table.errors.size());
        return 1;
    }
    if (!writeAtomically(argv[2], generate(table)))
    {
        std::fprintf(stderr, "%s: error: cannot write the generated table\n", argv[2]);
        return 1;
    }
    return 0;
}
