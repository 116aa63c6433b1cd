/*
 * Builds the name-language settings page and keeps its two drop-down lists in step with the
 * configuration store. The constructor calls addList once per NameSetting. Each list is filled
 * from that setting's string ids, set to the stored value, and wired so that a user's choice goes
 * through choose. choose writes the store and emits nameSettingChanged only when the write
 * succeeds. showEvent reads the store again with signals blocked, so showing the page never writes
 * anything or notifies anyone.
 */
#include "ui/names/DlgSettingsLatin2.h"

#include "core/NConfigStore.h"
#include "names/UiStrings.h"
#include "ui/core/UiText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace corvane::ui
{
DlgSettingsLatin2::DlgSettingsLatin2(NConfigStore& config, QWidget* parent)
  : QWidget(parent)
  , m_config(config)
{
    setWindowTitle(uiText(strings::kLatin));
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    // The form layout must already be installed, because addList adds its rows through layout().
    m_groupNames = addList(NameSetting::GroupNames);
    m_groupNames->setObjectName(QStringLiteral("groupNamesList"));
    m_directions = addList(NameSetting::Directions);
    m_directions->setObjectName(QStringLiteral("directionsList"));
}

QComboBox* DlgSettingsLatin2::addList(NameSetting setting)
{
    const NameSettingChoice choice = NameSettingChoices(setting);
    auto* list = new QComboBox(this);
    for (const int entry : choice.entryStringIds)
    {
        list->addItem(uiText(entry));
    }
    // The stored value is applied before the connect, so this initial index does not reach choose
    // or write anything back.
    list->setCurrentIndex(ReadNameSetting(m_config, setting));
    connect(list,
            &QComboBox::currentIndexChanged,
            this,
            [this, setting](int selection) { choose(setting, selection); });
    auto* label = new QLabel(uiText(choice.labelStringId) + QLatin1Char(':'), this);
    label->setBuddy(list);
    // The cast relies on the constructor having installed a QFormLayout before it calls this.
    static_cast<QFormLayout*>(layout())->addRow(label, list);
    return list;
}

void DlgSettingsLatin2::choose(NameSetting setting, int selection)
{
    // Only the two known values are stored. Any other index, such as the -1 a cleared list
    // reports, is ignored.
    if (selection != kNameSettingLatin && selection != kNameSettingUserLanguage)
    {
        return;
    }
    // If the store reports failure, no one is notified.
    if (WriteNameSetting(m_config, setting, selection))
    {
        emit nameSettingChanged(static_cast<int>(setting));
    }
}

void DlgSettingsLatin2::showEvent(QShowEvent* event)
{
    for (const auto& [list, setting] : { std::pair{ m_groupNames, NameSetting::GroupNames },
                                         std::pair{ m_directions, NameSetting::Directions } })
    {
        // Blocking signals keeps this resync from reaching choose and writing the same value back.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(ReadNameSetting(m_config, setting));
    }
    QWidget::showEvent(event);
}

} // namespace corvane::ui
