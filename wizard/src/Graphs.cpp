/*
 * Builds the chart descriptions of the four graph screens from the text lists that the sizing step
 * stored in the record. graphScreen dispatches by screen number to startingGraphs or motorGraphs,
 * each of which takes the screen texts from its own step class and its data lists through listsOf.
 * Speed-point lists are split on '|' and read as regional numbers, while result lists are split on
 * ',' and read by their leading real number. Both kinds are padded or cut to exactly kSpeedPoints
 * values. Each chart carries its control name, titles, legends, scale marks and curves drawn
 * against a top value.
 */
#include "pelgo/wizard/Graphs.h"

#include "pelgo/Numbers.h"
#include "pelgo/clsEtapa11.h"
#include "pelgo/clsEtapa12.h"
#include "pelgo/clsEtapa13.h"
#include "pelgo/clsEtapa14.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Fields.h"
#include "pelgo/wizard/Router.h"

#include <cmath>

namespace pelgo::wizard {

namespace {

// The tops that current and voltage curves are drawn against; their scale marks are fixed to
// match.
constexpr double kCurrentFullScale = 10; // pu
constexpr double kVoltageFullScale = 100; // %
// A scale the record cannot give (no sizing yet) falls back to this top.
constexpr double kDefaultTorqueScale = 100;

// Keeps empty items: "a,,b" gives "a", "", "b", a trailing separator adds a final "", and empty
// text gives one empty item.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        items.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return items;
        start = end + 1;
    }
}

// Exactly eleven points: missing ones are 0, extra ones are left out.
std::vector<double> elevenPoints(const std::vector<std::string>& items, double (*read)(const std::string&))
{
    // Starts as kSpeedPoints zeros so that short lists leave 0 in the missing places.
    std::vector<double> points(kSpeedPoints, 0.0);
    for (std::size_t i = 0; i < items.size() && i < points.size(); ++i)
        points[i] = read(items[i]);
    return points;
}

// An item that does not parse as a regional number counts as 0.
double readRegional(const std::string& item)
{
    return parseRegional(item).value_or(0.0);
}

double readLeading(const std::string& item)
{
    return parseLeadingReal(item);
}

// A scale of zero or below, as before any sizing, becomes kDefaultTorqueScale.
double usableTorqueScale(double scale)
{
    return scale > 0 ? scale : kDefaultTorqueScale;
}

// The texts of the charts: the catalogue section of the starting graphs.
class ChartTexts {
public:
    // The default section serves the starting graphs; motorGraphs loads a second instance for the
    // ETAPA13 texts.
    explicit ChartTexts(const std::string& language, const char* section = "ETAPA11")
    {
        catalogue_.CarregaXML(language, section);
    }
    std::string operator()(const char* tag) const { return catalogue_.GetTextosPelgo(tag); }
    std::string percent(const char* tag) const { return (*this)(tag) + " (%)"; }
    // The catalogue text is a comma-separated list, one legend per curve.
    std::vector<std::string> legends(const char* tag) const { return split((*this)(tag), ','); }

private:
    clsPelgo_Geral catalogue_;
};

struct MethodLists {
    std::string current, voltage, torque, times;
    double torqueScale;
};

// Any method other than VoltageRamp reads the current-limit lists; the stored torque scale is
// widened to double for the chart code.
MethodLists listsOf(const clsPelgo& r, StartMethod method)
{
    if (method == StartMethod::VoltageRamp)
        return {r.CorrenteTensaoReduzidaRampaTensao(), r.TensaoRampaTensao(), r.ConjugadoTarvoRampaTensao(),
                r.SessionTempoAceleracaoRampaTensao(), static_cast<double>(r.ConjugadoEscalaRampaTensao())};
    return {r.CorrenteTensaoReduzidaLimitacaoCorrente(), r.TensaoLimitacaoCorrente(),
            r.ConjugadoTarvoLimitacaoCorrente(), r.SessionTempoAceleracaoLimitacaoCorrente(),
            static_cast<double>(r.ConjugadoEscalaLimitacaoCorrente())};
}

// Motor torque under the soft-starter against the load torque.
Chart torqueChart(const ChartTexts& texts, const clsPelgo& record, const std::string& torqueList, double top,
                  const std::string& control)
{
    Chart chart;
    chart.control = control;
    chart.legends = texts.legends("GSOFTSTARTERCARGA");
    chart.titleY = texts.percent("GCONJUGADO");
    chart.titleX = texts.percent("GROTACAO");
    chart.title = texts("GCONJUGADO");
    chart.scale = fifthsScale(top);
    chart.curves = {{regionalSpeedPoints(record.C()), top, CurveColour::Red},
                    {resultPoints(torqueList, 100), top, CurveColour::Blue}};
    return chart;
}

// The wide charts leave room on the left for the vertical values, which the
// scale routine prints further out the wider the picture box is.
void wideLayout(Chart& chart)
{
    chart.x1 = -12;
    chart.y1 = 108;
    chart.x2 = 106;
    chart.y2 = -35;
    chart.layout = false;
}

} // namespace

// The '|' list read as regional numbers, e.g. the load-torque list C or the current list IIn.
std::vector<double> regionalSpeedPoints(const std::string& list)
{
    return elevenPoints(split(list, '|'), readRegional);
}

// Appends `appended` as one more item before splitting, so a ten-item list gains it as its
// eleventh point; with eleven or more items it falls beyond kSpeedPoints and is dropped.
std::vector<double> resultPoints(const std::string& list, double appended)
{
    return elevenPoints(split(list + "," + formatNumberDot(appended), ','), readLeading);
}

// Prepends 0, so the first point is time zero and the stored list supplies the rest.
std::vector<double> timePoints(const std::string& list)
{
    return elevenPoints(split("0," + list, ','), readLeading);
}

// Six marks from 0 to top, each rounded with roundHalfAway; e.g. top 150 gives 0, 30, 60, 90, 120,
// 150.
std::vector<double> fifthsScale(double top)
{
    std::vector<double> values;
    for (int i = 0; i <= 5; ++i)
        values.push_back(roundHalfAway(top * i / 5));
    return values;
}

// Rounds the total time and then raises it to the next multiple of 4, so the quarter marks are
// whole; e.g. 6.0 becomes 6, then 7, then 8.
int timeScaleTop(double totalTime)
{
    int top = static_cast<int>(roundHalfAway(totalTime));
    // A start shorter than half a second still gets a scale to draw on.
    if (top <= 0)
        return 4;
    while (top % 4 != 0)
        ++top;
    return top;
}

// Like timeScaleTop but raised to a multiple of 5 for the fifths scale; e.g. 123 becomes 125, and
// 0 becomes the default 100.
int torqueScaleTop(double torqueScale)
{
    int top = static_cast<int>(roundHalfAway(usableTorqueScale(torqueScale)));
    while (top % 5 != 0)
        ++top;
    return top;
}

// The ramp takes its texts from clsEtapa11 and the current limit from clsEtapa12; the two screen
// numbers after the empty braces are the results screen and the same method's motor-graph screen.
// The torque top here is only usableTorqueScale and is not raised to a multiple of five as in
// motorGraphs.
GraphScreen startingGraphs(const clsPelgo& record, StartMethod method)
{
    GraphScreen screen;
    const std::string& language = record.Idioma();
    if (method == StartMethod::VoltageRamp) {
        clsEtapa11 step;
        step.Inicia(language);
        screen = {screens::RampGraphs, step.GraficosPartida(), step.btVoltar(), step.btAcel(), {},
                  screens::Results, screens::RampMotorGraphs};
    } else {
        clsEtapa12 step;
        step.Inicia(language);
        screen = {screens::CurrentLimitGraphs, step.GraficosCorrente(), step.btVoltar(), step.btAcel(), {},
                  screens::Results, screens::CurrentLimitMotorGraphs};
    }

    const ChartTexts texts(language);
    const MethodLists lists = listsOf(record, method);

    Chart current;
    current.control = "picGrafico";
    wideLayout(current);
    current.legends = texts.legends("GCORRENTEPARTIDAPU");
    current.titleY = texts("GCORRENTEPU");
    current.titleX = texts.percent("GROTACAO");
    current.title = texts("GCORRENTEPARTIDA");
    // Fixed marks that match kCurrentFullScale of 10 pu.
    current.scale = {0, 2, 4, 6, 8, 10};
    // At full speed the motor draws its rated current: the tenth point is 1 pu.
    current.curves = {{regionalSpeedPoints(record.IIn()), kCurrentFullScale, CurveColour::Red},
                      {resultPoints(lists.current, 1), kCurrentFullScale, CurveColour::Blue}};

    Chart voltage;
    voltage.control = "picGrafico2";
    voltage.legends = {texts.percent("GTENSAOSAIDASS")};
    voltage.titleY = texts.percent("GTENSAO");
    // The voltage at each speed step: the same speed axis as the other charts.
    voltage.titleX = texts.percent("GROTACAO");
    voltage.title = texts("GTENSAOSAIDA");
    voltage.scale = {0, 20, 40, 60, 80, 100};
    // 100 is appended as the final voltage point, matching kVoltageFullScale.
    voltage.curves = {{resultPoints(lists.voltage, 100), kVoltageFullScale, CurveColour::Blue}};

    Chart torque = torqueChart(texts, record, lists.torque, usableTorqueScale(lists.torqueScale), "picGrafico3");

    // The voltage-ramp screen draws the torque first, the current-limit one last.
    if (method == StartMethod::VoltageRamp)
        screen.charts = {torque, current, voltage};
    else
        screen.charts = {current, voltage, torque};
    return screen;
}

// The ramp takes its texts from clsEtapa13 and the current limit from clsEtapa14; these screens
// have no acceleration button text, and the screen number given is the same method's
// starting-graph screen.
GraphScreen motorGraphs(const clsPelgo& record, StartMethod method)
{
    GraphScreen screen;
    const std::string& language = record.Idioma();
    if (method == StartMethod::VoltageRamp) {
        clsEtapa13 step;
        step.Inicia(language);
        screen = {screens::RampMotorGraphs, step.GraficosMotor(), step.btVoltar(), "", {}, screens::RampGraphs, 0};
    } else {
        clsEtapa14 step;
        step.Inicia(language);
        screen = {screens::CurrentLimitMotorGraphs, step.GraficosMotor(), step.btVoltar(), "", {},
                  screens::CurrentLimitGraphs, 0};
    }

    const MethodLists lists = listsOf(record, method);
    // With the leading 0 that timePoints adds, times.back() is the eleventh point, or 0 when the
    // stored list is short.
    const std::vector<double> times = timePoints(lists.times);
    const ChartTexts motorTexts(language, "ETAPA13");
    const ChartTexts texts(language);

    Chart acceleration;
    acceleration.control = "picGrafico";
    wideLayout(acceleration);
    acceleration.legends = {motorTexts("GACELERACAOMOTOR")};
    acceleration.title = acceleration.legends.front();
    acceleration.titleY = texts("GTEMPO") + " (s)";
    acceleration.titleX = texts.percent("GROTACAO");
    // Time is on the vertical axis: e.g. a top of 8 gives the marks 0, 2, 4, 6, 8.
    const double timeTop = timeScaleTop(times.back());
    acceleration.scale = {0, roundHalfAway(timeTop / 4), roundHalfAway(timeTop / 2), roundHalfAway(timeTop * 3 / 4),
                          timeTop};
    acceleration.curves = {{times, timeTop, CurveColour::Blue}};

    // Unlike the starting screen, the torque top is torqueScaleTop, a multiple of five, and the
    // chart gets the wide layout.
    Chart torque =
        torqueChart(texts, record, lists.torque, torqueScaleTop(lists.torqueScale), "picGrafico2");
    wideLayout(torque);

    screen.charts = {acceleration, torque};
    return screen;
}

// Any step other than the three named screens gives the current-limit motor graphs.
GraphScreen graphScreen(const clsPelgo& record, int step)
{
    switch (step) {
    case screens::RampGraphs:
        return startingGraphs(record, StartMethod::VoltageRamp);
    case screens::CurrentLimitGraphs:
        return startingGraphs(record, StartMethod::CurrentLimit);
    case screens::RampMotorGraphs:
        return motorGraphs(record, StartMethod::VoltageRamp);
    default:
        return motorGraphs(record, StartMethod::CurrentLimit);
    }
}

} // namespace pelgo::wizard
