#pragma once

// Pelgo_Download's command line: `--update [--language CODE]` runs the update
// without a window and prints the log.

#include "Fetch.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace pelgo::updater {

struct CommandLine {
    bool update = false;
    bool help = false;
    bool version = false;
    std::string language; // "" for the language the window preselects
    std::string error;    // "" when the arguments are understood
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

extern const char* const kUsage;

// Runs the update and returns the exit status (see UpdateResult); 1 for a
// language the installation does not offer. A fault that stops the run (a
// text missing from the catalogue) is reported on `err` with status 2.
int runUpdateCommand(const std::string& language, std::ostream& out, std::ostream& err,
                     const FetchLimits& limits = {});

} // namespace pelgo::updater
