/*
 * Keeps a drawing in an off-screen image that matches the widget's size at the display's density.
 * Charts draw into it through the ChartSurface that surface() hands out, whose callback repaints
 * the box, and paintEvent copies the image over the background colour. A resize copies the old
 * drawing into a fresh blank image, so what was drawn survives until the next chart.
 */
#include "PictureBox.h"

#include <QPainter>
#include <QResizeEvent>

namespace pelgo::app {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    // A 1x1 image filled with the back colour gives paintEvent something to draw before the first
    // resize.
    image_ = QImage(QSize(1, 1), QImage::Format_RGB32);
    image_.fill(backColor_);
}

void PictureBox::setBackColor(const QColor& colour)
{
    backColor_ = colour;
    image_.fill(colour);
    update();
}

QImage PictureBox::blankImage() const
{
    // The kept drawing has the display's density, so charts stay sharp on it.
    const qreal ratio = devicePixelRatioF();
    QImage blank(size() * ratio, QImage::Format_RGB32);
    blank.setDevicePixelRatio(ratio);
    blank.fill(backColor_);
    return blank;
}

ChartSurface PictureBox::surface()
{
    // The image is only rebuilt, blank, when its size no longer matches, and never for an empty
    // widget.
    if (image_.deviceIndependentSize() != QSizeF(size()) && !size().isEmpty())
        image_ = blankImage();
    return ChartSurface(image_, false, backColor_, [this] { update(); });
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    painter.drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QImage grown = blankImage();
    QPainter painter(&grown);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = grown;
    QWidget::resizeEvent(event);
}

} // namespace pelgo::app
