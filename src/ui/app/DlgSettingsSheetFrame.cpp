#include "ui/app/DlgSettingsSheetFrame.h"

#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/app/DlgSettingsAppearance.h"
#include "ui/core/UiText.h"
#include "ui/names/DlgSettingsLatin2.h"

#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace corvane::ui
{
DlgSettingsSheetFrame::DlgSettingsSheetFrame(NTileView& view, NConfigStore& config, QWidget* parent)
  : QDialog(parent,
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(uiText(strings::kPreferences));
    setModal(false);

    m_sheet = new QTabWidget(this);
    m_appearance = new DlgSettingsAppearance(view, m_sheet);
    m_latin = new DlgSettingsLatin2(config, m_sheet);
    m_sheet->addTab(m_appearance, m_appearance->windowTitle());
    m_sheet->addTab(m_latin, m_latin->windowTitle());
    connect(m_latin,
            &DlgSettingsLatin2::nameSettingChanged,
            this,
            [this](int setting) { emit nameSettingChanged(setting); });

    m_close = new QPushButton(uiText(strings::kClose), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::hide);

    // The window is the sheet plus the button row; the button sits in that row, its
    // right edge a fixed margin from the window's.
    const QSize sheetSize = m_sheet->sizeHint().expandedTo(QSize(320, 160));
    m_sheet->setGeometry(0, 0, sheetSize.width(), sheetSize.height());
    const int buttonHeight = std::min(m_close->sizeHint().height(), kButtonRowHeight - 4);
    m_close->setGeometry(sheetSize.width() - kCloseButtonRightMargin - kCloseButtonWidth,
                         sheetSize.height() + (kButtonRowHeight - buttonHeight) / 2,
                         kCloseButtonWidth,
                         buttonHeight);
    setFixedSize(sheetSize.width(), sheetSize.height() + kButtonRowHeight);
}

void DlgSettingsSheetFrame::showAt(const QRect& clientArea)
{
    // Placed by its frame, whose size is known once the window is shown; moving a
    // window places its frame's top left corner.
    show();
    move(clientArea.right() + 1 - frameGeometry().width(), clientArea.top());
    raise();
    activateWindow();
}

} // namespace corvane::ui
