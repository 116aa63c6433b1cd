// The main view's command table and the first-start view, without a window.
#include "views/MainViewCommands.h"

#include "model/NModel.h"
#include "model/NSystemTable.h"

#include <gtest/gtest.h>

namespace corvane
{
namespace
{

TEST(MainViewCommands, TransitionFramesFollowTheSceneSize)
{
    struct Case
    {
        int objects;
        bool image;
        int frames;
    };
    const Case cases[] = { { 0, false, 80 },   { 4, false, 80 },   { 5, false, 60 },
                           { 9, false, 60 },   { 10, false, 40 },  { 14, false, 40 },
                           { 15, false, 30 },  { 29, false, 30 },  { 30, false, 20 },
                           { 99, false, 20 },  { 100, false, 10 }, { 299, false, 10 },
                           { 300, false, 8 },  { 999, false, 8 },  { 1000, false, 5 },
                           { 2511, false, 5 }, { 2511, true, 80 } };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TransitionFrameCount(c.objects, c.image), c.frames)
          << c.objects << " objects, image view " << c.image;
    }
}

TEST(MainViewCommands, CommandsMapToOrientationsLabelKindsAndPanSteps)
{
    EXPECT_EQ(OrientationOfCommand(cmd::kAnterior), 0);
    EXPECT_EQ(OrientationOfCommand(cmd::kLateralRight), 1);
    EXPECT_EQ(OrientationOfCommand(cmd::kInferior), 5);
    EXPECT_EQ(OrientationOfCommand(cmd::kHome), -1);
    EXPECT_EQ(OrientationOfCommand(1759), -1);

    EXPECT_EQ(LabelKindOfCommand(cmd::kNewCommentLabel), 1);
    EXPECT_EQ(LabelKindOfCommand(cmd::kMenuCommentLabel), 1);
    EXPECT_EQ(LabelKindOfCommand(cmd::kNewPointerLabel), 2);
    EXPECT_EQ(LabelKindOfCommand(cmd::kNewCircleLabel), 4);
    EXPECT_EQ(LabelKindOfCommand(cmd::kDeleteLabels), 0);

    EXPECT_EQ(PanStepOfCommand(cmd::kPanRight).dx, 10);
    EXPECT_EQ(PanStepOfCommand(cmd::kPanLeft).dx, -10);
    EXPECT_EQ(PanStepOfCommand(cmd::kPanUp).dy, 10);
    EXPECT_EQ(PanStepOfCommand(cmd::kPanDown).dy, -10);
    EXPECT_EQ(PanStepOfCommand(cmd::kZoomIn).dx, 0);
    EXPECT_EQ(PanStepOfCommand(cmd::kZoomIn).dy, 0);
}

// A catalog of a placeholder, two objects with geometry and a deleted record.
std::shared_ptr<NShippedTables> smallTables()
{
    auto tables = std::make_shared<NShippedTables>();
    NObjectRecord placeholder;
    placeholder.flags = kObjectDeleted;
    placeholder.contentId = 1;
    NObjectRecord a;
    a.contentId = 2;
    a.vertexBytes = 36;
    a.indexBytes = 6;
    a.boxMin = { -1.0f, 0.0f, 0.0f };
    a.boxMax = { 0.0f, 2.0f, 1.0f };
    NObjectRecord b = a;
    b.boxMin = { 0.5f, -3.0f, 0.0f };
    b.boxMax = { 4.0f, 0.0f, 0.5f };
    // An artery: a first start leaves the vessels, organs and nerves hidden.
    NObjectRecord artery = a;
    artery.contentId = MaskOfCode("ARTE");
    artery.boxMax = { 50.0f, 50.0f, 50.0f };
    tables->records = { placeholder, a, b, placeholder, artery };
    for (size_t i = 0; i < tables->records.size(); ++i)
    {
        tables->names.push_back(
          { u"O. os " + std::u16string(1, char16_t(u'a' + i)), u"", u"", u"" });
    }
    tables->materials.resize(16);
    return tables;
}

TEST(MainViewCommands, AFirstStartSelectsTheSkeletonAndMusclesAndFramesThemAll)
{
    NModel model;
    model.BuildCatalog(smallTables());
    const NViewState view = MakeFirstStartView(model);
    ASSERT_EQ(view.states.Count(), 5);
    EXPECT_EQ(view.states[0], 0);
    EXPECT_EQ(view.states[1], kStateShown | kStateSelected);
    EXPECT_EQ(view.states[2], kStateShown | kStateSelected);
    EXPECT_EQ(view.states[3], 0);
    EXPECT_EQ(view.states[4], 0);
    const NFocusBox expected{ { -1.0f, -3.0f, 0.0f }, { 4.0f, 2.0f, 1.0f } };
    EXPECT_EQ(view.camera.focusBox, expected);
    EXPECT_EQ(view.camera.transform, NTransform{});
    EXPECT_FALSE(view.HasFlag(NViewState::kFlagFrameAll));
}

TEST(MainViewCommands, AModelWithoutGeometryStartsWithTheDefaultBox)
{
    auto tables = smallTables();
    tables->records = { tables->records[0] };
    tables->names.resize(1);
    NModel model;
    model.BuildCatalog(tables);
    const NViewState view = MakeFirstStartView(model);
    EXPECT_EQ(view.states[0], 0);
    EXPECT_EQ(view.camera.focusBox, NFocusBox{});
}

} // namespace
TEST(MainViewCommands, ThePartMenuOpensAtTheTopRightButNeverPastTheLeftEdge)
{
    struct Case
    {
        const char* name;
        int viewWidth;
        int menuWidth;
        int x;
    };
    const Case cases[] = {
        { "room to spare", 800, 200, 597 },
        { "exactly fitting", 206, 200, 3 },
        { "wider than the view", 150, 200, 3 },
        { "no view at all", 0, 200, 3 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const PartMenuOrigin origin = PartMenuOriginIn(c.viewWidth, c.menuWidth);
        EXPECT_EQ(origin.x, c.x);
        EXPECT_EQ(origin.y, 3);
    }
}

} // namespace corvane
