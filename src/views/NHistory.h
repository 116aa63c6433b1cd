#pragma once

#include "views/NViewState.h"

#include <cstdint>
#include <memory>

namespace corvane
{

// A ring of complete view states to step back and forth through. The entries are
// created all at once the first time the ring is used.
class NHistory
{
  public:
    static constexpr int32_t kCapacity = 1000;

    NHistory();
    ~NHistory();
    NHistory(const NHistory&) = delete;
    NHistory& operator=(const NHistory&) = delete;

    // Appends a copy of the view after the current entry (dropping every entry after
    // it for redo) and returns the new entry. A full ring overwrites its oldest entry.
    const NViewState& Record(const NViewState& view);
    // The previous (next) entry, which becomes current; nullptr when there is none
    // (the caller beeps) and nothing changes.
    const NViewState* StepBack();
    const NViewState* StepForward();
    bool CanStepBack() const;
    bool CanStepForward() const;

    int32_t Current() const
    {
        return m_current;
    }
    int32_t Newest() const
    {
        return m_newest;
    }
    int32_t Oldest() const
    {
        return m_oldest;
    }
    // The entry at a ring index (0 .. kCapacity - 1).
    const NViewState& Entry(int32_t index) const;
    // Every recorded entry gets a serial number one above the previous one, so an
    // entry can be recognised after its ring slot was written again; 0 before the
    // first record.
    uint64_t CurrentSerial() const;

  private:
    void EnsureEntries();

    std::unique_ptr<NViewState[]> m_entries;
    std::unique_ptr<uint64_t[]> m_serials;
    uint64_t m_lastSerial = 0;
    int32_t m_current = -1;
    int32_t m_newest = -1;
    int32_t m_oldest = 0;
};

// The one history of the program.
NHistory& ProgramHistory();

} // namespace corvane
