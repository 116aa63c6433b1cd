#include "names/NameTranslation.h"

#include "model/NModel.h"
#include "model/NSystemTable.h"
#include "names/DictEntry.h"
#include "names/DictTable.h"
#include "names/UiStrings.h"

#include <algorithm>

namespace corvane
{
namespace
{

bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Upper case for the letters the dictionary's languages start names with: ASCII and
// the Latin-1 letters (à -> À, é -> É, ÿ -> Ÿ). Anything else stays as it is.
char16_t toUpper(char16_t c)
{
    if (c >= u'a' && c <= u'z')
    {
        return static_cast<char16_t>(c - u'a' + u'A');
    }
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)
    {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c == 0x00FF)
    {
        return 0x0178;
    }
    return c;
}

} // namespace

std::u16string TranslateName(std::u16string_view name, uint32_t systemMask, int language)
{
    std::u16string result;
    if (!name.empty() && language >= 0 && language < kDictColumnCount)
    {
        if (const DictEntry* row = FindDictEntry(name, systemMask))
        {
            result = row->names[static_cast<size_t>(language)];
        }
    }
    if (result.empty())
    {
        result = name;
    }
    if (!result.empty())
    {
        result.front() = toUpper(result.front());
    }
    std::replace(result.begin(), result.end(), u'_', u' ');
    return result;
}

std::u16string TranslateName(std::u16string_view name, uint32_t systemMask)
{
    return TranslateName(name, systemMask, CurrentLanguage());
}

std::u16string ObjectBaseName(std::u16string_view storedName)
{
    std::u16string_view s = storedName;
    if (s.size() > 1 && (s[1] == u'_' || s[1] == u' '))
    {
        s.remove_prefix(2);
    }
    if (s.size() > 2 && s[1] == u'.')
    {
        s.remove_prefix(3);
    }
    while (s.size() > 1 && (isDecimalDigit(s.back()) || isWhiteSpace(s.back()) || s.back() == u'_'))
    {
        s.remove_suffix(1);
    }
    std::u16string base(s);
    std::replace(base.begin(), base.end(), u'_', u' ');
    return base;
}

std::u16string ObjectLatinName(std::u16string_view storedName, uint32_t systemMask)
{
    // A mask beyond the body systems (a mesh that was never given one) has no prefix;
    // the name box and label texts still get the base name.
    const int system = SystemIndex(systemMask);
    std::u16string latin(system < kSystemCount ? SystemInfo(system).prefix : u"");
    latin += ObjectBaseName(storedName);
    return latin;
}

std::u16string ObjectBaseName(const NModel& model, int32_t objectIndex)
{
    if (model.ObjectRecord(objectIndex) == nullptr)
    {
        return {};
    }
    return ObjectBaseName(model.Names(objectIndex)[0]);
}

std::u16string ObjectLatinName(const NModel& model, int32_t objectIndex)
{
    const NObjectRecord* record = model.ObjectRecord(objectIndex);
    if (record == nullptr)
    {
        return {};
    }
    return ObjectLatinName(model.Names(objectIndex)[0], record->contentId);
}

} // namespace corvane
