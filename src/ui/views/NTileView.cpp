/*
 * Main 3D view of a document. It observes an NDocument, draws the document's current scene, and
 * writes every camera, pick, selection and label change back through the document instead of
 * keeping its own copy. Document notifications refresh the highlight of the picked group, the name
 * box and the part menu. Notifications posted by the interaction base arrive through event() and
 * become picks, context menus and label edits. Menu items and keys both go through runCommand.
 * Animated moves play through renderTransition, and the camera they end on is then handed to the
 * document.
 */
#include "ui/views/NTileView.h"

#include "model/NMesh.h"
#include "names/NameTranslation.h"
#include "names/UiStrings.h"
#include "render/NPickResult.h"
#include "ui/navigation/DlgPartMenu.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/CommandActions.h"
#include "ui/views/DlgAnnotation.h"
#include "views/MainNotifications.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"
#include "views/NScene.h"

#include <QLabel>
#include <QMenu>

namespace corvane::ui
{

NTileView::NTileView(QWidget* parent)
  : NGraphInter(parent)
{
    // The view starts with its context menu enabled and labels shown in front with captions;
    // styleBits reports these settings.
    setOptions(kOptionContextMenu);
    m_settings.captions = true;
    m_settings.labelsInFront = true;
    m_settings.labelsHidden = false;
}

NTileView::~NTileView()
{
    // The view leaves the document's observers, so the document stops calling it once it is
    // destroyed.
    if (m_document != nullptr)
    {
        m_document->RemoveObserver(this);
    }
}

void NTileView::setDocument(NDocument* document)
{
    // The view leaves the old document before switching, so it never watches two at once.
    if (m_document != nullptr)
    {
        m_document->RemoveObserver(this);
    }
    m_document = document;
    if (m_document != nullptr)
    {
        m_document->AddObserver(this);
    }
    // Forced refresh with kPick: with a null document, showPick finds no pick and hides the
    // highlight, the name and the part menu.
    DocumentChanged(change::kWholeView | change::kPick);
}

NScene* NTileView::scene() const
{
    return m_document != nullptr ? &m_document->CurrentScene() : nullptr;
}

int NTileView::pickedObject() const
{
    return m_document != nullptr ? m_document->Pick() : -1;
}

void NTileView::DocumentChanged(uint32_t flags)
{
    // A replaced view makes every built render scene stale; each builder is invalidated before the
    // update below draws.
    if (flags & change::kViewReplaced)
    {
        for (RenderSceneBuilder& builder : m_builders)
        {
            builder.Invalidate();
        }
    }
    // Only changes that can move the pick or its objects redo the highlight; any other change just
    // redraws.
    if (flags & (change::kPick | change::kObjects | change::kViewReplaced))
    {
        showPick();
    }
    update();
}

void NTileView::setBackgroundTheme(int theme)
{
    // Only the colour of background 0 changes and its gradient style is kept;
    // setBackgroundGradient does the reverse.
    NBackgroundStyle normal = background(0);
    normal.colour = BackgroundThemeColour(theme);
    m_theme = theme;
    setBackground(0, normal);
}

void NTileView::setBackgroundGradient(int style)
{
    NBackgroundStyle normal = background(0);
    normal.style = style;
    setBackground(0, normal);
}

uint32_t NTileView::styleBits() const
{
    // View state is packed over the option bits: orthographic 0x1, hidden labels 0x4, labels in
    // front 0x10, captions 0x20. For example, with no options set, captions and labels in front
    // give 0x30.
    uint32_t bits = options();
    bits |= m_settings.orthographic ? 0x1u : 0u;
    bits |= m_settings.labelsHidden ? 0x4u : 0u;
    bits |= m_settings.labelsInFront ? 0x10u : 0u;
    bits |= m_settings.captions ? 0x20u : 0u;
    return bits;
}

void NTileView::setShadedLabels(bool on)
{
    m_settings.labelGradient = on;
    update();
}

QString NTileView::shownName() const
{
    // The name counts as shown only while the box exists and is visible; a hidden name reads as
    // empty.
    return m_nameBox && m_nameBox->isVisible() ? m_nameBox->text() : QString();
}

int NTileView::transitionFrames() const
{
    const NScene* shown = scene();
    // No frames without a scene or with animation off. Otherwise the count depends on the number
    // of loaded objects and on whether the view is an image.
    if (shown == nullptr || !m_animated)
    {
        return 0;
    }
    return TransitionFrameCount(shown->LoadedCount(),
                                shown->view.HasFlag(NViewState::kFlagImageView));
}

void NTileView::showPick()
{
    const int picked = pickedObject();
    const NScene* shown = scene();
    // A pick outside the loaded objects, such as an index left from a scene with more objects, is
    // handled like no pick at all.
    if (picked < 0 || shown == nullptr || picked >= shown->LoadedCount())
    {
        if (!m_highlighted.empty())
        {
            setHighlighted({});
        }
        if (m_nameBox)
        {
            m_nameBox->hide();
        }
        showPartMenu(-1);
        return;
    }
    // The whole group of the picked object is drawn in the highlight material.
    const std::vector<int32_t>& groups = m_document->GroupNumbers();
    const int32_t group = m_document->PickGroup();
    // One mark per entry of the group numbers: every object in the pick's group is lit, so picking
    // one member highlights all its members.
    std::vector<uint8_t> marks(groups.size(), 0);
    for (size_t i = 0; i < marks.size(); ++i)
    {
        marks[i] = groups[i] == group ? 1 : 0;
    }
    setHighlighted(std::move(marks));

    const NMesh* mesh = shown->objects[static_cast<size_t>(picked)];
    // With no mesh there is no name to show, so the name box and the part menu keep their previous
    // state while the highlight above stays.
    if (mesh == nullptr)
    {
        return;
    }
    const std::u16string translated =
      TranslateName(ObjectBaseName(mesh->name), mesh->systemMask, CurrentLanguage());
    const std::u16string latin = ObjectLatinName(mesh->name, mesh->systemMask);
    // The name box is created at the first pick and reused after that, at a fixed place near the
    // top left of the view.
    if (m_nameBox == nullptr)
    {
        m_nameBox = new QLabel(this);
        m_nameBox->setAutoFillBackground(true);
        m_nameBox->setMargin(3);
        m_nameBox->move(50, 4);
    }
    // Shows the translated name followed by the Latin one in brackets.
    m_nameBox->setText(QStringLiteral("%1 (%2)").arg(QString::fromStdU16String(translated),
                                                     QString::fromStdU16String(latin)));
    m_nameBox->adjustSize();
    // The text is updated even while the name is off, so turning it on later shows the current
    // pick.
    m_nameBox->setVisible(m_showName);
    // A structure of no body system has nothing to hide or look up.
    showPartMenu(mesh->systemMask != 0 ? picked : -1);
}

void NTileView::showPartMenu(int32_t loadedObject)
{
    if (loadedObject < 0)
    {
        // A negative index hides an open menu but keeps it for the next pick.
        if (m_partMenu != nullptr)
        {
            m_partMenu->hide();
        }
        return;
    }
    if (m_partMenu == nullptr)
    {
        // Created once; its look-up requests are forwarded through this view's own signal.
        m_partMenu = new DlgPartMenu(this);
        connect(m_partMenu, &DlgPartMenu::lookupRequested, this, &NTileView::lookupRequested);
    }
    m_partMenu->open(loadedObject);
    // The menu is placed after open, so the position uses its width as it is at that point.
    placePartMenu();
}

void NTileView::placePartMenu()
{
    if (m_partMenu == nullptr)
    {
        return;
    }
    const PartMenuOrigin origin = PartMenuOriginIn(width(), m_partMenu->width());
    m_partMenu->move(origin.x, origin.y);
}

void NTileView::resizeEvent(QResizeEvent* event)
{
    NGraphInter::resizeEvent(event);
    // A resize keeps the part menu in place against the view's new width.
    placePartMenu();
}

bool NTileView::event(QEvent* event)
{
    if (event->type() == NNotifyEvent::eventType())
    {
        const auto* note = static_cast<NNotifyEvent*>(event);
        switch (note->code())
        {
            case kNotifyObjectClicked:
                // A hook set by the owner sees the click first; when it returns true, the click is
                // claimed and the pick stays.
                if (m_objectClickHook && m_objectClickHook(note->argument()))
                {
                    return true;
                }
                // A click on the background keeps the pick while the part menu holds it
                // (its "Hide " was pressed).
                if (m_document != nullptr && !(note->argument() < 0 && m_partMenu != nullptr &&
                                               m_partMenu->holds() && m_partMenu->isVisible()))
                {
                    m_document->SetPick(note->argument());
                }
                // The click is consumed even when the document is missing or the pick is kept.
                return true;
            case kNotifyContextMenu:
                // The screen point arrives packed into the notification's value.
                showContextMenu(QPoint(unpackX(note->value()), unpackY(note->value())));
                return true;
            case kNotifyEditNewLabel:
                // A freshly placed label opens the editor as new, so Cancel removes it again.
                editLabel(note->argument(), true);
                return true;
            case kNotifyDoubleClick:
                // For a label the value carries its index; double clicks on anything else are
                // consumed without action.
                if (note->argument() == NPickResult::kLabel)
                {
                    editLabel(note->value(), false);
                }
                return true;
            default:
                // Drags, wheel steps and placed labels reached the document as they
                // happened; the notifications that close them carry nothing more.
                return true;
        }
    }
    return NGraphInter::event(event);
}

// A drag writes every step through the document, which tells its observers that the
// camera changed. Camera changes never enter the history, so a drag in progress and a
// finished one are the same kind of change; holding the drag's camera here instead
// would leave the document and the picture disagreeing until the release.
void NTileView::commitCamera(int viewport, const NCamera& camera)
{
    // This view has only viewport 0; other indices are ignored.
    if (viewport == 0 && m_document != nullptr)
    {
        m_document->SetCamera(camera);
    }
}

int32_t NTileView::commitNewLabel(const NLabel& label, bool editorFollows)
{
    // A label that goes into the editor is recorded once, when the editor is confirmed.
    return m_document != nullptr ? m_document->AddLabel(label, !editorFollows) : -1;
}

void NTileView::previewLabel(int viewport, int32_t index, const NLabel& label)
{
    // The bounds check keeps a label that is no longer in the current scene from being written.
    if (m_document != nullptr && viewport == 0 && index >= 0 &&
        index < m_document->CurrentScene().view.labels.Count())
    {
        m_document->PreviewLabel(index, label);
    }
}

void NTileView::commitLabelEdit(int viewport, int32_t index, const NLabel& label)
{
    // Same guard as the preview: only an existing label of viewport 0 is replaced.
    if (m_document != nullptr && viewport == 0 && index >= 0 &&
        index < m_document->CurrentScene().view.labels.Count())
    {
        m_document->ReplaceLabel(index, label);
    }
}

DlgAnnotation* NTileView::labelEditor() const
{
    return m_editor;
}

DlgAnnotation* NTileView::editLabel(int32_t index, bool isNew)
{
    // Only one editor at a time. A second request while one is open returns null, as do a missing
    // document and an index outside the current scene's labels.
    if (m_document == nullptr || index < 0 ||
        index >= m_document->CurrentScene().view.labels.Count() || m_editor != nullptr)
    {
        return nullptr;
    }
    auto* editor = new DlgAnnotation(*m_document, index, isNew, this);
    // Qt deletes the dialog after it closes. m_editor is cleared on finished, before that
    // deletion, so it never points at a closing dialog.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->placeBeside(this);
    m_editor = editor;
    // Closed is done with, though the dialog itself goes a little later.
    connect(editor, &QDialog::finished, this, [this] { m_editor = nullptr; });
    connect(editor,
            &DlgAnnotation::movePointRequested,
            this,
            [this](int32_t label) { startMovingLabelPoint(label); });
    // open() shows the dialog window-modal and returns at once, so the view keeps drawing the
    // editor's live style changes.
    editor->open();
    return editor;
}

void NTileView::commitLabelMark(int viewport, int32_t index, bool toggle)
{
    // The main view has one viewport: the document's current scene.
    if (m_document != nullptr && viewport == 0)
    {
        m_document->MarkLabel(index, toggle);
    }
}

QMenu* NTileView::createContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // Each item runs its command through runCommand, the same path the keys take.
    const auto run = [this](int command) { runCommand(command); };
    // A picture has no directions to turn to and no structures to name: its menu
    // offers the labels only.
    const bool imageView = scene() != nullptr && scene()->view.HasFlag(NViewState::kFlagImageView);
    if (!imageView)
    {
        const std::u16string_view title = LString(strings::kViewDirection);
        QMenu* directions =
          menu->addMenu(QString::fromUtf16(title.data(), static_cast<qsizetype>(title.size())));
        // The direction submenu lists the six standard directions and then Home.
        for (const int command : { cmd::kAnterior,
                                   cmd::kLateralRight,
                                   cmd::kPosterior,
                                   cmd::kLateralLeft,
                                   cmd::kSuperior,
                                   cmd::kInferior,
                                   cmd::kHome })
        {
            AddCommandItem(directions, command, m_document, run);
        }
        menu->addSeparator();
    }
    for (const int command : { cmd::kNewPointerLabel, cmd::kNewCircleLabel, cmd::kNewCommentLabel })
    {
        AddCommandItem(menu, command, m_document, run);
    }
    menu->addSeparator();
    if (!imageView)
    {
        QAction* name = AddCommandItem(menu, cmd::kShowName, m_document, run);
        // The same command toggles the name; while the name is shown, the item is relabelled with
        // the hide text.
        if (m_showName)
        {
            const std::u16string_view hide = LString(strings::kHideName);
            name->setText(QString::fromUtf16(hide.data(), static_cast<qsizetype>(hide.size())));
        }
    }
    AddCommandItem(menu, cmd::kSaveView, m_document, run);
    // "Save as Image" is always listed but is enabled only when an owner has set the save
    // callback.
    AddCommandItem(menu, cmd::kSaveAsImage, m_document, run)->setEnabled(m_saveImage != nullptr);
    return menu;
}

void NTileView::showContextMenu(const QPoint& screen)
{
    // No menu when no scene is shown.
    if (scene() == nullptr)
    {
        return;
    }
    QMenu* menu = createContextMenu(this);
    // The menu deletes itself on close, and popup returns at once.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(screen);
}

void NTileView::animateTo(const NCamera* target, Framing framing)
{
    if (m_document == nullptr)
    {
        return;
    }
    // renderTransition plays the frames and returns the camera it ends on; the document then takes
    // that camera in a single SetCamera.
    const NCamera end = renderTransition(transitionFrames(), target, nullptr, framing);
    m_document->SetCamera(end);
}

void NTileView::turnTo(const NCamera& target, Framing framing)
{
    if (m_document == nullptr)
    {
        return;
    }
    const NCamera end = renderTransition(transitionFrames(), &target, nullptr, framing);
    // Unlike animateTo, the end camera goes to the document through TurnCamera.
    m_document->TurnCamera(end);
}

void NTileView::showDirection(int orientation)
{
    // Orientations 0 to 5 are the six standard directions; any other value is ignored.
    if (m_document == nullptr || orientation < 0 || orientation > 5)
    {
        return;
    }
    // The pick is cleared first, so no highlight is carried through the turn.
    m_document->ClearPick();
    NCamera target;
    // Starting from a reset camera means only the rotation differs from the default pose.
    target.Reset();
    target.transform.rotation = StandardOrientation(orientation);
    turnTo(target);
}

void NTileView::showHome()
{
    if (m_document == nullptr)
    {
        return;
    }
    m_document->ClearPick();
    // Home turns to the scene's own stored camera, not to the view's current one.
    const NCamera target = m_document->CurrentScene().camera;
    turnTo(target);
}

void NTileView::frameAll()
{
    if (m_document == nullptr)
    {
        return;
    }
    // The box goes around every loaded structure this once; the view's framing flag
    // is the user's setting and is saved with the view, so it stays as it is.
    const NCamera target = m_document->CurrentScene().view.camera;
    turnTo(target, Framing::All);
}

void NTileView::colourise(int value)
{
    if (m_document == nullptr)
    {
        return;
    }
    // The pick is cleared and the colouring set before animateTo, which passes no target camera.
    m_document->ClearPick();
    m_document->SetColourised(value);
    animateTo(nullptr);
}

void NTileView::showSelectedAll(bool selected)
{
    if (m_document == nullptr)
    {
        return;
    }
    m_document->ClearPick();
    NStateArray target(m_document->CurrentScene().LoadedCount());
    // Every loaded object gets the target state: 1 when selected, 0 otherwise.
    target.Set(-1, selected ? 1 : 0);
    // The objects fade towards the new selection; the document takes it at the end.
    const NCamera end = renderTransition(transitionFrames(), nullptr, &target);
    // The selection is written before the end camera, both after the fade has played.
    m_document->SetSelection(target);
    m_document->SetCamera(end);
}

bool NTileView::runCommand(int command)
{
    // Option commands come first, then directions, label tools and pans; the first one that claims
    // the command wins.
    if (runOptionCommand(command))
    {
        return true;
    }
    const int orientation = OrientationOfCommand(command);
    if (orientation >= 0)
    {
        showDirection(orientation);
        return true;
    }
    const int32_t labelKind = LabelKindOfCommand(command);
    // A non-zero kind starts the placing tool for that label kind.
    if (labelKind != 0)
    {
        startLabelTool(labelKind);
        return true;
    }
    const PanStep pan = PanStepOfCommand(command);
    if (pan.dx != 0 || pan.dy != 0)
    {
        if (m_document != nullptr)
        {
            const QSize size = framebufferSize();
            NCamera camera = m_document->CurrentScene().view.camera;
            // The step is scaled to the framebuffer size; the panned copy of the view camera goes
            // back through the document.
            KeyboardPan(camera.transform, pan.dx, pan.dy, size.width(), size.height());
            noteCameraMotion();
            m_document->SetCamera(camera);
        }
        return true;
    }
    switch (command)
    {
        case cmd::kHome:
            showHome();
            return true;
        case cmd::kFrameAll:
            frameAll();
            return true;
        case cmd::kColourise:
            colourise(-1);
            return true;
        case cmd::kRemoveGhosts:
            // Animates only when ghosts were actually removed.
            if (m_document != nullptr && m_document->RemoveGhosts())
            {
                animateTo(nullptr);
            }
            return true;
        case cmd::kZoomIn:
            zoomBy(1);
            return true;
        case cmd::kZoomOut:
            zoomBy(-1);
            return true;
        case cmd::kToggleLabels:
            m_settings.labelsHidden = !m_settings.labelsHidden;
            update();
            // optionsChanged lets anything that reads styleBits follow the toggle.
            emit optionsChanged();
            return true;
        case cmd::kDeleteLabels:
            if (m_document != nullptr)
            {
                // Removes every label except the screen labels.
                m_document->RemoveLabels(NLabelList::Which::AllButScreen);
            }
            return true;
        case cmd::kShowName:
            m_showName = !m_showName;
            if (m_nameBox != nullptr)
            {
                // The box shows only with a live pick, so turning the name on without a pick keeps
                // it hidden.
                m_nameBox->setVisible(m_showName && pickedObject() >= 0);
            }
            update();
            return true;
        case cmd::kSaveView:
            // Saving belongs to the main window: it knows the folders and the dialogs.
            postNotification(window(), kNotifySaveView);
            return true;
        case cmd::kSaveAsImage:
            if (m_saveImage)
            {
                // Writing the image belongs to the owner's callback; without one the command does
                // nothing.
                m_saveImage();
            }
            return true;
        case cmd::kPartHide:
        case cmd::kLookUpInfo:
        case cmd::kLookUpImages:
        case cmd::kLookUpMeSH:
        case cmd::kLookUpVideo:
            // The part menu's buttons act on the structure it is open for.
            if (m_partMenu != nullptr && m_partMenu->isVisible())
            {
                // Forwarded only while the menu is visible; otherwise the command is consumed with
                // no effect.
                m_partMenu->runCommand(command);
            }
            return true;
        case cmd::kEscape:
            // Escape leaves any active tool and drops the pick in one step.
            if (m_toolMode != kToolNormal)
            {
                leaveTool();
            }
            if (m_document != nullptr)
            {
                m_document->ClearPick();
            }
            update();
            return true;
        default:
            // Unknown commands return false, so the caller can handle them elsewhere.
            return false;
    }
}

} // namespace corvane::ui
