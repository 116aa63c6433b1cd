#pragma once

#include "views/LibraryFolders.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane
{

// The outcome of a folder or file operation of the view library: success with the
// relative path or file it produced, or the interface string to show and a detail for
// the log. A failed operation leaves the files as they were.
class LibraryStatus
{
  public:
    static LibraryStatus Success(std::string result = {});
    static LibraryStatus Failure(int messageId, std::string detail = {});

    bool ok() const
    {
        return m_messageId < 0;
    }
    explicit operator bool() const
    {
        return ok();
    }
    // The interface string id (strings::k...) of the message; -1 on success.
    int MessageId() const
    {
        return m_messageId;
    }
    // On success what the operation made (a relative folder "a/b/", a file path).
    const std::string& Result() const
    {
        return m_text;
    }
    // On failure why, for a person reading the log.
    const std::string& Detail() const
    {
        return m_text;
    }

  private:
    int m_messageId = -1;
    std::string m_text;
};

// Longest file name the file systems the program runs on take, in bytes.
inline constexpr size_t kMaxFileNameBytes = 255;

// Whether a folder name is refused ("Name is Illegal."): empty after trimming blanks,
// containing "/", "\", "." or any control character (a tab included), or longer than a
// file name may be.
bool IsIllegalFolderName(std::u16string_view name);

// The name a view is saved under: blanks trimmed, every ".", "/", "\" and control
// character replaced by "_", cut (at a character boundary) so that the file name with
// the extension fits; nullopt when nothing is left.
std::optional<std::string> ViewFileNameFor(std::u16string_view name);

// The name a new folder gets in parent (an existing directory): name itself when free,
// else "%s (%d)" with the first free n, counting from one above the number written
// between "(" and ")" in name (from 2 when there is none) up to 1000; nullopt when all
// are taken.
std::optional<std::string> FreeFolderName(const std::string& parentDirectory,
                                          const std::string& name);

// Folder operations. Folders are relative to the root as ListFolderTree gives them.
// On success NewFolder's and RenameFolder's result is the new relative path ("a/b/").
LibraryStatus NewFolder(const LibraryRoot& root,
                        std::string_view parentFolder,
                        std::u16string_view name);
LibraryStatus RenameFolder(const LibraryRoot& root,
                           std::string_view folder,
                           std::u16string_view newName);
// Removes the folder only when it is empty ("Cannot delete folder.\nFolder is not empty.").
LibraryStatus DeleteFolder(const LibraryRoot& root, std::string_view folder);

// View file operations; views are named without the extension. The result is the path
// of the file afterwards.
LibraryStatus DeleteViewFile(const LibraryRoot& root,
                             std::string_view folder,
                             std::string_view viewName);
LibraryStatus RenameViewFile(const LibraryRoot& root,
                             std::string_view folder,
                             std::string_view viewName,
                             std::u16string_view newName);
// Moves the view, under the same file name, to another root and folder. Moving onto the
// folder it is in (compared without regard to case) does nothing and succeeds; an
// existing file of that name in the target is never replaced.
LibraryStatus MoveViewFile(const LibraryRoot& root,
                           std::string_view folder,
                           std::string_view viewName,
                           const LibraryRoot& targetRoot,
                           std::string_view targetFolder);

} // namespace corvane
