#include "ResultsLook.h"

#include "Style.h"

#include <QFrame>
#include <QMouseEvent>

namespace pelgo::app {

namespace {

struct RoleLook {
    double points;
    bool bold;
    const char* colour;
    bool italic = false;
};

RoleLook lookOf(TextRole role)
{
    switch (role) {
    // Headings as on the input screens.
    case TextRole::Heading: return {12.75, true, "#1f3f77", true};
    case TextRole::CardTitle: return {9.75, true, "#1f3f77"};
    case TextRole::GroupTitle: return {8.25, true, "#4a5866"};
    case TextRole::Caption: return {8.25, false, "#5b6b7a"};
    case TextRole::Value: return {8.25, true, "#243447"};
    case TextRole::SmallCaption: return {7.5, false, "#5b6b7a"};
    case TextRole::SmallValue: return {7.5, true, "#243447"};
    case TextRole::KeyValue: return {11, true, "#243447"};
    case TextRole::Secondary: return {8.25, false, "#6b7785"};
    case TextRole::Link: return {8.25, false, "#1f5f8b"};
    case TextRole::Alert: return {8.25, true, "#c0392b"};
    case TextRole::Warning: return {8.25, true, "#a4570a"};
    }
    return {8.25, false, "#243447"};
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
    setTextColour(label, QColor(QLatin1String(look.colour)));
    if (role == TextRole::Link)
        label->setCursor(Qt::PointingHandCursor);
}

void markWarned(QLabel* label, const QString& warning)
{
    setTextColour(label, QColor(QLatin1String(lookOf(TextRole::Warning).colour)));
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

} // namespace pelgo::app
