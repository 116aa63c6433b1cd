// The compiled-in interface string tables and their lookup.
#include "core/LanguageCodes.h"
#include "core/Utf.h"
#include "names/StringIds.h"
#include "names/StringTableSource.h"
#include "names/UiStrings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace corvane
{
namespace
{

// Restores the process-wide language after each test.
class StringsTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = CurrentLanguage();
    }
    void TearDown() override
    {
        SetCurrentLanguage(m_saved);
    }

private:
    int m_saved = -1;
};

// The printf placeholders and line breaks of a text, in order (an independent reading
// of the rule the build enforces).
std::vector<std::string> formatTokens(std::u16string_view text)
{
    static const std::regex token(R"(%%|%[-+ #0]*[0-9]*(\.[0-9]+)?[hlz]*[a-zA-Z]|\n)");
    const std::string utf8 = toUtf8(text);
    std::vector<std::string> tokens;
    for (auto it = std::sregex_iterator(utf8.begin(), utf8.end(), token);
         it != std::sregex_iterator(); ++it)
    {
        if (it->str() != "%%")
        {
            tokens.push_back(it->str());
        }
    }
    return tokens;
}

TEST_F(StringsTable, EveryIdHasATextWithoutCommaInEveryLanguage)
{
    for (int language = 0; language < kLanguageCount; ++language)
    {
        for (int id = 0; id < kUiStringCount; ++id)
        {
            SCOPED_TRACE(testing::Message() << "language " << language << " id " << id);
            const auto text = LString(language, id);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find(u','), std::u16string_view::npos);
        }
    }
}

TEST_F(StringsTable, TranslationsKeepPlaceholdersLineBreaksAndEdgeBlanks)
{
    for (int id = 0; id < kUiStringCount; ++id)
    {
        const auto english = LString(0, id);
        const auto expected = formatTokens(english);
        for (int language = 1; language < kLanguageCount; ++language)
        {
            SCOPED_TRACE(testing::Message() << kLanguageCodes[language] << " id " << id);
            const auto text = LString(language, id);
            EXPECT_EQ(formatTokens(text), expected);
            EXPECT_EQ(text.back() == u' ', english.back() == u' ');
            EXPECT_EQ(text.front() == u' ', english.front() == u' ');
        }
    }
}

TEST_F(StringsTable, CompiledTablesEqualTheAuthoredSource)
{
    std::ifstream file(std::string(CORVANE_SOURCE_DIR) + "/data/strings/strings.tsv",
                       std::ios::binary);
    ASSERT_TRUE(file) << "data/strings/strings.tsv not found";
    const std::string source((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    const auto authored = ParseStringTableSource(source, kUiStringCount);
    ASSERT_TRUE(authored.ok()) << authored.errors.front();
    for (int language = 0; language < kLanguageCount; ++language)
    {
        for (int id = 0; id < kUiStringCount; ++id)
        {
            ASSERT_EQ(LString(language, id), authored.texts[language][id])
                << "language " << language << " id " << id;
        }
    }
}

TEST_F(StringsTable, EnglishTextsThatCallersDependOn)
{
    const struct
    {
        int id;
        std::u16string_view text;
    } cases[] = {
        {strings::kHomeKey, u"Home"},
        {strings::kLocalViews, u"Local Views"},
        {strings::kErrorSavingView, u"Error Saving View."},
        {strings::kErrorLoadingView, u"Error Loading View."},
        {strings::kViewAlreadyExists, u"View already exists.\nDo you want to replace it?"},
        {strings::kSaveAs, u"Save As\u2026"}, // one ellipsis character, not three dots
        {strings::kSaveViewEllipsis, u"Save View\u2026"},
        {strings::kShow, u"Show "}, // callers append a name
        {strings::kHide, u"Hide "},
        {strings::kSystem, u"System "},
        {strings::kRestartProgram, u"Please exit and restart Program."},
        {strings::kLanguageName, u"English"},
        {strings::kBookmarksImported, u"%d of %d bookmarks imported."},
        {strings::kErrorLoadingData, u"Error loading data.\nPlease reinstall the application."},
        {strings::kDataVolumeExceedsLimit,
         u"Cannot load. Total data volume would exceed limit.\n\nYou can either reduce the size "
         u"of the currently loaded section or unload body systems."},
        {strings::kLines, u"Lines"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(LString(0, c.id), c.text) << "id " << c.id;
    }
    EXPECT_EQ(LString(0, strings::kSaveAs).find(u"..."), std::u16string_view::npos);
}

TEST_F(StringsTable, EachLanguageNamesItselfAndUsesItsOwnTerms)
{
    const struct
    {
        int language;
        std::u16string_view ownName;
        std::u16string_view homeKey;
        std::u16string_view dictionary;
    } cases[] = {
        {0, u"English", u"Home", u"Dictionary"},
        {1, u"Deutsch", u"Pos1", u"W\u00f6rterbuch"},
        {2, u"Espa\u00f1ol", u"Inicio", u"Diccionario"},
        {3, u"Portugu\u00eas", u"Home", u"Dicion\u00e1rio"},
        {4, u"Fran\u00e7ais", u"Origine", u"Dictionnaire"},
        {5, u"Italiano", u"Home", u"Dizionario"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        SetCurrentLanguage(c.language);
        EXPECT_EQ(LString(strings::kLanguageName), c.ownName);
        EXPECT_EQ(LString(strings::kHomeKey), c.homeKey);
        EXPECT_EQ(LString(strings::kDictionary), c.dictionary);
        EXPECT_EQ(LString(strings::kSaveAs).back(), u'\u2026');
        EXPECT_EQ(LString(strings::kSaveAs).find(u"..."), std::u16string_view::npos);
    }
}

// A column copied from English by mistake shows up as a table that is mostly English;
// a translation keeps the English word only where the term is the same.
TEST_F(StringsTable, EveryTranslationIsMostlyItsOwn)
{
    for (int language = 1; language < kLanguageCount; ++language)
    {
        int sameAsEnglish = 0;
        for (int id = 0; id < kUiStringCount; ++id)
        {
            sameAsEnglish += LString(language, id) == LString(0, id) ? 1 : 0;
        }
        EXPECT_LT(sameAsEnglish, kUiStringCount / 10) << kLanguageCodes[language];
    }
}

TEST_F(StringsTable, LookupFallsBackToEnglishOutsideTheSixLanguages)
{
    SetCurrentLanguage(3);
    EXPECT_EQ(LString(strings::kDictionary), LString(3, strings::kDictionary));
    EXPECT_EQ(LString(kCurrentLanguage, strings::kDictionary), LString(3, strings::kDictionary));
    EXPECT_STREQ(LanguageCode(), "pt");

    for (const int outside : {-1, -7, 6, 99})
    {
        SCOPED_TRACE(outside);
        SetCurrentLanguage(outside); // unset, negative or edited into the settings
        EXPECT_EQ(LString(strings::kDictionary), u"Dictionary");
        EXPECT_STREQ(LanguageCode(), "en");
        if (outside != kCurrentLanguage)
        {
            EXPECT_EQ(LString(outside, strings::kDictionary), u"Dictionary");
        }
    }
}

TEST_F(StringsTable, LanguageCodeFollowsTheCurrentLanguage)
{
    const char* expected[] = {"en", "de", "es", "pt", "fr", "it"};
    for (int language = 0; language < kLanguageCount; ++language)
    {
        SetCurrentLanguage(language);
        EXPECT_STREQ(LanguageCode(), expected[language]);
        EXPECT_EQ(CurrentLanguage(), language);
    }
}

} // namespace
} // namespace corvane
