#pragma once

#include "core/Result.h"
#include "views/BookmarkFile.h"
#include "views/LibraryFolders.h"
#include "views/NLinkList.h"

#include <string>
#include <vector>

namespace corvane
{

// The view library as the windows share it: the roots (the user's, then the shipped
// read-only one), the program-wide bookmark list with its file, and the folder the user
// chose last, where the next save starts.
class NViewLibrary
{
  public:
    NViewLibrary() = default;
    NViewLibrary(std::vector<LibraryRoot> roots, std::string bookmarksPath);

    const std::vector<LibraryRoot>& Roots() const
    {
        return m_roots;
    }
    // Null for an index outside the roots.
    const LibraryRoot* Root(int index) const;
    // Whether the file lies in a read-only root (a shipped view).
    bool IsReadOnlyFile(const std::string& path) const
    {
        return IsInReadOnlyRoot(m_roots, path);
    }

    NLinkList& Bookmarks()
    {
        return m_bookmarks;
    }
    const NLinkList& Bookmarks() const
    {
        return m_bookmarks;
    }
    const std::string& BookmarksPath() const
    {
        return m_bookmarksPath;
    }
    // Reads the bookmark file (see ReadBookmarks); what was read replaces the list.
    BookmarkLoad LoadBookmarks();
    // Writes the list back. Refused while a damaged file could not be moved aside, so
    // that it is never replaced by what little could be read from it.
    Status SaveBookmarks();

    // The folder chosen last: root index and relative folder ("a/b/").
    int lastRoot = 0;
    std::string lastFolder;
    // The bookmark opened last, -1 for none.
    int lastBookmark = -1;

  private:
    std::vector<LibraryRoot> m_roots;
    std::string m_bookmarksPath;
    NLinkList m_bookmarks;
    bool m_keepDamagedFile = false;
};

} // namespace corvane
