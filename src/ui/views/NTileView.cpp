#include "ui/views/NTileView.h"

#include "model/NMesh.h"
#include "names/NameTranslation.h"
#include "names/UiStrings.h"
#include "ui/render/NNotifyEvent.h"
#include "views/MainViewCommands.h"
#include "views/NScene.h"

#include <QLabel>
#include <QMenu>

namespace corvane::ui
{

NTileView::NTileView(QWidget* parent)
  : NGraphInter(parent)
{
    setOptions(kOptionContextMenu);
    m_settings.captions = true;
    m_settings.labelsInFront = true;
    m_settings.labelsHidden = false;
}

void NTileView::setScene(NScene* scene)
{
    m_scene = scene;
    clearPick();
    for (RenderSceneBuilder& builder : m_builders)
    {
        builder.Invalidate();
    }
    update();
}

QString NTileView::shownName() const
{
    return m_nameBox && m_nameBox->isVisible() ? m_nameBox->text() : QString();
}

int NTileView::transitionFrames() const
{
    if (m_scene == nullptr || !m_animated)
    {
        return 0;
    }
    return TransitionFrameCount(m_scene->LoadedCount(),
                                m_scene->view.HasFlag(NViewState::kFlagImageView));
}

void NTileView::clearPick()
{
    m_picked = -1;
    if (!m_highlighted.empty())
    {
        setHighlighted({});
    }
    if (m_nameBox)
    {
        m_nameBox->hide();
    }
    if (m_scene)
    {
        m_scene->view.labels.Mark(-1);
    }
}

void NTileView::onObjectClicked(int32_t object)
{
    if (m_scene == nullptr || object < 0 || object >= m_scene->LoadedCount())
    {
        if (m_picked >= 0 || !m_highlighted.empty())
        {
            clearPick();
            emit objectPicked(-1);
            update();
        }
        return;
    }
    m_picked = object;
    // The whole group of the picked object is drawn in the highlight material.
    const std::vector<int32_t>& groups = builderOf(0).GroupNumbers();
    std::vector<uint8_t> marks(static_cast<size_t>(m_scene->LoadedCount()), 0);
    if (static_cast<size_t>(object) < groups.size() && groups.size() == marks.size())
    {
        const int32_t group = groups[static_cast<size_t>(object)];
        for (size_t i = 0; i < marks.size(); ++i)
        {
            marks[i] = groups[i] == group ? 1 : 0;
        }
    }
    else
    {
        marks[static_cast<size_t>(object)] = 1;
    }
    setHighlighted(std::move(marks));

    const NMesh* mesh = m_scene->objects[static_cast<size_t>(object)];
    if (mesh != nullptr)
    {
        const std::u16string translated =
          TranslateName(ObjectBaseName(mesh->name), mesh->systemMask, CurrentLanguage());
        const std::u16string latin = ObjectLatinName(mesh->name, mesh->systemMask);
        if (m_nameBox == nullptr)
        {
            m_nameBox = new QLabel(this);
            m_nameBox->setAutoFillBackground(true);
            m_nameBox->setMargin(3);
            m_nameBox->move(50, 4);
        }
        m_nameBox->setText(QStringLiteral("%1 (%2)").arg(QString::fromStdU16String(translated),
                                                         QString::fromStdU16String(latin)));
        m_nameBox->adjustSize();
        m_nameBox->setVisible(m_showName);
    }
    emit objectPicked(object);
    update();
}

bool NTileView::event(QEvent* event)
{
    if (event->type() == NNotifyEvent::eventType())
    {
        const auto* note = static_cast<NNotifyEvent*>(event);
        switch (note->code())
        {
            case kNotifyObjectClicked:
                onObjectClicked(note->argument());
                return true;
            case kNotifyContextMenu:
                showContextMenu(QPoint(unpackX(note->value()), unpackY(note->value())));
                return true;
            case kNotifyToolFinished:
            case kNotifyEditNewLabel:
            case kNotifyDragEnded:
                emit sceneChanged();
                return true;
            default:
                return true;
        }
    }
    return NGraphInter::event(event);
}

QMenu* NTileView::createContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const auto text = [](int id) { return QString::fromStdU16String(std::u16string(LString(id))); };
    const auto add = [this, &text](QMenu* to, int id, int command, const QString& hint = {})
    {
        QAction* action = to->addAction(hint.isEmpty() ? text(id) : text(id) + '\t' + hint);
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        return action;
    };
    // A picture has no directions to turn to and no structures to name: its menu
    // offers the labels only.
    const bool imageView = m_scene != nullptr && m_scene->view.HasFlag(NViewState::kFlagImageView);
    if (!imageView)
    {
        QMenu* directions = menu->addMenu(text(strings::kViewDirection));
        add(directions, strings::kAnteriorWord, cmd::kAnterior, QStringLiteral("F8"));
        add(directions, strings::kDexterWord, cmd::kLateralRight, QStringLiteral("F9"));
        add(directions, strings::kPosteriorWord, cmd::kPosterior, QStringLiteral("F10"));
        add(directions, strings::kSinisterWord, cmd::kLateralLeft, QStringLiteral("F11"));
        add(directions, strings::kSuperiorWord, cmd::kSuperior, QStringLiteral("F12"));
        add(directions, strings::kInferiorWord, cmd::kInferior, QStringLiteral("F2"));
        add(directions, strings::kHome, cmd::kHome);
        menu->addSeparator();
    }
    add(menu, strings::kNewPointerLabel, cmd::kNewPointerLabel, QStringLiteral("A"));
    add(menu, strings::kNewCircleLabel, cmd::kNewCircleLabel, QStringLiteral("Q"));
    add(menu, strings::kNewCommentLabel, cmd::kMenuCommentLabel, QStringLiteral("O"));
    if (imageView)
    {
        return menu;
    }
    menu->addSeparator();
    QAction* name = menu->addAction(text(m_showName ? strings::kHideName : strings::kShowName));
    connect(name,
            &QAction::triggered,
            this,
            [this]
            {
                m_showName = !m_showName;
                if (m_nameBox != nullptr)
                {
                    m_nameBox->setVisible(m_showName && m_picked >= 0);
                }
                update();
            });
    return menu;
}

void NTileView::showContextMenu(const QPoint& screen)
{
    if (m_scene == nullptr)
    {
        return;
    }
    QMenu* menu = createContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(screen);
}

void NTileView::showDirection(int orientation)
{
    if (m_scene == nullptr || orientation < 0 || orientation > 5)
    {
        return;
    }
    clearPick();
    NCamera target;
    target.Reset();
    target.transform.rotation = StandardOrientation(orientation);
    renderTransition(transitionFrames(), &target);
    emit sceneChanged();
}

void NTileView::showHome()
{
    if (m_scene == nullptr)
    {
        return;
    }
    clearPick();
    const NCamera target = m_scene->camera;
    renderTransition(transitionFrames(), &target);
    emit sceneChanged();
}

void NTileView::frameAll()
{
    if (m_scene == nullptr)
    {
        return;
    }
    // The box stays around every loaded structure whatever the selection.
    m_scene->view.SetFrameAll(1);
    const NCamera target = m_scene->view.camera;
    renderTransition(transitionFrames(), &target);
    emit sceneChanged();
}

void NTileView::removeGhosts()
{
    if (m_scene == nullptr)
    {
        return;
    }
    clearPick();
    std::vector<NMesh*> kept;
    NStateArray selection;
    NStateArray cut;
    std::vector<uint8_t> cutBytes;
    for (int32_t i = 0; i < m_scene->LoadedCount(); ++i)
    {
        if (m_scene->selection.Get(i))
        {
            kept.push_back(m_scene->objects[static_cast<size_t>(i)]);
            cutBytes.push_back(m_scene->cut.Get(i));
        }
    }
    if (kept.size() == m_scene->objects.size())
    {
        return;
    }
    const int32_t n = static_cast<int32_t>(kept.size());
    m_scene->objects = std::move(kept);
    m_scene->selection.SetSize(n);
    m_scene->cut.SetSize(n);
    for (int32_t i = 0; i < n; ++i)
    {
        m_scene->selection.Set(i, 1);
        m_scene->cut.Set(i, cutBytes[static_cast<size_t>(i)]);
    }
    m_scene->DiscardColourSets();
    m_scene->Capture();
    const NCamera target = m_scene->view.camera;
    renderTransition(transitionFrames(), &target);
    emit sceneChanged();
}

bool NTileView::runCommand(int command)
{
    const int orientation = OrientationOfCommand(command);
    if (orientation >= 0)
    {
        showDirection(orientation);
        return true;
    }
    const int32_t labelKind = LabelKindOfCommand(command);
    if (labelKind != 0)
    {
        startLabelTool(labelKind);
        return true;
    }
    const PanStep pan = PanStepOfCommand(command);
    if (pan.dx != 0 || pan.dy != 0)
    {
        if (m_scene != nullptr)
        {
            const QSize size = framebufferSize();
            KeyboardPan(
              m_scene->view.camera.transform, pan.dx, pan.dy, size.width(), size.height());
            update();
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
            if (m_scene != nullptr)
            {
                m_scene->view.SetColourised(-1);
                clearPick();
                renderTransition(transitionFrames());
                emit sceneChanged();
            }
            return true;
        case cmd::kRemoveGhosts:
            removeGhosts();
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
            return true;
        case cmd::kDeleteLabels:
            if (m_scene != nullptr &&
                m_scene->view.labels.Remove(NLabelList::Which::AllButScreen) > 0)
            {
                emit sceneChanged();
            }
            update();
            return true;
        case cmd::kEscape:
            if (m_toolMode != kToolNormal)
            {
                leaveTool();
            }
            clearPick();
            update();
            return true;
        default:
            return false;
    }
}

} // namespace corvane::ui
