// The printable report: its fragments for a known record, pages by
// availability, number forms, escaping and the replacement of the page file.

#include "pelgo/test/TestSupport.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Product.h"
#include "pelgo/wizard/Report.h"
#include "pelgo/wizard/ReportChart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pelgo::wizard {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Counts non-overlapping matches, because the next search starts after the whole match: "aaaa"
// holds "aa" twice, not three times.
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as written, so a trailing "\r\n" can be checked exactly.
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A record as the results screen leaves it, in the comma-decimal form.
clsPelgo sampleRecord()
{
    // Lists read on the first screens (CCn, IIn, C) are '|'-separated with comma decimals, like
    // "2,3". The result curves further down are ','-separated with point decimals. The report has
    // to cope with both forms in the same record.
    clsPelgo r;
    r.SetTitulo("ENG");
    r.SetIdioma("ENG");
    // Both methods get a main model and a Tarvo06 twin, so the model lines print two names. The
    // model strings "TRV-085" and "TRV-130" also act as markers when a test checks which device
    // column was written.
    r.setModeloRampaTensaoTarvo("TRV-085");
    r.setModeloRampaTensaoTarvo06("T06-085");
    r.setCorrenteSaidaTarvoRampaTensao(85);
    r.setAlturaTarvoRampaTensao(310);
    r.setLarguraTarvoRampaTensao(180);
    r.setProfundidadeTarvoRampaTensao(205);
    r.setPesoTarvoRampaTensao(7.5);
    r.setModeloLimitacaoCorrenteTarvo("TRV-130");
    r.setModeloLimitacaoCorrenteTarvo06("T06-130");
    r.setCorrenteSaidaTarvoLimitacaoCorrente(130);
    r.setAlturaTarvoLimitacaoCorrente(400);
    r.setLarguraTarvoLimitacaoCorrente(223);
    r.setProfundidadeTarvoLimitacaoCorrente(250);
    r.setPesoTarvoLimitacaoCorrente(12.25);
    r.setTensaoComando(220);
    r.setTipoMotor("Standard efficiency");
    r.setPotenciaNominal("37 kW");
    r.setTensaoNominal(400);
    r.setFrequencia(50);
    r.setPolaridade(4);
    r.setFatorServico(1.15);
    r.setCorrenteNominal(68.5);
    r.setTempoRotorBloqueado(12);
    r.setDescMomentoInercia("0,3 kg·m²");
    r.setConjugadoRotorBloqueado("2,3");
    r.setConjugadoMaximo("2,8");
    r.setCorrenteRotorBloqueado("7,2");
    // Eleven values each, one per 10 % of speed from 0 to 100 %, which matches the sample labels
    // 0,10,…,100 that the charts expect.
    r.setCCn("2,3|2,2|2,1|2|2|2,1|2,3|2,6|2,8|2,4|0");
    r.setIIn("7,2|7,1|7|6,9|6,7|6,5|6,1|5,6|4,8|3,5|1");
    r.setAplicacao("Centrifugal pump");
    r.setReferenciaAplicacao("Pump P-101");
    // The first value, "12,5", is the comma-decimal one. The chart tests look for it as 12.5 in
    // the applet and as 12,5 in the table.
    r.setC("12,5|6|8|12|18|26|36|48|62|78|95");
    r.setTA_Cmax("120");
    r.setMomentoInerciaCarga("2 kg·m²");
    // Six starts per hour with this record gives no warning. The warnings test adds a NEMA norm to
    // the same figures before any warning appears.
    r.setPartidasHora(6);
    r.setDescIntervaloPartidas("10 min");
    r.setFatorUtilizacao(90);
    r.setAltitude("1000 m");
    r.setTemperatura("40 °C");
    r.setTensaoRedeTrifasica(400);
    r.setDescLigacaoMotor("Delta");
    r.setDescByPass("No");
    r.setQuedaTensaoPartida("10 %");
    r.setObservacoesImportantes("Check the pump's valve.");
    // Both methods are available, so the page has three sheets: the data sheet plus one graph
    // sheet per method.
    r.setDisponivelRampaTensao(true);
    r.setDisponivelLimitacaoCorrente(true);
    // Ten points per curve. The report completes them: the current curve gains a final 1, the
    // voltage curve a final 100, and the time curve a leading 0 (see the graph tests).
    r.setCorrenteTensaoReduzidaRampaTensao("3.1,3.2,3.3,3.3,3.2,3.1,3,2.9,2.7,2.2");
    r.setTensaoRampaTensao("40,45,50,55,60,66,72,80,88,95");
    r.setSessionTempoAceleracaoRampaTensao("0.41,0.83,1.26,1.7,2.16,2.64,3.15,3.71,4.36,5.21");
    r.setConjugadoTarvoRampaTensao("37,38,40,42,45,50,57,66,78,90");
    // This scale becomes the torque chart's range: 150 here, 160 for current limitation.
    r.setConjugadoEscalaRampaTensao(150);
    r.setCorrenteTensaoReduzidaLimitacaoCorrente("3,3,3,3,3,3,3,3,2.8,2.1");
    r.setTensaoLimitacaoCorrente("45,46,47,49,52,56,61,68,78,90");
    r.setSessionTempoAceleracaoLimitacaoCorrente("0.5,1,1.5,2,2.5,3,3.5,4,4.5,5.25");
    r.setConjugadoTarvoLimitacaoCorrente("40,41,42,44,47,52,58,67,79,91");
    r.setConjugadoEscalaLimitacaoCorrente(160);
    return r;
}

// Both guards are members, so they are set up before each test body runs. One points the program
// folder at the shipped data. The other sets the comma-decimal locale, which makes written numbers
// come out as "7,5".
class ReportTest : public ::testing::Test {
protected:
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kCommaLocale};

    std::string build(const clsPelgo& record) const
    {
        // A fixed date and a relative pictures folder keep the page the same on every run. The
        // texts are loaded in the record's own language.
        return buildReport(record, ReportTexts(record.Idioma()), {"12/12/2026", PagePictures("../imagens/")});
    }
};

TEST_F(ReportTest, PageHeaderNamesTheProductTheLogoThePageAndTheDate)
{
    // With both methods available there are three sheets, which is why the header corner reads
    // "Page 1 of 3" and the product header appears three times.
    const std::string page = build(sampleRecord());
    EXPECT_THAT(page, HasSubstr("<title>"));
    EXPECT_THAT(page, HasSubstr("<td width='80' align='middle'><IMG height='48' src='../imagens/korvel.gif' "
                                "width='70'></td><td align='middle' valign='center'><b><font face='Arial' "
                                "size='6'>" + productHeader() + "</font></b></td><td width='80' class='canto'>Mintra<br>Page "
                                "1 of 3<br>12/12/2026</td>"));
    // Every sheet names the product alike.
    EXPECT_EQ(count(page, "size='6'>" + productHeader() + "</font>"), 3u);
    // The print link and the script function it relies on both have to be on the page.
    EXPECT_THAT(page, HasSubstr("<a href='javascript:window.print( );'>Print</a>"));
    EXPECT_THAT(page, HasSubstr("function Imprimir()"));
}

TEST_F(ReportTest, SettingItemsCarryTheirUnitFragments)
{
    // Each item is checked as a substring that includes the closing markup. This pins down the
    // unit spacing ("&nbsp;A" against " V") as well as whether the item ends with "<br>" or closes
    // its block.
    const std::string page = build(sampleRecord());
    const char* const items[] = {
        // a plain unit, a value of the comma-decimal user, the last item of a block
        "Output current:&nbsp;<font color='#3058e4'>85&nbsp;A</font><br>",
        "Weight:&nbsp;<font color='#3058e4'>7,5&nbsp;kg</font> </font>",
        "Height:&nbsp;<font color='#3058e4'>310&nbsp;mm</font><br>",
        // the frequency and the supply voltage have their own spacing
        "Frequency:&nbsp;<font color='#3058e4'>50&nbsp;Hz</font><br>",
        "Three-phase supply voltage:&nbsp;<font color='#3058e4'>400 V</font><br>",
        // no unit
        "Number of poles:&nbsp;<font color='#3058e4'>4</font><br>",
        "Service factor:&nbsp;<font color='#3058e4'>1,15</font><br>",
        // both models of a method
        "Model:&nbsp;<font color='#3058e4'>TRV-085<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
        "&nbsp;T06-085</font><br>",
        // the current-limit column has the same form as the ramp column
        "Width:&nbsp;<font color='#3058e4'>223&nbsp;mm</font><br>",
        "Duty factor:&nbsp;<font color='#3058e4'>90&nbsp;%</font> </font>",
        // the load's torque, not the motor's
        "Load torque at zero speed:&nbsp;<font color='#3058e4'>12,5&nbsp;%</font><br>",
        "Load torque at rated speed:&nbsp;<font color='#3058e4'>95&nbsp;%</font><br>",
        // the motor's rated voltage, beside the supply voltage of the installation
        "Rated voltage:&nbsp;<font color='#3058e4'>400&nbsp;V</font><br>",
    };
    // Each item is checked on its own, so one missing fragment does not hide the others.
    for (const char* item : items)
        EXPECT_THAT(page, HasSubstr(item));
}

TEST_F(ReportTest, AModelWithoutATarvo06TwinTakesOneLine)
{
    // An empty Tarvo06 name must not leave a padded second line behind the main model.
    clsPelgo record = sampleRecord();
    record.setModeloRampaTensaoTarvo06("");
    EXPECT_THAT(build(record), HasSubstr("Model:&nbsp;<font color='#3058e4'>TRV-085</font><br>"));
}

TEST_F(ReportTest, ValueTablesShowTheListsAsStored)
{
    // The tables print the stored text as it is, comma decimals included. The header row starts at
    // 0 % speed.
    const std::string page = build(sampleRecord());
    EXPECT_THAT(page, HasSubstr("<tr><td width='50'><b>n(%)</b></td><td width='40' align='right'><b>0</b></td>"));
    EXPECT_THAT(page, HasSubstr("<tr><td>Torque (T/Tn)</td><td align='right'><font face='Verdana' "
                                "size='2'>2,3</font></td><td align='right'><font face='Verdana' size='2'>2,2</font>"));
    EXPECT_THAT(page, HasSubstr("<tr><td>T (%)</td><td align='right'><font face='Verdana' size='2'>12,5</font></td>"));
    // Under the load table only what it holds: nothing can be adjusted on paper.
    EXPECT_THAT(page, HasSubstr("<font face='Verdana' size='2'>Load torque in % of the motor&#39;s rated torque, every "
                                "10 % of speed.</font>"));
    // Paper cannot be adjusted, so the screen's hint about adjusting values must not be carried
    // over.
    EXPECT_THAT(page, Not(HasSubstr("may be adjusted")));
}

TEST_F(ReportTest, MotorChartKeepsTheAppletAndDrawsBothSeries)
{
    // The motor chart stays an applet element, and the SVG drawing sits inside it as the applet's
    // body. The data goes in with point decimals: "7,2" becomes 7.2. Current is series 1, torque
    // is series 0, and range_2 gives the current its own scale of 10.
    const std::string page = build(sampleRecord());
    EXPECT_THAT(page, HasSubstr("<APPLET archive='chart.jar' code='com.objectplanet.chart.LineChartApplet' "
                                "name='Grafico' width='240' height='185' VIEWASTEXT><PARAM name='valuelabelson' "
                                "value='true'><PARAM name='background' value='#E1F2FF'>"));
    EXPECT_THAT(page, HasSubstr("<PARAM name='serieslabels' value='Torque T/Tn,Current I/In'><PARAM "
                                "name='samplevalues_1' value='7.2,7.1,7,6.9,6.7,6.5,6.1,5.6,4.8,3.5,1'><PARAM "
                                "name='samplevalues_0' value='2.3,2.2,2.1,2,2,2.1,2.3,2.6,2.8,2.4,0'><PARAM "
                                "name='range_2' value='10'>"));
    EXPECT_THAT(page, HasSubstr("<PARAM name='linewidth' value='2,2'><svg "));
    EXPECT_THAT(page, HasSubstr("</svg></APPLET>"));
}

TEST_F(ReportTest, DecimalCommaLoadTorqueIsAPointInTheApplet)
{
    // The same load value is written twice on the page: as 12.5 inside the applet parameters, and
    // as 12,5 in the visible table.
    const std::string page = build(sampleRecord());
    EXPECT_THAT(page, HasSubstr("<PARAM name='range' value='120'><PARAM name='samplelabels' "
                                "value='0,10,20,30,40,50,60,70,80,90,100'><PARAM name='samplevalues' "
                                "value='12.5,6,8,12,18,26,36,48,62,78,95'>"));
    EXPECT_THAT(page, HasSubstr("<font face='Verdana' size='2'>12,5</font>"));
}

TEST_F(ReportTest, AccelerationChartStartsAtZeroAndEndsAtTheLastTime)
{
    const std::string page = build(sampleRecord());
    // A leading 0 is added to the stored times, so the curve starts at time zero. The range is the
    // last stored time (5.21), so the curve ends at the chart's top.
    EXPECT_THAT(page, HasSubstr("<PARAM name='sampleValues' value='0,0.41,0.83,1.26,1.7,2.16,2.64,3.15,3.71,4.36,"
                                "5.21'>"));
    EXPECT_THAT(page, HasSubstr("<PARAM name='lineWidth' value='2'><PARAM name='range' value='5.21'>"));
    // Page 3 writes its series labels after the background.
    EXPECT_THAT(page, HasSubstr("<PARAM name='range' value='5.25'><PARAM name='background' value='#E1F2FF'><PARAM "
                                "name='seriesLabels' value='Motor acceleration time'>"));
}

TEST_F(ReportTest, GraphPagesCarryTheirParameters)
{
    // These are the parameters of the graph sheets' current chart.
    const std::string page = build(sampleRecord());
    EXPECT_THAT(page, HasSubstr("<PARAM name='chartTitle' value='Starting current'><PARAM name='seriesLabels' "
                                "value='With soft-starter,Direct-on-line'><PARAM name='rangeAxisLabel' value='Current "
                                "(pu)'><PARAM name='rangeAxisLabelAngle' value='270'><PARAM name='sampleAxisLabel' "
                                "value='Speed (%)   '>"));
    // Ten stored points plus a final 1, giving the 11 points of 0–100 % speed.
    EXPECT_THAT(page, HasSubstr("<PARAM name='sampleValues_0' value='3.1,3.2,3.3,3.3,3.2,3.1,3,2.9,2.7,2.2,1'>"));
    // Ten stored voltages plus a final 100.
    EXPECT_THAT(page, HasSubstr("<PARAM name='sampleValues_0' value='40,45,50,55,60,66,72,80,88,95,100'>"));
    // The output voltage is given per speed step, so its axis is the speed.
    EXPECT_THAT(page, HasSubstr("<PARAM name='rangeAxisLabel' value='Voltage (%)'><PARAM name='rangeAxisLabelAngle' "
                                "value='270'><PARAM name='sampleAxisLabel' value='Speed (%)'>"));
    // A "Time (%)" label here would mean the voltage axis had been given the wrong quantity.
    EXPECT_THAT(page, Not(HasSubstr("Time (%)")));
    // The current chart's second series uses scale 1, and the voltage chart's range is fixed at
    // 100.
    EXPECT_THAT(page, HasSubstr("<PARAM name='seriesRange_1' value='1'><PARAM name='lineWidth' value='2,2'><PARAM "
                                "name='range' value='100'>"));
    // The range of 150 comes from the ramp's torque scale. The parameters after it repeat the
    // applet's own attributes (archive, code, name, size) as PARAM entries.
    EXPECT_THAT(page, HasSubstr("<PARAM name='range' value='150'><PARAM name='background' value='#E1F2FF'><PARAM "
                                "name='legendOn' value='true'><PARAM name='legendPosition' value='bottom'><PARAM "
                                "name='height' value='200'><PARAM name='archive' value='chart.jar'><PARAM "
                                "name='width' value='300'><PARAM name='code' "
                                "value='com.objectplanet.chart.LineChartApplet'><PARAM name='name' "
                                "value='Grafico'><PARAM name='codeBase' value='about:blank.'><svg "));
}

// Which methods are available, and the page layout expected for that case.
struct Availability {
    // Availability of the voltage-ramp method.
    bool ramp;
    // Availability of the current-limitation method.
    bool currentLimit;
    // The corners of the sheets in order, and the title of each graph sheet.
    std::vector<std::string> corners;
    // The graph-sheet titles expected for this case. Their number is also the number of graph
    // sheets.
    std::vector<std::string> titles;
};

// This fixture runs the same test once for each Availability value listed below.
class ReportPages : public ReportTest, public ::testing::WithParamInterface<Availability> {};

// The graph sheets follow availability, are numbered in order without a gap,
// and each names its starting method.
TEST_P(ReportPages, GraphPagesFollowAvailability)
{
    // Each parameter value changes only the two availability flags of the shared sample record.
    const Availability& a = GetParam();
    clsPelgo record = sampleRecord();
    record.setDisponivelRampaTensao(a.ramp);
    record.setDisponivelLimitacaoCorrente(a.currentLimit);
    const std::string page = build(record);
    // Each search starts from where the previous corner was found, so the corners must appear in
    // the listed order. Once one is missing, `at` becomes npos and every later corner fails as
    // well.
    std::size_t at = 0;
    for (const std::string& corner : a.corners) {
        at = page.find("Mintra<br>" + corner, at);
        EXPECT_NE(at, std::string::npos) << corner;
    }
    // The page must have no more sheets than the corners listed.
    EXPECT_EQ(count(page, "Mintra<br>Page "), a.corners.size());
    for (const std::string& title : {std::string("Starting curves – Voltage ramp"),
                                     std::string("Starting curves – Current limitation")}) {
        // A title must appear exactly when the case lists it.
        const bool wanted = std::find(a.titles.begin(), a.titles.end(), title) != a.titles.end();
        EXPECT_EQ(page.find("<i><font face='Verdana' size='4'>" + title) != std::string::npos, wanted) << title;
    }
    const std::size_t graphPages = a.titles.size();
    // Page 1 always has two charts (motor and load), and each graph sheet adds four. With both
    // methods available that is 2 + 4·2 = 10.
    EXPECT_EQ(count(page, "<APPLET "), 2 + 4 * graphPages);
    // One SVG drawing per applet.
    EXPECT_EQ(count(page, "<svg "), 2 + 4 * graphPages);
    // Each graph sheet begins with one page-break marker. The first sheet has none.
    EXPECT_EQ(count(page, "class='novapagina'"), graphPages);
    // Both device columns are written: the model, or that there is none.
    EXPECT_EQ(page.find("TRV-085") != std::string::npos, a.ramp);
    EXPECT_EQ(page.find("TRV-130") != std::string::npos, a.currentLimit);
    // Each unavailable method adds one "No model available", so the expected count is 0, 1 or 2.
    EXPECT_EQ(count(page, "No model available"), (a.ramp ? 0u : 1u) + (a.currentLimit ? 0u : 1u));
}

// The page-1 corner ends with "<br>" because the date follows it. The corners of later sheets end
// the cell with "</td>".
INSTANTIATE_TEST_SUITE_P(
    Availability, ReportPages,
    ::testing::Values(
        Availability{true, true, {"Page 1 of 3<br>", "Page 2 of 3</td>", "Page 3 of 3</td>"},
                     {"Starting curves – Voltage ramp", "Starting curves – Current limitation"}},
        Availability{true, false, {"Page 1 of 2<br>", "Page 2 of 2</td>"}, {"Starting curves – Voltage ramp"}},
        Availability{false, true, {"Page 1 of 2<br>", "Page 2 of 2</td>"}, {"Starting curves – Current limitation"}},
        Availability{false, false, {"Page 1 of 1<br>"}, {}}));

// A sizing as a Spanish user gets it: a duty factor of 60 % typed on step 4
// and no model for the voltage ramp, as the engine leaves such a method (the
// results screen's text and zero figures). The page is Spanish throughout,
// prints what was typed, numbers its sheets without a gap, names the method
// of its graph sheet, and says plainly that the ramp has no model: no pointer
// to a Help that paper has not, and no figures of a device that does not exist.
TEST_F(ReportTest, ASpanishSizingWithoutARampModelPrintsWhatTheUserGave)
{
    // The Spanish language and title make every text come from the Spanish catalogue.
    clsPelgo record = sampleRecord();
    record.SetIdioma("ESP");
    record.SetTitulo("ESP");
    // 60 differs from the sample's 90, so the test can tell whether the typed value was printed.
    record.setFatorUtilizacao(60);
    record.setDisponivelRampaTensao(false);
    // The model text and the zero figures below are what the results screen leaves for a method
    // without a model. The report has to replace the model text and leave out the figures.
    record.setModeloRampaTensaoTarvo("No disponible (vea la Ayuda)");
    record.setModeloRampaTensaoTarvo06("");
    record.setCorrenteSaidaTarvoRampaTensao(0);
    record.setAlturaTarvoRampaTensao(0);
    record.setLarguraTarvoRampaTensao(0);
    record.setProfundidadeTarvoRampaTensao(0);
    record.setPesoTarvoRampaTensao(0);
    const std::string page = build(record);

    // The duty factor typed, not a fixed one.
    EXPECT_THAT(page, HasSubstr("Factor de marcha:&nbsp;<font color='#3058e4'>60&nbsp;%</font>"));
    // 90 % would be the sample's value, which means the typed 60 % was not used.
    EXPECT_THAT(page, Not(HasSubstr("90&nbsp;%")));

    // Two sheets, numbered in order; the graph sheet names its method.
    EXPECT_THAT(page, HasSubstr("Mintra<br>Página 1 de 2<br>12/12/2026</td>"));
    EXPECT_THAT(page, HasSubstr("Mintra<br>Página 2 de 2</td>"));
    EXPECT_THAT(page, Not(HasSubstr("Página 3")));
    // Only the current-limitation graph sheet exists, so it is the one that must be named.
    EXPECT_THAT(page, HasSubstr("<i><font face='Verdana' size='4'>Gráficos de arranque – Limitación de corriente"));
    EXPECT_THAT(page, Not(HasSubstr("Rampa de tensión</font></i>")));

    // The language's symbols, also where the code writes them.
    EXPECT_THAT(page, HasSubstr("<tr><td>C (%)</td>"));
    // The torque symbols are in Spanish even where the code writes them itself rather than taking
    // them from the catalogue.
    EXPECT_THAT(page, HasSubstr("Par de rotor bloqueado (Cp/Cn)"));
    EXPECT_THAT(page, Not(HasSubstr("T (%)")));
    EXPECT_THAT(page, Not(HasSubstr("Tl/Tn")));

    // The ramp without a model: said plainly, without a Help or a device's zeros.
    EXPECT_THAT(page, HasSubstr("Arranque con rampa de tensión:</font></b><br><font face='Verdana' size='2'>"
                                "Modelo:&nbsp;<font color='#3058e4'>Ningún modelo disponible</font> </font></td>"));
    // No mention of the Help may survive from the results screen's text.
    EXPECT_THAT(page, Not(HasSubstr("Ayuda")));
    // Each device line appears once, in the current-limit column only. The ramp column prints no
    // zero dimensions.
    for (const char* deviceLine : {"Corriente de salida:", "Altura:", "Ancho:", "Profundidad:", "Peso:"})
        EXPECT_EQ(count(page, deviceLine), 1u) << deviceLine << " only for the current-limit device";

    // The device column and the installation say the same "control voltage".
    EXPECT_THAT(page, HasSubstr("Tensión de control:&nbsp;<font color='#3058e4'>220&nbsp;V</font><br>"));
    // Both places must use the same wording for the control voltage.
    EXPECT_THAT(page, Not(HasSubstr("Tensión de mando")));
}

TEST_F(ReportTest, PageIsOneLineEndingInCrLf)
{
    const std::string page = build(sampleRecord());
    // Two characters at least, so that substr(size - 2) is defined.
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
    // The first CR or LF must be the final pair, so no line break appears anywhere earlier in the
    // page.
    EXPECT_EQ(page.find_first_of("\r\n"), page.size() - 2);
}

TEST_F(ReportTest, TextsFromTheCaseCannotAddMarkup)
{
    clsPelgo record = sampleRecord();
    // These texts come from the user's case and contain markup, quotes and line breaks.
    record.setReferenciaAplicacao("<script>alert(1)</script>");
    record.setAplicacao("Pump' onmouseover='alert(2)");
    // The remarks' CR LF must become "<br>", while the tags inside them are escaped.
    record.setObservacoesImportantes("Line 1\r\nLine <b>2</b>");
    // The '|' list is joined with ',' for the applet and escaped inside the attribute.
    record.setC("<img src=x onerror=alert(3)>|6|8");
    // A bare LF inside a list value must not survive, because the page must still be a single line
    // (see the last check).
    record.setIIn("7\n2|7,1");
    const std::string page = build(record);
    EXPECT_THAT(page, Not(HasSubstr("<script>alert")));
    EXPECT_THAT(page, HasSubstr("&lt;script&gt;alert(1)&lt;/script&gt;"));
    // Single quotes become &#39;, so a value cannot close a quoted attribute.
    EXPECT_THAT(page, HasSubstr("Pump&#39; onmouseover=&#39;alert(2)"));
    EXPECT_THAT(page, HasSubstr("Line 1<br>Line &lt;b&gt;2&lt;/b&gt;"));
    EXPECT_THAT(page, Not(HasSubstr("<img src=x")));
    EXPECT_THAT(page, HasSubstr("value='&lt;img src=x onerror=alert(3)&gt;,6,8'"));
    EXPECT_EQ(page.find_first_of("\r\n"), page.size() - 2);
}

TEST_F(ReportTest, ShortListsLeaveTheirCellsEmpty)
{
    clsPelgo record = sampleRecord();
    // Two torque values leave nine empty cells in the row, not missing ones, so the table keeps
    // its columns.
    record.setCCn("2,3|2,2");
    record.setC("");
    // With only two stored times, the acceleration chart's range is expected to come out empty.
    record.setSessionTempoAceleracaoRampaTensao("0.5,1");
    const std::string page = build(record);
    EXPECT_THAT(page, HasSubstr("<tr><td>Torque (T/Tn)</td><td align='right'><font face='Verdana' size='2'>2,3</font>"
                                "</td><td align='right'><font face='Verdana' size='2'>2,2</font></td><td "
                                "align='right'><font face='Verdana' size='2'></font></td>"));
    // An empty load list still prints the unit after an empty value.
    EXPECT_THAT(page, HasSubstr("Load torque at zero speed:&nbsp;<font color='#3058e4'>&nbsp;%</font>"));
    EXPECT_THAT(page, HasSubstr("<PARAM name='lineWidth' value='2'><PARAM name='range' value=''>"));
}

// The sizing's warnings follow the remarks, one line each, escaped like every
// other text; a sizing without warnings shows no heading for them.
TEST_F(ReportTest, WarningsFollowTheRemarks)
{
    // The sample has no norm, so there are no warnings and no heading for them.
    EXPECT_THAT(build(sampleRecord()), Not(HasSubstr("Warnings:")));

    clsPelgo record = sampleRecord(); // 37 kW is a NEMA rating (50 hp): A = 3.4 for 2 poles
    record.setNorma("NEMA");
    record.setCategoria("B");
    record.setPolaridade(2);
    record.setPotenciaKw(37);
    record.setInerciaCargaEixoMotor(0.5);
    record.setPartidasHora(6);
    // 600 s is the same ten minutes the sample gives as a description.
    record.setIntervaloParttidaSeg(600);
    const std::string page = build(record);
    // The remarks, escaped, come directly before the warnings block.
    EXPECT_THAT(page, HasSubstr("Check the pump&#39;s valve.</font><br>"));
    // The allowed starts are written with a comma decimal (3,4), following the comma locale.
    EXPECT_THAT(page, HasSubstr("<b>Warnings:</b><br>&nbsp; &raquo; 6 starts per hour are chosen, but NEMA MG 10 "
                                "allows this motor at most 3,4 starts per hour"));
}

TEST_F(ReportTest, UnlistedTextIsAProgramFault)
{
    // The texts of one language, looked up by section and key.
    const ReportTexts texts("ENG");
    EXPECT_EQ(texts.get("IMPRESSAO_PELGO", "TIMPRIMIR"), "Print");
    // A key that is not in the catalogue throws instead of printing an empty text.
    EXPECT_THROW(texts.get("IMPRESSAO_PELGO", "NOTLISTED"), std::logic_error);
}

// This fixture runs the same test once per language code listed below.
class ReportLanguages : public ReportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReportLanguages, EveryLanguageHasEveryText)
{
    // Building a full page fetches every text key, so a key missing from a language's catalogue
    // makes build throw.
    clsPelgo record = sampleRecord();
    record.SetIdioma(GetParam());
    record.SetTitulo(GetParam());
    EXPECT_NO_THROW(build(record));
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportLanguages, ::testing::Values("POR", "ENG", "ESP"));

class ReportFile : public ReportTest {
protected:
    // Built when the test object is constructed, while the current test's info is set. The random
    // seed and test name together keep each test's folder separate.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("pelgo-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder is created before each test and removed with everything in it afterwards.
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ReportFile, WritingReplacesTheWholePage)
{
    const std::filesystem::path page = dir / "html" / "temp.html";
    std::filesystem::create_directories(page.parent_path());
    // A page much larger than the report, so any stale tail left behind would be found.
    std::ofstream(page) << std::string(200000, 'x');
    // An empty message means the write succeeded.
    EXPECT_EQ(writeReport(sampleRecord(), page), "");
    const std::string written = readFile(page);
    // The file must start with the new page…
    EXPECT_EQ(written.rfind("<html>", 0), 0u);
    // …and no run of eleven x's may remain, which proves the old content was truncated rather than
    // overwritten in part.
    EXPECT_EQ(written.find('x' + std::string(10, 'x')), std::string::npos);
    std::size_t leftovers = 0;
    // Counts every entry in the page's folder, so any temporary file left behind makes the count
    // above 1.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(page.parent_path()))
        ++leftovers;
    EXPECT_EQ(leftovers, 1u) << "no temporary file stays beside the page";
}

TEST_F(ReportFile, PageThatCannotBeWrittenIsNamedAndTheOldOneKept)
{
    // The page's place is taken by a folder holding a file.
    const std::filesystem::path page = dir / "temp.html";
    // A folder stands where the page should be, so the page cannot be opened for writing.
    std::filesystem::create_directories(page / "inside");
    const std::string message = writeReport(sampleRecord(), page);
    // The failure message names the path it could not write.
    EXPECT_THAT(message, HasSubstr(page.string()));
    // What was already at that path is still there.
    EXPECT_TRUE(std::filesystem::is_directory(page / "inside"));

    // A folder whose parent is a file cannot be made.
    std::ofstream(dir / "plain") << "x";
    const std::filesystem::path below = dir / "plain" / "temp.html";
    EXPECT_THAT(writeReport(sampleRecord(), below), HasSubstr(below.string()));
}

// The page the program's own view shows carries its pictures: that view
// loads no local file but the page.
TEST_F(ReportFile, ACarriedPageNamesNoOtherFile)
{
    const std::filesystem::path page = dir / "temp.html";
    // Carried pictures are written inline into the page.
    ASSERT_EQ(writeReport(sampleRecord(), page, PictureLinks::Carried), "");
    const std::string written = readFile(page);
    // There must be at least one picture, so the equality check below cannot pass on a page that
    // has none.
    EXPECT_GT(count(written, "src='"), 0u);
    // Every src on the page must be an inline GIF data URI.
    EXPECT_EQ(count(written, "src='"), count(written, "src='data:image/gif;base64,"));
    // No reference to a .gif file may remain anywhere on the page.
    EXPECT_THAT(written, Not(HasSubstr(".gif")));
}

TEST_F(ReportFile, PicturesResolveFromWhereThePageIsWritten)
{
    // The wizard's printable page in its folder of its own, and a page
    // written elsewhere.
    const std::filesystem::path elsewhere = dir / "a b" / "report.html";
    std::filesystem::create_directories(elsewhere.parent_path());
    // The path is checked for both the wizard's own printable page and a page written elsewhere.
    for (const std::filesystem::path& page : {printablePagePath(), elsewhere}) {
        // A relative URL, percent-encoded: the "a b" folder tests that a space appears as %20.
        std::string url = picturesUrlFor(page);
        ASSERT_EQ(url.rfind("../", 0), 0u) << url;
        // The %20 is decoded back so the URL can be resolved as a path on disk.
        url = std::regex_replace(url, std::regex("%20"), " ");
        // The pictures must exist relative to the folder the page is written in.
        EXPECT_TRUE(std::filesystem::exists(page.parent_path() / url / "korvel.gif")) << url;
        EXPECT_TRUE(std::filesystem::exists(page.parent_path() / url / "spacer.gif")) << url;
    }
}

// ---- the chart drawing ----

std::string svgOf(std::vector<AppletParam> params, int width = 300, int height = 200)
{
    // The drawing's width, height and applet-style parameters are passed together.
    return chartSvg({width, height, std::move(params)});
}

TEST(ReportChart, DrawsEachSeriesWithItsColourLabelAndPoints)
{
    // Two series of three points each, with their colours and labels. The chart title contains
    // markup, which must be escaped.
    const std::string svg = svgOf({{"chartTitle", "Torque <b>"},
                                   {"seriesCount", "2"},
                                   {"sampleValues_0", "0,5,10"},
                                   {"sampleValues_1", "1,2,3"},
                                   {"sampleLabels", "0,50,100"},
                                   {"sampleColors", "blue, red"},
                                   {"seriesLabels", "Motor,Load"},
                                   {"legendOn", "true"},
                                   {"range", "10"},
                                   {"rangeAxisLabel", "Torque (%)"},
                                   {"sampleAxisLabel", "Speed (%)"}});
    // One path per series.
    EXPECT_EQ(count(svg, "<path "), 2u);
    // One circle per point: 2 × 3 = 6.
    EXPECT_EQ(count(svg, "<circle "), 6u);
    EXPECT_THAT(svg, HasSubstr("stroke='blue'"));
    EXPECT_THAT(svg, HasSubstr("stroke='red'"));
    EXPECT_THAT(svg, HasSubstr(">Motor</text>"));
    EXPECT_THAT(svg, HasSubstr(">Load</text>"));
    EXPECT_THAT(svg, HasSubstr(">Torque &lt;b&gt;</text>"));
    // The range-axis label is rotated to run vertically.
    EXPECT_THAT(svg, HasSubstr("rotate(-90)"));
    EXPECT_THAT(svg, HasSubstr(">Speed (%)</text>"));
    // Each point carries a tooltip with two decimals: here the second point of "Motor", value 5.
    EXPECT_THAT(svg, HasSubstr("<title>Motor: 5.00</title>"));
    // Told apart without colour: the second line dashed, in the legend too, and its points hollow.
    EXPECT_EQ(count(svg, "stroke-dasharray='6 3'"), 2u);
    // All three points of the second series are hollow: a white fill with a red outline.
    EXPECT_EQ(count(svg, "fill='#FFFFFF' stroke='red'"), 3u);
}

// The y of each point of a one-series chart, in drawing order.
std::vector<double> pointHeights(const std::string& svg)
{
    // Heights are collected from every circle on the chart.
    std::vector<double> heights;
    // The pattern expects cx before cy and no minus sign, so a circle written otherwise would not
    // be collected.
    const std::regex circle("<circle cx='[0-9.]+' cy='([0-9.]+)'");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it)
        heights.push_back(std::stod((*it)[1]));
    return heights;
}

TEST(ReportChart, ValuesBeyondTheRangeStayOnTheEdgeAndGapsBreakTheLine)
{
    // With a range of 10: 20 lies above the range, and "x" is not a number.
    const std::string svg = svgOf({{"sampleValues", "0,5,20,x,10"}, {"range", "10"}, {"sampleLabels", "0,1,2,3,4"}});
    const std::vector<double> y = pointHeights(svg);
    // The "x" gets no point, which leaves four.
    ASSERT_EQ(y.size(), 4u);
    // A larger value is drawn higher, which in SVG means a smaller y.
    EXPECT_GT(y[0], y[1]);
    EXPECT_DOUBLE_EQ(y[2], y[3]) << "20 is drawn at the top of a range of 10";
    // 5 is halfway between 0 and the top, which is y[3] (10 in a range of 10). The tolerance of
    // 0.2 allows for rounding.
    EXPECT_NEAR(y[1], (y[0] + y[3]) / 2, 0.2);
    EXPECT_EQ(count(svg, " M"), 1u) << "the missing value starts a new line piece";
}

TEST(ReportChart, SecondRangeScalesItsOwnSeries)
{
    // seriesRange_1 = 2 puts series 1 on range_2, a scale of 10, while series 0 stays on the range
    // of 6.
    const std::string svg = svgOf({{"seriesCount", "2"},
                                   {"sampleValues_0", "3,3"},
                                   {"sampleValues_1", "5,5"},
                                   {"range", "6"},
                                   {"range_2", "10"},
                                   {"seriesRange_1", "2"}});
    // The points are drawn series by series, so y[0] is the first point of series 0 and y[2] is
    // the first point of series 1.
    const std::vector<double> y = pointHeights(svg);
    ASSERT_EQ(y.size(), 4u);
    EXPECT_NEAR(y[0], y[2], 0.2) << "3 of 6 and 5 of 10 are both half way up";
}

TEST(ReportChart, MissingOrBadRangeFollowsTheData)
{
    // An empty, zero, negative or non-numeric range is ignored.
    for (const char* range : {"", "0", "-3", "abc"}) {
        const std::string svg = svgOf({{"sampleValues", "0,40,80"}, {"range", range}});
        // All three points are still drawn.
        EXPECT_EQ(pointHeights(svg).size(), 3u) << range;
        // The axis reaches 80, the data's largest value.
        EXPECT_THAT(svg, HasSubstr(">80</text>")) << range;
    }
}

TEST(ReportChart, AppletParametersAreEscaped)
{
    // The title contains a newline, and the labels contain quotes that would break out of the
    // attribute.
    const std::string html = appletHtml({240, 150, {{"serieslabels", "a' onload='x"}, {"charttitle", "two\nlines"}}});
    // The newline must not survive into the HTML.
    EXPECT_EQ(html.find('\n'), std::string::npos);
    EXPECT_THAT(html, HasSubstr("<PARAM name='serieslabels' value='a&#39; onload=&#39;x'>"));
    // Width and height are written as attributes of the applet element itself.
    EXPECT_THAT(html, HasSubstr("width='240' height='150' VIEWASTEXT>"));
}

} // namespace
} // namespace pelgo::wizard
