/*
 * Turns a sizing record into the printable HTML report of its soft-starter choice. ReportTexts
 * loads, in the record's language, every catalogue text the report uses. ReportWriter reads those
 * texts while it builds the page in one pass: a first sheet with both methods' devices, the motor,
 * load and general data, remarks and warnings, then one graph sheet for each method that has a
 * model. Pictures come through PagePictures, so the same code serves a page that links its picture
 * folder and one that carries its pictures. writeReport writes the whole page to a path;
 * buildReportSheets returns only the sheets, numbered within a longer document.
 */
#include "pelgo/wizard/Report.h"

#include "pelgo/wizard/PrintablePage.h"

#include "pelgo/Numbers.h"
#include "pelgo/Text.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Product.h"
#include "pelgo/wizard/ReportChart.h"
#include "pelgo/wizard/SettingExplorer.h"
#include "pelgo/wizard/Warnings.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace pelgo::wizard {

namespace {

// Every text the report reads, as catalogue section and tag. ReportTexts::get throws for any pair
// missing here, so each new t or raw call needs an entry. Consecutive entries of one section share
// a single catalogue load, so keeping a section's entries together saves loads.
constexpr std::array kReportTexts = {
    TextSource{"BOTOES", "BTVOLTAR"},
    TextSource{"BOTOES", "BTIMPRIMIR"},
    TextSource{"BOTOES", "BTPDF"},
    TextSource{"IMPRESSAO_PELGO", "TCORRENTESAIDA"},
    TextSource{"IMPRESSAO_PELGO", "TTENSAOCOMANDO"},
    TextSource{"IMPRESSAO_PELGO", "TALTURA"},
    TextSource{"IMPRESSAO_PELGO", "TLARGURA"},
    TextSource{"IMPRESSAO_PELGO", "TPROFUNDIDADE"},
    TextSource{"IMPRESSAO_PELGO", "TPESO"},
    TextSource{"IMPRESSAO_PELGO", "TIMPRIMIR"},
    TextSource{"ETAPA6", "TMODELO"},
    TextSource{"ETAPA2", "TTEMPOROTORBLOQUEADO"},
    TextSource{"IMPRESSAO_PELGO", "TPAGINA"},
    TextSource{"IMPRESSAO_PELGO", "PARTIDARAMPATENSAO"},
    TextSource{"IMPRESSAO_PELGO", "PARTIDALIMCORRENTE"},
    TextSource{"IMPRESSAO_PELGO", "TPOTENCIA"},
    TextSource{"IMPRESSAO_PELGO", "TFREQUENCIA"},
    TextSource{"IMPRESSAO_PELGO", "TINERCIAJ"},
    TextSource{"IMPRESSAO_PELGO", "TCPCN"},
    TextSource{"IMPRESSAO_PELGO", "TCMAXCN"},
    TextSource{"IMPRESSAO_PELGO", "TIPIN"},
    TextSource{"IMPRESSAO_PELGO", "GCCNIIN"},
    TextSource{"IMPRESSAO_PELGO", "TCCN"},
    TextSource{"IMPRESSAO_PELGO", "TIIN"},
    TextSource{"IMPRESSAO_PELGO", "TCONJUGADOROTZERO"},
    TextSource{"IMPRESSAO_PELGO", "TINERCIAMOTOR"},
    TextSource{"IMPRESSAO_PELGO", "TFATORUTILIZA"},
    TextSource{"IMPRESSAO_PELGO", "GCONJUGADOCARGA"},
    TextSource{"IMPRESSAO_PELGO", "OBSIMPORTANTES"},
    TextSource{"IMPRESSAO_PELGO", "TEXTOCONJUGADOCARGA"},
    TextSource{"ETAPA6", "RESUMODADOS"},
    TextSource{"ETAPA6", "TTEMPERATURA"},
    TextSource{"ETAPA6", "TBYPASS"},
    TextSource{"ETAPA6", "TCONJUGADOCARGANOMINAL"},
    TextSource{"ETAPA6", "NENHUMMODELO"},
    TextSource{"ETAPA1", "TDADOSDOMOTOR"},
    TextSource{"ETAPA1", "TTIPOMOTORL"},
    TextSource{"ETAPA1", "TNUMEROPOLOS"},
    TextSource{"ETAPA1", "TTENSAONOMINAL"},
    TextSource{"ETAPA2", "TFATORSERVICO"},
    TextSource{"ETAPA2", "TCORRENTENOMINAL"},
    TextSource{"ETAPA4", "TDADOSAPLICACAO"},
    TextSource{"ETAPA4", "TTIPOCARGA"},
    TextSource{"ETAPA4", "TREFERENCIAPLICACAO"},
    TextSource{"ETAPA4", "TNUMEROPARTIDASHORA"},
    TextSource{"ETAPA4", "TINTERVALOENTREPARTIDAS"},
    TextSource{"ETAPA5", "DADOSGERAIS"},
    TextSource{"ETAPA5", "TALTITUDE"},
    TextSource{"ETAPA5", "TTENSAOREDETRIFASICA"},
    TextSource{"ETAPA5", "TTENCAOCOMANDO"},
    TextSource{"ETAPA5", "TLIGACAOMOTOR"},
    TextSource{"ETAPA5", "TQUEDATENSAOPARTIDA"},
    TextSource{"ETAPA11", "GRAFICOSPARTIDA"},
    TextSource{"ETAPA11", "GCORRENTEPARTIDA"},
    TextSource{"ETAPA11", "GCORRENTEPU"},
    TextSource{"ETAPA11", "GROTACAO"},
    TextSource{"ETAPA11", "GCORRENTEPARTIDAPU"},
    TextSource{"ETAPA11", "GTENSAOSAIDA"},
    TextSource{"ETAPA11", "GTENSAO"},
    TextSource{"ETAPA11", "GTEMPO"},
    TextSource{"ETAPA11", "GTENSAOSAIDASS"},
    TextSource{"ETAPA11", "GCONJUGADO"},
    TextSource{"ETAPA11", "GSOFTSTARTERCARGA"},
    TextSource{"ETAPA13", "GACELERACAOMOTOR"},
    TextSource{"ETAPA12", "GRAFICOSCORRENTE"},
    TextSource{"AVISOS", "TAVISOS"},
    TextSource{"SIMBOLOS", "CPERCENTUAL"},
    // The report screen's own texts.
    TextSource{"IMPRESSAO_PELGO", "TSALVARPDF"},
    TextSource{"IMPRESSAO_PELGO", "TFILTROPDF"},
    TextSource{"IMPRESSAO_PELGO", "MPAGINANAOGRAVADA"},
    TextSource{"IMPRESSAO_PELGO", "MPDFNAOGRAVADO"},
};

// Opens the value colour; each item line closes it again after the unit.
constexpr const char* kValueColour = "<font color='#3058e4'>";
// The eleven speed labels, 0 to 100 in steps of 10, matching the eleven columns of the value
// tables.
constexpr const char* kSampleLabels = "0,10,20,30,40,50,60,70,80,90,100";
constexpr const char* kChartBackground = "#E1F2FF";
constexpr const char* kFloatingLabelFont = "Verdana, bold, 14";
// Attributes shared by the 645-pixel boxed tables: each sheet header and the frames of the first
// and graph pages.
constexpr const char* kTable645 = "width='645' bordercolordark='#000000' align='center'";

// The style sheet's first rules keep the link look of earlier pages; the rest
// make the tables print as thin ruled boxes, draw the fonts the tags name
// (kPrintableFonts, between the two parts), keep the page number on one
// line, show the charts' drawings in place of the applets and start each
// graph page on a new sheet.
constexpr const char* kStyleStart =
    "<style type='text/css'> <!-- "
    "a { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 12px; color: #000000}"
    " a.hover { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 12px; color: #000000}"
    " body, td { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 12px; color: #000000}"
    " table[border='1'] { border-collapse: collapse; border: 1px solid #000000}"
    " table[border='1'] > tbody > tr > td { border: 1px solid #000000}";
constexpr const char* kStyleEnd =
    " td.canto { white-space: nowrap}"
    " applet { display: inline-block; vertical-align: top}"
    " applet param { display: none}"
    " svg.chart { display: block}"
    " @page { size: A4 portrait; margin: 10mm}"
    " @media print { .naoimprime { display: none} .novapagina { break-before: page; page-break-before: always}"
    " body { -webkit-print-color-adjust: exact; print-color-adjust: exact} }"
    " --></style>";

constexpr const char* kScript =
    "<script language='JavaScript'>"
    "function isAppletReady(a) { return a.isActive(); } "
    "function Imprimir() { for (var i = 0; i < document.applets.length; i++) {"
    " if (!isAppletReady(document.applets[i])) { settimeout('',5000); i--; } } window.print( );"
    "}</script>";

// Splits at every separator and keeps empty items, so "1||2|" gives "1", "", "2", "". Empty text
// gives no items rather than one empty item.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> items;
    if (text.empty())
        return items;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        items.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos)
            return items;
        start = at + 1;
    }
}

// An item of a list, or "" when the list is shorter.
std::string itemOf(std::string_view list, char separator, std::size_t index)
{
    const std::vector<std::string> items = split(list, separator);
    return index < items.size() ? items[index] : std::string();
}

std::string replaced(std::string text, char from, char to)
{
    for (char& c : text)
        if (c == from)
            c = to;
    return text;
}

// A "|" list in the user's number form as the applet reads it: "." decimals, "," between items.
std::string appletList(const std::string& list) { return replaced(replaced(list, ',', '.'), '|', ','); }

std::string text(std::int32_t value) { return std::to_string(value); }
std::string text(double value) { return formatNumber(value); }

// Escaped text of the page; a line break of the text becomes a line break of the page.
std::string esc(std::string_view value)
{
    // Escapes first, then rewrites line breaks. A CR LF pair gives one <br>, and a lone CR or LF
    // gives one each, so "a\r\nb\nc" becomes "a<br>b<br>c".
    std::string escaped = htmlEscape(value);
    std::string result;
    result.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '\r') {
            if (i + 1 < escaped.size() && escaped[i + 1] == '\n')
                ++i;
            result += "<br>";
        } else if (escaped[i] == '\n') {
            result += "<br>";
        } else {
            result += escaped[i];
        }
    }
    return result;
}

// The record's values of one starting method.
struct Method {
    // Catalogue tag of the method's heading, looked up in IMPRESSAO_PELGO when the block is
    // written.
    std::string heading;
    bool available = false; // a model was found
    // model06 is printed under model only when it is non-empty.
    std::string model, model06;
    double outputCurrent = 0;
    std::int32_t height = 0, width = 0, depth = 0;
    double weight = 0;
    // Value lists for the graph pages' charts, handed to the applet unchanged apart from the
    // points the charts add; torqueScale is the top of the torque chart's axis.
    std::string current, voltage, times, torque;
    std::int32_t torqueScale = 0;
};

Method rampOf(const clsPelgo& r)
{
    // Positional aggregate: the getters must follow Method's field order, or values of matching
    // types land in the wrong fields without any error.
    return {"PARTIDARAMPATENSAO", r.DisponivelRampaTensao(), r.ModeloRampaTensaoTarvo(), r.ModeloRampaTensaoTarvo06(),
            r.CorrenteSaidaTarvoRampaTensao(), r.AlturaTarvoRampaTensao(), r.LarguraTarvoRampaTensao(),
            r.ProfundidadeTarvoRampaTensao(), r.PesoTarvoRampaTensao(), r.CorrenteTensaoReduzidaRampaTensao(),
            r.TensaoRampaTensao(), r.SessionTempoAceleracaoRampaTensao(), r.ConjugadoTarvoRampaTensao(),
            r.ConjugadoEscalaRampaTensao()};
}

Method currentLimitOf(const clsPelgo& r)
{
    return {"PARTIDALIMCORRENTE", r.DisponivelLimitacaoCorrente(), r.ModeloLimitacaoCorrenteTarvo(),
            r.ModeloLimitacaoCorrenteTarvo06(),
            r.CorrenteSaidaTarvoLimitacaoCorrente(), r.AlturaTarvoLimitacaoCorrente(),
            r.LarguraTarvoLimitacaoCorrente(), r.ProfundidadeTarvoLimitacaoCorrente(), r.PesoTarvoLimitacaoCorrente(),
            r.CorrenteTensaoReduzidaLimitacaoCorrente(), r.TensaoLimitacaoCorrente(),
            r.SessionTempoAceleracaoLimitacaoCorrente(), r.ConjugadoTarvoLimitacaoCorrente(),
            r.ConjugadoEscalaLimitacaoCorrente()};
}

// The smaller-device lines add to what was sized; a record the engine cannot
// size again (one built by hand, or with its tables cut short) prints all it
// holds without them rather than not at all.
SettingSweep sweepIfSizable(const clsPelgo& record)
{
    try {
        return sweepSettings(record);
    } catch (const std::exception&) {
        return {};
    }
}

class ReportWriter {
public:
    // Keeps references to the record, texts and place, so these must outlive the writer. write and
    // writeSheets move out_ away, so each writer produces one output.
    ReportWriter(const clsPelgo& record, const ReportTexts& texts, const ReportPlace& place)
        : r_(record), texts_(texts), place_(place)
    {
    }

    std::string write()
    {
        out_ += reportPageStart(r_.Titulo());
        // The print link sits in a naoimprime table, which the print style hides, so it appears on
        // screen only.
        out_ += "<table border='0' width='645' align='center' class='naoimprime'><tr><td>" + spacer() + "<b>" +
                "<a href='javascript:window.print( );'>" + t("IMPRESSAO_PELGO", "TIMPRIMIR") + "</a></b>" + spacer() +
                "</td></tr></table>";
        out_ += "<table border='0' width='645' align='center'><tr><td></td></tr></table>";
        sheets();
        out_ += "</body></html>\r\n";
        return std::move(out_);
    }

    // The report's sheets alone, to be placed in a longer document.
    std::string writeSheets()
    {
        sheets();
        return std::move(out_);
    }

private:
    void sheets()
    {
        // A graph page for each method that has a model, numbered in order,
        // within the whole document when the report is part of a longer one.
        page_ = place_.firstPage - 1;
        // documentPages above 0 means a longer document sets the page total; otherwise the report
        // counts its own pages. Example: with both methods modelled the total is 3, and the first
        // corner reads page 1 of 3.
        pages_ = place_.documentPages > 0 ? place_.documentPages : reportPageCount(r_);
        // Only a report that starts after page 1 puts its first sheet on a new paper sheet.
        pageHeader(pageNumber() + "<br>" + esc(place_.date), place_.firstPage > 1);
        firstPage();
        // The ramp page uses 6 screen spacers and the ramp title; the current-limit page uses 7
        // and asks for the charts' third-page variants.
        if (r_.DisponivelRampaTensao())
            graphPage(rampOf(r_), 6, t("ETAPA11", "GRAFICOSPARTIDA"), false);
        if (r_.DisponivelLimitacaoCorrente())
            graphPage(currentLimitOf(r_), 7, t("ETAPA12", "GRAFICOSCORRENTE"), true);
        out_ += "<table border='0' width='645' align='center'><tr><td>" + spacer() + "<br>" + spacer() +
                "</td></tr></table>";
    }

    // Escaped catalogue text for the page. Through ReportTexts::get it throws logic_error when the
    // pair is not listed in kReportTexts.
    std::string t(const char* section, const char* tag) const { return esc(texts_.get(section, tag)); }
    // Catalogue text unescaped, for applet parameters (escaped when written).
    const std::string& raw(const char* section, const char* tag) const { return texts_.get(section, tag); }

    std::string spacer() const
    {
        // The link is escaped as well, because even a data URL or a percent-encoded path goes
        // inside a quoted attribute.
        return "<img src='" + htmlEscape(place_.pictures.url("spacer.gif")) + "' width='5' height='5'><br>";
    }

    // "Page 2 of 3" for the next page.
    std::string pageNumber()
    {
        // Increments before formatting, so the first call after sheets resets page_ gives
        // place_.firstPage.
        ++page_;
        return esc(fillPlaces(raw("IMPRESSAO_PELGO", "TPAGINA"), {std::to_string(page_), std::to_string(pages_)}));
    }

    void pageHeader(const std::string& corner, bool newPage)
    {
        // corner goes into the header unescaped, so callers pass text that is already escaped.
        out_ += reportSheetHeader(place_.pictures, corner, newPage);
    }

    // A block of setting items: heading, then "label: value unit" lines.
    struct Item {
        std::string label;
        std::string value; // already escaped
        // Appended after the value as written, such as "&nbsp;V"; empty for values without a unit.
        const char* unit = "";
    };

    void block(const std::string& heading, const std::vector<Item>& items)
    {
        out_ += "<b><font face='Arial' size='3'>" + heading + ":</font></b><br><font face='Verdana' size='2'>";
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Each value opens a coloured font that its own line closes. The last item also closes
            // the block's Verdana font, so with no items that font would stay open.
            out_ += items[i].label + ":&nbsp;" + kValueColour + items[i].value + items[i].unit;
            out_ += i + 1 == items.size() ? "</font> </font>" : "</font><br>";
        }
    }

    // The device of a method, and below it the smaller device another
    // setting of the method takes, when there is one.
    void deviceColumn(const Method& method, const MethodSweep& sweep)
    {
        out_ += "<td width='50%' valign='top'>";
        device(method);
        // smallerDevice is present only when the sweep found one; smallerDeviceLine words it in
        // the record's language.
        if (sweep.smallerDevice)
            out_ += "<br><font face='Verdana' size='2'>" + esc(smallerDeviceLine(r_.Idioma(), *sweep.smallerDevice)) +
                    "</font>";
        out_ += "</td>";
    }

    void device(const Method& method)
    {
        // Without a model there is no device to describe: the screen's
        // not-available text points to its Help, which paper has not.
        if (!method.available) {
            block(t("IMPRESSAO_PELGO", method.heading.c_str()),
                  {{t("ETAPA6", "TMODELO"), t("ETAPA6", "NENHUMMODELO")}});
            return;
        }
        // The Tarvo06 model, when one is offered, below the chosen one.
        std::string models = esc(method.model);
        // The second model goes on its own line, indented by twelve non-breaking spaces.
        if (!method.model06.empty()) {
            models += "<br>";
            for (int i = 0; i < 12; ++i)
                models += "&nbsp;";
            models += esc(method.model06);
        }
        block(t("IMPRESSAO_PELGO", method.heading.c_str()),
              {{t("ETAPA6", "TMODELO"), models},
               {t("IMPRESSAO_PELGO", "TCORRENTESAIDA"), text(method.outputCurrent), "&nbsp;A"},
               {t("IMPRESSAO_PELGO", "TTENSAOCOMANDO"), text(std::int32_t{r_.TensaoComando()}), "&nbsp;V"},
               {t("IMPRESSAO_PELGO", "TALTURA"), text(method.height), "&nbsp;mm"},
               {t("IMPRESSAO_PELGO", "TLARGURA"), text(method.width), "&nbsp;mm"},
               {t("IMPRESSAO_PELGO", "TPROFUNDIDADE"), text(method.depth), "&nbsp;mm"},
               {t("IMPRESSAO_PELGO", "TPESO"), text(method.weight), "&nbsp;kg"}});
    }

    // The speed heading row and one row per list of eleven "|" items; a
    // shorter list leaves its last cells empty.
    void valueTable(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        out_ += "<table border='1' cellspacing='0' cellpadding='1' bordercolordark='#000000' align='center'>";
        out_ += "<tr><td width='50'><b>n(%)</b></td>";
        // Eleven heading cells, 0 to 100 in steps of 10, match the eleven points of each value
        // list.
        for (int speed = 0; speed <= 100; speed += 10)
            out_ += "<td width='40' align='right'><b>" + std::to_string(speed) + "</b></td>";
        out_ += "</tr>";
        for (const auto& [heading, list] : rows) {
            const std::vector<std::string> items = split(list, '|');
            out_ += "<tr><td>" + heading + "</td>";
            // Items past the eleventh are not shown. Row headings are written unescaped, so they
            // must come from t.
            for (std::size_t i = 0; i < 11; ++i)
                out_ += "<td align='right'><font face='Verdana' size='2'>" + (i < items.size() ? esc(items[i]) : "") +
                        "</font></td>";
            out_ += "</tr>";
        }
        out_ += "</table>";
    }

    void firstPage()
    {
        out_ += std::string("<table border='1' cellspacing='0' cellpadding='5' ") + kTable645 + ">";
        out_ += "<tr>";
        // One sweep serves both device columns, so the engine runs only once per report.
        const SettingSweep sweep = sweepIfSizable(r_);
        deviceColumn(rampOf(r_), sweep.ramp);
        deviceColumn(currentLimitOf(r_), sweep.currentLimit);
        out_ += "</tr>";

        out_ += "<tr><td colspan='2'><b><font face='Arial' size='4'>" + t("ETAPA6", "RESUMODADOS") + "</font></b>";
        out_ += "<table border='0' width='100%'><tr><td width='50%' valign='top'>";
        block(t("ETAPA1", "TDADOSDOMOTOR"),
              {{t("ETAPA1", "TTIPOMOTORL"), esc(r_.TipoMotor())},
               {t("IMPRESSAO_PELGO", "TPOTENCIA"), esc(r_.PotenciaNominal())},
               {t("ETAPA1", "TTENSAONOMINAL"), text(std::int32_t{r_.TensaoNominal()}), "&nbsp;V"},
               {t("IMPRESSAO_PELGO", "TFREQUENCIA"), text(std::int32_t{r_.Frequencia()}), "&nbsp;Hz"},
               {t("ETAPA1", "TNUMEROPOLOS"), text(std::int32_t{r_.Polaridade()})},
               {t("ETAPA2", "TFATORSERVICO"), text(r_.FatorServico())},
               {t("ETAPA2", "TCORRENTENOMINAL"), text(r_.CorrenteNominal()), "&nbsp;A"},
               {t("ETAPA2", "TTEMPOROTORBLOQUEADO"), text(r_.TempoRotorBloqueado()), "&nbsp;s"},
               {t("IMPRESSAO_PELGO", "TINERCIAJ"), esc(r_.descMomentoInercia())},
               {t("IMPRESSAO_PELGO", "TCPCN"), esc(r_.ConjugadoRotorBloqueado())},
               {t("IMPRESSAO_PELGO", "TCMAXCN"), esc(r_.ConjugadoMaximo())},
               {t("IMPRESSAO_PELGO", "TIPIN"), esc(r_.CorrenteRotorBloqueado())}});
        out_ += "</td><td width='50%' align='middle'>" + appletHtml(motorChart()) + "</td></tr></table>";
        out_ += spacer();
        // The CCn and IIn lists fill the rows, escaped item by item, while the chart beside them
        // gets the same lists through appletList.
        valueTable({{t("IMPRESSAO_PELGO", "TCCN"), r_.CCn()}, {t("IMPRESSAO_PELGO", "TIIN"), r_.IIn()}});

        out_ += spacer() + "<table border='0' width='100%'><tr><td width='50%' valign='top'>";
        // The zero-speed and nominal load torques are the first and eleventh items of C(), the
        // values under 0 and 100 in the load table; a shorter list prints an empty value.
        block(t("ETAPA4", "TDADOSAPLICACAO"),
              {{t("ETAPA4", "TTIPOCARGA"), esc(r_.Aplicacao())},
               {t("ETAPA4", "TREFERENCIAPLICACAO"), esc(r_.ReferenciaAplicacao())},
               {t("IMPRESSAO_PELGO", "TCONJUGADOROTZERO"), esc(itemOf(r_.C(), '|', 0)), "&nbsp;%"},
               {t("ETAPA6", "TCONJUGADOCARGANOMINAL"), esc(itemOf(r_.C(), '|', 10)), "&nbsp;%"},
               {t("IMPRESSAO_PELGO", "TINERCIAMOTOR"), esc(r_.MomentoInerciaCarga())},
               {t("ETAPA4", "TNUMEROPARTIDASHORA"), text(std::int32_t{r_.PartidasHora()})},
               {t("ETAPA4", "TINTERVALOENTREPARTIDAS"), esc(r_.descIntervaloPartidas())},
               {t("IMPRESSAO_PELGO", "TFATORUTILIZA"), text(r_.FatorUtilizacao()), "&nbsp;%"}});
        out_ += "</td><td width='50%' align='middle'>" + appletHtml(loadChart()) + "</td></tr></table>";
        out_ += spacer();
        valueTable({{t("SIMBOLOS", "CPERCENTUAL"), r_.C()}});
        out_ += "<font face='Verdana' size='2'>" + t("IMPRESSAO_PELGO", "TEXTOCONJUGADOCARGA") + "</font><br>" +
                spacer();

        out_ += "<table border='0' width='100%'><tr><td colspan='2'><b><font face='Arial' size='3'>" +
                t("ETAPA5", "DADOSGERAIS") + ":</font></b></td></tr><tr><td width='50%' valign='top'>";
        // items rather than block here, because the heading above already spans both columns.
        items({{t("ETAPA5", "TALTITUDE"), esc(r_.Altitude())},
               {t("ETAPA6", "TTEMPERATURA"), esc(r_.Temperatura())},
               {t("ETAPA5", "TTENSAOREDETRIFASICA"), text(std::int32_t{r_.TensaoRedeTrifasica()}), " V"},
               {t("ETAPA5", "TTENCAOCOMANDO"), text(std::int32_t{r_.TensaoComando()}), "&nbsp;V"}});
        out_ += "</td><td width='50%' valign='top'>";
        items({{t("ETAPA5", "TLIGACAOMOTOR"), esc(r_.descLigacaoMotor())},
               {t("ETAPA6", "TBYPASS"), esc(r_.descByPass())},
               {t("ETAPA5", "TQUEDATENSAOPARTIDA"), esc(r_.QuedaTensaoPartida())}});
        out_ += "</td></tr></table></td></tr>";

        // The remarks and the sizing warnings share the last row; warnings() adds nothing when
        // there are none.
        out_ += "<tr><td colspan='2' height='65' valign='top'><center><b><font face='Arial' size='4'>" +
                t("IMPRESSAO_PELGO", "OBSIMPORTANTES") + "</font></b></center>" + spacer() +
                "&nbsp; <font face='Verdana' size='2'>" + esc(r_.ObservacoesImportantes()) + "</font>" + warnings() +
                "</td></tr>";
        out_ += "</table>";
        out_ += spacer() + spacer() + "<br>" + spacer();
    }

    // The sizing's warnings below the remarks, "" when there are none.
    std::string warnings() const
    {
        const std::vector<Warning> found = sizingWarnings(r_);
        if (found.empty())
            return "";
        std::string html = "<br>" + spacer() + "&nbsp; <font face='Verdana' size='2'><b>" + t("AVISOS", "TAVISOS") +
                           ":</b>";
        for (const Warning& warning : found)
            html += "<br>&nbsp; &raquo; " + esc(warning.message);
        return html + "</font>";
    }

    // Items without a heading (the two columns of the general data).
    void items(const std::vector<Item>& list)
    {
        out_ += "<font face='Verdana' size='2'>";
        for (std::size_t i = 0; i < list.size(); ++i) {
            out_ += list[i].label + ":&nbsp;" + kValueColour + list[i].value + list[i].unit;
            out_ += i + 1 == list.size() ? "</font> </font>" : "</font><br>";
        }
    }

    void graphPage(const Method& method, int breakLines, const std::string& pageTitle, bool thirdPage)
    {
        // The spacer lines push the next page down on screen; on paper the
        // header starts a new sheet and they are left out.
        out_ += "<div class='naoimprime'>";
        for (int i = 0; i < breakLines; ++i)
            out_ += spacer();
        out_ += "</div>";
        // Every graph page starts a new printed sheet, whatever its position in the document.
        pageHeader(pageNumber(), true);
        out_ += std::string("<table border='1' cellspacing='0' cellpadding='5' ") + kTable645 + ">";
        out_ += "<tr><td align='middle' colspan='2'>" + spacer() + "<i><font face='Verdana' size='4'>" + pageTitle +
                "</font></i>" + spacer() + "</td></tr>";
        // The charts follow a fixed order: starting current, output voltage, acceleration time,
        // then torque.
        out_ += "<tr><td align='middle' colspan='2'>" + appletHtml(currentChart(method, thirdPage)) + "</td></tr>";
        out_ += "<tr><td align='middle' colspan='2'>" + appletHtml(voltageChart(method)) + "</td></tr>";
        out_ += "<tr><td colspan='2' align='middle'>" + appletHtml(accelerationChart(method, thirdPage)) + "</td></tr>";
        out_ += "<tr><td colspan='2' align='middle'>" + appletHtml(torqueChart(method)) + "</td></tr>";
        out_ += "</table>";
    }

    ReportChart motorChart() const
    {
        // Parameters are passed as listed; samplevalues_0 and samplevalues_1 take the CCn and IIn
        // lists converted by appletList.
        return {240, 185,
                {{"valuelabelson", "true"},
                 {"background", kChartBackground},
                 {"samplelabels", kSampleLabels},
                 {"legendon", "true"},
                 {"range", "6"},
                 {"samplecolors", "blue, red"},
                 {"serieslabels", raw("IMPRESSAO_PELGO", "GCCNIIN")},
                 {"samplevalues_1", appletList(r_.IIn())},
                 {"samplevalues_0", appletList(r_.CCn())},
                 {"range_2", "10"},
                 {"samplelabelson", "true"},
                 {"sampledecimalcount", "2"},
                 {"rangeon_2", "true"},
                 {"seriesrange_1", "2"},
                 {"seriescount", "2"},
                 {"valuelabelstyle", "floating"},
                 {"legendposition", "bottom"},
                 {"floatinglabelfont", kFloatingLabelFont},
                 {"linewidth", "2,2"}}};
    }

    ReportChart loadChart() const
    {
        // The load chart's axis top comes from the record's TA_Cmax value.
        return {240, 150,
                {{"legendposition", "bottom"},
                 {"samplelabelson", "true"},
                 {"range", r_.TA_Cmax()},
                 {"samplelabels", kSampleLabels},
                 {"samplevalues", appletList(r_.C())},
                 {"floatinglabelfont", kFloatingLabelFont},
                 {"legendon", "true"},
                 {"background", kChartBackground},
                 {"serieslabels", raw("IMPRESSAO_PELGO", "GCONJUGADOCARGA")}}};
    }

    // Parameters of the graph pages' charts: the head of each (title to
    // values), then the common tail with the chart's own details.
    struct GraphDetails {
        // Written as the tail's sampleDecimalCount.
        int decimals;
        // When true, the tail adds seriesRange_1 set to 1.
        bool secondSeriesOnFirstRange;
        const char* lineWidth;
        std::string range;
        // The applet's width parameter, passed as text; the chart's own size stays 622 by 185.
        const char* width;
        std::string seriesLabelsAfterBackground; // page 3's acceleration chart
    };

    static std::vector<AppletParam> graphTail(const GraphDetails& details, const char* colours)
    {
        // The tail keeps a fixed order: the common look, the optional seriesRange_1, line width,
        // range, background, the optional late series label, then the legend and applet details.
        std::vector<AppletParam> tail = {{"sampleLabels", kSampleLabels},
                                         {"sampleColors", colours},
                                         {"sampleLabelsOn", "true"},
                                         {"valueLabelsOn", "true"},
                                         {"sampleDecimalCount", std::to_string(details.decimals)},
                                         {"valueLabelStyle", "floating"},
                                         {"floatingLabelFont", kFloatingLabelFont}};
        if (details.secondSeriesOnFirstRange)
            tail.push_back({"seriesRange_1", "1"});
        tail.push_back({"lineWidth", details.lineWidth});
        tail.push_back({"range", details.range});
        tail.push_back({"background", kChartBackground});
        if (!details.seriesLabelsAfterBackground.empty())
            tail.push_back({"seriesLabels", details.seriesLabelsAfterBackground});
        for (AppletParam param : std::vector<AppletParam>{{"legendOn", "true"},
                                                          {"legendPosition", "bottom"},
                                                          {"height", "200"},
                                                          {"archive", "chart.jar"},
                                                          {"width", details.width},
                                                          {"code", "com.objectplanet.chart.LineChartApplet"},
                                                          {"name", "Grafico"},
                                                          {"codeBase", "about:blank."}})
            tail.push_back(std::move(param));
        return tail;
    }

    static ReportChart graphChart(std::vector<AppletParam> head, const GraphDetails& details, const char* colours)
    {
        for (AppletParam& param : graphTail(details, colours))
            head.push_back(std::move(param));
        // Head parameters come before the tail's; every graph chart is 622 by 185.
        return {622, 185, std::move(head)};
    }

    // Appends " (%)" to an ETAPA11 text, so a GROTACAO text "Speed" gives "Speed (%)".
    std::string percent(const char* tag) const { return raw("ETAPA11", tag) + " (%)"; }

    ReportChart currentChart(const Method& m, bool thirdPage) const
    {
        // sampleValues_0 is the method's current list with a final 1 added, and sampleValues_1 is
        // the motor's IIn list. Except on the third page, the speed axis label gets three trailing
        // spaces.
        return graphChart({{"chartTitle", raw("ETAPA11", "GCORRENTEPARTIDA")},
                           {"seriesLabels", raw("ETAPA11", "GCORRENTEPARTIDAPU")},
                           {"rangeAxisLabel", raw("ETAPA11", "GCORRENTEPU")},
                           {"rangeAxisLabelAngle", "270"},
                           {"sampleAxisLabel", percent("GROTACAO") + (thirdPage ? "" : "   ")},
                           {"rangeAxisLabelFont", "Verdana, bold, 10"},
                           {"seriesCount", "2"},
                           {"sampleValues_0", m.current + ",1"},
                           {"sampleValues_1", appletList(r_.IIn())}},
                          {2, false, "2,2", "10", "600", ""}, "blue, red");
    }

    ReportChart voltageChart(const Method& m) const
    {
        // The method's voltage list gets a final 100. Only this chart sets seriesRange_1, and its
        // axis top is fixed at 100.
        return graphChart({{"chartTitle", raw("ETAPA11", "GTENSAOSAIDA")},
                           {"seriesLabels", percent("GTENSAOSAIDASS")},
                           {"rangeAxisLabel", percent("GTENSAO")},
                           {"rangeAxisLabelAngle", "270"},
                           {"sampleAxisLabel", percent("GROTACAO")},
                           {"rangeAxisLabelFont", "Verdana, bold, 10"},
                           {"seriesCount", "1"},
                           {"sampleValues_0", m.voltage + ",100"}},
                          {0, true, "2,2", "100", "300", ""}, "blue");
    }

    ReportChart accelerationChart(const Method& m, bool thirdPage) const
    {
        std::vector<AppletParam> head = {{"chartTitle", raw("ETAPA13", "GACELERACAOMOTOR")}};
        // Except on the third page, the series label sits in the head; on the third page the same
        // text goes after the background through the tail, so each chart names its series once.
        if (!thirdPage)
            head.push_back({"seriesLabels", raw("ETAPA13", "GACELERACAOMOTOR")});
        for (AppletParam param : std::vector<AppletParam>{{"rangeAxisLabel", raw("ETAPA11", "GTEMPO") + " (s)"},
                                                          {"rangeAxisLabelAngle", "270"},
                                                          {"sampleAxisLabel", percent("GROTACAO")},
                                                          {"rangeAxisLabelFont", "Verdana, bold, 10"},
                                                          {"seriesCount", "2"},
                                                          {"sampleValues", "0," + m.times}})
            head.push_back(std::move(param));
        // The axis top is item 9 of the comma list of times, which, after the leading 0, is the
        // eleventh plotted value, under the 100 label. Example: times "1,2,3,4,5,6,7,8,9,10" give
        // the range "10".
        return graphChart(std::move(head),
                          {3, false, "2", itemOf(m.times, ',', 9), "600",
                           thirdPage ? raw("ETAPA13", "GACELERACAOMOTOR") : std::string()},
                          "blue");
    }

    ReportChart torqueChart(const Method& m) const
    {
        // The method's torque list gets a final 100 and is drawn against the load's C list;
        // torqueScale sets the axis top.
        return graphChart({{"chartTitle", raw("ETAPA11", "GCONJUGADO")},
                           {"seriesLabels", raw("ETAPA11", "GSOFTSTARTERCARGA")},
                           {"rangeAxisLabel", percent("GCONJUGADO")},
                           {"rangeAxisLabelAngle", "270"},
                           {"sampleAxisLabel", percent("GROTACAO")},
                           {"rangeAxisLabelFont", "Verdana, bold, 10"},
                           {"seriesCount", "2"},
                           {"sampleValues_0", m.torque + ",100"},
                           {"sampleValues_1", appletList(r_.C())}},
                          {0, false, "2,2", text(m.torqueScale), "300", ""}, "blue, red");
    }

    const clsPelgo& r_;
    const ReportTexts& texts_;
    const ReportPlace& place_;
    std::string out_;
    // The last page number written; pageNumber increments it before each use.
    int page_ = 0;
    int pages_ = 1;
};

} // namespace

std::span<const TextSource> reportTextSources() { return kReportTexts; }

// Loads each listed text in the given language. The catalogue is reloaded only when an entry's
// section differs from the previous entry's.
ReportTexts::ReportTexts(const std::string& language)
{
    clsPelgo_Geral catalogue;
    std::string_view loaded;
    for (const TextSource& source : kReportTexts) {
        if (loaded != source.section) {
            catalogue.CarregaXML(language, source.section);
            loaded = source.section;
        }
        texts_[{source.section, source.tag}] = catalogue.GetTextosPelgo(source.tag);
    }
}

// A pair that was not loaded throws logic_error instead of printing an empty text.
const std::string& ReportTexts::get(const char* section, const char* tag) const
{
    const auto found = texts_.find({section, tag});
    if (found == texts_.end())
        throw std::logic_error(std::string("the report reads a text it does not list: ") + section + "/" + tag);
    return found->second;
}

std::string buildReport(const clsPelgo& record, const ReportTexts& texts, const ReportPlace& place)
{
    // A fresh writer for each call, so page counters and output never carry over between reports.
    return ReportWriter(record, texts, place).write();
}

std::string buildReportSheets(const clsPelgo& record, const ReportTexts& texts, const ReportPlace& place)
{
    return ReportWriter(record, texts, place).writeSheets();
}

int reportPageCount(const clsPelgo& record)
{
    // One first sheet plus one graph sheet for each method with a model, so the count runs from 1
    // to 3.
    return 1 + (record.DisponivelRampaTensao() ? 1 : 0) + (record.DisponivelLimitacaoCorrente() ? 1 : 0);
}

std::string reportPageStart(const std::string& title)
{
    // The page title is escaped, and the printable fonts are placed between the two style parts.
    return "<html><head><title>" + esc(title) + "</title><meta charset='utf-8'>" + kStyleStart +
           std::string(kPrintableFonts) + kStyleEnd + "</head>" + kScript +
           "<body leftmargin='0' rightmargin='0' topmargin='0' bottommargin='0' marginwidth='0' marginheight='0' >";
}

std::string reportSheetHeader(const PagePictures& pictures, const std::string& corner, bool newSheet)
{
    // newSheet adds the novapagina class, which starts a new paper sheet when printed.
    std::string html = std::string("<table border='1' cellspacing='0' cellpadding='4' ") + kTable645 +
                       (newSheet ? " class='novapagina'" : "") + "><tr>";
    html += "<td width='80' align='middle'><IMG height='48' src='" + htmlEscape(pictures.url("korvel.gif")) +
            "' width='70'></td>";
    html += "<td align='middle' valign='center'><b><font face='Arial' size='6'>" + esc(productHeader()) +
            "</font></b></td>";
    // The page number stays on one line: "Page 1 of 3" cut in two reads as two pages.
    html += "<td width='80' class='canto'>Mintra<br>" + corner + "</td></tr></table>";
    return html;
}

std::string writeReport(const clsPelgo& record, const std::filesystem::path& page, PictureLinks links)
{
    const ReportTexts texts(record.Idioma());
    // The page carries today's date, and its pictures are linked relative to the page or carried
    // in it, as links asks.
    const std::string html = buildReport(record, texts, {todayText(), picturesFor(page, links)});
    // Returns whatever writePrintablePage returns for this page.
    return writePrintablePage(page, html);
}

} // namespace pelgo::wizard
