#pragma once

#include <string>

struct xcb_connection_t;

namespace corvane::app
{

// Tries the window system Qt is about to use. Qt ends the process when its X11 platform
// cannot connect, so the program asks first and says why in one line. The connection
// stays open until close() (or the end of the object): keep it until the application
// object has made its own, since an X server with no client left resets itself and
// refuses connections for a moment (as Xvfb under xvfb-run does).
class DisplayConnection
{
  public:
    DisplayConnection();
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Why the display cannot be used ("cannot open display :42"); empty when it opened
    // or when Qt is told to use another platform (offscreen, Wayland), whose failures
    // Qt reports itself.
    const std::string& problem() const
    {
        return m_problem;
    }
    void close();

  private:
    xcb_connection_t* m_connection = nullptr;
    std::string m_problem;
};

} // namespace corvane::app
