/*
 * Maps the view library on disk: it builds roots from the configured folders plus a shipped
 * read-only one, lists the folder tree and the view files of one folder, and turns relative folder
 * strings into real directories or a file back into a root and folder. Every lookup works on
 * canonical paths. A result counts only when its real location lies, component by component, under
 * the root's real location, so symbolic links cannot lead out of a root. ResolveLibraryFolder is
 * the step that ListViews and LibraryViewPath both go through, and names are ordered and compared
 * with ASCII-only case folding.
 */
#include "views/LibraryFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace corvane
{
namespace
{

char foldAscii(char c)
{
    // Only ASCII capitals fold; the bytes of multi-byte UTF-8 characters pass unchanged, so
    // non-ASCII letters compare by their raw bytes.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string withSlash(std::string path)
{
    // An empty path becomes "/", and a path already ending in a slash is returned as it is.
    if (path.empty() || path.back() != '/')
    {
        path += '/';
    }
    return path;
}

// The real location of a path that exists, empty when it cannot be resolved.
fs::path realPath(const fs::path& path)
{
    std::error_code error;
    // canonical needs the path to exist and resolves every link, so a missing path or any resolve
    // error gives the empty path that callers test for.
    fs::path real = fs::canonical(path, error);
    return error ? fs::path() : real;
}

// Whether inner is outer or lies below it (both real paths).
bool isWithin(const fs::path& inner, const fs::path& outer)
{
    // Compares whole components, not characters: "/lib2" is not within "/lib" because "lib2"
    // differs from "lib", while "/lib/a" is within it.
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i)
    {
        if (i == inner.end() || *i != *o)
        {
            return false;
        }
    }
    // Equal paths count as within, so a root holds itself.
    return true;
}

bool isPlainPart(std::string_view part)
{
    // Refuses parts that would step up or stay in place, parts with backslashes or NUL bytes, and
    // empty parts, which is what "//" or a leading "/" produce, so each accepted part names one
    // entry of its directory.
    return !part.empty() && part != "." && part != ".." &&
           part.find('\\') == std::string_view::npos && part.find('\0') == std::string_view::npos;
}

void listLevel(const fs::path& directory,
               const fs::path& realRoot,
               int depth,
               std::vector<FolderNode>& out)
{
    // Depth 0 lists the root's own folders, so at most kMaxFolderDepth levels are built.
    if (depth >= kMaxFolderDepth)
    {
        return;
    }
    std::error_code error;
    // On an open error or an error while advancing, the loop stops, and what was gathered so far
    // is still sorted and kept.
    fs::directory_iterator it(directory, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error))
    {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!IsListedFolderName(name) || !it->is_directory(typeError))
        {
            continue;
        }
        // Example: in root /lib, a link /lib/a/b pointing to /lib has a real path within the root,
        // but the real /lib/a lies within /lib, so b is skipped instead of being listed again and
        // again.
        const fs::path real = realPath(it->path());
        // A link to a place outside the library, or back up to a folder above it (which
        // would never end), is not part of the library.
        if (real.empty() || !isWithin(real, realRoot) || isWithin(realPath(directory), real))
        {
            continue;
        }
        FolderNode node{ name, {} };
        // Children are listed under the entry's own path, while realRoot stays fixed for every
        // level.
        listLevel(it->path(), realRoot, depth + 1, node.children);
        out.push_back(std::move(node));
    }
    // Each call sorts only the level it filled, since out starts empty both for the root and for
    // every node's children.
    std::sort(out.begin(),
              out.end(),
              [](const FolderNode& a, const FolderNode& b)
              { return LessIgnoringCase(a.name, b.name); });
}

} // namespace

std::u16string LibraryRoot::DisplayName() const
{
    return name.empty() ? std::u16string(kUnnamedRoot) : name;
}

std::vector<LibraryRoot> LibraryRootsFrom(const ViewFolderList& folders,
                                          const std::string& programFolder,
                                          std::u16string_view shippedName)
{
    std::vector<LibraryRoot> roots;
    for (size_t i = 0; i < folders.paths.size(); ++i)
    {
        // Names are matched to paths by position; a path without a matching name gets an empty
        // one, which DisplayName shows as kUnnamedRoot. User roots are writable.
        roots.push_back(LibraryRoot{
          withSlash(folders.paths[i]), i < folders.names.size() ? folders.names[i] : u"", false });
    }
    if (!programFolder.empty())
    {
        // The shipped library goes last, and only when the directory exists; a status error counts
        // as absent.
        const std::string shipped = withSlash(programFolder) + "library/";
        std::error_code error;
        if (fs::is_directory(shipped, error))
        {
            roots.push_back(LibraryRoot{ shipped, std::u16string(shippedName), true });
        }
    }
    return roots;
}

bool IsListedFolderName(std::string_view name)
{
    return !name.empty() && name.front() != '.';
}

bool LessIgnoringCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const char x = foldAscii(a[i]);
        const char y = foldAscii(b[i]);
        if (x != y)
        {
            // Folded bytes are compared as unsigned, so UTF-8 lead bytes sort after every ASCII
            // character.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
    }
    if (a.size() != b.size())
    {
        return a.size() < b.size();
    }
    // Only names that are equal after folding reach here; the raw bytes break the tie, so "Abc"
    // comes before "abc" and distinct names never compare equal.
    return a < b;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(),
                      a.end(),
                      b.begin(),
                      [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

std::vector<FolderNode> ListFolderTree(const LibraryRoot& root)
{
    std::vector<FolderNode> nodes;
    const fs::path realRoot = realPath(root.path);
    // A root that is missing or cannot be resolved gives an empty tree; listing starts from the
    // real root so entries compare directly with realRoot.
    if (!realRoot.empty())
    {
        listLevel(realRoot, realRoot, 0, nodes);
    }
    return nodes;
}

std::optional<std::string> ResolveLibraryFolder(const LibraryRoot& root,
                                                std::string_view relativeFolder)
{
    const fs::path realRoot = realPath(root.path);
    if (realRoot.empty())
    {
        return std::nullopt;
    }
    fs::path path = realRoot;
    std::string_view rest = relativeFolder;
    // Example: "a/b/" gives the parts "a" and "b" and ends with rest empty; "" joins nothing and
    // names the root itself; "/a" and "a//b" yield an empty part and are refused.
    while (!rest.empty())
    {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (!isPlainPart(part))
        {
            return std::nullopt;
        }
        path /= fs::path(std::string(part));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // Only the joined path is resolved, so a link anywhere along it is followed, and the result
    // must still land inside the root and be a directory.
    const fs::path real = realPath(path);
    std::error_code error;
    if (real.empty() || !isWithin(real, realRoot) || !fs::is_directory(real, error))
    {
        return std::nullopt;
    }
    // The result is the absolute real directory with a trailing slash, so a file name can be
    // appended directly.
    return withSlash(real.string());
}

std::vector<std::string> ListViews(const LibraryRoot& root, std::string_view relativeFolder)
{
    std::vector<std::string> views;
    const auto folder = ResolveLibraryFolder(root, relativeFolder);
    if (!folder)
    {
        return views;
    }
    std::error_code error;
    fs::directory_iterator it(*folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error))
    {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // The name must be longer than the extension so that the view name is not empty. Hidden
        // files are skipped, the extension matches without regard to ASCII case, and the entry
        // must be a regular file.
        if (name.size() > kViewFileExtension.size() && name.front() != '.' &&
            EqualIgnoringCase(
              std::string_view(name).substr(name.size() - kViewFileExtension.size()),
              kViewFileExtension) &&
            it->is_regular_file(typeError))
        {
            views.push_back(name.substr(0, name.size() - kViewFileExtension.size()));
        }
    }
    std::sort(views.begin(), views.end(), LessIgnoringCase);
    return views;
}

std::optional<std::string> LibraryViewPath(const LibraryRoot& root,
                                           std::string_view relativeFolder,
                                           std::string_view viewName)
{
    const auto folder = ResolveLibraryFolder(root, relativeFolder);
    // The view name must be a single plain part with no "/", so the path stays in the resolved
    // folder.
    if (!folder || !isPlainPart(viewName) || viewName.find('/') != std::string_view::npos)
    {
        return std::nullopt;
    }
    return *folder + std::string(viewName) + std::string(kViewFileExtension);
}

std::optional<LibraryPlace> FindLibraryPlace(const std::vector<LibraryRoot>& roots,
                                             const std::string& filePath)
{
    if (filePath.empty())
    {
        return std::nullopt;
    }
    // Only the file's folder is resolved, so the file itself need not exist, but its folder must.
    const fs::path folder = realPath(fs::path(filePath).parent_path());
    if (folder.empty())
    {
        return std::nullopt;
    }
    // The deepest root holding the file wins: a root may lie inside another one.
    std::optional<LibraryPlace> best;
    size_t bestDepth = 0;
    for (size_t i = 0; i < roots.size(); ++i)
    {
        const fs::path realRoot = realPath(roots[i].path);
        // Depth is the count of path components: "/lib" has 2 ("/" and "lib") and "/lib/shared"
        // has 3.
        const size_t depth = static_cast<size_t>(std::distance(realRoot.begin(), realRoot.end()));
        // For roots "/lib" and "/lib/shared" and a file "/lib/shared/x/v", both roots hold the
        // folder, and the deeper second one wins with the folder "x/". On equal depth the earlier
        // root stays, because the comparison is strict.
        if (!realRoot.empty() && isWithin(folder, realRoot) && (!best || depth > bestDepth))
        {
            // lexically_relative gives "." when the folder is the root itself, which is mapped to
            // the empty folder.
            const std::string relative = folder.lexically_relative(realRoot).generic_string();
            best = LibraryPlace{ static_cast<int>(i),
                                 relative == "." ? std::string() : withSlash(relative) };
            bestDepth = depth;
        }
    }
    return best;
}

bool IsInReadOnlyRoot(const std::vector<LibraryRoot>& roots, const std::string& filePath)
{
    const auto place = FindLibraryPlace(roots, filePath);
    // The index is valid for roots because FindLibraryPlace took it from the same vector.
    return place && roots[static_cast<size_t>(place->root)].readOnly;
}

} // namespace corvane
