/*
 * Builds and runs a save-a-view dialog with a folder tree, the views of the tree's current folder,
 * a name field and a comment box; OK stays enabled only while the name holds more than blanks.
 * Choosing a folder in the tree refills the view list and enables New Folder only for a writable
 * root. Clicking a listed view copies its name into the field and, when its file loads, its
 * comments too. accept() turns the name into a file name, refuses read-only roots, asks before
 * replacing an existing file and only then stores the path, so callers read chosenPath() and
 * commentLines() after an Accepted result.
 */
#include "ui/library/DlgPickDir.h"

#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "ui/library/DlgFolderName.h"
#include "ui/library/NFolderTree.h"
#include "views/LibraryModel.h"
#include "views/LibraryOperations.h"
#include "views/NViewState.h"
#include "views/ViewFile.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

namespace corvane::ui
{
namespace
{

// Adds a colon unless the text already ends in one, so "Name" and "Name:" both show as "Name:".
QString withColon(int id)
{
    QString text = uiText(id);
    return text.endsWith(QLatin1Char(':')) ? text : text + QLatin1Char(':');
}

// Puts one comment line per text line; commentLines() splits the box back on the same newline.
QString joinLines(const NStringArray& lines)
{
    QStringList texts;
    for (const auto& line : lines)
    {
        texts << toQString(line);
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace

DlgPickDir::DlgPickDir(NViewLibrary& library,
                       const NViewState& view,
                       int root,
                       const QString& folder,
                       QWidget* parent)
  : QDialog(parent)
  , m_library(library)
{
    setObjectName(QStringLiteral("DlgPickDir"));
    setWindowTitle(uiText(strings::kSaveView));
    // The second argument false leaves out the tree's bookmarks branch, so it lists only the roots
    // and their folders.
    m_tree = new NFolderTree(library, false, this);
    m_views = new QListWidget(this);
    m_views->setObjectName(QStringLiteral("views"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("comment"));
    // Tab moves focus on to the buttons instead of typing a tab into the comment.
    m_comment->setTabChangesFocus(true);
    auto* newFolder = new QPushButton(uiText(strings::kNewFolder), this);
    newFolder->setObjectName(QStringLiteral("newFolder"));

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(uiText(strings::kOK), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(uiText(strings::kCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(withColon(strings::kFolder), this), 0, 0);
    grid->addWidget(new QLabel(withColon(strings::kViews), this), 0, 1);
    grid->addWidget(m_tree, 1, 0);
    grid->addWidget(m_views, 1, 1);
    grid->addWidget(newFolder, 2, 0, Qt::AlignLeft);
    grid->addWidget(new QLabel(withColon(strings::kName), this), 3, 0, 1, 2);
    grid->addWidget(m_name, 4, 0, 1, 2);
    grid->addWidget(new QLabel(withColon(strings::kComment), this), 5, 0, 1, 2);
    grid->addWidget(m_comment, 6, 0, 1, 2);
    grid->addWidget(buttons, 7, 0, 1, 2);
    // The tree and list row takes three times the extra height the comment row gets.
    grid->setRowStretch(1, 3);
    grid->setRowStretch(6, 1);
    resize(560, 480);

    connect(m_tree, &NFolderTree::folderSelected, this, &DlgPickDir::listViews);
    // A shipped folder takes no new folder either.
    connect(m_tree,
            &NFolderTree::folderSelected,
            newFolder,
            [this, newFolder](int root)
            {
                const LibraryRoot* libraryRoot = m_library.Root(root);
                // An unknown root counts like a read-only one and disables the button.
                newFolder->setEnabled(libraryRoot != nullptr && !libraryRoot->readOnly);
            });
    connect(m_views,
            &QListWidget::itemClicked,
            this,
            [this](QListWidgetItem* item) { showView(item->text()); });
    connect(m_name,
            &QLineEdit::textChanged,
            this,
            [this](const QString& text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(newFolder,
            &QPushButton::clicked,
            this,
            [this]
            {
                QTreeWidgetItem* parent = m_tree->currentItem();
                // Only root and folder items take a new folder (values up to kMaxRootValue); with
                // no current item nothing happens.
                if (parent && NFolderTree::itemValue(parent) <= NFolderTree::kMaxRootValue)
                {
                    const QString name = DlgFolderName::ask(this);
                    // An empty answer means the folder dialog was cancelled.
                    if (!name.isEmpty())
                    {
                        m_tree->newFolder(parent, name);
                    }
                }
            });

    // completeBaseName drops only the last suffix, so "a/b.v1.set" proposes "b.v1".
    const QString name = view.path.empty()
                           ? uiText(strings::kUntitled)
                           : QFileInfo(QString::fromStdString(view.path)).completeBaseName();
    m_name->setText(name);
    m_ok->setEnabled(!name.trimmed().isEmpty());
    m_comment->setPlainText(joinLines(view.comments));
    // Runs after the connections above, so the folderSelected this emits already fills the view
    // list and sets New Folder's state.
    m_tree->selectFolder(root, folder);
    // Selecting the proposed name lets the first keystroke replace it.
    m_name->selectAll();
    m_name->setFocus();
}

void DlgPickDir::setMessageHandler(std::function<void(const QString&)> handler)
{
    m_showMessage = handler;
    // The tree gets the same handler, so its folder errors land where the dialog's do.
    m_tree->setMessageHandler(std::move(handler));
}

void DlgPickDir::showMessage(const QString& text)
{
    if (m_showMessage)
    {
        m_showMessage(text);
    }
    else
    {
        QMessageBox::warning(this, windowTitle(), text);
    }
}

// An empty box gives no lines; otherwise each newline ends a line, so "a\nb\n" gives "a", "b" and
// an empty last line.
NStringArray DlgPickDir::commentLines() const
{
    NStringArray lines;
    const QString text = m_comment->toPlainText();
    if (text.isEmpty())
    {
        return lines;
    }
    for (const QString& line : text.split(QLatin1Char('\n')))
    {
        lines.push_back(line.toStdU16String());
    }
    return lines;
}

void DlgPickDir::listViews(int root, const QString& folder)
{
    // Cleared first, so an unknown root leaves the list empty rather than stale.
    m_views->clear();
    const LibraryRoot* libraryRoot = m_library.Root(root);
    if (!libraryRoot)
    {
        return;
    }
    for (const std::string& name : ListViews(*libraryRoot, folder.toStdString()))
    {
        m_views->addItem(QString::fromStdString(name));
    }
}

void DlgPickDir::showView(const QString& name)
{
    // The name is taken even when the view cannot be read; the comment box then keeps its previous
    // text.
    m_name->setText(name);
    const LibraryRoot* root = m_library.Root(m_tree->selectedRoot());
    if (!root)
    {
        return;
    }
    const auto path =
      LibraryViewPath(*root, m_tree->selectedFolder().toStdString(), name.toStdString());
    NViewState read;
    // The comments are replaced only when the path resolves and the file loads.
    if (path && LoadView(read, *path))
    {
        m_comment->setPlainText(joinLines(read.comments));
    }
}

void DlgPickDir::accept()
{
    const LibraryRoot* root = m_library.Root(m_tree->selectedRoot());
    const auto fileName = ViewFileNameFor(m_name->text().toStdU16String());
    // With no root or a name that yields no file name, OK does nothing and the dialog stays open.
    if (!root || !fileName)
    {
        return;
    }
    if (root->readOnly)
    {
        showMessage(uiText(strings::kLibraryReadOnly));
        return;
    }
    const auto path = LibraryViewPath(*root, m_tree->selectedFolder().toStdString(), *fileName);
    if (!path)
    {
        showMessage(uiText(strings::kErrorSavingView));
        return;
    }
    std::error_code error;
    // symlink_status makes a link, even a dangling one, count as an existing file; with the
    // error_code overload a failing check throws nothing and counts as no file.
    if (std::filesystem::exists(std::filesystem::symlink_status(*path, error)))
    {
        bool replace = false;
        if (m_askOverwrite)
        {
            // An installed asker replaces the question box.
            replace = m_askOverwrite();
        }
        else
        {
            replace = QMessageBox::question(this,
                                            windowTitle(),
                                            uiText(strings::kViewAlreadyExists),
                                            QMessageBox::Yes | QMessageBox::No,
                                            QMessageBox::No) == QMessageBox::Yes;
        }
        if (!replace)
        {
            return;
        }
    }
    // The path is set only here, so chosenPath() stays empty after Cancel or any refusal above.
    m_path = *path;
    QDialog::accept();
}

} // namespace corvane::ui
