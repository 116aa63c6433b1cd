#pragma once

#include "core/NStringArray.h"

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace corvane
{
class NViewLibrary;
class NViewState;
} // namespace corvane

namespace corvane::ui
{

class NFolderTree;

// "Save View" as a dialog: the library's folder tree (left), the views of the chosen
// folder (right), the view's name and its comment lines. OK needs a name; the name's
// ".", "/" and "\" become "_" and the file is root + folder + name + ".set". A file of
// that name is replaced only when the user answers Yes (No being the default); a
// read-only folder (the shipped views) takes nothing.
class DlgPickDir : public QDialog
{
    Q_OBJECT

  public:
    // Starts on the view's name ("Untitled" without a file) and comments, in the given
    // root and folder of the library.
    DlgPickDir(NViewLibrary& library,
               const NViewState& view,
               int root,
               const QString& folder,
               QWidget* parent = nullptr);

    // After OK: the path chosen and the comment lines entered.
    const std::string& chosenPath() const
    {
        return m_path;
    }
    NStringArray commentLines() const;

    NFolderTree* folderTree() const
    {
        return m_tree;
    }
    QListWidget* viewList() const
    {
        return m_views;
    }
    QLineEdit* nameField() const
    {
        return m_name;
    }
    QPlainTextEdit* commentField() const
    {
        return m_comment;
    }
    QPushButton* okButton() const
    {
        return m_ok;
    }

    // Replaces the question before an existing view is replaced (tests): true for Yes.
    void setOverwriteAsker(std::function<bool()> asker)
    {
        m_askOverwrite = std::move(asker);
    }
    void setMessageHandler(std::function<void(const QString&)> handler);

    void accept() override;

  private:
    void listViews(int root, const QString& folder);
    void showView(const QString& name);
    void showMessage(const QString& text);

    NViewLibrary& m_library;
    NFolderTree* m_tree = nullptr;
    QListWidget* m_views = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_comment = nullptr;
    QPushButton* m_ok = nullptr;
    std::string m_path;
    std::function<bool()> m_askOverwrite;
    std::function<void(const QString&)> m_showMessage;
};

} // namespace corvane::ui
