/*
 * Turns a sized project into the --summary and --bom outputs: one row per sizing with both
 * starting methods and the chosen device, and bill lines of devices and their Tarvo06
 * alternatives. The CSV and JSON Lines writers use fixed keys and "." decimals for programs. The
 * text writers lay rows out with alignedTable under captions from projectCaptions in the requested
 * language. projectSummary and billOfMaterialsText pick a writer by TableFormat and send Html to
 * the text form. summaryCommand reads the sizing file, sizes it with sizeProject, reports each
 * failed sizing on stderr, then prints one of the two outputs.
 */
#include "ProjectExport.h"

#include "pelgo/sizing/ProjectPage.h"
#include "pelgo/sizing/ResultJson.h"

#include "pelgo/DataError.h"
#include "pelgo/Numbers.h"
#include "pelgo/Text.h"
#include "pelgo/wizard/Etapa6.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>

namespace pelgo::size {

namespace {

using nlohmann::json;

// The separator goes only between items, so an empty list gives "" and a single item comes back
// unchanged; e.g. {"a", "b"} with "; " gives "a; b".
std::string joined(const std::vector<std::string>& items, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i > 0 ? separator : "") + items[i];
    return text;
}

// Keeps only the message text of each warning, in the result's order, for the CSV cell and the
// notes under the text table.
std::vector<std::string> warningMessages(const ProjectSizing& sizing)
{
    std::vector<std::string> messages;
    for (const wizard::Warning& warning : sizing.result.warnings)
        messages.push_back(warning.message);
    return messages;
}

// Any value other than VoltageRamp selects currentLimit.
const wizard::MethodResult& method(const ProjectSizing& sizing, StartMethod which)
{
    return which == StartMethod::VoltageRamp ? sizing.result.ramp : sizing.result.currentLimit;
}

// Every output lays out its per-method columns or keys in this order: ramp first, then current
// limit.
constexpr StartMethod kMethods[] = {StartMethod::VoltageRamp, StartMethod::CurrentLimit};

// Empty for a sizing that did not size, so its supply_voltage_v cell stays blank instead of a
// value read from an unsized result's record.
std::string supplyVolts(const ProjectSizing& sizing)
{
    return sizing.sized() ? std::to_string(sizing.result.record.TensaoRedeTrifasica()) : std::string();
}

// --- CSV and JSON Lines: for programs, "." decimals, fixed keys ----------

std::string csvLine(const std::vector<std::string>& fields)
{
    // Each field passes through csvField and the line ends in CR LF; e.g. {"a", "b,c"} gives
    // a,"b,c" followed by CR LF.
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i > 0 ? "," : "") + csvField(fields[i]);
    return line + "\r\n";
}

// The header has 4 fixed columns, 4 per method (8 in all) and 7 closing ones, 19 in total; every
// row pushes exactly that many cells, so the columns line up even for a failed sizing.
std::string summaryCsv(const Project& project)
{
    std::vector<std::string> header = {"name", "motor", "load", "supply_voltage_v"};
    for (const StartMethod which : kMethods)
        for (const char* column : {"_model", "_model_tarvo06", "_setting_percent", "_time_s"})
            header.push_back(methodKey(which) + std::string(column));
    for (const char* column : {"chosen_method", "chosen_by_user", "chosen_model", "chosen_model_tarvo06", "warnings",
                               "results_stale", "error"})
        header.push_back(column);
    std::string out = csvLine(header);
    for (const ProjectSizing& sizing : project.sizings) {
        std::vector<std::string> row = {sizing.name, sizing.listing.motor, sizing.listing.load, supplyVolts(sizing)};
        for (const StartMethod which : kMethods) {
            const wizard::MethodResult& m = method(sizing, which);
            // A method's cells are blank both for a failed sizing and for a method with no
            // available device; the error column tells the two apart.
            const bool shown = sizing.sized() && m.available;
            row.push_back(shown ? m.model : "");
            row.push_back(shown ? m.modelTarvo06 : "");
            row.push_back(shown ? formatNumberDot(m.setting) : "");
            row.push_back(shown ? formatNumberDot(m.time) : "");
        }
        const ChosenDevice& chosen = sizing.chosen;
        // chosen_method and chosen_by_user are blank without a choice, while the chosen model
        // columns are written as ChosenDevice holds them in either case.
        const bool hasChoice = sizing.sized() && chosen.available;
        row.push_back(hasChoice ? methodKey(chosen.method) : "");
        row.push_back(hasChoice ? (chosen.byUser ? "true" : "false") : "");
        row.push_back(chosen.model);
        row.push_back(chosen.modelTarvo06);
        // All warnings share one cell, separated by "; "; csvField quotes the cell only when a
        // message holds a comma, quote or line break.
        row.push_back(joined(warningMessages(sizing), "; "));
        row.push_back(sizing.stale ? "true" : "false");
        // The error cell is filled only for a sizing that failed and stays blank for a sized one.
        row.push_back(sizing.sized() ? "" : errorText(sizing.result));
        out += csvLine(row);
    }
    return out;
}

// One JSON object per line, each ending in "\n"; "ok" tells a reader which shape follows: supply,
// both methods, "chosen" and "warnings" for a sized entry, or only "error" otherwise.
std::string summaryJsonLines(const Project& project)
{
    std::string out;
    for (const ProjectSizing& sizing : project.sizings) {
        json line = {{"name", sizing.name},
                     {"motor", sizing.listing.motor},
                     {"load", sizing.listing.load},
                     {"ok", sizing.sized()},
                     {"results_stale", sizing.stale}};
        if (sizing.sized()) {
            line["supply_voltage_v"] = sizing.result.record.TensaoRedeTrifasica();
            for (const StartMethod which : kMethods) {
                const wizard::MethodResult& m = method(sizing, which);
                // Unlike the CSV, setting and time are written even for an unavailable method,
                // with "available" false and the model emptied; model_tarvo06 is written as
                // stored.
                line[methodKey(which)] = {{"available", m.available},
                                          {"model", m.available ? m.model : ""},
                                          {"model_tarvo06", m.modelTarvo06},
                                          {"setting_percent", m.setting},
                                          {"time_s", m.time}};
            }
            const ChosenDevice& chosen = sizing.chosen;
            // "chosen" is JSON null rather than an absent key when no device was chosen, so every
            // sized line carries the same keys.
            line["chosen"] = chosen.available ? json{{"method", methodKey(chosen.method)},
                                                     {"by_user", chosen.byUser},
                                                     {"model", chosen.model},
                                                     {"model_tarvo06", chosen.modelTarvo06}}
                                              : json();
            line["warnings"] = warningsJson(sizing.result.warnings);
        } else {
            // Reuses the "error" member that resultJson builds for a failed case instead of
            // assembling a second form of it here.
            line["error"] = resultJson(sizing.result)["error"];
        }
        out += jsonText(line) + "\n";
    }
    return out;
}

// Device lines come first, then Tarvo06 lines, told apart by the "kind" column; the sizings using
// a model are joined with "; " into one cell.
std::string billCsv(const Project& project)
{
    std::string out = csvLine({"kind", "model", "quantity", "sizings"});
    // The lambda appends to out by reference, so the order of the two calls below is the order of
    // the lines in the file.
    const auto lines = [&](const char* kind, const std::vector<BillLine>& bill) {
        for (const BillLine& line : bill)
            out += csvLine({kind, line.model, std::to_string(line.quantity), joined(line.sizings, "; ")});
    };
    lines("device", project.bill.devices);
    lines("tarvo06", project.bill.tarvo06);
    return out;
}

// Same order as billCsv, but "sizings" stays a JSON array and quantity a number.
std::string billJsonLines(const Project& project)
{
    std::string out;
    const auto lines = [&](const char* kind, const std::vector<BillLine>& bill) {
        for (const BillLine& line : bill)
            out += jsonText({{"kind", kind}, {"model", line.model}, {"quantity", line.quantity},
                             {"sizings", line.sizings}}) +
                   "\n";
    };
    lines("device", project.bill.devices);
    lines("tarvo06", project.bill.tarvo06);
    return out;
}

// --- text: for people, regional numbers, captions in the language ---------

// Rows of cells under a caption row, each column as wide as its widest cell.
std::string alignedTable(const std::vector<std::string>& captions, const std::vector<std::vector<std::string>>& rows,
                         const std::function<bool(std::size_t)>& numeric)
{
    // Widths start from the captions, so no column is narrower than its caption; cells past the
    // caption count are neither measured nor printed.
    std::vector<std::size_t> widths;
    for (const std::string& caption : captions)
        widths.push_back(charCount(caption));
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], charCount(row[i]));
    // Each cell is padded to its column width, right-aligned when numeric(i) says so, with two
    // spaces between columns; trailing spaces are trimmed so a left-aligned last column leaves no
    // padding at the line end.
    const auto line = [&](const std::function<std::string(std::size_t)>& cell) {
        std::string text;
        for (std::size_t i = 0; i < widths.size(); ++i)
            text += padded(cell(i), widths[i], numeric(i)) + (i + 1 < widths.size() ? "  " : "");
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text + "\n";
    };
    std::string out = line([&](std::size_t i) { return captions[i]; });
    // The rule under the captions is a run of dashes exactly as wide as each column.
    out += line([&](std::size_t i) { return std::string(widths[i], '-'); });
    for (const auto& row : rows)
        out += line([&](std::size_t i) { return i < row.size() ? row[i] : std::string(); });
    return out;
}

// The captions give 11 columns: 4 fixed (0 to 3), model, setting and time for each method (4 to
// 9), and the chosen device (10).
std::string summaryText(const Project& project, const ProjectCaptions& c)
{
    std::vector<std::string> captions = {c.name, c.motor, c.load, c.supply};
    for (const std::string& methodName : {c.ramp, c.currentLimit})
        for (const std::string& caption : {c.model, c.setting, c.time})
            captions.push_back(methodName + ": " + caption);
    captions.push_back(c.chosen);
    std::vector<std::vector<std::string>> rows;
    std::string notes;
    bool anyNotChosen = false;
    for (const ProjectSizing& sizing : project.sizings) {
        // A trailing " +" marks a sizing whose stored results were stale; its legend line is added
        // after the table.
        std::vector<std::string> row = {sizing.name + (sizing.stale ? " +" : ""), sizing.listing.motor,
                                        sizing.listing.load, sizing.supply};
        if (sizing.sized()) {
            // modelOnPaper turns a method's availability and model into the cell text in the
            // record's own language.
            const std::string& language = sizing.result.record.Idioma();
            for (const StartMethod which : kMethods) {
                const wizard::MethodResult& m = method(sizing, which);
                row.push_back(wizard::modelOnPaper(language, m.available, m.model));
                row.push_back(m.available ? m.settingText() : "");
                row.push_back(m.available ? m.timeText() : "");
            }
            // A " *" marks a device the user did not choose; the footnote that explains it is
            // printed only when at least one row carries the mark.
            anyNotChosen = anyNotChosen || (sizing.chosen.available && !sizing.chosen.byUser);
            row.push_back(sizing.chosen.available ? sizing.chosen.model + (sizing.chosen.byUser ? "" : " *")
                                                  : wizard::modelOnPaper(language, false, ""));
            for (const std::string& message : warningMessages(sizing))
                notes += sizing.name + ": " + message + "\n";
        } else {
            // A failed sizing keeps only its first four cells, which alignedTable fills out with
            // blanks, and its error goes to the notes through the notSized caption's placeholder.
            notes += sizing.name + ": " + fillPlaces(c.notSized, {errorText(sizing.result)}) + "\n";
        }
        rows.push_back(std::move(row));
    }
    // Right-aligned columns: 3 is the supply, 5 and 6 the ramp's setting and time, 8 and 9 the
    // current limit's setting and time.
    std::string out = alignedTable(captions, rows, [](std::size_t i) { return i == 3 || i == 5 || i == 6 || i == 8 || i == 9; });
    if (anyNotChosen)
        out += "* " + c.notChosen + "\n";
    if (std::any_of(project.sizings.begin(), project.sizings.end(), [](const auto& s) { return s.stale; }))
        out += "+ " + c.resized + "\n";
    // The warnings section is set off by a blank line and appears only when some sizing left a
    // warning or an error.
    if (!notes.empty())
        out += "\n" + c.warnings + "\n" + notes;
    return out;
}

// Two captioned tables, chosen devices then Tarvo06, separated by a blank line; each ends in a
// total row summing the quantities, e.g. lines of 2 and 3 give 5, and an empty bill still prints a
// total of 0.
std::string billText(const Project& project, const ProjectCaptions& c)
{
    std::string out;
    const auto table = [&](const std::string& heading, const std::vector<BillLine>& bill) {
        std::vector<std::vector<std::string>> rows;
        int total = 0;
        for (const BillLine& line : bill) {
            rows.push_back({line.model, std::to_string(line.quantity), joined(line.sizings, ", ")});
            total += line.quantity;
        }
        rows.push_back({c.total, std::to_string(total), ""});
        // Only the quantity column (index 1) is right-aligned.
        out += heading + "\n" + alignedTable({c.model, c.quantity, c.usedBy}, rows, [](std::size_t i) { return i == 1; });
    };
    table(c.bill + " - " + c.chosen, project.bill.devices);
    out += "\n";
    table(c.bill + " - " + c.tarvo06, project.bill.tarvo06);
    return out;
}

} // namespace

// Html falls through to the text form here; summaryCommand refuses html before it reaches this
// call.
std::string projectSummary(const Project& project, TableFormat format, const std::string& language)
{
    switch (format) {
    case TableFormat::Csv:
        return summaryCsv(project);
    case TableFormat::JsonLines:
        return summaryJsonLines(project);
    case TableFormat::Text:
    case TableFormat::Html:
        break;
    }
    return summaryText(project, projectCaptions(language));
}

std::string billOfMaterialsText(const Project& project, TableFormat format, const std::string& language)
{
    switch (format) {
    case TableFormat::Csv:
        return billCsv(project);
    case TableFormat::JsonLines:
        return billJsonLines(project);
    case TableFormat::Text:
    case TableFormat::Html:
        break;
    }
    return billText(project, projectCaptions(language));
}

// Refuses html and unknown format names, and refuses an unreadable file, each with the BadCase
// status, before any sizing is done.
int summaryCommand(const std::string& path, const std::string& formatName, bool bill)
{
    const std::optional<TableFormat> format = tableFormat(formatName);
    if (!format || *format == TableFormat::Html) {
        std::cerr << "pelgo-size: --format of --summary and --bom takes text, csv or jsonl, not "
                  << terminalSafe(formatName) << "\n";
        return exitStatus(Outcome::BadCase);
    }
    const SizingFileRead read = readSizingFile(path);
    if (!read.file) {
        std::cerr << "pelgo-size: " << terminalSafe(read.error) << "\n";
        return exitStatus(Outcome::BadCase);
    }
    // Read warnings are printed but do not stop the command or change its status.
    for (const std::string& warning : read.warnings)
        std::cerr << "pelgo-size: " << terminalSafe(path + ": " + warning) << "\n";
    // Only the file name, not the whole path, is handed to sizeProject.
    const Project project = sizeProject(*read.file, std::filesystem::path(path).filename().string());
    int status = 0;
    // Every failed sizing is reported, but the exit status is that of the first failure; the
    // output is still written for all sizings.
    for (const ProjectSizing& sizing : project.sizings) {
        if (sizing.sized())
            continue;
        std::cerr << "pelgo-size: " << terminalSafe(sizing.name + ": " + errorText(sizing.result)) << "\n";
        if (status == 0)
            status = exitStatus(sizing.result.outcome);
    }
    // A DataError while building the output ends the command with the DataFault status; the text
    // is built in full before it is streamed, so nothing partial reaches stdout.
    try {
        std::cout << (bill ? billOfMaterialsText(project, *format, project.language)
                           : projectSummary(project, *format, project.language));
    } catch (const DataError& error) {
        std::cerr << "pelgo-size: " << terminalSafe(error.what()) << "\n";
        return exitStatus(Outcome::DataFault);
    }
    return status;
}

} // namespace pelgo::size
