/*
 * Draws the step charts on a picture box. Each function takes the box's surface, draws the frame
 * with its legends and the vertical scales, and then draws the curves only when they exist. The
 * error flag is shared by every chart routine of one drawing. The surface lives until the function
 * returns, and the box repaints then.
 */
#include "StepCharts.h"

#include "Module1.h"
#include "PictureBox.h"

#include <vector>

namespace pelgo::app {

namespace {

constexpr double kChartFontSize = 7.9;
constexpr double kCurveWidth = 1.5;
const QColor kTorqueColour{0, 0, 255};
const QColor kCurrentColour{255, 0, 0};

template <class Points>
std::vector<double> values(const Points& points)
{
    return std::vector<double>(points.begin(), points.end());
}

// Only the legends, x1 and the font size differ from ChartFrame's defaults; the callers pass -12
// or -20 as x1.
ChartFrame smallChart(std::vector<QString> legends, std::int32_t left)
{
    ChartFrame frame;
    frame.legends = std::move(legends);
    frame.x1 = left;
    frame.fontSize = kChartFontSize;
    return frame;
}

} // namespace

void drawMotorCurves(PictureBox& box, const QString& torqueLegend, const QString& currentLegend,
                     const std::optional<wizard::MotorCurves>& curves)
{
    ChartSurface surface = box.surface();
    bool error = false;
    DesenhaGrafico(surface, smallChart({torqueLegend, currentLegend}, -12), error);
    DesenhaEscalaY(surface, {0, 2, 4, 6}, true);
    DesenhaEscalaY(surface, {0, 2, 4, 6, 8, 10}, false);
    // With no curves, the frame and both scales stay drawn and nothing else is added.
    if (!curves)
        return;
    // Each full scale matches the top value of a scale drawn above: 10 for the current (0 to 10)
    // and 6 for the dashed torque (0 to 6).
    double fullScale = 10;
    DesenhaCurva(surface, values(curves->current), fullScale, kCurrentColour, error, kCurveWidth);
    fullScale = 6;
    DesenhaCurva(surface, values(curves->torque), fullScale, kTorqueColour, error, kCurveWidth, CurveLine::Dashed);
}

void drawLoadCurve(PictureBox& box, const QString& legend, const wizard::LoadChart& chart)
{
    ChartSurface surface = box.surface();
    bool error = false;
    DesenhaGrafico(surface, smallChart({legend}, -20), error);
    DesenhaEscalaY(surface, chart.scaleValues, true);
    // The scale comes from the chart even when its curve is missing.
    if (!chart.curve)
        return;
    double fullScale = chart.fullScale;
    DesenhaCurva(surface, values(*chart.curve), fullScale, kTorqueColour, error, kCurveWidth);
}

} // namespace pelgo::app
