/*
 * Tests building quiz items from a model and running quiz rounds over them. The fixture loads the
 * shipped structure model and a Latin name index once per suite, and itemNamed finds an item by
 * tree text and side. Other tests build a small catalog or five one-letter items by hand. For
 * these hand-made items, a seed fixes the order and choices, missed items come back, answers are
 * judged by typed text, choice or click, and a round can be cut to a number of questions.
 */
#include "navigation/Quiz.h"

#include "core/Utf.h"
#include "model/NModel.h"
#include "names/NameSearch.h"
#include "navigation/QuizSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../names/ShippedStructures.h"

namespace corvane
{
namespace
{

class QuizOnShippedModel : public ::testing::Test
{
  protected:
    // The model and index are built once and shared by every test of the suite, then deleted in
    // TearDownTestSuite.
    static void SetUpTestSuite()
    {
        s_model = testing::ShippedStructureModel().release();
        s_index = new NNameIndex;
        s_index->Build(*s_model, kNameLatin);
    }
    static void TearDownTestSuite()
    {
        delete s_index;
        delete s_model;
    }
    // Returns the first item whose tree text and side both match, or null. The default Both finds
    // the single item of a pair when sides are not split.
    static const QuizItem* itemNamed(const std::vector<QuizItem>& items,
                                     std::u16string_view tree,
                                     QuizSide side = QuizSide::Both)
    {
        const auto found = std::find_if(items.begin(),
                                        items.end(),
                                        [&](const QuizItem& item)
                                        { return item.treeText == tree && item.side == side; });
        return found == items.end() ? nullptr : &*found;
    }

    static NModel* s_model;
    static NNameIndex* s_index;
};

NModel* QuizOnShippedModel::s_model = nullptr;
NNameIndex* QuizOnShippedModel::s_index = nullptr;

TEST_F(QuizOnShippedModel, PairsAreOneStructureUnlessSidesAreAsked)
{
    QuizSetRule bones;
    bones.systemMask = MaskOfCode("SKEL");
    const std::vector<QuizItem> together = BuildQuizItems(*s_model, *s_index, bones);
    ASSERT_FALSE(together.empty());
    for (const QuizItem& item : together)
    {
        // The first object's content id equals the chosen system mask, so every item belongs to
        // the skeleton.
        EXPECT_EQ(s_model->ObjectRecord(item.objects.front())->contentId, bones.systemMask);
    }
    const QuizItem* humerus = itemNamed(together, u"humerus");
    ASSERT_NE(humerus, nullptr);
    EXPECT_EQ(humerus->objects.size(), 2u);
    EXPECT_EQ(humerus->latinName, u"humerus");

    // When sides are asked, each pair splits into a left item holding objects[0] and a right item
    // holding objects[1], and no Both item of that name remains.
    bones.sides = true;
    const std::vector<QuizItem> apart = BuildQuizItems(*s_model, *s_index, bones);
    const QuizItem* left = itemNamed(apart, u"humerus", QuizSide::Left);
    const QuizItem* right = itemNamed(apart, u"humerus", QuizSide::Right);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->objects, std::vector<int32_t>{ humerus->objects[0] });
    EXPECT_EQ(right->objects, std::vector<int32_t>{ humerus->objects[1] });
    EXPECT_EQ(itemNamed(apart, u"humerus"), nullptr);
    // A structure on the midline stays one.
    EXPECT_NE(itemNamed(apart, u"os frontale"), nullptr);
    EXPECT_GT(apart.size(), together.size());
}

TEST_F(QuizOnShippedModel, OnlyOfferedObjectsAndGroupsAreAsked)
{
    QuizSetRule rule;
    const std::vector<QuizItem> all = BuildQuizItems(*s_model, *s_index, rule);
    for (const QuizItem& item : all)
    {
        EXPECT_NE(s_model->ObjectRecord(item.objects.front())->contentId, MaskOfCode("SKIN"));
    }
    const QuizItem* humerus = itemNamed(all, u"humerus");
    ASSERT_NE(humerus, nullptr);

    // The structures of the current view: only the objects offered.
    const std::vector<int32_t> offered{ humerus->objects[1] };
    rule.onlyObjects = offered;
    const std::vector<QuizItem> view = BuildQuizItems(*s_model, *s_index, rule);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0].objects, offered);

    QuizSetRule range;
    // A range whose first and last group are the same yields exactly the one item of that group.
    range.firstGroup = humerus->group;
    range.lastGroup = humerus->group;
    const std::vector<QuizItem> one = BuildQuizItems(*s_model, *s_index, range);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].group, humerus->group);
}

TEST(QuizSet, NeverAsksSkinPlaceholdersOrObjectsWithoutGeometry)
{
    auto tables = std::make_shared<NShippedTables>();
    const auto add = [&](std::u16string name, const char* system, uint8_t flags, uint32_t bytes)
    {
        NObjectRecord record;
        record.contentId = MaskOfCode(system);
        record.flags = flags;
        record.vertexBytes = bytes;
        tables->records.push_back(record);
        tables->names.push_back({ std::move(name), u"", u"", u"" });
    };
    // Of these five records only the paired humerus and the unpaired os frontale qualify: skin, a
    // femur with zero vertex bytes and a record flagged deleted are all left out. Tree texts drop
    // the "O." prefix.
    add(u"skin", "SKIN", 0, 36);
    add(u"O. humerus 1", "SKEL", kObjectPaired, 36);
    add(u"O. femur 1", "SKEL", kObjectPaired, 0); // no geometry
    add(u"O. placeholder", "SKEL", kObjectDeleted, 36);
    add(u"O. os frontale", "SKEL", 0, 36);
    NModel model;
    model.BuildCatalog(tables);
    NNameIndex index;
    index.Build(model, kNameLatin);
    std::vector<std::u16string> asked;
    for (const QuizItem& item : BuildQuizItems(model, index, QuizSetRule{}))
    {
        asked.push_back(item.treeText);
    }
    EXPECT_EQ(asked, (std::vector<std::u16string>{ u"humerus", u"os frontale" }));
}

TEST(QuizSet, ReadsTheSideFromTheLastNumber)
{
    // The side comes from the final number: 1 is left and 2 is right, even after another number. A
    // final 12, no number, or a name that is only a number gives Both.
    EXPECT_EQ(SideOfObjectName(u"O. humerus 1"), QuizSide::Left);
    EXPECT_EQ(SideOfObjectName(u"M. triceps brachii 2 2"), QuizSide::Right);
    EXPECT_EQ(SideOfObjectName(u"M_anconeus_1"), QuizSide::Left);
    EXPECT_EQ(SideOfObjectName(u"O. vertebrae thoracis 12"), QuizSide::Both);
    EXPECT_EQ(SideOfObjectName(u"O. os frontale"), QuizSide::Both);
    EXPECT_EQ(SideOfObjectName(u"3"), QuizSide::Both);
}

TEST_F(QuizOnShippedModel, TypedAnswersMatchAnyLanguageForgivingCaseAccentsAndKindWords)
{
    const std::vector<QuizItem> items = BuildQuizItems(*s_model, *s_index, QuizSetRule{});
    const struct
    {
        const char16_t* structure;
        const char* answer;
        bool right;
    } cases[] = {
        { u"humerus", "humerus", true },
        { u"humerus", "HUMERUS", true },
        { u"humerus", "Oberarmknochen", true },
        { u"humerus", "humero", true },
        { u"humerus", "Úmero", true },
        { u"humerus", "humérus", true },
        { u"humerus", "Omero", true },
        { u"humerus", "  humerus. ", true },
        { u"humerus", "Os humerus", true },
        { u"humerus", "femur", false },
        { u"humerus", "humer", false },
        { u"humerus", "", false },
        { u"humerus", "Os", false },
        { u"biceps brachii", "M. biceps brachii", true },
        { u"biceps brachii", "musculus biceps-brachii", true },
        { u"biceps brachii", "biceps brachii", true },
        { u"biceps brachii", "Biceps brachii muscle", true },
        { u"femur", "oberschenkelknochen", true },
        { u"biceps brachii", "Músculo bíceps braquial", true },
        { u"biceps brachii", "muscle biceps brachial", true },
        { u"biceps brachii", "Muscolo bicipite brachiale", true },
        { u"biceps brachii", "biceps femoris", false },
        { u"biceps brachii", "M. triceps brachii", false },
        { u"femur", "Fémur", true },
        { u"femur", "Oberschenkelknochen", true },
        { u"femur", "Fêmur", true },
        { u"femur", "Femore", true },
        { u"femur", "humerus", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(toUtf8(c.structure) + " / " + c.answer);
        const QuizItem* item = itemNamed(items, c.structure);
        ASSERT_NE(item, nullptr);
        // A quiz holding only this item asks it first, so the typed answer is judged against it.
        NQuiz quiz({ *item }, QuizMode::NameIt, 1);
        EXPECT_EQ(quiz.AnswerTyped(toUtf16(c.answer)), c.right);
    }
}

// Five made-up structures whose only name is their letter.
std::vector<QuizItem> lettered()
{
    std::vector<QuizItem> items;
    for (char16_t c = u'a'; c <= u'e'; ++c)
    {
        QuizItem item;
        // Groups run from 0 to 4, and each object number is 100 plus the group, so object numbers
        // never equal group numbers or item indices.
        item.group = c - u'a';
        item.objects = { 100 + item.group };
        item.treeText = std::u16string(1, c);
        item.names = { { item.treeText, item.treeText, kNameLatin } };
        items.push_back(item);
    }
    return items;
}

std::u16string asked(const NQuiz& quiz)
{
    return quiz.CurrentItem().treeText;
}

// The trace runs like this: question 1 is skipped, three others follow, question 5 is the missed
// item answered wrong, question 6 is the last other, and question 7 is the missed item answered
// right. That gives seven asked, five right, and two misses on one item.
TEST(Quiz, AMissedStructureComesBackAfterThreeOthersUntilAnsweredRight)
{
    NQuiz quiz(lettered(), QuizMode::NameIt, 42);
    std::u16string order;
    const std::u16string missed = asked(quiz);
    int32_t questions = 0;
    int32_t missedAgainAt = -1;
    while (!quiz.Finished())
    {
        ++questions;
        order += asked(quiz);
        if (asked(quiz) == missed && questions == 1)
        {
            quiz.Skip(); // missed the first time
        }
        else if (asked(quiz) == missed && missedAgainAt < 0)
        {
            missedAgainAt = questions;
            EXPECT_FALSE(quiz.AnswerTyped(u"wrong")); // and the second
        }
        else
        {
            EXPECT_TRUE(quiz.AnswerTyped(asked(quiz)));
        }
        // Next moves on after every question, whether it was skipped, wrong or right.
        quiz.Next();
    }
    SCOPED_TRACE(toUtf8(order));
    EXPECT_EQ(missedAgainAt, 5) << "after the three others that were asked next";
    // Then once more after the one left and right: seven questions for five structures.
    EXPECT_EQ(questions, 7);
    EXPECT_EQ(order.back(), missed.front());
    const QuizSummary summary = quiz.Summary();
    EXPECT_EQ(summary.asked, 7);
    EXPECT_EQ(summary.right, 5);
    EXPECT_EQ(summary.learned, 5);
    ASSERT_EQ(summary.missed.size(), 1u);
    EXPECT_EQ(quiz.Items()[static_cast<size_t>(summary.missed[0])].treeText, missed);
    EXPECT_EQ(summary.misses[static_cast<size_t>(summary.missed[0])], 2);
}

TEST(Quiz, TheSeedFixesTheOrderAndTheChoices)
{
    // The trace records each asked letter, its kind and its choices, so equal seeds must give
    // equal traces and different seeds different ones.
    const auto run = [](uint64_t seed)
    {
        NQuiz quiz(lettered(), QuizMode::Mixed, seed);
        std::u16string trace;
        while (!quiz.Finished())
        {
            trace += asked(quiz);
            trace += quiz.Current().kind == QuizKind::FindIt ? u'F' : u'N';
            for (const int32_t choice : quiz.Current().choices)
            {
                trace += quiz.Items()[static_cast<size_t>(choice)].treeText;
            }
            // Every answer is right, so no item comes back and each round asks all five once.
            quiz.AnswerChoice(quiz.Current().item);
            quiz.Next();
        }
        return trace;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(Quiz, ChoicesHoldTheAnswerAndThreeOthersAndClicksCountOnAnyObject)
{
    std::vector<QuizItem> items = lettered();
    items[0].objects = { 10, 11 };
    NQuiz quiz(items, QuizMode::NameIt, 3);
    const QuizQuestion& question = quiz.Current();
    ASSERT_EQ(question.choices.size(), 4u);
    EXPECT_NE(std::find(question.choices.begin(), question.choices.end(), question.item),
              question.choices.end());
    std::vector<int32_t> distinct = question.choices;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::adjacent_find(distinct.begin(), distinct.end()), distinct.end());
    // Picks the first choice that is not the answer; there are four distinct choices, so one
    // always exists.
    const int32_t wrong =
      question.choices[0] == question.item ? question.choices[1] : question.choices[0];
    EXPECT_FALSE(quiz.AnswerChoice(wrong));
    // Once a question is settled, even the right choice no longer counts.
    EXPECT_FALSE(quiz.AnswerChoice(question.item)) << "a question is settled once";

    NQuiz clicks({ items[0] }, QuizMode::FindIt, 3);
    EXPECT_EQ(clicks.Current().kind, QuizKind::FindIt);
    EXPECT_TRUE(clicks.Current().choices.empty());
    // In FindIt mode, clicking either object of a two-object item counts as right; object 12
    // belongs to no item and counts as wrong.
    EXPECT_TRUE(clicks.AnswerClicked(11));
    clicks.Next();
    EXPECT_TRUE(clicks.Finished());

    NQuiz missClick({ items[0] }, QuizMode::FindIt, 3);
    EXPECT_FALSE(missClick.AnswerClicked(12));
}

TEST(Quiz, ARoundEndsAfterTheQuestionsChosenOrAtOnceWhenEmpty)
{
    // The fourth argument caps the round at three questions, even though every one is skipped and
    // would otherwise come back. Skipped items count neither as right nor as learned.
    NQuiz limited(lettered(), QuizMode::NameIt, 5, 3);
    int32_t questions = 0;
    while (!limited.Finished())
    {
        ++questions;
        limited.Skip();
        limited.Next();
    }
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(limited.Summary().right, 0);
    EXPECT_EQ(limited.Summary().learned, 0);

    // A quiz with no items is finished before any question and reports zero asked.
    NQuiz empty({}, QuizMode::Mixed, 5);
    EXPECT_TRUE(empty.Finished());
    EXPECT_EQ(empty.Summary().asked, 0);
}

} // namespace
} // namespace corvane
