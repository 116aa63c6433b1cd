#pragma once

#include <QKeySequence>

#include <vector>

namespace corvane::ui
{

// One accelerator key of the main window and the command it runs.
struct MainAccelerator
{
    int command;
    QKeySequence keys;
};

// The keys of the main window's view commands.
const std::vector<MainAccelerator>& MainAccelerators();

} // namespace corvane::ui
