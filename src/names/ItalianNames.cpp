#include "names/ItalianNames.h"

#include "names/DictionarySource.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace corvane
{
namespace detail
{
extern const ItalianNameRow kItalianNameRows[];
extern const size_t kItalianNameRowCount;
} // namespace detail

std::span<const ItalianNameRow> ItalianNameTable()
{
    return { detail::kItalianNameRows, detail::kItalianNameRowCount };
}

std::u16string_view ItalianName(std::u16string_view latinName, uint32_t systemMask)
{
    using Key = std::pair<uint32_t, std::u16string>;
    static const std::map<Key, std::u16string_view> index = []
    {
        std::map<Key, std::u16string_view> rows;
        for (const ItalianNameRow& row : ItalianNameTable())
        {
            rows.emplace(Key{ row.systemMask, FoldDictKey(row.latinKey) }, row.name);
        }
        return rows;
    }();
    const auto found = index.find(Key{ systemMask, FoldDictKey(latinName) });
    return found == index.end() ? std::u16string_view{} : found->second;
}

} // namespace corvane
