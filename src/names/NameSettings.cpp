#include "names/NameSettings.h"

#include "core/ConfigKeys.h"
#include "core/NConfigStore.h"
#include "names/StringIds.h"

#include <cassert>

namespace corvane
{
namespace
{

const config::IntKey& keyOf(NameSetting setting)
{
    return setting == NameSetting::GroupNames ? config::kTreeLang : config::kDirLang;
}

} // namespace

int ReadNameSetting(const NConfigStore& store, NameSetting setting)
{
    const config::IntKey& key = keyOf(setting);
    const uint32_t value = store.GetInt(key.section, key.key, key.defaultValue);
    return value == 0 ? kNameSettingLatin : kNameSettingUserLanguage;
}

bool WriteNameSetting(NConfigStore& store, NameSetting setting, int selection)
{
    assert((selection == kNameSettingLatin || selection == kNameSettingUserLanguage) &&
           "WriteNameSetting(): expected a selection of 0 or 1");
    const int value = selection == kNameSettingLatin ? kNameSettingLatin : kNameSettingUserLanguage;
    const bool changed = ReadNameSetting(store, setting) != value;
    const config::IntKey& key = keyOf(setting);
    store.WriteInt(key.section, key.key, static_cast<uint32_t>(value));
    return changed;
}

int ToggleGroupNames(NConfigStore& store)
{
    const int inverted = ReadNameSetting(store, NameSetting::GroupNames) == kNameSettingLatin
                           ? kNameSettingUserLanguage
                           : kNameSettingLatin;
    WriteNameSetting(store, NameSetting::GroupNames, inverted);
    return inverted;
}

NameSettingChoice NameSettingChoices(NameSetting setting)
{
    if (setting == NameSetting::GroupNames)
    {
        return { strings::kGroupNames, { strings::kLatin, strings::kLanguageName } };
    }
    return { strings::kDirections, { strings::kAnatomical, strings::kLanguageName } };
}

int DirectionWordStringId(DirectionWord word, int directionsSetting)
{
    // The six words follow each other in both forms: "anterior" .. "inferior" and
    // "front" .. "bottom".
    const int first =
      directionsSetting == kNameSettingLatin ? strings::kAnteriorWord : strings::kFrontWord;
    return first + static_cast<int>(word);
}

} // namespace corvane
