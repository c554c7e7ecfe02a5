/*
 * drawFrame widens the chart's user scale to make room for the titles, then paints the titles,
 * legends, the plot box with its ticks, and the horizontal values. DesenhaEscalaY and DesenhaCurva
 * then draw on that same scale. DesenhaCurva resamples its 11 values to 101 points through
 * Interpola before drawing segments. Every routine reports trouble only by setting its error flag
 * to true and never clears it, so callers start it false.
 */
#include "Module1.h"

#include "basTextRot.h"
#include "kit/Style.h"

#include "pelgo/Numbers.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace pelgo::app {

namespace {

// Used when a frame asks for size 0.
constexpr double kDefaultFontSize = 8.25;

struct LegendPlacement {
    double xa, xb, ya, yb;
};

void drawMarker(ChartSurface& surface, const LegendPlacement& m, const QColor& fill)
{
    // DesenhaLegenda takes 16-bit coordinates, so the placement passes through toInt16.
    DesenhaLegenda(surface, toInt16(m.xa), toInt16(m.xb), toInt16(m.ya), toInt16(m.yb), fill, kPlotBorder);
}

// b is the top of the legend band and F lifts the markers by 2 when there is no horizontal title.
// Texts are printed with their top at b + 15, above the marker rows at b + 5..b + 10.
void drawLegends(ChartSurface& surface, const ChartFrame& frame, double b, double F)
{
    if (frame.legends.empty())
        return;
    const double top = b + 15;
    const double W0 = surface.textWidth(frame.legends[0]);
    if (frame.legends.size() == 2) {
        const double W1 = surface.textWidth(frame.legends[1]);
        // T is the width of both texts plus a gap, and the pair is shifted left by T/2. For
        // example, W0 = 20 and W1 = 30 give T = 60, so with layout the first text starts at 23 and
        // the second at 23 + 20 + 8 = 51.
        const double T = W0 + 10 + W1;
        double text0Left = 0;
        double text1Left = 0;
        if (frame.layout) {
            drawMarker(surface, {34 - T / 2, 66 - T / 2, b + 6 + F, b + 10 + F}, kLegend0);
            text0Left = 53 - T / 2;
            drawMarker(surface, {W0 + 43 - T / 2, W0 + 75 - T / 2, b + 6 + F, b + 10 + F}, kLegend1);
            text1Left = text0Left + W0 + 8;
        } else {
            drawMarker(surface, {37 - T / 2, 68 - T / 2, b + 5 + F, b + 10 + F}, kLegend0);
            text0Left = 53 - (W0 + 9 + W1) / 2;
            drawMarker(surface, {W0 + 41 - T / 2, W0 + 72 - T / 2, b + 6 + F, b + 10 + F}, kLegend1);
            text1Left = text0Left + W0 + 4;
        }
        surface.print(text0Left, top, frame.legends[0]);
        surface.print(text1Left, top, frame.legends[1]);
        return;
    }
    // One legend, or more than two: only entry 0 is drawn, centred by W0 alone.
    if (frame.layout) {
        drawMarker(surface, {34 - W0 / 2, 66 - W0 / 2, b + 6, b + 10}, kLegend0);
        surface.print(53 - W0 / 2, top, frame.legends[0]);
    } else {
        drawMarker(surface, {35 - W0 / 2, 66 - W0 / 2, b + 5, b + 10}, kLegend0);
        surface.print(51.5 - W0 / 2, top, frame.legends[0]);
    }
}

void drawFrame(ChartSurface& surface, const ChartFrame& frame)
{
    const double fontSize = frame.fontSize == 0 ? kDefaultFontSize : frame.fontSize;
    surface.font().setFamily(wizardFamily());

    double x1 = frame.x1, y1 = frame.y1, x2 = frame.x2, y2 = frame.y2;
    // Each title takes room from the scale. An x title extends the bottom by 30 (the default -35
    // becomes -65) and moves the legend band down to -60. A y title extends the left edge by 15,
    // and a main title raises the top by 20.
    double b = -35; // top of the legend band
    if (!frame.titleX.isEmpty()) {
        y2 -= 30;
        b = -60;
    }
    if (!frame.titleY.isEmpty())
        x1 -= 15;
    if (!frame.title.isEmpty())
        y1 += 20;

    surface.setScale(x1, y1, x2, y2);
    surface.setLineWidth(1);
    // Printers are never cleared, even when the frame asks for it.
    if (!surface.isPrinter() && frame.clear)
        surface.clear();

    double F = 2; // markers sit higher when there is no horizontal title
    if (!frame.titleX.isEmpty()) {
        // Centred on x = 50, with its top 35 above the legend band.
        surface.print(50 - surface.textWidth(frame.titleX) / 2, b + 35, frame.titleX);
        F = 0;
    }
    if (!frame.title.isEmpty()) {
        surface.font().setBold(true);
        const double S = x2 - x1;
        const double width = surface.textWidth(frame.title);
        // The title is placed at user height 123. For the default edges -20..115, S = 135, so with
        // layout its left is 67.5 - 28 - 5 - width/2 = 34.5 - width/2.
        surface.print(S / 2 - 28 - width / 2 + (frame.layout ? -5 : 15), 123, frame.title);
        surface.font().setBold(false);
    }
    if (!frame.titleY.isEmpty()) {
        // TextoRotacionado paints through the painter directly rather than surface.print, so the
        // font and pen are set on the painter first.
        surface.painter().setFont(surface.font());
        surface.painter().setPen(Qt::black);
        TextoRotacionado(surface.painter(), frame.titleY, 22, 65 + static_cast<int>(frame.titleY.size()), 90);
    }

    drawLegends(surface, frame, b, F);

    // The plot box is drawn after the legends. It spans -15..115 by 0..100, and 11 ticks hang 5
    // units below it at x = 0, 10, ..., 100.
    DesenhaLegenda(surface, -15, 115, 0, 100, kPlotFill, kPlotBorder);
    for (int X = 0; X <= 100; X += 10)
        surface.line(X, -5, X, 0, kTickColour);

    // More decimals shift each value further left: 2 gives 3, 1 gives 2, anything else gives 1.
    const double D = frame.xDecimals == 2 ? 3 : frame.xDecimals == 1 ? 2 : 1;
    // The size is applied only here, so the titles and legends above use whatever size the surface
    // font already had.
    surface.font().setPointSizeF(fontSize);
    if (frame.noXValues)
        return;
    const double top = -6;
    surface.print(0 - D + frame.xShift - (frame.layout ? 4 : 2.25), top, chartNumber(frame.xMin));
    // The inner values are k * xStep, not xMin plus a multiple: xStep 10 prints 10 to 90 whatever
    // xMin is.
    for (int k = 1; k <= 9; ++k)
        surface.print(10 * k - D + frame.xShift - (frame.layout ? 6.5 : 3), top, chartNumber(k * frame.xStep));
    surface.print(100 - D + frame.xShift - (frame.layout ? 7.5 : 4), top, chartNumber(frame.xMax));
}

} // namespace

QString chartNumber(double value)
{
    const QString number = QString::fromStdString(formatNumber(value));
    return (value >= 0 ? QStringLiteral(" ") : QString()) + number + QStringLiteral(" ");
}

void DesenhaGrafico(ChartSurface& surface, const ChartFrame& frame, bool& error)
{
    // Any standard exception during drawing becomes the error flag instead of leaving the call.
    try {
        if (!surface.isActive()) {
            error = true;
            return;
        }
        drawFrame(surface, frame);
    } catch (const std::exception&) {
        error = true;
    }
}

void DesenhaGrafico(ChartSurface& surface, const std::vector<QString>& legends, double xMin, double xMax,
                    double xStep, double xDecimals, double, double, double yStep, double, std::int32_t x1,
                    std::int32_t y1, std::int32_t x2, std::int32_t y2, bool layout, bool& error, bool,
                    std::int32_t yLabelX, bool noXValues, double fontSize, double yOffset, bool noYValues,
                    std::int32_t, double xShift, bool clear, const QString& titleY, const QString& titleX,
                    const QString& title)
{
    // Vertical values of the frame itself (yStep, yLabelX, yOffset with
    // noYValues false) are not drawn: every chart prints its scales with
    // DesenhaEscalaY.
    (void)yStep;
    (void)yLabelX;
    (void)yOffset;
    (void)noYValues;
    // Every frame field is taken from an argument; the positional and named forms draw the same
    // frame.
    ChartFrame frame;
    frame.legends = legends;
    frame.xMin = xMin;
    frame.xMax = xMax;
    frame.xStep = xStep;
    frame.xDecimals = xDecimals;
    frame.x1 = x1;
    frame.y1 = y1;
    frame.x2 = x2;
    frame.y2 = y2;
    frame.layout = layout;
    frame.noXValues = noXValues;
    frame.fontSize = fontSize;
    frame.xShift = xShift;
    frame.clear = clear;
    frame.titleY = titleY;
    frame.titleX = titleX;
    frame.title = title;
    DesenhaGrafico(surface, frame, error);
}

void DesenhaEscalaY(ChartSurface& surface, const std::vector<double>& values, bool left)
{
    // Fewer than two values would leave no interval to spread them over.
    if (values.size() < 2 || !surface.isActive())
        return;
    // The values sit evenly from 0 to 100: five values give n = 4 and heights 0, 25, 50, 75 and
    // 100. r scales the left offsets with the surface, so it is 1 on a 261-pixel-wide surface.
    const std::size_t n = values.size() - 1;
    const double r = surface.pixelWidth() / 261.0;
    for (std::size_t i = 0; i <= n; ++i) {
        const double y = static_cast<double>(i) * (100.0 / static_cast<double>(n));
        const QString text = chartNumber(values[i]);
        if (left) {
            // The right end of the text stops 6 r left of the axis, and its top sits 5 above the
            // tick.
            surface.print(-6 * r - surface.textWidth(text), y + 5, text);
            surface.line(-2.5 * r, y, 0, y, kTickColour);
        } else {
            surface.print(102, y + 5, text);
            surface.line(100, y, 103, y, kTickColour);
        }
    }
}

void DesenhaCurva(ChartSurface& surface, const std::vector<double>& values, double& fullScale,
                  const QColor& colour, bool& error, double lineWidth, CurveLine style)
{
    // Dashes of three hundredths of the axis, drawn and left out in turn.
    constexpr int kDash = 3;
    try {
        // The curve needs the 11 values at 0, 10, ..., 100 %.
        if (values.size() < 11 || !surface.isActive()) {
            error = true;
            return;
        }
        std::vector<double> X(11), Y(11);
        for (int k = 0; k <= 10; ++k) {
            X[k] = 0.1 * k;
            // A fullScale of 0 gives infinite or NaN heights; these reach the isfinite check below
            // and set error.
            Y[k] = values[k] / fullScale;
        }
        std::vector<double> ym(101);
        bool interpolationError = false;
        // There are 101 samples at every 1 % of x, and tol 0 lets Interpola use its default.
        for (int m = 0; m <= 100; ++m)
            ym[m] = Interpola(X, Y, 10, 0.01 * m, 0, interpolationError);
        fullScale = 1;
        if (lineWidth == 0)
            lineWidth = 1.5;
        const double previousWidth = surface.lineWidth();
        surface.setLineWidth(lineWidth);
        for (int m = 1; m <= 100; ++m) {
            double ya = 100 * ym[m - 1];
            double yb = 100 * ym[m];
            if (!std::isfinite(ya) || !std::isfinite(yb)) {
                error = true;
                break;
            }
            if ((ya > 100 && yb > 100) || (ya < 0 && yb < 0))
                continue;
            // Segments are grouped by threes from m - 1: 0..2 are drawn, 3..5 skipped, and so on.
            // For example, m = 4 gives (3/3) % 2 = 1, so that segment is skipped.
            if (style == CurveLine::Dashed && ((m - 1) / kDash) % 2 == 1)
                continue;
            // Ends outside the area are clamped to its border (the segment's
            // slope changes; it is not cut at the border).
            ya = std::clamp(ya, 0.0, 100.0);
            yb = std::clamp(yb, 0.0, 100.0);
            surface.line(m - 1, ya, m, yb, colour);
        }
        // The width is restored after a break on a non-finite value too.
        surface.setLineWidth(previousWidth);
        if (interpolationError)
            error = true;
    } catch (const std::exception&) {
        error = true;
    }
}

void DesenhaLegenda(ChartSurface& surface, std::int16_t xa, std::int16_t xb, std::int16_t ya, std::int16_t yb,
                    const QColor& fill, const QColor& border)
{
    if (!surface.isActive())
        return;
    // Fill and outline share the same inset rectangle, so the border lies on the edge of the fill.
    const double p = surface.twipsPerPixelX();
    surface.fillRect(xa + p, ya, xb - p, yb, fill);
    surface.outlineRect(xa + p, ya, xb - p, yb, border);
}

double Interpola(const std::vector<double>& X, const std::vector<double>& Y, std::int16_t n, double x, double tol,
                 bool& error)
{
    // n + 1 entries are needed; a negative n is counted as 0 before the n < 2 check rejects it.
    const auto size = static_cast<std::size_t>(std::max<int>(n, 0)) + 1;
    if (n < 2 || X.size() < size || Y.size() < size) {
        error = true;
        return 0;
    }
    if (tol == 0)
        tol = 0.0001;
    // Scans from i = 1 for the first node beyond x.
    for (int i = 1;; ++i) {
        if (i > n - 1) {
            // Past X[n - 1] the last two points are extended linearly. With X at 0, 0.1, ..., 1
            // and n = 10, x = 0.95 reaches i = 10 and lands here.
            const double result = Y[n - 1] + (Y[n] - Y[n - 1]) * (x - X[n - 1]) / (X[n] - X[n - 1]);
            if (!std::isfinite(result))
                error = true;
            return result;
        }
        // Uses the points i - 1, i and i + 1. For example, x = 0.55 uses nodes 5, 6 and 7, and x =
        // 0 uses 0, 1 and 2, giving Y[0] exactly.
        if (X[i] > x) {
            double result = 0;
            for (int j = i - 1; j <= i + 1; ++j) {
                double term = Y[j];
                for (int k = i - 1; k <= i + 1; ++k) {
                    if (k == j)
                        continue;
                    // A factor is skipped when its two nodes are within tol of each other, or when
                    // the term or the distance has grown past 1e12. This avoids dividing by near
                    // zero.
                    if (std::fabs(X[j] - X[k]) >= tol && std::fabs(term) <= 1e12 && std::fabs(x - X[k]) < 1e12)
                        term *= (x - X[k]) / (X[j] - X[k]);
                }
                result += term;
            }
            if (!std::isfinite(result))
                error = true;
            return result;
        }
        // This is reached only when X[i] is not beyond x. A node within tol at or above x returns
        // its Y rounded to float precision: x = 0.5 returns Y[5].
        if (std::fabs(X[i] - x) <= tol)
            return static_cast<double>(static_cast<float>(Y[i]));
    }
}

} // namespace pelgo::app
