#include "InputScreen.h"

#include "kit/ImageButton.h"

#include <QStyle>
#include <QTextEdit>

namespace pelgo::app {

namespace {

constexpr int kTwipsPerPixel = 15;
// Where a twip position lands in the body area (see WizardScreen): the
// caption column (480 twips) sits just inside the body's left edge, and the
// heading's top (1920 twips) just under the header band.
constexpr QPoint kTwipOrigin(24, 125);
// Height of a text box or a list in the wizard's style.
constexpr int kFieldHeight = 23;
// The caption column of a screen's fields.
constexpr int kCaptionLeft = 480;
constexpr int kCaptionWidth = 3180;
constexpr int kCaptionOverhang = 3; // pixels above and below the row for a two-line caption

int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// The shown label nearest to a control on its left, on its row, or above it,
// in its column; nullptr when there is none. A field's caption is never a
// unit ("pu", "%") standing after the field before it.
enum class Side { Left, Above };
QLabel* labelBeside(const QWidget& area, const QWidget& control, Side side, bool unitsToo)
{
    const QRect place(control.mapTo(&area, QPoint(0, 0)), control.size());
    QLabel* nearest = nullptr;
    int nearestEdge = 0;
    for (QLabel* label : area.findChildren<QLabel*>()) {
        if (label->text().trimmed().isEmpty() || !label->isVisibleTo(&area)
            || (!unitsToo && label->property("unit").toBool()))
            continue;
        const QRect at(label->mapTo(&area, QPoint(0, 0)), label->size());
        const bool beside = side == Side::Left
            ? at.right() < place.left() && at.top() <= place.center().y() && at.bottom() >= place.center().y()
            : at.bottom() < place.top() && at.left() <= place.center().x() && at.right() >= place.center().x();
        const int edge = side == Side::Left ? at.right() : at.bottom();
        if (beside && (!nearest || edge > nearestEdge)) {
            nearest = label;
            nearestEdge = edge;
        }
    }
    return nearest;
}

QString spokenText(const QLabel* label)
{
    return label ? label->text().simplified().remove(QLatin1Char('&')) : QString();
}

} // namespace

InputScreen::InputScreen(ScreenHost& host, int number)
    : WizardScreen(host, number)
{
    // The fields' own size: the wizard's fields are set in 8.25 points.
    QFont fieldFont = body()->font();
    fieldFont.setPointSizeF(8.25);
    body()->setFont(fieldFont);
    createMessageArea("");
    // The message box is read, not filled in: Tab goes from field to field.
    messageBox()->setFocusPolicy(Qt::ClickFocus);
    binding_ = new Binding(
        *this, [this](const std::function<void()>& action) { guarded(action); },
        [this](const std::string& message, QWidget* field) { return check(message, field); });
}

void InputScreen::place(QWidget* control, int left, int top, int width, int height)
{
    const int shownHeight = height > 0 ? px(height) : control->sizeHint().height();
    control->setGeometry(px(left) - kTwipOrigin.x(), px(top) - kTwipOrigin.y(), px(width), shownHeight);
}

QLabel* InputScreen::addLabel(const QString& name, int left, int top, int width, int height)
{
    auto* label = new QLabel(body());
    label->setObjectName(name);
    label->setMinimumHeight(kFieldHeight);
    place(label, left, top, width, height);
    if (height == 0)
        label->resize(label->width(), kFieldHeight);
    return label;
}

QLabel* InputScreen::addHeading(const QString& name, int left, int top, int width)
{
    QLabel* label = addLabel(name, left, top, width, 375);
    label->setProperty("heading", true);
    label->style()->polish(label);
    return label;
}

QLabel* InputScreen::addSubHeading(const QString& name, int left, int top, int width)
{
    QLabel* label = addLabel(name, left, top, width);
    label->setProperty("subheading", true);
    label->style()->polish(label);
    return label;
}

QLabel* InputScreen::addCaption(const QString& name, int top, int width)
{
    // A long caption takes a second line, centred on its field's row.
    QLabel* label = addLabel(name, kCaptionLeft, top, width > 0 ? width : kCaptionWidth);
    label->setWordWrap(true);
    label->setGeometry(label->x(), label->y() - kCaptionOverhang, label->width(), kFieldHeight + 2 * kCaptionOverhang);
    return label;
}

QLabel* InputScreen::addFixedLabel(const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, body());
    label->setProperty("unit", true);
    const int shownWidth = width > 0 ? px(width) : label->sizeHint().width() + 2;
    label->setGeometry(px(left) - kTwipOrigin.x(), px(top) - kTwipOrigin.y(), shownWidth, kFieldHeight);
    return label;
}

QLineEdit* InputScreen::addTextBox(const QString& name, int left, int top, int width)
{
    auto* edit = new QLineEdit(body());
    edit->setObjectName(name);
    edit->setProperty("field", true);
    place(edit, left, top, width);
    edit->resize(edit->width(), kFieldHeight);
    return edit;
}

QLineEdit* InputScreen::addGridBox(const QString& name, int left, int top, int width)
{
    QLineEdit* edit = addTextBox(name, left, top, width);
    edit->setProperty("grid", true);
    edit->setAlignment(Qt::AlignRight);
    edit->style()->polish(edit);
    return edit;
}

QComboBox* InputScreen::addList(const QString& name, int left, int top, int width)
{
    auto* list = new QComboBox(body());
    list->setObjectName(name);
    list->setProperty("field", true);
    place(list, left, top, width);
    list->resize(list->width(), kFieldHeight);
    return list;
}

void InputScreen::setCaption(const QString& name, const std::string& text)
{
    if (auto* label = findChild<QLabel*>(name))
        label->setText(qs(text));
}

void InputScreen::setCommonTexts(const std::string& back, const std::string& help, const std::string& forward,
                                 const std::string& messageCaption)
{
    setPicture(button(QStringLiteral("imgbtVoltar")), back);
    setPicture(button(QStringLiteral("imgbtAjuda")), help);
    setPicture(button(QStringLiteral("imgbtAvancar")), forward);
    createMessageArea(messageCaption);
}

void InputScreen::finishControls()
{
    addStandardButtons(true, true, true);
}

void InputScreen::nameControls()
{
    // In the order the fields were made, which is the screen's: a caption
    // belongs to the first field of its row; one after it (a unit list) is
    // named by the same caption.
    for (QWidget* field : body()->findChildren<QWidget*>()) {
        const bool isField = qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field);
        if (!isField || qobject_cast<QComboBox*>(field->parentWidget()))
            continue; // not a field, or the text box inside a list
        const bool grid = field->property("grid").toBool();
        QLabel* row = labelBeside(*body(), *field, Side::Left, grid);
        if (grid) {
            const QString column = spokenText(labelBeside(*body(), *field, Side::Above, true));
            field->setAccessibleName(column.isEmpty() ? spokenText(row)
                                                      : QStringLiteral("%1, %2 %").arg(spokenText(row), column));
        } else if (row && row->buddy() && row->buddy() != field) {
            field->setAccessibleName(spokenText(row));
        } else if (row) {
            row->setBuddy(field);
        }
    }
}

QWidget* InputScreen::firstFocus() const
{
    // The Tab order, which follows the screen; the screen's own chain runs
    // through the header and the buttons too.
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        if (body()->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisible()
            && next->isEnabled())
            return next;
    }
    return WizardScreen::firstFocus();
}

} // namespace pelgo::app
