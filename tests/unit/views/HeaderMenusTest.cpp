// The master tool bar's drop-down menus and switches, without a window: which items
// the labels menu offers for each label-name mode and label set, the rows checked from
// the main view's switches, and the frame-all flag through the document.
#include "views/HeaderMenus.h"

#include "model/NMesh.h"
#include "names/StringIds.h"
#include "views/NDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvane
{
namespace
{

class TwoCubes : public NObjectResolver
{
  public:
    // Two unit cubes named femur 1 and femur 2, one step apart on x.
    TwoCubes()
    {
        for (int i = 0; i < 2; ++i)
        {
            auto mesh = std::make_unique<NMesh>();
            mesh->positions = { { float(i), 0, 0 }, { float(i) + 1, 1, 1 } };
            mesh->name = i == 0 ? u"O. femur 1" : u"O. femur 2";
            m_meshes.push_back(std::move(mesh));
        }
    }
    int32_t ObjectCount() const override
    {
        // A constant 2, matching the two meshes built above.
        return 2;
    }
    NMesh* Resolve(int32_t index) override
    {
        // The index goes straight into the vector, so it must be 0 or 1.
        return m_meshes[static_cast<size_t>(index)].get();
    }

  private:
    std::vector<std::unique_ptr<NMesh>> m_meshes;
};

struct Fixture
{
    TwoCubes catalog;
    NDocument document{ &catalog };

    // Each given label kind adds one label to a two-object view before the view is opened.
    explicit Fixture(std::vector<int32_t> labelKinds = {})
    {
        NViewState view{ NStateArray(2) };
        view.states.Set(-1, kStateShown | kStateSelected);
        for (const int32_t kind : labelKinds)
        {
            view.labels.Add(kind);
        }
        document.SetCurrentView(view);
    }
};

// Collects the ids in menu order, so a whole menu compares in one check.
std::vector<int> idsOf(const std::vector<NMenuEntry>& entries)
{
    std::vector<int> ids;
    for (const NMenuEntry& entry : entries)
    {
        ids.push_back(entry.id);
    }
    return ids;
}

// Returns the first entry with the id, or nullptr when the menu lacks it.
const NMenuEntry* find(const std::vector<NMenuEntry>& entries, int id)
{
    for (const NMenuEntry& entry : entries)
    {
        if (entry.id == id)
        {
            return &entry;
        }
    }
    return nullptr;
}

TEST(HeaderMenus, TheLabelsMenuFollowsTheNameModeAndTheLabelsOfTheView)
{
    // Separator rows carry id 0 in these lists.
    constexpr int kSep = 0;
    const std::vector<int> newLabels = {
        cmd::kNewPointerLabel, cmd::kNewCircleLabel, cmd::kMenuCommentLabel, kSep
    };
    struct Case
    {
        const char* name;
        int mode;
        std::vector<int32_t> labels;
        std::vector<int> tail; // the items after the new-label commands
    };
    // The two "propose" items are the name modes other than the current one, and mode 7 gets mode
    // 1's items. Any label adds a separator and the toggle. Model or circle labels add "delete
    // labels", and screen labels add "delete comments". "Show all labels" always ends the menu.
    const Case cases[] = {
        { "Latin, no labels",
          0,
          {},
          { cmd::kProposeEnglishNames, cmd::kProposeBothNames, cmd::kShowAllLabels } },
        { "translated, no labels",
          1,
          {},
          { cmd::kProposeLatinNames, cmd::kProposeBothNames, cmd::kShowAllLabels } },
        { "both, no labels",
          2,
          {},
          { cmd::kProposeEnglishNames, cmd::kProposeLatinNames, cmd::kShowAllLabels } },
        { "a stored mode out of range counts as translated",
          7,
          {},
          { cmd::kProposeLatinNames, cmd::kProposeBothNames, cmd::kShowAllLabels } },
        { "model label",
          1,
          { NLabel::kModel },
          { cmd::kProposeLatinNames,
            cmd::kProposeBothNames,
            kSep,
            cmd::kToggleLabels,
            cmd::kDeleteLabels,
            cmd::kShowAllLabels } },
        { "screen label",
          1,
          { NLabel::kScreen },
          { cmd::kProposeLatinNames,
            cmd::kProposeBothNames,
            kSep,
            cmd::kToggleLabels,
            cmd::kDeleteComments,
            cmd::kShowAllLabels } },
        { "circle and screen labels",
          0,
          { NLabel::kCircle, NLabel::kScreen },
          { cmd::kProposeEnglishNames,
            cmd::kProposeBothNames,
            kSep,
            cmd::kToggleLabels,
            cmd::kDeleteLabels,
            cmd::kDeleteComments,
            cmd::kShowAllLabels } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixture fixture(c.labels);
        NMainViewOptions options;
        options.labelNameMode = c.mode;
        // The full menu is the new-label commands followed by the case's tail.
        std::vector<int> expected = newLabels;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(idsOf(HeaderMenuEntries(cmd::kLabelsMenu, fixture.document, options)), expected);
    }
}

TEST(HeaderMenus, HiddenLabelsRewordTheToggleAndDisableDeleting)
{
    Fixture fixture({ NLabel::kModel, NLabel::kScreen });
    NMainViewOptions options;
    for (const bool hidden : { false, true })
    {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        options.labelsHidden = hidden;
        // Hiding labels switches the toggle text to "show all" and disables both delete rows,
        // while the toggle stays enabled.
        const auto entries = HeaderMenuEntries(cmd::kLabelsMenu, fixture.document, options);
        // This guard keeps the dereferences below from touching a missing entry.
        ASSERT_NE(find(entries, cmd::kToggleLabels), nullptr);
        EXPECT_EQ(find(entries, cmd::kToggleLabels)->textId,
                  hidden ? strings::kShowAll : strings::kHideAll);
        EXPECT_EQ(find(entries, cmd::kDeleteLabels)->enabled, !hidden);
        EXPECT_EQ(find(entries, cmd::kDeleteComments)->enabled, !hidden);
        EXPECT_TRUE(find(entries, cmd::kToggleLabels)->enabled);
    }
}

TEST(HeaderMenus, SwitchesOfTheMainViewCheckTheirItems)
{
    Fixture fixture;
    NMainViewOptions options;
    // The display mask sets origin and actions, so rows 1 and 3 are checked and nerve stays
    // unchecked.
    options.labelDisplay = labeldisplay::kOrigin | labeldisplay::kActions;
    options.allLabels = true;
    const auto display = HeaderMenuEntries(cmd::kLabelDisplayMenu, fixture.document, options);
    ASSERT_EQ(idsOf(display),
              (std::vector<int>{
                cmd::kToggleLabels, cmd::kShowOrigin, cmd::kShowNerve, cmd::kShowActions }));
    EXPECT_TRUE(display[1].checkable && display[1].checked);
    EXPECT_TRUE(display[2].checkable && !display[2].checked);
    EXPECT_TRUE(display[3].checkable && display[3].checked);
    // allLabels checks the "show all labels" row of the labels menu.
    const auto labels = HeaderMenuEntries(cmd::kLabelsMenu, fixture.document, options);
    EXPECT_TRUE(find(labels, cmd::kShowAllLabels)->checked);

    options.verticalAxisOnly = true;
    // With the options passed, the vertical-axis switch reads as checked.
    EXPECT_TRUE(IsCommandChecked(*FindCommand(cmd::kVerticalAxisOnly), fixture.document, options));
    // Without the main view's switches a switch row is never shown checked.
    EXPECT_FALSE(IsCommandChecked(*FindCommand(cmd::kVerticalAxisOnly), fixture.document));
}

TEST(HeaderMenus, DirectionsAndHelpMenus)
{
    Fixture fixture;
    // Empty options suffice for menus that read no switches.
    const auto directions = HeaderMenuEntries(cmd::kDirectionsMenu, fixture.document, {});
    // Six directions in this order, each with its matching text id.
    const std::vector<std::pair<int, int>> expected = {
        { cmd::kAnterior, strings::kAnterior },   { cmd::kLateralRight, strings::kLateralRight },
        { cmd::kPosterior, strings::kPosterior }, { cmd::kLateralLeft, strings::kLateralLeft },
        { cmd::kSuperior, strings::kSuperior },   { cmd::kInferior, strings::kInferior },
    };
    ASSERT_EQ(directions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(directions[i].id, expected[i].first);
        EXPECT_EQ(directions[i].textId, expected[i].second);
    }
    const auto help = HeaderMenuEntries(cmd::kHelpMenu, fixture.document, {});
    // The help menu has two items, and the first one's text is the help string.
    EXPECT_EQ(idsOf(help), (std::vector<int>{ 57670, cmd::kAbout }));
    EXPECT_EQ(help[0].textId, strings::kHelp);
    // An id that names no menu yields no entries.
    EXPECT_TRUE(HeaderMenuEntries(cmd::kColourise, fixture.document, {}).empty());
}

TEST(HeaderMenus, FrameAllIsAViewSettingThatEntersTheHistory)
{
    // This local recorder only ORs the flags it is told.
    struct Recorder : NDocumentObserver
    {
        void DocumentChanged(uint32_t flags) override
        {
            seen |= flags;
        }
        uint32_t seen = 0;
    };
    Fixture fixture;
    NDocument& document = fixture.document;
    Recorder recorder;
    document.AddObserver(&recorder);
    const NCommand& autoFocus = *FindCommand(cmd::kAutoFocus);
    // Auto focus is checked while frame-all is off, the inverse of IsFrameAll.
    EXPECT_TRUE(IsCommandChecked(autoFocus, document));

    // -1 turns frame-all on from off. It is reported as a recorded camera change, so the view
    // becomes modified.
    document.SetFrameAll(-1);
    EXPECT_TRUE(document.IsFrameAll());
    EXPECT_FALSE(IsCommandChecked(autoFocus, document));
    EXPECT_EQ(recorder.seen, change::kCamera | change::kHistory);
    EXPECT_TRUE(document.IsModified());

    // Setting what is already set changes nothing and tells nobody.
    recorder.seen = 0;
    document.SetFrameAll(1);
    EXPECT_EQ(recorder.seen, 0u);

    // Undo returns to the opened state, with frame-all off and the view unmodified.
    ASSERT_TRUE(document.Undo());
    EXPECT_FALSE(document.IsFrameAll());
    EXPECT_FALSE(document.IsModified());
    // The recorder is removed before it goes out of scope, ahead of the document.
    document.RemoveObserver(&recorder);
}

} // namespace
} // namespace corvane
