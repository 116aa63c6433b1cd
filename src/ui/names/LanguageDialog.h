#pragma once

#include "names/LanguageSelection.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace corvane::ui
{

// The language dialog: a small modal window with the request's caption, a line saying
// what it asks, one drop-down list of languages (each by its own name) and an OK button. Closing it
// any other way leaves the language as it was.
class LanguageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LanguageDialog(const LanguageDialogRequest& request, QWidget* parent = nullptr);

    // The list position currently chosen.
    int chosenPosition() const;

    QComboBox* languageList() const
    {
        return m_list;
    }
    QPushButton* okButton() const
    {
        return m_ok;
    }
    QLabel* prompt() const
    {
        return m_prompt;
    }

private:
  QLabel* m_prompt = nullptr;
  QComboBox* m_list = nullptr;
  QPushButton* m_ok = nullptr;
};

// Runs LanguageDialog modally for SelectLanguage.
class QtLanguageChooser : public NLanguageChooser
{
public:
    explicit QtLanguageChooser(QWidget* parent = nullptr) : m_parent(parent)
    {
    }

    std::optional<int> ChooseLanguage(const LanguageDialogRequest& request) override;

private:
    QWidget* m_parent;
};

} // namespace corvane::ui
