#pragma once

#include <cstdint>
#include <vector>

namespace corvane
{

// List-style selection of the thumbnails of a grid: plain clicks select one, Ctrl
// toggles, Shift selects a range from the anchor, Ctrl+Shift adds a range; stepping
// moves a single selection and stops at the ends.
class NThumbnailSelection
{
  public:
    void SetCount(int count);
    int Count() const
    {
        return static_cast<int>(m_selected.size());
    }
    const std::vector<uint8_t>& Selected() const
    {
        return m_selected;
    }
    bool IsSelected(int index) const;
    // The first selected thumbnail, or −1.
    int Current() const;

    void Click(int index, bool ctrl, bool shift);
    // Moves the selection by delta (clamped to the grid); true when it changed, which is
    // when the window redraws and tells its parent.
    bool Step(int delta);
    // Home and End: the first or the last thumbnail alone.
    bool SelectOnly(int index);

  private:
    std::vector<uint8_t> m_selected;
    int m_anchor = 0;
};

} // namespace corvane
