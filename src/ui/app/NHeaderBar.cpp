#include "ui/app/NHeaderBar.h"

#include "core/ConfigKeys.h"
#include "core/NConfigStore.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/core/SharedImageList.h"
#include "ui/core/UiText.h"
#include "ui/views/CommandActions.h"
#include "ui/views/NTileView.h"
#include "views/HeaderMenus.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace corvane::ui
{

namespace
{
constexpr int kToolTipLimit = 79;
constexpr int kLabelNameModes = 3;

bool isMenuButton(int command)
{
    return command == cmd::kLabelsMenu || command == cmd::kLabelDisplayMenu ||
           command == cmd::kDirectionsMenu || command == cmd::kHelpMenu;
}

// The interface string of the direction name for standard orientation 0 … 5.
int directionTextOf(int direction)
{
    switch (direction)
    {
        case 0:
            return strings::kAnterior;
        case 1:
        case 3:
            return strings::kLateral;
        case 2:
            return strings::kPosterior;
        case 4:
            return strings::kSuperior;
        case 5:
            return strings::kInferior;
        default:
            return -1;
    }
}
} // namespace

QString ToolTipText(const QString& text)
{
    return text.left(kToolTipLimit);
}

NHeaderBar::NHeaderBar(NDocument& document,
                       NTileView& mainView,
                       NConfigStore& config,
                       CommandRunner run,
                       QWidget* parent)
  : QWidget(parent)
  , m_document(document)
  , m_mainView(&mainView)
  , m_config(config)
  , m_run(std::move(run))
{
    setObjectName(QStringLiteral("headerBar"));
    const auto& key = config::kAnnoLang;
    const uint32_t stored = m_config.GetInt(key.section, key.key, key.defaultValue);
    m_labelNameMode =
      stored < kLabelNameModes ? static_cast<int>(stored) : static_cast<int>(key.defaultValue);
    mainView.setLabelNameMode(m_labelNameMode);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    addButton(cmd::kColourise, image::kColourise, strings::kColor);
    addButton(cmd::kRemoveGhosts, image::kDeleteGhosts);
    addSeparator();
    addButton(cmd::kUndo, image::kUndo);
    addButton(cmd::kRedo, image::kRedo);
    addButton(cmd::kSaveView, image::kSave);
    addSeparator();
    addButton(cmd::kAutoFocus, image::kFrameAll);
    addButton(cmd::kVerticalAxisOnly, image::kVerticalAxis);
    addSeparator();
    addButton(cmd::kLabelsMenu, image::kLabels);
    addButton(cmd::kLabelDisplayMenu, image::kLabelOptions);
    addButton(cmd::kDirectionsMenu, image::kDirections);
    addButton(cmd::kHelpMenu, image::kHelp);
    layout->addStretch(1);
    m_direction = new QLabel(this);
    m_direction->setObjectName(QStringLiteral("directionName"));
    m_direction->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(m_direction);

    connect(&mainView, &NOpenGLWnd::standardDirectionChanged, this, &NHeaderBar::showDirection);
    connect(&mainView,
            &NTileView::optionsChanged,
            this,
            [this]
            {
                if (m_mainView)
                {
                    m_labelNameMode = m_mainView->labelNameMode();
                }
                refreshStates();
            });
    m_document.AddObserver(this);
    refreshStates();
}

NHeaderBar::~NHeaderBar()
{
    m_document.RemoveObserver(this);
    const auto& key = config::kAnnoLang;
    m_config.WriteInt(key.section, key.key, static_cast<uint32_t>(m_labelNameMode));
}

void NHeaderBar::addButton(int command, int image, int textId)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("command%1").arg(command));
    button->setAutoRaise(true);
    button->setIcon(SharedIcon(image));
    button->setIconSize(QSize(kSharedImageSize, kSharedImageSize));
    const NCommand* row = FindCommand(command);
    button->setToolTip(ToolTipText(row != nullptr ? CommandText(*row) : QString()));
    if (textId >= 0)
    {
        button->setText(uiText(textId));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    if (isMenuButton(command))
    {
        auto* menu = new QMenu(button);
        connect(
          menu, &QMenu::aboutToShow, this, [this, menu, command] { fillMenu(menu, command); });
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    else
    {
        button->setCheckable(row != nullptr &&
                             (row->checked != nullptr || row->optionChecked != nullptr));
        // The button shows what the row says, not its own toggle: run, then read back.
        connect(button,
                &QToolButton::clicked,
                this,
                [this, command]
                {
                    m_run(command);
                    refreshStates();
                });
    }
    layout()->addWidget(button);
    m_ids.push_back(command);
    m_buttons.insert(command, button);
}

void NHeaderBar::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout()->addWidget(line);
}

QList<int> NHeaderBar::buttonIds() const
{
    return m_ids;
}

QToolButton* NHeaderBar::button(int command) const
{
    return m_buttons.value(command, nullptr);
}

QMenu* NHeaderBar::openMenu(int command)
{
    QToolButton* owner = button(command);
    if (owner == nullptr || owner->menu() == nullptr)
    {
        return nullptr;
    }
    fillMenu(owner->menu(), command);
    return owner->menu();
}

QString NHeaderBar::directionName() const
{
    return m_direction->text();
}

void NHeaderBar::fillMenu(QMenu* menu, int command)
{
    menu->clear();
    const NMainViewOptions options = m_mainView ? m_mainView->viewOptions() : NMainViewOptions{};
    for (const NMenuEntry& entry : HeaderMenuEntries(command, m_document, options))
    {
        if (entry.IsSeparator())
        {
            menu->addSeparator();
            continue;
        }
        QString text = uiText(entry.textId);
        if (const NCommand* row = FindCommand(entry.id))
        {
            const QList<QKeySequence> keys = CommandKeys(*row);
            if (!keys.isEmpty())
            {
                text += QLatin1Char('\t') + keys.front().toString(QKeySequence::NativeText);
            }
        }
        QAction* action = menu->addAction(text);
        action->setData(entry.id);
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        const int id = entry.id;
        connect(action,
                &QAction::triggered,
                this,
                [this, id]
                {
                    m_run(id);
                    refreshStates();
                });
    }
}

void NHeaderBar::refreshStates()
{
    const NMainViewOptions options = m_mainView ? m_mainView->viewOptions() : NMainViewOptions{};
    for (const int command : m_ids)
    {
        QToolButton* owner = m_buttons.value(command);
        const NCommand* row = FindCommand(command);
        if (row == nullptr)
        {
            // Its command is not in the table (yet): nothing would carry it out.
            owner->setEnabled(false);
            continue;
        }
        owner->setEnabled(IsCommandEnabled(*row, m_document));
        if (owner->isCheckable())
        {
            owner->setChecked(IsCommandChecked(*row, m_document, options));
        }
    }
}

void NHeaderBar::DocumentChanged(uint32_t flags)
{
    (void)flags;
    refreshStates();
}

void NHeaderBar::showDirection(int direction)
{
    m_direction->setText(uiText(directionTextOf(direction)));
}

} // namespace corvane::ui
