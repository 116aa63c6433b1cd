#pragma once

namespace corvane
{

// Where the look-up browser stands in the pages it has shown: a position from 1 to the
// number of pages (0 and 0 before the first). A new page after going back drops the
// pages ahead, as a browser's history does.
class NLookupPosition
{
  public:
    // A new page was shown.
    void Visited();
    // One page back or forward; false (and nothing changes) at either end.
    bool Back();
    bool Forward();
    bool CanGoBack() const
    {
        return m_position > 1;
    }
    bool CanGoForward() const
    {
        return m_position < m_count;
    }
    // Takes the browser's own count of pages and its current page (0-based index),
    // keeping the position within 1 … count.
    void Follow(int currentIndex, int count);
    int Position() const
    {
        return m_position;
    }
    int Count() const
    {
        return m_count;
    }

  private:
    int m_position = 0;
    int m_count = 0;
};

} // namespace corvane
