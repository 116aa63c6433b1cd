/*
 * Shows the view library as a tree: one top item per root, at most kMaxRootValue + 1 of them, each
 * with its folder hierarchy, and optionally a bookmarks branch. Each item keeps an int under
 * Qt::UserRole: the root index for roots and their folders, kBookmarksRoot for the bookmarks item
 * and kFirstBookmark plus the index for each bookmark; folder paths are rebuilt from item texts. A
 * folder becoming current records its root and path in the library and emits folderSelected, while
 * a bookmark emits bookmarkActivated on click or Enter. Folder changes go through the library
 * operations first and then patch the tree; bookmark edits refill the whole tree and save.
 */
#include "ui/library/NFolderTree.h"

#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "ui/library/DlgFolderName.h"
#include "ui/library/NLinkProps.h"
#include "views/LibraryModel.h"
#include "views/LibraryOperations.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>

namespace corvane::ui
{
namespace
{

constexpr int kValueRole = Qt::UserRole;

std::string utf8(const QString& text)
{
    return text.toStdString();
}

std::u16string utf16(const QString& text)
{
    return text.toStdU16String();
}

} // namespace

NFolderTree::NFolderTree(NViewLibrary& library, bool showBookmarks, QWidget* parent)
  : QTreeWidget(parent)
  , m_library(library)
  , m_showBookmarks(showBookmarks)
{
    setObjectName(QStringLiteral("NFolderTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A folder is chosen by becoming current (click or keys); a bookmark opens on a
    // click or Enter, so that moving through the list with the keys opens nothing.
    connect(this,
            &QTreeWidget::currentItemChanged,
            this,
            [this](QTreeWidgetItem* item) { onFolderCurrent(item); });
    connect(this,
            &QTreeWidget::itemClicked,
            this,
            [this](QTreeWidgetItem* item) { onBookmarkActivated(item); });
    connect(this,
            &QTreeWidget::itemActivated,
            this,
            [this](QTreeWidgetItem* item) { onBookmarkActivated(item); });
    connect(this, &QTreeWidget::itemChanged, this, &NFolderTree::onItemChanged);
    Fill();
}

void NFolderTree::Fill()
{
    // With signals blocked, rebuilding emits no currentItemChanged and so no folderSelected;
    // m_renaming is reset because clear() deletes its item.
    const QSignalBlocker blocker(this);
    m_renaming = nullptr;
    clear();
    const auto& roots = m_library.Roots();
    for (size_t i = 0; i < roots.size() && i <= kMaxRootValue; ++i)
    {
        auto* rootItem = new QTreeWidgetItem(this, QStringList(toQString(roots[i].DisplayName())));
        // A root item's row equals its root index, which folderItem() relies on.
        rootItem->setData(0, kValueRole, static_cast<int>(i));
        rootItem->setToolTip(0, QString::fromStdString(roots[i].path));
        for (const FolderNode& node : ListFolderTree(roots[i]))
        {
            addFolders(rootItem, static_cast<int>(i), node);
        }
        rootItem->setExpanded(true);
    }
    if (m_showBookmarks)
    {
        auto* marks = new QTreeWidgetItem(this, QStringList(uiText(strings::kBookmarks)));
        marks->setData(0, kValueRole, kBookmarksRoot);
        const NLinkList& links = m_library.Bookmarks();
        for (int32_t i = 0; i < links.Count(); ++i)
        {
            // The bookmark shows the second text of its link.
            auto* item = new QTreeWidgetItem(marks, QStringList(toQString(links[i].texts[1])));
            item->setData(0, kValueRole, kFirstBookmark + i);
        }
    }
}

void NFolderTree::addFolders(QTreeWidgetItem* parent, int root, const FolderNode& node)
{
    auto* item = new QTreeWidgetItem(parent, QStringList(QString::fromStdString(node.name)));
    item->setData(0, kValueRole, root);
    for (const FolderNode& child : node.children)
    {
        addFolders(item, root, child);
    }
}

int NFolderTree::itemValue(const QTreeWidgetItem* item)
{
    // Null gives -1, which every range check below treats as no folder and no bookmark.
    return item ? item->data(0, kValueRole).toInt() : -1;
}

// A root item gives an empty path and a folder gives its parts each followed by "/", so Animals
// under Birds under a root gives "Birds/Animals/".
QString NFolderTree::relativePath(const QTreeWidgetItem* item)
{
    QString path;
    while (item && item->parent())
    {
        path.prepend(item->text(0) + QLatin1Char('/'));
        item = item->parent();
    }
    return path;
}

QTreeWidgetItem* NFolderTree::folderItem(int root, const QString& relativeFolder) const
{
    // The value check rejects the bookmarks item even when its row number is passed.
    if (root < 0 || root >= topLevelItemCount() || itemValue(topLevelItem(root)) != root)
    {
        return nullptr;
    }
    QTreeWidgetItem* item = topLevelItem(root);
    // An empty or slash-only path ends on the root item; each part must match a child's text
    // exactly, and the first match wins.
    for (const QString& part : relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
        {
            if (item->child(i)->text(0) == part)
            {
                next = item->child(i);
            }
        }
        if (!next)
        {
            return nullptr;
        }
        item = next;
    }
    return item;
}

void NFolderTree::selectFolder(int root, const QString& relativeFolder)
{
    QTreeWidgetItem* item = folderItem(root, relativeFolder);
    if (!item)
    {
        item = folderItem(root, QString());
    }
    if (!item && topLevelItemCount() > 0 && itemValue(topLevelItem(0)) <= kMaxRootValue)
    {
        item = topLevelItem(0);
    }
    if (item)
    {
        scrollToItem(item);
        // setCurrentItem() emits nothing for the item already current, so the folder is reported
        // directly to still get folderSelected.
        if (item == currentItem())
        {
            onFolderCurrent(item);
        }
        setCurrentItem(item);
    }
}

void NFolderTree::onFolderCurrent(QTreeWidgetItem* item)
{
    const int value = itemValue(item);
    // Null and bookmark items change nothing, which keeps the last chosen folder.
    if (value < 0 || value > kMaxRootValue)
    {
        return;
    }
    m_lastRoot = value;
    m_lastFolder = relativePath(item);
    m_library.lastRoot = value;
    m_library.lastFolder = utf8(m_lastFolder);
    emit folderSelected(m_lastRoot, m_lastFolder);
}

void NFolderTree::onBookmarkActivated(QTreeWidgetItem* item)
{
    const int value = itemValue(item);
    // Root and folder clicks are ignored here; they were already handled as current-item changes.
    if (value >= kFirstBookmark)
    {
        m_library.lastBookmark = value - kFirstBookmark;
        emit bookmarkActivated(value - kFirstBookmark);
    }
}

bool NFolderTree::isReadOnly(const QTreeWidgetItem* item) const
{
    // An unknown root counts as read-only.
    const LibraryRoot* root = m_library.Root(itemValue(item));
    return root == nullptr || root->readOnly;
}

void NFolderTree::showMessage(int messageId)
{
    const QString text = uiText(messageId);
    if (m_showMessage)
    {
        m_showMessage(text);
    }
    else
    {
        QMessageBox::warning(this, QString(), text);
    }
}

bool NFolderTree::newFolder(QTreeWidgetItem* parent, const QString& name)
{
    const int value = itemValue(parent);
    const LibraryRoot* root = m_library.Root(value);
    if (!root || value > kMaxRootValue)
    {
        return false;
    }
    const LibraryStatus status = NewFolder(*root, utf8(relativePath(parent)), utf16(name));
    if (!status)
    {
        showMessage(status.MessageId());
        return false;
    }
    // chop(1) drops the last character of the returned path and section(-1) keeps the part after
    // the last slash, so "Birds/Owls/" gives "Owls".
    QString created = QString::fromStdString(status.Result());
    created.chop(1);
    const QString leaf = created.section(QLatin1Char('/'), -1);
    // The new item goes where the alphabetical order of the siblings puts it.
    int at = 0;
    // Stops at the first sibling not less than the new name, ignoring case, so "owls" goes before
    // "Parrots".
    while (at < parent->childCount() &&
           LessIgnoringCase(utf8(parent->child(at)->text(0)), utf8(leaf)))
    {
        ++at;
    }
    auto* item = new QTreeWidgetItem(QStringList(leaf));
    item->setData(0, kValueRole, value);
    {
        const QSignalBlocker blocker(this);
        parent->insertChild(at, item);
        parent->setExpanded(true);
    }
    // Outside the blocker, so the new folder becomes current and folderSelected reports it.
    setCurrentItem(item);
    return true;
}

bool NFolderTree::deleteFolder(QTreeWidgetItem* item)
{
    const LibraryRoot* root = m_library.Root(itemValue(item));
    // Root items have no parent and so are never deleted.
    if (!root || !item->parent())
    {
        return false;
    }
    const LibraryStatus status = DeleteFolder(*root, utf8(relativePath(item)));
    if (!status)
    {
        showMessage(status.MessageId());
        return false;
    }
    QTreeWidgetItem* parent = item->parent();
    // Only an item without child items is removed from the tree; one with children stays.
    if (item->childCount() == 0)
    {
        const QSignalBlocker blocker(this);
        delete item;
    }
    setCurrentItem(parent);
    // Called directly so folderSelected fires even when the parent was already current.
    onFolderCurrent(parent);
    return true;
}

void NFolderTree::startRename(QTreeWidgetItem* item)
{
    // Only folders below a root, in a writable root, can be renamed.
    if (!item || !item->parent() || itemValue(item) > kMaxRootValue || isReadOnly(item))
    {
        return;
    }
    m_renaming = item;
    m_renamingOldText = item->text(0);
    {
        // setFlags emits itemChanged, and with m_renaming already set that would end the rename at
        // once, so it is blocked.
        const QSignalBlocker blocker(this);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    editItem(item, 0);
}

void NFolderTree::onItemChanged(QTreeWidgetItem* item, int column)
{
    if (column != 0 || item != m_renaming)
    {
        return;
    }
    m_renaming = nullptr;
    const QString newName = item->text(0);
    {
        const QSignalBlocker blocker(this);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The old text comes back first; on success renameFolder() writes the name the library
        // reports, and on failure the old name simply stays.
        item->setText(0, m_renamingOldText);
    }
    // Blank or unchanged names are dropped without touching the files.
    if (!newName.trimmed().isEmpty() && newName != m_renamingOldText)
    {
        renameFolder(item, newName);
    }
}

bool NFolderTree::renameFolder(QTreeWidgetItem* item, const QString& newName)
{
    const LibraryRoot* root = m_library.Root(itemValue(item));
    if (!root || !item->parent())
    {
        return false;
    }
    const LibraryStatus status = RenameFolder(*root, utf8(relativePath(item)), utf16(newName));
    if (!status)
    {
        showMessage(status.MessageId());
        return false;
    }
    QString renamed = QString::fromStdString(status.Result());
    renamed.chop(1);
    {
        const QSignalBlocker blocker(this);
        item->setText(0, renamed.section(QLatin1Char('/'), -1));
    }
    // A renamed current folder is reported again so listeners get its new path.
    if (item == currentItem())
    {
        onFolderCurrent(item);
    }
    return true;
}

void NFolderTree::saveBookmarks()
{
    if (!m_library.SaveBookmarks())
    {
        showMessage(strings::kErrorSavingView);
    }
    // Emitted even when saving failed, since the list in memory has changed.
    emit bookmarksChanged();
}

bool NFolderTree::deleteBookmark(int index)
{
    NLinkList& links = m_library.Bookmarks();
    if (index < 0 || index >= links.Count())
    {
        return false;
    }
    links.RemoveAt(index);
    // Keeps lastBookmark on the same link: deleting index 2 turns 5 into 4 and 2 into -1, and
    // leaves 1 as it is.
    if (m_library.lastBookmark >= index)
    {
        m_library.lastBookmark = m_library.lastBookmark == index ? -1 : m_library.lastBookmark - 1;
    }
    // Refilled because item values are list indexes that have shifted.
    Fill();
    saveBookmarks();
    return true;
}

void NFolderTree::editBookmark(int index)
{
    NLinkList& links = m_library.Bookmarks();
    if (index < 0 || index >= links.Count())
    {
        return;
    }
    NLinkProps dialog(links[index], this);
    if (dialog.exec() == QDialog::Accepted)
    {
        // The link changes only when the properties dialog is accepted.
        links[index] = dialog.link();
        Fill();
        saveBookmarks();
    }
}

QMenu* NFolderTree::createContextMenu(QTreeWidgetItem* item)
{
    const int value = itemValue(item);
    if (value < 0)
    {
        return nullptr;
    }
    // The caller owns the menu; contextMenuEvent() deletes it after it runs.
    auto* menu = new QMenu(this);
    if (value <= kMaxRootValue)
    {
        const bool writable = !isReadOnly(item);
        QAction* add = menu->addAction(uiText(strings::kNewFolder) + QStringLiteral("..."));
        add->setEnabled(writable);
        connect(add,
                &QAction::triggered,
                this,
                [this, item]
                {
                    const QString name =
                      m_askFolderName ? m_askFolderName() : DlgFolderName::ask(this);
                    if (!name.isEmpty())
                    {
                        newFolder(item, name);
                    }
                });
        QAction* rename = menu->addAction(uiText(strings::kRename));
        // Root items cannot be renamed or deleted, only given new folders.
        rename->setEnabled(writable && item->parent() != nullptr);
        connect(rename, &QAction::triggered, this, [this, item] { startRename(item); });
        QAction* remove = menu->addAction(uiText(strings::kDelete));
        remove->setEnabled(writable && item->parent() != nullptr);
        connect(remove, &QAction::triggered, this, [this, item] { deleteFolder(item); });
    }
    else if (value == kBookmarksRoot)
    {
        connect(menu->addAction(uiText(strings::kBookmarkInventory)),
                &QAction::triggered,
                this,
                &NFolderTree::inventoryRequested);
    }
    else if (value >= kFirstBookmark)
    {
        const int index = value - kFirstBookmark;
        connect(menu->addAction(uiText(strings::kProperties)),
                &QAction::triggered,
                this,
                [this, index] { editBookmark(index); });
        connect(menu->addAction(uiText(strings::kDelete)),
                &QAction::triggered,
                this,
                [this, index] { deleteBookmark(index); });
    }
    return menu;
}

void NFolderTree::contextMenuEvent(QContextMenuEvent* event)
{
    // Maps the global position into the viewport, where item positions live; a click on empty
    // space shows no menu.
    QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!item)
    {
        return;
    }
    // The clicked folder becomes current first, which reports it through folderSelected before the
    // menu opens.
    setCurrentItem(item);
    std::unique_ptr<QMenu> menu(createContextMenu(item));
    if (menu)
    {
        menu->exec(event->globalPos());
    }
}

} // namespace corvane::ui
