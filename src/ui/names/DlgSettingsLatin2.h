#pragma once

#include "names/NameSettings.h"

#include <QWidget>

class QComboBox;

namespace corvane
{
class NConfigStore;
}

namespace corvane::ui
{

// The "Latin" page of the preferences: two drop-down lists, "Group names" (Latin or the
// user's language) and "Directions" (anatomical terms or the user's language). A choice
// is stored at once in section "language" ("treelang", "dirlang"); there is no Apply step.
// When a setting changes, nameSettingChanged tells whoever shows names or direction
// words to fill its lists again.
class DlgSettingsLatin2 : public QWidget
{
    Q_OBJECT

  public:
    explicit DlgSettingsLatin2(NConfigStore& config, QWidget* parent = nullptr);

    QComboBox* groupNamesList() const
    {
        return m_groupNames;
    }
    QComboBox* directionsList() const
    {
        return m_directions;
    }

  signals:
    // setting is a NameSetting (GroupNames or Directions) as an int.
    void nameSettingChanged(int setting);

  protected:
    // Shows the stored settings, which the structure tree's button may have changed.
    void showEvent(QShowEvent* event) override;

  private:
    QComboBox* addList(NameSetting setting);
    void choose(NameSetting setting, int selection);

    NConfigStore& m_config;
    QComboBox* m_groupNames = nullptr;
    QComboBox* m_directions = nullptr;
};

} // namespace corvane::ui
