#pragma once

// Sizing files (".pelgo"): the inputs of one or more sizings, each in the
// case format that pelgo-size reads, with the results as last computed so a
// project can be listed without sizing it again. JSON, UTF-8:
//
//   {
//     "format": "pelgo-sizing", "format_version": 1, "oldest_reader": 1,
//     "program_version": "1.0",
//     "sizings": [ { "name": "...", "case": { ...a case... }, "results": { ... },
//                    "chosen_method": "voltage_ramp" } ]
//   }
//
// "chosen_method" ("voltage_ramp" or "current_limit") records whose device the
// user chose; without it the smaller device counts (see Project.h).
//
// A file from a newer program sets a higher format_version; it opens with a
// warning as long as its oldest_reader is one this program is. Keys this
// program does not know are kept, at the top and in each sizing, and written
// back on save. A bare case (a case file written by hand or by a script) reads
// as a file with one sizing.

#include "pelgo/sizing/SizingCase.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/wizard/DeviceChoice.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelgo::size {

inline constexpr int kSizingFileFormat = 1;
inline constexpr std::string_view kSizingFileKind = "pelgo-sizing";

using wizard::StartMethod;

inline constexpr const char* kChosenMethodKey = "chosen_method";

// "voltage_ramp" or "current_limit": the method's key in results and files.
const char* methodKey(StartMethod method);
// The method of such a key; nullopt for any other text.
std::optional<StartMethod> methodOfKey(std::string_view key);

struct Sizing {
    std::string name;
    nlohmann::json sizingCase = nlohmann::json::object(); // the pelgo-size case
    nlohmann::json results;                                // as last computed; null when never sized
    nlohmann::json unknownKeys = nlohmann::json::object();
    std::optional<StartMethod> chosenMethod = std::nullopt; // the device the user chose; none: the smaller counts
};

struct SizingFile {
    std::vector<Sizing> sizings;
    nlohmann::json unknownKeys = nlohmann::json::object();
};

// Why a sizing file does not open, for a message in the user's language.
enum class SizingFileProblem {
    None,
    Unreadable,    // missing, not a regular file, too large, no permission
    NotSizingFile, // not JSON, nested too deeply, or neither a sizing file nor a case
    Damaged,       // a part of a sizing file missing or of the wrong type
    Empty,         // a sizing file without sizings
    NeedsNewer,    // only a newer program reads it
};

struct SizingFileRead {
    std::optional<SizingFile> file; // empty when the text cannot be opened
    std::string error;              // why not, naming the place in the file
    SizingFileProblem problem = SizingFileProblem::None;
    std::string detail;             // what the problem is in particular ("" when the problem says all)
    std::vector<std::string> warnings;
    bool fromNewerProgram = false;  // opens, but what a newer format added is kept, not shown
};

// Reads a sizing file's text; `fallbackName` names a bare case without a load
// reference. A file without sizings is refused (there is nothing to open).
SizingFileRead parseSizingFile(std::string_view text, const std::string& fallbackName = "");
// Reads a file within the limits of readInputFile (JsonInput.h).
SizingFileRead readSizingFile(const std::filesystem::path& path);

// The file's text as saved by this program (version `programVersion`).
std::string sizingFileText(const SizingFile& file, const std::string& programVersion);

// Saves atomically (replaceFile, AtomicFile.h): the old file survives a
// failed save, and the file keeps its permissions.
[[nodiscard]] FileWrite writeSizingFile(const std::filesystem::path& path, const SizingFile& file,
                                        const std::string& programVersion);

// A sizing sized again with today's data (after a data update, say): the
// answer, the results to store, and whether they differ from the results the
// file holds. A sizing never sized before is not stale.
struct Resized {
    CaseResult result;
    nlohmann::json results;
    bool stale = false;
};
Resized resize(const Sizing& sizing, CaseRun run = CaseRun::Sizing);

// What a project list shows of a sizing: the results of both methods and the
// data summary, or the error; the whole record is left out.
nlohmann::json lastResults(const CaseResult& result);

// The columns of a project list for one sizing: its name, its motor as the case
// gives it ("40 HP, 460 V"), its load (the application the results name, else
// the case's load type) and each method's model from the results as last
// computed, a missing model told in `language` (the stored text is in the
// language of the last sizing and points to a Help a list has not); "" for
// what the sizing does not hold. Read here, beside the keys that write them.
struct SizingListing {
    std::string name;
    std::string motor;
    std::string load;
    std::string rampModel;
    std::string currentLimitModel;
};
SizingListing listingOf(const Sizing& sizing, const std::string& language);

// Whether a path names a sizing file rather than a single case.
bool isSizingFilePath(const std::filesystem::path& path);

} // namespace pelgo::size
