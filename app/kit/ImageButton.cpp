#include "ImageButton.h"

#include "AppText.h"
#include "Palette.h"
#include "ShellTexts.h"

#include "pelgo/DataError.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QPainterPath>

namespace pelgo::app {

namespace {
constexpr QSize kButtonSize(110, 29); // 1650 x 435 twips

// The caption a button's picture shows, for those who do not see it: the
// picture bt_<name>_<language>.png is named by the text BT_<NAME> of its
// language, or by <name> when the catalogue has none.
QString pictureCaption(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^(bt_[a-z0-9]+)_([a-z]+)\\."),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return QFileInfo(fileName).completeBaseName();
    const QString fallback = match.captured(1).mid(3);
    const QString caption = shellText(match.captured(2).toUpper(), match.captured(1).toUpper().toLatin1().constData(),
                                      fallback);
    return caption.isEmpty() ? fallback : caption;
}
} // namespace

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
    setAccessibleName(pictureCaption(fileName));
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
        // A dark ring of 2 px with a white one inside: seen on the dark
        // primary buttons and on the light ones alike.
        QPainterPath outer;
        outer.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        painter.setPen(QPen(palette::focusRing, 2));
        painter.drawPath(outer);
        QPainterPath inner;
        inner.addRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 4.5, 4.5);
        painter.setPen(QPen(palette::white, 1));
        painter.drawPath(inner);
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
