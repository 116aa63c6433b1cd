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

std::string displayProblem()
{
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.find("xcb") == std::string_view::npos)
    {
        return {};
    }
    const std::string_view display = environment("DISPLAY");
    if (display.empty())
    {
        // A Wayland session without X11 compatibility: Qt picks its Wayland platform.
        if (platform.empty() && !environment("WAYLAND_DISPLAY").empty())
        {
            return {};
        }
        return "cannot open a display (DISPLAY is not set)";
    }
    // The same connection Qt's X11 platform makes; it is closed again at once.
    xcb_connection_t* connection = xcb_connect(std::string(display).c_str(), nullptr);
    const bool failed = connection == nullptr || xcb_connection_has_error(connection) != 0;
    if (connection != nullptr)
    {
        xcb_disconnect(connection);
    }
    if (failed)
    {
        return "cannot open display " + std::string(display);
    }
    return {};
}

} // namespace corvane::app
