/*
 * Provides the base widget for each wizard screen. The constructor builds the shared parts (side
 * picture, header band with title, ® mark and subtitle, body area, and a button frame with left
 * and right rows) and leaves the screen hidden. load runs requireDataFiles, iniciaStep,
 * refreshTitle, fillScreen and nameControls in that order, and turns a rejected code or an
 * exception into a message and false. Button clicks pass through guarded, and Enter and Esc find
 * their buttons by object name. Forward runs clearMessage, validate and store, then hides or
 * unloads the screen through the ScreenHost before opening the next one.
 */
#include "WizardScreen.h"

#include "pelgo/wizard/DataFiles.h"
#include "pelgo/wizard/Product.h"

#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/Messages.h"
#include "kit/ShellTexts.h"
#include "kit/Style.h"

#include "pelgo/DataError.h"
#include "pelgo/clsPelgo.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <exception>

namespace pelgo::app {

namespace {

// Geometry of the common layout, in pixels (15 twips each).
constexpr QRect kSideFrame(0, 0, 36, 537);
constexpr QRect kHeaderFrame(48, 72, 678, 41); // 10170 x 615 at 720, 1080
constexpr QRect kBodyFull(48, 125, 678, 360);
// The body shrinks to end at 425 once a message area exists, leaving room for the caption at 430
// and the box at 447 above the button frame at 494.
constexpr QRect kBodyAboveMessages(48, 125, 678, 300);
constexpr QRect kMessageCaption(48, 430, 678, 16);
constexpr QRect kMessageBox(48, 447, 678, 40);
constexpr QRect kButtonFrame(48, 494, 678, 37);
constexpr int kRegisGap = 2;
constexpr int kTitleGap = 12; // between the ® mark and the subtitle

// The buttons that go forward or compute, the first found is the one Enter
// presses; and those that go back, pressed by Esc.
const char* const kPrimaryButtons[] = {"imgbtAvancar", "imgAcessar", "imgbtCalcular", "imgbtPara"};
const char* const kBackButtons[] = {"imgbtVoltar", "imgbtCancelar"};

// A null, hidden or disabled widget is passed over by focus, Enter and Esc.
bool usable(const QWidget* widget) { return widget && widget->isVisible() && widget->isEnabled(); }


QFrame* whiteFrame(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setProperty("card", true);
    frame->setGeometry(geometry);
    return frame;
}

// The side picture, drawn from the shared decoded picture when first
// painted: the screen is built while the picture may still be decoding.
class SidePicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, sidePicture()); }
};

} // namespace

WizardScreen::WizardScreen(ScreenHost& host, int number)
    : QWidget(host.screenArea()), host_(host), number_(number)
{
    resize(kScreenSize);
    // Stays hidden until the router shows it.
    hide();
    // The page picture covers the whole screen: what lies beneath is not painted.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* side = whiteFrame(this, "fraImgLat", kSideFrame);
    // The side frame is made like the cards but then has its card marking cleared.
    side->setProperty("card", false);
    auto* picture = new SidePicture(side);
    picture->setObjectName(QStringLiteral("imgLateral"));
    picture->setGeometry(0, 0, kSideFrame.width(), kSideFrame.height());

    fraSubTitulo_ = whiteFrame(this, "fraSubTitulo", kHeaderFrame);
    lblPelgo_ = new QLabel(fraSubTitulo_);
    lblPelgo_->setObjectName(QStringLiteral("lblPelgo"));
    lblPelgo_->setFont(wizardFont(14.25, true, true));
    lblPelgo_->move(14, 7);
    lblregis_ = new QLabel(QStringLiteral("®"), fraSubTitulo_);
    lblregis_->setObjectName(QStringLiteral("lblregis"));
    lblregis_->setFont(wizardFont(6.75, false));
    lblregis_->adjustSize();
    lblSubPelgo_ = new QLabel(QStringLiteral("[ Soft-Starter ]             ") + qs(wizard::productName()), fraSubTitulo_);
    lblSubPelgo_->setObjectName(QStringLiteral("lblSubPelgo"));
    lblSubPelgo_->setFont(wizardFont(9.75, true));
    lblSubPelgo_->adjustSize();
    // Right-aligned 14 px from the header's edge and centred vertically; it must be sized here
    // because refreshTitle measures the title's room from its x.
    lblSubPelgo_->move(kHeaderFrame.width() - lblSubPelgo_->width() - 14,
                       (kHeaderFrame.height() - lblSubPelgo_->height()) / 2);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("fraCorpo"));
    body_->setGeometry(kBodyFull);

    frabotao_ = whiteFrame(this, "frabotao", kButtonFrame);
    // Left group, stretch, right group: Left buttons pack against the left edge and Right ones
    // against the right edge, in the order they are added.
    auto* buttons = new QHBoxLayout(frabotao_);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->setSpacing(8);
    leftButtons_ = new QHBoxLayout;
    leftButtons_->setSpacing(8);
    rightButtons_ = new QHBoxLayout;
    rightButtons_->setSpacing(8);
    buttons->addLayout(leftButtons_);
    buttons->addStretch(1);
    buttons->addLayout(rightButtons_);
}

WizardScreen::~WizardScreen() = default;

clsPelgo& WizardScreen::pelgo() const { return host_.pelgo(); }
QString WizardScreen::idioma() const { return qs(host_.pelgo().Idioma()); }
QString WizardScreen::helpLanguage() const { return idioma(); }

bool WizardScreen::load()
{
    try {
        // The data-file check runs inside the try, before the step class, so its exceptions become
        // messages too.
        wizard::requireDataFiles(number_);
        inicia_ = iniciaStep();
        // Zero always passes; a nonzero code passes only if the screen's codeIsNormal accepts it.
        // inicia_ is kept even on failure, so Inicia() reports it.
        if (inicia_ != 0 && !codeIsNormal(inicia_)) {
            mostraMensagem(this, QStringLiteral("err: %1").arg(inicia_));
            return false;
        }
        // Order matters: fillScreen may depend on the title, and nameControls runs only after
        // fillScreen has shown the captions.
        refreshTitle();
        fillScreen();
        nameControls();
        return true;
    } catch (const DataError& error) {
        mostraMensagem(this, dataErrorText(error, host_.textLanguage()));
    } catch (const std::exception& error) {
        mostraMensagem(this, QString::fromUtf8(error.what()));
    }
    // Reached only after a caught exception.
    return false;
}

void WizardScreen::refreshTitle()
{
    const QString title = qs(pelgo().Titulo());
    if (title == lblPelgo_->text())
        return; // already set and sized (the language screen asks again when its language is chosen)
    lblPelgo_->setText(title);
    // A long title is set smaller, in steps of 0.75 pt down to 9 pt, rather than run into the subtitle.
    constexpr double kTitlePoints = 14.25;
    constexpr double kStep = 0.75;
    constexpr int kMostSteps = 7;
    QFont font = wizardFont(kTitlePoints, true, true);
    // Room is the space from the title's left to the subtitle, less the ® width, three ® gaps and
    // the title gap; e.g. with the title at 14, the subtitle at 500 and the ® 8 wide: 500 - 14 - 8
    // - 6 - 12 = 460.
    const int room = lblSubPelgo_->x() - lblPelgo_->x() - lblregis_->width() - 3 * kRegisGap - kTitleGap;
    const auto sizeAt = [&](int step) { return kTitlePoints - step * kStep; };
    const auto widthAt = [&](int step) {
        font.setPointSizeF(sizeAt(step));
        return QFontMetrics(font).horizontalAdvance(lblPelgo_->text());
    };
    // Every size measured costs a font of its own. Unhinted text grows in
    // proportion to its size, to within a pixel: the subtitle's font, already
    // loaded, tells about where the title fits, one measure there tells the
    // neighbouring sizes, and only a call closer than the margin is measured.
    constexpr double kMargin = 1.5;
    const double estimatedWidth = lblSubPelgo_->fontMetrics().horizontalAdvance(lblPelgo_->text()) * kTitlePoints
        / lblSubPelgo_->font().pointSizeF();
    // This is the step count at which a width proportional to the point size would equal room. For
    // an estimated 600 px and room 460: (14.25 - 14.25 × 460 / 600) / 0.75 = 4.43, which rounds up
    // to step 5, i.e. 10.5 pt. The max avoids dividing by zero for an empty title.
    const double proportional = (kTitlePoints - kTitlePoints * room / std::max(estimatedWidth, 1.0)) / kStep;
    // Steps 0 to 7 run from 14.25 pt to 9 pt; a title that already fits gives a negative value and
    // clamps to 0.
    int step = std::clamp(static_cast<int>(std::ceil(proportional)), 0, kMostSteps);
    const int basisStep = step;
    const int basisWidth = widthAt(basisStep);
    const auto fitsAt = [&](int other) {
        // The basis measurement is scaled by the size ratio; only when the estimate lands within
        // 1.5 px of room is the real width measured.
        const double expected = basisWidth * sizeAt(other) / sizeAt(basisStep);
        if (expected <= room - kMargin)
            return true;
        if (expected > room + kMargin)
            return false;
        return widthAt(other) <= room;
    };
    // If the basis fits, the loop walks to larger sizes while they still fit; otherwise it walks
    // to smaller ones.
    if (basisWidth <= room) {
        while (step > 0 && fitsAt(step - 1))
            --step;
    } else {
        while (step < kMostSteps && !fitsAt(step + 1))
            ++step;
        // The loop stops on the last step that does not fit, so +1 takes the first that does; at
        // step 7 the title is set at 9 pt whether it fits or not.
        step = std::min(step + 1, kMostSteps);
    }
    font.setPointSizeF(sizeAt(step));
    lblPelgo_->setFont(font);
    lblPelgo_->adjustSize();
    lblPelgo_->move(lblPelgo_->x(), (kHeaderFrame.height() - lblPelgo_->height()) / 2);
    // The ® sits 2 px after the title's right end and 2 px lower than its top.
    lblregis_->move(lblPelgo_->x() + lblPelgo_->width() + kRegisGap, lblPelgo_->y() + 2);
}

ImageButton* WizardScreen::addButton(const QString& objectName, ButtonPlace place, std::function<void()> action)
{
    auto* created = new ImageButton(frabotao_);
    created->setObjectName(objectName);
    (place == ButtonPlace::Left ? leftButtons_ : rightButtons_)->addWidget(created);
    // The action is moved into the connection, and each click runs it through guarded.
    connect(created, &QAbstractButton::clicked, this, [this, action = std::move(action)] { guarded(action); });
    return created;
}

void WizardScreen::addStandardButtons(bool back, bool help, bool forward)
{
    // Help goes alone on the left; Back is added before Forward, so Forward ends up rightmost.
    if (help)
        addButton(QStringLiteral("imgbtAjuda"), ButtonPlace::Left, [this] { showHelp(); });
    if (back)
        addButton(QStringLiteral("imgbtVoltar"), ButtonPlace::Right, [this] { goBack(); });
    if (forward)
        addButton(QStringLiteral("imgbtAvancar"), ButtonPlace::Right, [this] { onForward(); });
}

ImageButton* WizardScreen::primaryButton() const
{
    // Returns the first button that exists, in the order of kPrimaryButtons, visible or not;
    // callers check usable themselves.
    for (const char* name : kPrimaryButtons)
        if (ImageButton* found = button(QLatin1String(name)))
            return found;
    return nullptr;
}

QWidget* WizardScreen::firstFocus() const
{
    // Falls back to the first usable back button, then to no focus at all.
    if (ImageButton* primary = primaryButton(); usable(primary))
        return primary;
    for (const char* name : kBackButtons)
        if (ImageButton* back = button(QLatin1String(name)); usable(back))
            return back;
    return nullptr;
}

void WizardScreen::takeFocus()
{
    // A focus already inside the screen (a refused field) stays.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        return;
    if (QWidget* first = firstFocus())
        first->setFocus(Qt::TabFocusReason);
}

bool WizardScreen::pressButton(const QString& objectName)
{
    ImageButton* target = button(objectName);
    // A hidden screen presses nothing, so shortcuts reach only the screen on show.
    if (!isVisible() || !usable(target))
        return false;
    target->click();
    return true;
}

void WizardScreen::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QWidget* focused = focusWidget();
        // A focused button is clicked itself, before the primary button is considered.
        if (auto* focusedButton = qobject_cast<ImageButton*>(focused)) {
            focusedButton->click();
            return;
        }
        if (ImageButton* primary = primaryButton(); usable(primary)) {
            // Leaving the field first runs its handler, as a click on the button would.
            if (focused)
                focused->clearFocus();
            primary->click();
            return;
        }
        // Unhandled keys go to QWidget::keyPressEvent, which passes them on to the parent.
        break;
    }
    case Qt::Key_Escape:
        // Back buttons are tried in order; pressButton skips missing, hidden or disabled ones.
        for (const char* name : kBackButtons)
            if (pressButton(QLatin1String(name)))
                return;
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void WizardScreen::setPicture(ImageButton* target, const std::string& fileName)
{
    // A null button is ignored, so a screen without that button does not fail here.
    if (target)
        target->setPicture(qs(fileName));
}

ImageButton* WizardScreen::button(const QString& objectName) const
{
    // findChild searches all descendants, so buttons inside frabotao_ are found by name.
    return findChild<ImageButton*>(objectName);
}

QLabel* WizardScreen::caption(const QString& objectName, const std::string& text)
{
    // An existing label of that name is reused, so calling again only changes its text.
    auto* label = findChild<QLabel*>(objectName);
    if (!label) {
        label = new QLabel(body_);
        label->setObjectName(objectName);
    }
    label->setText(qs(text));
    return label;
}

void WizardScreen::createMessageArea(const std::string& captionText)
{
    // The area is built once; later calls only change the caption.
    if (!rtbMensagem_) {
        body_->setGeometry(kBodyAboveMessages);
        lblTMensagem_ = new QLabel(this);
        lblTMensagem_->setObjectName(QStringLiteral("lblTMensagem"));
        lblTMensagem_->setGeometry(kMessageCaption);
        rtbMensagem_ = new QTextEdit(this);
        rtbMensagem_->setObjectName(QStringLiteral("rtbMensagem"));
        rtbMensagem_->setReadOnly(true);
        rtbMensagem_->setGeometry(kMessageBox);
        // Two lines fit without a scroll bar; a third scrolls.
        rtbMensagem_->document()->setDocumentMargin(2);
        // The buddy lets the caption's mnemonic move focus to the message box.
        lblTMensagem_->setBuddy(rtbMensagem_);
    }
    lblTMensagem_->setText(qs(captionText));
}

void WizardScreen::clearMessage()
{
    if (rtbMensagem_)
        rtbMensagem_->clear();
    // refused_ is a QPointer, so a field destroyed meanwhile reads as null and is skipped.
    if (refused_)
        refused_->setAccessibleDescription(QString());
    refused_.clear();
}

bool WizardScreen::check(const std::string& message, QWidget* field)
{
    // An empty message means the check passed, and nothing on screen changes.
    if (message.empty())
        return true;
    if (rtbMensagem_)
        rtbMensagem_->setPlainText(qs(message));
    if (field) {
        // A screen reader tells why, as it reaches the field.
        if (refused_ && refused_ != field)
            refused_->setAccessibleDescription(QString());
        field->setAccessibleDescription(qs(message));
        refused_ = field;
        field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
    // Returning false lets validate stop at the first failed check.
    return false;
}

void WizardScreen::onForward()
{
    // The old message is cleared first, so it does not linger after validation passes.
    clearMessage();
    if (!validate())
        return;
    store();
    goForward();
}

void WizardScreen::goForward()
{
    // Hiding keeps the entries for a return trip; unloading discards the screen.
    if (keepsEntriesOnForward())
        leaveHidden(forwardTarget());
    else
        leaveUnloaded(forwardTarget());
}
void WizardScreen::goBack() { leaveUnloaded(backTarget()); }

void WizardScreen::leaveHidden(int next)
{
    hide();
    host_.open(next);
}

void WizardScreen::leaveUnloaded(int next)
{
    // The screen is unloaded before the next one opens.
    host_.unload(this);
    host_.open(next);
}

void WizardScreen::showHelp()
{
    // By default, screen 3 opens Ajuda_Etapa3_<language>.htm from the installed help folder.
    const QString page = QStringLiteral("Ajuda_%1_%2.htm").arg(helpPage(), helpLanguage());
    host_.showHelp(installedFile(QStringLiteral("help"), page));
}

void WizardScreen::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DataError& error) {
        // A DataError gets its own text, in the host's text language.
        mostraMensagem(this, dataErrorText(error, host_.textLanguage()));
    } catch (const std::exception& error) {
        mostraMensagem(this, QString::fromUtf8(error.what()));
    }
}

void WizardScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The screen is marked opaque, so this picture must cover the whole widget.
    painter.drawPixmap(0, 0, pagePicture());
}

} // namespace pelgo::app
