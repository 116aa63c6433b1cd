/*
 * Builds the bookmark properties dialog over two copies of one link: m_original stays as given and
 * m_edited follows the fields. Every edit in any field calls readFields, which copies all six
 * fields into m_edited and sets OK and Open Link from the result, so the buttons always match the
 * current text. Open Link checks the edited location with IsOpenableBookmarkAddress before handing
 * it to the desktop services.
 */
#include "ui/library/NLinkProps.h"

#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "views/BookmarkFile.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane::ui
{
namespace
{

// Adds a colon only when the text lacks one, so a label text that already ends in ':' never shows
// two.
QString withColon(int id)
{
    QString text = uiText(id);
    if (!text.endsWith(QLatin1Char(':')))
    {
        text += QLatin1Char(':');
    }
    return text;
}

} // namespace

NLinkProps::NLinkProps(const NLink& link, QWidget* parent)
  : QDialog(parent)
  , m_original(link)
  , m_edited(link)
{
    setObjectName(QStringLiteral("NLinkProps"));
    setWindowTitle(
      QStringLiteral("%1 %2").arg(uiText(strings::kBookmark), uiText(strings::kProperties)));
    auto* form = new QFormLayout;
    // Each line field starts with the link's text, is parented to the dialog, takes the given
    // object name and calls readFields on every edit.
    auto line = [&](const char* name, int label, const std::u16string& text)
    {
        auto* field = new QLineEdit(toQString(text), this);
        field->setObjectName(QLatin1String(name));
        form->addRow(withColon(label), field);
        connect(field, &QLineEdit::textChanged, this, &NLinkProps::readFields);
        return field;
    };
    // The texts indices used here: 1 name, 2 location, 3 tags, 4 keyword, 5 description; related
    // is a separate member.
    m_name = line("name", strings::kName, link.texts[1]);
    m_related = line("related", strings::kRelated, link.related);
    m_location = line("location", strings::kLocation, link.texts[2]);
    m_tags = line("tags", strings::kTags, link.texts[3]);
    m_keyword = line("keyword", strings::kKeyword, link.texts[4]);
    m_description = new QPlainTextEdit(toQString(link.texts[5]), this);
    m_description->setObjectName(QStringLiteral("description"));
    form->addRow(withColon(strings::kDescription), m_description);
    connect(m_description, &QPlainTextEdit::textChanged, this, &NLinkProps::readFields);

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(uiText(strings::kOpenLink), QDialogButtonBox::ActionRole);
    m_ok = buttons->addButton(uiText(strings::kOK), QDialogButtonBox::AcceptRole);
    buttons->addButton(uiText(strings::kCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_open,
            &QPushButton::clicked,
            this,
            [this]
            {
                // The location is read from m_edited, which readFields keeps in step with the
                // field, so the text as currently typed is what gets checked and opened.
                if (!IsOpenableBookmarkAddress(m_edited.texts[2]))
                {
                    QMessageBox::warning(this, windowTitle(), uiText(strings::kOnlyWebAddresses));
                    return;
                }
                // StrictMode makes QUrl reject malformed input instead of correcting it.
                QDesktopServices::openUrl(QUrl(toQString(m_edited.texts[2]), QUrl::StrictMode));
            });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Run once after construction so both buttons start right: OK disabled while nothing differs
    // from the original, Open Link disabled for an empty location.
    readFields();
}

void NLinkProps::readFields()
{
    m_edited.texts[1] = m_name->text().toStdU16String();
    m_edited.related = m_related->text().toStdU16String();
    m_edited.texts[2] = m_location->text().toStdU16String();
    m_edited.texts[3] = m_tags->text().toStdU16String();
    m_edited.texts[4] = m_keyword->text().toStdU16String();
    m_edited.texts[5] = m_description->toPlainText().toStdU16String();
    // group has no field and stays as copied; texts is compared as a whole, but entries without a
    // field also stay as copied, so only the edited ones can make it differ.
    const bool changed = m_edited.group != m_original.group ||
                         m_edited.related != m_original.related ||
                         m_edited.texts != m_original.texts;
    // Example: clearing the location disables both buttons even when other fields changed; setting
    // every field back to its first value disables OK again.
    m_ok->setEnabled(!m_edited.texts[2].empty() && changed);
    m_open->setEnabled(!m_edited.texts[2].empty());
}

} // namespace corvane::ui
