/*
 * Reads and writes the sizing file: a JSON object tagged by "format" that holds a list of named
 * sizings, each with its case and optional last results. parseSizingFile also takes a bare case
 * and wraps it as one sizing, checks format_version and oldest_reader against kSizingFileFormat,
 * and keeps keys it does not know in unknownKeys. sizingFileText writes those keys back first and
 * sets the program's own keys over them, so unknown keys survive a read followed by a write.
 * readSizingFile and writeSizingFile add the disk access, the latter through writeFileAtomically.
 */
#include "SizingFile.h"

#include "Report.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/Text.h"

#include <fstream>
#include <sstream>

namespace pelgo::size {

namespace {

using nlohmann::json;

// The keys this program writes; any other key is kept as it was.
const char* const kFileKeys[] = {"format", "format_version", "oldest_reader", "program_version", "sizings"};
const char* const kSizingKeys[] = {"name", "case", "results"};

// Copies each member whose key is not in known; e.g. {"format": ..., "note": 1} against kFileKeys
// gives {"note": 1}.
template <std::size_t N>
json keysOtherThan(const json& object, const char* const (&known)[N])
{
    json others = json::object();
    for (const auto& [key, value] : object.items()) {
        bool isKnown = false;
        for (const char* name : known)
            isKnown = isKnown || key == name;
        if (!isKnown)
            others[key] = value;
    }
    return others;
}

SizingFileRead refused(std::string message)
{
    SizingFileRead read;
    read.error = std::move(message);
    return read;
}

// A whole number at `key`, or nullopt when absent; a value of another type is
// reported through `error`.
std::optional<long long> wholeNumber(const json& object, const char* key, std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    // A floating number such as 2.0 or a text "2" is refused, not converted.
    if (!found->is_number_integer()) {
        error = std::string("\"") + key + "\" is not a whole number";
        return std::nullopt;
    }
    return found->get<long long>();
}

// Any one of these top-level keys is enough to treat a document without "format" as a bare case.
bool looksLikeCase(const json& object)
{
    for (const char* key : {"language", "market", "motor", "load", "installation"})
        if (object.contains(key))
            return true;
    return false;
}

// A non-empty text at load.reference names a bare case; otherwise the fallback name is used.
std::string bareCaseName(const json& sizingCase, const std::string& fallbackName)
{
    const auto load = sizingCase.find("load");
    if (load != sizingCase.end() && load->is_object()) {
        const auto reference = load->find("reference");
        if (reference != load->end() && reference->is_string() && !reference->get<std::string>().empty())
            return reference->get<std::string>();
    }
    return fallbackName;
}

} // namespace

SizingFileRead parseSizingFile(std::string_view text, const std::string& fallbackName)
{
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        return refused("not a sizing file: " + validUtf8(error.what()));
    }
    if (!document.is_object())
        return refused("not a sizing file: the text is not a JSON object");

    SizingFileRead read;
    if (!document.contains("format")) {
        if (!looksLikeCase(document))
            return refused("not a sizing file: it holds neither \"sizings\" nor a case");
        Sizing sizing;
        sizing.name = bareCaseName(document, fallbackName);
        sizing.sizingCase = document;
        // A bare case becomes a one-sizing file with no results and no unknown keys, so saving it
        // writes the full sizing-file form.
        read.file = SizingFile{{std::move(sizing)}, json::object()};
        return read;
    }

    const json& format = document["format"];
    if (!format.is_string() || format.get<std::string>() != kSizingFileKind)
        return refused("not a sizing file: \"format\" is not \"" + std::string(kSizingFileKind) + "\"");
    std::string error;
    // Both reads share one error text; when both fields are wrong, the second message replaces the
    // first.
    const auto version = wholeNumber(document, "format_version", error);
    const auto oldestReader = wholeNumber(document, "oldest_reader", error);
    if (!error.empty())
        return refused("damaged sizing file: " + error);
    // A missing oldest_reader counts as 1. Against a program format of 2, for instance,
    // oldest_reader 3 is refused, while format_version 3 with oldest_reader 2 is read with only a
    // warning.
    if (oldestReader.value_or(1) > kSizingFileFormat)
        return refused("this sizing file needs a newer program (its format " + std::to_string(version.value_or(0)) +
                       " is read from format " + std::to_string(*oldestReader) + " on; this program reads format " +
                       std::to_string(kSizingFileFormat) + ")");
    if (version.value_or(kSizingFileFormat) > kSizingFileFormat)
        read.warnings.push_back("written by a newer program (format " + std::to_string(*version) +
                                "): what this program does not know is kept but not shown");

    const auto sizings = document.find("sizings");
    if (sizings == document.end() || !sizings->is_array())
        return refused("damaged sizing file: \"sizings\" is missing or not a list");

    SizingFile file;
    file.unknownKeys = keysOtherThan(document, kFileKeys);
    // A damaged entry refuses the whole file, named by its index, e.g. "sizings[2].case is missing
    // or not an object"; no partial list is returned.
    for (std::size_t i = 0; i < sizings->size(); ++i) {
        const json& entry = (*sizings)[i];
        const std::string place = "sizings[" + std::to_string(i) + "]";
        if (!entry.is_object())
            return refused("damaged sizing file: " + place + " is not an object");
        const auto sizingCase = entry.find("case");
        if (sizingCase == entry.end() || !sizingCase->is_object())
            return refused("damaged sizing file: " + place + ".case is missing or not an object");
        const auto name = entry.find("name");
        if (name != entry.end() && !name->is_string())
            return refused("damaged sizing file: " + place + ".name is not a text");
        Sizing sizing;
        // A missing name becomes empty text; a non-text name was refused above.
        sizing.name = name != entry.end() ? name->get<std::string>() : std::string();
        sizing.sizingCase = *sizingCase;
        // results is null when absent, and a null results is left out again when the file is
        // written.
        sizing.results = entry.value("results", json());
        sizing.unknownKeys = keysOtherThan(entry, kSizingKeys);
        file.sizings.push_back(std::move(sizing));
    }
    read.file = std::move(file);
    return read;
}

SizingFileRead readSizingFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refused(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // Only a stream error counts as unreadable; reaching the end of the file is the normal end of
    // the copy.
    if (in.bad())
        return refused(path.string() + ": cannot be read");
    // The stem, e.g. "pump" for "pump.pelgo", names a bare case without a load reference; any
    // error is prefixed with the path.
    SizingFileRead read = parseSizingFile(text.str(), path.stem().string());
    if (!read.error.empty())
        read.error = path.string() + ": " + read.error;
    return read;
}

std::string sizingFileText(const SizingFile& file, const std::string& programVersion)
{
    // Unknown keys go in first so the program's own keys, set after them, take precedence.
    json document = file.unknownKeys.is_object() ? file.unknownKeys : json::object();
    document["format"] = kSizingFileKind;
    document["format_version"] = kSizingFileFormat;
    // oldest_reader is written equal to this program's format, so a program with an older format
    // refuses the file rather than reading it.
    document["oldest_reader"] = kSizingFileFormat;
    document["program_version"] = programVersion;
    json sizings = json::array();
    for (const Sizing& sizing : file.sizings) {
        json entry = sizing.unknownKeys.is_object() ? sizing.unknownKeys : json::object();
        entry["name"] = sizing.name;
        entry["case"] = sizing.sizingCase;
        if (!sizing.results.is_null())
            entry["results"] = sizing.results;
        sizings.push_back(std::move(entry));
    }
    document["sizings"] = std::move(sizings);
    // Texts typed by a user may hold anything; a bad byte must not stop a save.
    return jsonText(document, 2) + "\n";
}

std::string writeSizingFile(const std::filesystem::path& path, const SizingFile& file,
                            const std::string& programVersion)
{
    return writeFileAtomically(path, sizingFileText(file, programVersion));
}

json lastResults(const CaseResult& result)
{
    // The saved results are resultJson without its "record" member.
    json results = resultJson(result);
    results.erase("record");
    return results;
}

bool isSizingFilePath(const std::filesystem::path& path)
{
    // The extension is compared exactly, so ".PELGO" or a name without an extension does not
    // match.
    return path.extension() == ".pelgo";
}

} // namespace pelgo::size
