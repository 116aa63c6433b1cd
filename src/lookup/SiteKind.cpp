#include "lookup/SiteKind.h"

#include <algorithm>

namespace corvane
{

namespace
{
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool containsNoCase(std::string_view text, std::string_view fragment)
{
    // Iterator algorithms: the ranges forms over string_view do not build with every
    // compiler the project uses (the fuzzers build with clang).
    const auto found = std::search(text.begin(),
                                   text.end(),
                                   fragment.begin(),
                                   fragment.end(),
                                   [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
    return found != text.end() || fragment.empty();
}
} // namespace

int SiteKindOf(std::string_view address)
{
    if (containsNoCase(address, kEncyclopaediaDomain))
    {
        return sitekind::kEncyclopaedia;
    }
    if (containsNoCase(address, kVideoDomain))
    {
        return sitekind::kVideo;
    }
    if (containsNoCase(address, kSearchDomainFragment))
    {
        return sitekind::kSearch;
    }
    if (containsNoCase(address, kMeshHostAndPath))
    {
        return sitekind::kMesh;
    }
    return sitekind::kOther;
}

} // namespace corvane
