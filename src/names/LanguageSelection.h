#pragma once

#include "core/LanguageCodes.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace corvane
{

class NConfigStore;
class NMessageSink;

// What the language dialog shows: a caption, a line saying what it asks, the languages
// of the list by their own names (string 177 of each language's table) and the entry
// to preselect.
struct LanguageDialogRequest
{
    std::u16string_view caption;
    std::u16string_view prompt;
    std::vector<std::u16string_view> entries;
    int preselected = 0; // list position
};

// The language dialog, behind an interface so that the choice is tested without a
// window: returns the list position chosen with OK, or nothing when dismissed.
class NLanguageChooser
{
public:
    virtual ~NLanguageChooser() = default;
    virtual std::optional<int> ChooseLanguage(const LanguageDialogRequest& request) = 0;
};

// List position -> language index: German, English, Spanish, French, Italian,
// Portuguese. Every language with a string table is offered.
inline constexpr std::array<int, kLanguageCount> kLanguageOfListPosition = {1, 0, 2, 4, 5, 3};
inline constexpr int kOfferedLanguageCount = kLanguageCount;

// The dialog for a stored language (negative: nothing stored): caption string 40 and
// the prompt in the current language; the stored language preselected, English when
// nothing is stored, the first entry for a stored value no table has (edited settings).
LanguageDialogRequest MakeLanguageDialogRequest(int storedLanguage);

// Chooses the interface language: the stored "language"/"lang" value when it is 0 or
// more and force is not set, otherwise whatever the dialog returns (the stored value
// when it is dismissed). The result is written back to "lang", becomes the current
// language and is returned; it may be negative (still unset) or above 5 (edited
// settings), which read the English table.
int SelectLanguage(NConfigStore& config, NLanguageChooser& chooser, bool force);

// The message the change-language command shows after SelectLanguage: string 176 in
// the new language when the language changed, nothing otherwise.
std::optional<std::u16string_view> LanguageChangeMessage(int before, int after);

// The change-language command: SelectLanguage with force, then the restart message
// through the sink when the language changed. Returns the language now current.
int ChangeLanguage(NConfigStore& config, NLanguageChooser& chooser, NMessageSink& messages);

} // namespace corvane
