#include "ImageButton.h"

#include "AppText.h"
#include "Palette.h"

#include "pelgo/DataError.h"

#include <QPainter>
#include <QPainterPath>

namespace pelgo::app {

namespace {
constexpr QSize kButtonSize(110, 29); // 1650 x 435 twips
}

ImageButton::ImageButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kButtonSize);
}

QString highDensityFile(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

void ImageButton::setPicture(const QString& fileName)
{
    const QString path = installedFile(QStringLiteral("Imagens"), fileName);
    QPixmap loaded;
    if (fileName.isEmpty() || !loaded.load(path))
        throw DataError("Imagens/" + ss(fileName), "button picture missing or unreadable");
    // On a display of high density the picture drawn at twice the size, when
    // the installation has it, keeps the caption sharp.
    QPixmap sharp;
    if (devicePixelRatioF() > 1 && sharp.load(highDensityFile(path)) && sharp.size() == 2 * loaded.size()) {
        sharp.setDevicePixelRatio(2);
        loaded = sharp;
    }
    picture_ = loaded;
    pictureFile_ = fileName;
    setFixedSize(picture_.deviceIndependentSize().toSize());
    update();
}

QSize ImageButton::sizeHint() const
{
    return picture_.isNull() ? kButtonSize : picture_.deviceIndependentSize().toSize();
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    painter.drawPixmap(0, 0, picture_);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (isDown())
        painter.fillPath(shape, QColor(0, 0, 0, 40));
    else if (hovered_ && isEnabled())
        painter.fillPath(shape, palette::translucent(palette::accent, 22));
    if (hasFocus()) {
        painter.setPen(QPen(palette::translucent(palette::accent, 140), 1.5));
        painter.drawPath(shape);
    }
}

void ImageButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace pelgo::app
