/*
 * Checks the JSON that ViewInfo and CatalogInfo build from a view and from a catalog summary, by
 * comparing the text JsonText prints with exact strings. The cases cover every member of a view,
 * members that become null, shortest round-trip number printing, one-member-per-line pretty
 * output, and invalid UTF-8 input.
 */
#include "app/InfoJson.h"

#include "model/NCatalogSummary.h"
#include "views/NViewState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace corvane::app
{
namespace
{

// Members appear in a fixed order. Version and messages come from ViewInfo's extra arguments,
// flags print in decimal (0x204 as 516), and states lists only the two indices that were set.
TEST(InfoJson, DescribesEveryPartOfAView)
{
    NViewState view;
    view.flags = 0x204;
    view.states = NStateArray(6);
    view.states.Set(1, 1);
    view.states.Set(4, 3);
    view.camera.transform.position = { 0.1, 0, -2 };
    view.camera.transform.rotation = { 0.1f, 0, 0, 1 };
    // The quote, newline and control character come out escaped, while "Ä" passes through
    // unescaped as UTF-8.
    view.comments = { u"Zeile \"eins\"\n", u"\u00C4\u0001" };
    view.cutPlanes.plane.normal = { 0, 0, 1 };
    NLabel* label = view.labels.Add(NLabel::kScreen);
    label->SetText(std::u16string(u"Notiz"));
    label->anchor = { 0.5, 0.25, 0 };
    NLink link;
    link.identifier = -1;
    link.related = u"Allgemein";
    link.texts = { u"t0", u"t1", u"t2", u"t3", u"t4", u"t5" };
    view.bookmarks.Add(link);

    const std::string expected =
      R"({"version": 2239, "flags": 516, "stateCount": 6, "states": {"1": 1, "4": 3}, )"
      R"("camera": {"position": [0.1, 0, -2], "scale": 1, "rotation": [0.1, 0, 0, 1]}, )"
      R"("focusBox": {"min": [-0.5, -0.5, -0.5], "max": [0.5, 0.5, 0.5]}, )"
      R"("comments": ["Zeile \"eins\"\n", "Ä\u0001"], "imageName": "", "imageIndex": -1, )"
      R"("cut": {"point": [0, 0, 0], "normal": [0, 0, 1], "thickness": 1, "mode": 0, )"
      R"("cutMode": 0}, )"
      R"("labels": [{"kind": 1, "text": ["Notiz"], "anchor": [0.5, 0.25, 0], )"
      R"("labelPoint": [0, 0, 0], "rimPoint": [0, 0, 0], "lineEnd": [0, 0, 0], )"
      R"("normal": [0, 0, 0], "style": 2240, "objectIndex": -1, "textWidth": 120, )"
      R"("sizePreset": 1, "fill": 14678271, "textColour": 25700, "border": 16777215, )"
      R"("line": 0}], )"
      R"("bookmarks": [{"id": -1, "related": "Allgemein", )"
      R"("texts": ["t0", "t1", "t2", "t3", "t4", "t5"]}], )"
      R"("messages": ["Checksum Error"]})";
    EXPECT_EQ(JsonText(ViewInfo(view, 2239, { u"Checksum Error" })), expected);
}

// An empty focus box and a default cut print as null, and so do NaN and infinite coordinates,
// which JSON cannot represent; the finite 1e300 stays a number.
TEST(InfoJson, EmptyBoxDisabledCutAndOddNumbersBecomeNull)
{
    NViewState view;
    view.camera.focusBox = NFocusBox::Empty();
    view.camera.transform.position = { std::numeric_limits<double>::quiet_NaN(),
                                       1e300,
                                       -std::numeric_limits<double>::infinity() };
    view.camera.transform.rotation = { std::numeric_limits<float>::infinity(), 0, 0, 1 };
    const std::string json = JsonText(ViewInfo(view, 2336, {}));
    for (const char* part : { R"("focusBox": null)",
                              R"("cut": null)",
                              R"("position": [null, 1e+300, null])",
                              R"("rotation": [null, 0, 0, 1])",
                              R"("states": {})" })
    {
        EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
    }
}

// Every number prints in the shortest form that reads back to the value the view holds,
// floats as floats and doubles as doubles; whole numbers without a fraction.
TEST(InfoJson, NumbersReadBackExactly)
{
    struct Case
    {
        double position;
        float rotation;
        const char* text; // "[position, rotation]"
    };
    // 1/3 needs 8 digits as a float but 16 as a double. -0.0 keeps its sign and a fraction, whole
    // values such as 16777216 print without a fraction, and 4.9e-324 shortens to 5e-324 because
    // both parse to the same smallest double.
    const Case cases[] = {
        { 0.1, 0.1f, "[0.1, 0.1]" },
        { 1.0 / 3.0, 1.0f / 3.0f, "[0.3333333333333333, 0.33333334]" },
        { -324.651001, -324.651f, "[-324.651001, -324.651]" },
        { -0.0, -0.0f, "[-0.0, -0.0]" },
        { 9007199254740992.0, 16777216.0f, "[9.007199254740992e+15, 16777216]" },
        { 4.9e-324, 1e-45f, "[5e-324, 1e-45]" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        NViewState view;
        view.camera.transform.position = { c.position, 0, 0 };
        view.camera.transform.rotation = { c.rotation, 0, 0, 1 };
        const Json info = ViewInfo(view, 2336, {});
        const std::string position = JsonText(info["camera"]["position"][0]);
        const std::string rotation = JsonText(info["camera"]["rotation"][0]);
        EXPECT_EQ("[" + position + ", " + rotation + "]", c.text);
        // Parsing the printed text must give back exactly the stored double and float.
        EXPECT_EQ(std::strtod(position.c_str(), nullptr), c.position);
        EXPECT_EQ(std::strtof(rotation.c_str(), nullptr), c.rotation);
    }
}

// With pretty output, each top-level member sits on its own line with a two-space indent, nested
// objects stay on one line, and the text ends in a newline. 5000000000 checks a count above 32
// bits, and the odd system name checks escaping in keys.
TEST(InfoJson, CatalogHasOneMemberPerLine)
{
    NCatalogSummary s;
    s.objectCount = 5;
    s.meshSlotCount = 4;
    s.objectsWithGeometry = 3;
    s.groupCount = 3;
    s.systems = { { "SKIN", 1 }, { "SKEL", 2 }, { "MUSC", 1 }, { "LI\"GA\x01", 1 } };
    s.systemsWithGeometry = { { "SKEL", 2 }, { "LI\"GA\x01", 1 } };
    s.vertices = 6;
    s.triangles = 2;
    s.compressedBytes = 5000000000;
    s.unpackedBytes = 84;
    EXPECT_EQ(JsonText(CatalogInfo(s), true),
              "{\n"
              "  \"objectCount\": 5,\n"
              "  \"meshSlotCount\": 4,\n"
              "  \"objectsWithGeometry\": 3,\n"
              "  \"groupCount\": 3,\n"
              "  \"systems\": {\"SKIN\": 1, \"SKEL\": 2, \"MUSC\": 1, \"LI\\\"GA\\u0001\": 1},\n"
              "  \"systemsWithGeometry\": {\"SKEL\": 2, \"LI\\\"GA\\u0001\": 1},\n"
              "  \"vertices\": 6,\n"
              "  \"triangles\": 2,\n"
              "  \"compressedBytes\": 5000000000,\n"
              "  \"unpackedBytes\": 84\n"
              "}\n");
}

TEST(InfoJson, BrokenTextShowsAsReplacementCharacters)
{
    // Not from a view (the reader only makes valid UTF-8), but never an exception.
    const Json text = std::string("a\xff\xfe");
    // Each of the two invalid bytes becomes its own U+FFFD, encoded as EF BF BD.
    EXPECT_EQ(JsonText(text), "\"a\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

} // namespace
} // namespace corvane::app
