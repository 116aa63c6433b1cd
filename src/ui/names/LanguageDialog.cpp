/*
 * Builds the modal language dialog from a LanguageDialogRequest and runs it for the language
 * chooser. The constructor fills the list, preselects an entry when the index is valid, and lays
 * out the prompt, the list and an OK button that accepts. ChooseLanguage reads the chosen list
 * position only after the dialog was accepted.
 */
#include "ui/names/LanguageDialog.h"

#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/core/UiText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

namespace corvane::ui
{
LanguageDialog::LanguageDialog(const LanguageDialogRequest& request, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(toQString(request.caption));
    setModal(true);

    m_prompt = new QLabel(toQString(request.prompt), this);
    m_list = new QComboBox(this);
    for (const auto& name : request.entries)
    {
        m_list->addItem(toQString(name));
    }
    // An out-of-range preselection leaves the list where Qt put it: on the first entry, or on none
    // when the list is empty.
    if (request.preselected >= 0 && request.preselected < m_list->count())
    {
        m_list->setCurrentIndex(request.preselected);
    }

    m_ok = new QPushButton(toQString(LString(strings::kOK)), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // A fixed size constraint makes the window exactly as big as its contents need, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int LanguageDialog::chosenPosition() const
{
    return m_list->currentIndex();
}

std::optional<int> QtLanguageChooser::ChooseLanguage(const LanguageDialogRequest& request)
{
    LanguageDialog dialog(request, m_parent);
    // Closing the dialog without OK, or accepting an empty list (currentIndex is -1), both give
    // nullopt, so the caller keeps its language.
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPosition() < 0)
    {
        return std::nullopt;
    }
    return dialog.chosenPosition();
}

} // namespace corvane::ui
