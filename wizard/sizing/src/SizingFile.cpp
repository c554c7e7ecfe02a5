#include "pelgo/sizing/SizingFile.h"

#include "pelgo/sizing/JsonInput.h"
#include "pelgo/sizing/ResultJson.h"

#include "pelgo/DataError.h"
#include "pelgo/DataFile.h"
#include "pelgo/wizard/Etapa6.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pelgo::size {

namespace {

using nlohmann::json;

// The levels of a sizing file above each case: the file, "sizings", the sizing.
constexpr int kLevelsAboveACase = 3;

// The keys this program writes; any other key is kept as it was.
const char* const kFileKeys[] = {"format", "format_version", "oldest_reader", "program_version", "sizings"};
const char* const kSizingKeys[] = {"name", "case", "results", kChosenMethodKey};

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

// The message on the command line: the problem's words and its detail.
std::string problemMessage(SizingFileProblem problem, const std::string& detail)
{
    switch (problem) {
    case SizingFileProblem::NotSizingFile: return "not a sizing file: " + detail;
    case SizingFileProblem::Damaged: return "damaged sizing file: " + detail;
    case SizingFileProblem::Empty: return "the file holds no sizing";
    case SizingFileProblem::NeedsNewer: return "this sizing file needs a newer program (" + detail + ")";
    case SizingFileProblem::Unreadable:
    case SizingFileProblem::None: break;
    }
    return detail;
}

SizingFileRead refused(SizingFileProblem problem, std::string detail = "")
{
    SizingFileRead read;
    read.problem = problem;
    read.error = problemMessage(problem, detail);
    read.detail = std::move(detail);
    return read;
}

// A whole number at `key` as written (a number too large for a long long
// counts as the largest), or nullopt when absent; a value of another type is
// reported through `error`.
struct WholeNumber {
    long long value;
    std::string text;
};

std::optional<WholeNumber> wholeNumber(const json& object, const char* key, std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    if (!found->is_number_integer()) {
        error = std::string("\"") + key + "\" is not a whole number";
        return std::nullopt;
    }
    const bool beyond = found->is_number_unsigned() &&
                        found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    return WholeNumber{beyond ? std::numeric_limits<long long>::max() : found->get<long long>(), found->dump()};
}

bool looksLikeCase(const json& object)
{
    for (const char* key : {"language", "market", "motor", "load", "installation"})
        if (object.contains(key))
            return true;
    return false;
}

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
    JsonText parsed = parseJsonText(text);
    if (!parsed.ok())
        return refused(SizingFileProblem::NotSizingFile, parsed.error);
    const json& document = parsed.value;
    if (!document.is_object())
        return refused(SizingFileProblem::NotSizingFile, "the text is not a JSON object");

    SizingFileRead read;
    if (!document.contains("format")) {
        if (!looksLikeCase(document))
            return refused(SizingFileProblem::NotSizingFile, "it holds neither \"sizings\" nor a case");
        // Saved, the case sits three levels down (the file, its list of
        // sizings, the sizing): it must open again from there.
        if (parsed.depth > kDeepestJsonNesting - kLevelsAboveACase)
            return refused(SizingFileProblem::NotSizingFile, nestedTooDeeply(kDeepestJsonNesting - kLevelsAboveACase));
        Sizing sizing;
        sizing.name = bareCaseName(document, fallbackName);
        sizing.sizingCase = std::move(parsed.value);
        read.file = SizingFile{{std::move(sizing)}, json::object()};
        return read;
    }

    const json& format = document["format"];
    if (!format.is_string() || format.get<std::string>() != kSizingFileKind)
        return refused(SizingFileProblem::NotSizingFile, "\"format\" is not \"" + std::string(kSizingFileKind) + "\"");
    std::string error;
    const auto version = wholeNumber(document, "format_version", error);
    const auto oldestReader = wholeNumber(document, "oldest_reader", error);
    if (!error.empty())
        return refused(SizingFileProblem::Damaged, error);
    if (oldestReader && oldestReader->value > kSizingFileFormat)
        return refused(SizingFileProblem::NeedsNewer,
                       (version ? "its format " + version->text + " is" : std::string("it is")) + " read from format " +
                           oldestReader->text + " on; this program reads format " +
                           std::to_string(kSizingFileFormat));
    if (version && version->value > kSizingFileFormat) {
        read.fromNewerProgram = true;
        read.warnings.push_back("written by a newer program (format " + version->text +
                                "): what this program does not know is kept but not shown");
    }

    const auto sizings = document.find("sizings");
    if (sizings == document.end() || !sizings->is_array())
        return refused(SizingFileProblem::Damaged, "\"sizings\" is missing or not a list");
    if (sizings->empty())
        return refused(SizingFileProblem::Empty);

    SizingFile file;
    file.unknownKeys = keysOtherThan(document, kFileKeys);
    for (std::size_t i = 0; i < sizings->size(); ++i) {
        const json& entry = (*sizings)[i];
        const std::string place = "sizings[" + std::to_string(i) + "]";
        if (!entry.is_object())
            return refused(SizingFileProblem::Damaged, place + " is not an object");
        const auto sizingCase = entry.find("case");
        if (sizingCase == entry.end() || !sizingCase->is_object())
            return refused(SizingFileProblem::Damaged, place + ".case is missing or not an object");
        const auto name = entry.find("name");
        if (name != entry.end() && !name->is_string())
            return refused(SizingFileProblem::Damaged, place + ".name is not a text");
        Sizing sizing;
        sizing.name = name != entry.end() ? name->get<std::string>() : std::string();
        sizing.sizingCase = *sizingCase;
        sizing.results = entry.value("results", json());
        sizing.unknownKeys = keysOtherThan(entry, kSizingKeys);
        if (const auto chosen = entry.find(kChosenMethodKey); chosen != entry.end()) {
            // A choice this program does not know (a newer program's method,
            // a hand edit) is kept as written and the smaller device counts.
            sizing.chosenMethod = chosen->is_string() ? methodOfKey(chosen->get<std::string>()) : std::nullopt;
            if (!sizing.chosenMethod) {
                sizing.unknownKeys[kChosenMethodKey] = *chosen;
                read.warnings.push_back(place + "." + kChosenMethodKey + " is neither \"voltage_ramp\" nor "
                                        "\"current_limit\"; the smaller device counts");
            }
        }
        file.sizings.push_back(std::move(sizing));
    }
    read.file = std::move(file);
    return read;
}

SizingFileRead readSizingFile(const std::filesystem::path& path)
{
    const FileText file = readInputFile(path.string());
    if (!file.ok()) {
        SizingFileRead read = refused(SizingFileProblem::Unreadable, file.reason);
        read.error = file.error;
        return read;
    }
    SizingFileRead read = parseSizingFile(file.text, path.stem().string());
    if (!read.error.empty())
        read.error = path.string() + ": " + read.error;
    return read;
}

std::string sizingFileText(const SizingFile& file, const std::string& programVersion)
{
    json document = file.unknownKeys.is_object() ? file.unknownKeys : json::object();
    document["format"] = kSizingFileKind;
    document["format_version"] = kSizingFileFormat;
    document["oldest_reader"] = kSizingFileFormat;
    document["program_version"] = programVersion;
    json sizings = json::array();
    for (const Sizing& sizing : file.sizings) {
        json entry = sizing.unknownKeys.is_object() ? sizing.unknownKeys : json::object();
        entry["name"] = sizing.name;
        entry["case"] = sizing.sizingCase;
        if (!sizing.results.is_null())
            entry["results"] = sizing.results;
        if (sizing.chosenMethod)
            entry[kChosenMethodKey] = methodKey(*sizing.chosenMethod);
        sizings.push_back(std::move(entry));
    }
    document["sizings"] = std::move(sizings);
    // Texts typed by a user may hold anything; a bad byte must not stop a save.
    return jsonText(document, 2) + "\n";
}

FileWrite writeSizingFile(const std::filesystem::path& path, const SizingFile& file,
                          const std::string& programVersion)
{
    return replaceFile(path, sizingFileText(file, programVersion));
}

json lastResults(const CaseResult& result)
{
    json results = resultJson(result);
    results.erase("record");
    // A file holds the results the wizard shows, whoever sized it; the
    // smaller devices are asked for again when shown.
    if (auto methods = results.find("results"); methods != results.end())
        for (json& method : *methods)
            method.erase("smaller_device");
    return results;
}

const char* methodKey(StartMethod method)
{
    return method == StartMethod::VoltageRamp ? "voltage_ramp" : "current_limit";
}

std::optional<StartMethod> methodOfKey(std::string_view key)
{
    for (const StartMethod method : {StartMethod::VoltageRamp, StartMethod::CurrentLimit})
        if (key == methodKey(method))
            return method;
    return std::nullopt;
}


namespace {

// A value as the list shows it: a text as it stands, a number or a truth as
// written; anything else shows nothing.
std::string listed(const json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number() || value.is_boolean())
        return value.dump();
    return {};
}

// The value below `keys`, or null when any of them is missing.
const json& below(const json& object, std::initializer_list<const char*> keys)
{
    static const json none;
    const json* current = &object;
    for (const char* key : keys) {
        if (!current->is_object() || !current->contains(key))
            return none;
        current = &(*current)[key];
    }
    return *current;
}

std::string trimmed(const std::string& text)
{
    const char* const blanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The model the results name for `method`; a method without one in `language`,
// or as stored when the catalogue cannot tell it.
std::string modelOf(const json& results, const char* method, const std::string& language)
{
    const json& result = below(results, {"results", method});
    const std::string model = listed(below(result, {"model"}));
    const json& available = below(result, {"available"});
    if (!available.is_boolean() || available.get<bool>())
        return model;
    try {
        return wizard::modelOnPaper(language.empty() ? "ENG" : language, false, model);
    } catch (const DataError&) {
        return model;
    }
}

bool sameNumber(const json& stored, const json& today)
{
    if (!stored.is_number() || !today.is_number())
        return stored == today;
    // Written as text and read back, or computed by another build: the last
    // bits may differ where nothing did.
    const double a = stored.get<double>();
    const double b = today.get<double>();
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Whether two results name the same devices and settings. Captions and
// wording (which follow the text catalogue) do not count: a sizing is stale
// when what would be ordered or set differs.
bool sameDevices(const json& stored, const json& today)
{
    if (below(stored, {"ok"}) != below(today, {"ok"}))
        return false;
    for (const StartMethod method : {StartMethod::VoltageRamp, StartMethod::CurrentLimit}) {
        const json& was = below(stored, {"results", methodKey(method)});
        const json& is = below(today, {"results", methodKey(method)});
        const json& available = below(is, {"available"});
        if (below(was, {"available"}) != available)
            return false;
        const bool hasModel = available.is_boolean() && available.get<bool>();
        for (const char* key : {"model", "model_tarvo06"})
            if (hasModel && below(was, {key}) != below(is, {key}))
                return false;
        for (const char* key : {"setting_percent", "time_s", "rms_current_a"})
            if (!sameNumber(below(was, {key}), below(is, {key})))
                return false;
    }
    return true;
}

} // namespace

Resized resize(const Sizing& sizing, CaseRun run)
{
    Resized resized{runCase(sizing.sizingCase, run), json(), false};
    resized.results = lastResults(resized.result);
    resized.stale = !sizing.results.is_null() && !sameDevices(sizing.results, resized.results);
    return resized;
}

// The load list names each load once per language, under the same element:
// a name stored in the sizing's language is shown in `language` through it.
// A name the list does not hold (an older wording, a number, a list that does
// not load) is shown as stored.
namespace {
std::string loadNameIn(const std::string& stored, const std::string& language)
{
    const DataFile loads("Carga.xml");
    const pugi::xml_node root = loads.root();
    if (stored.empty() || !root)
        return stored;
    for (const pugi::xml_node section : root.children()) {
        for (const pugi::xml_node entry : section.children()) {
            if (stored != entry.attribute("ds_carga").value())
                continue;
            const pugi::xml_attribute shown = root.child(language.c_str()).child(entry.name()).attribute("ds_carga");
            return shown && *shown.value() ? shown.value() : stored;
        }
    }
    return stored;
}
} // namespace

SizingListing listingOf(const Sizing& sizing, const std::string& language)
{
    SizingListing listing;
    listing.name = sizing.name;

    const json& motor = below(sizing.sizingCase, {"motor"});
    listing.motor = trimmed(listed(below(motor, {"power"})) + " " + listed(below(motor, {"unit"})));
    if (const std::string voltage = listed(below(motor, {"voltage"})); !voltage.empty())
        listing.motor += (listing.motor.empty() ? "" : ", ") + voltage + " V";

    const json& load = below(sizing.results, {"summary", "load"});
    listing.load = loadNameIn(load.is_array() && !load.empty() ? listed(below(load[0], {"value"}))
                                                               : listed(below(sizing.sizingCase, {"load", "type"})),
                              language);

    listing.rampModel = modelOf(sizing.results, "voltage_ramp", language);
    listing.currentLimitModel = modelOf(sizing.results, "current_limit", language);
    return listing;
}

bool isSizingFilePath(const std::filesystem::path& path)
{
    return path.extension() == ".pelgo";
}

} // namespace pelgo::size
