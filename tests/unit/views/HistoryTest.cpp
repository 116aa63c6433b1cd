#include "views/NHistory.h"

#include <gtest/gtest.h>

namespace corvane
{
namespace
{

// A view told apart from the others by its flags.
NViewState viewNumber(uint32_t n)
{
    NViewState view;
    view.flags = n;
    return view;
}

uint32_t numberOf(const NViewState* view)
{
    return view ? view->flags : 0xFFFFFFFFu;
}

TEST(History, OneRecordAllowsNoStep)
{
    NHistory history;
    EXPECT_FALSE(history.CanStepBack());
    EXPECT_FALSE(history.CanStepForward());
    EXPECT_EQ(history.StepBack(), nullptr);

    history.Record(viewNumber(1));
    EXPECT_EQ(history.Current(), 0);
    EXPECT_EQ(history.Newest(), 0);
    EXPECT_EQ(history.Oldest(), 0);
    EXPECT_FALSE(history.CanStepBack());
    EXPECT_FALSE(history.CanStepForward());
    EXPECT_EQ(history.StepBack(), nullptr);
    EXPECT_EQ(history.StepForward(), nullptr);
    EXPECT_EQ(history.Current(), 0);
}

TEST(History, RecordingAfterUndoDropsTheRedoEntries)
{
    NHistory history;
    for (uint32_t n = 1; n <= 3; ++n)
    {
        history.Record(viewNumber(n));
    }
    EXPECT_EQ(numberOf(history.StepBack()), 2u);
    EXPECT_EQ(numberOf(history.StepBack()), 1u);
    EXPECT_FALSE(history.CanStepBack());
    EXPECT_TRUE(history.CanStepForward());

    EXPECT_EQ(numberOf(history.StepForward()), 2u);
    history.Record(viewNumber(4));
    EXPECT_FALSE(history.CanStepForward()) << "the third entry is no longer reachable";
    EXPECT_EQ(history.StepForward(), nullptr);
    EXPECT_EQ(numberOf(history.StepBack()), 2u);
    EXPECT_EQ(numberOf(history.StepBack()), 1u);
    EXPECT_EQ(history.StepBack(), nullptr);
}

TEST(History, AFullRingKeepsTheLastThousandStates)
{
    NHistory history;
    for (uint32_t n = 1; n <= 1001; ++n)
    {
        history.Record(viewNumber(n));
    }
    EXPECT_EQ(history.Current(), 0);
    EXPECT_EQ(history.Oldest(), 1);

    // Undo from entry 0 continues at entry 999.
    EXPECT_EQ(numberOf(history.StepBack()), 1000u);
    EXPECT_EQ(history.Current(), 999);
    int undos = 1;
    uint32_t last = 1000;
    while (const NViewState* entry = history.StepBack())
    {
        last = entry->flags;
        ++undos;
    }
    EXPECT_EQ(undos, 999);
    EXPECT_EQ(last, 2u) << "the first recorded state is gone";
    EXPECT_EQ(history.Current(), 1);

    int redos = 0;
    while (history.StepForward())
    {
        ++redos;
    }
    EXPECT_EQ(redos, 999);
    EXPECT_EQ(numberOf(&history.Entry(history.Current())), 1001u);
}

TEST(History, UndoingThroughAFullRingNeverReachesDiscardedStates)
{
    NHistory history;
    for (uint32_t n = 1; n <= 1005; ++n)
    {
        history.Record(viewNumber(n));
    }
    // Back ten steps (to state 995) and record a new state there.
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_NE(history.StepBack(), nullptr);
    }
    history.Record(viewNumber(5000));
    // Stepping back must give 995, 994, ... down to the oldest kept state (6), and
    // never the states 996..1005 that the new record discarded.
    uint32_t expected = 995;
    int steps = 0;
    while (const NViewState* entry = history.StepBack())
    {
        ASSERT_EQ(entry->flags, expected) << "after " << steps << " steps";
        --expected;
        ++steps;
    }
    EXPECT_EQ(expected + 1, 6u);
    EXPECT_EQ(steps, 990);
}

TEST(History, EntriesAreCopiesOfTheRecordedView)
{
    NHistory history;
    NViewState view = viewNumber(1);
    view.labels.Add(NLabel::kModel);
    history.Record(view);
    view.labels.Remove(NLabelList::Which::All);
    EXPECT_EQ(history.Entry(0).labels.Count(), 1);
}

} // namespace
} // namespace corvane
