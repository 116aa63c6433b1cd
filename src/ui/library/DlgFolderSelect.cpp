#include "ui/library/DlgFolderSelect.h"

#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "ui/library/NFolderTree.h"
#include "views/LibraryModel.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::ui
{

DlgFolderSelect::DlgFolderSelect(NViewLibrary& library,
                                 int root,
                                 const QString& folder,
                                 QWidget* parent)
  : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgFolderSelect"));
    setWindowTitle(uiText(strings::kFolder));
    m_tree = new NFolderTree(library, false, this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(uiText(strings::kOK), QDialogButtonBox::AcceptRole);
    buttons->addButton(uiText(strings::kCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tree,
            &NFolderTree::folderSelected,
            ok,
            [&library, ok](int chosen)
            {
                const LibraryRoot* libraryRoot = library.Root(chosen);
                ok->setEnabled(libraryRoot != nullptr && !libraryRoot->readOnly);
            });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    resize(320, 400);
    m_tree->selectFolder(root, folder);
}

int DlgFolderSelect::selectedRoot() const
{
    return m_tree->selectedRoot();
}

QString DlgFolderSelect::selectedFolder() const
{
    return m_tree->selectedFolder();
}

} // namespace corvane::ui
