#include "lookup/HelpPage.h"

#include "core/NFolders.h"
#include "lookup/AddressPolicy.h"

#include <filesystem>
#include <system_error>

namespace corvane
{

namespace
{
bool isInstalled(const std::string& page)
{
    if (IsWebAddress(page))
    {
        return true;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(page, error);
}
} // namespace

std::optional<std::string> HelpPageToShow(const NFolders& folders, int languageIndex)
{
    for (const int language : { languageIndex, 0 })
    {
        std::string page = folders.HelpPagePath(language);
        if (isInstalled(page))
        {
            return page;
        }
    }
    return std::nullopt;
}

} // namespace corvane
