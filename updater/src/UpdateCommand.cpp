/*
 * Turns the update program's arguments into a CommandLine and runs an update without a window.
 * runUpdateCommand reads the installation's languages, settles on one, then hands a clsDownload
 * with the given limits to runUpdate. runUpdate writes each log line to `out`, and its
 * UpdateResult becomes the exit status.
 */
#include "UpdateCommand.h"

#include "UpdateRun.h"

#include "pelgo/clsInicio.h"
#include "pelgo/wizard/LanguageChoice.h"

#include <algorithm>
#include <exception>
#include <ostream>

namespace pelgo::updater {

const char* const kUsage =
    "Usage: Pelgo_Download                          the update window\n"
    "       Pelgo_Download --update [--language CODE]  update without a window, print the log\n"
    "       Pelgo_Download --version | --help\n"
    "Updated data files go beside the program's data, or for an installed package to\n"
    "$XDG_DATA_HOME/pelgo/XML (~/.local/share/pelgo/XML), which every program reads first.\n"
    "Exit status of --update: 0 every newer file updated (or none newer), 1 bad arguments,\n"
    "2 the local or remote update catalogue cannot be loaded, 3 some files could not be updated.\n";

// Reads the arguments left to right and returns at the first one it does not know, with `error`
// set. A later flag never clears an earlier one.
CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--update") {
            line.update = true;
        } else if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--version") {
            line.version = true;
        } else if (argument == "--language" && i + 1 < arguments.size()) {
            line.language = arguments[++i];
        } else if (argument.rfind("--language=", 0) == 0) {
            line.language = argument.substr(std::string_view("--language=").size());
        } else {
            line.error = argument == "--language" ? "--language needs a language code"
                                                  : "unknown argument " + argument;
            return line;
        }
    }
    // Checked after the loop, so the order of --language and --update does not matter.
    if (!line.language.empty() && !line.update)
        line.error = "--language goes with --update";
    return line;
}

int runUpdateCommand(const std::string& language, std::ostream& out, std::ostream& err,
                     const FetchLimits& limits)
{
    try {
        clsInicio languages;
        languages.Inicia();
        std::vector<std::string> codes;
        // Walks the clsInicio language cursor until EOFIdioma, collecting each code.
        for (; !languages.EOFIdioma(); languages.NextIdiomaDisp())
            codes.push_back(languages.GetCDIdiomaDisp());

        // The window preselects the second language; so does the command line.
        std::string chosen = language;
        const int first = wizard::preselectedLanguage(static_cast<int>(codes.size()));
        // A language given on the command line wins. Otherwise the preselected index picks one,
        // unless it is negative.
        if (chosen.empty() && first >= 0)
            chosen = codes[static_cast<std::size_t>(first)];
        // With no languages listed, any choice passes this check.
        if (!codes.empty() && std::find(codes.begin(), codes.end(), chosen) == codes.end()) {
            err << "Pelgo_Download: unknown language " << chosen << "; the installation offers";
            for (const std::string& code : codes)
                err << ' ' << code;
            err << '\n';
            return 1;
        }

        clsDownload download;
        download.setFetchLimits(limits);
        const UpdateResult result =
            runUpdate(download, chosen, [&out](const std::string& line) { out << line << std::endl; });
        if (result == UpdateResult::CatalogueProblem)
            err << download.Problemas() << '\n' << download.problemDetail() << '\n';
        // The UpdateResult's numeric value is the exit status.
        return static_cast<int>(result);
    } catch (const std::exception& error) { // a DataError of the texts, or a fault of the system
        err << error.what() << '\n';
        // A thrown error exits with the same status as a catalogue that cannot be loaded.
        return static_cast<int>(UpdateResult::CatalogueProblem);
    }
}

} // namespace pelgo::updater
