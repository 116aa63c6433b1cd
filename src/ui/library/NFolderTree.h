#pragma once

#include "views/LibraryFolders.h"

#include <QString>
#include <QTreeWidget>

#include <functional>

class QMenu;

namespace corvane
{
class NViewLibrary;
}

namespace corvane::ui
{

// The view library as a tree: one item per root (its display name) with its folders
// below, then the "Bookmarks" root with one item per bookmark of the program-wide list.
// Every item carries a value (itemValue): the root's index for a root and the folders
// below it, kBookmarksRoot for the "Bookmarks" root, kFirstBookmark + i for bookmark i.
//
// A click on a folder tells folderSelected, a click on a bookmark bookmarkActivated. The
// context menu carries out the folder operations (new folder, rename in place, delete;
// refused in a read-only root) and the bookmark ones (properties, delete, inventory),
// each failure reported through the message handler with the library's messages.
class NFolderTree : public QTreeWidget
{
    Q_OBJECT

  public:
    static constexpr int kBookmarksRoot = 10000;
    static constexpr int kFirstBookmark = 10002;
    static constexpr int kMaxRootValue = 9999;

    // showBookmarks false leaves the "Bookmarks" branch out (the save dialog).
    NFolderTree(NViewLibrary& library, bool showBookmarks, QWidget* parent = nullptr);

    // Builds every item anew from the library's roots and bookmark list.
    void Fill();
    static int itemValue(const QTreeWidgetItem* item);
    // The relative path of a folder item: the item texts from below its root down to it,
    // each followed by "/"; empty for a root.
    static QString relativePath(const QTreeWidgetItem* item);
    // The item of a root's folder, null when there is none.
    QTreeWidgetItem* folderItem(int root, const QString& relativeFolder) const;
    // Selects and shows that folder (its root when the folder is gone).
    void selectFolder(int root, const QString& relativeFolder);
    int selectedRoot() const
    {
        return m_lastRoot;
    }
    QString selectedFolder() const
    {
        return m_lastFolder;
    }

    // The operations of the context menu, callable directly. They report failures
    // through the message handler and return whether they succeeded.
    bool newFolder(QTreeWidgetItem* parent, const QString& name);
    bool deleteFolder(QTreeWidgetItem* item);
    // Starts renaming a folder item in place; renameFolder carries out an edited name.
    void startRename(QTreeWidgetItem* item);
    bool renameFolder(QTreeWidgetItem* item, const QString& newName);
    bool deleteBookmark(int index);
    // Opens "Link Properties" for bookmark index (modal).
    void editBookmark(int index);

    // The context menu for an item (null when it has none); the caller owns it.
    QMenu* createContextMenu(QTreeWidgetItem* item);
    // Who shows the messages; by default a warning box.
    void setMessageHandler(std::function<void(const QString&)> handler)
    {
        m_showMessage = std::move(handler);
    }
    // Asks for a new folder's name; by default "Enter Folder Name". Empty: cancelled.
    void setFolderNameAsker(std::function<QString()> asker)
    {
        m_askFolderName = std::move(asker);
    }

  signals:
    void folderSelected(int root, const QString& relativePath);
    void bookmarkActivated(int index);
    // A bookmark was edited or deleted; the list has been written back.
    void bookmarksChanged();
    void inventoryRequested();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void addFolders(QTreeWidgetItem* parent, int root, const FolderNode& node);
    void onFolderCurrent(QTreeWidgetItem* item);
    void onBookmarkActivated(QTreeWidgetItem* item);
    void onItemChanged(QTreeWidgetItem* item, int column);
    bool isReadOnly(const QTreeWidgetItem* item) const;
    void showMessage(int messageId);
    void saveBookmarks();

    NViewLibrary& m_library;
    bool m_showBookmarks;
    int m_lastRoot = 0;
    QString m_lastFolder;
    QTreeWidgetItem* m_renaming = nullptr;
    QString m_renamingOldText;
    std::function<void(const QString&)> m_showMessage;
    std::function<QString()> m_askFolderName;
};

} // namespace corvane::ui
