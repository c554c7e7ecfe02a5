/*
 * Draws one method's setting sweep onto the picture box's chart surface and turns mouse and keys
 * into a cursor over the sweep's points. setChart stores the chart and texts, places the cursor
 * and calls redraw; moveCursor, resizing and focus changes call redraw again. plotX maps a setting
 * onto 0..100 across the sweep, and xOfSetting and pointAtPixel convert between that and widget
 * pixels through the user width kLeft..kRight. cursorMoved reports each new cursor index, and
 * chosen reports the setting of a chosen point that starts.
 */
#include "SettingChartView.h"

#include "charts/Module1.h"
#include "kit/Style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace pelgo::app {

namespace {

// The user scale around the plot area 0..100 x 0..100: room on the left and
// right for the two scales, above for their titles and the markers' names,
// below for the settings, their title and the legend.
constexpr double kLeft = -17, kTop = 122, kRight = 117, kBottom = -56;
constexpr double kFontSize = 7.9;
constexpr int kSettingTicks = 5; // about this many settings printed under the plot

// The time series and its legend use kTimeColour, the rms current kRmsColour, the device current
// kDeviceColour; failed runs get kFailedFill under kHatchColour hatching.
const QColor kTimeColour{0, 0, 255};
const QColor kRmsColour{200, 0, 0};
const QColor kDeviceColour{0, 130, 60};
const QColor kFailedFill{232, 232, 232};
const QColor kHatchColour{150, 150, 150};
const QColor kCursorColour{90, 90, 90};
const QColor kAutomaticColour{0, 0, 0};
const QColor kImposedColour{230, 120, 0};
const QColor kFrameColour{0, 0, 0};

// A round step for about `count` labels over `span`.
double labelStep(double span, int count)
{
    // The raw step is handed on, e.g. a span of 140 with 5 labels passes 28.
    return wizard::roundScale(span / count);
}

// Each reason of failure has its own hatching, so neighbouring runs that
// fail for different reasons stay apart.
Qt::BrushStyle hatching(StartFailure failure)
{
    switch (failure) {
    case StartFailure::Stalls: return Qt::BDiagPattern;
    case StartFailure::MotorThermalLimit: return Qt::FDiagPattern;
    case StartFailure::StartTimeCap: return Qt::DiagCrossPattern;
    case StartFailure::LoadAboveMotorTorque: return Qt::HorPattern;
    case StartFailure::BeyondRange: return Qt::VerPattern;
    case StartFailure::InvalidInput: return Qt::CrossPattern;
    case StartFailure::None: break;
    }
    // StartFailure::None gets no hatching, leaving only the grey fill.
    return Qt::NoBrush;
}

// Six values in fifths of the full scale: fullScale 50 gives 0, 10, 20, 30, 40, 50.
std::vector<double> evenScale(double fullScale)
{
    std::vector<double> values;
    for (int i = 0; i <= 5; ++i)
        values.push_back(fullScale * i / 5);
    return values;
}

} // namespace

SettingChartView::SettingChartView(QWidget* parent)
    : PictureBox(parent)
{
    // Strong focus lets Tab or a click give the chart the keyboard for the cursor keys; mouse
    // tracking delivers moves with no button held, so the cursor follows the pointer.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void SettingChartView::setChart(wizard::SettingChart chart, Texts texts)
{
    chart_ = std::move(chart);
    texts_ = std::move(texts);
    // Index 0 stays when the sweep is empty or neither setting is given; cursorMoved is emitted
    // even when the index is unchanged, so listeners follow the new chart.
    cursor_ = 0;
    if (!chart_.sweep.points.empty()) {
        if (chart_.imposed)
            cursor_ = chart_.nearest(*chart_.imposed);
        else if (chart_.automatic)
            cursor_ = chart_.nearest(*chart_.automatic);
    }
    redraw();
    emit cursorMoved(cursor_);
}

void SettingChartView::moveCursor(std::size_t point)
{
    // With no points there is no valid index, and size() - 1 below would wrap around.
    if (chart_.sweep.points.empty())
        return;
    // Indexes past the end clamp to the last point, so Right or Page Up at the end stays there; an
    // unchanged index neither redraws nor emits.
    point = std::min(point, chart_.sweep.points.size() - 1);
    if (point == cursor_)
        return;
    cursor_ = point;
    redraw();
    emit cursorMoved(cursor_);
}

double SettingChartView::plotX(double setting) const
{
    const double span = chart_.sweep.greatest - chart_.sweep.least;
    // A zero span, a reversed sweep or NaN all fail span > 0 and put every setting in the middle.
    // Otherwise least 100, greatest 500, setting 300 gives 50.
    if (!(span > 0))
        return 50;
    return (setting - chart_.sweep.least) / span * 100;
}

int SettingChartView::xOfSetting(double setting) const
{
    // The 0..100 plot position is placed within the whole user width (134 units from kLeft): plot
    // 50 on a 670-pixel widget gives (50 + 17) / 134 * 670 = 335.
    return static_cast<int>(std::lround((plotX(setting) - kLeft) / (kRight - kLeft) * width()));
}

std::size_t SettingChartView::pointAtPixel(int x) const
{
    // Inverse of xOfSetting; max(1, width()) keeps a zero-width widget from dividing by zero. The
    // plot value may lie in the margins, below 0 or above 100, before it is turned back into a
    // setting for nearest.
    const double plot = kLeft + (kRight - kLeft) * x / std::max(1, width());
    const double span = chart_.sweep.greatest - chart_.sweep.least;
    return chart_.nearest(chart_.sweep.least + plot / 100 * span);
}

void SettingChartView::choose(std::size_t point)
{
    // Out-of-range indexes and settings that do not start are ignored, so a click on a shaded run
    // chooses nothing.
    if (point >= chart_.sweep.points.size() || !chart_.sweep.points[point].started)
        return;
    emit chosen(chart_.sweep.points[point].setting);
}

void SettingChartView::redraw()
{
    ChartSurface surface = this->surface();
    surface.clear();
    // y runs upward here: kTop 122 is the top edge and kBottom -56 the bottom, so the titles print
    // above 100 and the settings below 0.
    surface.setScale(kLeft, kTop, kRight, kBottom);
    surface.font().setFamily(wizardFamily());
    surface.font().setPointSizeF(kFontSize);
    QPainter& painter = surface.painter();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto at = [&](double x, double y) { return surface.toDevice(x, y); };
    const std::vector<SettingPoint>& points = chart_.sweep.points;
    // The plot width of half a setting unit: with least 100 and greatest 500 it is 0.5 / 400 * 100
    // = 0.125.
    const double halfStep = plotX(chart_.sweep.least + 0.5) - plotX(chart_.sweep.least);

    surface.fillRect(0, 0, 100, 100, Qt::white);
    const auto shade = [&](double xa, double ya, double xb, double yb, StartFailure failure) {
        const QRectF area = QRectF(at(xa, ya), at(xb, yb)).normalized();
        painter.fillRect(area, kFailedFill);
        painter.fillRect(area, QBrush(kHatchColour, hatching(failure)));
    };
    // Each run widens by halfStep on both sides, clipped to 0..100, so a run of one setting still
    // shows a band.
    for (const wizard::FailedRun& run : chart_.failedRuns)
        shade(std::max(0.0, plotX(run.from) - halfStep), 0, std::min(100.0, plotX(run.to) + halfStep), 100,
              run.failure);
    // The frame goes on after the shading so the hatching does not cover it.
    surface.outlineRect(0, 0, 100, 100, kFrameColour);

    // The settings under the plot, at round values.
    const double span = chart_.sweep.greatest - chart_.sweep.least;
    if (span > 0) {
        const double step = labelStep(span, kSettingTicks);
        // Starts at the first multiple of step at or above least; the 1e-9 keeps a label at
        // greatest that repeated addition lands just above. Least 105, greatest 500, step 100
        // gives 200, 300, 400, 500.
        for (double s = std::ceil(chart_.sweep.least / step) * step; s <= chart_.sweep.greatest + 1e-9; s += step) {
            const double x = plotX(s);
            surface.line(x, -2.5, x, 0, kFrameColour);
            const QString label = chartNumber(s).trimmed();
            surface.print(x - surface.textWidth(label) / 2, -4, label);
        }
    }
    surface.print(50 - surface.textWidth(texts_.setting) / 2, -13, texts_.setting);
    DesenhaEscalaY(surface, evenScale(chart_.timeScale), true);
    DesenhaEscalaY(surface, evenScale(chart_.currentScale), false);
    surface.print(kLeft + 1, kTop - 2, texts_.time);
    const QString currentTitle = QStringLiteral("A");
    surface.print(kRight - 1 - surface.textWidth(currentTitle), kTop - 2, currentTitle);

    // The three series; a setting that does not start (or has no model)
    // breaks its line.
    struct Series {
        Qt::PenStyle style;
        QColor colour;
        double scale;
        bool steps;
        double (*value)(const SettingPoint&);
        bool (*has)(const SettingPoint&);
    };
    // Both current series share currentScale; the device current also needs modelAvailable and is
    // drawn as steps.
    const Series series[] = {
        {Qt::SolidLine, kTimeColour, chart_.timeScale, false, [](const SettingPoint& p) { return p.time; },
         [](const SettingPoint& p) { return p.started; }},
        {Qt::DashLine, kRmsColour, chart_.currentScale, false, [](const SettingPoint& p) { return p.rmsCurrent; },
         [](const SettingPoint& p) { return p.started; }},
        {Qt::DotLine, kDeviceColour, chart_.currentScale, true, [](const SettingPoint& p) { return p.modelCurrent; },
         [](const SettingPoint& p) { return p.started && p.modelAvailable; }},
    };
    // Clips to the plot area plus one pixel, so values above a scale's full value are cut at the
    // frame; clipping is turned off again before the markers.
    painter.setClipRect(QRectF(at(0, 100), at(100, 0)).normalized().adjusted(-1, -1, 1, 1));
    for (const Series& s : series) {
        QPen pen(s.colour, 2, s.style);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPolygonF line;
        const auto flush = [&] {
            // A lone point cannot form a polyline and is drawn as a dot; the line then restarts
            // empty.
            if (line.size() == 1)
                painter.drawPoint(line.front());
            else if (line.size() > 1)
                painter.drawPolyline(line);
            line.clear();
        };
        for (const SettingPoint& p : points) {
            // A point without a value ends the current segment, leaving a gap.
            if (!s.has(p)) {
                flush();
                continue;
            }
            // The value as a percentage of its scale: 12 s on a 20 s scale gives y 60.
            const double y = s.value(p) / s.scale * 100;
            // The device current holds its value up to half-way to the
            // next setting, then steps.
            if (s.steps && !line.isEmpty()) {
                // Two device points at halfStep before this setting: one at the previous pixel y,
                // one at the new value's pixel y, making a horizontal run then a vertical step.
                const double between = at(plotX(p.setting) - halfStep, y).x();
                line << QPointF(between, line.back().y()) << QPointF(between, at(0, y).y());
            }
            line << at(plotX(p.setting), y);
        }
        flush();
    }
    painter.setClipping(false);

    // The automatic (diamond) and the user's own setting (square) on the
    // time curve, named above the plot.
    const auto mark = [&](double setting, const QColor& colour, bool diamond, const QString& name) {
        // The dashed vertical line is drawn for any setting; the filled marker only when pointOf
        // finds a point that starts, placed at its time on the time scale.
        const auto point = chart_.pointOf(setting);
        const double x = plotX(setting);
        painter.setPen(QPen(colour, 1, Qt::DashLine));
        painter.drawLine(at(x, 0), at(x, 100));
        if (point && points[*point].started) {
            const QPointF centre = at(x, points[*point].time / chart_.timeScale * 100);
            painter.setPen(QPen(colour, 1.5));
            painter.setBrush(colour);
            if (diamond)
                painter.drawPolygon(QPolygonF({centre + QPointF(0, -6), centre + QPointF(6, 0), centre + QPointF(0, 6),
                                               centre + QPointF(-6, 0)}));
            else
                painter.drawRect(QRectF(centre - QPointF(5, 5), QSizeF(10, 10)));
            painter.setBrush(Qt::NoBrush);
        }
        const double width = surface.textWidth(name);
        // The name is kept inside kLeft + 1 .. kRight - 1, so a marker near an edge does not push
        // its name out of the chart.
        surface.print(std::clamp(x - width / 2, kLeft + 1, kRight - 1 - width), 108, name);
    };
    if (chart_.automatic)
        mark(*chart_.automatic, kAutomaticColour, true, texts_.automatic);
    // An imposed setting equal to the automatic one is not marked twice; the diamond stands for
    // both.
    if (chart_.imposed && chart_.imposed != chart_.automatic)
        mark(*chart_.imposed, kImposedColour, false, texts_.imposed);

    // The cursor, drawn stronger while the chart has the keyboard.
    if (!points.empty()) {
        const double x = plotX(points[cursor_].setting);
        // The line width depends on focus, which is why focusInEvent and focusOutEvent redraw.
        painter.setPen(QPen(kCursorColour, hasFocus() ? 2 : 1));
        painter.drawLine(at(x, 0), at(x, 100));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(1, 1, width() - 3, height() - 3));
    }

    // The legend: each series with its own line style, then the shaded
    // reasons, in rows as wide as the chart.
    double left = kLeft + 2;
    double row = -20;
    // Entries go left to right with 6 units between them; one that would pass kRight - 2 starts a
    // row 9 units lower, unless it is first in its row, which keeps it even when too wide.
    const auto place = [&](double width) {
        if (left > kLeft + 2 && left + width > kRight - 2) {
            left = kLeft + 2;
            row -= 9;
        }
        const double at = left;
        left += width + 6;
        return at;
    };
    const auto seriesLegend = [&](const QString& text, const QPen& pen) {
        const double x = place(10 + surface.textWidth(text));
        painter.setPen(pen);
        painter.drawLine(at(x, row - 3.5), at(x + 8, row - 3.5));
        surface.print(x + 10, row, text);
    };
    seriesLegend(texts_.time, QPen(kTimeColour, 2, Qt::SolidLine));
    seriesLegend(texts_.rmsCurrent, QPen(kRmsColour, 2, Qt::DashLine));
    seriesLegend(texts_.deviceCurrent, QPen(kDeviceColour, 2, Qt::DotLine));
    std::vector<StartFailure> named;
    // Each reason enters the legend once, in the order of its first run.
    for (const wizard::FailedRun& run : chart_.failedRuns) {
        if (std::find(named.begin(), named.end(), run.failure) != named.end())
            continue;
        named.push_back(run.failure);
        const auto index = static_cast<std::size_t>(run.failure);
        // A reason with no text in texts_.failures still gets its swatch, with an empty name.
        const QString text = index < texts_.failures.size() ? texts_.failures[index] : QString();
        const double x = place(10 + surface.textWidth(text));
        // The swatch uses the same fill and hatching as the plot's runs.
        shade(x, row - 1, x + 8, row - 6.5, run.failure);
        surface.outlineRect(x, row - 1, x + 8, row - 6.5, kCursorColour);
        surface.print(x + 10, row, text);
    }
}

void SettingChartView::keyPressEvent(QKeyEvent* event)
{
    const std::size_t count = chart_.sweep.points.size();
    // Without points every key goes to the base class unhandled.
    if (count == 0) {
        PictureBox::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // The cursor is unsigned, so Left and Page Down stop at 0 instead of going below it.
        moveCursor(cursor_ > 0 ? cursor_ - 1 : 0);
        break;
    case Qt::Key_Right:
        moveCursor(cursor_ + 1);
        break;
    case Qt::Key_PageDown:
        moveCursor(cursor_ > 10 ? cursor_ - 10 : 0);
        break;
    case Qt::Key_PageUp:
        moveCursor(cursor_ + 10);
        break;
    case Qt::Key_Home:
        moveCursor(0);
        break;
    case Qt::Key_End:
        moveCursor(count - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter, Return and Space choose the cursor's setting only when it starts.
        choose(cursor_);
        break;
    default:
        // Keys the chart does not use go to the base class and are not accepted here.
        PictureBox::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SettingChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (!chart_.sweep.points.empty())
        moveCursor(pointAtPixel(event->position().toPoint().x()));
    PictureBox::mouseMoveEvent(event);
}

void SettingChartView::mouseReleaseEvent(QMouseEvent* event)
{
    // Release, not press, chooses: the cursor jumps to the point under the pointer, and that point
    // is chosen if it starts.
    if (event->button() == Qt::LeftButton && !chart_.sweep.points.empty()) {
        const std::size_t point = pointAtPixel(event->position().toPoint().x());
        moveCursor(point);
        choose(point);
    }
    PictureBox::mouseReleaseEvent(event);
}

void SettingChartView::resizeEvent(QResizeEvent* event)
{
    // Redrawn after the base class handles the resize, so the picture uses the new width and
    // height.
    PictureBox::resizeEvent(event);
    redraw();
}

void SettingChartView::focusInEvent(QFocusEvent* event)
{
    PictureBox::focusInEvent(event);
    redraw();
}

void SettingChartView::focusOutEvent(QFocusEvent* event)
{
    PictureBox::focusOutEvent(event);
    redraw();
}

} // namespace pelgo::app
