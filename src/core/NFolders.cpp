#include "core/NFolders.h"

#include "core/AppIdentity.h"
#include "core/ConfigKeys.h"
#include "core/LanguageCodes.h"
#include "core/Utf.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace corvane
{
namespace
{
// The object table (model/NShippedTables.h names it for the catalog): a folder that holds
// it holds the data set.
constexpr const char* kDataSetMarker = "objects.tbl";

std::string withSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
    {
        folder.push_back('/');
    }
    return folder;
}

std::string numberedKey(const char* prefix, int number)
{
    return std::string(prefix) + std::to_string(number);
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
} // namespace

std::string_view InstalledDataFolderFromBin()
{
#ifdef CORVANE_DATA_FROM_BIN
    return CORVANE_DATA_FROM_BIN;
#else
    return "../share/corvane";
#endif
}

std::string ResolveProgramFolder(const std::string& executableFolder,
                                 std::string_view installedRelative,
                                 const std::function<bool(const std::string&)>& holdsDataSet)
{
    const std::string own = withSeparator(executableFolder);
    if (holdsDataSet(own))
    {
        return own;
    }
    if (!installedRelative.empty())
    {
        const std::string installed = withSeparator(
            std::filesystem::path(own + std::string(installedRelative)).lexically_normal().string());
        if (holdsDataSet(installed))
        {
            return installed;
        }
    }
    return own;
}

PlatformFolders detectPlatformFolders()
{
    PlatformFolders folders;
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string executableFolder =
        error ? std::filesystem::current_path(error).string() : executable.parent_path().string();
    folders.programFolder = ResolveProgramFolder(
        executableFolder, InstalledDataFolderFromBin(), [](const std::string& folder) {
            std::error_code statError;
            return std::filesystem::is_regular_file(folder + kDataSetMarker, statError);
        });

    std::string home = environment("HOME");
    if (home.empty())
    {
        home = "/tmp";
    }
    folders.defaultDataHome = withSeparator(home + "/.local/share");
    // XDG: a relative $XDG_DATA_HOME is invalid and must be ignored.
    const std::string xdg = environment("XDG_DATA_HOME");
    folders.dataHome = (!xdg.empty() && xdg.front() == '/') ? withSeparator(xdg)
                                                            : folders.defaultDataHome;
    return folders;
}

std::string SubstituteLanguage(std::string_view text, int languageIndex)
{
    const std::string code = languageCodeOf(languageIndex);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == 'L')
        {
            out += code;
            ++i;
        }
        else
        {
            out.push_back(text[i]);
        }
    }
    return out;
}

NFolders::NFolders(PlatformFolders platform) : m_platform(std::move(platform))
{
    m_platform.programFolder = withSeparator(m_platform.programFolder);
    m_platform.dataHome = withSeparator(m_platform.dataHome);
    m_platform.defaultDataHome = withSeparator(m_platform.defaultDataHome);
}

std::string NFolders::UserDataFolder(bool useDefault) const
{
    const std::string& home = useDefault ? m_platform.defaultDataHome : m_platform.dataHome;
    return home + kMakerName + "/" + kApplicationName + "/";
}

std::string NFolders::LocalViewsFolder(int languageIndex) const
{
    return SubstituteLanguage(UserDataFolder() + "views/", languageIndex);
}

std::string NFolders::HelpFilePath() const
{
    return ProgramFolder() + kHelpFileName;
}

std::string NFolders::HelpPagePath(int languageIndex) const
{
    const std::string page = SubstituteLanguage("htm/cv2help$L.htm", languageIndex);
    if (page.rfind("http://", 0) == 0)
    {
        return page;
    }
    return ProgramFolder() + page;
}

std::string NFolders::LastViewPath() const
{
    return UserDataFolder() + "default" + kViewExtension;
}

std::string NFolders::BookmarksPath() const
{
    return UserDataFolder() + kApplicationName + ".bm";
}

std::string NFolders::ExclusionViewPath() const
{
    return ProgramFolder() + "f1018.set";
}

ViewFolderList LoadViewFolders(const NConfigStore& config, const NFolders& folders,
                               int languageIndex, std::u16string_view localDisplayName)
{
    ViewFolderList list;
    list.paths.push_back(folders.LocalViewsFolder(languageIndex));
    list.names.emplace_back(localDisplayName);
    for (int n = 1;; ++n)
    {
        const std::u16string name =
            config.GetText(config::kNetwork, numberedKey(config::kFolderNamePrefix, n), u"");
        const std::u16string path =
            config.GetText(config::kNetwork, numberedKey(config::kFolderPathPrefix, n), u"");
        if (path.empty())
        {
            break;
        }
        list.paths.push_back(toUtf8(path));
        list.names.push_back(name);
    }
    return list;
}

void ClearViewFolders(NConfigStore& config)
{
    for (int n = 1;; ++n)
    {
        const std::string pathKey = numberedKey(config::kFolderPathPrefix, n);
        if (config.GetText(config::kNetwork, pathKey, u"").empty())
        {
            break;
        }
        config.WriteText(config::kNetwork, pathKey, u"");
        config.WriteText(config::kNetwork, numberedKey(config::kFolderNamePrefix, n), u"");
    }
}

void SaveViewFolders(NConfigStore& config, const ViewFolderList& list)
{
    ClearViewFolders(config);
    // Entry 0 is the local folder, which is never stored.
    for (size_t i = 1; i < list.paths.size(); ++i)
    {
        if (list.paths[i].empty())
        {
            break;
        }
        const int n = static_cast<int>(i);
        config.WriteText(config::kNetwork, numberedKey(config::kFolderPathPrefix, n),
                         toUtf16(list.paths[i]));
        config.WriteText(config::kNetwork, numberedKey(config::kFolderNamePrefix, n),
                         i < list.names.size() ? list.names[i] : std::u16string());
    }
}

} // namespace corvane
