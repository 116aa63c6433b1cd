#pragma once

#include "model/NModel.h"

#include <string>

namespace corvane::app
{

// Builds the catalog from the tables in the program folder, for the command-line
// modes that describe the shipped model. Prints why to standard error and returns
// false when the tables cannot be read.
bool LoadShippedCatalog(NModel& model, std::string& programFolder);

} // namespace corvane::app
