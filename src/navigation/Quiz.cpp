#include "navigation/Quiz.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace corvane
{

NQuiz::NQuiz(std::vector<QuizItem> items, QuizMode mode, uint64_t seed, int32_t maxQuestions)
  : m_items(std::move(items))
  , m_mode(mode)
  , m_random(seed)
  , m_maxQuestions(std::max(0, maxQuestions))
  , m_misses(m_items.size(), 0)
  , m_learned(m_items.size(), false)
{
    std::vector<int32_t> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), m_random);
    m_queue.assign(order.begin(), order.end());
    ask();
}

bool NQuiz::Finished() const
{
    return !m_asking;
}

void NQuiz::ask()
{
    m_answered = false;
    m_lastRight = false;
    if (m_queue.empty() || (m_maxQuestions > 0 && m_asked >= m_maxQuestions))
    {
        m_asking = false;
        return;
    }
    m_asking = true;
    m_current = QuizQuestion{};
    m_current.item = m_queue.front();
    m_queue.pop_front();
    switch (m_mode)
    {
        case QuizMode::NameIt:
            m_current.kind = QuizKind::NameIt;
            break;
        case QuizMode::FindIt:
            m_current.kind = QuizKind::FindIt;
            break;
        case QuizMode::Mixed:
            m_current.kind = (m_random() & 1) != 0 ? QuizKind::FindIt : QuizKind::NameIt;
            break;
    }
    if (m_current.kind == QuizKind::NameIt)
    {
        // Three others drawn from the set, the answer among them at a random place.
        std::vector<int32_t> others;
        for (int32_t i = 0; i < static_cast<int32_t>(m_items.size()); ++i)
        {
            if (i != m_current.item && m_items[static_cast<size_t>(i)].group !=
                                         m_items[static_cast<size_t>(m_current.item)].group)
            {
                others.push_back(i);
            }
        }
        std::shuffle(others.begin(), others.end(), m_random);
        others.resize(std::min<size_t>(others.size(), kChoiceCount - 1));
        others.push_back(m_current.item);
        std::shuffle(others.begin(), others.end(), m_random);
        m_current.choices = std::move(others);
    }
    ++m_asked;
}

void NQuiz::settle(bool right)
{
    if (!m_asking || m_answered)
    {
        return;
    }
    m_answered = true;
    m_lastRight = right;
    const auto item = static_cast<size_t>(m_current.item);
    if (right)
    {
        ++m_right;
        m_learned[item] = true;
        return;
    }
    ++m_misses[item];
    const size_t at = std::min<size_t>(kRepeatGap, m_queue.size());
    m_queue.insert(m_queue.begin() + static_cast<std::ptrdiff_t>(at), m_current.item);
}

bool NQuiz::AnswerTyped(std::u16string_view text)
{
    if (!m_asking || m_answered)
    {
        return false;
    }
    settle(AnswerNames(text, CurrentItem().names));
    return m_lastRight;
}

bool NQuiz::AnswerChoice(int32_t item)
{
    if (!m_asking || m_answered)
    {
        return false;
    }
    // Two items of one group (its sides) share the names: either is right.
    const bool right =
      item == m_current.item || (item >= 0 && item < static_cast<int32_t>(m_items.size()) &&
                                 m_items[static_cast<size_t>(item)].group == CurrentItem().group &&
                                 m_items[static_cast<size_t>(item)].side == CurrentItem().side);
    settle(right);
    return right;
}

bool NQuiz::AnswerClicked(int32_t catalogObject)
{
    if (!m_asking || m_answered)
    {
        return false;
    }
    const std::vector<int32_t>& objects = CurrentItem().objects;
    settle(std::binary_search(objects.begin(), objects.end(), catalogObject));
    return m_lastRight;
}

void NQuiz::Skip()
{
    settle(false);
}

void NQuiz::Next()
{
    if (m_asking && !m_answered)
    {
        settle(false); // moving on without an answer skips the question
    }
    ask();
}

QuizSummary NQuiz::Summary() const
{
    QuizSummary summary;
    summary.asked = m_asked;
    summary.right = m_right;
    summary.structures = static_cast<int32_t>(m_items.size());
    summary.learned = static_cast<int32_t>(std::count(m_learned.begin(), m_learned.end(), true));
    summary.misses = m_misses;
    for (int32_t i = 0; i < static_cast<int32_t>(m_items.size()); ++i)
    {
        if (m_misses[static_cast<size_t>(i)] > 0)
        {
            summary.missed.push_back(i);
        }
    }
    std::stable_sort(summary.missed.begin(),
                     summary.missed.end(),
                     [&](int32_t a, int32_t b) {
                         return m_misses[static_cast<size_t>(a)] > m_misses[static_cast<size_t>(b)];
                     });
    return summary;
}

} // namespace corvane
