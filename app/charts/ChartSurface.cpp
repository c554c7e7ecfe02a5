/*
 * Holds a QPainter open on the device from construction to destruction and maps every drawing
 * call's user coordinates to device pixels through the linear scale kept in x1_..y2_. Lines,
 * rectangles and texts all go through toDevice, and texts are measured back into user units by
 * textWidth. The destructor ends the painter before calling onFinished_, so the callback sees a
 * finished image.
 */
#include "ChartSurface.h"

#include "kit/Style.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>

namespace pelgo::app {

ChartSurface::ChartSurface(QPaintDevice& device, bool isPrinter, QColor background, std::function<void()> onFinished)
    : device_(device), isPrinter_(isPrinter), font_(wizardFamily()), background_(background),
      onFinished_(std::move(onFinished))
{
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSizeF(8.25);
    painter_.begin(&device_);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // Until a chart sets its own scale, one user unit is one screen pixel.
    setScale(0, 0, pixelWidth(), pixelHeight());
}

ChartSurface::~ChartSurface()
{
    // Ending before the callback means a picture box that repaints in onFinished_ draws the
    // completed image.
    if (painter_.isActive())
        painter_.end();
    if (onFinished_)
        onFinished_();
}

void ChartSurface::setScale(double x1, double y1, double x2, double y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
}

QPointF ChartSurface::toDevice(double x, double y) const
{
    // Linear in each axis, flipping y when y2 < y1: with scale -20,108 to 115,-35 on a 270 by 286
    // surface, x = 0 gives (20/135)*270 = 40 and y = 100 gives (-8/-143)*286 = 16.
    return {(x - x1_) / (x2_ - x1_) * pixelWidth(), (y - y1_) / (y2_ - y1_) * pixelHeight()};
}

// Pixels of the surface as the screen counts them: a kept image drawn for a
// display of high density holds more device pixels than that.
int ChartSurface::pixelWidth() const { return static_cast<int>(std::lround(device_.width() / device_.devicePixelRatioF())); }
int ChartSurface::pixelHeight() const { return static_cast<int>(std::lround(device_.height() / device_.devicePixelRatioF())); }

double ChartSurface::twipsPerPixelX() const
{
    const int dpi = device_.logicalDpiX();
    // 1440 twips make an inch, so 96 dpi gives 15; a device reporting 0 dpi also gets 15.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void ChartSurface::clear()
{
    painter_.fillRect(QRectF(0, 0, pixelWidth(), pixelHeight()), background_);
}

// Widths below one round up to one pixel, so 0 or 0.4 still draws a visible line.
static QPen penFor(const QColor& colour, double width)
{
    // Line widths are whole pixels, rounded as the toolkit rounds (1.5 gives 2).
    const double pixels = std::max(1.0, std::nearbyint(width));
    QPen pen(colour, pixels);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void ChartSurface::line(double xa, double ya, double xb, double yb, const QColor& colour)
{
    painter_.setPen(penFor(colour, lineWidth_));
    painter_.drawLine(toDevice(xa, ya), toDevice(xb, yb));
}

QRectF ChartSurface::deviceRect(double xa, double ya, double xb, double yb) const
{
    // With y flipped, the mapped corners can come out bottom-up; normalized gives a positive width
    // and height for fill and outline.
    return QRectF(toDevice(xa, ya), toDevice(xb, yb)).normalized();
}

void ChartSurface::fillRect(double xa, double ya, double xb, double yb, const QColor& colour)
{
    painter_.fillRect(deviceRect(xa, ya, xb, yb), colour);
}

void ChartSurface::outlineRect(double xa, double ya, double xb, double yb, const QColor& colour)
{
    painter_.setPen(penFor(colour, 1));
    // No brush, so the outline leaves any fill drawn before it visible.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(deviceRect(xa, ya, xb, yb));
}

void ChartSurface::print(double x, double y, const QString& text)
{
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    // The metrics come from the device so the ascent matches its resolution; adding it turns the
    // top of the text into the baseline that drawText expects.
    const QFontMetricsF metrics(font_, &device_);
    const QPointF topLeft = toDevice(x, y);
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

double ChartSurface::textWidth(const QString& text) const
{
    const int width = pixelWidth();
    if (width <= 0)
        return 0;
    // The pixel advance times user units per pixel: a 270-pixel surface with scale width 135 gives
    // 0.5 units per pixel, so a 40-pixel text measures 20 units. A zero-width surface returns 0
    // rather than dividing.
    return QFontMetricsF(font_, &device_).horizontalAdvance(text) * (x2_ - x1_) / width;
}

} // namespace pelgo::app
