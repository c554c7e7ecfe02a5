// pelgo-size: sizes soft-starters from JSON cases through the wizard's own
// step logic, with the screens' defaults, validation and messages.

#include "Batch.h"
#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/ProjectPage.h"
#include "pelgo/sizing/ReportPage.h"
#include "ProjectExport.h"
#include "SettingsGraphs.h"
#include "pelgo/sizing/SizingCase.h"
#include "pelgo/sizing/SizingFile.h"
#include "TableOutput.h"

#include "pelgo/ProgramFolder.h"
#include "pelgo/Text.h"
#include "pelgo/wizard/Product.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <locale>
#include <string>

namespace {

using nlohmann::json;
using pelgo::size::CaseRun;
using pelgo::size::Outcome;

// Printed unchanged by --help and -h. The option pairs it says cannot be combined are the ones
// main refuses after parsing, so a change to either place should be made in the other too.
const char* const kUsage = R"(Usage:
  pelgo-size [--json] [--data FOLDER] CASE.json   size one case (CASE "-" reads stdin)
  pelgo-size --sweep [--data FOLDER] CASE.json    every setting of both methods as JSON
  pelgo-size [--json] [--update-results] [--data FOLDER] FILE.pelgo
                                                  size every sizing of a sizing file, in its order
  pelgo-size --batch [--jobs N] [--data FOLDER]   JSON Lines on stdin, one JSON result per line
  pelgo-size --table [--format text|csv|jsonl|html] [--jobs N] [--data FOLDER] CASE.json
                                                  every motor of the case's line sized for its load
  pelgo-size --summary [--bom] [--format text|csv|jsonl] [--data FOLDER] FILE.pelgo
                                                  one row per sizing; --bom: the devices to order
  pelgo-size --settings-page FILE.html CASE.json  also write the printable device settings page
  pelgo-size --report PAGE.html CASE.json         also write the printable report of the case
  pelgo-size --report PAGE.html FILE.pelgo        also write the project report of a sizing file
  pelgo-size --version | --help

A case is a JSON object; every value left out keeps the default the wizard's
screen shows. Typed values are numbers, or texts in your regional number form
exactly as typed on the screen; list values name an entry of the list.

  {
    "language": "ENG", "market": "IEC",
    "motor": {
      "line": 201, "poles": 4, "category": "N", "voltage": 400,
      "power": 75, "unit": "kW",
      "power_factor": 0.86, "efficiency": 95, "rated_current": 133,
      "service_factor": 1.15, "use_service_factor": true,
      "locked_rotor_time": 12, "inertia": 1.2,
      "cp_cn": 2.2, "cmax_cn": 2.6, "ip_in": 6.8,
      "torque_curve": [11 values of C/Cn], "current_curve": [11 values of I/In]
    },
    "load": {
      "type": "Centrifugal pump", "reference": "Pump P-101",
      "inertia": 2, "inertia_unit": "kgm²",
      "starts_per_hour": 6, "interval": 10, "interval_unit": "min",
      "duty_factor": 90, "torque_curve": [11 values, % of rated torque]
    },
    "installation": {
      "altitude": 1000, "altitude_unit": "m", "temperature": 40, "temperature_unit": "C",
      "supply_voltage": 400, "voltage_drop": 10, "control_voltage": 220,
      "connection": 0, "bypass": false
    },
    "pedestal": 40, "current_limit": 300
  }

"load.type" and "installation.connection" take the entry's text or its
0-based position; "bypass" is true for a by-pass contactor. "pedestal" and
"current_limit" (in %) size again as the new-pedestal and new-current-limit
steps do.

Output: the results screen as text, or with --json the whole sizing record and
both methods' results, the device settings of both models ("settings") and
the series of the starting and motor graphs ("graphs"). Every pedestal and
current limit the adjustment steps accept is tried; when one takes a device of
a lower rated current than the method's result, the summary says so in one
line under the method and its JSON result holds "smaller_device": {"model",
"model_current_a", "setting_percent", "time_s", "rms_current_a"} (also in
--batch answers). A method already on its smallest device has none. With a
"pedestal" or "current_limit" of your own the comparison is with the result
that setting gives.
--sweep writes {"voltage_ramp": {"points": [...]}, "current_limit": {...}}:
one point per setting, whole per cent apart, from the least to the greatest
the step accepts: {"setting_percent", "started", "failure" (not started:
"stalls", "motor_thermal_limit", "start_time_cap", "load_above_motor_torque",
"beyond_range", "invalid_input"), "time_s", "rms_current_a",
"reference_current_a" (started), "model", "model_current_a" (when the
catalogue has a model for it)}. Every JSON answer
holds "warnings", a list of {"code", "message"} ([] when there is nothing to
say): "starts_per_hour", "start_interval" (NEMA MG 10), "bypass_contactor".
Exit status: 0 sized;
1 unreadable case or usage; 2 a value the wizard refuses (its message on
stderr); 3 the sizing failed (the engine's message); 4 a fault in the data
files (file and element); 5 a --settings-page or --report page cannot be
written (the path and the reason).
In --batch mode every input line gives one output line, {"ok": false, "error":
{...}} for a line that fails (not JSON, empty, a refused value, ...); cases are
sized on N threads (default: one per processor), the answers keep the input's
order and are written as they are ready (N from 1 to 64). The exit status is 0
when every line was sized, else the highest status of a failed line.
--table takes the case as a template: its "power" is ignored, "poles" may be
"all"; one table per number of poles (CSV and JSON Lines numbers use a point).
--data FOLDER reads the XML folder of another installation (only that one).
Without it the data is found beside the program or in ../share/pelgo, and a
data file the updater stored in $XDG_DATA_HOME/pelgo/XML is read first.
A key of a case that no step reads (a misspelling, say) is named on stderr;
the case is sized without it. Case and sizing files are read up to 8 MB, with
lists and objects nested at most 256 levels deep.

A sizing file (.pelgo, saved by the wizard) holds several cases:
  {"format": "pelgo-sizing", "format_version": 1, "oldest_reader": 1,
   "sizings": [{"name": "...", "case": {...a case...}, "results": {...}}]}
Each sizing is sized in the file's order; --json prints a list of answers;
--update-results also stores each sizing's new results in the file (it keeps
its permissions; a file you may not write is left as it was). A sizing may
name the device chosen for it, "chosen_method": "voltage_ramp" or
"current_limit"; without one the smaller device counts (the voltage ramp
when both are the same size).
--report with a sizing file writes the project report: a cover, a summary row
per sizing, the bill of materials, then each sizing's report, numbered across
the whole document; sizings whose stored results differ from today's data
are sized again for it and marked. --settings-page takes a single case.
--summary writes the summary rows (CSV: a header row, RFC 4180 quoting, UTF-8,
"." decimals), --bom the bill of materials: the chosen models and their
Tarvo06 alternatives, each with its quantity and the sizings that use it. A
case file gives one row. Neither goes with --batch, --table or --json.
)";

// Messages quote names and values from files: shown safely on a terminal.
void note(const std::string& message)
{
    // Every message goes to stderr after the program's name. That keeps stdout for the results
    // alone (text, JSON or CSV), so it can be piped or redirected.
    std::cerr << "pelgo-size: " << pelgo::terminalSafe(message) << "\n";
}

// Reports the message and returns the status it was given unchanged, so a caller can exit in one
// statement. For example, `return fail(problem, 5)` makes the process exit with 5.
int fail(const std::string& message, int status)
{
    note(message);
    return status;
}

// Writes one stderr line per key that unknownCaseKeys reports, each labelled with `where` (a case
// path or a sizing's name). It only warns: the case is sized as usual, and an empty list prints
// nothing.
void warnUnknownKeys(const std::string& where, const json& sizingCase)
{
    for (const std::string& key : pelgo::size::unknownCaseKeys(sizingCase))
        std::cerr << "pelgo-size: " << pelgo::terminalSafe(where) << ": " << pelgo::size::unknownKeyWarning(key)
                  << "\n";
}

// What the command line asks for besides the case.
struct Options {
    // Set by --json. In runOne a case that fails still prints its JSON answer before the error
    // message. In runProject it replaces the per-sizing text blocks with one JSON list.
    bool asJson = false;
    bool sweep = false;          // every setting of both methods, as JSON
    bool updateResults = false;  // store a sizing file's new results in it
    // An empty path means the page was not asked for; every later test checks emptiness, not a
    // separate flag.
    std::string settingsPage;    // also write the printable settings page here
    std::string reportPage;      // also write the printable report here
};

// The project report of a sizing file, after its sizings were sized.
int writeProjectReport(const pelgo::size::SizingFile& file, const std::string& path, const std::string& page)
{
    // Only the last path component names the project, e.g. "/work/plant.pelgo" gives
    // "plant.pelgo".
    const auto project = pelgo::size::sizeProject(file, std::filesystem::path(path).filename().string());
    const auto written = pelgo::size::writeProjectPage(project, page);
    // A nonzero status from writeProjectPage is passed up unchanged, so runProject stops before
    // any sizing is printed or stored.
    if (written.status != 0)
        return fail(written.message, written.status);
    return 0;
}

// Every sizing of a sizing file, in the file's order: the text summaries one
// after another, or a JSON list of answers. The status is that of the first
// sizing that did not size.
// With --update-results the file is written back with the results of today's
// data (after a data update, say).
int runProject(const std::string& path, const Options& options)
{
    // A read without a file ends the command with status 1 before anything is printed or written.
    auto read = pelgo::size::readSizingFile(path);
    if (!read.file)
        return fail(read.error, 1);
    // Warnings from reading are shown with the file's path but do not stop the run.
    for (const std::string& warning : read.warnings)
        note(path + ": " + warning);
    // The page compares the results the file holds with today's: it is made
    // before they are replaced.
    if (!options.reportPage.empty())
        if (const int written = writeProjectReport(*read.file, path, options.reportPage); written != 0)
            return written;
    // Stays 0 while every sizing sizes. Only the first failure sets it, so with failures of status
    // 3 then 2 the command exits with 3.
    int status = 0;
    json answers = json::array();
    // Taken by non-const reference because each sizing's stored results are replaced in place;
    // writeSizingFile later writes this same in-memory file back.
    for (auto& sizing : read.file->sizings) {
        warnUnknownKeys(sizing.name, sizing.sizingCase);
        auto resized = pelgo::size::resize(sizing, CaseRun::SizingAndSweep);
        const auto& result = resized.result;
        // The new results are moved in whether or not the sizing succeeded. The stored results
        // therefore always reflect this run, which is what --update-results writes.
        sizing.results = std::move(resized.results);
        if (result.outcome != Outcome::Sized) {
            note(sizing.name + ": " + pelgo::size::errorText(result));
            // Later failures are still reported on stderr, but they do not change the exit status.
            if (status == 0)
                status = pelgo::size::exitStatus(result.outcome);
        }
        // Each answer gets the sizing's "name" so the list entries can be matched to the file's
        // sizings. Failed sizings are included too.
        if (options.asJson) {
            json answer = pelgo::size::screensJson(result);
            answer["name"] = sizing.name;
            answers.push_back(std::move(answer));
        } else {
            // Each sizing gets a header naming it, so the blocks can be told apart when several
            // are printed one after another.
            std::cout << "== " << pelgo::terminalSafe(sizing.name) << " ==\n";
            if (result.outcome == Outcome::Sized)
                std::cout << pelgo::size::resultText(result);
            else
                std::cout << pelgo::size::errorText(result) << "\n";
            std::cout << "\n";
        }
    }
    // The list is printed once, after every sizing has run, so nothing reaches stdout in JSON mode
    // until the end. A file with no sizings prints [].
    if (options.asJson)
        std::cout << pelgo::size::jsonText(answers, 2) << "\n";
    // The file is written back even when some sizings failed. A write error returns 1 in place of
    // the sizing status, after everything has already been printed.
    if (options.updateResults) {
        const pelgo::FileWrite written = pelgo::size::writeSizingFile(path, *read.file, pelgo::wizard::productVersion());
        if (!written.ok())
            return fail(written.message, 1);
    }
    // 0 only when every sizing sized; otherwise the first failing sizing's status.
    return status;
}

// Sends a sizing file to runProject after refusing the single-case options. Anything else is read
// as one case, sized, optionally turned into pages, then printed in one of three forms.
int runOne(const std::string& path, const Options& options)
{
    if (pelgo::size::isSizingFilePath(path)) {
        // The settings page is that of one device; a project has many.
        if (!options.settingsPage.empty())
            return fail("--settings-page takes a case file (.json), not a sizing file (.pelgo)", 1);
        if (options.sweep)
            return fail("--sweep takes a case file (.json), not a sizing file (.pelgo)", 1);
        return runProject(path, options);
    }
    // Only a sizing file has stored results to update, so on a case file the flag is refused with
    // status 1.
    if (options.updateResults)
        return fail("--update-results takes a sizing file (.pelgo)", 1);
    const pelgo::size::CaseFile read = pelgo::size::readCaseFile(path);
    // An unreadable or malformed case stops here with status 1, before any sizing.
    if (!read.error.empty())
        return fail(read.error, 1);
    const json& sizingCase = read.sizingCase;
    warnUnknownKeys(path, sizingCase);
    const auto result = pelgo::size::runCase(sizingCase, CaseRun::SizingAndSweep);
    // On failure nothing else is written: no pages and no text summary. With --json the answer
    // describing the failure still goes to stdout before the message.
    if (result.outcome != Outcome::Sized) {
        if (options.asJson)
            std::cout << pelgo::size::jsonText(pelgo::size::screensJson(result), 2) << "\n";
        return fail(pelgo::size::errorText(result), pelgo::size::exitStatus(result.outcome));
    }
    // Pages are written before the result is printed. A page that cannot be written returns its
    // status (5 for the settings page, written.status for the report), and stdout stays empty.
    if (!options.settingsPage.empty()) {
        if (const std::string problem = pelgo::size::writeSettingsPageFile(result, options.settingsPage); !problem.empty())
            return fail(problem, 5);
    }
    if (!options.reportPage.empty()) {
        const auto written = pelgo::size::writeReportPage(result, options.reportPage);
        if (written.status != 0)
            return fail(written.message, written.status);
    }
    // --sweep and --json never arrive together here, because main refuses that pair. The sweep is
    // read from the run above, which used CaseRun::SizingAndSweep.
    if (options.sweep)
        std::cout << pelgo::size::jsonText(pelgo::size::sweepJson(*result.sweep), 2) << "\n";
    else if (options.asJson)
        std::cout << pelgo::size::jsonText(pelgo::size::screensJson(result), 2) << "\n";
    else
        std::cout << pelgo::size::resultText(result);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    pelgo::size::keepFreedMemory();

    // Typed and shown numbers follow the user's regional settings.
    try {
        // std::locale("") throws std::runtime_error when the environment names a locale the system
        // lacks. That error is swallowed, and the classic "C" locale stays in force.
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
    }

    Options options;
    bool batch = false;
    bool table = false;
    bool summary = false;
    bool bill = false;
    // Shared by --table and --summary, and checked only by those commands. A bad name passes
    // parsing and is rejected later.
    std::string tableFormat = "text";
    // Stays at the default unless --jobs gives a valid count. Only --batch and --table use it.
    unsigned jobs = pelgo::size::defaultJobs();
    std::string path;
    // An option that takes a value needs a following argument (i + 1 < argc). Otherwise it falls
    // to the last branch: a trailing "--format" starts with "--", so it is refused as an unknown
    // argument.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << pelgo::wizard::versionLine("pelgo-size");
            return 0;
        } else if (arg == "--json") {
            options.asJson = true;
        } else if (arg == "--sweep") {
            options.sweep = true;
        } else if (arg == "--update-results") {
            options.updateResults = true;
        } else if (arg == "--batch") {
            batch = true;
        } else if (arg == "--table") {
            table = true;
        } else if (arg == "--summary") {
            summary = true;
        } else if (arg == "--bom") {
            bill = true;
        } else if (arg == "--format" && i + 1 < argc) {
            tableFormat = argv[++i];
        } else if (arg == "--jobs" && i + 1 < argc) {
            // An empty result means the text was not a whole number from 1 to kMostJobs. The
            // message quotes the text as given.
            const auto requested = pelgo::size::parseJobs(argv[++i]);
            if (!requested)
                return fail("--jobs takes a whole number from 1 to " + std::to_string(pelgo::size::kMostJobs) +
                                ", not " + argv[i],
                            1);
            jobs = *requested;
        } else if (arg == "--settings-page" && i + 1 < argc) {
            options.settingsPage = argv[++i];
        } else if (arg == "--report" && i + 1 < argc) {
            options.reportPage = argv[++i];
        } else if (arg == "--data" && i + 1 < argc) {
            pelgo::setProgramFolder(argv[++i]);
        } else if (path.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
            path = arg;
        } else {
            return fail("unknown argument " + arg + " (see --help)", 1);
        }
    }
    // The pages and the stored results belong to one case or one sizing
    // file; asked of a batch or a table they would be left unwritten.
    if ((batch || table) && (!options.reportPage.empty() || !options.settingsPage.empty() || options.updateResults))
        return fail(std::string(batch ? "--batch" : "--table") +
                        " writes no --report, --settings-page or --update-results; run the case alone for those",
                    1);
    // --sweep prints its own JSON of a single case, so every mode that prints something else, or
    // several cases, is refused.
    if (options.sweep && (batch || table || options.asJson || options.updateResults))
        return fail("--sweep writes its own JSON of one case; it takes no --batch, --table, --json or --update-results",
                    1);
    // The summary and bill of materials read only the file, --format and --data. Any other output
    // option is refused rather than ignored.
    if ((summary || bill) && (batch || table || options.asJson || options.updateResults || options.sweep ||
                              !options.reportPage.empty() || !options.settingsPage.empty()))
        return fail("--summary and --bom go alone with a file (and --format, --data)", 1);
    // Any std::exception escaping the commands becomes exit status 1, with its text on stderr
    // through fail.
    try {
        // Checked before --batch and before the general path check, so a missing file gets the
        // sizing-file message.
        if (summary || bill)
            return path.empty() ? fail("no sizing file given (see --help)", 1)
                                : pelgo::size::summaryCommand(path, tableFormat, bill);
        if (batch) {
            // Unsynchronising the C++ streams from C stdio lets the line-by-line batch reading and
            // writing avoid per-character synchronisation. It must happen before the streams are
            // used.
            std::ios::sync_with_stdio(false);
            return pelgo::size::runBatch(std::cin, std::cout, jobs, &std::cerr);
        }
        // Every remaining mode needs a case path. Batch alone reads stdin without one.
        if (path.empty())
            return fail("no case given (see --help)", 1);
        // Takes the same path, the format named by --format (default "text") and the job count. A
        // table with --report, --settings-page or --update-results was already refused above.
        if (table)
            return pelgo::size::tableCommand(path, tableFormat, jobs);
        return runOne(path, options);
    } catch (const std::exception& error) {
        // Reached only for errors the commands did not turn into a status of their own.
        return fail(error.what(), 1);
    }
}
