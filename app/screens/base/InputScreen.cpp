#include "InputScreen.h"

#include "kit/ImageButton.h"

#include <QKeyEvent>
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

void InputScreen::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Leaving the field first runs its handler, as a click on the button would.
        if (QWidget* focused = focusWidget())
            focused->clearFocus();
        guarded([this] { onForward(); });
        return;
    case Qt::Key_Escape:
        guarded([this] { goBack(); });
        return;
    default:
        WizardScreen::keyPressEvent(event);
    }
}

} // namespace pelgo::app
