/*
 * Builds the non-modal energy-saving dialog: three entry rows with captions and units, a calculate
 * button, a message for invalid values, and five result labels that share the space under the
 * button. The constructor lays out every widget first. Then it creates the EnergySaving model,
 * fills the texts from it, and binds the three entries to the model's hoursPerDay, daysPerYear and
 * pricePerKwh through a Binding. loaded_ turns true only when all of that succeeds, and calcular
 * does nothing while it is false. A new power difference or a new calculation first hides the old
 * result and the old message.
 */
#include "frmCalculoEconomia.h"

#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/Messages.h"
#include "kit/PagePictures.h"
#include "kit/ShellTexts.h"
#include "kit/TextRoles.h"
#include "screens/base/Binding.h"

#include "pelgo/DataError.h"
#include "pelgo/wizard/EnergySaving.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>

#include <exception>

namespace pelgo::app {

namespace {

// Places in pixels (15 twips each) of the 7785 x 6885 twips dialog.
constexpr QSize kDialogSize(519, 459);
// Captions run from x 32 to 8 pixels short of this edge, so they are 344 - 8 - 32 = 304 pixels
// wide. Unit labels start 6 pixels after the box ends, at 344 + 65 + 6 = 415.
constexpr int kEntryLeft = 344;
constexpr int kEntryWidth = 65;
constexpr int kEntryHeight = 24;
// Boxes are 24 high and rows are 28 apart, which leaves 4 pixels between rows. The three rows
// start at 204, 232 and 260.
constexpr int kRowStep = 28;
constexpr int kFirstRow = 204;
// Result values are right-aligned in the span x 224 to 424, on the same rows as their captions.
constexpr int kResultValueLeft = 224;
constexpr int kResultValueWidth = 200;

// Makes a read-only, frameless text box whose viewport does not fill its background, so the page
// picture painted in paintEvent shows through. The scroll bar appears only when the text is taller
// than the box.
QTextEdit* explanation(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setProperty("plain", true); // on the dialog's background, without a panel
    box->setFrameShape(QFrame::NoFrame);
    box->viewport()->setAutoFillBackground(false);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setGeometry(geometry);
    return box;
}

} // namespace

// Every widget is created in the member initializers with this dialog as parent, so Qt's parent
// ownership deletes them. saving_ stays empty until the try block below.
frmCalculoEconomia::frmCalculoEconomia(QWidget* owner, const QString& language, const QString& market)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      rtfEconomiaExplicat1_(explanation(this, "rtfEconomiaExplicat1", QRect(48, 40, 433, 80))),
      rtfEconomiaExplicat2_(explanation(this, "rtfEconomiaExplicat2", QRect(48, 132, 425, 52))),
      txtHorasOperacaoDia_(new QLineEdit(this)),
      txtNrDiasOperacaoAno_(new QLineEdit(this)),
      txtCustoKW_(new QLineEdit(this)),
      imgbtCalcular_(new ImageButton(this)),
      lblTValoresInvalidos_(roleLabel(this, QStringLiteral("lblTValoresInvalidos"), TextRole::Alert)),
      lblResultado_(roleLabel(this, QStringLiteral("lblResultado"), TextRole::Heading)),
      lblTEconomiaAnualKwh_(roleLabel(this, QStringLiteral("lblTEconomiaAnualKwh"), TextRole::Caption)),
      lblEconomiaAnualKwh_(roleLabel(this, QStringLiteral("lblEconomiaAnualKwh"), TextRole::Value)),
      lblTEconomiaAnualValor_(roleLabel(this, QStringLiteral("lblTEconomiaAnualValor"), TextRole::Caption)),
      lblEconomiaAnualValor_(roleLabel(this, QStringLiteral("lblEconomiaAnualValor"), TextRole::Value))
{
    setObjectName(QStringLiteral("frmCalculoEconomia"));
    setFixedSize(kDialogSize);
    // Non-modal, so the screen behind stays usable while the dialog is open.
    setModal(false);

    const char* const captions[] = {"lblTHorasOperacaoDia", "lblTNrDiasOperacaoAno", "lblTCustoKW"};
    const char* const units[] = {"lblTUnidadeHoras", "lblTUnidadeDias", "lblTUnidadeValor"};
    QLineEdit* const entries[] = {txtHorasOperacaoDia_, txtNrDiasOperacaoAno_, txtCustoKW_};
    const char* const entryNames[] = {"txtHorasOperacaoDia", "txtNrDiasOperacaoAno", "txtCustoKW"};
    // One pass per field places caption, entry and unit on the same top. Return in any entry runs
    // the same calcular as the button.
    for (int row = 0; row < 3; ++row) {
        const int top = kFirstRow + row * kRowStep;
        QLabel* caption = roleLabel(this, QLatin1String(captions[row]), TextRole::GroupTitle);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(32, top, kEntryLeft - 8 - 32, kEntryHeight);
        entries[row]->setObjectName(QLatin1String(entryNames[row]));
        entries[row]->setAlignment(Qt::AlignRight);
        entries[row]->setGeometry(kEntryLeft, top, kEntryWidth, kEntryHeight);
        QLabel* unit = roleLabel(this, QLatin1String(units[row]), TextRole::Caption);
        unit->setGeometry(kEntryLeft + kEntryWidth + 6, top, 100, kEntryHeight);
        connect(entries[row], &QLineEdit::returnPressed, this, &frmCalculoEconomia::calcular);
    }
    // Only the hours unit is fixed text. The days and money units get their text from the language
    // in fill().
    findChild<QLabel*>(QStringLiteral("lblTUnidadeHoras"))->setText(QStringLiteral("h"));

    imgbtCalcular_->setObjectName(QStringLiteral("imgbtCalcular"));
    // The top is 204 + 3 * 28 + 6 = 294, just under the last row. The 110-pixel width from x 204
    // puts the centre at 259, the middle of the 519-pixel dialog.
    imgbtCalcular_->setGeometry(204, kFirstRow + 3 * kRowStep + 6, 110, 29);
    connect(imgbtCalcular_, &QAbstractButton::clicked, this, &frmCalculoEconomia::calcular);

    // For the button at 294 with height 29, bottom() is 322, so messageTop is 336. The message and
    // the result heading share this top, which is why calcular hides both before showing either.
    const int messageTop = imgbtCalcular_->geometry().bottom() + 14;
    lblTValoresInvalidos_->setAlignment(Qt::AlignCenter);
    lblTValoresInvalidos_->setWordWrap(true);
    // Three lines: the message names the accepted range of every field.
    lblTValoresInvalidos_->setGeometry(48, messageTop, 423, 52);
    lblResultado_->setGeometry(48, messageTop, 423, 24);
    // The two result rows sit 32 and 54 pixels under the heading. Their values use the same
    // offsets further down.
    lblTEconomiaAnualKwh_->setGeometry(48, messageTop + 32, 240, 20);
    lblTEconomiaAnualValor_->setGeometry(48, messageTop + 54, 240, 20);
    for (QLabel* value : {lblEconomiaAnualKwh_, lblEconomiaAnualValor_})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblEconomiaAnualKwh_->setGeometry(kResultValueLeft, messageTop + 32, kResultValueWidth, 20);
    lblEconomiaAnualValor_->setGeometry(kResultValueLeft, messageTop + 54, kResultValueWidth, 20);
    // Both the message and the results start hidden.
    lblTValoresInvalidos_->hide();
    showResult(false);

    // Creating the model and reading its texts can throw. A DataError is shown with a
    // language-specific text, any other std::exception with its what() text, both over owner. In
    // either case loaded_ stays false.
    try {
        saving_ = std::make_unique<wizard::EnergySaving>(ss(language), ss(market));
        // A non-zero Inicia result is shown as an error code. The constructor then stops before
        // the binding exists, leaving binding_ null and loaded_ false.
        if (saving_->Inicia() != 0) {
            mostraMensagem(owner, QStringLiteral("err: %1").arg(saving_->Inicia()));
            return;
        }
        fill();
        // The first callback runs each field action and catches any std::exception, showing it in
        // a message box. The second callback decides acceptance through refuse.
        binding_ = new Binding(
            *this,
            [this](const std::function<void()>& action) {
                try {
                    action();
                } catch (const std::exception& error) {
                    mostraMensagem(this, QString::fromUtf8(error.what()));
                }
            },
            [this](const std::string& message, QWidget* refused) { return refuse(message, refused); });
        binding_->text(txtHorasOperacaoDia_, saving_->hoursPerDay);
        binding_->text(txtNrDiasOperacaoAno_, saving_->daysPerYear);
        binding_->text(txtCustoKW_, saving_->pricePerKwh);
        // Set last, so a failure at any earlier point leaves calcular disabled.
        loaded_ = true;
    } catch (const DataError& error) {
        mostraMensagem(owner, dataErrorText(error, language));
    } catch (const std::exception& error) {
        mostraMensagem(owner, QString::fromUtf8(error.what()));
    }
}

frmCalculoEconomia::~frmCalculoEconomia() = default;

// Copies each language text from the model into the widgets and sets the button picture. The
// findChild lookups depend on the object names set in the constructor; a renamed label would make
// findChild return null here.
void frmCalculoEconomia::fill()
{
    const clsCalculoEconomia& t = saving_->texts();
    rtfEconomiaExplicat1_->setPlainText(qs(t.EconomiaExplicat1()));
    rtfEconomiaExplicat2_->setPlainText(qs(t.EconomiaExplicat2()));
    findChild<QLabel*>(QStringLiteral("lblTHorasOperacaoDia"))->setText(qs(t.THorasOperacaoDia()));
    findChild<QLabel*>(QStringLiteral("lblTNrDiasOperacaoAno"))->setText(qs(t.TNrDiasOperacaoAno()));
    findChild<QLabel*>(QStringLiteral("lblTUnidadeDias"))->setText(qs(t.TUnidadeDias()));
    findChild<QLabel*>(QStringLiteral("lblTCustoKW"))->setText(qs(t.TCustoKW()));
    findChild<QLabel*>(QStringLiteral("lblTUnidadeValor"))->setText(qs(t.UnidadeValor()));
    lblResultado_->setText(qs(t.Resultado()));
    lblTEconomiaAnualKwh_->setText(qs(t.TEconomiaAnualKwh()));
    lblTEconomiaAnualValor_->setText(qs(t.TEconomiaAnualValor()));
    lblTValoresInvalidos_->setText(qs(t.TValoresInvalidos()));
    imgbtCalcular_->setPicture(qs(t.btCalcular()));
    // The title is taken from the owner's top-level window only when the dialog has a parent.
    if (auto* window = parentWidget() ? parentWidget()->window() : nullptr)
        setWindowTitle(window->windowTitle());
}

// Does nothing before the model exists. A new difference makes the shown figures stale, so the
// result and any message are hidden until the next calcular.
void frmCalculoEconomia::setDiferencaPotenciaDissipada(double kilowatts)
{
    if (!saving_)
        return;
    saving_->dissipatedPowerDifference = kilowatts;
    showResult(false);
    lblTValoresInvalidos_->hide();
}

// Returns 0 when the model could not be created.
double frmCalculoEconomia::DiferencaPotenciaDissipada() const
{
    return saving_ ? saving_->dissipatedPowerDifference : 0;
}

// Centres the dialog on owner's top-level window in global coordinates. For example, a window
// centre at (800, 500) puts the 519 x 459 dialog at (541, 271). Without owner the dialog keeps its
// position. raise and activateWindow bring an already open dialog to the front.
void frmCalculoEconomia::showBeside(QWidget* owner)
{
    if (owner) {
        const QWidget* window = owner->window();
        move(window->mapToGlobal(window->rect().center()) - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

// Ignored until the constructor has finished. Otherwise it hides the old output and hands the
// model's calculate result to the binding.
void frmCalculoEconomia::calcular()
{
    if (!loaded_)
        return;
    showResult(false);
    lblTValoresInvalidos_->hide();
    // When the binding's show returns false, nothing is shown apart from what refuse may have
    // displayed.
    if (!binding_->show(saving_->calculate()))
        return;
    // Both texts are formatted by the model and written only after a successful check.
    lblEconomiaAnualKwh_->setText(qs(saving_->energyText()));
    lblEconomiaAnualValor_->setText(qs(saving_->moneyText()));
    showResult(true);
}

// The refused field gets the focus with its whole text selected.
bool frmCalculoEconomia::refuse(const std::string& message, QWidget* refused)
{
    // An empty message means the value is accepted.
    if (message.empty())
        return true;
    lblTValoresInvalidos_->setText(qs(message));
    lblTValoresInvalidos_->show();
    // Only a line edit gets focus and selection. For any other widget, or null, just the message
    // is shown.
    if (auto* edit = qobject_cast<QLineEdit*>(refused)) {
        edit->setFocus();
        edit->selectAll();
    }
    return false;
}

// The heading, the two captions and the two values always toggle together.
void frmCalculoEconomia::showResult(bool shown)
{
    for (QLabel* label : {lblResultado_, lblTEconomiaAnualKwh_, lblEconomiaAnualKwh_, lblTEconomiaAnualValor_,
                          lblEconomiaAnualValor_})
        label->setVisible(shown);
}

// Stretches the page picture over the whole dialog. The explanation boxes leave their background
// unfilled so it stays visible.
void frmCalculoEconomia::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), pagePicture());
}

} // namespace pelgo::app
