// Choosing the interface language at start-up and through the change-language command.
#include "core/ConfigKeys.h"
#include "core/MemoryConfigStore.h"
#include "core/NMessageSink.h"
#include "names/LanguageSelection.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane
{
namespace
{

constexpr int kUnset = -1;

// Answers the dialog from a script and remembers what it was shown.
class ScriptedChooser : public NLanguageChooser
{
public:
    enum class Answer
    {
        KeepPreselection, // OK without touching the list
        Position,         // OK after choosing `position`
        Dismiss
    };

    ScriptedChooser(Answer answer, int position = 0) : m_answer(answer), m_position(position)
    {
    }

    std::optional<int> ChooseLanguage(const LanguageDialogRequest& request) override
    {
        ++shown;
        caption = std::u16string(request.caption);
        prompt = std::u16string(request.prompt);
        entries.assign(request.entries.begin(), request.entries.end());
        preselected = request.preselected;
        switch (m_answer)
        {
        case Answer::KeepPreselection:
            return request.preselected;
        case Answer::Position:
            return m_position;
        case Answer::Dismiss:
            break;
        }
        return std::nullopt;
    }

    int shown = 0;
    std::u16string caption;
    std::u16string prompt;
    std::vector<std::u16string> entries;
    int preselected = -99;

private:
    Answer m_answer;
    int m_position;
};

class RecordingSink : public NMessageSink
{
public:
    void ShowMessage(std::u16string_view text, Kind) override
    {
        texts.emplace_back(text);
    }
    std::vector<std::u16string> texts;
};

class LanguageSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = CurrentLanguage();
        SetCurrentLanguage(kUnset);
    }
    void TearDown() override
    {
        SetCurrentLanguage(m_saved);
    }

    static void store(MemoryConfigStore& config, int language)
    {
        config.WriteInt(config::kLang.section, config::kLang.key, static_cast<uint32_t>(language));
    }
    static int stored(const MemoryConfigStore& config)
    {
        return static_cast<int32_t>(config.GetInt(config::kLang.section, config::kLang.key, 12345));
    }

private:
    int m_saved = kUnset;
};

using Answer = ScriptedChooser::Answer;

TEST_F(LanguageSelection, StoredValueForceAndDialogDecideTheLanguage)
{
    const struct
    {
        const char* name;
        std::optional<int> storedBefore; // nothing: the store has no "lang"
        bool force;
        Answer answer;
        int position;
        bool dialogShown;
        int preselected;
        int language;
    } cases[] = {
        { "first start, OK untouched",
          std::nullopt,
          false,
          Answer::KeepPreselection,
          0,
          true,
          1,
          0 },
        { "first start, Deutsch chosen", std::nullopt, false, Answer::Position, 0, true, 1, 1 },
        { "first start, dismissed", std::nullopt, false, Answer::Dismiss, 0, true, 1, kUnset },
        { "negative stored asks again", -5, false, Answer::Dismiss, 0, true, 1, -5 },
        { "stored English", 0, false, Answer::Position, 0, false, 0, 0 },
        { "stored Spanish honoured", 2, false, Answer::Position, 0, false, 0, 2 },
        { "edited value above 5 kept", 7, false, Answer::Position, 0, false, 0, 7 },
        { "forced, English preselected", 0, true, Answer::KeepPreselection, 0, true, 1, 0 },
        { "forced, German preselected", 1, true, Answer::Position, 1, true, 0, 0 },
        { "forced, Spanish preselected", 2, true, Answer::Dismiss, 0, true, 2, 2 },
        { "forced, Portuguese preselected", 3, true, Answer::KeepPreselection, 0, true, 5, 3 },
        { "forced, edited value not offered", 7, true, Answer::KeepPreselection, 0, true, 0, 1 },
        { "position beyond the map ignored", 0, true, Answer::Position, 6, true, 1, 0 },
        { "negative position ignored", 1, true, Answer::Position, -1, true, 0, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCurrentLanguage(kUnset);
        MemoryConfigStore config;
        if (c.storedBefore)
        {
            store(config, *c.storedBefore);
        }
        ScriptedChooser chooser(c.answer, c.position);

        EXPECT_EQ(SelectLanguage(config, chooser, c.force), c.language);
        EXPECT_EQ(chooser.shown, c.dialogShown ? 1 : 0);
        if (c.dialogShown)
        {
            EXPECT_EQ(chooser.preselected, c.preselected);
        }
        EXPECT_EQ(CurrentLanguage(), c.language);
        EXPECT_TRUE(config.contains(config::kLang.section, config::kLang.key));
        EXPECT_EQ(stored(config), c.language);
    }
}

TEST_F(LanguageSelection, ListPositionsMapToTheFixedLanguageIndices)
{
    const int expected[] = {1, 0, 2, 4, 5, 3};
    for (int position = 0; position < 6; ++position)
    {
        MemoryConfigStore config;
        ScriptedChooser chooser(Answer::Position, position);
        EXPECT_EQ(SelectLanguage(config, chooser, true), expected[position])
            << "position " << position;
    }
}

TEST_F(LanguageSelection, DialogOffersEveryLanguageByItsOwnName)
{
    MemoryConfigStore config;
    ScriptedChooser chooser(Answer::Dismiss);
    SelectLanguage(config, chooser, false);
    const std::vector<std::u16string> everyLanguage{ u"Deutsch",      u"English",
                                                     u"Espa\u00f1ol", u"Fran\u00e7ais",
                                                     u"Italiano",     u"Portugu\u00eas" };
    EXPECT_EQ(chooser.entries, everyLanguage);
    EXPECT_EQ(chooser.caption, u"Language"); // nothing chosen yet: English
    EXPECT_EQ(chooser.prompt, u"Choose the language of the program:");

    SetCurrentLanguage(1);
    SelectLanguage(config, chooser, true);
    EXPECT_EQ(chooser.caption, u"Sprache"); // the caption follows the current language
    EXPECT_EQ(chooser.entries, everyLanguage);
}

TEST_F(LanguageSelection, ChoiceSurvivesTheNextStart)
{
    MemoryConfigStore config;
    ScriptedChooser first(Answer::Position, 0);
    ASSERT_EQ(SelectLanguage(config, first, false), 1);
    EXPECT_STREQ(LanguageCode(), "de");

    SetCurrentLanguage(kUnset); // a new process
    ScriptedChooser second(Answer::Position, 1);
    EXPECT_EQ(SelectLanguage(config, second, false), 1);
    EXPECT_EQ(second.shown, 0);
    EXPECT_EQ(LString(strings::kDictionary), LString(1, strings::kDictionary));
}

TEST_F(LanguageSelection, ChangeLanguageAsksForARestartOnlyWhenItChanged)
{
    MemoryConfigStore config;
    store(config, 0);
    SetCurrentLanguage(0);
    RecordingSink messages;

    ScriptedChooser toGerman(Answer::Position, 0);
    EXPECT_EQ(ChangeLanguage(config, toGerman, messages), 1);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], LString(1, strings::kRestartProgram));
    EXPECT_EQ(stored(config), 1);

    ScriptedChooser sameAgain(Answer::KeepPreselection);
    EXPECT_EQ(ChangeLanguage(config, sameAgain, messages), 1);
    EXPECT_EQ(sameAgain.preselected, 0);
    ScriptedChooser dismissed(Answer::Dismiss);
    EXPECT_EQ(ChangeLanguage(config, dismissed, messages), 1);
    EXPECT_EQ(messages.texts.size(), 1u);

    EXPECT_FALSE(LanguageChangeMessage(2, 2).has_value());
    EXPECT_EQ(LanguageChangeMessage(1, 0), u"Please exit and restart Program.");
}

} // namespace
} // namespace corvane
