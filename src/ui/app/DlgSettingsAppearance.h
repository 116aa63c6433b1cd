#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace corvane::ui
{

class NTileView;

// The "Appearance" page of the preferences: the background colour theme, the
// background gradient and the shaded label boxes of the main view. A change applies
// to the main view at once and redraws it; the view writes theme and gradient to the
// configuration when the program closes. The page shows what is in effect whenever it
// is shown.
class DlgSettingsAppearance : public QWidget
{
    Q_OBJECT

  public:
    // Control identifiers of the page.
    static constexpr int kThemeListId = 1550;
    static constexpr int kBackgroundListId = 1551;
    static constexpr int kShadeLabelsId = 1789;

    // view outlives the page (the main window owns both).
    explicit DlgSettingsAppearance(NTileView& view, QWidget* parent = nullptr);

    QComboBox* themeList() const
    {
        return m_themes;
    }
    QComboBox* backgroundList() const
    {
        return m_gradients;
    }
    QCheckBox* shadeLabelsBox() const
    {
        return m_shadeLabels;
    }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The controls follow the main view's settings without writing them back.
    void showSettings();

    NTileView& m_view;
    QComboBox* m_themes = nullptr;
    QComboBox* m_gradients = nullptr;
    QCheckBox* m_shadeLabels = nullptr;
};

} // namespace corvane::ui
