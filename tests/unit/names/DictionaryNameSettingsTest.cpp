#include "core/ConfigKeys.h"
#include "core/MemoryConfigStore.h"
#include "names/NameSettings.h"

#include <gtest/gtest.h>

namespace corvane
{
namespace
{

TEST(DictionaryNameSettings, DefaultToTheUserLanguageAndReadOnlyZeroAsLatin)
{
    MemoryConfigStore store;
    EXPECT_EQ(ReadNameSetting(store, NameSetting::GroupNames), kNameSettingUserLanguage);
    EXPECT_EQ(ReadNameSetting(store, NameSetting::Directions), kNameSettingUserLanguage);

    const struct
    {
        uint32_t stored;
        int expected;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 65535, 1 }, { 0xFFFFFFFFu, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        store.WriteInt("language", "treelang", c.stored);
        store.WriteInt("language", "dirlang", c.stored == 0 ? 1 : 0);
        EXPECT_EQ(ReadNameSetting(store, NameSetting::GroupNames), c.expected);
        // The two settings are independent keys.
        EXPECT_EQ(ReadNameSetting(store, NameSetting::Directions), c.stored == 0 ? 1 : 0);
    }
}

TEST(DictionaryNameSettings, SelectingStoresAtOnceAndTellsWhetherItChanged)
{
    MemoryConfigStore store;
    EXPECT_TRUE(WriteNameSetting(store, NameSetting::GroupNames, kNameSettingLatin));
    EXPECT_EQ(store.GetInt("language", "treelang", 99), 0u);
    EXPECT_FALSE(store.contains("language", "dirlang"));
    EXPECT_FALSE(WriteNameSetting(store, NameSetting::GroupNames, kNameSettingLatin));

    // The default counts as the current value: choosing it changes nothing shown.
    EXPECT_FALSE(WriteNameSetting(store, NameSetting::Directions, kNameSettingUserLanguage));
    EXPECT_EQ(store.GetInt("language", "dirlang", 99), 1u);
    EXPECT_TRUE(WriteNameSetting(store, NameSetting::Directions, kNameSettingLatin));
    EXPECT_EQ(store.GetInt("language", "dirlang", 99), 0u);
}

TEST(DictionaryNameSettings, TheTreeButtonInvertsGroupNames)
{
    MemoryConfigStore store;
    EXPECT_EQ(ToggleGroupNames(store), kNameSettingLatin);
    EXPECT_EQ(store.GetInt("language", "treelang", 99), 0u);
    EXPECT_EQ(ToggleGroupNames(store), kNameSettingUserLanguage);
    EXPECT_EQ(store.GetInt("language", "treelang", 99), 1u);
    store.WriteInt("language", "treelang", 7); // an edited value reads as 1
    EXPECT_EQ(ToggleGroupNames(store), kNameSettingLatin);
}

TEST(DictionaryNameSettings, PageEntriesAndDirectionWords)
{
    const NameSettingChoice groups = NameSettingChoices(NameSetting::GroupNames);
    EXPECT_EQ(groups.labelStringId, 127);                               // "Group names"
    EXPECT_EQ(groups.entryStringIds, (std::array<int, 2>{ 197, 177 })); // "Latin", language
    const NameSettingChoice directions = NameSettingChoices(NameSetting::Directions);
    EXPECT_EQ(directions.labelStringId, 128);                               // "Directions"
    EXPECT_EQ(directions.entryStringIds, (std::array<int, 2>{ 182, 177 })); // "Anatomical"

    // "sinister"/"dexter" against "left"/"right", "superior" against "top".
    EXPECT_EQ(DirectionWordStringId(DirectionWord::Anterior, 0), 275);
    EXPECT_EQ(DirectionWordStringId(DirectionWord::Left, 0), 277);
    EXPECT_EQ(DirectionWordStringId(DirectionWord::Right, 0), 278);
    EXPECT_EQ(DirectionWordStringId(DirectionWord::Inferior, 0), 280);
    EXPECT_EQ(DirectionWordStringId(DirectionWord::Anterior, 1), 281);
    EXPECT_EQ(DirectionWordStringId(DirectionWord::Left, 1), 283);
    EXPECT_EQ(DirectionWordStringId(DirectionWord::Superior, 1), 285);
    EXPECT_EQ(DirectionWordStringId(DirectionWord::Inferior, 1), 286);
}

} // namespace
} // namespace corvane
