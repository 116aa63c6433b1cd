#include "names/NameSettings.h"

#include "core/ConfigKeys.h"
#include "core/NConfigStore.h"

#include <cassert>

namespace corvane
{
namespace
{

// Interface-string ids of the "Latin" page.
constexpr int kStringGroupNames = 127;
constexpr int kStringDirections = 128;
constexpr int kStringLanguageName = 177;
constexpr int kStringAnatomical = 182;
constexpr int kStringLatin = 197;
// "anterior", "posterior", "sinister", "dexter", "superior", "inferior" are 275 .. 280;
// "front", "back", "left", "right", "top", "bottom" are 281 .. 286.
constexpr int kStringFirstAnatomicalDirection = 275;
constexpr int kStringFirstPlainDirection = 281;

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
        return { kStringGroupNames, { kStringLatin, kStringLanguageName } };
    }
    return { kStringDirections, { kStringAnatomical, kStringLanguageName } };
}

int DirectionWordStringId(DirectionWord word, int directionsSetting)
{
    const int first = directionsSetting == kNameSettingLatin ? kStringFirstAnatomicalDirection
                                                             : kStringFirstPlainDirection;
    return first + static_cast<int>(word);
}

} // namespace corvane
