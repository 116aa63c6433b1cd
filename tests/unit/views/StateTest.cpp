#include "views/NCutPlanes.h"
#include "views/NFocusBox.h"
#include "views/NTransform.h"
#include "views/NViewState.h"

#include <gtest/gtest.h>

namespace corvane
{
namespace
{

NViewState busyView()
{
    NViewState view(NStateArray(10));
    view.states.Set(2, 3);
    view.states.Set(7, 5);
    view.flags = NViewState::kFlagColourised | NViewState::kFlagCutEnabled | 0x80000;
    view.comments = { u"first", u"second" };
    view.labels.Add(NLabel::kModel)->SetText(std::u16string(u"Femur"));
    view.labels.Add(NLabel::kScreen);
    NLink link;
    link.texts[1] = u"name";
    view.bookmarks.Add(link);
    view.imageName = u"picture";
    view.imageIndex = 4;
    view.path = "folder/view.set";
    view.camera.transform.position = { 1, 2, 3 };
    view.camera.transform.SetScale(2.5);
    view.camera.focusBox.max = { 3, 3, 3 };
    view.cutPlanes.thickness = 4.0f;
    view.cutPlanes.planeMode = NCutPlanes::kModeSlab;
    view.version = 2336;
    return view;
}

TEST(ViewState, ResetClearsEverythingButTheObjectStates)
{
    NViewState view = busyView();
    view.Reset();

    NViewState expected(view.states);
    EXPECT_EQ(view, expected);
    // The states keep both their count and their contents; only Clear zeroes them.
    EXPECT_EQ(view.states.Count(), 10);
    EXPECT_EQ(view.states[2], 3);
    EXPECT_EQ(view.states[7], 5);

    view.Clear();
    EXPECT_EQ(view.states.Count(), 10);
    EXPECT_EQ(view.states.CountNonZero(), 0);
}

TEST(ViewState, ResetForgetsTheImageNameSoALaterSaveCannotAttachAStalePicture)
{
    NViewState view = busyView();
    view.Clear();
    EXPECT_TRUE(view.imageName.empty());
    EXPECT_EQ(view.imageIndex, -1);
}

TEST(ViewState, CopyDuplicatesLabelsAndBookmarks)
{
    const NViewState original = busyView();
    NViewState copy;
    copy = original;
    EXPECT_EQ(copy, original);

    // The copy owns its own labels and bookmarks.
    copy.labels[0].SetText(std::u16string(u"Tibia"));
    copy.bookmarks[0].texts[1] = u"other";
    EXPECT_EQ(original.labels[0].style.textLines, NStringArray{ u"Femur" });
    EXPECT_EQ(original.bookmarks[0].texts[1], u"name");
}

TEST(ViewState, FlagTogglesInvertClearOrSet)
{
    struct Case
    {
        uint32_t before;
        int argument;
        uint32_t after;
    };
    const Case cases[] = {
        { 0x0, -1, 0x4 }, { 0x4, -1, 0x0 }, { 0x5, 0, 0x1 }, { 0x1, 1, 0x5 }, { 0x5, 7, 0x5 },
    };
    for (const Case& c : cases)
    {
        NViewState view;
        view.flags = c.before;
        view.SetColourised(c.argument);
        EXPECT_EQ(view.flags, c.after) << "before " << c.before << " argument " << c.argument;

        view.flags = c.before << 8; // 0x4 -> 0x400, the frame-all flag
        view.SetFrameAll(c.argument);
        EXPECT_EQ(view.flags, c.after << 8);
    }
}

TEST(ViewState, SetImageFollowsTheIndexAndKeepsTheName)
{
    NViewState view;
    view.SetImage(u"scan", 3);
    EXPECT_TRUE(view.HasFlag(NViewState::kFlagImageView));
    EXPECT_EQ(view.imageIndex, 3);

    view.SetImage(u"scan", -1);
    EXPECT_FALSE(view.HasFlag(NViewState::kFlagImageView));
    EXPECT_EQ(view.imageName, u"scan");
    EXPECT_EQ(view.imageIndex, -1);
}

TEST(Transform, ResetMasksTouchOnlyTheirParts)
{
    NTransform moved;
    moved.position = { 1, 2, 3 };
    moved.SetScale(4);
    moved.rotation = { 0, 1, 0, 0 };
    moved.panDirection = { -1, -1 };
    const NTransform fresh;

    struct Case
    {
        uint32_t mask;
        bool position, scale, rotation;
    };
    const Case cases[] = {
        { NTransform::kResetPosition, true, false, false },
        { NTransform::kResetScale, false, true, false },
        { NTransform::kResetRotation, false, false, true },
        { NTransform::kResetAll, true, true, true },
    };
    for (const Case& c : cases)
    {
        NTransform t = moved;
        t.Reset(c.mask);
        EXPECT_EQ(t.position, c.position ? fresh.position : moved.position) << c.mask;
        EXPECT_EQ(t.scale, c.scale ? fresh.scale : moved.scale) << c.mask;
        EXPECT_EQ(t.rotation, c.rotation ? fresh.rotation : moved.rotation) << c.mask;
        EXPECT_EQ(t.panDirection, moved.panDirection) << "pan multipliers are never reset";
    }
}

TEST(FocusBox, EmptinessAndUnion)
{
    NFocusBox box;
    EXPECT_FALSE(box.IsEmpty()) << "the default box is a real box";
    EXPECT_TRUE(NFocusBox::Empty().IsEmpty());

    NFocusBox flat;
    flat.min = { 0, 0, 0 };
    flat.max = { 1, 0, 0 };
    EXPECT_FALSE(flat.IsEmpty()) << "a box above its minimum on one axis is not empty";

    NFocusBox a = NFocusBox::Empty();
    a.Unite(flat);
    EXPECT_EQ(a, flat);
    a.Unite(NFocusBox::Empty());
    EXPECT_EQ(a, flat);
    a.Unite(box);
    EXPECT_EQ(a.min, (std::array<float, 3>{ -0.5f, -0.5f, -0.5f }));
    EXPECT_EQ(a.max, (std::array<float, 3>{ 1.0f, 0.5f, 0.5f }));
}

TEST(CutPlanes, DerivedPlanesForEachMode)
{
    NCutPlanes cut;
    cut.plane.point = { 1, 2, 3 };
    cut.plane.normal = { 0, 0, 1 };
    cut.thickness = 2.0f;

    cut.planeMode = NCutPlanes::kModeOnePlane;
    cut.RecomputeDerived();
    EXPECT_EQ(cut.activeCount, 1);
    EXPECT_EQ(cut.derived[0], cut.plane);

    cut.planeMode = NCutPlanes::kModeSlab;
    cut.RecomputeDerived();
    EXPECT_EQ(cut.activeCount, 2);
    EXPECT_EQ(cut.derived[0].normal, (std::array<float, 3>{ 0, 0, 1 }));
    EXPECT_EQ(cut.derived[0].point, (std::array<float, 3>{ 1, 2, 2 }));
    EXPECT_EQ(cut.derived[1].normal, (std::array<float, 3>{ 0, 0, -1 }));
    EXPECT_EQ(cut.derived[1].point, (std::array<float, 3>{ 1, 2, 4 }));

    const NCutPlanes before = cut;
    cut.planeMode = 7;
    cut.RecomputeDerived();
    EXPECT_EQ(cut.derived, before.derived) << "an unknown mode leaves the derived planes";
    EXPECT_EQ(cut.activeCount, 2);
}

} // namespace
} // namespace corvane
