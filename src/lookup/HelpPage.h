#pragma once

#include <optional>
#include <string>

namespace corvane
{

class NFolders;

// The help page to show in a language (index 0 … 5): its own page when that file
// exists, else the English page, else nothing (the help is not installed). A page name
// that is a web address is taken as it is.
std::optional<std::string> HelpPageToShow(const NFolders& folders, int languageIndex);

} // namespace corvane
