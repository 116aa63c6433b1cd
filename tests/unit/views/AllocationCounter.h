#pragma once

#include <cstddef>

namespace corvane::testing
{

// Counts what operator new hands out in this test program, so a test can bound what a
// piece of work allocates: at its peak (bytes live at once) and in total.
class AllocationScope
{
  public:
    // Starts counting from what is live now.
    AllocationScope();
    // Most bytes live at once since the scope began, beyond those live at its start.
    size_t peakBytes() const;
    // Bytes allocated since the scope began, whether freed since or not.
    size_t totalBytes() const;

  private:
    size_t m_liveAtStart;
    size_t m_totalAtStart;
};

} // namespace corvane::testing
