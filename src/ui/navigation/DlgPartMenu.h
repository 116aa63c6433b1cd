#pragma once

#include <QFrame>

#include <cstdint>

namespace corvane::ui
{

class NPartPropsBar;

// The small tool window the main view shows beside a picked structure: its tool bar
// hides the structure's group or looks the structure up on the web. The view opens it
// for a loaded object (open), places it and hides it; the window keeps only that
// object and a hold flag.
//
// "Hide " asks the main window to switch the object's group (the switch-item
// notification, kind object, marked as standing for the group and as holding the
// menu) and sets the hold flag: a click on the background of the view then leaves the
// pick, this menu and the name box as they are, so "Hide " can be pressed again to bring
// the group back. The flag is cleared when the menu is opened for a pick again. The
// look-up buttons emit lookupRequested with the object the menu was opened for.
class DlgPartMenu : public QFrame
{
    Q_OBJECT

  public:
    explicit DlgPartMenu(QWidget* view);

    // Shows the menu for a loaded object of the current scene; the hold flag is cleared.
    void open(int32_t loadedObject);
    int32_t pickedObject() const
    {
        return m_object;
    }
    bool holds() const
    {
        return m_hold;
    }
    NPartPropsBar* toolBar() const
    {
        return m_bar;
    }
    // Runs a command of the tool bar (cmd::kPartHide or a look-up command).
    void runCommand(int command);

  signals:
    // service: −1 encyclopaedia, 0 images, 1 video, 2 MeSH.
    void lookupRequested(int32_t loadedObject, int service);

  private:
    NPartPropsBar* m_bar = nullptr;
    int32_t m_object = -1;
    bool m_hold = false;
};

} // namespace corvane::ui
