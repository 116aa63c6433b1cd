#include "app/DisplayCheck.h"

#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace corvane::app
{

namespace
{
std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}
} // namespace

DisplayConnection::DisplayConnection()
{
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.find("xcb") == std::string_view::npos)
    {
        return;
    }
    const std::string_view display = environment("DISPLAY");
    if (display.empty())
    {
        // A Wayland session without X11 compatibility: Qt picks its Wayland platform.
        if (platform.empty() && !environment("WAYLAND_DISPLAY").empty())
        {
            return;
        }
        m_problem = "cannot open a display (DISPLAY is not set)";
        return;
    }
    // The same connection Qt's X11 platform makes.
    m_connection = xcb_connect(std::string(display).c_str(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0)
    {
        m_problem = "cannot open display " + std::string(display);
        close();
    }
}

DisplayConnection::~DisplayConnection()
{
    close();
}

void DisplayConnection::close()
{
    if (m_connection != nullptr)
    {
        // Also frees a connection that failed, as xcb asks.
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

} // namespace corvane::app
