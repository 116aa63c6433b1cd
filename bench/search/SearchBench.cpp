// Measures the structure search on the shipped catalog: building the name index, and one
// search over all names for queries that find one structure, many, a substring only, and
// nothing. The field searches on every key press, so each search must stay well under the
// time between two keys (the target is 5 ms).

#include "BenchSupport.h"
#include "model/NModel.h"
#include "names/NameSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace corvane::bench;

int main(int argc, char** argv)
{
    const std::string folder = programFolder(argc, argv);
    const auto tables = readTables("bench_search", folder);
    if (!tables)
    {
        return 1;
    }
    corvane::NModel model;
    model.BuildCatalog(tables);
    corvane::NNameIndex index;
    const double build = median(11, [&] { index.Build(model, 1); });
    size_t names = 0;
    for (const auto& group : index.Groups())
    {
        names += group.names.size();
    }
    std::printf("index: %zu groups, %zu names, built in %.2f ms (median of 11)\n",
                index.Groups().size(),
                names,
                build);
    const char16_t* queries[] = { u"humerus",        u"m",         u"bic",
                                  u"ceps",           u"fémur",     u"côte",
                                  u"brachii biceps", u"xylophonus" };
    for (const char16_t* query : queries)
    {
        size_t found = 0;
        const double time = median(101, [&] { found = index.Find(query).size(); });
        std::string utf8;
        for (const char16_t* c = query; *c != 0; ++c)
        {
            utf8 += *c < 0x80 ? static_cast<char>(*c) : '?';
        }
        std::printf(
          "search %-16s %4zu found  %.3f ms (median of 101)\n", utf8.c_str(), found, time);
    }
    return 0;
}
