#include "TextRoles.h"

#include "Palette.h"
#include "Style.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>

namespace pelgo::app {

namespace {

struct RoleLook {
    double points;
    bool bold;
    QColor colour;
    bool italic = false;
};

RoleLook lookOf(TextRole role)
{
    switch (role) {
    // Headings as on the input screens.
    case TextRole::Heading: return {12.75, true, palette::heading, true};
    case TextRole::CardTitle: return {9.75, true, palette::heading};
    case TextRole::GroupTitle: return {8.25, true, palette::muted};
    case TextRole::Caption: return {8.25, false, palette::caption};
    case TextRole::Value: return {8.25, true, palette::text};
    case TextRole::SmallCaption: return {7.5, false, palette::caption};
    case TextRole::SmallValue: return {7.5, true, palette::text};
    case TextRole::KeyValue: return {11, true, palette::text};
    case TextRole::Secondary: return {8.25, false, palette::note};
    case TextRole::Link: return {8.25, false, palette::accent};
    case TextRole::Alert: return {8.25, true, palette::alert};
    case TextRole::Warning: return {8.25, true, palette::warning};
    }
    return {8.25, false, palette::text};
}

} // namespace

void setRole(QLabel* label, TextRole role)
{
    const RoleLook look = lookOf(role);
    QFont font = label->font();
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    font.setUnderline(role == TextRole::Link);
    label->setFont(font);
    setTextColour(label, look.colour);
    if (role == TextRole::Link)
        label->setCursor(Qt::PointingHandCursor);
}

void markWarned(QLabel* label, const QString& warning)
{
    setTextColour(label, palette::warning);
    label->setToolTip(warning);
}

QLabel* roleLabel(QWidget* parent, const QString& objectName, TextRole role)
{
    QLabel* label = role == TextRole::Link ? new LinkLabel(parent) : new QLabel(parent);
    label->setObjectName(objectName);
    setRole(label, role);
    return label;
}

QFrame* card(QWidget* parent, const QString& objectName, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setProperty("card", true);
    frame->setGeometry(geometry);
    return frame;
}

void setSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

void placeAfter(const QLabel* caption, QLabel* value)
{
    value->move(caption->x() + caption->width(), caption->y() + (caption->height() - value->height()) / 2);
}

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent)
{
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace pelgo::app
