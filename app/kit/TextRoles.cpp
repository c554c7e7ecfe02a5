/*
 * Gives labels one look per text role and builds the small pieces the screens place by hand:
 * cards, sized labels and labels set after their caption. lookOf maps a role to size, weight,
 * colour and slant, setRole applies it, and roleLabel creates a label and calls setRole. A Link
 * role gets a LinkLabel, which emits clicked on a left release inside it or on Enter, Return or
 * Space, draws a focus ring, and is presented to screen readers as a link.
 */
#include "TextRoles.h"

#include "Palette.h"
#include "Style.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pelgo::app {

namespace {

// Fields are in brace order: size in points, bold, colour, then italic, which defaults to off so
// most roles leave it out.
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
    // Reached only for a value outside the enumerators, since every named role returns above; it
    // falls back to a plain value's look.
    return {8.25, false, palette::text};
}

} // namespace

void setRole(QLabel* label, TextRole role)
{
    const RoleLook look = lookOf(role);
    // Starts from the label's current font so its family is kept; only size, weight, slant and
    // underline change.
    QFont font = label->font();
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    // Underline is set for every role, so giving a former Link another role removes it.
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
    // Only a Link gets a LinkLabel and so can emit clicked; the caller must cast the returned
    // QLabel to connect to it.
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
    // Centres value vertically on caption, rounding down: a 20-pixel caption at y 10 and a
    // 14-pixel value put the value at y 13. Both must already have their final sizes.
    value->move(caption->x() + caption->width(), caption->y() + (caption->height() - value->height()) / 2);
}

namespace {

// A link for a screen reader: the role of a link, named by its text.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(QWidget* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text which) const override
    {
        // A link with no accessible name set is read out by its visible text; the cast holds
        // because the factory wraps only LinkLabel objects.
        if (which == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(which);
    }
};

QAccessibleInterface* linkAccessible(const QString&, QObject* object)
{
    auto* link = qobject_cast<LinkLabel*>(object);
    // Returning null for any other object leaves it to the toolkit's other factories.
    return link ? new LinkAccessible(link) : nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent)
{
    // The static's initializer runs once per process, so the factory is installed when the first
    // link is built and never again.
    static const bool accessibleAsLink = (QAccessible::installFactory(&linkAccessible), true);
    (void)accessibleAsLink;
    // Reached with Tab and followed with Enter or Space, as a button is.
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The key is consumed here, so QLabel's own handling never sees it.
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus mark of the buttons, drawn inside the label.
    QPainter painter(this);
    painter.setPen(QPen(palette::focusRing, 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Clicks only when released over the label, so a press dragged off it does nothing; the base
    // handler still runs.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace pelgo::app
