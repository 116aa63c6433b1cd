/*
 * Checks that DescribeViewAsJson turns a view state, a file version and a list of messages into
 * one JSON line with a fixed key order. The first test fills most parts of a view and compares the
 * whole string, so parts it leaves unset show their constructed defaults. The second test checks
 * empty or disabled parts and non-finite numbers by searching the output for fragments, and prints
 * the whole JSON on failure.
 */
#include "views/ViewFileJson.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane
{
namespace
{

TEST(ViewFileJson, DescribesEveryPartOfAView)
{
    NViewState view;
    // 0x204 is 516 in decimal, which is how the expected flags appear.
    view.flags = 0x204;
    // Six states with only indexes 1 and 4 set: the JSON keeps "stateCount" 6 but lists only the
    // two non-zero entries, keyed by index.
    view.states = NStateArray(6);
    view.states.Set(1, 1);
    view.states.Set(4, 3);
    view.camera.transform.position = { 0.1, 0, -2 };
    view.camera.transform.rotation = { 0.1f, 0, 0, 1 };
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

    // Doubles print with 17 digits and floats with 9, so both read back exactly.
    const std::string expected =
      R"({"version": 2239, "flags": 516, "stateCount": 6, "states": {"1": 1, "4": 3}, )"
      R"("camera": {"position": [0.10000000000000001, 0, -2], "scale": 1, )"
      R"("rotation": [0.100000001, 0, 0, 1]}, )"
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
    // The version and the messages come from the arguments, not from the view, so 2239 opens the
    // output and "Checksum Error" closes it.
    EXPECT_EQ(DescribeViewAsJson(view, 2239, { u"Checksum Error" }), expected);
}

TEST(ViewFileJson, EmptyBoxDisabledCutAndOddNumbersBecomeNull)
{
    NViewState view;
    // An empty focus box is written as null instead of min and max arrays.
    view.camera.focusBox = NFocusBox::Empty();
    // NaN and -infinity have no JSON form and become null, while 1e300 is finite and keeps 17
    // significant digits.
    view.camera.transform.position = { std::numeric_limits<double>::quiet_NaN(),
                                       1e300,
                                       -std::numeric_limits<double>::infinity() };
    const std::string json = DescribeViewAsJson(view, 2336, {});
    EXPECT_NE(json.find(R"("focusBox": null)"), std::string::npos) << json;
    // The default cut planes count as disabled and print as null; the first test set a normal and
    // got a full "cut" object.
    EXPECT_NE(json.find(R"("cut": null)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("position": [null, 1.0000000000000001e+300, null])"), std::string::npos)
      << json;
    // A view with no states gives an empty object, not null.
    EXPECT_NE(json.find(R"("states": {})"), std::string::npos) << json;
}

} // namespace
} // namespace corvane
