/*
 * Builds the step 9 and step 10 settings screens, which differ only in their step class and in the
 * row heights of step 9's left column. iniciaStep picks the step class by screen number, and it
 * must run before fillScreen, which reads from whichever of trimpots_ or numbered_ was created.
 * fillScreen fetches the DeviceSettings and lays out the title and two columns as labels,
 * converting twip positions to body pixels. It then puts a card behind each column, sized to the
 * taller column, sets the button pictures and writes the printable page. A failed write becomes a
 * message and does not stop the screen.
 */
#include "SettingsScreen.h"

#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/Messages.h"
#include "kit/Palette.h"
#include "kit/Style.h"

#include "pelgo/clsEtapa10.h"
#include "pelgo/clsEtapa9.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Router.h"
#include "pelgo/wizard/SettingsPage.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <stdexcept>

namespace pelgo::app {

namespace {

using wizard::SettingRow;

// The body's origin on the screen, in twips (15 twips a pixel).
constexpr int kBodyLeftTwips = 720;
constexpr int kBodyTopTwips = 1875;
constexpr int kTitleY = 1920;
constexpr int kHeadingY = 2520;
constexpr int kCardMargin = 10;   // pixels between a card's edge and its text
constexpr int kNoteGap = 360;     // twips from a column's last line to its note

QPoint bodyPixels(int xTwips, int yTwips)
{
    // Subtracts the body's origin and divides by 15, truncating; e.g. (840, 2520) gives ((840 -
    // 720) / 15, (2520 - 1875) / 15) = (8, 43).
    return {(xTwips - kBodyLeftTwips) / 15, (yTwips - kBodyTopTwips) / 15};
}

// Rows of the numbered-parameter columns, shared by both steps.
int numberedRowY(SettingRow row)
{
    switch (row) {
    case SettingRow::Model: return 2775;
    case SettingRow::ConfigurationHeading: return 3240;
    case SettingRow::OperatingMode: return 3495;
    case SettingRow::BypassRelay: return 3735;
    case SettingRow::RegulationHeading: return 4200;
    case SettingRow::InitialVoltage: return 4455;
    case SettingRow::RampTime: return 4695;
    case SettingRow::CurrentLimit: return 4935;
    case SettingRow::MotorHeading: return 5400;
    case SettingRow::MotorCurrent: return 5655;
    case SettingRow::ThermalClass: return 5895;
    case SettingRow::ServiceFactor: return 6135;
    // A row this column does not place gets twip 0.
    default: return 0;
    }
}

// Rows of the trimpot column of step 9: the model level with the other
// column's, the trimpots below it.
int trimpotRowY(SettingRow row)
{
    switch (row) {
    case SettingRow::Model: return 2775;
    case SettingRow::AccelTimeTrimpot: return 3240;
    case SettingRow::MotorCurrentTrimpot: return 3495;
    case SettingRow::PedestalVoltageTrimpot: return 3735;
    default: return 0;
    }
}

} // namespace

SettingsScreen::SettingsScreen(ScreenHost& host, int number)
    : WizardScreen(host, number)
{
    // The object name carries the screen number, e.g. 9 gives frmEtapa9.
    setObjectName(QStringLiteral("frmEtapa%1").arg(number));
    addButton(QStringLiteral("imgbtVoltar"), ButtonPlace::Right, [this] { goBack(); });
    addButton(QStringLiteral("imgbtImprimir"), ButtonPlace::Right,
              [this] { leaveHidden(wizard::parametersPrintScreen(this->number())); });
}

SettingsScreen::~SettingsScreen() = default;

std::int16_t SettingsScreen::iniciaStep()
{
    // Only one of the two step pointers is ever set, and fillScreen tells the steps apart by
    // testing trimpots_.
    if (number() == wizard::screens::ParametersTrimpots) {
        trimpots_ = std::make_unique<clsEtapa9>();
        // The code goes back to load, which shows it as an error unless it is zero or accepted by
        // codeIsNormal.
        return wizard::startStep9(*trimpots_, pelgo());
    }
    numbered_ = std::make_unique<clsEtapa10>();
    return wizard::startStep10(*numbered_, pelgo());
}

int SettingsScreen::columnX(bool right) const
{
    // Both steps place their columns alike, inside the cards.
    return right ? 6000 : 840;
}

int SettingsScreen::rowY(SettingRow row, bool right) const
{
    // Only step 9's left column uses the trimpot rows; its right column and both columns of step
    // 10 use the numbered rows.
    if (number() == wizard::screens::ParametersTrimpots && !right)
        return trimpotRowY(row);
    return numberedRowY(row);
}

QLabel* SettingsScreen::label(const std::string& objectName, const std::string& text, int xTwips, int yTwips)
{
    // The label is parented to the body, so Qt deletes it with the screen.
    auto* created = new QLabel(qs(text), body());
    created->setObjectName(qs(objectName));
    created->move(bodyPixels(xTwips, yTwips));
    return created;
}

void SettingsScreen::fillScreen()
{
    // Same test as iniciaStep uses implicitly: a trimpots_ object exists only on the step 9
    // screen.
    settings_ = trimpots_ ? wizard::settingsOfStep9(*trimpots_, pelgo()) : wizard::settingsOfStep10(*numbered_, pelgo());

    auto* title = label("lblTParametrizacao", settings_.title, columnX(false), kTitleY);
    title->setFont(wizardFont(12.75, true, true));
    setTextColour(title, palette::accent);
    title->adjustSize();

    // Each column returns where its text ends in body pixels; taking the larger makes both cards
    // the same height. The columns are built before the cards, and the cards are then lowered
    // behind them.
    const int bottom = std::max(showColumn(settings_.voltageRamp, false), showColumn(settings_.currentLimit, true));
    addColumnCards(bottom);

    setPicture(button(QStringLiteral("imgbtVoltar")), settings_.btVoltar);
    setPicture(button(QStringLiteral("imgbtImprimir")), settings_.btImprimir);
    // Runs after settings_ is set, since the page is written from it.
    writePrintablePage();
}

QRect SettingsScreen::cardPlace(bool right, int bottom) const
{
    // Worked values: top = 43 - 10 = 33, left = (840 - 720) / 15 - 10 = -2, middle = (6000 - 720)
    // / 15 - 10 = 342; the left card is then 342 + 2 - 10 = 334 wide and the right card runs from
    // 342 to the body's right edge.
    const int top = bodyPixels(0, kHeadingY).y() - kCardMargin;
    const int left = bodyPixels(columnX(false), 0).x() - kCardMargin;
    const int middle = bodyPixels(columnX(true), 0).x() - kCardMargin;
    if (right)
        return QRect(middle, top, body()->width() - middle, bottom + kCardMargin - top);
    return QRect(left, top, middle - left - kCardMargin, bottom + kCardMargin - top);
}

void SettingsScreen::addColumnCards(int bottom)
{
    // One white card behind each column, both as high as the longer one.
    const char* const names[] = {"fraRampaTensao", "fraLimitacaoCorrente"};
    for (int i = 0; i < 2; ++i) {
        auto* card = new QFrame(body());
        card->setObjectName(QLatin1String(names[i]));
        card->setProperty("card", true);
        card->setGeometry(cardPlace(i == 1, bottom));
        // lower() stacks the card under the labels already made in the body, so the text stays
        // visible.
        card->lower();
    }
}

int SettingsScreen::showColumn(const wizard::SettingsColumn& column, bool right)
{
    const int x = columnX(right);
    int bottom = 0;
    // The column heading appears only when it has a control name.
    if (!column.headingControl.empty()) {
        auto* heading = label(column.headingControl, column.heading, x, kHeadingY);
        heading->setFont(wizardFont(9.75, true));
        setTextColour(heading, palette::accent);
        heading->adjustSize();
    }
    for (const wizard::SettingLine& line : column.lines) {
        const int y = rowY(line.row, right);
        if (line.isHeading()) {
            auto* heading = label(line.captionControl, line.caption, x, y);
            heading->setFont(wizardFont(9.75, true));
            setTextColour(heading, palette::accent);
            heading->adjustSize();
            // Heading lines do not move bottom; only caption lines and the note set how tall the
            // cards become.
            continue;
        }
        auto* caption = label(line.captionControl, line.caption + ": ", x, y);
        caption->setFont(wizardFont(8.25, true));
        caption->adjustSize();
        auto* value = label(line.valueControl, line.shown(), x, y);
        value->setFont(wizardFont(8.25, false));
        // The caption is sized first, so its width already includes the ": " and the value starts
        // right after it on the same row.
        value->move(caption->x() + caption->width(), caption->y());
        value->adjustSize();
        // Only the caption's bottom counts, not the value's.
        bottom = std::max(bottom, caption->geometry().bottom());
    }
    if (!column.note.empty()) {
        // Below the column's last line, wrapped within its card.
        const int lastY = column.lines.empty() ? kHeadingY : rowY(column.lines.back().row, right);
        auto* note = label(column.noteControl, column.note, x, lastY + kNoteGap);
        note->setFont(wizardFont(7.5, false, true));
        setTextColour(note, palette::note);
        note->setWordWrap(true);
        // Only the card's horizontal extent is used here, so bottom is passed as 0; for the left
        // column at x 8, right() is -2 + 334 - 1 = 331 and the note width is 331 - 10 - 8 = 313.
        const QRect card = cardPlace(right, 0);
        note->setFixedWidth(card.right() - kCardMargin - note->x());
        // With word wrap on, heightForWidth gives the height the wrapped text needs at that width.
        note->setFixedHeight(note->heightForWidth(note->width()));
        bottom = std::max(bottom, note->geometry().bottom());
    }
    return bottom;
}

void SettingsScreen::writePrintablePage()
{
    std::string problem;
    try {
        // An empty returned string means the page was written; a thrown runtime_error is folded
        // into the same problem text.
        problem = wizard::writeSettingsPage(settings_, pelgo().Titulo(), wizard::printablePagePath(),
                                            wizard::PictureLinks::Carried);
    } catch (const std::runtime_error& noFolder) {
        problem = noFolder.what();
    }
    if (problem.empty())
        return;
    clsPelgo_Geral catalogue;
    // The message lead-in comes from the language catalogue, followed by a blank line and the
    // problem text.
    catalogue.CarregaXML(pelgo().Idioma(), "PAGINA_PARAMETROS");
    mostraMensagem(this, qs(catalogue.GetTextosPelgo("MPAGINANAOGRAVADA") + "\n\n" + problem));
}

} // namespace pelgo::app
