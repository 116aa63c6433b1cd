#pragma once

#include <functional>
#include <string>

namespace corvane
{
class NViewLibrary;
class NConfigStore;
class NMessageSink;
class NModel;
} // namespace corvane

namespace corvane::ui
{

// What the pages of the view library share from the main window: the catalog that
// resolves the objects of their views, the user's local views folder, the settings, where
// messages go and how they run a command of the main window. Null members (tests, a
// window without a model) leave the matching parts out.
struct LibraryPageContext
{
    NModel* model = nullptr;
    std::string localViewsFolder;
    NConfigStore* config = nullptr;
    NMessageSink* messages = nullptr;
    std::function<void(int command)> runCommand;
    // The view library: moving views goes through its folder rules (null: not offered).
    NViewLibrary* library = nullptr;
};

} // namespace corvane::ui
