/*
 * Builds the play options window over an NPlayOptions record that the caller owns, and writes each
 * control's change straight into that record; there is no OK or Cancel step. The constructor fills
 * every control from the record before any signal is connected, so the initial setChecked calls
 * write nothing back. Show and hide events are reported through shownChanged, so the button that
 * opens the window can follow its state.
 */
#include "ui/views/DlgPlayOptions.h"

#include "names/StringIds.h"
#include "ui/core/UiText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvane::ui
{

// Qt::Tool makes this a tool window of its parent rather than a plain dialog.
DlgPlayOptions::DlgPlayOptions(NPlayOptions& options, QWidget* parent)
  : QDialog(parent, Qt::Tool)
  , m_options(options)
{
    setObjectName(QStringLiteral("DlgPlayOptions"));
    setWindowTitle(uiText(strings::kPlayOptions));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The interval appears with one decimal (3 seconds shows as "3.0"); the record keeps its exact
    // value until the text is edited.
    m_interval = new QLineEdit(QString::asprintf("%.1f", m_options.interval), this);
    m_interval->setObjectName(QStringLiteral("interval"));
    form->addRow(uiText(strings::kShowInterval), m_interval);
    layout->addLayout(form);

    auto* rotation = new QGroupBox(uiText(strings::kRotation), this);
    auto* rotationLayout = new QVBoxLayout(rotation);
    m_rotate = new QCheckBox(uiText(strings::kRotateOnce), rotation);
    m_rotate->setObjectName(QStringLiteral("rotate"));
    m_rotate->setChecked(m_options.rotate);
    rotationLayout->addWidget(m_rotate);
    layout->addWidget(rotation);

    m_loop = new QCheckBox(uiText(strings::kLoop), this);
    m_loop->setObjectName(QStringLiteral("loop"));
    m_loop->setChecked(m_options.loop);
    layout->addWidget(m_loop);
    m_hideAnnotations = new QCheckBox(uiText(strings::kHideAnnotations), this);
    m_hideAnnotations->setObjectName(QStringLiteral("hideAnnotations"));
    // The box is the inverse of showAnnotations: checked means hidden, and the toggle handler
    // below inverts it back.
    m_hideAnnotations->setChecked(!m_options.showAnnotations);
    layout->addWidget(m_hideAnnotations);

    // Read back on every change; a text that is no number leaves the interval as it was.
    connect(m_interval,
            &QLineEdit::textEdited,
            this,
            [this](const QString& text)
            {
                bool ok = false;
                // textEdited fires only on typing, not on setText. Spaces are trimmed, so " 1.5 "
                // sets 1.5, while "-2", "abc" or an empty field leave the old value.
                const double seconds = text.trimmed().toDouble(&ok);
                if (ok && seconds >= 0.0)
                {
                    m_options.interval = seconds;
                }
            });
    connect(m_rotate, &QCheckBox::toggled, this, [this](bool on) { m_options.rotate = on; });
    connect(m_loop, &QCheckBox::toggled, this, [this](bool on) { m_options.loop = on; });
    connect(m_hideAnnotations,
            &QCheckBox::toggled,
            this,
            [this](bool on) { m_options.showAnnotations = !on; });
}

void DlgPlayOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Emitted after the base class has handled the event, so a listener sees the window already
    // shown.
    emit shownChanged(true);
}

void DlgPlayOptions::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    emit shownChanged(false);
}

} // namespace corvane::ui
