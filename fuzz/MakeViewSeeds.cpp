// Writes one view file of every version into the folder given, as seeds for the view
// reader fuzzer.

#include "views/ViewFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ViewFileFixtures.h"

namespace
{
using namespace corvane;
using namespace corvane::fixtures;

bool writeSeed(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

std::string currentVersionSeed()
{
    NViewState view;
    view.flags = NViewState::kFlagCutEnabled | NViewState::kFlagColourised;
    view.states = NStateArray(64);
    view.states.Set(3, 1);
    view.states.Set(40, 7);
    view.comments = { u"Kommentar", u"" };
    view.cutPlanes.planeMode = NCutPlanes::kModeSlab;
    view.cutPlanes.plane.normal = { 0, 0, 1 };
    for (int32_t kind : { NLabel::kScreen, NLabel::kModel, NLabel::kCircle })
    {
        NLabel* label = view.labels.Add(kind);
        label->rimPoint = { 0, 1, 0 };
        label->normal = { 0, 0, -1 };
        label->SetText(NStringArray{ u"Zeile", u"zwei" });
    }
    NLink link;
    link.texts = { u"0", u"Name", u"http://example.org", u"", u"", u"" };
    view.bookmarks.Add(link);
    NImageList images;
    std::string bytes = ViewToBytes(view, images);
    // An image chunk pair, so the image path is covered from the start.
    Record image(44);
    image.at(0, int32_t{ 44 }).at(4, int32_t{ 2 }).at(8, int32_t{ 2 }).at(20, int32_t{ 32 });
    bytes += chunk(8, wide({ u"Bild" })) + chunk(11, image); // not compressed: refused
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_view_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    const std::string comments = wide({ u"Kommentar" });
    const std::string shown{ 0, 1, 0, 0 };
    const std::string selected{ 0, 0, 1, 1 };
    const struct
    {
        const char* name;
        std::string bytes;
    } seeds[] = {
        { "v2038.set", OldHeader{ 2038, 4, 1u, 1 }.bytes() + shown + selected + "Notiz" },
        { "v2138.set",
          OldHeader{ 2138, 16, 1u << 22 }.bytes() + objectList({ -5, 7 }) +
            std::string("a\0b", 3) },
        { "v2238.set", OldHeader{ 2238, 16 }.bytes() + objectList({ 1, -2 }) + comments },
        { "v2239.set",
          OldHeader{ 2239, 16, 0, 0, int32_t(comments.size()) }.bytes() + objectList({ 3 }) +
            comments + labelA({ u"Femur" }) + labelA({ u"Tibia" }, 0x800) },
        { "v2336.set", currentVersionSeed() },
        { "v2336-old-records.set",
          chunkedFile({ chunk(5, labelA({ u"A" })),
                        chunk(9, labelB({ u"B" }, 0x1000)),
                        chunk(15, bookmarkRecord(3, { u"1", u"2", u"3", u"4", u"5", u"f" })),
                        chunk(12, cutPlanesRecord(0.5f, 1, 0)),
                        chunk(4, wide({ u"Autor" })) }) },
    };
    for (const auto& seed : seeds)
    {
        if (!writeSeed(folder / seed.name, seed.bytes))
        {
            std::fprintf(stderr, "make_view_seeds: cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
