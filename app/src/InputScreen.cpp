/*
 * Lays out input screens from positions given in twips: each helper converts to pixels, shifts by
 * the body's origin and creates its control in body(). Values are checked through a Binding that
 * runs actions inside guarded() and reports through check(). Enter and Escape act as the forward
 * and back buttons.
 */
#include "InputScreen.h"

#include "ImageButton.h"

#include <QKeyEvent>
#include <QTextEdit>

namespace pelgo::app {

namespace {

constexpr int kTwipsPerPixel = 15;
// The body area starts at this point of the screen (see WizardScreen).
constexpr QPoint kBodyOrigin(48, 125);
// Height of a text box or a list in the wizard's style.
constexpr int kFieldHeight = 26;

// Rounds to the nearest pixel: 1000 twips give (1000 + 7) / 15 = 67.
int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

} // namespace

InputScreen::InputScreen(frmMDI& mdi, int number)
    : WizardScreen(mdi, number)
{
    createMessageArea("");
    // The message box is read, not filled in: Tab goes from field to field.
    messageBox()->setFocusPolicy(Qt::ClickFocus);
    // The first callback runs each bound action through guarded(); the second returns what check()
    // makes of a message for a field.
    binding_ = new Binding(
        *this, [this](const std::function<void()>& action) { guarded(action); },
        [this](const std::string& message, QWidget* field) { return check(message, field); });
}

void InputScreen::place(QWidget* control, int left, int top, int width, int height)
{
    // A height of 0 means the control's own preferred height.
    const int shownHeight = height > 0 ? px(height) : control->sizeHint().height();
    // Positions are screen coordinates, so the body origin is subtracted: left 1200 twips is 80
    // px, which lands at 32 inside the body.
    control->setGeometry(px(left) - kBodyOrigin.x(), px(top) - kBodyOrigin.y(), px(width), shownHeight);
}

QLabel* InputScreen::addLabel(const QString& name, int left, int top, int width, int height)
{
    auto* label = new QLabel(body());
    label->setObjectName(name);
    label->setMinimumHeight(kFieldHeight);
    place(label, left, top, width, height);
    // A label given no height gets the field height instead of its size hint, so it lines up with
    // the boxes beside it.
    if (height == 0)
        label->resize(label->width(), kFieldHeight);
    return label;
}

QLabel* InputScreen::addFixedLabel(const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, body());
    label->setProperty("unit", true);
    // A width of 0 fits the text, with 2 pixels spare.
    const int shownWidth = width > 0 ? px(width) : label->sizeHint().width() + 2;
    label->setGeometry(px(left) - kBodyOrigin.x(), px(top) - kBodyOrigin.y(), shownWidth, kFieldHeight);
    return label;
}

QLineEdit* InputScreen::addTextBox(const QString& name, int left, int top, int width)
{
    auto* edit = new QLineEdit(body());
    edit->setObjectName(name);
    place(edit, left, top, width);
    // Text boxes and lists always take the field height, whatever the size hint says.
    edit->resize(edit->width(), kFieldHeight);
    return edit;
}

QComboBox* InputScreen::addList(const QString& name, int left, int top, int width)
{
    auto* list = new QComboBox(body());
    list->setObjectName(name);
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
    // The constructor created the area with an empty caption; this call passes the real one.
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
        // Enter runs the forward step as the button would, and the key goes no further.
        guarded([this] { onForward(); });
        return;
    case Qt::Key_Escape:
        guarded([this] { goBack(); });
        return;
    default:
        // Other keys get the base screen's handling.
        WizardScreen::keyPressEvent(event);
    }
}

} // namespace pelgo::app
