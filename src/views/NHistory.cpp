#include "views/NHistory.h"

#include <cassert>

namespace corvane
{

NHistory::NHistory() = default;
NHistory::~NHistory() = default;

void NHistory::EnsureEntries()
{
    if (!m_entries)
    {
        m_entries = std::make_unique<NViewState[]>(kCapacity);
        m_serials = std::make_unique<uint64_t[]>(kCapacity);
    }
}

const NViewState& NHistory::Record(const NViewState& view)
{
    EnsureEntries();
    if (m_current < 0)
    {
        m_current = 0;
        m_oldest = 0;
    }
    else
    {
        m_current = (m_current + 1) % kCapacity;
        // Only when the new entry lands on the oldest reachable one has the ring run
        // full: that entry is overwritten and the next one becomes the oldest. After
        // steps back the new entry lands on a discarded redo entry instead, and the
        // oldest stays where it is, so stepping back never reaches discarded states.
        if (m_current == m_oldest)
        {
            m_oldest = (m_oldest + 1) % kCapacity;
        }
    }
    m_newest = m_current;
    m_entries[static_cast<size_t>(m_current)] = view;
    m_serials[static_cast<size_t>(m_current)] = ++m_lastSerial;
    return m_entries[static_cast<size_t>(m_current)];
}

bool NHistory::CanStepBack() const
{
    return m_current >= 0 && m_current != m_oldest;
}

bool NHistory::CanStepForward() const
{
    return m_current != m_newest;
}

const NViewState* NHistory::StepBack()
{
    EnsureEntries();
    if (!CanStepBack())
    {
        return nullptr;
    }
    m_current = m_current == 0 ? kCapacity - 1 : m_current - 1;
    return &m_entries[static_cast<size_t>(m_current)];
}

const NViewState* NHistory::StepForward()
{
    EnsureEntries();
    if (!CanStepForward())
    {
        return nullptr;
    }
    m_current = (m_current + 1) % kCapacity;
    return &m_entries[static_cast<size_t>(m_current)];
}

const NViewState& NHistory::Entry(int32_t index) const
{
    assert(m_entries && index >= 0 && index < kCapacity &&
           "NHistory::Entry(): expected a recorded ring index");
    return m_entries[static_cast<size_t>(index)];
}

uint64_t NHistory::CurrentSerial() const
{
    return m_current >= 0 ? m_serials[static_cast<size_t>(m_current)] : 0;
}

NHistory& ProgramHistory()
{
    static NHistory history;
    return history;
}

} // namespace corvane
