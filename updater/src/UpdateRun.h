#pragma once

// One complete update, the same in the window and on the command line: the
// checking line, every file's line, the closing line.

#include "clsDownload.h"

#include <functional>
#include <string>

namespace pelgo::updater {

// The exit status of `Pelgo_Download --update`.
enum class UpdateResult {
    Complete = 0,         // every newer file was updated, or none was newer
    CatalogueProblem = 2, // the local or the remote catalogue could not be loaded
    SomeFailed = 3,       // at least one file (or the local catalogue) could not be replaced
};

// Runs Inicia(language) and the whole update, handing each log line to `log`;
// a cancelled run stops after the entry under way, says so, and records what
// it replaced. A language missing from the text catalogue is a DataError.
UpdateResult runUpdate(clsDownload& download, const std::string& language,
                       const std::function<void(const std::string&)>& log);

} // namespace pelgo::updater
