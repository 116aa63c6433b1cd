#include "names/DictTable.h"

#include "core/Utf.h"
#include "names/DictionarySource.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace corvane
{
namespace detail
{
// Generated from data/dictionary.tsv (see dictionary.cmake).
extern const DictEntry kDictionaryRows[];
extern const size_t kDictionaryRowCount;
} // namespace detail

namespace
{

struct IndexKey
{
    uint32_t mask;
    std::u16string foldedKey;

    bool operator==(const IndexKey&) const = default;
};

struct IndexKeyHash
{
    size_t operator()(const IndexKey& key) const
    {
        return std::hash<std::u16string>{}(key.foldedKey) ^
               (size_t{ key.mask } * 0x9E3779B97F4A7C15ull);
    }
};

using DictIndex = std::unordered_map<IndexKey, const DictEntry*, IndexKeyHash>;

DictIndex buildIndex()
{
    DictIndex index;
    index.reserve(detail::kDictionaryRowCount);
    for (const DictEntry& row : DictTable())
    {
        // Pairs are unique (the build checks); were they not, the last row would win,
        // as it does in a walk of the whole table.
        index.insert_or_assign(IndexKey{ row.systemMask, FoldDictKey(row.latinKey) }, &row);
    }
    return index;
}

// Folds a name the way keys are folded, except that "_" stays: a key is compared with
// its underscores read as blanks, so a name that holds "_" matches no key.
std::u16string foldName(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& c : folded)
    {
        if (c >= u'A' && c <= u'Z')
        {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return folded;
}

} // namespace

std::span<const DictEntry> DictTable()
{
    return { detail::kDictionaryRows, detail::kDictionaryRowCount };
}

const DictEntry* FindDictEntry(std::u16string_view name, uint32_t mask)
{
    static const DictIndex index = buildIndex();
    if (name.find(u'_') != std::u16string_view::npos)
    {
        return nullptr;
    }
    const auto it = index.find(IndexKey{ mask, foldName(name) });
    return it == index.end() ? nullptr : it->second;
}

std::string DictionaryTableText()
{
    std::string text(kDictSourceHeader);
    text += '\n';
    for (const DictEntry& row : DictTable())
    {
        text += DictSystemCode(row.systemMask);
        text += '\t';
        text += toUtf8(row.latinKey);
        for (const std::u16string_view name : row.names)
        {
            text += '\t';
            text += toUtf8(name);
        }
        text += '\n';
    }
    return text;
}

} // namespace corvane
