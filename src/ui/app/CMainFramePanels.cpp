// The main window's panels and status bar, and the notifications its panels and
// pages post to it.
#include "core/ConfigKeys.h"
#include "core/LanguageCodes.h"
#include "lookup/LookupAddress.h"
#include "lookup/LookupName.h"
#include "model/NModel.h"
#include "names/LanguageSelection.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "navigation/DissectionRequest.h"
#include "render/InteractionCodes.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/NDivBar.h"
#include "ui/app/NMasterPanel.h"
#include "ui/app/NSideBar.h"
#include "ui/app/PanelIds.h"
#include "ui/core/UiText.h"
#include "ui/library/DlgPageViews3.h"
#include "ui/lookup/CMfcieView.h"
#include "ui/lookup/DlgPageLookup.h"
#include "ui/lookup/NLookupPanel.h"
#include "ui/lookup/NLookupWindow.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/NTileView.h"
#include "ui/views/ViewPlayer.h"
#include "views/BookmarkFile.h"
#include "views/MainNotifications.h"
#include "views/MainViewCommands.h"
#include "views/PanelLayout.h"
#include "views/StatusTexts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace corvane::ui
{

namespace
{
// Widths of the status-bar panes: the prompt pane stretches from 400 pixels.
constexpr std::array<int, 4> kStatusPaneWidths = { 400, 70, 70, 80 };

// The interface colour table written at exit ("C0" … "C31"): the built-in colours of
// the interface elements as 0x00BBGGRR, which the program sets at every start.
constexpr std::array<uint32_t, 32> kInterfaceColours = {
    0xC8D0D4, 0x6E3A0A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
    0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xF0F0F0, 0x000000
};

// The client area: it lays the panels out whenever its size changes.
class FrameClient : public QWidget
{
  public:
    FrameClient(std::function<void()> layout, QWidget* parent)
      : QWidget(parent)
      , m_layout(std::move(layout))
    {
    }

  protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_layout();
    }

  private:
    std::function<void()> m_layout;
};

} // namespace

// Before the main view exists every code gives false, including the ones that would not touch the
// view. After that, true means the code was taken: either it was carried out, or it is a code the
// window accepts and does nothing with.
bool CMainFrame::handleNotification(int code, int32_t argument, int32_t value)
{
    // Most of them act on the main view; before it exists there is nothing to act on.
    if (m_mainView == nullptr)
    {
        return false;
    }
    switch (code)
    {
        // The panels' about-box request goes through the same command path as the menu.
        case kNotifyAboutBox:
            runCommand(cmd::kAbout);
            return true;
        // The argument is the view's width and the value its height, as posted by eventFilter when
        // the main view is resized.
        case kNotifyViewSize:
            setStatusText(kStatusPaneSize, toQString(StatusSizeText(argument, value)));
            return true;
        // The argument picks the side, which picks the pane. The same argument and the value then
        // make that pane's text.
        case kNotifyStatusPosition:
            setStatusText(StatusPaneOfSide(argument),
                          toQString(StatusPositionText(argument, value)));
            return true;
        // An argument of 0 steps back (undo); any other argument steps forward (redo).
        case kNotifyUndoRedo:
            stepHistory(argument == 0);
            return true;
        case kNotifyColourise:
            m_mainView->colourise(argument);
            return true;
        // Only -1 and 0 are acted on: -1 passes true and 0 passes false. Any other argument is
        // still reported as handled.
        case kNotifySelectAll:
            if (argument == -1 || argument == 0)
            {
                m_mainView->showSelectedAll(argument == -1);
            }
            return true;
        // The argument is the packed screen point of the divider. A value other than 0 means the
        // drag is still going on.
        case kNotifyDivider:
            moveDivider(argument, value != 0);
            return true;
        case kNotifyRefreshPanels:
            RefreshPanels(refresh::kAll);
            return true;
        case kNotifyRefreshSelection:
            RefreshPanels(RefreshMaskOf(change::kSelection));
            return true;
        case kNotifyShowMasterPanel:
            showLookupPanel(false);
            return true;
        case kNotifyFocusMainView:
            m_mainView->setFocus();
            return true;
        // When there is no model or no catalog record for the argument, the name stays empty. The
        // look-up panel is still shown, with that empty name.
        case kNotifyLookUpObject:
        {
            QString name;
            if (m_model && m_model->ObjectRecord(argument) != nullptr)
            {
                name = toQString(m_model->Names(argument)[kNameObject]);
            }
            m_lookupPanel->showObject(name);
            m_leftBar->HidePages();
            showLookupPanel(true);
            m_mainView->setFocus();
            return true;
        }
        case kNotifyHelp:
            openHelp();
            return true;
        case kNotifySaveView:
            runCommand(cmd::kSaveView);
            return true;
        case kNotifyPlayViews:
            runCommand(cmd::kPlayViews);
            return true;
        case kNotifyPlaying:
            setPlaying(argument != 0);
            return true;
        // The argument is an offset from kAnterior. For example, 0 runs kAnterior and kInferior -
        // kAnterior runs kInferior; anything outside that range does nothing.
        case kNotifyOrientation:
            if (argument >= 0 && argument <= cmd::kInferior - cmd::kAnterior)
            {
                runCommand(cmd::kAnterior + argument);
            }
            return true;
        // Label kinds other than comment, pointer and circle are ignored but still reported as
        // handled.
        case kNotifyNewLabel:
            switch (argument)
            {
                case kLabelKindComment:
                    runCommand(cmd::kNewCommentLabel);
                    break;
                case kLabelKindPointer:
                    runCommand(cmd::kNewPointerLabel);
                    break;
                case kLabelKindCircle:
                    runCommand(cmd::kNewCircleLabel);
                    break;
                default:
                    break;
            }
            return true;
        case kNotifySwitchItem:
        {
            // The dissection page's tiles and the part menu's "Hide "; the document tells
            // the pages and the main view what changed.
            const NSwitchItemRequest request = SwitchItemRequestOf(argument, value);
            // Only dissection or group requests reach the document. Other switch requests are
            // accepted without effect.
            if (IsDissectionOrGroupRequest(request))
            {
                CarryOutSwitchItem(m_document, request);
            }
            return true;
        }
        // The master tool bar refreshes its own buttons from the document; the pages
        // that list views, bookmarks and structures post these once they exist.
        case kNotifyRefreshButtons:
        case kNotifyOpenListView:
        case kNotifySaveBookmarks:
        case kNotifyReplaceView:
        case kNotifyOpenSelectedView:
        case kNotifyThumbnailChanged:
        case kNotifySwitchItemSide:
        case kNotifyShowBookmark:
            return true;
        default:
            // Codes in kNotifyIgnored are accepted with no action. Any other code gives false.
            return std::ranges::find(kNotifyIgnored, code) != std::end(kNotifyIgnored);
    }
}

// The pane labels are created once and kept in m_statusPanes. statusText and setStatusText check
// them for null, so those are safe to call before this has run.
void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    NameControl(bar, "statusBar", kIdStatusBar);
    for (size_t i = 0; i < m_statusPanes.size(); ++i)
    {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        // Pane 0 is a normal widget with stretch factor 1, so it takes the spare width on the left
        // from 400 pixels. The other panes are permanent, fixed-width and kept at the right.
        if (i == 0)
        {
            pane->setMinimumWidth(kStatusPaneWidths[i]);
            bar->addWidget(pane, 1);
        }
        else
        {
            pane->setFixedWidth(kStatusPaneWidths[i]);
            bar->addPermanentWidget(pane);
        }
        m_statusPanes[i] = pane;
    }
    auto& config = m_context.config;
    // The status bar is shown only when the stored setting is not 0.
    bar->setVisible(config.GetInt(config::kStatusBar.section,
                                  config::kStatusBar.key,
                                  config::kStatusBar.defaultValue) != 0);
}

void CMainFrame::createPanels()
{
    // FrameClient calls DoLayout on every resize. DoLayout does nothing until the left bar exists,
    // which is not created here.
    m_client = new FrameClient([this] { DoLayout(); }, this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    // Setting the receiver lets the divider post its drag as kNotifyDivider to this window.
    m_divider = new NDivBar(m_client);
    m_divider->setReceiver(this);
    trace(u"Create MasterPanel Start");
    m_masterPanel = new NMasterPanel(m_client);
    m_lookupPanel =
      new NLookupPanel(m_context.folders.ProgramFolder(), &m_context.messages, m_client);
    m_lookupPanel->setReceiver(this);
    // The look-up panel starts hidden, so the master panel is the one seen. showLookupPanel swaps
    // the two later.
    m_lookupPanel->hide();
    // A failed article fetch arrives here asynchronously; lookUpFailed then takes the panel away
    // again and tells the user.
    connect(
      m_lookupPanel->lookupWindow(), &NLookupWindow::fetchFailed, this, &CMainFrame::lookUpFailed);
}

NRightBar* CMainFrame::rightBar() const
{
    // Null until createPanels has made the master panel.
    return m_masterPanel != nullptr ? m_masterPanel->mainPanel()->rightBar() : nullptr;
}

void CMainFrame::DoLayout()
{
    if (m_client == nullptr || m_leftBar == nullptr)
    {
        return;
    }
    // The split is the master panel's share of the client width. LayoutMainFrame turns it and the
    // client size into one rectangle for each panel.
    const FrameLayout layout = LayoutMainFrame(m_client->width(), m_client->height(), m_split);
    const auto place = [](QWidget* widget, const PanelRect& rect)
    { widget->setGeometry(rect.x, rect.y, rect.width, rect.height); };
    place(m_leftBar, layout.leftBar);
    place(m_divider, layout.divider);
    place(m_masterPanel, layout.masterPanel);
    // The look-up panel gets exactly the master panel's rectangle. That is why showLookupPanel
    // only needs to swap their visibility, whichever of them is hidden.
    place(m_lookupPanel, layout.masterPanel);
}

void CMainFrame::moveDivider(int32_t screenPoint, bool inProgress)
{
    if (m_client == nullptr)
    {
        return;
    }
    // The screen point arrives as one packed int32. It is unpacked to x and y and mapped into
    // client coordinates, and only x then sets the split.
    const QPoint at = m_client->mapFromGlobal(QPoint(unpackX(screenPoint), unpackY(screenPoint)));
    m_split = MainSplitAt(at.x(), m_client->width());
    // While dragging, the layout is redone at once on each move.
    if (inProgress)
    {
        DoLayout();
        return;
    }
    // At the end of the drag a wait cursor covers the final layout. The restore must follow
    // DoLayout so the override is always removed again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DoLayout();
    QApplication::restoreOverrideCursor();
}

void CMainFrame::RefreshPanels(uint32_t mask)
{
    // Either bar may not exist yet; each one that exists is told separately.
    if (m_leftBar != nullptr)
    {
        m_leftBar->RefreshPanels(mask);
    }
    if (NRightBar* right = rightBar())
    {
        right->RefreshPanels(mask);
    }
}

void CMainFrame::showLookupPanel(bool shown)
{
    if (m_lookupPanel == nullptr)
    {
        return;
    }
    // Exactly one of the two panels is visible after this call.
    m_lookupShown = shown;
    if (!shown)
    {
        // An article still being fetched is no longer wanted.
        m_lookupPanel->lookupWindow()->cancelFetch();
    }
    m_lookupPanel->setVisible(shown);
    m_masterPanel->setVisible(!shown);
    // LookUp and the look-up notification hide the left bar's pages. Selecting the current key
    // again shows its page once more. Key 0 is skipped.
    if (!shown && m_leftBar != nullptr && m_leftBar->currentKey() != 0)
    {
        m_leftBar->SelectPage(m_leftBar->currentKey());
    }
}

void CMainFrame::togglePlaying()
{
    if (m_player == nullptr)
    {
        return;
    }
    // The same call starts and stops play, depending on the player's state.
    if (m_player->isPlaying())
    {
        m_player->stop();
        return;
    }
    // A copy of the views of the views page: the page may refill while they play.
    auto* views = dynamic_cast<DlgPageViews3*>(m_leftBar->page(page::kViews));
    // When the views page is missing or is not a DlgPageViews3, nothing starts.
    if (views != nullptr)
    {
        m_player->start(views->views());
    }
}

void CMainFrame::setPlaying(bool playing)
{
    m_playing = playing;
    // The header bar is held by a QPointer because the panels may replace it, so it can become
    // null here.
    if (m_leftHeaderBar != nullptr)
    {
        m_leftHeaderBar->setPlaying(playing);
    }
    // While views play, the master tool bar and the right bar are out of the way.
    if (m_masterPanel != nullptr)
    {
        if (playing)
        {
            // Starting play also brings the master panel back from the look-up panel before its
            // header and right bar are hidden.
            showLookupPanel(false);
        }
        m_masterPanel->setHeaderVisible(!playing);
        m_masterPanel->mainPanel()->setRightBarSwitch(!playing);
    }
}

QString CMainFrame::statusText(int pane) const
{
    // A pane outside 0 to 3, or one that has not been created yet, gives an empty string.
    if (pane < 0 || pane >= static_cast<int>(m_statusPanes.size()) ||
        m_statusPanes[static_cast<size_t>(pane)] == nullptr)
    {
        return {};
    }
    return m_statusPanes[static_cast<size_t>(pane)]->text();
}

void CMainFrame::setStatusText(int pane, const QString& text)
{
    // Out-of-range or not-yet-created panes are ignored without effect.
    if (pane >= 0 && pane < static_cast<int>(m_statusPanes.size()) &&
        m_statusPanes[static_cast<size_t>(pane)] != nullptr)
    {
        m_statusPanes[static_cast<size_t>(pane)]->setText(text);
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The main view's size goes to the status bar, as a notification like the others.
    if (watched == m_mainView && event->type() == QEvent::Resize)
    {
        // The size is posted rather than written here. It comes back through handleNotification as
        // kNotifyViewSize, width as the argument and height as the value.
        postNotification(this, kNotifyViewSize, m_mainView->width(), m_mainView->height());
    }
    // The base result is returned, so the resize event still reaches the main view.
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::changeLanguage()
{
    // Without a chooser the language cannot be changed, and the call does nothing.
    if (m_context.languageChooser == nullptr)
    {
        return;
    }
    ChangeLanguage(m_context.config, *m_context.languageChooser, m_context.messages);
}

void CMainFrame::openHelp()
{
    // Null when the left bar is missing or its look-up page is not a DlgPageLookup.
    DlgPageLookup* help = helpPage();
    if (help == nullptr)
    {
        return;
    }
    help->ShowHelp();
    m_leftBar->SelectPage(page::kLookup);
    help->raise();
}

DlgPageLookup* CMainFrame::helpPage() const
{
    return m_leftBar != nullptr ? qobject_cast<DlgPageLookup*>(m_leftBar->page(page::kLookup))
                                : nullptr;
}

void CMainFrame::openFileInBrowser()
{
    // The command belongs to the browser view while it has the keyboard focus.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget())
    {
        if (auto* view = qobject_cast<CMfcieView*>(widget))
        {
            view->openFile();
            return;
        }
    }
}

void CMainFrame::LookUp(int32_t loadedObject, int service)
{
    if (!m_model || m_lookupPanel == nullptr || m_leftBar == nullptr)
    {
        return;
    }
    const NScene& scene = currentScene();
    // An index outside the scene's loaded objects, or a service outside encyclopaedia to MeSH,
    // does nothing.
    if (loadedObject < 0 || loadedObject >= scene.LoadedCount() ||
        service < lookupservice::kEncyclopaedia || service > lookupservice::kMesh)
    {
        return;
    }
    // The catalog index of each loaded object is collected in scene order for LookupName. For
    // example, a scene with three loaded objects gives CatalogIndex(0), CatalogIndex(1) and
    // CatalogIndex(2).
    std::vector<int32_t> indexes;
    indexes.reserve(static_cast<size_t>(scene.LoadedCount()));
    for (int32_t i = 0; i < scene.LoadedCount(); ++i)
    {
        indexes.push_back(scene.CatalogIndex(i));
    }
    const std::u16string name = LookupName(*m_model, indexes, loadedObject, service);
    const std::string code = languageCodeOf(CurrentLanguage());
    NLookupWindow* window = m_lookupPanel->lookupWindow();
    // The article address template comes from the configuration. The fetch runs in the background,
    // so the panel is shown at once and a failure comes later through lookUpFailed.
    if (service == lookupservice::kEncyclopaedia)
    {
        const std::u16string articleTemplate =
          m_context.config.GetText(config::kEncyclopaediaAddress.section,
                                   config::kEncyclopaediaAddress.key,
                                   config::kEncyclopaediaAddress.defaultValue);
        window->LookUpArticle(
          toQString(name), QString::fromStdString(code), toQString(articleTemplate));
    }
    else
    {
        // Any pending article fetch is dropped first, so a late failure cannot hide the page
        // opened here.
        window->cancelFetch();
        const std::string address = AddressFromTemplate(ServiceTemplate(service), name, code);
        // When navigation is refused, the panel and the pages stay as they were.
        if (!window->Navigate(QString::fromStdString(address)))
        {
            return;
        }
    }
    m_lookupPanel->showObject(toQString(name));
    m_leftBar->HidePages();
    showLookupPanel(true);
}

void CMainFrame::openBookmark(int index)
{
    if (m_lookupPanel == nullptr || m_leftBar == nullptr || index < 0 ||
        index >= m_library.Bookmarks().Count())
    {
        return;
    }
    const NLink& link = m_library.Bookmarks()[index];
    // In a bookmark's texts, index 2 is the address and index 1 the name shown on the panel.
    const std::u16string& address = link.texts[2];
    // Addresses that cannot be opened are refused with a warning and change nothing.
    if (!IsOpenableBookmarkAddress(address))
    {
        m_context.messages.ShowMessage(LString(strings::kOnlyWebAddresses),
                                       NMessageSink::Kind::Warning);
        return;
    }
    NLookupWindow* window = m_lookupPanel->lookupWindow();
    window->cancelFetch();
    if (!window->Navigate(toQString(address)))
    {
        return;
    }
    // The last bookmark is recorded only after navigation has been accepted.
    m_library.lastBookmark = index;
    m_lookupPanel->showObject(toQString(link.texts[1]));
    m_leftBar->HidePages();
    showLookupPanel(true);
}

void CMainFrame::showBookmarkInventory()
{
    // The same string serves as the box's title and its text. exec makes the box modal until Ok is
    // pressed.
    QMessageBox box(QMessageBox::Information,
                    uiText(strings::kBookmarkInventory),
                    uiText(strings::kBookmarkInventory),
                    QMessageBox::Ok,
                    this);
    // The list as plain text, in the box's scrolling details: names and addresses are
    // the user's own text and are never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(toQString(BookmarkInventory(m_library.Bookmarks())));
    box.exec();
}

void CMainFrame::lookUpFailed()
{
    // Hiding the panel also cancels the fetch and brings back the master panel and the left bar's
    // page.
    showLookupPanel(false);
    m_context.messages.ShowMessage(LString(strings::kCannotAccessOnlineData),
                                   NMessageSink::Kind::Error);
}

void CMainFrame::writeDestructionSettings()
{
    auto& config = m_context.config;
    // Each colour goes under a key formatted from its index, from 0 to 31. The key must fit the
    // 8-byte buffer.
    for (size_t i = 0; i < kInterfaceColours.size(); ++i)
    {
        char key[8];
        std::snprintf(key, sizeof key, config::kColourKeyFormat, static_cast<int>(i));
        config.WriteInt(config::kConfig, key, kInterfaceColours[i]);
    }
    config.WriteInt(config::kAppearance.section, config::kAppearance.key, 0);
    // The background gradient is written from the member, which starts at 1.
    config.WriteInt(config::kBackGradient.section, config::kBackGradient.key, m_backGradient);
    // The stored language value is written back, or the default when none is stored. Either way
    // the key holds a value after exit.
    config.WriteInt(
      config::kDirLang.section,
      config::kDirLang.key,
      config.GetInt(config::kDirLang.section, config::kDirLang.key, config::kDirLang.defaultValue));
    config.WriteInt(config::kTreeLang.section,
                    config::kTreeLang.key,
                    config.GetInt(config::kTreeLang.section,
                                  config::kTreeLang.key,
                                  config::kTreeLang.defaultValue));
    // Both look-up languages are written only when the look-up panel was created.
    if (m_lookupPanel != nullptr)
    {
        config.WriteText(config::kLookupLanguage0.section,
                         config::kLookupLanguage0.key,
                         m_lookupPanel->language(0));
        config.WriteText(config::kLookupLanguage1.section,
                         config::kLookupLanguage1.key,
                         m_lookupPanel->language(1));
    }
}

} // namespace corvane::ui
