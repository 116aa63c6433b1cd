/*
 * Reads and writes the bookmark list as a view file that carries only bookmarks, and moves a
 * damaged file aside so a fresh one can be written. It also classifies bookmark addresses and
 * lists bookmarks as tab-separated text.
 */
#include "views/BookmarkFile.h"

#include "core/NMessageSink.h"
#include "core/Utf.h"
#include "lookup/AddressPolicy.h"
#include "lookup/SiteKind.h"
#include "views/NImageList.h"
#include "views/ViewFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace corvane
{
namespace
{

// Counts what the reader reports: any message means the file is damaged.
class DamageCounter : public NMessageSink
{
  public:
    void ShowMessage(std::u16string_view, Kind) override
    {
        ++count;
    }
    int count = 0;
};

std::string datedSuffix()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, ".damaged-%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the damaged file aside without replacing anything; the new path, empty on failure.
std::string moveAside(const std::string& path)
{
    std::error_code error;
    // The plain ".damaged" name is tried first, then one with the local time in the
    // ".damaged-%Y%m%d-%H%M%S" form. A candidate is skipped if anything exists there, even a
    // dangling link, because symlink_status does not follow links.
    for (const std::string& candidate : { path + ".damaged", path + datedSuffix() })
    {
        if (fs::exists(fs::symlink_status(candidate, error)))
        {
            continue;
        }
        // A failed rename moves on to the next candidate; when both fail, the result is empty.
        fs::rename(path, candidate, error);
        if (!error)
        {
            return candidate;
        }
    }
    return {};
}

} // namespace

BookmarkLoad ReadBookmarks(const std::string& path)
{
    BookmarkLoad load;
    std::error_code error;
    // A missing file is not damage: the load comes back empty, with nothing moved.
    if (!fs::exists(fs::symlink_status(path, error)))
    {
        return load;
    }
    NViewState view;
    DamageCounter damage;
    ViewReadOptions options;
    options.messages = &damage;
    const Result<int32_t> read = LoadView(view, path, options);
    if (read.ok())
    {
        // Links are taken only after a successful read; a file read with messages keeps its links
        // but is still moved aside.
        load.links = view.bookmarks;
    }
    if (!read.ok() || damage.count > 0)
    {
        load.movedAsidePath = moveAside(path);
        // Set only when no aside name could be used, meaning the damaged file is still at path.
        load.damagedInPlace = load.movedAsidePath.empty();
    }
    return load;
}

Status WriteBookmarks(const std::string& path, NLinkList& links)
{
    NViewState view;
    view.bookmarks = links;
    const Status saved = SaveView(view, path, ProgramImageList());
    if (saved)
    {
        // After a successful save, the caller gets the bookmarks as they stand after SaveView; on
        // failure, links stay as passed.
        links = view.bookmarks;
    }
    return saved;
}

BookmarkSite BookmarkSiteOf(std::u16string_view location)
{
    return static_cast<BookmarkSite>(SiteKindOf(toUtf8(location)));
}

bool IsOpenableBookmarkAddress(std::u16string_view location)
{
    for (const char16_t c : location)
    {
        // Any control character, space or DEL rejects the address before the web-address check;
        // e.g. "a b" fails at the space.
        if (c <= 0x20 || c == 0x7f)
        {
            return false;
        }
    }
    return IsWebAddress(toUtf8(location));
}

std::u16string BookmarkInventory(const NLinkList& links)
{
    std::u16string text;
    for (const NLink& link : links)
    {
        // Writes one line per link: texts[1], a tab, then texts[2]; texts[0] is not written.
        text += link.texts[1];
        text += u'\t';
        text += link.texts[2];
        text += u'\n';
    }
    return text;
}

} // namespace corvane
