#include "names/UiStrings.h"

#include "core/LanguageCodes.h"
#include "names/UiStringData.h"

#include <atomic>
#include <cassert>

namespace corvane
{
namespace
{

std::atomic<int> g_currentLanguage{-1};

} // namespace

int CurrentLanguage()
{
    return g_currentLanguage.load(std::memory_order_relaxed);
}

void SetCurrentLanguage(int languageIndex)
{
    g_currentLanguage.store(languageIndex, std::memory_order_relaxed);
}

std::u16string_view LString(int id)
{
    return LString(kCurrentLanguage, id);
}

std::u16string_view LString(int languageIndex, int id)
{
    assert(id >= 0 && id < kUiStringCount &&
           "LString(): expected an id from 0 to kUiStringCount - 1");
    if (id < 0 || id >= kUiStringCount)
    {
        return {};
    }
    if (languageIndex == kCurrentLanguage)
    {
        languageIndex = CurrentLanguage();
    }
    if (languageIndex < 0 || languageIndex >= kLanguageCount)
    {
        languageIndex = 0;
    }
    return detail::kUiStringTable[static_cast<size_t>(languageIndex)][static_cast<size_t>(id)];
}

const char* LanguageCode()
{
    return languageCodeOf(CurrentLanguage());
}

} // namespace corvane
