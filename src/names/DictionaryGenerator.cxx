// Build step: turns the authored dictionary file into the C++ source of the compiled-in
// table. Usage: corvane_dictgen <dictionary.tsv> <output.cpp>
// Fails the build, naming each faulty line, when the file has a malformed row or a
// duplicate (system, Latin key) pair. The output is replaced atomically.
#include "core/AtomicFile.h"
#include "names/DictionarySource.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace
{

void appendLiteral(std::string& out, const std::u16string& text)
{
    out += "u\"";
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (c == u'"' || c == u'\\')
        {
            out += '\\';
            out += static_cast<char>(c);
        }
        else if (c >= 0x20 && c < 0x7F)
        {
            out += static_cast<char>(c);
        }
        else
        {
            // Non-ASCII as universal character names, so the generated file is plain
            // ASCII whatever the compiler's source character set.
            char32_t cp = c;
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            {
                cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
                ++i;
            }
            char buffer[16];
            if (cp >= 0x10000)
            {
                std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(cp));
            }
            else
            {
                std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(cp));
            }
            out += buffer;
        }
    }
    out += '"';
}

std::string generate(const std::vector<corvane::DictSourceRow>& rows)
{
    std::string out;
    out += "// Generated from data/dictionary.tsv by corvane_dictgen. Do not edit.\n"
           "#include \"names/DictEntry.h\"\n\n"
           "#include <cstddef>\n\n"
           "namespace corvane::detail\n{\n\n"
           "extern const DictEntry kDictionaryRows[];\n"
           "extern const size_t kDictionaryRowCount;\n\n"
           "const DictEntry kDictionaryRows[] = {\n";
    for (const corvane::DictSourceRow& row : rows)
    {
        out += "    {" + std::to_string(row.systemMask) + "u, ";
        appendLiteral(out, row.latinKey);
        out += ", {";
        for (size_t column = 0; column < row.names.size(); ++column)
        {
            if (column > 0)
            {
                out += ", ";
            }
            appendLiteral(out, row.names[column]);
        }
        out += "}},\n";
    }
    if (rows.empty())
    {
        out += "    {0u, u\"\", {}},\n";
    }
    out += "};\n\nconst size_t kDictionaryRowCount = " + std::to_string(rows.size()) +
           ";\n\n} // namespace corvane::detail\n";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: corvane_dictgen <dictionary.tsv> <output.cpp>\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input)
    {
        std::fprintf(stderr, "%s: cannot read the file\n", argv[1]);
        return 1;
    }
    const std::string text{ std::istreambuf_iterator<char>(input),
                            std::istreambuf_iterator<char>() };
    const auto rows = corvane::ParseDictionarySource(text);
    if (!rows)
    {
        std::istringstream lines(rows.error());
        std::string line;
        while (std::getline(lines, line))
        {
            std::fprintf(stderr, "%s: %s\n", argv[1], line.c_str());
        }
        return 1;
    }
    const std::string generated = generate(rows.value());

    if (const corvane::Status written = corvane::writeFileAtomically(argv[2], generated); !written)
    {
        std::fprintf(stderr, "%s: %s\n", argv[2], written.error().c_str());
        return 1;
    }
    return 0;
}
