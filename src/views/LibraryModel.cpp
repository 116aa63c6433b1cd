/*
 * Holds the library roots and the bookmark list with its file path. Loading records whether the
 * bookmark file was found damaged and left in place, and saving is refused while that flag is set.
 */
#include "views/LibraryModel.h"

namespace corvane
{

NViewLibrary::NViewLibrary(std::vector<LibraryRoot> roots, std::string bookmarksPath)
  : m_roots(std::move(roots))
  , m_bookmarksPath(std::move(bookmarksPath))
{
}

const LibraryRoot* NViewLibrary::Root(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
    {
        return nullptr;
    }
    return &m_roots[static_cast<size_t>(index)];
}

BookmarkLoad NViewLibrary::LoadBookmarks()
{
    BookmarkLoad load = ReadBookmarks(m_bookmarksPath);
    m_bookmarks = load.links;
    // A later successful load clears the flag again.
    m_keepDamagedFile = load.damagedInPlace;
    return load;
}

Status NViewLibrary::SaveBookmarks()
{
    if (m_keepDamagedFile)
    {
        return Error{ "the damaged bookmark file " + m_bookmarksPath + " is kept unchanged" };
    }
    return WriteBookmarks(m_bookmarksPath, m_bookmarks);
}

} // namespace corvane
