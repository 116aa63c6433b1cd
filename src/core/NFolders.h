#pragma once

#include "core/NConfigStore.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

// Where the platform keeps things, each ending with a separator.
struct PlatformFolders
{
    std::string programFolder;   // folder of the shipped data set (see ResolveProgramFolder)
    std::string dataHome;        // per-user data location ($XDG_DATA_HOME or its default)
    std::string defaultDataHome; // the platform's default per-user data location
};

// The shipped data set's folder as seen from the executable's folder in an installed
// tree (<prefix>/share/corvane from <prefix>/bin), set by the build.
std::string_view InstalledDataFolderFromBin();

// The folder holding the shipped data set, for an executable in executableFolder: the
// executable's own folder when it holds the object table (a build folder, an unpacked
// tree), else executableFolder + installedRelative when that holds it (an installed
// package), else the executable's folder, so a missing data set is reported there.
// holdsDataSet answers whether a folder (ending with a separator) holds the object table.
std::string ResolveProgramFolder(const std::string& executableFolder,
                                 std::string_view installedRelative,
                                 const std::function<bool(const std::string&)>& holdsDataSet);

// Reads the running executable's folder, the data set's folder and the XDG data locations
// of this process.
PlatformFolders detectPlatformFolders();

// Replaces every "$L" by the two-letter code of the language (English outside 0..5).
std::string SubstituteLanguage(std::string_view text, int languageIndex);

// The program folder (what ships, never changed at run time), the user data folder
// (model data, views, per-user state) and the names of the files in them.
class NFolders
{
public:
    explicit NFolders(PlatformFolders platform);

    const std::string& ProgramFolder() const
    {
        return m_platform.programFolder;
    }
    // <data home>/Ardentis/Corvane 2/; with useDefault, built from the platform's default.
    std::string UserDataFolder(bool useDefault = false) const;
    std::string LocalViewsFolder(int languageIndex) const;
    std::string HelpFilePath() const;
    std::string HelpPagePath(int languageIndex) const;
    std::string LastViewPath() const;
    std::string BookmarksPath() const;
    std::string ExclusionViewPath() const;

private:
    PlatformFolders m_platform;
};

// The view library roots: entry 0 is the local views folder, then the shared folders
// the user named, in order. Paths and display names are parallel lists.
struct ViewFolderList
{
    std::vector<std::string> paths;
    std::vector<std::u16string> names;
};

// Builds the list from the local folder and the "network" keys path1/pathname1, ...,
// stopping at the first empty path.
ViewFolderList LoadViewFolders(const NConfigStore& config, const NFolders& folders,
                               int languageIndex, std::u16string_view localDisplayName);
// Clears the stored shared folders, then writes entries 1.. up to the first empty path.
void SaveViewFolders(NConfigStore& config, const ViewFolderList& list);
// Empties path and display name of every stored number up to the first empty path.
void ClearViewFolders(NConfigStore& config);

} // namespace corvane
