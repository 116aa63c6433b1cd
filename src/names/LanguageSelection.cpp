#include "names/LanguageSelection.h"

#include "core/ConfigKeys.h"
#include "core/NConfigStore.h"
#include "core/NMessageSink.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"

#include <cstdint>

namespace corvane
{
namespace
{

constexpr int kEnglish = 0;

// "lang" holds a signed index in an unsigned value; absent reads as -1.
int readStoredLanguage(const NConfigStore& config)
{
    return static_cast<int32_t>(
        config.GetInt(config::kLang.section, config::kLang.key, config::kLang.defaultValue));
}

int listPositionOf(int languageIndex)
{
    for (int position = 0; position < kOfferedLanguageCount; ++position)
    {
        if (kLanguageOfListPosition[static_cast<size_t>(position)] == languageIndex)
        {
            return position;
        }
    }
    return -1;
}

} // namespace

LanguageDialogRequest MakeLanguageDialogRequest(int storedLanguage)
{
    LanguageDialogRequest request;
    request.caption = LString(strings::kLanguage);
    request.prompt = LString(strings::kChooseLanguagePrompt);
    for (int position = 0; position < kOfferedLanguageCount; ++position)
    {
        request.entries.push_back(LString(kLanguageOfListPosition[static_cast<size_t>(position)],
                                          strings::kLanguageName));
    }
    const int wanted = storedLanguage < 0 ? kEnglish : storedLanguage;
    const int position = listPositionOf(wanted);
    request.preselected = position < 0 ? 0 : position;
    return request;
}

int SelectLanguage(NConfigStore& config, NLanguageChooser& chooser, bool force)
{
    int language = readStoredLanguage(config);
    if (language < 0 || force)
    {
        const auto chosen = chooser.ChooseLanguage(MakeLanguageDialogRequest(language));
        // A position outside the fixed map counts as a dismissed dialog.
        if (chosen && *chosen >= 0 && *chosen < kLanguageCount)
        {
            language = kLanguageOfListPosition[static_cast<size_t>(*chosen)];
        }
    }
    config.WriteInt(config::kLang.section, config::kLang.key, static_cast<uint32_t>(language));
    SetCurrentLanguage(language);
    return language;
}

std::optional<std::u16string_view> LanguageChangeMessage(int before, int after)
{
    if (before == after)
    {
        return std::nullopt;
    }
    return LString(after, strings::kRestartProgram);
}

int ChangeLanguage(NConfigStore& config, NLanguageChooser& chooser, NMessageSink& messages)
{
    const int before = CurrentLanguage();
    const int after = SelectLanguage(config, chooser, true);
    if (const auto message = LanguageChangeMessage(before, after))
    {
        messages.ShowMessage(*message, NMessageSink::Kind::Information);
    }
    return after;
}

} // namespace corvane
