#include "ui/library/DlgFolderName.h"

#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "views/LibraryOperations.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::ui
{

DlgFolderName::DlgFolderName(QWidget* parent)
  : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgFolderName"));
    setWindowTitle(uiText(strings::kEnterFolderName));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText(strings::kNewFolder), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMaxLength(255);
    layout->addWidget(m_name);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(uiText(strings::kOK), QDialogButtonBox::AcceptRole);
    buttons->addButton(uiText(strings::kCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

QString DlgFolderName::name() const
{
    return m_name->text().trimmed();
}

void DlgFolderName::accept()
{
    if (IsIllegalFolderName(m_name->text().toStdU16String()))
    {
        QMessageBox::warning(this, windowTitle(), uiText(strings::kNameIsIllegal));
        m_name->setFocus();
        return;
    }
    QDialog::accept();
}

QString DlgFolderName::ask(QWidget* parent)
{
    DlgFolderName dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
}

} // namespace corvane::ui
