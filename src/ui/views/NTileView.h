#pragma once

#include "ui/render/NGraphInter.h"
#include "views/BackgroundThemes.h"
#include "views/MainViewCommands.h"
#include "views/NDocumentObserver.h"

#include <QPointer>

#include <functional>

class QLabel;
class QMenu;

namespace corvane
{
class NDocument;
}

namespace corvane::ui
{

class DlgAnnotation;
class DlgPartMenu;

// The main 3D window: shows the current scene of the document, names and highlights
// the picked structure with its whole group, and carries out the view commands
// (standard directions, home, frame all, colourise, remove ghosts, zoom, pan, labels).
// It changes the scene only through the document and redraws when the document says
// something changed. Camera changes made by commands are animated here, with a frame
// count that follows the scene size, and the final camera is handed to the document.
class NTileView
  : public NGraphInter
  , public NDocumentObserver
{
    Q_OBJECT

  public:
    explicit NTileView(QWidget* parent = nullptr);
    ~NTileView() override;

    // The document whose current scene is shown (owned by the main window, which
    // outlives this window); null shows nothing.
    void setDocument(NDocument* document);
    NDocument* document() const
    {
        return m_document;
    }
    NScene* scene() const;
    int viewportCount() const override
    {
        return 1;
    }
    NScene* sceneOf(int viewport) const override
    {
        return viewport == 0 ? scene() : nullptr;
    }

    // Runs a view command (numbers of corvane::cmd); false when the command is not one
    // of the main view's.
    bool runCommand(int command);
    // Animated turn to standard orientation 0 … 5, framing the selected structures.
    void showDirection(int orientation);
    // Animated return to the camera the view had when it was opened.
    void showHome();
    // Animated framing of every loaded structure, whatever is selected; once, the
    // view's own framing flag stays as it is.
    void frameAll();
    // The colourise flag set (−1 toggles, 0 clears, anything else sets it), the pick
    // dropped and the scene redrawn with a transition.
    void colourise(int value);
    // Every loaded structure selected (or none), faded in an animated transition.
    void showSelectedAll(bool selected);
    // The loaded object picked last, −1 when none.
    int pickedObject() const;
    // The text of the name box ("" while hidden).
    QString shownName() const;
    // Animation frames for the scene shown.
    int transitionFrames() const;
    // The context menu of the model: the view directions, the new-label commands, the
    // name box switch, Save View and Save as Image, with texts and keys from the command
    // table; on a picture, the label commands and the two saves. Its actions run their
    // commands when triggered.
    QMenu* createContextMenu(QWidget* parent);
    // The background colour theme (views/BackgroundThemes.h): its colour goes into the
    // normal background record and the view is redrawn. theme outside the table is a
    // programming error.
    void setBackgroundTheme(int theme);
    int backgroundTheme() const
    {
        return m_theme;
    }
    // The gradient style of the normal background record; redrawn.
    void setBackgroundGradient(int style);
    // Label boxes filled with a shaded gradient (on at start, not stored); redrawn.
    void setShadedLabels(bool on);
    bool shadedLabels() const
    {
        return m_settings.labelGradient;
    }
    // The label font size choice read from the settings; kept and written back, while
    // every label box is drawn with the renderer's middle size preset.
    void setLabelFontSize(int choice)
    {
        m_labelFontSize = choice;
    }
    int labelFontSize() const
    {
        return m_labelFontSize;
    }
    // The window's style word as the settings keep it: its option bits (context menu,
    // panning with both buttons, ...) with four switches of its own drawing added:
    // orthographic 0x1, labels hidden 0x4, labels in front 0x10, captions 0x20.
    uint32_t styleBits() const;
    // The cut plane and label line drawing styles: both 0, drawn the one way there is.
    int planeStyle() const
    {
        return 0;
    }
    int lineStyle() const
    {
        return 0;
    }
    // Who writes the window as an image file ("Save as Image"); until one is set the
    // command is disabled.
    void setSaveImageHandler(std::function<void()> handler)
    {
        m_saveImage = std::move(handler);
    }
    // The part menu beside the picked structure: null until a structure was first
    // picked; shown while the pick lasts (see DlgPartMenu for its hold flag).
    DlgPartMenu* partMenu() const
    {
        return m_partMenu;
    }
    // Animated framing of the selected structures (as after a change of the selection
    // made by a page that wants the structure seen).
    void frameSelection()
    {
        animateTo(nullptr);
    }
    // While set, a click on the model goes to the hook (with the loaded object clicked)
    // instead of picking; the hook returns whether it took the click. The quiz uses it to
    // have a structure found by clicking. An empty hook restores picking.
    void setObjectClickHook(std::function<bool(int32_t loadedObject)> hook)
    {
        m_objectClickHook = std::move(hook);
    }
    // Whether the name box shows the picked structure's name (window flag "show name").
    bool showsName() const
    {
        return m_showName;
    }
    // Opens the label editor on label i of the scene; isNew for a label just placed,
    // which Cancel removes. Null when there is no such label.
    DlgAnnotation* editLabel(int32_t index, bool isNew);
    // The label editor while it is open, else null.
    DlgAnnotation* labelEditor() const;
    // When off, commands change the camera at once (tests and image export).
    void setAnimated(bool on)
    {
        m_animated = on;
    }

    void DocumentChanged(uint32_t flags) override;

    // The window's own switches (label display bits, labels hidden, all labels, the
    // vertical-axis drag and the label-name mode), as the command table reads them.
    NMainViewOptions viewOptions() const;
    // Runs a command that changes one of them, or the view's frame-all flag, or deletes
    // the screen labels; false for any other command.
    bool runOptionCommand(int command);

  signals:
    // One of the switches of viewOptions() changed.
    void optionsChanged();
    // The part menu asks to look a loaded object up (service: −1 encyclopaedia, 0 images,
    // 1 video, 2 MeSH).
    void lookupRequested(int32_t loadedObject, int service);

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void commitCamera(int viewport, const NCamera& camera) override;
    int32_t commitNewLabel(const NLabel& label, bool editorFollows) override;
    void previewLabel(int viewport, int32_t index, const NLabel& label) override;
    void commitLabelEdit(int viewport, int32_t index, const NLabel& label) override;
    bool labelsEditable() const override
    {
        return true;
    }
    void commitLabelMark(int viewport, int32_t index, bool toggle) override;

  private:
    // Animates to the target (the scene's own camera when null) and hands the final
    // camera to the document.
    void animateTo(const NCamera* target, Framing framing = Framing::Selection);
    // The same for a view command the user gave (a direction, home, frame all): the
    // camera it ends at is recorded in the history.
    void turnTo(const NCamera& target, Framing framing = Framing::Selection);
    // Highlight and name box follow the document's pick.
    void showPick();
    void showContextMenu(const QPoint& screen);
    // Opens the part menu for the picked object, or hides it (−1).
    void showPartMenu(int32_t loadedObject);
    void placePartMenu();

    NDocument* m_document = nullptr;
    QLabel* m_nameBox = nullptr;
    DlgPartMenu* m_partMenu = nullptr;
    bool m_animated = true;
    // Window flag: the name box shows the picked structure's name.
    bool m_showName = true;
    int m_theme = kDefaultBackgroundTheme;
    int m_labelFontSize = 0;
    std::function<void()> m_saveImage;
    std::function<bool(int32_t)> m_objectClickHook;
    QPointer<DlgAnnotation> m_editor;
};

} // namespace corvane::ui
