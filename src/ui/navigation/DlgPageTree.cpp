/*
 * Builds the tree page from NStructureTree. build() turns each node into a QTreeWidget entry and
 * keeps m_items in node order, so itemOf and nodeOf convert between node indices and entries
 * through kNodeRole. The entries are only rebuilt when the scene's object list, the group naming
 * or the language differs from what was last built. Otherwise refreshChecks just copies the
 * structure's check states into the boxes. eventFilter turns a left press and release on the same
 * entry into clickItem, which passes the node to SwitchTreeItem. Side-menu commands act on the
 * node that makeSideMenu stored in m_menuNode.
 */
#include "ui/navigation/DlgPageTree.h"

#include "names/NameSettings.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "navigation/TreeActions.h"
#include "ui/app/PanelIds.h"
#include "ui/core/SharedImageList.h"
#include "ui/core/UiText.h"
#include "ui/navigation/NTreeBar.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/CommandActions.h"
#include "views/MainNotifications.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvane::ui
{

namespace
{
// The item data role under which each entry stores its index into m_structure.Nodes(); nodeOf
// reads it back.
constexpr int kNodeRole = Qt::UserRole + 1;

// Maps a side-switch command to the side it hides; kTreeSwitchMiddle and every other command give
// Neither.
NObjectSide sideOfCommand(int command)
{
    switch (command)
    {
        case cmd::kTreeSwitchLeft:
            return NObjectSide::Left;
        case cmd::kTreeSwitchRight:
            return NObjectSide::Right;
        default:
            return NObjectSide::Neither;
    }
}
} // namespace

DlgPageTree::DlgPageTree(QWidget* parent)
  : DlgPageBase(page::kTree, strings::kTree, refresh::kTree, parent)
{
    setObjectName(QStringLiteral("DlgPageTree"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_bar = new NTreeBar(this);
    m_layout->addWidget(m_bar);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("StructureTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setUniformRowHeights(true);
    // eventFilter counts a double-click press as the start of a click, so Qt must not also open or
    // close the entry on it.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setIconSize(QSize(kSharedImageSize, kSharedImageSize));
    // Right clicks go to showSideMenu through customContextMenuRequested instead of a fixed menu.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Long names scroll sideways instead of being cut short.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    // The viewport receives the mouse events, so the filter there is what assembles clicks on
    // entries.
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this); // the space bar switches the current entry
    m_layout->addWidget(m_tree, 1);

    connect(m_bar, &NTreeBar::commandTriggered, this, &DlgPageTree::runTreeCommand);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &DlgPageTree::showSideMenu);
    // The bar gets its states even before any document or tree exists.
    updateBar();
}

DlgPageTree::~DlgPageTree() = default;

void DlgPageTree::setConfigStore(NConfigStore* config)
{
    m_config = config;
    // A tree that is not built yet picks the new naming up at its first build, so only a built
    // tree whose naming differs is rebuilt.
    if (m_built && groupNamesTranslated() != m_builtTranslated)
    {
        build();
    }
    updateBar();
}

void DlgPageTree::setSearchWidget(QWidget* widget)
{
    // m_search is a QPointer, so a widget already destroyed elsewhere reads as null here and is
    // not deleted twice.
    if (m_search != nullptr)
    {
        m_layout->removeWidget(m_search);
        delete m_search.data();
    }
    m_search = widget;
    if (widget != nullptr)
    {
        widget->setParent(this);
        // Index 1 places the widget after the bar (index 0) and before the tree.
        m_layout->insertWidget(1, widget);
        widget->show();
    }
}

QWidget* DlgPageTree::searchWidget() const
{
    return m_search;
}

void DlgPageTree::scrollToGroup(int32_t groupNumber)
{
    // Building on demand lets a call made before the page was ever shown still find the entry.
    if (!m_built)
    {
        build();
    }
    QTreeWidgetItem* item = itemOf(m_structure.GroupNode(groupNumber));
    if (item == nullptr)
    {
        return;
    }
    for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent())
    {
        up->setExpanded(true);
    }
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

void DlgPageTree::setSingleMode(bool on)
{
    m_singleMode = on;
    updateBar();
}

QTreeWidgetItem* DlgPageTree::itemOf(int32_t node) const
{
    // Also covers the -1 of nodeOf and an empty m_items before the first build or after a build
    // without a document.
    if (node < 0 || node >= static_cast<int32_t>(m_items.size()))
    {
        return nullptr;
    }
    return m_items[static_cast<size_t>(node)];
}

int32_t DlgPageTree::nodeOf(const QTreeWidgetItem* item) const
{
    return item != nullptr ? item->data(0, kNodeRole).toInt() : -1;
}

bool DlgPageTree::groupNamesTranslated() const
{
    if (m_config == nullptr)
    {
        return m_translatedWithoutStore;
    }
    // Any stored value other than kNameSettingLatin counts as translated.
    return ReadNameSetting(*m_config, NameSetting::GroupNames) != kNameSettingLatin;
}

void DlgPageTree::nameSettingChanged(int setting)
{
    // Other name settings do not change the tree, so they cause no refresh.
    if (setting == static_cast<int>(NameSetting::GroupNames))
    {
        RefreshPage(refresh::kTree);
    }
}

void DlgPageTree::UpdatePage(uint32_t bits)
{
    // build() itself falls back to refreshChecks when nothing it depends on has changed.
    if ((bits & kRefreshTree) != 0 || !m_built)
    {
        build();
    }
    else
    {
        refreshChecks();
    }
}

void DlgPageTree::showEvent(QShowEvent* event)
{
    DlgPageBase::showEvent(event); // runs what arrived while hidden
    if (!m_built)
    {
        build();
    }
    else
    {
        refreshChecks();
    }
    // Posting kNotifyFocusMainView to the window runs after the page is filled.
    postNotification(window(), kNotifyFocusMainView);
}

void DlgPageTree::build()
{
    NDocument* doc = document();
    const bool translated = groupNamesTranslated();
    const int language = CurrentLanguage();
    // Without a document the tree is emptied and marked unbuilt, so the next update or show tries
    // again.
    if (doc == nullptr)
    {
        m_tree->clear();
        m_items.clear();
        m_checks.clear();
        m_builtObjects.clear();
        m_built = false;
        updateBar();
        return;
    }
    const NScene& scene = doc->CurrentScene();
    // Another view of the same objects (an undo, a view applied) keeps the entries,
    // their opened state and the scroll position: only the check boxes change.
    if (m_built && scene.objects == m_builtObjects && translated == m_builtTranslated &&
        language == m_builtLanguage)
    {
        refreshChecks();
        return;
    }
    m_structure.Build(scene, doc->GroupNumbers(), NTreeNaming{ translated, language });
    m_builtObjects = scene.objects;
    m_builtTranslated = translated;
    m_builtLanguage = language;

    m_tree->setUpdatesEnabled(false);
    // clear() deletes the entries, so a pending press must not keep pointing at one of them.
    m_pressed = nullptr;
    m_tree->clear();
    m_items.clear();
    const std::vector<NTreeNode>& nodes = m_structure.Nodes();
    m_items.reserve(nodes.size());
    QFont bold = m_tree->font();
    bold.setBold(true);
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const NTreeNode& node = nodes[i];
        // A parent is taken from m_items, so every node's parent must come earlier in Nodes() than
        // the node itself.
        QTreeWidgetItem* item = node.parent < 0
                                  ? new QTreeWidgetItem(m_tree)
                                  : new QTreeWidgetItem(m_items[static_cast<size_t>(node.parent)]);
        item->setText(0, toQString(node.text));
        item->setToolTip(0, item->text(0));
        item->setIcon(0, SharedIcon(image::kSystemFirst + node.systemIndex));
        item->setData(0, kNodeRole, static_cast<int>(i));
        // The box shows the selection; the page, not the view, changes it on a click.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(0, Qt::Unchecked);
        if (node.kind == NTreeKind::System)
        {
            item->setFont(0, bold);
        }
        m_items.push_back(item);
    }
    // Starting from all zeros lets refreshChecks see every checked node as changed.
    m_checks.assign(nodes.size(), 0);
    // Every system open, from the last to the first.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    {
        if (nodes[static_cast<size_t>(nodeOf(*it))].kind == NTreeKind::System)
        {
            (*it)->setExpanded(true);
        }
    }
    m_built = true;
    refreshChecks();
    m_tree->setUpdatesEnabled(true);
    // After a build the view starts at the first group entry.
    if (QTreeWidgetItem* first = itemOf(m_structure.FirstGroupNode()))
    {
        m_tree->scrollToItem(first);
    }
}

void DlgPageTree::refreshChecks()
{
    NDocument* doc = document();
    if (doc != nullptr && m_built)
    {
        const std::vector<uint8_t> states = m_structure.CheckStates(doc->CurrentScene());
        for (size_t i = 0; i < states.size() && i < m_items.size(); ++i)
        {
            // A box is set only when its state differs from the last copied state or from what the
            // box shows. Unchanged entries are not touched. An index past m_checks always counts
            // as changed.
            if (i >= m_checks.size() || states[i] != m_checks[i] ||
                m_items[i]->checkState(0) != (states[i] ? Qt::Checked : Qt::Unchecked))
            {
                m_items[i]->setCheckState(0, states[i] ? Qt::Checked : Qt::Unchecked);
            }
        }
        // The new states become the reference for the next refresh.
        m_checks = states;
    }
    updateBar();
}

void DlgPageTree::updateBar()
{
    m_bar->updateStates(document(), m_singleMode, !groupNamesTranslated());
}

void DlgPageTree::runTreeCommand(int command)
{
    NDocument* doc = document();
    switch (command)
    {
        case cmd::kTreeSingleMode:
            setSingleMode(!m_singleMode);
            return;
        case cmd::kTreeSelectAll:
        case cmd::kTreeSelectNone:
            // The main window moves the view to the new selection with its transition.
            postNotification(window(), kNotifySelectAll, command == cmd::kTreeSelectAll ? -1 : 0);
            return;
        case cmd::kTreeLatinNames:
            if (m_config != nullptr)
            {
                ToggleGroupNames(*m_config);
            }
            else
            {
                m_translatedWithoutStore = !m_translatedWithoutStore;
            }
            // Rebuilds at once, because the naming now differs from m_builtTranslated.
            build();
            return;
        case cmd::kTreeInvert:
            if (doc != nullptr)
            {
                InvertSelection(*doc);
            }
            return;
        case cmd::kTreeSwitchLeft:
        case cmd::kTreeSwitchRight:
        case cmd::kTreeSwitchMiddle:
        {
            // The side commands are ignored without a document, in single mode (the menu actions
            // are then disabled too), or when m_menuNode no longer fits the current nodes.
            if (doc == nullptr || m_singleMode || m_menuNode < 0 ||
                m_menuNode >= static_cast<int32_t>(m_structure.Nodes().size()))
            {
                return;
            }
            const NTreeNode& node = m_structure.Nodes()[static_cast<size_t>(m_menuNode)];
            SwitchTreeSide(*doc, node.kind, node.number, sideOfCommand(command));
            return;
        }
        default:
            return;
    }
}

void DlgPageTree::clickItem(const QTreeWidgetItem* item)
{
    NDocument* doc = document();
    const int32_t index = nodeOf(item);
    if (doc == nullptr || index < 0 || index >= static_cast<int32_t>(m_structure.Nodes().size()))
    {
        return;
    }
    const NTreeNode& node = m_structure.Nodes()[static_cast<size_t>(index)];
    m_lastSystem = node.systemIndex;
    m_lastGroup = node.group;
    // Only member entries stand for one object; for systems and groups the last object is reset to
    // -1.
    m_lastObject = node.kind == NTreeKind::Member ? node.number : -1;
    // Copied: the switch may rebuild the tree through the document's notification.
    const NTreeKind kind = node.kind;
    const int32_t number = node.number;
    SwitchTreeItem(*doc, kind, number, m_singleMode);
}

QMenu* DlgPageTree::makeSideMenu(const QTreeWidgetItem* item)
{
    const int32_t index = nodeOf(item);
    if (index < 0 || index >= static_cast<int32_t>(m_structure.Nodes().size()))
    {
        return nullptr;
    }
    const NTreeNode& node = m_structure.Nodes()[static_cast<size_t>(index)];
    // Members get no side menu, but the right click still records their object.
    if (node.kind == NTreeKind::Member)
    {
        m_lastObject = node.number;
        return nullptr;
    }
    // Stored so that the action's later runTreeCommand knows which entry it is for.
    m_menuNode = index;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TreeSideMenu"));
    const QString hide = uiText(strings::kHide);
    for (const int command :
         { cmd::kTreeSwitchLeft, cmd::kTreeSwitchRight, cmd::kTreeSwitchMiddle })
    {
        const NCommand* row = FindCommand(command);
        // The label is the hide text followed by the command's text; an unknown command leaves
        // just the hide text.
        QAction* action = menu->addAction(hide + (row != nullptr ? CommandText(*row) : QString()));
        action->setData(command);
        action->setEnabled(!m_singleMode);
        connect(action, &QAction::triggered, this, [this, command] { runTreeCommand(command); });
    }
    return menu;
}

void DlgPageTree::showSideMenu(const QPoint& position)
{
    QMenu* menu = makeSideMenu(m_tree->itemAt(position));
    if (menu == nullptr)
    {
        return;
    }
    // Each right click makes a new menu, which is deleted when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_tree->viewport()->mapToGlobal(position));
}

bool DlgPageTree::eventFilter(QObject* watched, QEvent* event)
{
    // Space switches the current entry and is consumed, so the tree does not act on it as well.
    if (watched == m_tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
    {
        clickItem(m_tree->currentItem());
        return true;
    }
    if (watched != m_tree->viewport())
    {
        return DlgPageBase::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
    {
        // The mouse events below still return false, so Qt keeps its own selection and
        // current-entry handling.
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
    {
        return false;
    }
    // Only the entry's own area (check box, icon, label) counts: the expand button and
    // the indentation before it lie outside the entry's rectangle.
    const QPoint at = mouse->position().toPoint();
    QTreeWidgetItem* item = m_tree->itemAt(at);
    if (item != nullptr && !m_tree->visualItemRect(item).contains(at))
    {
        item = nullptr;
    }
    // A press or double-click press only records the entry. For example, a press on entry A and a
    // release on entry B give pressed A and item B, so nothing is switched.
    if (type != QEvent::MouseButtonRelease)
    {
        m_pressed = item;
        return false;
    }
    QTreeWidgetItem* pressed = m_pressed;
    m_pressed = nullptr;
    if (item != nullptr && item == pressed)
    {
        clickItem(item);
    }
    return false;
}

} // namespace corvane::ui
