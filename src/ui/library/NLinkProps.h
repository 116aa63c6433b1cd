#pragma once

#include "views/NLink.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvane::ui
{

// "Bookmark Properties": edits a copy of one bookmark (name, related, location, tags,
// keyword, description). OK is enabled while the location is not empty and the copy
// differs from the bookmark; "Open Link" opens the location when it is a web address.
class NLinkProps : public QDialog
{
    Q_OBJECT

  public:
    explicit NLinkProps(const NLink& link, QWidget* parent = nullptr);

    // The edited copy.
    const NLink& link() const
    {
        return m_edited;
    }
    QPushButton* okButton() const
    {
        return m_ok;
    }
    QLineEdit* locationField() const
    {
        return m_location;
    }
    QLineEdit* nameField() const
    {
        return m_name;
    }

  private:
    void readFields();

    NLink m_original;
    NLink m_edited;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_related = nullptr;
    QLineEdit* m_location = nullptr;
    QLineEdit* m_tags = nullptr;
    QLineEdit* m_keyword = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_open = nullptr;
};

} // namespace corvane::ui
