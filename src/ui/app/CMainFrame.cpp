#include "ui/app/CMainFrame.h"

#include "core/AppIdentity.h"
#include "core/ConfigKeys.h"
#include "core/Utf.h"
#include "core/WindowPlacement.h"
#include "model/NModel.h"
#include "names/LanguageSelection.h"
#include "names/NameSearch.h"
#include "names/NameSettings.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/app/AboutBox.h"
#include "ui/app/DlgPageBase.h"
#include "ui/app/DlgSettingsSheetFrame.h"
#include "ui/app/NHeaderBar.h"
#include "ui/app/NHeaderBarLeft.h"
#include "ui/app/NMasterPanel.h"
#include "ui/app/NSideBar.h"
#include "ui/app/PanelIds.h"
#include "ui/core/SharedImageList.h"
#include "ui/core/UiText.h"
#include "ui/library/DlgPickDir.h"
#include "ui/navigation/DlgPageDissect.h"
#include "ui/navigation/DlgPageTree.h"
#include "ui/lookup/DlgPageLookup.h"
#include "ui/library/DlgPageViews3.h"
#include "ui/library/NFolderTree.h"
#include "ui/navigation/DlgPageQuiz.h"
#include "ui/navigation/NSearchPanel.h"
#include "ui/render/NGLListServer.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/render/QtGlyphRasteriser.h"
#include "ui/views/CommandActions.h"
#include "ui/views/ImageExport.h"
#include "ui/views/NMultiView.h"
#include "ui/views/NTileView.h"
#include "ui/views/ViewPlayer.h"
#include "views/BackgroundThemes.h"
#include "views/CatalogStartup.h"
#include "views/StartupLoad.h"
#include "views/MainNotifications.h"
#include "views/MainViewCommands.h"
#include "views/PanelLayout.h"
#include "views/ViewFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace corvane::ui
{

CMainFrame::CMainFrame(MainFrameContext context, QWidget* parent)
  : QMainWindow(parent)
  , m_context(context)
{
    setWindowTitle(QStringLiteral("Corvane"));
    m_document.AddObserver(this);
}

CMainFrame::~CMainFrame()
{
    if (m_created)
    {
        writeDestructionSettings();
    }
    m_document.RemoveObserver(this);
    // The preferences act on the main view: they go before it.
    delete m_preferences;
    m_preferences = nullptr;
    // The tool bar watches the document and the view: it goes before both.
    delete m_headerBar.data();
    m_headerBar = nullptr;
    // The 3D view goes first, while the shared context window still holds the buffers.
    // Then the panels, whose pages stop watching the document before it goes.
    delete m_mainView;
    m_mainView = nullptr;
    delete m_client;
    m_client = nullptr;
    delete m_listServer;
    m_listServer = nullptr;
}

void CMainFrame::trace(std::u16string_view step) const
{
    m_context.tracer.Trace(step);
}

bool CMainFrame::loadModel()
{
    const NFolders& folders = m_context.folders;
    std::string notice;
    Result<std::unique_ptr<NModel>> model = Error{};
    if (m_context.startupLoad != nullptr)
    {
        NStartupLoad::Outcome loaded = m_context.startupLoad->Take();
        model = std::move(loaded.model);
        notice = std::move(loaded.notice);
        m_lastView = std::move(loaded.lastView);
    }
    else
    {
        model = LoadCatalog(StartupCatalogPaths(folders), &notice);
    }
    if (!model)
    {
        // Missing or damaged model data: no scene is built from part of the model.
        m_context.messages.ShowMessage(LString(strings::kErrorLoadingData),
                                       NMessageSink::Kind::Error);
        return false;
    }
    m_model = std::move(model.value());
    if (!notice.empty())
    {
        // The user data folder cannot hold the unpacked model: the program runs from a
        // temporary copy, and the user must learn why nothing they do there is kept.
        // The placeholders are filled in order, each search starting after the text put
        // in before, so a "%s" inside a folder name stays as it is.
        std::u16string text(LString(strings::kDataFolderNotWritable));
        size_t from = 0;
        for (const std::string& value : { folders.UserDataFolder(), notice })
        {
            const size_t at = text.find(u"%s", from);
            if (at == std::u16string::npos)
            {
                break;
            }
            const std::u16string filled = toUtf16(value);
            text.replace(at, 2, filled);
            from = at + filled.size();
        }
        m_context.messages.ShowMessage(text, NMessageSink::Kind::Warning);
    }
    return true;
}

bool CMainFrame::create()
{
    trace(u"OnCreate Mtv...");
    const std::string roaming = "\nCurrent Roaming Path:\n" + m_context.folders.UserDataFolder() +
                                "\nDefault Roaming Path:\n" +
                                m_context.folders.UserDataFolder(true);
    trace(toUtf16(roaming));

    auto& config = m_context.config;
    if (m_context.languageChooser != nullptr)
    {
        SelectLanguage(config, *m_context.languageChooser, false);
    }
    else
    {
        SetCurrentLanguage(static_cast<int32_t>(
          config.GetInt(config::kLang.section, config::kLang.key, config::kLang.defaultValue)));
    }

    if (!loadModel())
    {
        return false;
    }
    trace(u"Model Data Loaded");
    readLastViewAhead();
    m_resolver = std::make_unique<NModelResolver>(*m_model);
    m_document.SetResolver(m_resolver.get());
    openViewLibrary();

    // The context window first: every 3D window shares its lists and buffers.
    m_listServer = new NGLListServer(this);
    m_listServer->create();

    createStatusBar();
    createPanels();
    m_mainView = new NTileView(this);
    m_mainView->setModel(m_model.get());
    m_mainView->setColourShift(static_cast<int>(
      config.GetInt(config::kShift.section, config::kShift.key, config::kShift.defaultValue)));
    m_mainView->setLabelNameMode(static_cast<int>(config.GetInt(
      config::kAnnoLang.section, config::kAnnoLang.key, config::kAnnoLang.defaultValue)));
    m_mainView->setProperty(kControlIdProperty, kIdMainView);
    m_mainView->installEventFilter(this);
    m_masterPanel->mainPanel()->setMainView(m_mainView);
    m_player = new ViewPlayer(*m_mainView, m_document, this);
    connect(m_player, &ViewPlayer::playingChanged, this, &CMainFrame::setPlaying);
    connect(m_mainView, &NOpenGLWnd::renderErrorRaised, this, &CMainFrame::reportGraphicsError);
    m_mainView->setSaveImageHandler(
      [this] { SaveMainViewImage(this, *m_mainView, m_context.config); });
    connect(m_mainView, &NTileView::lookupRequested, this, &CMainFrame::lookupRequested);
    connect(this, &CMainFrame::lookupRequested, this, &CMainFrame::LookUp);
    m_masterPanel->mainPanel()->rightBar()->createPages(m_context.tracer);
    if (auto* tree = treePage())
    {
        tree->setConfigStore(&config);
    }
    if (auto* dissect = qobject_cast<DlgPageDissect*>(rightBar()->page(page::kDissection)))
    {
        dissect->setContext(m_model.get(), &m_context.config);
    }
    trace(u"Create MasterPanel Done");

    m_leftBar = new NLeftBar(m_client);
    LibraryPageContext pages;
    pages.model = m_model.get();
    pages.localViewsFolder = m_context.folders.LocalViewsFolder(CurrentLanguage());
    pages.config = &m_context.config;
    pages.messages = &m_context.messages;
    pages.runCommand = [this](int command) { runCommand(command); };
    pages.library = &m_library;
    m_leftBar->createPages(m_context.tracer, pages);
    if (DlgPageLookup* help = helpPage())
    {
        help->setHelpSource(&m_context.folders, &m_context.messages);
    }
    // The views page lists the folder chosen in the library's folder tree above its tiles.
    if (auto* views = qobject_cast<DlgPageViews3*>(m_leftBar->page(page::kViews)))
    {
        auto* folders = new NFolderTree(m_library, true);
        views->setFolderTree(folders);
        connect(folders,
                &NFolderTree::folderSelected,
                views,
                [this, views](int root, const QString& relativePath)
                {
                    if (const LibraryRoot* place = m_library.Root(root))
                    {
                        if (const auto folder =
                              ResolveLibraryFolder(*place, relativePath.toStdString()))
                        {
                            views->showFolder(*folder);
                        }
                    }
                });
        connect(folders, &NFolderTree::bookmarkActivated, this, &CMainFrame::openBookmark);
        connect(folders, &NFolderTree::inventoryRequested, this, &CMainFrame::showBookmarkInventory);
        // A save may have made a folder: the tree is filled anew, on the same folder.
        connect(this,
                &CMainFrame::viewSaved,
                folders,
                [folders]
                {
                    const int root = folders->selectedRoot();
                    const QString folder = folders->selectedFolder();
                    folders->Fill();
                    folders->selectFolder(root, folder);
                });
    }
    m_leftBar->setDocument(&m_document);
    m_masterPanel->mainPanel()->rightBar()->setDocument(&m_document);
    // The search field sits between the tree page's bar and its tree; a chosen structure
    // is selected through the document and shown in the tree.
    if (DlgPageTree* tree = treePage())
    {
        const bool latin = ReadNameSetting(config, NameSetting::GroupNames) == kNameSettingLatin;
        auto* search =
          new NSearchPanel(&m_document, m_model.get(), latin ? kNameLatin : CurrentLanguage());
        tree->setSearchWidget(search);
        connect(search, &NSearchPanel::groupChosen, tree, &DlgPageTree::scrollToGroup);
    }
    trace(u"itsLeftBar Created");
    createShortcuts();

    m_backGradient = config.GetInt(
      config::kBackGradient.section, config::kBackGradient.key, config::kBackGradient.defaultValue);
    // The main view's own background: the stored colour theme and gradient style.
    m_mainView->setBackgroundGradient(
      static_cast<int>(config.GetInt(config::kMainViewBackGradient.section,
                                     config::kMainViewBackGradient.key,
                                     config::kMainViewBackGradient.defaultValue)));
    m_mainView->setBackgroundTheme(
      BackgroundThemeOfSetting(config.GetInt(config::kMainViewBackColor.section,
                                             config::kMainViewBackColor.key,
                                             config::kMainViewBackColor.defaultValue)));
    m_mainView->setLabelFontSize(static_cast<int>(config.GetInt(config::kMainViewFontSize.section,
                                                                config::kMainViewFontSize.key,
                                                                config::kMainViewFontSize.defaultValue)));
    config.WriteText(config::kZOffset.section, config::kZOffset.key, config::kZOffset.defaultValue);
    m_lookupPanel->setLanguages(config.GetText(config::kLookupLanguage0.section,
                                               config::kLookupLanguage0.key,
                                               config::kLookupLanguage0.defaultValue),
                                config.GetText(config::kLookupLanguage1.section,
                                               config::kLookupLanguage1.key,
                                               config::kLookupLanguage1.defaultValue));
    restorePlacement();
    config.GetText(config::kVersion.section, config::kVersion.key, config::kVersion.defaultValue);
    m_leftBar->SelectPage(page::kViews);
    DoLayout();

    openLastView();
    if (auto* quiz = qobject_cast<DlgPageQuiz*>(m_leftBar->page(page::kQuiz)))
    {
        quiz->setProgram(
          m_model.get(), m_mainView, m_context.folders.UserDataFolder() + kQuizResultsFile);
    }
    createHeaderBar();
    RefreshPanels(refresh::kStartUp);
    // The glyphs of the label font take a while to build: a view with labels needs them
    // for its first picture, any other gets them right after it.
    if (!currentScene().view.labels.IsEmpty())
    {
        createLabelFont();
    }
    else
    {
        connect(m_mainView,
                &QOpenGLWidget::frameSwapped,
                this,
                &CMainFrame::createLabelFont,
                Qt::SingleShotConnection);
    }
    m_mainView->setFocus();
    UpdateTitle();
    m_created = true;
    trace(u"exit OnCreate Mtv...");
    return true;
}

void CMainFrame::reportGraphicsError(quint32 code)
{
    // Drawing stays frozen after an error; the user hears of the first one only.
    static bool reported = false;
    if (reported)
    {
        return;
    }
    reported = true;
    const QString text = QStringLiteral("Severe graphics output error\t %1  %2")
                           .arg(code & 0xFFFFu)
                           .arg(code >> 16, 0, 16);
    m_context.messages.ShowMessage(text.toStdU16String(), NMessageSink::Kind::Error);
}

void CMainFrame::createLabelFont()
{
    if (m_fontCreated || m_listServer == nullptr || !m_listServer->isValid())
    {
        return;
    }
    m_fontCreated = true;
    m_listServer->createLabelFont(
      std::make_shared<QtGlyphRasteriser>(QStringLiteral("Arial"), 700, -12, devicePixelRatioF()));
    if (m_mainView != nullptr)
    {
        m_mainView->update();
    }
    // Tiles drawn before the font existed kept pictures without text.
    if (m_leftBar != nullptr)
    {
        for (NMultiView* grid : m_leftBar->findChildren<NMultiView*>())
        {
            grid->invalidateThumbnail(-1);
            grid->update();
        }
    }
}

void CMainFrame::readLastViewAhead()
{
    if (m_context.startupLoad != nullptr)
    {
        return; // the start-up load has read the view and reads its meshes
    }
    m_lastView = ReadViewForScene(*m_model, m_context.folders.LastViewPath(), &ProgramImageList());
    ReadViewMeshesAhead(*m_model, m_lastView);
}

void CMainFrame::openLastView()
{
    // A last view that cannot be read, or whose structures are all gone (a damaged
    // file, another data set), would leave an empty window: start as the first time.
    NScene scene;
    if (m_lastView)
    {
        OpenViewStateIntoScene(scene, *m_model, std::move(*m_lastView));
        m_lastView.reset();
    }
    if (scene.LoadedCount() == 0)
    {
        scene = NScene{};
        OpenFirstStartView(scene, *m_model);
    }
    m_document.OpenScene(std::move(scene));
    m_mainView->setDocument(&m_document);
}

void CMainFrame::createShortcuts()
{
    AddCommandShortcuts(this, [this](int command) { runCommand(command); });
}

void CMainFrame::createHeaderBar()
{
    m_headerBar = new NHeaderBar(
      m_document,
      *m_mainView,
      m_context.config,
      [this](int command) { runCommand(command); },
      this);
    m_masterPanel->setHeaderBar(m_headerBar);
    m_leftHeaderBar = new NHeaderBarLeft(this);
    connect(m_leftHeaderBar,
            &NHeaderBarLeft::playPressed,
            this,
            [this] { runCommand(cmd::kPlayViews); });
    connect(m_leftHeaderBar,
            &NHeaderBarLeft::optionsPressed,
            this,
            [this] { runCommand(cmd::kPlayOptions); });
    connect(m_player,
            &ViewPlayer::optionsShownChanged,
            m_leftHeaderBar,
            &NHeaderBarLeft::setOptionsShown);
    m_leftBar->setHeaderBar(m_leftHeaderBar);
    // Each page's tab shows its picture from the shared image list.
    m_leftBar->setTabIcon(page::kViews, SharedIcon(image::kPageViews));
    m_leftBar->setTabIcon(page::kDictionary, SharedIcon(image::kPageDictionary));
    m_leftBar->setTabIcon(page::kLookup, SharedIcon(image::kPageLookUp));
    m_leftBar->setTabIcon(page::kQuiz, SharedIcon(image::kPageQuiz));
    NRightBar* right = m_masterPanel->mainPanel()->rightBar();
    right->setTabIcon(page::kTree, SharedIcon(image::kPageTree));
    right->setTabIcon(page::kDissection, SharedIcon(image::kPageDissection));
    // The interface language is chosen from the "File" menu; help and about are in the
    // master tool bar's drop-down.
    QMenu* file = menuBar()->addMenu(toQString(LString(strings::kFile)));
    AddCommandItem(file, cmd::kLanguage, &m_document, [this](int command) { runCommand(command); });
}

bool CMainFrame::runCommand(int command)
{
    switch (command)
    {
        case cmd::kAbout:
            MakeAboutBox(this)->open();
            return true;
        case cmd::kUndo:
        case cmd::kRedo:
            stepHistory(command == cmd::kUndo);
            return true;
        case cmd::kShowViewsPage:
            showLookupPanel(false);
            m_leftBar->SelectPage(page::kViews);
            return true;
        case cmd::kPlayViews:
            togglePlaying();
            return true;
        case cmd::kPlayOptions:
            if (m_player != nullptr)
            {
                m_player->toggleOptions(this);
            }
            return true;
        case cmd::kEscape:
            if (m_player != nullptr && m_player->isPlaying())
            {
                m_player->stop();
            }
            break;
        case cmd::kOverviewMode:
        case cmd::kNeighbourhoodMode:
            // The two display modes of older tool bars only ask for a new picture.
            m_mainView->update();
            return true;
        case cmd::kGridBack:
        case cmd::kGridForward:
            if (auto* views = dynamic_cast<DlgPageViews3*>(m_leftBar->page(page::kViews));
                views != nullptr && views->isVisible())
            {
                views->grid()->step(command == cmd::kGridForward ? 1 : -1);
            }
            return true;
        case cmd::kLanguage:
            changeLanguage();
            return true;
        case cmd::kHelp:
        case cmd::kHelpTopics:
            openHelp();
            return true;
        case cmd::kPreferences:
            if (m_preferencesHandler)
            {
                m_preferencesHandler();
            }
            else
            {
                ShowPreferences();
            }
            return true;
        case cmd::kSaveView:
            saveCurrentView();
            return true;
        case cmd::kLookupBack:
        case cmd::kLookupForward:
        case cmd::kLookupClose:
            return m_lookupPanel != nullptr && m_lookupPanel->runCommand(command);
        case cmd::kOpenFile:
            openFileInBrowser();
            return true;
        default:
            break;
    }
    if (std::ranges::find(cmd::kAcceptedCommands, command) != std::end(cmd::kAcceptedCommands))
    {
        return true;
    }
    if (m_mainView == nullptr)
    {
        return false;
    }
    if (LabelKindOfCommand(command) != 0)
    {
        createLabelFont();
    }
    return m_mainView->runCommand(command);
}

void CMainFrame::ShowPreferences()
{
    if (m_mainView == nullptr)
    {
        return;
    }
    if (m_preferences == nullptr)
    {
        m_preferences = new DlgSettingsSheetFrame(*m_mainView, m_context.config, this);
        // The tree and its search field name the groups anew as soon as the group-names
        // setting changes.
        if (auto* tree = treePage())
        {
            connect(m_preferences,
                    &DlgSettingsSheetFrame::nameSettingChanged,
                    tree,
                    &DlgPageTree::nameSettingChanged);
            if (auto* search = tree->findChild<NSearchPanel*>())
            {
                connect(m_preferences,
                        &DlgSettingsSheetFrame::nameSettingChanged,
                        search,
                        [this, search](int setting)
                        {
                            if (setting == static_cast<int>(NameSetting::GroupNames))
                            {
                                const bool latin =
                                  ReadNameSetting(m_context.config, NameSetting::GroupNames) ==
                                  kNameSettingLatin;
                                search->setTreeLanguage(latin ? kNameLatin : CurrentLanguage());
                            }
                        });
            }
        }
        // The dissection tiles are titled in the group-names language.
        if (auto* dissect = qobject_cast<DlgPageDissect*>(rightBar()->page(page::kDissection)))
        {
            connect(m_preferences,
                    &DlgSettingsSheetFrame::nameSettingChanged,
                    dissect,
                    [dissect](int setting)
                    {
                        if (setting == static_cast<int>(NameSetting::GroupNames))
                        {
                            dissect->namesChanged();
                        }
                    });
        }
    }
    m_preferences->showAt(clientAreaOnScreen());
}

DlgPageTree* CMainFrame::treePage() const
{
    if (m_masterPanel == nullptr)
    {
        return nullptr;
    }
    return qobject_cast<DlgPageTree*>(m_masterPanel->mainPanel()->rightBar()->page(page::kTree));
}

QRect CMainFrame::clientAreaOnScreen() const
{
    QRect area = rect();
    const QWidget* menu = menuWidget();
    if (menu != nullptr && menu->isVisible())
    {
        area.setTop(menu->geometry().bottom() + 1);
    }
    return QRect(mapToGlobal(area.topLeft()), area.size());
}

void CMainFrame::stepHistory(bool back)
{
    const bool stepped = back ? m_document.Undo() : m_document.Redo();
    if (!stepped)
    {
        QApplication::beep();
    }
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() != NNotifyEvent::eventType())
    {
        return QMainWindow::event(event);
    }
    const auto* note = static_cast<NNotifyEvent*>(event);
    handleNotification(note->code(), note->argument(), note->value());
    return true;
}

void CMainFrame::DocumentChanged(uint32_t flags)
{
    if (flags & (change::kHistory | change::kViewReplaced))
    {
        UpdateTitle();
    }
}

void CMainFrame::UpdateTitle()
{
    const std::string& path = currentScene().view.path;
    const bool named = !path.empty() && path != m_context.folders.LastViewPath();
    const bool modified = m_document.IsModified();
    if (!named && !modified)
    {
        setWindowTitle(QStringLiteral("Corvane"));
        return;
    }
    QString name;
    bool readOnly = false;
    if (named)
    {
        const QString filePath = QString::fromStdString(path);
        name = QFileInfo(filePath).completeBaseName();
        // Test-open for writing, without truncating: a file that exists and refuses it
        // is read-only (a missing file is one the next save creates).
        QFile file(filePath);
        readOnly =
          m_library.IsReadOnlyFile(path) || (file.exists() && !file.open(QIODevice::ReadWrite));
    }
    else
    {
        const std::u16string_view untitled = LString(strings::kUntitled);
        name = QString::fromUtf16(untitled.data(), static_cast<qsizetype>(untitled.size()));
    }
    setWindowTitle(QStringLiteral("%1%2%3 - Corvane")
                     .arg(name,
                          modified ? QStringLiteral("*") : QString(),
                          readOnly ? QStringLiteral(" (Read-Only)") : QString()));
}

void CMainFrame::openViewLibrary()
{
    const ViewFolderList folders = LoadViewFolders(
      m_context.config, m_context.folders, CurrentLanguage(), LString(strings::kLocalViews));
    m_library = NViewLibrary(
      LibraryRootsFrom(folders, m_context.folders.ProgramFolder(), LString(strings::kStarterViews)),
      m_context.folders.BookmarksPath());
    const BookmarkLoad load = m_library.LoadBookmarks();
    if (!load.movedAsidePath.empty())
    {
        const QString text =
          uiText(strings::kBookmarksDamaged)
            .replace(QStringLiteral("%s"), QString::fromStdString(load.movedAsidePath));
        m_context.messages.ShowMessage(text.toStdU16String(), NMessageSink::Kind::Warning);
    }
}

bool CMainFrame::saveCurrentView()
{
    std::string path = currentScene().view.path;
    std::optional<NStringArray> comments;
    // The file of the last close holds whatever view was current then: a view opened
    // from it has no file of its own and is not saved over it. A shipped view is never
    // written: it is saved as a new view of the user's.
    if (path.empty() || path == m_context.folders.LastViewPath() || m_library.IsReadOnlyFile(path))
    {
        const QString folder =
          QString::fromStdString(m_context.folders.LocalViewsFolder(CurrentLanguage()));
        QDir().mkpath(folder);
        m_document.ClearPick();
        if (m_viewPathChooser)
        {
            QString chosen = m_viewPathChooser(folder);
            if (!chosen.isEmpty() && !chosen.endsWith(QStringLiteral(".set"), Qt::CaseInsensitive))
            {
                chosen += QStringLiteral(".set");
            }
            path = chosen.toStdString();
        }
        else
        {
            int root = m_library.lastRoot;
            QString start = QString::fromStdString(m_library.lastFolder);
            if (m_library.Root(root) == nullptr || m_library.Root(root)->readOnly)
            {
                root = 0;
                start.clear();
            }
            DlgPickDir dialog(m_library, currentScene().view, root, start, this);
            path = dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : std::string();
            comments = dialog.commentLines();
        }
        if (m_mainView)
        {
            m_mainView->setFocus();
        }
        if (path.empty())
        {
            return false;
        }
    }
    const Status saved =
      m_document.SaveCurrentView(path, ProgramImageList(), comments ? &*comments : nullptr);
    if (!saved)
    {
        m_context.messages.ShowMessage(LString(strings::kErrorSavingView),
                                       NMessageSink::Kind::Error);
        return false;
    }
    UpdateTitle();
    // The next save starts where this one went, and the views page shows that folder.
    if (const auto place = FindLibraryPlace(m_library.Roots(), path))
    {
        m_library.lastRoot = place->root;
        m_library.lastFolder = place->relativeFolder;
    }
    RefreshPanels(refresh::kViews);
    emit viewSaved(QString::fromStdString(path));
    return true;
}

void CMainFrame::restorePlacement()
{
    auto& config = m_context.config;
    m_split = RestoredMainSplit(
      config.GetInt(config::kSplit.section, config::kSplit.key, config::kSplit.defaultValue));
    m_masterPanel->mainPanel()->setSplit(RestoredMainPanelSplit(config.GetInt(
      config::kSplitMain.section, config::kSplitMain.key, config::kSplitMain.defaultValue)));
    // The stored rectangle is fitted to the screens there are now (primary first): a
    // placement from another monitor set-up, or a hand-edited one, can neither make the
    // window larger than the screen nor leave it where nobody sees it.
    std::vector<ScreenRect> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
    {
        const QRect area = screen->availableGeometry();
        const ScreenRect rect{
            area.left(), area.top(), area.left() + area.width(), area.top() + area.height()
        };
        screens.insert(screen == primary ? screens.begin() : screens.end(), rect);
    }
    const auto& key = config::kPosition;
    const ScreenRect rect =
      RestoredWindowRect(config.GetText(key.section, key.key, key.defaultValue), screens);
    setGeometry(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
}

void CMainFrame::savePlacement()
{
    WindowPlacement placement;
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    // Always stored as a normal window with its normal rectangle.
    placement.showState = kShowNormal;
    placement.left = normal.left();
    placement.top = normal.top();
    placement.right = normal.right() + 1;
    placement.bottom = normal.bottom() + 1;
    auto& config = m_context.config;
    const auto& key = config::kPosition;
    config.WriteText(key.section, key.key, FormatWindowPlacement(placement));
    config.WriteInt(config::kSplit.section, config::kSplit.key, StoredSplitValue(m_split));
    config.WriteInt(config::kSplitMain.section,
                    config::kSplitMain.key,
                    StoredSplitValue(m_masterPanel->mainPanel()->split()));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_closed)
    {
        m_closed = true;
        auto& config = m_context.config;
        config.WriteInt(config::kStatusBar.section,
                        config::kStatusBar.key,
                        statusBar()->isVisibleTo(this) ? 1 : 0);
        config.WriteText(config::kVersion.section, config::kVersion.key, toUtf16(kVersionText));
        // Only a scene resolved from intact model data becomes the last view: one that
        // lost objects to unreadable meshes would overwrite the user's view with part of
        // it.
        if (m_model && m_model->DataIntact())
        {
            // The scene as it is now becomes the last view; the write is atomic, so a
            // failure leaves the previous last view intact.
            currentScene().Capture();
            NViewState last = currentScene().view;
            const Status saved =
              SaveView(last, m_context.folders.LastViewPath(), ProgramImageList());
            if (!saved)
            {
                m_context.messages.ShowMessage(LString(strings::kErrorSavingView),
                                               NMessageSink::Kind::Error);
            }
        }
        savePlacement();
        if (m_mainView != nullptr)
        {
            const NBackgroundStyle& background = m_mainView->background(0);
            config.WriteInt(config::kMainViewBackColor.section,
                            config::kMainViewBackColor.key,
                            static_cast<uint32_t>(m_mainView->backgroundTheme()));
            config.WriteInt(config::kMainViewBackGradient.section,
                            config::kMainViewBackGradient.key,
                            static_cast<uint32_t>(background.style));
            config.WriteInt(config::kMainView,
                            config::kMainViewPlaneStyle,
                            static_cast<uint32_t>(m_mainView->planeStyle()));
            config.WriteInt(config::kMainView,
                            config::kMainViewLineStyle,
                            static_cast<uint32_t>(m_mainView->lineStyle()));
            config.WriteInt(config::kMainView, config::kMainViewStyle, m_mainView->styleBits());
        }
    }
    event->accept();
}

} // namespace corvane::ui
