/*
 * Carries out changes to the library's files: making, renaming and deleting folders, and deleting,
 * renaming and moving view files, each returning a LibraryStatus. Every operation first refuses
 * read-only roots. It then resolves its folders through ResolveLibraryFolder or LibraryViewPath so
 * that all paths stay inside a root, and only after that touches the disk. Folder names typed by
 * the user are checked, view names are repaired, and both are held to kMaxFileNameBytes. Moving
 * and renaming a view go through a link-then-unlink step that does not overwrite an existing file.
 */
#include "views/LibraryOperations.h"

#include "core/Utf.h"
#include "names/StringIds.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvane
{
namespace
{

bool isControl(char16_t c)
{
    // Counts C0 controls, tab and newline included, and DEL; every other code point passes.
    return c < 0x20 || c == 0x7f;
}

std::u16string_view trimBlanks(std::u16string_view text)
{
    // Only the ASCII space and the ideographic space U+3000 are trimmed. A tab stays, and is later
    // refused or replaced as a control character.
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\u3000'))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\u3000'))
    {
        text.remove_suffix(1);
    }
    return text;
}

bool pathExists(const std::string& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is missing still counts as a
    // taken name.
    return fs::exists(fs::symlink_status(path, error));
}

LibraryStatus refuseReadOnly(const LibraryRoot& root, int messageId)
{
    return LibraryStatus::Failure(messageId, "the library " + root.path + " is read-only");
}

// Parent of a relative folder "a/b/" → "a/", name "b".
std::pair<std::string, std::string> splitFolder(std::string_view folder)
{
    std::string path(folder);
    if (!path.empty() && path.back() == '/')
    {
        path.pop_back();
    }
    // Examples: "a/b/" gives ("a/", "b"); "b/" gives ("", "b"), with the root as parent; "" gives
    // ("", ""), which callers refuse because the name is empty.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
    {
        return { std::string(), path };
    }
    return { path.substr(0, slash + 1), path.substr(slash + 1) };
}

// Cuts UTF-8 text to at most maxBytes without splitting a character.
std::string cutUtf8(std::string text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
    {
        return text;
    }
    size_t end = maxBytes;
    // Backs up while the byte at the cut is a continuation byte (10xxxxxx), so the cut lands
    // before a lead byte. For "é" (two bytes) with maxBytes 1, the result is empty.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    text.resize(end);
    return text;
}

// Gives the file at from the name to without ever replacing a file there: a hard link
// refuses an existing name, then the old name goes. Across file systems the bytes are
// copied (refused when the name exists) and the source removed after the copy.
bool moveFileNoReplace(const std::string& from, const std::string& to, std::string& why)
{
    // link fails with EEXIST when to already exists, which keeps an existing file from being
    // replaced.
    if (::link(from.c_str(), to.c_str()) == 0)
    {
        if (::unlink(from.c_str()) != 0)
        {
            // If the old name cannot be removed, the new link is taken away again so the file
            // keeps only its old name.
            why = std::strerror(errno);
            ::unlink(to.c_str());
            return false;
        }
        return true;
    }
    // Only cross-device links or links the file system does not support fall back to copying; any
    // other error, EEXIST included, fails.
    if (errno != EXDEV && errno != EPERM && errno != ENOTSUP)
    {
        why = std::strerror(errno);
        return false;
    }
    std::error_code error;
    // copy_options::none makes the copy fail when to exists.
    if (!fs::copy_file(from, to, fs::copy_options::none, error))
    {
        why = error.message();
        return false;
    }
    if (!fs::remove(from, error))
    {
        why = error.message();
        // If the source cannot be removed, the copy is dropped and only the original stays.
        fs::remove(to, error);
        return false;
    }
    return true;
}

} // namespace

LibraryStatus LibraryStatus::Success(std::string result)
{
    LibraryStatus status;
    // A default status has message id -1, which ok() reads as success; the one text field holds
    // the result here and the detail in Failure.
    status.m_text = std::move(result);
    return status;
}

LibraryStatus LibraryStatus::Failure(int messageId, std::string detail)
{
    LibraryStatus status;
    status.m_messageId = messageId;
    status.m_text = std::move(detail);
    return status;
}

bool IsIllegalFolderName(std::u16string_view name)
{
    const std::u16string_view trimmed = trimBlanks(name);
    // Length and characters are checked on the untrimmed name. Any "." is refused, so "a.b" is
    // illegal, not only "." and "..".
    if (trimmed.empty() || toUtf8(name).size() > kMaxFileNameBytes)
    {
        return true;
    }
    for (const char16_t c : name)
    {
        if (c == u'/' || c == u'\\' || c == u'.' || isControl(c))
        {
            return true;
        }
    }
    return false;
}

std::optional<std::string> ViewFileNameFor(std::u16string_view name)
{
    std::u16string safe(trimBlanks(name));
    // Unlike folder names, view names are repaired rather than refused: "my.view/2" becomes
    // "my_view_2".
    for (char16_t& c : safe)
    {
        if (c == u'.' || c == u'/' || c == u'\\' || isControl(c))
        {
            c = u'_';
        }
    }
    if (safe.empty())
    {
        return std::nullopt;
    }
    // Room is left for the extension, so that the whole file name fits in kMaxFileNameBytes.
    return cutUtf8(toUtf8(safe), kMaxFileNameBytes - kViewFileExtension.size());
}

std::optional<std::string> FreeFolderName(const std::string& parentDirectory,
                                          const std::string& name)
{
    // parentDirectory ends with "/" as ResolveLibraryFolder returns it, so the two strings are
    // joined directly.
    if (!pathExists(parentDirectory + name))
    {
        return name;
    }
    int first = 2;
    const size_t open = name.rfind('(');
    const size_t close = name.rfind(')');
    // A trailing number is read only when the last "(" comes before the last ")" with something
    // between them, and only up to four digits, so stoi cannot overflow. For "Notes (3)", counting
    // starts at 4 and the first try is "Notes (3) (4)".
    if (open != std::string::npos && close != std::string::npos && close > open + 1)
    {
        const std::string digits = name.substr(open + 1, close - open - 1);
        if (digits.size() < 5 && digits.find_first_not_of("0123456789") == std::string::npos)
        {
            first = std::stoi(digits) + 1;
        }
    }
    // A start above 1000, as from "(2000)", tries nothing and gives nullopt.
    for (int n = first; n <= 1000; ++n)
    {
        std::string candidate = name + " (" + std::to_string(n) + ")";
        // Candidates never get shorter as n grows, so the first one that is too long ends the
        // search.
        if (candidate.size() > kMaxFileNameBytes)
        {
            return std::nullopt;
        }
        if (!pathExists(parentDirectory + candidate))
        {
            return candidate;
        }
    }
    return std::nullopt;
}

LibraryStatus NewFolder(const LibraryRoot& root,
                        std::string_view parentFolder,
                        std::u16string_view name)
{
    if (root.readOnly)
    {
        return refuseReadOnly(root, strings::kLibraryReadOnly);
    }
    if (IsIllegalFolderName(name))
    {
        return LibraryStatus::Failure(strings::kNameIsIllegal, "illegal folder name");
    }
    const auto parent = ResolveLibraryFolder(root, parentFolder);
    if (!parent)
    {
        return LibraryStatus::Failure(strings::kNameIsIllegal,
                                      "the parent folder is not in the library");
    }
    // The trimmed name is used, with a number added when it is taken.
    const auto free = FreeFolderName(*parent, toUtf8(trimBlanks(name)));
    if (!free)
    {
        return LibraryStatus::Failure(strings::kNameIsIllegal, "no free folder name");
    }
    std::error_code error;
    if (!fs::create_directory(*parent + *free, error))
    {
        return LibraryStatus::Failure(strings::kNameIsIllegal, error.message());
    }
    // The result is parentFolder as the caller gave it plus the chosen name, a relative path.
    return LibraryStatus::Success(std::string(parentFolder) + *free + "/");
}

LibraryStatus RenameFolder(const LibraryRoot& root,
                           std::string_view folder,
                           std::u16string_view newName)
{
    if (root.readOnly)
    {
        return refuseReadOnly(root, strings::kErrorOnRenaming);
    }
    const auto [parentFolder, oldName] = splitFolder(folder);
    const auto parent = ResolveLibraryFolder(root, parentFolder);
    // Both the parent and the folder itself must resolve inside the root; an empty last part means
    // the root, which cannot be renamed.
    if (oldName.empty() || !parent || !ResolveLibraryFolder(root, folder) ||
        IsIllegalFolderName(newName))
    {
        return LibraryStatus::Failure(strings::kErrorOnRenaming, "illegal folder or name");
    }
    const std::string target = toUtf8(trimBlanks(newName));
    if (target == oldName)
    {
        return LibraryStatus::Success(std::string(folder));
    }
    // A case-only change is a rename onto the same directory on some file systems.
    if (pathExists(*parent + target) && !EqualIgnoringCase(target, oldName))
    {
        return LibraryStatus::Failure(strings::kErrorOnRenaming, "the name is taken");
    }
    std::error_code error;
    // The rename works in the parent's real directory, using the old name as given.
    fs::rename(*parent + oldName, *parent + target, error);
    if (error)
    {
        return LibraryStatus::Failure(strings::kErrorOnRenaming, error.message());
    }
    return LibraryStatus::Success(parentFolder + target + "/");
}

LibraryStatus DeleteFolder(const LibraryRoot& root, std::string_view folder)
{
    if (root.readOnly)
    {
        return refuseReadOnly(root, strings::kLibraryReadOnly);
    }
    const auto [parentFolder, name] = splitFolder(folder);
    const auto parent = ResolveLibraryFolder(root, parentFolder);
    if (name.empty() || !parent || !ResolveLibraryFolder(root, folder))
    {
        return LibraryStatus::Failure(strings::kFolderNotEmpty, "not a folder of the library");
    }
    // rmdir removes an empty directory only; a link is not a directory to it.
    if (::rmdir((*parent + name).c_str()) != 0)
    {
        // Any failure, whether the folder is not empty or anything else, is shown with the
        // not-empty message, and errno gives the detail.
        return LibraryStatus::Failure(strings::kFolderNotEmpty, std::strerror(errno));
    }
    // On success the result is the parent's relative folder.
    return LibraryStatus::Success(std::string(parentFolder));
}

LibraryStatus DeleteViewFile(const LibraryRoot& root,
                             std::string_view folder,
                             std::string_view viewName)
{
    if (root.readOnly)
    {
        return refuseReadOnly(root, strings::kCannotDeleteView);
    }
    const auto path = LibraryViewPath(root, folder, viewName);
    // errno is read only when unlink has just failed; when no path resolved, a fixed detail is
    // used instead.
    if (!path || ::unlink(path->c_str()) != 0)
    {
        return LibraryStatus::Failure(strings::kCannotDeleteView,
                                      path ? std::strerror(errno) : "not a view of the library");
    }
    return LibraryStatus::Success(*path);
}

LibraryStatus RenameViewFile(const LibraryRoot& root,
                             std::string_view folder,
                             std::string_view viewName,
                             std::u16string_view newName)
{
    if (root.readOnly)
    {
        return refuseReadOnly(root, strings::kErrorOnRenaming);
    }
    const auto path = LibraryViewPath(root, folder, viewName);
    const auto fileName = ViewFileNameFor(newName);
    if (!path || !fileName)
    {
        return LibraryStatus::Failure(strings::kErrorOnRenaming, "illegal view or name");
    }
    // The repaired name goes through LibraryViewPath too, so the target is built by the same rules
    // as the source.
    const auto target = LibraryViewPath(root, folder, *fileName);
    if (!target)
    {
        return LibraryStatus::Failure(strings::kErrorOnRenaming, "illegal name");
    }
    // Renaming to the same file name succeeds without touching the disk.
    if (*target == *path)
    {
        return LibraryStatus::Success(*path);
    }
    std::string why;
    if (!moveFileNoReplace(*path, *target, why))
    {
        return LibraryStatus::Failure(strings::kErrorOnRenaming, why);
    }
    return LibraryStatus::Success(*target);
}

LibraryStatus MoveViewFile(const LibraryRoot& root,
                           std::string_view folder,
                           std::string_view viewName,
                           const LibraryRoot& targetRoot,
                           std::string_view targetFolder)
{
    const std::string name(viewName);
    if (root.readOnly || targetRoot.readOnly)
    {
        // When both roots are read-only, the detail names the source root.
        return refuseReadOnly(root.readOnly ? root : targetRoot, strings::kCopyFailure);
    }
    const auto path = LibraryViewPath(root, folder, viewName);
    const auto target = LibraryViewPath(targetRoot, targetFolder, viewName);
    if (!path || !target)
    {
        return LibraryStatus::Failure(strings::kCopyFailure, name);
    }
    // The full paths are compared without regard to case, so a move that would only change letter
    // case counts as no move.
    if (EqualIgnoringCase(*path, *target))
    {
        return LibraryStatus::Success(*path);
    }
    std::string why;
    if (!moveFileNoReplace(*path, *target, why))
    {
        return LibraryStatus::Failure(strings::kCopyFailure, name + ": " + why);
    }
    return LibraryStatus::Success(*target);
}

} // namespace corvane
