#pragma once

#include <QDialog>

class QLineEdit;

namespace corvane::ui
{

// "Enter Folder Name": asks for the name of a new folder. A name the library refuses
// (a "/", "\", "." or control character, nothing but blanks, too long) is answered with
// "Name is Illegal." and the dialog stays open.
class DlgFolderName : public QDialog
{
    Q_OBJECT

  public:
    explicit DlgFolderName(QWidget* parent = nullptr);

    QString name() const;
    QLineEdit* nameField() const
    {
        return m_name;
    }
    void accept() override;

    // Shows the dialog; the name entered, empty when cancelled.
    static QString ask(QWidget* parent);

  private:
    QLineEdit* m_name = nullptr;
};

} // namespace corvane::ui
