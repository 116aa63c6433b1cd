#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace corvane
{
class NConfigStore;
}

namespace corvane::ui
{

class DlgSettingsAppearance;
class DlgSettingsLatin2;
class NTileView;

// The preferences window: a sheet with the "Appearance" and the "Latin" pages and a
// "Close" button below it. It is not modal: changes apply at once, so the user watches
// the main view while choosing. "Close" and the close box only hide it; the window is
// kept, with its pages' state, until the main window goes.
class DlgSettingsSheetFrame : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kCloseButtonId = 1305;
    static constexpr int kCloseButtonWidth = 70;
    static constexpr int kCloseButtonRightMargin = 12;
    // The button row below the sheet.
    static constexpr int kButtonRowHeight = 30;

    // view and config outlive the window (the main window owns all three).
    DlgSettingsSheetFrame(NTileView& view, NConfigStore& config, QWidget* parent = nullptr);

    // Shows the window with its right edge at the right edge of clientArea and its top at
    // clientArea's top (global coordinates), and brings it to the front.
    void showAt(const QRect& clientArea);

    QTabWidget* sheet() const
    {
        return m_sheet;
    }
    DlgSettingsAppearance* appearancePage() const
    {
        return m_appearance;
    }
    DlgSettingsLatin2* latinPage() const
    {
        return m_latin;
    }
    QPushButton* closeButton() const
    {
        return m_close;
    }

  signals:
    // A name setting of the Latin page changed ("treelang" or "dirlang"): pages that show
    // structure names or direction words fill their lists again. setting is a
    // NameSetting as an int.
    void nameSettingChanged(int setting);

  private:
    QTabWidget* m_sheet = nullptr;
    DlgSettingsAppearance* m_appearance = nullptr;
    DlgSettingsLatin2* m_latin = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace corvane::ui
