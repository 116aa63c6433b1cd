#pragma once

#include <QEvent>

#include <cstdint>

class QObject;

namespace corvane::ui
{

// A numbered notification with two 32-bit values, posted (queued) from a 3D window to
// itself or to its parent, so a handler never runs inside the sender's call. The
// numbers are those of corvane::notify.
class NNotifyEvent : public QEvent
{
  public:
    static QEvent::Type eventType();

    NNotifyEvent(int code, int32_t argument, int32_t value)
      : QEvent(eventType())
      , m_code(code)
      , m_argument(argument)
      , m_value(value)
    {
    }

    int code() const
    {
        return m_code;
    }
    int32_t argument() const
    {
        return m_argument;
    }
    int32_t value() const
    {
        return m_value;
    }

  private:
    int m_code;
    int32_t m_argument;
    int32_t m_value;
};

// Queues a notification for the receiver; nothing happens for a null receiver.
void postNotification(QObject* receiver, int code, int32_t argument = 0, int32_t value = 0);

// Two 16-bit values in one 32-bit notification value (x low, y high).
inline int32_t packPoint(int x, int y)
{
    return static_cast<int32_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                static_cast<uint32_t>(x & 0xFFFF));
}
inline int unpackX(int32_t value)
{
    return static_cast<int16_t>(value & 0xFFFF);
}
inline int unpackY(int32_t value)
{
    return static_cast<int16_t>((static_cast<uint32_t>(value) >> 16) & 0xFFFF);
}

} // namespace corvane::ui
