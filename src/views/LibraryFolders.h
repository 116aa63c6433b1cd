#pragma once

#include "core/AppIdentity.h"
#include "core/NFolders.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

// Every file of a library folder ending with the view extension is one view.
inline constexpr std::string_view kViewFileExtension = kViewExtension;
// Shown for a root that has no display name.
inline constexpr std::u16string_view kUnnamedRoot = u"???";

// One root of the view library: a folder on disk, its display name, and whether the
// program may write into it (the shipped starter library may not).
struct LibraryRoot
{
    std::string path; // ends with "/"
    std::u16string name;
    bool readOnly = false;

    // The display name, "???" when there is none.
    std::u16string DisplayName() const;
};

// The user's roots (the local views folder and the shared folders, in order), then the
// shipped library under programFolder + "library/" when that folder exists, read-only,
// named shippedName.
std::vector<LibraryRoot> LibraryRootsFrom(const ViewFolderList& folders,
                                          const std::string& programFolder,
                                          std::u16string_view shippedName);

// A folder below a root and the folders below it, in the order a user expects.
struct FolderNode
{
    std::string name;
    std::vector<FolderNode> children;
};

// Whether a directory entry of this name is shown as a folder: not hidden (a name
// beginning with "."), not empty.
bool IsListedFolderName(std::string_view name);

// Orders names alphabetically without regard to case (ASCII letters folded; ties broken
// by the bytes, so the order is total).
bool LessIgnoringCase(std::string_view a, std::string_view b);
// Equal without regard to ASCII case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// The folders below the root, recursively: directories only, hidden ones and ones whose
// real place is outside the root (a symbolic link out of the library) left out, each
// level in LessIgnoringCase order. At most kMaxFolderDepth levels deep.
inline constexpr int kMaxFolderDepth = 32;
std::vector<FolderNode> ListFolderTree(const LibraryRoot& root);

// The views of one folder of a root (relativeFolder as the tree builds it: names joined
// with "/", a trailing "/", empty for the root itself): file names without the
// extension, in LessIgnoringCase order. Empty when the folder is not inside the root.
std::vector<std::string> ListViews(const LibraryRoot& root, std::string_view relativeFolder);

// The directory of relativeFolder below the root, when it names a place inside the root
// that exists: no "..", ".", empty or absolute parts, no backslash, and its real
// location (symbolic links resolved) still under the root's real location.
std::optional<std::string> ResolveLibraryFolder(const LibraryRoot& root,
                                                std::string_view relativeFolder);

// The path of view name (without extension) in a folder, when the folder resolves.
std::optional<std::string> LibraryViewPath(const LibraryRoot& root,
                                           std::string_view relativeFolder,
                                           std::string_view viewName);

// Which library root and folder a file lies in: the index of the first root whose real
// location holds it, and its folder relative to that root ("a/b/", empty for the root).
struct LibraryPlace
{
    int root = -1;
    std::string relativeFolder;
};
std::optional<LibraryPlace> FindLibraryPlace(const std::vector<LibraryRoot>& roots,
                                             const std::string& filePath);

// Whether a file lies under a read-only root.
bool IsInReadOnlyRoot(const std::vector<LibraryRoot>& roots, const std::string& filePath);

} // namespace corvane
