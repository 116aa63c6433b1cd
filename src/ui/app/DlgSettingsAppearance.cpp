#include "ui/app/DlgSettingsAppearance.h"

#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/core/UiText.h"
#include "ui/views/NTileView.h"
#include "views/BackgroundThemes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace corvane::ui
{
DlgSettingsAppearance::DlgSettingsAppearance(NTileView& view, QWidget* parent)
  : QWidget(parent)
  , m_view(view)
{
    setWindowTitle(uiText(strings::kAppearance));
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);

    // Theme names are shown as they stand in every language.
    m_themes = new QComboBox(this);
    m_themes->setObjectName(QStringLiteral("themeList"));
    for (const NBackgroundTheme& theme : BackgroundThemes())
    {
        m_themes->addItem(
          QString::fromUtf16(theme.name.data(), static_cast<qsizetype>(theme.name.size())));
    }
    layout->addRow(uiText(strings::kTheme), m_themes);

    m_gradients = new QComboBox(this);
    m_gradients->setObjectName(QStringLiteral("backgroundList"));
    for (const int id : { strings::kFlat,
                          strings::kLowGradient,
                          strings::kMediumGradient,
                          strings::kHighGradient })
    {
        m_gradients->addItem(uiText(id));
    }
    layout->addRow(uiText(strings::kBackground) + QLatin1Char(':'), m_gradients);

    m_shadeLabels = new QCheckBox(uiText(strings::kShadeLabels), this);
    m_shadeLabels->setObjectName(QStringLiteral("shadeLabelsBox"));
    layout->addRow(m_shadeLabels);

    showSettings();
    connect(m_themes,
            &QComboBox::currentIndexChanged,
            this,
            [this](int theme)
            {
                if (theme >= 0 && theme < static_cast<int>(BackgroundThemes().size()))
                {
                    m_view.setBackgroundTheme(theme);
                }
            });
    connect(m_gradients,
            &QComboBox::currentIndexChanged,
            this,
            [this](int style)
            {
                if (style >= 0 && style < kOfferedGradientStyles)
                {
                    m_view.setBackgroundGradient(style);
                }
            });
    connect(
      m_shadeLabels, &QCheckBox::toggled, this, [this](bool on) { m_view.setShadedLabels(on); });
}

void DlgSettingsAppearance::showSettings()
{
    const QSignalBlocker quietThemes(m_themes);
    const QSignalBlocker quietGradients(m_gradients);
    const QSignalBlocker quietShade(m_shadeLabels);
    m_themes->setCurrentIndex(m_view.backgroundTheme());
    // The list shows the style in effect; a style the list does not offer (stored by
    // hand) leaves it without a selection until the user picks one.
    const int style = m_view.background(0).style;
    m_gradients->setCurrentIndex(style >= 0 && style < kOfferedGradientStyles ? style : -1);
    m_shadeLabels->setChecked(m_view.shadedLabels());
}

void DlgSettingsAppearance::showEvent(QShowEvent* event)
{
    showSettings();
    QWidget::showEvent(event);
}

} // namespace corvane::ui
