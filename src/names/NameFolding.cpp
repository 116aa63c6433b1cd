#include "names/NameFolding.h"

#include "core/Utf.h"

#include <array>

namespace corvane
{
namespace
{

// Base letters of U+00C0 .. U+00FF and U+0100 .. U+017F, upper case where the source is;
// '*' marks a letter written with two ('Æ', 'ß', 'Þ', 'Ĳ', 'Œ'), ' ' a sign that is no
// letter ('×', '÷').
constexpr std::u16string_view kLatin1Bases = u"AAAAAA*CEEEEIIIIDNOOOOO OUUUUY**"
                                             u"aaaaaa*ceeeeiiiidnooooo ouuuuy*y";
constexpr std::u16string_view kExtendedABases = u"AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHh"
                                                u"IiIiIiIiIi**JjKkkLlLlLlLlLlNnNnNnnNnOoOo"
                                                u"Oo**RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYy"
                                                u"YZzZzZzs";

static_assert(kLatin1Bases.size() == 0x40);
static_assert(kExtendedABases.size() == 0x80);

std::u16string_view twoLetterBase(char16_t c)
{
    switch (c)
    {
        case u'Æ':
        case u'æ':
            return u"ae";
        case u'ß':
            return u"ss";
        case u'Þ':
        case u'þ':
            return u"th";
        case u'Ĳ':
        case u'ĳ':
            return u"ij";
        case u'Œ':
        case u'œ':
            return u"oe";
        default:
            return u" ";
    }
}

char16_t lowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Appends the folded form of one UTF-16 unit; blanks are appended as they come and
// squeezed by the caller.
void appendFolded(std::u16string& out, char16_t c)
{
    if (c < 0x80)
    {
        out += isAsciiLetterOrDigit(c) ? lowerAscii(c) : u' ';
        return;
    }
    if (c >= 0x0300 && c <= 0x036F)
    {
        return; // a combining mark: the letter before it stays
    }
    char16_t base = 0;
    if (c >= 0xC0 && c <= 0xFF)
    {
        base = kLatin1Bases[c - 0xC0];
    }
    else if (c >= 0x100 && c <= 0x17F)
    {
        base = kExtendedABases[c - 0x100];
    }
    else if (c < 0xC0 || (c >= 0x2000 && c <= 0x206F) || c == 0x3000)
    {
        base = u' '; // Latin-1 signs, no-break space, dashes, quotes, general punctuation
    }
    else
    {
        out += c;
        return;
    }
    if (base == u'*')
    {
        out += twoLetterBase(c);
        return;
    }
    out += lowerAscii(base);
}

} // namespace

std::u16string FoldName(std::u16string_view name)
{
    std::u16string spread;
    spread.reserve(name.size() + 2);
    for (const char16_t c : name)
    {
        appendFolded(spread, c);
    }
    std::u16string folded;
    folded.reserve(spread.size());
    for (const char16_t c : spread)
    {
        if (c == u' ' && (folded.empty() || folded.back() == u' '))
        {
            continue;
        }
        folded += c;
    }
    if (!folded.empty() && folded.back() == u' ')
    {
        folded.pop_back();
    }
    return folded;
}

std::u16string FoldNameUtf8(std::string_view name)
{
    return FoldName(toUtf16(name));
}

std::u16string_view StripKindWord(std::u16string_view folded)
{
    static constexpr std::array<std::u16string_view, 15> kKindWords = {
        u"m", u"mm",      u"musculus", u"musculi", u"os", u"ossa", u"n",          u"nervus",
        u"a", u"arteria", u"v",        u"vena",    u"l",  u"lig",  u"ligamentum",
    };
    const size_t blank = folded.find(u' ');
    if (blank == std::u16string_view::npos)
    {
        return folded;
    }
    const std::u16string_view first = folded.substr(0, blank);
    for (const std::u16string_view word : kKindWords)
    {
        if (first == word)
        {
            return folded.substr(blank + 1);
        }
    }
    return folded;
}

NameMatch MatchFoldedName(std::u16string_view foldedName, std::u16string_view foldedQuery)
{
    if (foldedQuery.empty() || foldedName.size() < foldedQuery.size())
    {
        return NameMatch::None;
    }
    if (foldedName == foldedQuery)
    {
        return NameMatch::Exact;
    }
    NameMatch best = NameMatch::None;
    for (size_t at = foldedName.find(foldedQuery); at != std::u16string_view::npos;
         at = foldedName.find(foldedQuery, at + 1))
    {
        const bool startsWord = at == 0 || foldedName[at - 1] == u' ';
        const size_t end = at + foldedQuery.size();
        const bool endsWord = end == foldedName.size() || foldedName[end] == u' ';
        if (startsWord && endsWord)
        {
            return NameMatch::WholeWords;
        }
        if (startsWord)
        {
            best = NameMatch::WordPrefix;
        }
        else if (best == NameMatch::None)
        {
            best = NameMatch::Substring;
        }
    }
    if (best == NameMatch::WordPrefix || foldedQuery.find(u' ') == std::u16string_view::npos)
    {
        return best;
    }
    // Several words in another order: each must begin a word of the name.
    size_t start = 0;
    while (start < foldedQuery.size())
    {
        size_t blank = foldedQuery.find(u' ', start);
        if (blank == std::u16string_view::npos)
        {
            blank = foldedQuery.size();
        }
        const std::u16string_view word = foldedQuery.substr(start, blank - start);
        bool found = false;
        for (size_t at = foldedName.find(word); at != std::u16string_view::npos && !found;
             at = foldedName.find(word, at + 1))
        {
            found = at == 0 || foldedName[at - 1] == u' ';
        }
        if (!found)
        {
            return best;
        }
        start = blank + 1;
    }
    return NameMatch::AllWordPrefixes;
}

} // namespace corvane
