#pragma once

#include "core/NStringArray.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

struct NViewState;

inline constexpr int kDictLetterCount = 26;

// The first characters that count as letter i (0 = A … 25 = Z) on the dictionary's letter
// bar: the capital letter and, for A, C, E, I, N, O, S and U, its accented forms in both
// cases. Letters outside 0 … 25 give an empty group.
std::u16string_view DictLetterGroup(int letter);

// Lower case for the ASCII letters A … Z only; every other character stays as it is.
std::u16string AsciiLower(std::u16string_view text);
// Lower case for the ASCII and Latin-1 capitals (À … Þ but ×), as file names and label
// texts are compared when searching.
std::u16string SearchLower(std::u16string_view text);

// The words of a text line: the parts between blanks, tabs, line breaks, digits,
// brackets of every kind and the punctuation !@#$%^&*_+-=:";'<>?,./~`|\ (empty parts
// dropped).
std::vector<std::u16string> SplitDictWords(std::u16string_view line);

// The words a label's lines add to the index: nothing when the lines hold more than three
// words in all; otherwise each line's first word of three or more characters, and each
// further word of three or more characters that is not a Roman numeral (made only of I, V
// and X).
std::vector<std::u16string> LabelIndexWords(const NStringArray& lines);

// The dictionary page's index: distinct words in the order they were found, compared
// with the ASCII letters folded; the first spelling met is kept.
class NDictIndex
{
  public:
    // False when the index already holds the word (or it is empty).
    bool Add(std::u16string_view word);
    // The words of every label of the view.
    void AddView(const NViewState& view);
    bool Contains(std::u16string_view word) const;

    const std::vector<std::u16string>& Words() const
    {
        return m_words;
    }
    // The words whose first character, ASCII letters folded, is one of the letter's group
    // folded the same way, in index order.
    std::vector<std::u16string> WordsOfLetter(int letter) const;

  private:
    std::vector<std::u16string> m_words;
    std::vector<std::u16string> m_folded;
};

// The view files under a folder (UTF-8 path), as the dictionary walks them: in each folder
// first every sub-folder whose name does not begin with "." (depth first, by name), then
// the folder's own files whose extension is ".set" in any case (by name). Folders that
// cannot be read are skipped; a missing folder gives none.
std::vector<std::string> ListViewFilesDeep(const std::string& folder);

// Whether a view file holds one of the search words: a word (lower-cased) found in the
// lower-cased file name matches without reading the file; otherwise loadView reads the
// file (false when it cannot) and a word found in a lower-cased line of one of its labels
// matches. Words are alternatives.
bool ViewFileMatches(const std::string& path,
                     const std::vector<std::u16string>& words,
                     const std::function<bool(const std::string&, NViewState&)>& loadView);

} // namespace corvane
