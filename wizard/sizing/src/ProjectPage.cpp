/*
 * Writes a project as one printable HTML page: a cover, a summary table of every sizing split
 * across sheets, a bill of materials, then each sized case's full report. ProjectPageWriter lays
 * out its front sheets twice, once only to count them and once to emit them, because every sheet
 * header shows page N of the total. That total also includes the report page counts. The page
 * counter is the state that all sheet-writing methods share. Captions come from the PROJETO text
 * section by position in kProjectTexts. Report texts are cached per language, since sizings may
 * differ in language.
 */
#include "pelgo/sizing/ProjectPage.h"

#include "pelgo/DataError.h"
#include "pelgo/Numbers.h"
#include "pelgo/Text.h"
#include "pelgo/clsInicio.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/Report.h"
#include "pelgo/sizing/ResultJson.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace pelgo::size {

namespace {

// The rows of each text, in this order.
enum Text : std::size_t {
    // Each enumerator is the position of its text in kProjectTexts and in the StepTexts loaded
    // from it, so the two must stay in the same order. Total must stay last for the size check
    // below.
    Title, File, Date, Language, Count, Summary, ColName, ColMotor, ColLoad, ColSupply, ColRamp, ColLimit,
    ColModel, ColSetting, ColTime, ColChosen, ColWarnings, NotChosen, ResizedNote, NotSized, Bill, Tarvo06, ColQuantity,
    ColUsedBy, Total,
};

constexpr std::array kProjectTexts = {
    TextSource{"PROJETO", "TTITULO"},       TextSource{"PROJETO", "TARQUIVO"},
    TextSource{"PROJETO", "TDATA"},         TextSource{"PROJETO", "TIDIOMA"},
    TextSource{"PROJETO", "TNUMERO"},       TextSource{"PROJETO", "TRESUMO"},
    TextSource{"PROJETO", "TCOLNOME"},      TextSource{"PROJETO", "TCOLMOTOR"},
    TextSource{"PROJETO", "TCOLCARGA"},     TextSource{"PROJETO", "TCOLREDE"},
    TextSource{"PROJETO", "TCOLRAMPA"},     TextSource{"PROJETO", "TCOLLIMITACAO"},
    TextSource{"PROJETO", "TCOLMODELO"},    TextSource{"PROJETO", "TCOLAJUSTE"},
    TextSource{"PROJETO", "TCOLTEMPO"},     TextSource{"PROJETO", "TCOLESCOLHIDO"},
    TextSource{"PROJETO", "TCOLAVISOS"},    TextSource{"PROJETO", "TNAOESCOLHIDO"},
    TextSource{"PROJETO", "TRECALCULADO"},  TextSource{"PROJETO", "TNAODIMENSIONADO"},
    TextSource{"PROJETO", "TLISTAMATERIAIS"}, TextSource{"PROJETO", "TALTERNATIVAS06"},
    TextSource{"PROJETO", "TCOLQUANTIDADE"}, TextSource{"PROJETO", "TCOLUSADOEM"},
    TextSource{"PROJETO", "TTOTAL"},
};
// Stops the build when a text is added to the table but not to the enum, or the reverse.
static_assert(kProjectTexts.size() == Total + 1);

// Rows that fit on a sheet below its header: the cover holds fewer summary
// rows than a sheet of its own. A row may wrap to a few lines.
constexpr std::size_t kCoverSummaryRows = 9;
// Measured in the room units of summary(): one per row plus one per warning note.
constexpr std::size_t kSummaryRowsPerSheet = 14;
// Counted by billTable: two header rows per table, one per line and one for the total.
constexpr std::size_t kBillRowsPerSheet = 55;

// Marks of a summary row, explained below the table.
constexpr const char* kNotChosenMark = "*";
// An HTML entity, appended to the name cell without escaping.
constexpr const char* kResizedMark = "&dagger;";

constexpr const char* kProjectStyle =
    "<style type='text/css'>"
    " table.projeto { border-collapse: collapse; width: 645px; margin: 6px auto 0 auto}"
    " table.projeto td, table.projeto th { border: 1px solid #000000; padding: 2px 3px; font-size: 9px;"
    " vertical-align: top; text-align: left}"
    " table.projeto th { background: #E1F2FF}"
    " table.projeto td.numero, table.projeto td.modelo { text-align: right; white-space: nowrap}"
    " table.projeto td.modelo { text-align: left}"
    " table.projeto .alternativa { color: #555555}"
    " table.projeto tr { break-inside: avoid; page-break-inside: avoid}"
    " table.capa { width: 645px; margin: 24px auto 0 auto}"
    " table.capa td { font-size: 14px; padding: 4px}"
    " .titulo { font-family: Arial, Helvetica, 'Liberation Sans', sans-serif; font-size: 22px; font-weight: bold;"
    " text-align: center; margin: 24px 0 8px 0}"
    " .secao { font-family: Arial, Helvetica, 'Liberation Sans', sans-serif; font-size: 15px; font-weight: bold;"
    " width: 645px; margin: 14px auto 0 auto}"
    " .nota { width: 645px; margin: 4px auto 0 auto; font-size: 10px}"
    " .aviso { color: #a04000}"
    "</style>";

// The name the language list gives a language ("English"); its code when not listed.
std::string languageName(const std::string& code)
{
    // Walks the language list from its start, and the first entry whose code matches gives the
    // name.
    clsInicio languages;
    for (languages.Inicia(); !languages.EOFIdioma(); languages.NextIdiomaDisp())
        if (languages.GetCDIdiomaDisp() == code)
            return languages.GetDSIdiomaDisp();
    return code;
}

const char* methodText(StartMethod method) { return method == StartMethod::VoltageRamp ? "ramp" : "limit"; }

class ProjectPageWriter {
public:
    ProjectPageWriter(const Project& project, const std::string& language, const std::string& date,
                      const wizard::PagePictures& pictures)
        : project_(project), language_(language), date_(date), pictures_(pictures)
    {
        // The captions use the page's language, while each report later uses its own record's
        // language.
        c_ = projectCaptions(language);
    }

    std::string write()
    {
        // The front sheets are laid out once to count them: every sheet
        // carries the number of pages of the whole document.
        frontSheets();
        // After the dry run, page_ holds the number of front sheets, and the report page counts
        // are added to reach the document total.
        pages_ = page_;
        for (const ProjectSizing& sizing : project_.sizings)
            if (sizing.sized())
                pages_ += wizard::reportPageCount(sizing.result.record);
        // page_ is reset so the second pass numbers sheets from 1 again. out_ is replaced by the
        // page start, which drops the dry run's markup. warnings_ is already empty because every
        // summary sheet clears it.
        page_ = 0;
        out_ = wizard::reportPageStart(c_.title + " - " + project_.fileName);
        out_ += kProjectStyle;
        frontSheets();
        reports();
        out_ += "</body></html>\r\n";
        // The text is moved out rather than copied; buildProjectPage makes a new writer for each
        // page.
        return std::move(out_);
    }

private:
    static std::string h(const std::string& text) { return htmlEscape(text); }

    void sheetHeader()
    {
        // Every sheet starts here, so page_ counts sheets. The first sheet passes false as the
        // last argument and all later sheets pass true.
        ++page_;
        // fillPlaces puts the sheet number and the total into the localized page caption; the date
        // goes on a second line.
        std::string corner =
            htmlEscape(fillPlaces(pageText(), {std::to_string(page_), std::to_string(pages_)})) + "<br>" +
            htmlEscape(date_);
        out_ += wizard::reportSheetHeader(pictures_, corner, page_ > 1);
    }

    const std::string& pageText()
    {
        // The page caption comes from the report texts of the page's language, loaded once into
        // the cache.
        return reportTexts(language_).get("IMPRESSAO_PELGO", "TPAGINA");
    }

    const wizard::ReportTexts& reportTexts(const std::string& language)
    {
        // Each language's texts are built once and kept for the writer's life, so the returned
        // reference stays valid while later languages are added.
        auto found = reportTexts_.find(language);
        if (found == reportTexts_.end())
            found = reportTexts_.emplace(language, std::make_unique<wizard::ReportTexts>(language)).first;
        return *found->second;
    }

    void frontSheets()
    {
        // This order alone decides the front page count used by write. The cover and the bill each
        // open a sheet, while the summary begins on the cover's sheet and opens only continuation
        // sheets.
        cover();
        summary();
        bill();
    }

    void cover()
    {
        sheetHeader();
        out_ += "<div class='titulo'>" + h(c_.title) + "</div>";
        out_ += "<table class='capa'>";
        const auto line = [&](const std::string& caption, const std::string& value) {
            out_ += "<tr><td width='35%'><b>" + h(caption) + ":</b></td><td>" + htmlEscape(value) + "</td></tr>";
        };
        line(c_.file, project_.fileName);
        line(c_.date, date_);
        line(c_.language, languageName(language_));
        line(c_.count, std::to_string(project_.sizings.size()));
        out_ += "</table>";
    }

    void summaryHead()
    {
        // There are two header rows. The ramp and limit headings each span three subcolumns, which
        // the loop below fills in the same order summaryRow writes the cells.
        out_ += "<table class='projeto'><thead><tr><th rowspan='2'>" + h(c_.name) + "</th><th rowspan='2'>" +
                h(c_.motor) + "</th><th rowspan='2'>" + h(c_.load) + "</th><th rowspan='2'>" + h(c_.supply) +
                "</th><th colspan='3'>" + h(c_.ramp) + "</th><th colspan='3'>" + h(c_.currentLimit) +
                "</th><th rowspan='2'>" + h(c_.chosen) + "</th><th rowspan='2'>" + h(c_.warnings) + "</th></tr><tr>";
        for (int method = 0; method < 2; ++method)
            out_ += "<th>" + h(c_.model) + "</th><th>" + h(c_.setting) + "</th><th>" + h(c_.time) + "</th>";
        out_ += "</tr></thead><tbody>";
    }

    void summaryRow(const ProjectSizing& sizing)
    {
        out_ += "<tr class='dimensionamento'><td>" + htmlEscape(sizing.name) + (sizing.stale ? kResizedMark : "") +
                "</td><td>" + htmlEscape(sizing.listing.motor) + "</td><td>" + htmlEscape(sizing.listing.load) +
                "</td><td class='numero'>" + htmlEscape(sizing.supply) + "</td>";
        // An unsized row puts one message across the eight remaining columns: three per method,
        // plus chosen and warnings.
        if (!sizing.sized()) {
            out_ += "<td colspan='8' class='aviso'>" +
                    htmlEscape(fillPlaces(c_.notSized, {errorText(sizing.result)})) + "</td></tr>";
            return;
        }
        const std::string& language = sizing.result.record.Idioma();
        for (const wizard::MethodResult* method : {&sizing.result.ramp, &sizing.result.currentLimit}) {
            // modelOnPaper supplies the text shown when a method has no model. A modelTarvo06
            // alternative, if any, goes on a second line.
            out_ += "<td class='modelo'>" + htmlEscape(wizard::modelOnPaper(language, method->available, method->model)) +
                    (method->modelTarvo06.empty() ? "" : "<br><span class='alternativa'>" +
                                                             htmlEscape(method->modelTarvo06) + "</span>") +
                    "</td>";
            out_ += "<td class='numero'>" + htmlEscape(method->available ? method->settingText() : "") +
                    "</td><td class='numero'>" + htmlEscape(method->available ? method->timeText() : "") + "</td>";
        }
        const ChosenDevice& chosen = sizing.chosen;
        // For a sized row, chosenDevice always sets the method, and it is voltage ramp when
        // neither method has a model.
        out_ += "<td class='modelo escolhido " + std::string(methodText(chosen.method)) + "'>";
        // The mark flags a device picked by the smaller-current rule rather than by the user.
        if (chosen.available)
            out_ += "<b>" + htmlEscape(chosen.model) + "</b>" + (chosen.byUser ? "" : kNotChosenMark) +
                    "<br><span class='alternativa'>" +
                    h(chosen.method == StartMethod::VoltageRamp ? c_.ramp : c_.currentLimit) + "</span>";
        else
            out_ += htmlEscape(wizard::modelOnPaper(language, false, ""));
        // The warnings are numbered here and told in full below the table:
        // a message in a cell would make the row a page long.
        out_ += "</td><td class='aviso numero'>";
        // Numbers run on across the rows of a sheet. Because summarySheet empties warnings_ after
        // its notes, numbering restarts at 1 on each sheet.
        for (std::size_t i = 0; i < sizing.result.warnings.size(); ++i) {
            warnings_.push_back(sizing.name + ": " + sizing.result.warnings[i].message);
            out_ += (i > 0 ? " " : "") + std::string("[") + std::to_string(warnings_.size()) + "]";
        }
        out_ += "</td></tr>";
    }

    // The table of one sheet's rows, then the notes those rows call for.
    void summarySheet(std::span<const ProjectSizing> rows)
    {
        summaryHead();
        for (const ProjectSizing& sizing : rows)
            summaryRow(sizing);
        out_ += "</tbody></table>";
        // Each note is printed only when some row on this sheet carries its mark.
        if (std::any_of(rows.begin(), rows.end(),
                        [](const auto& s) { return s.sized() && s.chosen.available && !s.chosen.byUser; }))
            out_ += std::string("<div class='nota'>") + kNotChosenMark + " " + h(c_.notChosen) + "</div>";
        if (std::any_of(rows.begin(), rows.end(), [](const auto& s) { return s.stale; }))
            out_ += std::string("<div class='nota aviso'>") + kResizedMark + " " + h(c_.resized) + "</div>";
        for (std::size_t i = 0; i < warnings_.size(); ++i)
            out_ += "<div class='nota aviso'>[" + std::to_string(i + 1) + "] " + h(warnings_[i]) + "</div>";
        warnings_.clear();
    }

    void summary()
    {
        out_ += "<div class='secao'>" + h(c_.summary) + "</div>";
        // A warning's note below the table takes about the room of a row.
        const auto room = [](const ProjectSizing& sizing) { return 1 + sizing.result.warnings.size(); };
        std::span<const ProjectSizing> sizings = project_.sizings;
        std::size_t onSheet = kCoverSummaryRows;
        while (!sizings.empty()) {
            std::size_t rows = 0;
            // Rows are taken until the next one would overflow. The first row always goes in, even
            // alone over the limit, so the loop always advances. Example: on the cover (9 units),
            // rows needing 2, 3, 3 and 2 sum to 2, 5, 8, then 10 > 9, so three rows go on the
            // cover.
            for (std::size_t used = 0; rows < sizings.size(); ++rows) {
                used += room(sizings[rows]);
                if (rows > 0 && used > onSheet)
                    break;
            }
            summarySheet(sizings.first(rows));
            sizings = sizings.subspan(rows);
            if (!sizings.empty())
                sheetHeader();
            // Only the first part has the cover's smaller room.
            onSheet = kSummaryRowsPerSheet;
        }
    }

    // row carries the sheet's used rows across both tables, so the second table continues where
    // the first ended.
    void billTable(const std::string& heading, const std::vector<BillLine>& lines, std::size_t& row)
    {
        out_ += "<table class='projeto lista'><thead><tr><th colspan='3'>" + h(heading) + "</th></tr><tr><th>" +
                h(c_.model) + "</th><th>" + h(c_.quantity) + "</th><th>" + h(c_.usedBy) + "</th></tr></thead><tbody>";
        row += 2;
        int total = 0;
        for (const BillLine& line : lines) {
            // When the sheet is full, the table is closed, a new sheet begins and the table
            // reopens under its heading. row then restarts at 2.
            if (row >= kBillRowsPerSheet) {
                out_ += "</tbody></table>";
                sheetHeader();
                row = 2;
                out_ += "<table class='projeto lista'><thead><tr><th colspan='3'>" + h(heading) +
                        "</th></tr></thead><tbody>";
            }
            std::string users;
            for (std::size_t i = 0; i < line.sizings.size(); ++i)
                users += (i > 0 ? ", " : "") + line.sizings[i];
            out_ += "<tr><td width='25%'><b>" + htmlEscape(line.model) + "</b></td><td width='12%' class='numero'>" +
                    std::to_string(line.quantity) + "</td><td>" + htmlEscape(users) + "</td></tr>";
            total += line.quantity;
            ++row;
        }
        // The total sums the quantities, which equals the number of sizings counted in this table.
        out_ += "<tr><td><b>" + h(c_.total) + "</b></td><td class='numero'><b>" + std::to_string(total) +
                "</b></td><td></td></tr></tbody></table>";
        ++row;
    }

    void bill()
    {
        // The bill always starts its own sheet.
        sheetHeader();
        out_ += "<div class='secao'>" + h(c_.bill) + "</div>";
        std::size_t row = 0;
        // The first table lists the chosen models and the second lists their alternatives.
        billTable(c_.chosen, project_.bill.devices, row);
        billTable(c_.tarvo06, project_.bill.tarvo06, row);
    }

    void reports()
    {
        for (const ProjectSizing& sizing : project_.sizings) {
            if (!sizing.sized())
                continue;
            const clsPelgo& record = sizing.result.record;
            // Each report is given its first page number and the document total computed in write,
            // so its sheets number on from the front sheets.
            wizard::ReportPlace place{date_, pictures_, page_ + 1, pages_};
            out_ += wizard::buildReportSheets(record, reportTexts(record.Idioma()), place);
            // Advanced by the same count the dry run added, so the last page number equals the
            // total.
            page_ += wizard::reportPageCount(record);
        }
    }

    const Project& project_;
    std::string language_;
    std::string date_;
    const wizard::PagePictures& pictures_;
    ProjectCaptions c_;
    std::map<std::string, std::unique_ptr<wizard::ReportTexts>> reportTexts_;
    std::vector<std::string> warnings_; // of the summary's rows, told below it
    std::string out_;
    int page_ = 0;
    int pages_ = 0;
};

} // namespace

// The text table in enum order, for callers that need every source the page reads.
std::span<const TextSource> projectTextSources() { return kProjectTexts; }

// Loads the PROJETO section for the language and picks each text by its enum position. The braces
// fill ProjectCaptions in its declaration order, so that order must match this list.
ProjectCaptions projectCaptions(const std::string& language)
{
    StepTexts texts;
    texts.load(language, {"PROJETO"}, {kProjectTexts.begin(), kProjectTexts.end()});
    return {texts[Title],      texts[File],       texts[Date],      texts[Language],    texts[Count],
            texts[Summary],    texts[ColName],    texts[ColMotor],  texts[ColLoad],     texts[ColSupply],
            texts[ColRamp],    texts[ColLimit],   texts[ColModel],  texts[ColSetting],  texts[ColTime],
            texts[ColChosen],  texts[ColWarnings], texts[NotChosen], texts[ResizedNote], texts[NotSized],
            texts[Bill],       texts[Tarvo06],    texts[ColQuantity], texts[ColUsedBy], texts[Total]};
}

std::string buildProjectPage(const Project& project, const std::string& language, const std::string& date,
                             const wizard::PagePictures& pictures)
{
    return ProjectPageWriter(project, language, date, pictures).write();
}

// Returns status 5 with the message when writing the page fails, or the data-fault status when
// building raises a DataError. An empty ReportWritten means the page was written.
ReportWritten writeProjectPage(const Project& project, const std::string& page, wizard::PictureLinks links)
{
    try {
        const std::string html =
            buildProjectPage(project, project.language, todayText(), wizard::picturesFor(page, links));
        if (std::string failure = wizard::writePrintablePage(page, html); !failure.empty())
            return {5, std::move(failure)};
        return {};
    } catch (const DataError& error) {
        return {exitStatus(Outcome::DataFault), error.what()};
    }
}

} // namespace pelgo::size
