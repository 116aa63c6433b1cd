// The document: what each change tells its observers, what enters the history, undo
// and redo through the ring, the modified state, and observers coming and going.
#include "model/NMesh.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"
#include "views/ViewFile.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace corvane
{
namespace
{

// Four named unit cubes side by side; the two humeri form one group.
class FakeCatalog : public NObjectResolver
{
  public:
    // Each mesh gets the corners (i,0,0) and (i+1,1,1), so object i spans x from i to i+1.
    FakeCatalog()
    {
        const char16_t* names[] = {
            u"O. humerus 1", u"O. humerus 2", u"O. femur 1", u"M. biceps 1"
        };
        for (int i = 0; i < 4; ++i)
        {
            auto mesh = std::make_unique<NMesh>();
            mesh->positions = { { float(i), 0, 0 }, { float(i) + 1, 1, 1 } };
            mesh->name = names[i];
            m_meshes.push_back(std::move(mesh));
        }
    }
    // The count follows the vector, four here.
    int32_t ObjectCount() const override
    {
        return static_cast<int32_t>(m_meshes.size());
    }
    NMesh* Resolve(int32_t index) override
    {
        // The index goes straight into the vector, so callers must stay within 0 to 3.
        return m_meshes[static_cast<size_t>(index)].get();
    }

  private:
    std::vector<std::unique_ptr<NMesh>> m_meshes;
};

// A view of the four objects with the given selection (one byte each).
NViewState viewSelecting(std::array<uint8_t, 4> selected)
{
    // Selected objects get state 3 and the others 1. The expected selections in these tests read
    // them back as 1 and 0.
    NViewState view{ NStateArray(4) };
    for (int32_t i = 0; i < 4; ++i)
    {
        view.states.Set(i, selected[static_cast<size_t>(i)] ? 3 : 1);
    }
    return view;
}

std::vector<uint8_t> selectionOf(const NDocument& document)
{
    // Copies the current scene's selection bytes into a vector, so a whole selection compares in
    // one EXPECT_EQ.
    const NStateArray& selection = document.CurrentScene().selection;
    return { selection.Data(), selection.Data() + selection.Count() };
}

class Recorder : public NDocumentObserver
{
  public:
    // Keeps one entry per notification, so tests can count calls as well as combine their flags.
    void DocumentChanged(uint32_t flags) override
    {
        calls.push_back(flags);
        // onChange lets a test act from inside a notification, as the observer test does.
        if (onChange)
        {
            onChange();
        }
    }
    // ORs every recorded flag word, for tests that only care which flags came at all.
    uint32_t all() const
    {
        uint32_t flags = 0;
        for (const uint32_t f : calls)
        {
            flags |= f;
        }
        return flags;
    }
    std::vector<uint32_t> calls;
    std::function<void()> onChange;
};

struct Fixture
{
    // catalog is declared before document, so it is built first and destroyed last; the document
    // holds its address.
    FakeCatalog catalog;
    NDocument document{ &catalog };
    Recorder recorder;

    // Humerus 1 and the femur selected, nothing picked, no labels.
    Fixture()
    {
        document.SetCurrentView(viewSelecting({ 1, 0, 1, 0 }));
        // The recorder joins after the view is opened, so opening it is not among its calls. The
        // opened view still becomes the first history entry.
        document.AddObserver(&recorder);
    }
};

NLabel modelLabel()
{
    // A model-kind label with the text "Femur", used wherever a test needs one label.
    NLabel label(NLabel::kModel);
    label.SetText(std::u16string(u"Femur"));
    return label;
}

TEST(Document, EachChangeTellsItsFlagsAndRecordsWhenComplete)
{
    using namespace change;
    struct Case
    {
        const char* name;
        std::function<void(NDocument&)> act;
        uint32_t flags;
        bool recorded;
    };
    // Selection, colour, label and camera-turn edits record. A plain camera move, cut planes and
    // picking only notify, and calls that leave things as they are send nothing.
    const Case cases[] = {
        { "switch objects",
          [](NDocument& d) {
              // Objects 1 and 3 are unselected in the fixture, so switching them changes the
              // selection.
              d.SwitchObjects(std::array{ 1, 3 });
          },
          kSelection | kHistory,
          true },
        { "switch a group",
          [](NDocument& d) { d.SwitchGroup(d.GroupOf(1)); },
          kSelection | kHistory,
          true },
        { "select all", [](NDocument& d) { d.SelectAll(true); }, kSelection | kHistory, true },
        { "select what is selected",
          [](NDocument& d) { d.SetSelection(d.CurrentScene().selection); },
          0,
          false },
        { "remove ghosts",
          [](NDocument& d) { d.RemoveGhosts(); },
          kObjects | kSelection | kColours | kHistory,
          true },
        { "remove ghosts of a picked scene",
          [](NDocument& d)
          {
              // With a pick set first, removing ghosts also reports kPick.
              d.SetPick(1);
              d.RemoveGhosts();
          },
          kPick | kObjects | kSelection | kColours | kHistory,
          true },
        { "colourise", [](NDocument& d) { d.SetColourised(-1); }, kColours | kHistory, true },
        { "clear a clear colourise flag", [](NDocument& d) { d.SetColourised(0); }, 0, false },
        { "camera",
          [](NDocument& d)
          {
              // A scaled copy of the shown camera passed to SetCamera notifies kCamera but enters
              // no history.
              NCamera camera = d.CurrentScene().view.camera;
              camera.transform.SetScale(2.0);
              d.SetCamera(camera);
          },
          kCamera,
          false },
        { "turn the camera by a view command",
          [](NDocument& d)
          {
              NCamera camera = d.CurrentScene().view.camera;
              camera.transform.rotation = { 0.0f, 1.0f, 0.0f, 0.0f };
              // TurnCamera records the turn, unlike SetCamera. Given the camera already shown, it
              // does nothing at all.
              d.TurnCamera(camera);
          },
          kCamera | kHistory,
          true },
        { "turn to the camera shown",
          [](NDocument& d) { d.TurnCamera(d.CurrentScene().view.camera); },
          0,
          false },
        { "cut planes",
          [](NDocument& d)
          {
              NCutPlanes planes;
              planes.thickness = 3.0f;
              d.SetCutPlanes(planes);
          },
          kCut,
          false },
        { "add a label", [](NDocument& d) { d.AddLabel(modelLabel()); }, kLabels | kHistory, true },
        { "pick", [](NDocument& d) { d.SetPick(2); }, kPick, false },
        { "open a view",
          [](NDocument& d) {
              d.SetCurrentView(viewSelecting({ 0, 0, 0, 1 }));
          },
          kWholeView | kPick | kHistory,
          true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case runs on a fresh Fixture, so no case sees another's history. A changed
        // CurrentSerial means an entry was recorded.
        Fixture f;
        const uint64_t before = f.document.History().CurrentSerial();
        c.act(f.document);
        EXPECT_EQ(f.recorder.all(), c.flags);
        EXPECT_EQ(f.document.History().CurrentSerial() != before, c.recorded);
    }
}

TEST(Document, LabelChangesTellLabelsAndRecordAllButMarks)
{
    using namespace change;
    Fixture f;
    // The first label gets index 0, which every step below addresses.
    ASSERT_EQ(f.document.AddLabel(modelLabel()), 0);
    NLabel moved = f.document.CurrentScene().view.labels[0];
    moved.labelPoint = { 1.0, 2.0, 3.0 };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        uint32_t flags;
        bool recorded;
    };
    // The steps run in order on one document: ClearPick clears the mark that MarkLabel set, and
    // the last step removes the moved label.
    const Step steps[] = {
        { "move", [&] { f.document.ReplaceLabel(0, moved); }, kLabels | kHistory, true },
        { "mark", [&] { f.document.MarkLabel(0); }, kLabels, false },
        { "clearing the pick clears the mark", [&] { f.document.ClearPick(); }, kLabels, false },
        { "remove comments of a view without any",
          [&] { f.document.RemoveLabels(NLabelList::Which::ScreenOnly); },
          0,
          false },
        { "remove model labels",
          [&] { f.document.RemoveLabels(NLabelList::Which::AllButScreen); },
          kLabels | kHistory,
          true },
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Clearing the calls makes each step's flags stand alone.
        f.recorder.calls.clear();
        const uint64_t before = f.document.History().CurrentSerial();
        step.act();
        EXPECT_EQ(f.recorder.all(), step.flags);
        EXPECT_EQ(f.document.History().CurrentSerial() != before, step.recorded);
    }
    EXPECT_TRUE(f.document.CurrentScene().view.labels.IsEmpty());
    // The mark steps were never recorded, so one undo restores the label as moved, the state just
    // before the removal.
    ASSERT_TRUE(f.document.Undo());
    EXPECT_EQ(f.document.CurrentScene().view.labels[0].labelPoint, moved.labelPoint);
}

// An edit shown while it is going on (a drag, the label editor) reaches the observers
// at every step but makes one history entry when it is complete; a label placed for the
// editor and cancelled there leaves no trace in the history.
TEST(Document, PreviewedLabelEditsRecordOnceWhenCommitted)
{
    using namespace change;
    Fixture f;
    ASSERT_EQ(f.document.AddLabel(modelLabel()), 0);
    const NLabel original = f.document.CurrentScene().view.labels[0];
    const uint64_t before = f.document.History().CurrentSerial();
    NLabel edited = original;
    // Each preview moves the label and notifies kLabels, but the serial stays at its value before
    // the drag.
    for (double x : { 1.0, 2.0, 3.0 })
    {
        f.recorder.calls.clear();
        edited.labelPoint = { x, 0.0, 0.0 };
        f.document.PreviewLabel(0, edited);
        EXPECT_EQ(f.recorder.all(), kLabels);
    }
    EXPECT_EQ(f.document.History().CurrentSerial(), before);
    // CommitLabels turns the three previews into one entry, so the serial moves by exactly one.
    f.document.CommitLabels();
    EXPECT_EQ(f.document.History().CurrentSerial(), before + 1);
    // Undo skips all the previews and returns to the original point.
    ASSERT_TRUE(f.document.Undo());
    EXPECT_EQ(f.document.CurrentScene().view.labels[0].labelPoint, original.labelPoint);
    ASSERT_TRUE(f.document.Redo());
    EXPECT_EQ(f.document.CurrentScene().view.labels[0].labelPoint, edited.labelPoint);

    const uint64_t placed = f.document.History().CurrentSerial();
    const bool modified = f.document.IsModified();
    // With false, adding and then removing a second label at index 1 bypasses the history, so the
    // serial and the modified state stay as they were.
    ASSERT_EQ(f.document.AddLabel(modelLabel(), false), 1);
    f.document.RemoveLabel(1, false);
    EXPECT_EQ(f.document.History().CurrentSerial(), placed);
    EXPECT_EQ(f.document.IsModified(), modified);
    EXPECT_EQ(f.document.CurrentScene().view.labels.Count(), 1);
}

TEST(Document, SwitchingTurnsAllOnWhenNoneWasSelectedElseAllOff)
{
    Fixture f;
    // The two humeri share a group, and the femur has another.
    const int32_t humeri = f.document.GroupOf(0);
    EXPECT_EQ(f.document.GroupOf(1), humeri);
    EXPECT_NE(f.document.GroupOf(2), humeri);

    // Humerus 1 is selected, humerus 2 is not: the group goes off.
    ASSERT_TRUE(f.document.SwitchGroup(humeri));
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 0, 0, 1, 0 }));
    // Now none of it is selected: the group comes on.
    ASSERT_TRUE(f.document.SwitchGroup(humeri));
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 1, 1, 1, 0 }));
    // Indexes outside the scene are ignored; nothing left changes nothing.
    EXPECT_FALSE(f.document.SwitchObjects(std::array{ -1, 4 }));
    // Group 99 matches no object, so the switch changes nothing and returns false.
    EXPECT_FALSE(f.document.SwitchGroup(99));
}

TEST(Document, SelectingAGroupNeverSwitchesItOffAndRecordsOnce)
{
    Fixture f;
    const int32_t humeri = f.document.GroupOf(0);
    const uint64_t before = f.document.History().CurrentSerial();

    // Added: humerus 2 joins humerus 1 and the femur stays.
    ASSERT_TRUE(f.document.SelectGroup(humeri, false));
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 1, 1, 1, 0 }));
    EXPECT_NE(f.document.History().CurrentSerial(), before);
    // Again: nothing changes, nothing is recorded, the group stays selected.
    const uint64_t added = f.document.History().CurrentSerial();
    EXPECT_FALSE(f.document.SelectGroup(humeri, false));
    EXPECT_EQ(f.document.History().CurrentSerial(), added);
    // Alone: every other object goes off in the same step; one undo brings it back.
    ASSERT_TRUE(f.document.SelectGroup(humeri, true));
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 1, 1, 0, 0 }));
    ASSERT_TRUE(f.document.Undo());
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 1, 1, 1, 0 }));
    // Unknown group 99 and out-of-range objects change nothing even when alone is set, so both
    // calls return false.
    EXPECT_FALSE(f.document.SelectGroup(99, true));
    EXPECT_FALSE(f.document.SelectObjects(std::array{ -1, 4 }, true));
}

TEST(Document, RemovingGhostsKeepsTheSelectedObjectsAndUndoBringsThemBack)
{
    Fixture f;
    // The fixture leaves humerus 2 and the biceps unselected, and those are the objects removal
    // drops.
    EXPECT_TRUE(f.document.HasGhosts());
    EXPECT_EQ(f.document.GroupOf(1), f.document.GroupOf(0)) << "the two humeri";
    ASSERT_TRUE(f.document.RemoveGhosts());
    const NScene& scene = f.document.CurrentScene();
    // Two objects stay, and scene indexes 0 and 1 now map to catalog objects 0 and 2.
    EXPECT_EQ(scene.LoadedCount(), 2);
    EXPECT_EQ(scene.CatalogIndex(0), 0);
    EXPECT_EQ(scene.CatalogIndex(1), 2);
    EXPECT_NE(f.document.GroupOf(1), f.document.GroupOf(0)) << "groups follow the objects";
    EXPECT_EQ(scene.view.states.Get(1), 0) << "the view no longer shows the ghost";
    EXPECT_FALSE(f.document.HasGhosts());
    // With no ghosts left, a second removal changes nothing.
    EXPECT_FALSE(f.document.RemoveGhosts());

    // Undo restores all four objects and the selection they had.
    ASSERT_TRUE(f.document.Undo());
    EXPECT_EQ(f.document.CurrentScene().LoadedCount(), 4);
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 1, 0, 1, 0 }));
}

TEST(Document, UndoAndRedoStepThroughTheRecordedStates)
{
    Fixture f;
    EXPECT_FALSE(f.document.CanUndo()) << "the opened view is the first entry";
    EXPECT_FALSE(f.document.Undo());

    // The fixture's opened view is entry 1, so these changes make entries 2 and 3.
    f.document.SelectAll(true);     // entry 2
    f.document.SetColourised(1);    // entry 3
    ASSERT_TRUE(f.document.Undo()); // back to 2
    EXPECT_FALSE(f.document.IsColourised());
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 1, 1, 1, 1 }));
    ASSERT_TRUE(f.document.Undo()); // back to the opened view
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 1, 0, 1, 0 }));
    EXPECT_FALSE(f.document.Undo());
    ASSERT_TRUE(f.document.Redo());
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 1, 1, 1, 1 }));

    // A new change drops the colourised state from the redo side.
    f.document.SelectAll(false);
    EXPECT_FALSE(f.document.CanRedo());
    EXPECT_FALSE(f.document.Redo());
    ASSERT_TRUE(f.document.Undo());
    EXPECT_EQ(selectionOf(f.document), (std::vector<uint8_t>{ 1, 1, 1, 1 }));
    EXPECT_FALSE(f.document.IsColourised());
}

TEST(Document, UndoClearsThePickAndTellsTheWholeView)
{
    Fixture f;
    f.document.SelectAll(true);
    // The pick is not recorded, so the next undo goes from the select-all entry back to the opened
    // view.
    f.document.SetPick(3);
    f.recorder.calls.clear();
    ASSERT_TRUE(f.document.Undo());
    EXPECT_EQ(f.document.Pick(), -1);
    ASSERT_EQ(f.recorder.calls.size(), 1u) << "one call per change";
    // Undo sends a single notification that joins the whole-view, pick and history flags.
    EXPECT_EQ(f.recorder.calls[0], change::kWholeView | change::kPick | change::kHistory);
}

TEST(Document, TheRingKeepsTheLast1000States)
{
    Fixture f;
    // The opened view and 1000 changes: the opened view has been overwritten.
    for (int i = 0; i < NHistory::kCapacity; ++i)
    {
        // Each -1 call is recorded as a change, so every call flips colouring.
        f.document.SetColourised(-1);
    }
    int undos = 0;
    while (f.document.Undo())
    {
        ++undos;
    }
    // The ring holds kCapacity entries (1000), so the oldest lies 999 undos behind the newest.
    EXPECT_EQ(undos, NHistory::kCapacity - 1);
    // The oldest reachable state is the first change, not the opened view.
    EXPECT_TRUE(f.document.IsColourised());
    EXPECT_EQ(f.document.CurrentScene().LoadedCount(), 4);
}

TEST(Document, TheModifiedStateFollowsTheHistory)
{
    Fixture f;
    EXPECT_FALSE(f.document.IsModified());
    // The first recorded change makes the view modified, and undoing it clears that again.
    f.document.SetColourised(-1);
    EXPECT_TRUE(f.document.IsModified());
    f.document.Undo();
    EXPECT_FALSE(f.document.IsModified()) << "back at the opened state";
    f.document.Redo();
    EXPECT_TRUE(f.document.IsModified());

    // MarkSaved makes the current entry the saved one, so going back to the opened state now
    // counts as modified.
    f.document.MarkSaved();
    EXPECT_FALSE(f.document.IsModified());
    f.document.Undo();
    EXPECT_TRUE(f.document.IsModified()) << "the opened state is no longer the saved one";

    // A camera change is not recorded, so it does not modify the view.
    f.document.Redo();
    NCamera camera = f.document.CurrentScene().view.camera;
    camera.transform.SetScale(3.0);
    f.document.SetCamera(camera);
    EXPECT_FALSE(f.document.IsModified());
}

// Saving writes the view as it is now, makes the file the view's own and ends the
// modified state; a save that cannot be written changes neither.
TEST(Document, SavingTheViewMarksItSavedOnlyWhenTheFileIsWritten)
{
    const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "document-save";
    std::filesystem::create_directories(folder);
    Fixture f;
    f.document.SetColourised(-1);
    ASSERT_TRUE(f.document.IsModified());

    // A file where the folder should be: nothing can be written below it.
    {
        // The temporary stream creates an empty regular file named "a file" and closes it within
        // the block, before the save tries to write below it.
        std::ofstream(folder / "a file");
    }
    const std::string blocked = (folder / "a file" / "view.set").string();
    // The failed save leaves the view modified and its path empty.
    EXPECT_FALSE(f.document.SaveCurrentView(blocked, NImageList{}));
    EXPECT_TRUE(f.document.IsModified());
    EXPECT_EQ(f.document.CurrentScene().view.path, "");

    const std::string path = (folder / "view.set").string();
    // A written file ends the modified state and becomes the view's path. Reading it back gives
    // the same flags.
    ASSERT_TRUE(f.document.SaveCurrentView(path, NImageList{}));
    EXPECT_FALSE(f.document.IsModified());
    EXPECT_EQ(f.document.CurrentScene().view.path, path);
    NViewState read;
    ASSERT_TRUE(LoadView(read, path));
    EXPECT_EQ(read.flags, f.document.CurrentScene().view.flags);
    // Removes the folder so later runs start clean.
    std::filesystem::remove_all(folder);
}

TEST(Document, ANewStateInTheSlotOfTheOpenedOneStillCountsAsModified)
{
    Fixture f;
    // Entries: the fixture's view, select all, then the newly opened view in ring slot 2, which
    // now counts as unmodified.
    f.document.SelectAll(true);
    f.document.SetCurrentView(viewSelecting({ 0, 0, 0, 1 })); // opened: third entry
    EXPECT_FALSE(f.document.IsModified());
    f.document.Undo(); // into the previous view's states
    EXPECT_TRUE(f.document.IsModified());
    // The new entry lands in the ring slot of the opened view's entry.
    f.document.SelectAll(false);
    // Slot 2 now holds a new state, yet the document reports modified. So the saved state is told
    // apart by more than its slot number.
    EXPECT_EQ(f.document.History().Current(), 2);
    EXPECT_TRUE(f.document.IsModified());
}

TEST(Document, ObserversMayLeaveDuringANotification)
{
    Fixture f;
    Recorder second;
    Recorder third;
    // The fixture's recorder is told before the third here, which is why its removal of the third
    // takes effect in the same round.
    f.document.AddObserver(&second);
    f.document.AddObserver(&third);
    // The first removes itself and the third: only the second is told as well.
    f.recorder.onChange = [&]
    {
        f.document.RemoveObserver(&f.recorder);
        f.document.RemoveObserver(&third);
    };
    f.document.SetColourised(-1);
    // The first and the second each hear the change exactly once.
    EXPECT_EQ(f.recorder.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);
    EXPECT_TRUE(third.calls.empty());

    // One added during a notification hears from the next change on.
    Recorder late;
    // Added while the second handles this change, late misses it.
    second.onChange = [&] { f.document.AddObserver(&late); };
    f.document.SetColourised(-1);
    EXPECT_TRUE(late.calls.empty());
    second.onChange = nullptr;
    f.document.SetColourised(-1);
    EXPECT_EQ(late.calls.size(), 1u);
    // The fixture's recorder removed itself in the first round, so it still has its one call.
    EXPECT_EQ(f.recorder.calls.size(), 1u) << "removed observers hear nothing";
    // Both are removed before they go out of scope at the end of the test, ahead of the fixture.
    // The third was removed during the first round.
    f.document.RemoveObserver(&second);
    f.document.RemoveObserver(&late);
}

TEST(Document, ChangesConcernThePagesThatShowThem)
{
    struct Case
    {
        uint32_t flags;
        uint32_t mask;
    };
    // Selection changes refresh the tree selection and the dissection, and object changes the tree
    // and the dissection. A whole-view change refreshes all three, and the other flags refresh no
    // page.
    const Case cases[] = {
        { change::kSelection, kRefreshTreeSelection | kRefreshDissection },
        { change::kObjects, kRefreshTree | kRefreshDissection },
        { change::kWholeView, kRefreshTree | kRefreshTreeSelection | kRefreshDissection },
        { change::kCamera | change::kLabels | change::kColours | change::kCut | change::kPick |
            change::kHistory,
          0 },
    };
    for (const Case& c : cases)
    {
        // std::hex shows the flags in hexadecimal in a failure message.
        EXPECT_EQ(RefreshMaskOf(c.flags), c.mask) << std::hex << c.flags;
    }
}

TEST(Document, TheCommandTableHasOneRowPerCommandAndEachKeyOnce)
{
    std::set<int> ids;
    std::set<std::string_view> keys;
    // Every command id appears once, and every non-empty key string is bound to one command only.
    // Empty strings are unused key slots.
    for (const NCommand& command : MainCommands())
    {
        EXPECT_TRUE(ids.insert(command.id).second) << "command " << command.id << " twice";
        for (const std::string_view key : command.keys)
        {
            if (!key.empty())
            {
                EXPECT_TRUE(keys.insert(key).second) << key << " bound twice";
            }
        }
    }
    const NCommand* undo = FindCommand(cmd::kUndo);
    ASSERT_NE(undo, nullptr);
    // Undo's three keys, compared in their stored order.
    EXPECT_EQ(undo->keys, (std::array<std::string_view, 3>{ "Ctrl+Z", "Alt+Backspace", "Left" }));
    EXPECT_EQ(FindCommand(cmd::kRedo)->keys[1], "Right");
    // An id outside the table gives nullptr.
    EXPECT_EQ(FindCommand(4711), nullptr);
}

TEST(Document, CommandStatesFollowTheDocument)
{
    Fixture f;
    const NCommand& removeGhosts = *FindCommand(cmd::kRemoveGhosts);
    const NCommand& undo = *FindCommand(cmd::kUndo);
    const NCommand& redo = *FindCommand(cmd::kRedo);
    const NCommand& colourise = *FindCommand(cmd::kColourise);
    const NCommand& deleteLabels = *FindCommand(cmd::kDeleteLabels);

    // The fixture view has unselected objects to remove, no history yet, colouring off and no
    // labels.
    EXPECT_TRUE(IsCommandEnabled(removeGhosts, f.document));
    EXPECT_FALSE(IsCommandEnabled(undo, f.document));
    EXPECT_FALSE(IsCommandChecked(colourise, f.document));
    EXPECT_FALSE(IsCommandEnabled(deleteLabels, f.document));

    // After these three recorded changes: no ghosts are left, undo is possible, there is nothing
    // to redo, colouring is checked and there are labels to delete.
    f.document.SetColourised(1);
    f.document.RemoveGhosts();
    f.document.AddLabel(modelLabel());
    EXPECT_FALSE(IsCommandEnabled(removeGhosts, f.document));
    EXPECT_TRUE(IsCommandEnabled(undo, f.document));
    EXPECT_FALSE(IsCommandEnabled(redo, f.document));
    EXPECT_TRUE(IsCommandChecked(colourise, f.document));
    EXPECT_TRUE(IsCommandEnabled(deleteLabels, f.document));

    f.document.Undo();
    // Undo leaves an entry ahead, so redo becomes enabled.
    EXPECT_TRUE(IsCommandEnabled(redo, f.document));
}

} // namespace
} // namespace corvane
