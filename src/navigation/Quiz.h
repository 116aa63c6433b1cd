#pragma once

#include "navigation/QuizSet.h"

#include <cstdint>
#include <deque>
#include <random>
#include <string_view>
#include <vector>

namespace corvane
{

// The two kinds of question.
enum class QuizKind
{
    NameIt, // the structure is shown; the user types its name or picks one of four
    FindIt, // the structure is named; the user clicks it on the model
};

// Which kinds a round asks.
enum class QuizMode
{
    NameIt,
    FindIt,
    Mixed, // each question's kind drawn at random
};

struct QuizQuestion
{
    int32_t item = -1; // into NQuiz::Items()
    QuizKind kind = QuizKind::NameIt;
    // For NameIt: the item and up to three others to choose from, in random order.
    std::vector<int32_t> choices;
};

// How a round went.
struct QuizSummary
{
    int32_t asked = 0;
    int32_t right = 0;
    int32_t structures = 0;      // in the set
    int32_t learned = 0;         // answered right at least once
    std::vector<int32_t> missed; // items missed at least once, most often missed first
    std::vector<int32_t> misses; // per item, how often it was missed
};

// A round of questions over a set of structures. Each structure is asked once in a random
// order; a structure answered wrongly or skipped comes back after kRepeatGap other
// questions (sooner when fewer are left), until it is answered right. The round ends when
// every structure was answered right once, or after the number of questions chosen.
// All randomness comes from the seed, so a round can be replayed.
class NQuiz
{
  public:
    static constexpr int32_t kRepeatGap = 3;
    static constexpr int32_t kChoiceCount = 4;

    // maxQuestions 0: no limit. An empty set gives a round that is finished at once.
    NQuiz(std::vector<QuizItem> items, QuizMode mode, uint64_t seed, int32_t maxQuestions = 0);

    const std::vector<QuizItem>& Items() const
    {
        return m_items;
    }
    bool Finished() const;
    // The question being asked; only while not Finished().
    const QuizQuestion& Current() const
    {
        return m_current;
    }
    const QuizItem& CurrentItem() const
    {
        return m_items[static_cast<size_t>(m_current.item)];
    }
    // Whether the current question has been answered (or skipped) and waits for Next().
    bool Answered() const
    {
        return m_answered;
    }
    bool LastAnswerRight() const
    {
        return m_lastRight;
    }

    // The answers. Each settles the current question once (later calls change nothing)
    // and returns whether it was right. A typed name is right when, folded and without a
    // leading kind word ("M.", "Musculus", "Os"), it is one of the structure's names in
    // any language; a click is right on any object of the structure.
    bool AnswerTyped(std::u16string_view text);
    bool AnswerChoice(int32_t item);
    bool AnswerClicked(int32_t catalogObject);
    // Counts as missed.
    void Skip();
    // On to the next question (after an answer or a skip).
    void Next();

    QuizSummary Summary() const;

  private:
    void settle(bool right);
    void ask();

    std::vector<QuizItem> m_items;
    QuizMode m_mode;
    std::mt19937_64 m_random;
    int32_t m_maxQuestions;
    std::deque<int32_t> m_queue; // items still to be answered right, next first
    QuizQuestion m_current;
    bool m_asking = false;
    bool m_answered = false;
    bool m_lastRight = false;
    int32_t m_asked = 0;
    int32_t m_right = 0;
    std::vector<int32_t> m_misses;
    std::vector<bool> m_learned;
};

} // namespace corvane
