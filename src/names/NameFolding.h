#pragma once

#include <string>
#include <string_view>

namespace corvane
{

// The form in which names are compared when a user types them: lower case, accents and
// other marks off ("é" -> "e", "ß" -> "ss", "æ" -> "ae", "ø" -> "o"), every hyphen,
// apostrophe and other punctuation read as a blank, runs of blanks made one, none at
// either end. Letters outside Latin-1 and Latin Extended-A stay as they are; combining
// marks are dropped. "Côte" and "cote", "M.-biceps" and "m biceps" fold alike.
std::u16string FoldName(std::u16string_view name);
// The same for UTF-8 text (invalid bytes are read as U+FFFD and kept).
std::u16string FoldNameUtf8(std::string_view name);

// A folded name without a leading Latin kind word ("m", "mm", "musculus", "musculi", "os",
// "ossa", "n", "nervus", "a", "arteria", "v", "vena", "l", "lig", "ligamentum"): what is
// left of "m biceps brachii" is "biceps brachii". A name that is nothing but the kind word
// stays as it is.
std::u16string_view StripKindWord(std::u16string_view folded);

// How well a folded query matches a folded name, best first. Both are FoldName results.
enum class NameMatch
{
    Exact,           // the whole name
    WholeWords,      // one or more whole words of the name, in order ("biceps")
    WordPrefix,      // the beginning of a word, may run on over later words ("bicep")
    AllWordPrefixes, // every word of the query begins some word of the name, any order
    Substring,       // anywhere inside a word ("ceps")
    None,
};
NameMatch MatchFoldedName(std::u16string_view foldedName, std::u16string_view foldedQuery);

} // namespace corvane
