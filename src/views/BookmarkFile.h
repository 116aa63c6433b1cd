#pragma once

#include "core/Result.h"
#include "views/NLinkList.h"

#include <string>
#include <string_view>

namespace corvane
{

// The program-wide bookmark list lives in a view file whose bookmark chunks are the
// bookmarks (NFolders::BookmarksPath). A missing file is an empty list. A file that
// cannot be read, or that reads with damage (a checksum error, an unknown chunk), is
// never overwritten and never silently emptied: it is moved aside, to path +
// ".damaged" (or, when that exists, path + ".damaged-YYYYMMDD-HHMMSS"), what could be
// read is kept, and the caller tells the user where the old file went.
struct BookmarkLoad
{
    NLinkList links;
    // Where a damaged file was moved; empty when the file was sound or missing.
    std::string movedAsidePath;
    // The file was damaged but could not be moved aside: it stays, and writing the
    // list would replace it, so the caller should not write until the user acts.
    bool damagedInPlace = false;
};

BookmarkLoad ReadBookmarks(const std::string& path);

// Writes the list as a view file, atomically; on failure the old file is untouched.
// Bookmarks without a folder name get the default one first, in the list as well.
Status WriteBookmarks(const std::string& path, NLinkList& links);

// Where the kind of a location leads, by the site its address belongs to.
enum class BookmarkSite
{
    kOther = 0,
    kEncyclopaedia = 1,
    kVideo = 2,
    kSearch = 3,
    kMeshEntry = 4,
};
BookmarkSite BookmarkSiteOf(std::u16string_view location);

// Whether a bookmark's location may be opened: an absolute http or https address with a
// host and no blank or control character. Anything else (file:, javascript:, a program
// path) is never navigated to.
bool IsOpenableBookmarkAddress(std::u16string_view location);

// The bookmark inventory: one line per bookmark, "name<TAB>location", for the look-up
// panel's list of every bookmark.
std::u16string BookmarkInventory(const NLinkList& links);

} // namespace corvane
