/*
 * Renders a SelectionTable as aligned text, CSV, JSON Lines or a printable HTML page, and runs the
 * table command that builds and prints it. columns() describes each column once, with its shown
 * text and its plain CSV value: three motor columns, then five per starting method. The text, CSV
 * and HTML writers all walk that list, while JSON Lines writes each method as one object. Captions
 * and the page's conditions come from the first sized row. tableCommand checks the format, reads
 * the case, builds the table while a ProgressLine reports on stderr, and writes the chosen form to
 * stdout.
 */
#include "TableOutput.h"

#include "pelgo/sizing/ResultJson.h"

#include "pelgo/Numbers.h"
#include "pelgo/Text.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Etapa6.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <unistd.h>

namespace pelgo::size {

namespace {

using nlohmann::json;
using wizard::MethodResult;

// One column of the table: under a group caption (a starting method, or none),
// its caption, the text shown for a row and the plain value for CSV.
struct Column {
    // Adjacent columns with equal group text share one spanning caption in the text and HTML
    // forms; the motor columns use an empty group.
    std::string group;
    std::string caption;
    // shownValue is the text for people, with regional numbers and units; plainValue is what CSV
    // gets, with "." decimals.
    std::function<std::string(const TableRow&)> shownValue;
    std::function<std::string(const TableRow&)> plainValue;
    bool numeric = false;
    bool perMethod = false; // left empty for a row that was not sized
};

// A caption of the summary without its ": " (or " : ").
std::string bareCaption(std::string caption)
{
    // Trims every trailing space and colon, so "Power : " and "Power:" both give "Power".
    while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':'))
        caption.pop_back();
    return caption;
}

// The captions come from the first row: they are the same on every row.
const CaseResult& sample(const SelectionTable& table)
{
    // Falls back to the first row when none is sized; writeTable returns before any caller runs on
    // an empty table.
    const auto sized = std::find_if(table.rows.begin(), table.rows.end(),
                                    [](const TableRow& row) { return row.result.outcome == Outcome::Sized; });
    return sized != table.rows.end() ? sized->result : table.rows.front().result;
}

// Callers pass 0 for rated power, 1 for poles and 3 for rated current, as their fallbacks show; a
// shorter motor summary gives the English fallback.
std::string summaryCaption(const CaseResult& result, std::size_t line, const char* fallback)
{
    const auto& motor = result.summary.motor;
    return line < motor.size() ? bareCaption(motor[line].caption) : fallback;
}

std::vector<Column> columns(const SelectionTable& table)
{
    const CaseResult& s = sample(table);
    const ResultTexts& t = s.texts;
    // Three motor columns come first, with no group: rated power, kW and rated current, all
    // right-aligned and kept even for a failed row.
    std::vector<Column> list = {
        {"", summaryCaption(s, 0, "Rated power"), [](const TableRow& r) { return r.result.record.PotenciaNominal(); },
         [](const TableRow& r) { return r.result.record.PotenciaNominal(); }, true, false},
        {"", "kW", [](const TableRow& r) { return wizard::shown(r.result.record.PotenciaKw()); },
         [](const TableRow& r) { return formatNumberDot(r.result.record.PotenciaKw()); }, true, false},
        {"", summaryCaption(s, 3, "Rated current"),
         [](const TableRow& r) { return wizard::shown(r.result.record.CorrenteNominal()) + " A"; },
         [](const TableRow& r) { return formatNumberDot(r.result.record.CorrenteNominal()); }, true, false},
    };
    // Adds five columns per starting method (model, Tarvo06, setting, time and RMS current); which
    // is a member pointer, so one lambda serves both ramp and currentLimit.
    const auto method = [&](const std::string& group, const std::string& settingCaption,
                            MethodResult CaseResult::*which) {
        // The column functions capture only this small lambda by value, so they stay usable after
        // columns() returns.
        const auto of = [which](const TableRow& r) -> const MethodResult& { return r.result.*which; };
        // The text and the page have no Help to open: a missing model is said plainly.
        list.push_back({group, t.model,
                        [of](const TableRow& r) {
                            return wizard::modelOnPaper(r.result.record.Idioma(), of(r).available, of(r).model);
                        },
                        [of](const TableRow& r) { return of(r).model; }, false, true});
        list.push_back({group, "Tarvo06", [of](const TableRow& r) { return of(r).modelTarvo06; },
                        [of](const TableRow& r) { return of(r).modelTarvo06; }, false, true});
        list.push_back({group, settingCaption, [of](const TableRow& r) { return of(r).settingText(); },
                        [of](const TableRow& r) { return formatNumberDot(of(r).setting); }, true, true});
        list.push_back({group, t.time, [of](const TableRow& r) { return of(r).timeText(); },
                        [of](const TableRow& r) { return formatNumberDot(of(r).time); }, true, true});
        list.push_back({group, t.rmsCurrent, [of](const TableRow& r) { return of(r).rmsCurrentText(); },
                        [of](const TableRow& r) { return formatNumberDot(of(r).rmsCurrent); }, true, true});
    };
    // The setting column's caption differs by method: t.pedestal under the ramp, t.currentLimit
    // under the current limit.
    method(t.rampTitle, t.pedestal, &CaseResult::ramp);
    method(t.limitTitle, t.currentLimit, &CaseResult::currentLimit);
    return list;
}

// The page's title: the program's, and the load's reference when the case names one.
std::string title(const SelectionTable& table)
{
    const clsPelgo& record = sample(table).record;
    // The reference is joined with an en dash and left out when empty.
    return record.ReferenciaAplicacao().empty() ? record.Titulo() : record.Titulo() + " – " + record.ReferenciaAplicacao();
}

std::string polesHeading(const SelectionTable& table, const std::string& poles)
{
    return summaryCaption(sample(table), 1, "Number of poles") + ": " + poles;
}

// The load and installation the table was sized for, as "caption: value" lines.
std::vector<std::string> conditions(const SelectionTable& table)
{
    const CaseResult& s = sample(table);
    std::vector<std::string> lines;
    for (const auto* group : {&s.summary.load, &s.summary.installation})
        for (const auto& line : *group)
            lines.push_back(bareCaption(line.caption) + ": " + line.value);
    return lines;
}

// The rows of each number of poles, in order.
std::vector<std::vector<const TableRow*>> byPoles(const SelectionTable& table)
{
    // A new group starts whenever poles change from the previous row, so each run of equal poles
    // becomes one group in table order.
    std::vector<std::vector<const TableRow*>> groups;
    for (const TableRow& row : table.rows) {
        if (groups.empty() || groups.back().front()->poles != row.poles)
            groups.emplace_back();
        groups.back().push_back(&row);
    }
    return groups;
}

bool sized(const TableRow& row)
{
    return row.result.outcome == Outcome::Sized;
}

// --- text ---------------------------------------------------------------

std::string textTable(const SelectionTable& table)
{
    const std::vector<Column> cols = columns(table);
    const std::string gap = "  ";
    std::string out = title(table) + "\n";
    for (const std::string& line : conditions(table))
        out += "  " + line + "\n";

    for (const auto& group : byPoles(table)) {
        // Cells first: the widths follow the longest text of each column.
        std::vector<std::vector<std::string>> cells;
        std::vector<std::size_t> widths;
        for (const Column& c : cols)
            widths.push_back(charCount(c.caption));
        for (const TableRow* row : group) {
            std::vector<std::string> line;
            for (std::size_t i = 0; i < cols.size(); ++i) {
                // A failed row keeps its motor cells but gets blanks in every per-method column;
                // its error is appended after the row.
                line.push_back(sized(*row) || !cols[i].perMethod ? cols[i].shownValue(*row) : "");
                widths[i] = std::max(widths[i], charCount(line.back()));
            }
            cells.push_back(std::move(line));
        }
        // A group caption spans its columns; widen the last of them when it is longer.
        std::string groupLine;
        // Walks runs of adjacent columns with the same group; e.g. widths 5 and 6 span 5 + 2 + 6 =
        // 13 characters, and a 16-character group caption widens the last column of the run by 3.
        for (std::size_t i = 0; i < cols.size();) {
            std::size_t end = i;
            std::size_t span = 0;
            while (end < cols.size() && cols[end].group == cols[i].group)
                span += widths[end++] + gap.size();
            span -= gap.size();
            if (charCount(cols[i].group) > span)
                widths[end - 1] += charCount(cols[i].group) - span;
            // After any widening, the group caption is padded to the full span, with a gap before
            // the next run.
            groupLine += padded(cols[i].group, std::max(span, charCount(cols[i].group)), false) + (end < cols.size() ? gap : "");
            i = end;
        }
        const auto line = [&](const std::function<std::string(std::size_t)>& cell) {
            std::string text;
            for (std::size_t i = 0; i < cols.size(); ++i)
                text += padded(cell(i), widths[i], cols[i].numeric) + (i + 1 < cols.size() ? gap : "");
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            return text + "\n";
        };
        out += "\n" + polesHeading(table, group.front()->poles) + "\n";
        // The last run's padding would otherwise leave trailing spaces on the group line.
        while (!groupLine.empty() && groupLine.back() == ' ')
            groupLine.pop_back();
        out += groupLine + "\n";
        out += line([&](std::size_t i) { return cols[i].caption; });
        out += line([&](std::size_t i) { return std::string(widths[i], '-'); });
        for (std::size_t r = 0; r < group.size(); ++r) {
            std::string text = line([&](std::size_t i) { return cells[r][i]; });
            // For a failed row the newline is taken off, the error added after a gap, and the
            // newline restored.
            if (!sized(*group[r])) {
                text.pop_back();
                text += gap + errorText(group[r]->result) + "\n";
            }
            out += text;
        }
    }
    return out;
}

// --- CSV ----------------------------------------------------------------

std::string csvTable(const SelectionTable& table)
{
    const std::vector<Column> cols = columns(table);
    // The first column holds the poles, captioned from the summary; each other header is "group -
    // caption", or the caption alone for motor columns, and a final message column holds a failed
    // row's error.
    std::string out = csvField(summaryCaption(sample(table), 1, "Number of poles"));
    for (const Column& c : cols)
        out += "," + csvField(c.group.empty() ? c.caption : c.group + " - " + c.caption);
    out += ",message\r\n";
    for (const TableRow& row : table.rows) {
        out += csvField(row.poles);
        for (const Column& c : cols)
            out += "," + csvField(sized(row) || !c.perMethod ? c.plainValue(row) : "");
        out += "," + csvField(sized(row) ? "" : errorText(row.result)) + "\r\n";
    }
    return out;
}

// --- JSON Lines ---------------------------------------------------------

std::string jsonLinesTable(const SelectionTable& table)
{
    std::string out;
    for (const TableRow& row : table.rows) {
        // rated_power, power_kw and rated_current_a are written for every row, while the method
        // objects appear only for a sized one.
        const clsPelgo& record = row.result.record;
        json line = {{"poles", row.poles},
                     {"power", row.power},
                     {"rated_power", record.PotenciaNominal()},
                     {"power_kw", record.PotenciaKw()},
                     {"rated_current_a", record.CorrenteNominal()}};
        line["ok"] = sized(row);
        if (sized(row)) {
            line["voltage_ramp"] = methodJson(row.result.ramp);
            line["current_limit"] = methodJson(row.result.currentLimit);
        } else {
            line["error"] = resultJson(row.result)["error"]; // a failed case's answer is only its error
        }
        out += jsonText(line) + "\n";
    }
    return out;
}

// --- HTML ---------------------------------------------------------------

const char* htmlLanguage(const std::string& language)
{
    // Any language code other than POR or ESP gives "en".
    if (language == "POR")
        return "pt-BR";
    if (language == "ESP")
        return "es";
    return "en";
}

std::string htmlTable(const SelectionTable& table)
{
    const std::vector<Column> cols = columns(table);
    const CaseResult& s = sample(table);
    // A standalone page with inline CSS: right-aligned numbers that do not wrap, header rows
    // repeated on each printed page, and landscape page size.
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(htmlLanguage(s.record.Idioma())) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlEscape(title(table)) +
                      "</title>\n<style>\n"
                      "body { font-family: sans-serif; font-size: 10pt; margin: 1.5em; color: #000; }\n"
                      "h1 { font-size: 14pt; } h2 { font-size: 12pt; margin-top: 1.5em; }\n"
                      "ul.conditions { list-style: none; padding: 0; columns: 2; }\n"
                      "table { border-collapse: collapse; width: 100%; page-break-inside: auto; }\n"
                      "thead { display: table-header-group; } tr { page-break-inside: avoid; }\n"
                      "th, td { border: 1px solid #999; padding: 2px 6px; }\n"
                      "th { background: #eee; } td.number { text-align: right; white-space: nowrap; }\n"
                      "td.failed { color: #a00; }\n"
                      "@page { size: landscape; margin: 1cm; }\n"
                      "</style>\n</head>\n<body>\n<h1>" +
                      htmlEscape(title(table)) + "</h1>\n<ul class=\"conditions\">\n";
    for (const std::string& line : conditions(table))
        out += "<li>" + htmlEscape(line) + "</li>\n";
    out += "</ul>\n";

    for (const auto& group : byPoles(table)) {
        out += "<h2>" + htmlEscape(polesHeading(table, group.front()->poles)) + "</h2>\n<table>\n<thead>\n<tr>";
        // One header cell per run of equal groups, spanned with colspan, e.g. five ramp columns
        // give colspan="5".
        for (std::size_t i = 0; i < cols.size();) {
            std::size_t end = i;
            while (end < cols.size() && cols[end].group == cols[i].group)
                ++end;
            out += "<th colspan=\"" + std::to_string(end - i) + "\">" + htmlEscape(cols[i].group) + "</th>";
            i = end;
        }
        out += "</tr>\n<tr>";
        for (const Column& c : cols)
            out += "<th>" + htmlEscape(c.caption) + "</th>";
        out += "</tr>\n</thead>\n<tbody>\n";
        for (const TableRow* row : group) {
            out += "<tr>";
            // A failed row's per-method cells are skipped and counted, then replaced by one cell
            // spanning them that holds the error; this lines up because every per-method column
            // comes after the motor columns in columns().
            std::size_t methodColumns = 0;
            for (const Column& c : cols) {
                if (!sized(*row) && c.perMethod) {
                    ++methodColumns;
                    continue;
                }
                out += std::string("<td") + (c.numeric ? " class=\"number\"" : "") + ">" + htmlEscape(c.shownValue(*row)) + "</td>";
            }
            if (methodColumns > 0)
                out += "<td class=\"failed\" colspan=\"" + std::to_string(methodColumns) + "\">" +
                       htmlEscape(errorText(row->result)) + "</td>";
            out += "</tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }
    return out + "</body>\n</html>\n";
}

} // namespace

// Pads with spaces to a width measured by charCount, on the left when right is true; text already
// as wide or wider comes back unchanged and is never cut. E.g. "12" at width 5, right, gives "
// 12".
std::string padded(const std::string& text, std::size_t width, bool right)
{
    const std::size_t length = charCount(text);
    const std::string fill(width > length ? width - length : 0, ' ');
    return right ? fill + text : text + fill;
}

std::string csvField(const std::string& text)
{
    // Quotes only a field holding a comma, quote, CR or LF, doubling each quote inside: a"b
    // becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Any other name, including another letter case such as "CSV", gives nullopt.
std::optional<TableFormat> tableFormat(std::string_view name)
{
    if (name == "text")
        return TableFormat::Text;
    if (name == "csv")
        return TableFormat::Csv;
    if (name == "jsonl")
        return TableFormat::JsonLines;
    if (name == "html")
        return TableFormat::Html;
    return std::nullopt;
}

std::string writeTable(const SelectionTable& table, TableFormat format)
{
    // An empty table yields no output at all, which also keeps sample() from reading a first row
    // that is not there.
    if (table.rows.empty())
        return "";
    switch (format) {
    case TableFormat::Text:
        return textTable(table);
    case TableFormat::Csv:
        return csvTable(table);
    case TableFormat::JsonLines:
        return jsonLinesTable(table);
    case TableFormat::Html:
        return htmlTable(table);
    }
    return "";
}

} // namespace pelgo::size

namespace pelgo::size {

namespace {

// "sized 120 of 468" on the terminal's last line, once the table takes more
// than a second; nothing when stderr is not a terminal.
class ProgressLine {
public:
    // shown_ is decided once, from whether stderr is a terminal; start_ and last_ begin at
    // construction, so the one-second wait counts from then.
    ProgressLine() : shown_(isatty(STDERR_FILENO) != 0), start_(Clock::now()), last_(start_) {}
    ~ProgressLine()
    {
        // Clears the progress line (carriage return, then erase to end of line) only if something
        // was written, so the messages that follow start on a clean line.
        if (written_)
            std::cerr << "\r\033[K" << std::flush;
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(std::size_t done, std::size_t total)
    {
        const auto now = Clock::now();
        // Skips when stderr is not a terminal, during the first second, or within 100 ms of the
        // last write; the final count (done == total) bypasses the 100 ms rule, so it shows once
        // past the first second.
        if (!shown_ || now - start_ < std::chrono::seconds(1) || (now - last_ < std::chrono::milliseconds(100) && done < total))
            return;
        last_ = now;
        written_ = true;
        // The carriage return sends the cursor to the line start, so each update overwrites the
        // last.
        std::cerr << "\rsized " << done << " of " << total << std::flush;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool shown_;
    bool written_ = false;
    Clock::time_point start_, last_;
};

} // namespace

int tableCommand(const std::string& path, const std::string& formatName, unsigned jobs)
{
    const std::optional<TableFormat> format = tableFormat(formatName);
    if (!format) {
        std::cerr << "pelgo-size: --format takes text, csv, jsonl or html, not " << terminalSafe(formatName) << "\n";
        return exitStatus(Outcome::BadCase);
    }
    const CaseFile read = readCaseFile(path);
    if (!read.error.empty()) {
        std::cerr << "pelgo-size: " << terminalSafe(read.error) << "\n";
        return exitStatus(Outcome::BadCase);
    }
    // Unknown keys in the case only warn; the table is still built.
    for (const std::string& key : unknownCaseKeys(read.sizingCase))
        std::cerr << "pelgo-size: " << terminalSafe(path) << ": " << unknownKeyWarning(key) << "\n";
    SelectionTable table;
    {
        ProgressLine progress;
        table = buildTable(read.sizingCase, jobs, [&](std::size_t done, std::size_t total) { progress.update(done, total); });
    }
    if (table.outcome != Outcome::Sized) {
        // A template failure is reported as "field: message", or the message alone when no field
        // is named, and exits with that failure's own status.
        const std::string message = table.field.empty() ? table.message : table.field + ": " + table.message;
        std::cerr << "pelgo-size: " << terminalSafe(message) << "\n";
        return exitStatus(table.outcome);
    }
    std::cout << writeTable(table, *format);
    return 0;
}

} // namespace pelgo::size
