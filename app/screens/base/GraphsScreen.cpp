/*
 * Shows one graph step. The constructor adds the back button and, on the two starting-graph steps,
 * an acceleration button. fillScreen reads the step's graph description from the sizing record,
 * adds a title and one picture box per chart, and draws each chart once. A box's place depends on
 * its control name and on whether the step is a starting-graph step. graphs_ stays empty until
 * fillScreen, so backTarget and the acceleration button give meaningful targets only after
 * loading.
 */
#include "GraphsScreen.h"

#include "charts/Module1.h"
#include "charts/PictureBox.h"
#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/Palette.h"
#include "kit/Style.h"

#include "pelgo/wizard/Router.h"

#include <QLabel>

namespace pelgo::app {

namespace {

constexpr double kAxisFontSize = 7.9;
constexpr double kCurveWidth = 1.5;

// Picture boxes in pixels of the body (the screen's twips / 15, less the body's origin).
constexpr QRect kWideTop(32, 27, 605, 161);
// Motor graphs stack two wide boxes; starting graphs put two half-width boxes side by side under
// the wide top one.
constexpr QRect kWideBottom(32, 195, 605, 161);
constexpr QRect kHalfLeft(32, 195, 293, 153);
constexpr QRect kHalfRight(344, 195, 293, 153);
constexpr QPoint kTitle(8, 3);

// picGrafico always takes the wide top box and picGrafico3 the right half. Any other control takes
// the left half on starting-graph steps or the wide bottom box otherwise.
QRect placeOf(const std::string& control, bool startingGraphs)
{
    if (control == "picGrafico")
        return kWideTop;
    if (control == "picGrafico3")
        return kHalfRight;
    return startingGraphs ? kHalfLeft : kWideBottom;
}

QString titleControl(int step)
{
    switch (step) {
    case wizard::screens::RampGraphs: return QStringLiteral("lblGraficosPartida");
    case wizard::screens::CurrentLimitGraphs: return QStringLiteral("lblGraficosCorrente");
    // Every step other than the two starting-graph steps uses the motor graphs' title name.
    default: return QStringLiteral("lblGraficosMotor");
    }
}

} // namespace

GraphsScreen::GraphsScreen(ScreenHost& host, int number)
    : WizardScreen(host, number)
{
    setObjectName(QStringLiteral("frmEtapa%1").arg(number));
    addButton(QStringLiteral("imgbtVoltar"), ButtonPlace::Right, [this] { goBack(); });
    if (startingGraphs())
        addButton(QStringLiteral("imgbtAcel"), ButtonPlace::Right,
                  [this] { leaveHidden(graphs_.accelerationScreen); });
}

bool GraphsScreen::startingGraphs() const
{
    return number() == wizard::screens::RampGraphs || number() == wizard::screens::CurrentLimitGraphs;
}

int GraphsScreen::backTarget() const
{
    return graphs_.backScreen;
}

PictureBox* GraphsScreen::pictureBox(const std::string& control)
{
    auto* box = new PictureBox(body());
    box->setObjectName(qs(control));
    box->setBackColor(palette::pictureBack);
    box->setGeometry(placeOf(control, startingGraphs()));
    return box;
}

void GraphsScreen::fillScreen()
{
    // Replaces the description on every fill; the title and the charts are built from it below.
    graphs_ = wizard::graphScreen(pelgo(), number());

    auto* title = new QLabel(qs(graphs_.title), body());
    title->setObjectName(titleControl(number()));
    title->setFont(wizardFont(12.75, true, true));
    setTextColour(title, palette::accent);
    title->move(kTitle);
    // Sizes the label to its text, since no width is given.
    title->adjustSize();

    setPicture(button(QStringLiteral("imgbtVoltar")), graphs_.btVoltar);
    if (startingGraphs())
        setPicture(button(QStringLiteral("imgbtAcel")), graphs_.btAcel);

    for (const wizard::Chart& chart : graphs_.charts)
        draw(*pictureBox(chart.control), chart);
}

void GraphsScreen::draw(PictureBox& box, const wizard::Chart& chart)
{
    ChartFrame frame;
    for (const std::string& legend : chart.legends)
        frame.legends.push_back(qs(legend));
    frame.x1 = chart.x1;
    frame.y1 = chart.y1;
    frame.x2 = chart.x2;
    frame.y2 = chart.y2;
    frame.layout = chart.layout;
    frame.fontSize = kAxisFontSize;
    frame.titleY = qs(chart.titleY);
    frame.titleX = qs(chart.titleX);
    frame.title = qs(chart.title);

    ChartSurface surface = box.surface();
    bool error = false;
    DesenhaGrafico(surface, frame, error);
    // The Y scale is drawn once per chart, before any curve.
    DesenhaEscalaY(surface, chart.scale, true);
    for (const wizard::Curve& curve : chart.curves) {
        double fullScale = curve.fullScale;
        // Red curves use the second legend colour with a dashed line; every other colour uses the
        // first legend colour with a solid line.
        const bool second = curve.colour == wizard::CurveColour::Red;
        DesenhaCurva(surface, curve.values, fullScale, second ? kLegend1 : kLegend0, error, kCurveWidth,
                     second ? CurveLine::Dashed : CurveLine::Solid);
    }
}

} // namespace pelgo::app
