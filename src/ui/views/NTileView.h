#pragma once

#include "ui/render/NGraphInter.h"

class QLabel;
class QMenu;

namespace corvane::ui
{

// The main 3D window: shows the current scene of the main window, names and highlights
// the picked structure with its whole group, and carries out the view commands (standard
// directions, home, frame all, colourise, remove ghosts, zoom, pan, labels). Camera
// changes made by commands are animated with a frame count that follows the scene size.
class NTileView : public NGraphInter
{
    Q_OBJECT

  public:
    explicit NTileView(QWidget* parent = nullptr);

    // The scene shown (owned by the main window); null shows nothing.
    void setScene(NScene* scene);
    NScene* scene() const
    {
        return m_scene;
    }
    int viewportCount() const override
    {
        return 1;
    }
    NScene* sceneOf(int viewport) const override
    {
        return viewport == 0 ? m_scene : nullptr;
    }

    // Runs a view command (numbers of corvane::cmd); false when the command is not one
    // of the main view's.
    bool runCommand(int command);
    // Animated turn to standard orientation 0 … 5, framing the selected structures.
    void showDirection(int orientation);
    // Animated return to the camera the view had when it was opened.
    void showHome();
    // Drops the picked object: no highlight, no name.
    void clearPick();
    // The loaded object picked last, −1 when none.
    int pickedObject() const
    {
        return m_picked;
    }
    // The text of the name box ("" while hidden).
    QString shownName() const;
    // Animation frames for the scene shown.
    int transitionFrames() const;
    // The context menu of the model: the view directions, the new-label commands and
    // the name box switch. Its actions run their commands when triggered.
    QMenu* createContextMenu(QWidget* parent);
    // When off, commands change the camera at once (tests and image export).
    void setAnimated(bool on)
    {
        m_animated = on;
    }

  signals:
    // The scene changed through this window (selection, labels, camera by command).
    void sceneChanged();
    // The picked object changed (loaded object index or −1).
    void objectPicked(int loadedObject);

  protected:
    bool event(QEvent* event) override;

  private:
    void onObjectClicked(int32_t object);
    void removeGhosts();
    void frameAll();
    void showContextMenu(const QPoint& screen);

    NScene* m_scene = nullptr;
    QLabel* m_nameBox = nullptr;
    int m_picked = -1;
    bool m_animated = true;
    // Window flag: the name box shows the picked structure's name.
    bool m_showName = true;
};

} // namespace corvane::ui
