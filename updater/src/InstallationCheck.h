#pragma once

// A fetched data file seen by the data set's own checks (the ones
// pelgo-datacheck runs) before it may replace the file in place.

#include "pelgo/ProgramFolder.h"

#include <string>

namespace pelgo::updater {

// The problems the data checks find in XML/<name>.xml when `content` takes
// the place of the file in the data of `folders` (the installed files with
// the user's updated ones), and that they do not find in the file in place
// now (so a fault the data already has does not block its repair). "" when
// there are none, else the first of them. The data is not touched: the
// checks run on a temporary folder that links to its other files.
std::string newDataProblems(const DataFolders& folders, const std::string& name, const std::string& content);

} // namespace pelgo::updater
