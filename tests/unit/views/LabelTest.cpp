#include "views/NLabelList.h"
#include "views/NTextMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace corvane
{
namespace
{

class LabelTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetDefaultLabelStyles();
    }
    void TearDown() override
    {
        ResetDefaultLabelStyles();
    }
};

TEST_F(LabelTest, NewLabelsCopyTheDefaultStyleOfTheirKind)
{
    const NLabel model(NLabel::kModel);
    EXPECT_EQ(model.style.fillColour, 0x9FCBF7u);
    EXPECT_EQ(model.style.textColour, 0x6F6F00u);
    EXPECT_EQ(model.style.borderColour, 0x9FCBF7u);
    EXPECT_EQ(model.style.lineColour, 0xB9EEFFu);
    EXPECT_EQ(model.style.flags, 0x220u);
    EXPECT_EQ(model.style.textLines, NStringArray{ u"?" });
    EXPECT_EQ(model.circle, 0);
    EXPECT_EQ(model.objectIndex, -1);
    EXPECT_EQ(model.textWidth, 120);

    const NLabel circle(NLabel::kCircle);
    EXPECT_EQ(circle.circle, 1);
    EXPECT_EQ(circle.style.flags, 0x1220u) << "a circle label carries the circle flag";

    const NLabel screen(NLabel::kScreen);
    EXPECT_EQ(screen.style.fillColour, 0xDFF8FFu);
    EXPECT_EQ(screen.style.textColour, 0x006464u);
    EXPECT_EQ(screen.style.borderColour, 0xFFFFFFu);
    EXPECT_EQ(screen.style.lineColour, 0u);
    EXPECT_EQ(screen.style.flags, 0x8C0u);
    EXPECT_EQ(screen.style.textLines.size(), 3u);
}

TEST_F(LabelTest, AConfirmedLabelBecomesTheDefaultOfItsKindOnly)
{
    NLabel edited(NLabel::kCircle);
    edited.style.fillColour = 0x123456;
    edited.style.flags =
      NLabelStyle::kBorder | NLabelStyle::kCircleLabel | NLabelStyle::kHighlighted;
    AdoptAsDefaultStyle(edited);

    const NLabel model(NLabel::kModel);
    EXPECT_EQ(model.style.fillColour, 0x123456u);
    EXPECT_EQ(model.style.flags, NLabelStyle::kBorder)
      << "the circle flag follows the new label's kind and the highlight is not inherited";
    EXPECT_EQ(model.style.textLines, NStringArray{ u"?" }) << "the text is not adopted";
    EXPECT_EQ(NLabel(NLabel::kScreen).style.fillColour, 0xDFF8FFu);
}

TEST_F(LabelTest, SetTextDropsOnlyTrailingEmptyLines)
{
    struct Case
    {
        NStringArray lines;
        NStringArray expected;
    };
    const Case cases[] = {
        { { u"Femur", u"", u"" }, { u"Femur" } },
        { { u"", u"Femur" }, { u"", u"Femur" } },
        { { u"a", u"", u"b", u"" }, { u"a", u"", u"b" } },
        { { u"", u"" }, {} },
    };
    for (const Case& c : cases)
    {
        NLabel label;
        label.SetText(c.lines);
        EXPECT_EQ(label.style.textLines, c.expected);
    }
    NLabel label;
    label.SetText(std::u16string(u"one line"));
    EXPECT_EQ(label.style.textLines, NStringArray{ u"one line" });
}

TEST_F(LabelTest, TheEightHundredAndFirstLabelIsRefused)
{
    NLabelList list;
    for (int i = 0; i < NLabelList::kCapacity; ++i)
    {
        ASSERT_NE(list.Add(i % 2 ? NLabel::kScreen : NLabel::kModel), nullptr) << i;
    }
    list[799].SetText(std::u16string(u"last"));
    EXPECT_EQ(list.Add(NLabel::kModel), nullptr);
    EXPECT_FALSE(list.Append(NLabel(NLabel::kCircle)));
    EXPECT_EQ(list.Count(), 800);
    EXPECT_EQ(list[799].style.textLines, NStringArray{ u"last" });
}

TEST_F(LabelTest, RemoveByKindOrIndex)
{
    const int32_t kinds[] = { NLabel::kScreen, NLabel::kModel, NLabel::kCircle, NLabel::kScreen };
    NLabelList list;
    for (int32_t kind : kinds)
    {
        list.Add(kind);
    }

    struct Case
    {
        NLabelList::Which which;
        int32_t removed;
        std::vector<int32_t> left;
    };
    const Case cases[] = {
        { NLabelList::Which::All, 4, {} },
        { NLabelList::Which::ScreenOnly, 2, { NLabel::kModel, NLabel::kCircle } },
        { NLabelList::Which::AllButScreen, 2, { NLabel::kScreen, NLabel::kScreen } },
    };
    for (const Case& c : cases)
    {
        NLabelList copy = list;
        EXPECT_EQ(copy.Remove(c.which), c.removed);
        std::vector<int32_t> left;
        for (const NLabel& l : copy)
        {
            left.push_back(l.kind);
        }
        EXPECT_EQ(left, c.left);
    }

    list.RemoveAt(1);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1].kind, NLabel::kCircle) << "later labels move down";
}

TEST_F(LabelTest, CollectTextsKeepsFirstOccurrences)
{
    NLabelList list;
    list.Add(NLabel::kModel)->SetText(NStringArray{ u"Femur", u"Tibia" });
    list.Add(NLabel::kModel)->SetText(NStringArray{ u"Tibia", u"Fibula", u"Femur" });
    EXPECT_EQ(list.CollectTexts(), (NStringArray{ u"Femur", u"Tibia", u"Fibula" }));
}

TEST_F(LabelTest, SettersOnEveryLabel)
{
    NLabelList list;
    list.Add(NLabel::kModel);
    list.Add(NLabel::kScreen);

    list.SetPointer(NLabelList::Pointer::Spot);
    list.SetAlignment(NLabelList::Alignment::Right);
    list.SetStyleFlag(NLabelStyle::kStipple, true);
    for (const NLabel& l : list)
    {
        EXPECT_EQ(l.style.flags & NLabelStyle::kPointerMask, NLabelStyle::kPointerSpot);
        EXPECT_EQ(l.style.flags & NLabelStyle::kAlignmentMask, NLabelStyle::kRightAligned);
        EXPECT_TRUE(l.style.flags & NLabelStyle::kStipple);
    }
    list.SetPointer(NLabelList::Pointer::None);
    list.SetAlignment(NLabelList::Alignment::Left);
    list.SetStyleFlag(NLabelStyle::kStipple, false);
    EXPECT_EQ(list[0].style.flags, 0u) << "model label: only the flags set above were there";
    EXPECT_EQ(list[1].style.flags, 0x8C0u) << "screen label keeps its own flags";

    list.Mark(1);
    EXPECT_EQ(list[0].marked, 0);
    EXPECT_EQ(list[1].marked, 1);
    list.Mark(-1);
    EXPECT_EQ(list[1].marked, 0);
}

TEST_F(LabelTest, HideScreenLabelsTouchesOnlyShownLoadedScreenLabels)
{
    NLabelList list;
    list.Add(NLabel::kScreen)->loaded = 1;
    list.Add(NLabel::kScreen); // not loaded
    list.Add(NLabel::kModel)->loaded = 1;
    NLabel* notShown = list.Add(NLabel::kScreen);
    notShown->loaded = 1;
    notShown->shown = 0;

    list.HideScreenLabels(true);
    EXPECT_TRUE(list[0].style.flags & NLabelStyle::kHidden);
    EXPECT_FALSE(list[1].style.flags & NLabelStyle::kHidden);
    EXPECT_FALSE(list[2].style.flags & NLabelStyle::kHidden);
    EXPECT_FALSE(list[3].style.flags & NLabelStyle::kHidden);

    list.HideScreenLabels(false);
    EXPECT_FALSE(list[0].style.flags & NLabelStyle::kHidden);
}

TEST_F(LabelTest, ScreenLabelPixelIsClampedToTheIntegerRange)
{
    // The anchor is an offset from the window centre in units of the smaller side; an
    // anchor read from a damaged file lands at the integer limits (or at 0 when it is
    // not a number) instead of wrapping to an arbitrary place.
    const struct
    {
        double coordinate;
        int32_t size;
        int32_t expected;
    } cases[] = {
        { 0.25, 800, 550 },           { 0.5, 600, 600 },         { -0.5, 600, 0 },
        { 1e30, 800, INT32_MAX },     { -1e30, 600, INT32_MIN }, { std::nan(""), 800, 0 },
        { INFINITY, 800, INT32_MAX },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ScreenLabelPixel(c.coordinate, 600, c.size), c.expected) << c.coordinate;
    }
}

TEST_F(LabelTest, CircleOutlineLiesOnTheCircleAroundTheAnchor)
{
    struct Case
    {
        std::array<double, 3> normal;
    };
    const Case cases[] = {
        { { 0, 0, 1 } }, { { 0, 0, -2 } }, { { 1, 0, 0 } }, { { 1, 1, 1 } }, { { 0, 0, 0 } }
    };
    for (const Case& c : cases)
    {
        NLabel label(NLabel::kCircle);
        label.anchor = { 1, 2, 3 };
        label.rimPoint = { 1, 2 + 3, 3 + 4 };
        label.normal = c.normal;
        label.ComputeCircle();
        EXPECT_DOUBLE_EQ(label.radius, 5.0);
        ASSERT_EQ(label.circleOutline.size(), 64u);

        double len = std::sqrt(c.normal[0] * c.normal[0] + c.normal[1] * c.normal[1] +
                               c.normal[2] * c.normal[2]);
        const std::array<double, 3> n =
          len > 0 ? std::array<double, 3>{ c.normal[0] / len, c.normal[1] / len, c.normal[2] / len }
                  : std::array<double, 3>{ 0, 0, 1 };
        for (const auto& p : label.circleOutline)
        {
            const double d[3] = { p[0] - 1, p[1] - 2, p[2] - 3 };
            EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 5.0, 1e-5);
            EXPECT_NEAR(d[0] * n[0] + d[1] * n[1] + d[2] * n[2], 0.0, 1e-5)
              << "the outline lies in the plane of the normal";
        }
        // Consecutive points are pi/32 apart: chord 2 r sin(pi/64).
        const auto& p0 = label.circleOutline[0];
        const auto& p1 = label.circleOutline[1];
        const double chord = std::hypot(p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]);
        EXPECT_NEAR(chord, 10.0 * std::sin(std::numbers::pi / 64), 1e-5);
    }
}

TEST_F(LabelTest, FacingTestUsesTheViewRotation)
{
    const double pi = std::numbers::pi;
    auto aboutY = [](double angle, float length = 1.0f)
    {
        return std::array<float, 4>{ 0.0f,
                                     length * static_cast<float>(std::sin(angle / 2)),
                                     0.0f,
                                     length * static_cast<float>(std::cos(angle / 2)) };
    };
    struct Case
    {
        std::array<double, 3> normal;
        std::array<float, 4> rotation;
        bool faces;
    };
    const Case cases[] = {
        { { 0, 0, -1 }, aboutY(0), true },         { { 0, 0, 1 }, aboutY(0), false }, // points away
        { { 0, 0, 1 }, aboutY(pi), true },         // model turned round: faces again
        { { 0, 0, -1 }, aboutY(0.6), true },       // about 34 degrees: cos 0.825
        { { 0, 0, -1 }, aboutY(0.7), false },      // about 40 degrees: cos 0.765
        { { 0, 0, -1 }, aboutY(0.2, 0.9f), true }, // a rotation slightly off unit length
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LabelFacesViewer(c.normal, c.rotation), c.faces)
          << c.normal[2] << " rotated by y " << c.rotation[1];
    }
}

class FixedWidth : public NTextMeasure
{
  public:
    int TextWidth(std::u16string_view text) const override
    {
        int w = 0;
        for (char16_t c : text)
        {
            // A surrogate pair counts 10 in all, its high half nothing: a cut between
            // the halves would look like it fits.
            w += c == u'W' ? 20 : (c >= 0xD800 && c <= 0xDBFF) ? 0 : 10;
        }
        return w;
    }
};

TEST(LabelShortening, LinesAreCutToFitWithDots)
{
    const FixedWidth measure;
    struct Case
    {
        std::u16string line;
        int width;
        std::u16string expected;
    };
    const Case cases[] = {
        { u"Femur", 56, u"Femur" },               // 50 fits in 56 - 6
        { u"Femur dexter", 106, u"Femur d..." },  // 100 pixels: 7 letters + 3 dots
        { u"WWWWWiiiii", 106, u"WWW..." },        // the proportional guess is corrected
        { u"iiiiiWWWWW", 106, u"iiiiiW..." },     // ... in both directions
        { u"Femur dexter", 60, u"" },             // 2 letters would remain
        { u"Femur dexter", 66, u"Fem..." },       // exactly 3 letters stay
        { u"Femur dexter", 0, u"" },              // no room at all
        { u"abc\xD83D\xDE00xyz", 75, u"abc..." }, // a surrogate pair is never split
        { u"abc\xD83D\xDE00xyzw", 82, u"abc\xD83D\xDE00..." }, // ... and kept when it fits
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ShortenLine(c.line, c.width, measure), c.expected) << "width " << c.width;
    }
}

} // namespace
} // namespace corvane
