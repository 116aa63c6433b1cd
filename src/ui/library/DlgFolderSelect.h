#pragma once

#include <QDialog>

namespace corvane
{
class NViewLibrary;
}

namespace corvane::ui
{

class NFolderTree;

// Chooses a folder of the view library (the target of moving views): the folder tree
// without bookmarks, starting on a root and folder. OK is enabled on a folder of a root
// that may be written.
class DlgFolderSelect : public QDialog
{
    Q_OBJECT

  public:
    DlgFolderSelect(NViewLibrary& library,
                    int root,
                    const QString& folder,
                    QWidget* parent = nullptr);

    int selectedRoot() const;
    QString selectedFolder() const;
    NFolderTree* folderTree() const
    {
        return m_tree;
    }

  private:
    NFolderTree* m_tree = nullptr;
};

} // namespace corvane::ui
