#pragma once

#include "core/NConfigStore.h"
#include "core/NFolders.h"
#include "core/NMessageSink.h"
#include "core/NTracer.h"
#include "ui/app/NHeaderBar.h"
#include "ui/app/NHeaderBarLeft.h"
#include "views/LibraryModel.h"
#include "ui/lookup/NLookupPanel.h"
#include "views/NDocument.h"
#include "views/NImageList.h"
#include "views/NScene.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace corvane
{
class NLanguageChooser;
class NModel;
class NStartupLoad;
} // namespace corvane

namespace corvane::ui
{

class DlgPageTree;
class DlgPageLookup;
class DlgSettingsSheetFrame;
class NDivBar;
class NGLListServer;
class NLeftBar;
class NMasterPanel;
class NRightBar;
class NTileView;
class ViewPlayer;

// What the main window needs from the application object.
struct MainFrameContext
{
    NConfigStore& config;
    const NTracer& tracer;
    const NFolders& folders;
    NMessageSink& messages;
    // Asks for the interface language when none is stored; null never asks.
    NLanguageChooser* languageChooser = nullptr;
    // The model catalog loading since the program started; null: the window loads it.
    NStartupLoad* startupLoad = nullptr;
};

// The program's main window and controller. create() runs the start-up in its fixed
// order: traces, language, model catalog, the shared context window and the label
// font, the main 3D view, settings and placement, then the view that was current at
// the last close (or, on a first start, every structure of the model). It routes the
// view commands and their keys to the main view, and closing it saves the current view
// as the last view, the placement, the split and the version text.
//
// Its client area holds the left bar, a divider and the master panel (the master tool
// bar above the main panel with the main view and the right bar); the look-up panel
// takes the master panel's place while it is shown. Below is a status bar of four panes.
//
// It owns the document (the open scenes, the pick and the history) and watches it: every
// change updates the title. Its shortcuts come from the command table. Panels and pages
// post numbered notifications (MainNotifications.h) to it, which it carries out in turn.
class CMainFrame
  : public QMainWindow
  , public NDocumentObserver
{
    Q_OBJECT

  public:
    explicit CMainFrame(MainFrameContext context, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Runs the start-up; false when the window cannot be created (the model could not
    // be loaded: the user has been told).
    bool create();

    NTileView* mainView() const
    {
        return m_mainView;
    }
    NHeaderBar* headerBar() const
    {
        return m_headerBar;
    }
    NHeaderBarLeft* leftHeaderBar() const
    {
        return m_leftHeaderBar;
    }
    // Plays the views of the views page in the main view (Ctrl+N); null before create().
    ViewPlayer* viewPlayer() const
    {
        return m_player;
    }
    NDocument& document()
    {
        return m_document;
    }
    NScene& currentScene()
    {
        return m_document.CurrentScene();
    }
    NModel* model() const
    {
        return m_model.get();
    }
    // Runs a command by number (corvane::cmd); false when it is not handled.
    bool runCommand(int command);
    // "name*(Read-Only) - Corvane": the view's name, "*" while it is modified, the
    // read-only mark when its file cannot be written; the program's name alone for an
    // unnamed view that is not modified.
    void UpdateTitle();
    // "Save View": a view that has a file of its own is saved to it in place; any other
    // view (a new one, the view of the last close, a shipped read-only view) is saved
    // under a name and folder the user chooses in "Save View" (DlgPickDir), starting in
    // the library folder chosen last. False when nothing was saved (cancelled, or the
    // write failed: the user has been told).
    bool saveCurrentView();
    // The view library: its roots (the user's folders, then the shipped read-only
    // views) and the program-wide bookmarks, read at start-up.
    NViewLibrary& viewLibrary()
    {
        return m_library;
    }
    // Replaces the save dialog of saveCurrentView (tests): gets the local views folder
    // and returns the chosen path, empty when cancelled.
    void setViewPathChooser(std::function<QString(const QString& folder)> chooser)
    {
        m_viewPathChooser = std::move(chooser);
    }

    void DocumentChanged(uint32_t flags) override;

  signals:
    // The part menu asks to look a loaded object of the current scene up (service: −1
    // encyclopaedia, 0 images, 1 video, 2 MeSH).
    void lookupRequested(int32_t loadedObject, int service);

  public:
    // The preferences window, created on first use and shown again later, placed at the
    // top right of the client area.
    void ShowPreferences();
    // Null until the preferences were first shown.
    DlgSettingsSheetFrame* preferencesWindow() const
    {
        return m_preferences;
    }
    // The client area in global coordinates: the window's inside below its menu bar.
    QRect clientAreaOnScreen() const;

    // The panels of the client area.
    NLeftBar* leftBar() const
    {
        return m_leftBar;
    }
    NRightBar* rightBar() const;
    // The structure tree page of the right bar, null before the panels exist.
    DlgPageTree* treePage() const;
    NMasterPanel* masterPanel() const
    {
        return m_masterPanel;
    }
    NLookupPanel* lookupPanel() const
    {
        return m_lookupPanel;
    }
    NDivBar* divider() const
    {
        return m_divider;
    }
    // The part of the client width given to the master panel.
    double split() const
    {
        return m_split;
    }
    // Positions left bar, divider, master panel and look-up panel for the split.
    void DoLayout();
    // Tells the pages of both side bars to update the bits of mask they own.
    void RefreshPanels(uint32_t mask);
    // Shows the look-up panel in the master panel's place, or the master panel again.
    void showLookupPanel(bool shown);
    // Looks loaded object loadedObject of the current scene up with a service
    // (lookupservice in lookup/LookupAddress.h) in the language of the interface, and
    // shows the look-up panel in the master panel's place. The encyclopaedia's article
    // is fetched first (in the background); when that fails the panel goes again and
    // the user is told.
    void LookUp(int32_t loadedObject, int service);
    // Shows bookmark index of the library in the look-up panel; only web addresses open.
    void openBookmark(int index);
    // Lists every bookmark, name and address a line, in a window of its own.
    void showBookmarkInventory();
    // The "Help" page of the left bar.
    DlgPageLookup* helpPage() const;
    // The text of a status-bar pane (0 … 3).
    QString statusText(int pane) const;

    // What Ctrl+K runs instead of showing the preferences window (tests).
    void setPreferencesHandler(std::function<void()> handler)
    {
        m_preferencesHandler = std::move(handler);
    }

  signals:
    // A view was written to path by "Save View" (the views page lists its folder again).
    void viewSaved(const QString& path);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The numbered notifications of panels and pages (NNotifyEvent).
    bool event(QEvent* event) override;

  private:
    void trace(std::u16string_view step) const;
    // Undo (or redo) through the document; a beep when there is nothing to step to.
    void stepHistory(bool back);
    bool loadModel();
    void createShortcuts();
    void createHeaderBar();
    // Reads the last view and starts reading its meshes on a second thread while the
    // windows are built; openLastView then puts it into the document.
    void readLastViewAhead();
    void openLastView();
    void openViewLibrary();
    void createLabelFont();
    void reportGraphicsError(quint32 code);
    void restorePlacement();
    void savePlacement();
    void createStatusBar();
    void createPanels();
    void setStatusText(int pane, const QString& text);
    // Handles one notification; false for a code nobody sends to the main window.
    bool handleNotification(int code, int32_t argument, int32_t value);
    void moveDivider(int32_t screenPoint, bool inProgress);
    void changeLanguage();
    void openHelp();
    // Ctrl+O: a local page in the browser view that has the keyboard focus.
    void openFileInBrowser();
    void lookUpFailed();
    void setPlaying(bool playing);
    // Starts playing the views of the views page, or stops a running play.
    void togglePlaying();
    void writeDestructionSettings();
    bool eventFilter(QObject* watched, QEvent* event) override;

    MainFrameContext m_context;
    std::unique_ptr<NModel> m_model;
    std::optional<NViewState> m_lastView; // read at the start, opened once the windows stand
    std::unique_ptr<NModelResolver> m_resolver;
    NDocument m_document;
    NViewLibrary m_library;
    NGLListServer* m_listServer = nullptr;
    NTileView* m_mainView = nullptr;
    ViewPlayer* m_player = nullptr;
    DlgSettingsSheetFrame* m_preferences = nullptr;
    // The panels own their header bars and may replace them.
    QPointer<NHeaderBar> m_headerBar;
    QPointer<NHeaderBarLeft> m_leftHeaderBar;
    QWidget* m_client = nullptr;
    NLeftBar* m_leftBar = nullptr;
    NDivBar* m_divider = nullptr;
    NMasterPanel* m_masterPanel = nullptr;
    NLookupPanel* m_lookupPanel = nullptr;
    std::array<QLabel*, 4> m_statusPanes{};
    std::function<void()> m_preferencesHandler;
    double m_split = 0.76;
    bool m_lookupShown = false;
    bool m_playing = false;
    bool m_created = false;
    uint32_t m_backGradient = 1;
    bool m_closed = false;
    bool m_fontCreated = false;
    std::function<QString(const QString& folder)> m_viewPathChooser;
};

} // namespace corvane::ui
