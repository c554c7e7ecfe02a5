/*
 * Builds and drives the results screen. The constructor lays out two result cards side by side
 * (index 0 voltage ramp, index 1 current limit), a data-summary card below them, a what-if panel
 * that takes the summary's exact geometry, and links and buttons whose handlers run inside
 * guarded. iniciaStep creates the Etapa6 step, and fillScreen, once the step reports a sizing,
 * fills the texts and calls showSized, which draws results, smaller-device offers, summary and
 * warnings from step_. What-if edits go through withDutySteps into the loaded step 4 and 5
 * screens; a fresh Etapa6 then replaces step_ only when it sizes, and otherwise the earlier values
 * are restored.
 */
#include "frmEtapa6.h"

#include "SmallerDeviceLine.h"
#include "WhatIfPanel.h"
#include "screens/base/InputScreen.h"
#include "frmCalculoEconomia.h"
#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/ShellTexts.h"
#include "kit/TextRoles.h"
#include "kit/frmDialog.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Router.h"
#include "pelgo/wizard/SettingChart.h"
#include "pelgo/wizard/SettingExplorer.h"
#include "pelgo/wizard/SmallerDevice.h"
#include "pelgo/wizard/WhatIf.h"
#include "pelgo/wizard/Warnings.h"

#include <QCheckBox>
#include <QFrame>
#include <QSignalBlocker>
#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace pelgo::app {

namespace {

// Places inside the body (678 x 360 pixels).
constexpr int kCardTop = 24;
constexpr int kCardHeight = 154;
constexpr int kCardGap = 12;
// The summary card starts 4 below the cards: 24 + 154 + 4 = 182.
constexpr int kSummaryTop = kCardTop + kCardHeight + 4;
constexpr int kPadding = 14;
constexpr int kCardButtonsTop = 26;
constexpr int kLineStep = 14;      // the three result lines
constexpr int kResponseTop = 80;
// 80 + 4 × 14 − 1 = 135: below the response heading and its three result lines.
constexpr int kSmallerDeviceTop = kResponseTop + 4 * kLineStep - 1; // after the result lines
constexpr int kSummaryStep = 11;   // the summary lines
constexpr int kColumnGap = 18;
constexpr int kRowGap = 12;      // between pairs sharing a row
constexpr int kButtonWidth = 110;  // 1650 twips
constexpr int kNoticeGap = 18;     // between the warnings notice and the date
constexpr int kExploreGap = 24;    // between the links on the summary's title row
constexpr int kChooseGap = 2;      // between the card's buttons, its choice box and its link

// Any index other than 0 counts as current limit.
wizard::StartMethod methodOf(int index)
{
    return index == 0 ? wizard::StartMethod::VoltageRamp : wizard::StartMethod::CurrentLimit;
}

// For example ("lblModelo", 2) gives "lblModelo(2)".
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Builds a result-line caption of the form "- caption: ".
QString dashed(const std::string& caption)
{
    return QStringLiteral("- %1: ").arg(qs(caption));
}

} // namespace

frmEtapa6::frmEtapa6(ScreenHost& host, int number)
    : WizardScreen(host, number),
      lblResultado_(roleLabel(body(), QStringLiteral("lblResultado"), TextRole::Heading)),
      lblData_(roleLabel(body(), QStringLiteral("lblData"), TextRole::Secondary)),
      lblAvisos_(new LinkLabel(body()))
{
    setObjectName(QStringLiteral("frmEtapa6"));
    lblResultado_->move(2, 0);
    lblData_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The date is right-aligned in the last 200 pixels of the body's top row. showWarnings
    // measures its text to place the notice to its left.
    lblData_->setGeometry(body()->width() - 200, 2, 200, 20);
    lblAvisos_->setObjectName(QStringLiteral("lblAvisos"));
    setRole(lblAvisos_, TextRole::Warning);
    lblAvisos_->setCursor(Qt::PointingHandCursor);
    lblAvisos_->hide();
    connect(lblAvisos_, &LinkLabel::clicked, this, [this] { guarded([this] { openWarnings(); }); });
    lblExplorar_ = static_cast<LinkLabel*>(roleLabel(body(), QStringLiteral("lblExplorarAjustes"), TextRole::Link));
    lblExplorar_->setCursor(Qt::PointingHandCursor);
    lblExplorar_->setFocusPolicy(Qt::StrongFocus);
    connect(lblExplorar_, &LinkLabel::clicked, this, [this] { guarded([this] { openExplorer(); }); });
    lblESe_ = static_cast<LinkLabel*>(roleLabel(body(), QStringLiteral("lblESe"), TextRole::Link));
    lblESe_->setCursor(Qt::PointingHandCursor);
    lblESe_->setFocusPolicy(Qt::StrongFocus);
    // Stays hidden until fillWhatIf finds steps 4 and 5 loaded.
    lblESe_->hide();
    connect(lblESe_, &LinkLabel::clicked, this,
            [this] { guarded([this] { showWhatIf(!whatIfPanel_->isVisible()); }); });

    // With the 678-pixel body: (678 − 12) / 2 = 333, so the second card starts at 345.
    const int cardWidth = (body()->width() - kCardGap) / 2;
    buildSection(0, QRect(0, kCardTop, cardWidth, kCardHeight));
    buildSection(1, QRect(cardWidth + kCardGap, kCardTop, cardWidth, kCardHeight));
    buildSummary();
    // Created after buildSummary because it takes the summary frame's geometry.
    whatIfPanel_ = new WhatIfPanel(body(), fraResumoDados_->geometry());
    connectWhatIf();

    addButton(QStringLiteral("imgbtAjuda"), ButtonPlace::Left, [this] { showHelp(); });
    // Print and parameters leave with leaveHidden; back, start again and the sizing-changing
    // actions use leaveUnloaded.
    addButton(QStringLiteral("imgbtImprimir"), ButtonPlace::Left, [this] { leaveHidden(step_->printScreen()); });
    addButton(QStringLiteral("imgbtVoltarInicio"), ButtonPlace::Right, [this] { startAgain(); });
    addButton(QStringLiteral("imgbtVoltar"), ButtonPlace::Right, [this] { back(); });
    addButton(QStringLiteral("imgbtPara"), ButtonPlace::Right, [this] { leaveHidden(step_->parametersScreen()); });
}

frmEtapa6::~frmEtapa6() = default;

void frmEtapa6::buildSection(int index, const QRect& geometry)
{
    Section& s = sections_[index];
    s.frame = card(body(), index == 0 ? QStringLiteral("fraRampaTensao") : QStringLiteral("fraLimitacaoCorrente"),
                   geometry);
    s.title = roleLabel(s.frame, index == 0 ? QStringLiteral("lblPartidaRampaTencao")
                                            : QStringLiteral("lblPartidaLimitacaoCorrente"),
                        TextRole::CardTitle);
    s.title->move(kPadding, 8);
    s.modelCaption = roleLabel(s.frame, indexed("lblTModelo", index), TextRole::Caption);
    s.modelCaption->move(kPadding, 30);
    s.model = roleLabel(s.frame, indexed("lblModelo", index), TextRole::KeyValue);
    // Named with index + 2, so the Tarvo06 labels lblModelo(2) and lblModelo(3) do not clash with
    // the cards' lblModelo(0) and lblModelo(1).
    s.modelTarvo06 = roleLabel(s.frame, indexed("lblModelo", index + 2), TextRole::Secondary);
    s.saving = static_cast<LinkLabel*>(roleLabel(s.frame, indexed("lblEconomia", index), TextRole::Link));
    s.saving->move(kPadding, 62);
    connect(s.saving, &LinkLabel::clicked, this, [this, index] { guarded([this, index] { openEnergySaving(index); }); });
    s.response = roleLabel(s.frame, indexed("lblRespostaMotor", index), TextRole::GroupTitle);
    s.response->move(kPadding, kResponseTop);
    const char* const captionNames[] = {"lblTPedestalTencao", "lblTTempoAceleracao", "lblTCorrenteEficazPartida"};
    const char* const valueNames[] = {"lblPedestalTencao", "lblTempoAceleracao", "lblCorrenteEficazPartida"};
    for (std::size_t line = 0; line < 3; ++line) {
        s.captions[line] = roleLabel(s.frame, indexed(captionNames[line], index), TextRole::Caption);
        // Captions land at y 94, 108 and 122. Their values are placed later, by showSection, after
        // their text is known.
        s.captions[line]->move(kPadding, kResponseTop + kLineStep * static_cast<int>(line + 1));
        s.values[line] = roleLabel(s.frame, indexed(valueNames[line], index), TextRole::Value);
    }

    // For a 333-wide card: 333 − 14 − 110 = 209, so the buttons sit against the card's right
    // padding.
    const int buttonsLeft = geometry.width() - kPadding - kButtonWidth;
    auto* red = new ImageButton(s.frame);
    red->setObjectName(indexed("imgbtRed", index));
    red->move(buttonsLeft, kCardButtonsTop);
    connect(red, &QAbstractButton::clicked, this, [this, index] {
        guarded([this, index] {
            leaveUnloaded(index == 0 ? wizard::Etapa6::newPedestalScreen() : wizard::Etapa6::newCurrentLimitScreen());
        });
    });
    auto* graphs = new ImageButton(s.frame);
    graphs->setObjectName(index == 0 ? QStringLiteral("imgGraficoRampaTensao")
                                     : QStringLiteral("imgGraficoLimitacaoCorrente"));
    // The graph button sits 34 below the red one. Its pointer is kept in the section because later
    // layout aligns against it.
    graphs->move(buttonsLeft, kCardButtonsTop + 34);
    connect(graphs, &QAbstractButton::clicked, this, [this, index] {
        guarded([this, index] {
            leaveHidden(index == 0 ? wizard::Etapa6::rampGraphsScreen() : wizard::Etapa6::currentLimitGraphsScreen());
        });
    });
    s.graphs = graphs;

    s.smaller = new SmallerDeviceLine(s.frame, index);
    s.smaller->line()->move(kPadding, kSmallerDeviceTop);
    connect(s.smaller, &SmallerDeviceLine::useSetting, this,
            [this, index](double setting) { guarded([this, index, setting] { useSetting(index, setting); }); });
    s.choose = new QCheckBox(s.frame);
    s.choose->setObjectName(index == 0 ? QStringLiteral("chkEscolherRampa") : QStringLiteral("chkEscolherLimitacao"));
    QFont font = s.choose->font();
    font.setPointSizeF(8.25);
    s.choose->setFont(font);
    // Hidden until showSection finds a model for this method.
    s.choose->hide();
    connect(s.choose, &QCheckBox::toggled, this,
            [this, index](bool checked) { guarded([this, index, checked] { chooseDevice(index, checked); }); });
}

void frmEtapa6::buildSummary()
{
    // The summary fills the body below the cards: 360 − 182 = 178 high. Its group titles are
    // placed by showSummary.
    fraResumoDados_ = card(body(), QStringLiteral("fraResumoDados"),
                           QRect(0, kSummaryTop, body()->width(), body()->height() - kSummaryTop));
    lblResumoDados_ = roleLabel(fraResumoDados_, QStringLiteral("lblResumoDados"), TextRole::CardTitle);
    lblResumoDados_->move(kPadding, 8);
    lblMotor_ = roleLabel(fraResumoDados_, QStringLiteral("lblMotor"), TextRole::GroupTitle);
    lblGerais_ = roleLabel(fraResumoDados_, QStringLiteral("lblGerais"), TextRole::GroupTitle);
    lblCarga_ = roleLabel(fraResumoDados_, QStringLiteral("lblCarga"), TextRole::GroupTitle);
}

std::int16_t frmEtapa6::iniciaStep()
{
    step_ = std::make_unique<wizard::Etapa6>(pelgo());
    // The step's start code goes back to the base screen, which uses codeIsNormal to judge it.
    return step_->Inicia();
}

void frmEtapa6::fillScreen()
{
    // Without a sizing, only the failure dialog is shown and the rest of the screen is left
    // unfilled.
    if (!step_->sized()) {
        frmDialog::mostra(this, qs(step_->failureTitle()), qs(step_->failureMessage()));
        return;
    }
    const clsEtapa6& t = step_->texts();
    setSizedText(lblResultado_, qs(t.Resultado()));
    lblData_->setText(qs(t.Data()));
    // Section texts come before showSized because showSmallerDevices positions each link under the
    // choice box that fillSectionTexts sizes and places.
    fillSectionTexts(0);
    fillSectionTexts(1);
    showSized();
    fillWhatIf();

    setPicture(button(QStringLiteral("imgbtVoltar")), t.btVoltar());
    setPicture(button(QStringLiteral("imgbtAjuda")), t.btAjuda());
    setPicture(button(QStringLiteral("imgbtPara")), t.btPara());
    setPicture(button(QStringLiteral("imgbtImprimir")), t.btImprimir());
    // The restart button's picture comes from a separate "BOTOES" text set, loaded in the record's
    // language.
    clsPelgo_Geral buttons;
    buttons.CarregaXML(pelgo().Idioma(), "BOTOES");
    setPicture(button(QStringLiteral("imgbtVoltarInicio")), buttons.GetTextosPelgo("BTVOLTARINICIO"));
}

void frmEtapa6::showSized()
{
    showResults(step_->ramp(), step_->currentLimit());
    showSmallerDevices();
    // The summary comes before the warnings because showWarnings finds the summary value labels by
    // name, and showGroup creates them.
    showSummary(step_->summary(pelgo()));
    showWarnings(step_->warnings());
}

void frmEtapa6::fillSectionTexts(int index)
{
    const clsEtapa6& t = step_->texts();
    Section& s = sections_[index];
    setSizedText(s.title, qs(index == 0 ? t.PartidaRampaTencao() : t.PartidaLimitacaoCorrente()));
    setSizedText(s.modelCaption, qs(t.TModelo() + ": "));
    setSizedText(s.saving, qs(t.Economia()));
    setSizedText(s.response, qs(t.RespostaMotor()));
    // The first result line differs by method: the pedestal voltage for the ramp, the current
    // limit for the other card.
    setSizedText(s.captions[0], dashed(index == 0 ? t.TPedestalTencao() : t.TLimitacaoCorrente()));
    setSizedText(s.captions[1], dashed(t.TTempoAceleracao()));
    setSizedText(s.captions[2], dashed(t.TCorrenteEficazPartida()));
    setPicture(findChild<ImageButton*>(indexed("imgbtRed", index)), t.btRed());
    setPicture(static_cast<ImageButton*>(s.graphs), index == 0 ? t.GraficoRampaTensao() : t.GraficoLimitacaoCorrente());

    const QString language = qs(pelgo().Idioma());
    const QString choose = shellText(language, "FESCOLHERDISPOSITIVO", QStringLiteral("Choose this device"));
    // The short caption fits under the card's buttons, clear of the result
    // lines on the left; the tip and the reader say it whole.
    s.choose->setText(shellText(language, "FESCOLHER", QStringLiteral("Choose")));
    s.choose->setToolTip(choose);
    s.choose->setAccessibleName(choose + QStringLiteral(": ") + s.title->text());
    s.choose->adjustSize();
    // Right edge aligned with the graph button's right edge (right() + 1 − width gives the left),
    // kChooseGap below it.
    s.choose->move(s.graphs->geometry().right() + 1 - s.choose->width(), s.graphs->geometry().bottom() + kChooseGap);
}

void frmEtapa6::showResults(const wizard::MethodResult& ramp, const wizard::MethodResult& currentLimit)
{
    showSection(0, ramp);
    showSection(1, currentLimit);
}

void frmEtapa6::showSection(int index, const wizard::MethodResult& result)
{
    Section& s = sections_[index];
    // Wrapping is cleared before sizing, so a label wrapped by an earlier result is measured on
    // one line again.
    s.model->setWordWrap(false);
    setSizedText(s.model, qs(result.model));
    s.model->setToolTip(qs(result.reference));
    placeAfter(s.modelCaption, s.model);
    // Without a model the label holds a sentence, not a designation: it
    // wraps in the room the card's buttons leave.
    const int room = s.graphs->x() - kPadding / 2 - s.model->x();
    if (!result.available && s.model->width() > room) {
        s.model->setWordWrap(true);
        s.model->resize(room, s.model->heightForWidth(room));
    }
    setSizedText(s.modelTarvo06, qs(result.modelTarvo06));
    s.modelTarvo06->setToolTip(qs(result.referenceTarvo06));
    // The Tarvo06 line follows directly under the model, whatever height wrapping gave it.
    s.modelTarvo06->move(s.model->x(), s.model->y() + s.model->height());

    const std::string values[] = {result.settingText(), result.timeText(), result.rmsCurrentText()};
    for (std::size_t line = 0; line < 3; ++line) {
        setSizedText(s.values[line], qs(values[line]));
        placeAfter(s.captions[line], s.values[line]);
    }
    s.graphs->setVisible(result.available);
    s.saving->setVisible(result.savingsAvailable);
    // Only a method with a model has a device to order.
    s.choose->setVisible(result.available);
    // Kept for openEnergySaving, which passes the clicked card's value to the dialog.
    powerDifference_[index] = result.dissipatedPowerDifference;
    // Reapplies the host's choice, since this card's box may just have been shown or hidden.
    showChoice();
}

void frmEtapa6::chooseDevice(int index, bool checked)
{
    // The host keeps the chosen method. wizard::toggledChoice works out the new one from the
    // current choice, this card's method and the new check state.
    host().setChosenMethod(wizard::toggledChoice(host().chosenMethod(), methodOf(index), checked));
    showChoice();
}

void frmEtapa6::showChoice()
{
    const auto chosen = host().chosenMethod();
    for (int index = 0; index < 2; ++index) {
        QCheckBox* box = sections_[index].choose;
        // Blocking signals keeps setChecked from firing toggled, which would call chooseDevice
        // again. At most one box ends up checked, because one method is compared against both
        // cards.
        const QSignalBlocker quiet(box);
        box->setChecked(chosen == methodOf(index));
    }
}

void frmEtapa6::showSmallerDevices()
{
    // Sweeps every setting of both methods on each call, so a what-if resizing gets fresh offers.
    const wizard::SettingSweep sweep = wizard::sweepSettings(pelgo());
    const wizard::ExplorerTexts texts(pelgo().Idioma());
    setSizedText(lblExplorar_, qs(texts.explore()));
    // Re-placed after the explore text is set, because the link's width follows its text.
    placeCardLinks();
    const wizard::MethodSweep* methods[] = {&sweep.ramp, &sweep.currentLimit};
    for (int index = 0; index < 2; ++index) {
        Section& s = sections_[index];
        s.smaller->show(wizard::smallerDeviceOffer(*methods[index], texts), texts.useSetting(),
                        s.frame->width() - 2 * kPadding);
        // The link joins the card's actions, right-aligned under its buttons
        // and the choice box.
        LinkLabel* link = s.smaller->link();
        link->move(s.graphs->geometry().right() + 1 - link->width(), s.choose->geometry().bottom() + kChooseGap);
    }
}

void frmEtapa6::useSetting(int index, double setting)
{
    const wizard::FieldMessage refused = wizard::imposeSetting(
        pelgo(), index == 0 ? StartMethod::RampaTensao : StartMethod::LimitacaoCorrente, setting);
    if (!refused.ok()) {
        frmDialog::mostra(this, QString(), qs(refused.message));
        return;
    }
    leaveUnloaded(wizard::screens::Results);
}

void frmEtapa6::showSummary(const wizard::DataSummary& summary)
{
    const clsEtapa6& t = step_->texts();
    setSizedText(lblResumoDados_, qs(t.ResumoDados()));
    setSizedText(lblMotor_, qs(t.Motor()));
    setSizedText(lblGerais_, qs(t.Gerais()));
    setSizedText(lblCarga_, qs(t.Carga()));

    // Two columns: the motor, and the installation above the load. The
    // second column starts after the longest motor line, with what is left
    // of the card between them; a value too long for it wraps.
    const int inner = fraResumoDados_->width() - 2 * kPadding;
    constexpr int kGroupsTop = 26;
    const int motorWidth = showGroup(lblMotor_, summary.motor, kPadding, kGroupsTop, inner).width();
    // This first pass only measures, at left 0. The real placement follows once the motor width is
    // known.
    const int secondWidth = std::max(showGroup(lblGerais_, summary.installation, 0, kGroupsTop, inner).width(),
                                     showGroup(lblCarga_, summary.load, 0, kGroupsTop, inner).width());
    const int room = inner - motorWidth - secondWidth;
    const int second = kPadding + motorWidth + std::max(kColumnGap, room / 2);
    const int secondRoom = kPadding + inner - second;
    const QRect installation = showGroup(lblGerais_, summary.installation, second, kGroupsTop, secondRoom);
    // The load group starts 5 below the installation group's bottom, so a wrapped installation
    // value pushes it down.
    showGroup(lblCarga_, summary.load, second, installation.bottom() + 5, secondRoom);
}

// Lays a group out in reading order, creating each line's caption and value label once, by name,
// and reusing them on later calls. Rows are at least kSummaryStep tall, or as tall as a wrapped
// value.
QRect frmEtapa6::showGroup(QLabel* title, const std::vector<wizard::SummaryLine>& lines, int left, int top, int room)
{
    title->move(left, top);
    int width = title->width();
    int bottom = top + title->height() + 1;
    int rowTop = bottom;
    int rowEnd = left;
    for (const wizard::SummaryLine& line : lines) {
        QLabel* caption = fraResumoDados_->findChild<QLabel*>(qs("lblT" + line.control));
        if (!caption)
            caption = roleLabel(fraResumoDados_, qs("lblT" + line.control), TextRole::SmallCaption);
        QLabel* value = fraResumoDados_->findChild<QLabel*>(qs("lbl" + line.control));
        if (!value)
            value = roleLabel(fraResumoDados_, qs("lbl" + line.control), TextRole::SmallValue);
        value->setWordWrap(false);
        setSizedText(caption, qs(line.caption));
        setSizedText(value, qs(line.value));
        // A sameRow line continues the current row only when that row already holds a line; rowEnd
        // starts at left, so a group's first line always opens a row.
        if (line.sameRow && rowEnd > left) {
            caption->move(rowEnd + kRowGap, rowTop);
        } else {
            rowTop = bottom;
            caption->move(left, rowTop);
        }
        // For example, room 300, caption at offset 0 and 120 wide, value 220: 340 exceeds 300, so
        // the value wraps at 300 − 0 − 120 = 180. It never wraps narrower than 40.
        if (caption->x() - left + caption->width() + value->width() > room) {
            value->setWordWrap(true);
            const int valueWidth = std::max(room - (caption->x() - left) - caption->width(), 40);
            value->resize(valueWidth, value->heightForWidth(valueWidth));
        }
        placeAfter(caption, value);
        // Wrapping can change the value's height, so its top is set back to the caption's row.
        value->move(value->x(), caption->y());
        rowEnd = value->x() + value->width();
        width = std::max(width, rowEnd - left);
        bottom = std::max(bottom, rowTop + std::max(kSummaryStep, value->height()));
    }
    return QRect(left, top, width, bottom - top);
}

void frmEtapa6::showWarnings(const std::vector<wizard::Warning>& warnings)
{
    // With no warnings the notice is hidden and nothing in the summary is marked.
    lblAvisos_->setVisible(!warnings.empty());
    if (warnings.empty())
        return;
    QStringList messages;
    for (const wizard::Warning& warning : warnings) {
        messages << qs(warning.message);
        if (warning.control.empty())
            continue;
        // A line two warnings concern (the by-pass of two models) shows both.
        if (auto* value = fraResumoDados_->findChild<QLabel*>(qs("lbl" + warning.control))) {
            const QString earlier = value->toolTip();
            markWarned(value, (earlier.isEmpty() ? QString() : earlier + QStringLiteral("\n\n")) + qs(warning.message));
        }
    }
    warningsHeading_ = qs(wizard::warningsHeading(pelgo().Idioma()));
    warningsText_ = messages.join(QStringLiteral("\n\n"));
    // The notice reads like "⚠ heading (2)"; the full messages go in its tool tip and in the
    // dialog that openWarnings opens.
    setSizedText(lblAvisos_, QStringLiteral("\u26A0 %1 (%2)").arg(warningsHeading_).arg(warnings.size()));
    lblAvisos_->setToolTip(warningsText_);
    // The date is right-aligned in a wider label, so its visible left edge comes from the text's
    // advance. The notice ends kNoticeGap before it and is centred on the date's row.
    const int dateLeft = lblData_->geometry().right() + 1 - lblData_->fontMetrics().horizontalAdvance(lblData_->text());
    lblAvisos_->move(dateLeft - kNoticeGap - lblAvisos_->width(),
                     lblData_->y() + (lblData_->height() - lblAvisos_->height()) / 2);
}

void frmEtapa6::openWarnings()
{
    frmDialog::mostra(this, warningsHeading_, warningsText_);
}

void frmEtapa6::openExplorer()
{
    // At most one explorer is open: the QPointer empties when the delete-on-close window goes, and
    // the next click builds a new one.
    if (explorer_) {
        explorer_->raise();
        explorer_->activateWindow();
        return;
    }
    const clsEtapa6& t = step_->texts();
    explorer_ = new frmExplorador(this, wizard::ExplorerTexts(pelgo().Idioma()), wizard::settingCharts(pelgo()),
                                  {qs(t.PartidaRampaTencao()), qs(t.PartidaLimitacaoCorrente())});
    explorer_->setAttribute(Qt::WA_DeleteOnClose);
    connect(explorer_, &frmExplorador::settingChosen, this, [this](int index, double setting) {
        // The explorer closes before useSetting runs, which may leave this screen.
        explorer_->close();
        guarded([this, index, setting] { useSetting(index, setting); });
    });
    explorer_->show();
    explorer_->raise();
    explorer_->activateWindow();
}

bool frmEtapa6::withDutySteps(const std::function<void(wizard::WhatIf&)>& action)
{
    // Steps 4 and 5 are the screens numbered LastInput − 1 and LastInput. The cast gives null when
    // a screen is not loaded or is another type.
    auto* load = dynamic_cast<StepScreen<wizard::Etapa4>*>(host().loadedScreen(wizard::screens::LastInput - 1));
    auto* installation = dynamic_cast<StepScreen<wizard::Etapa5>*>(host().loadedScreen(wizard::screens::LastInput));
    if (!load || !installation || !load->stepClass() || !installation->stepClass())
        return false;
    // Nested enter calls open both steps together, so WhatIf edits them through their screens.
    // Once both screens and steps exist, true is returned whatever enter yields.
    load->enter([&](wizard::Etapa4& loadStep) {
        return installation->enter([&](wizard::Etapa5& installationStep) {
            wizard::WhatIf whatIf(loadStep, installationStep);
            action(whatIf);
            return true;
        });
    });
    return true;
}

void frmEtapa6::connectWhatIf()
{
    using wizard::WhatIf;
    // Each panel signal turns into a DutyChange that applies one field to the steps and the
    // record, returning the refusal, if any.
    connect(whatIfPanel_, &WhatIfPanel::startsPerHourChosen, this, [this](int index) {
        changeDuty([index](WhatIf& w, clsPelgo& r) { return w.setStartsPerHour(index, r); });
    });
    connect(whatIfPanel_, &WhatIfPanel::temperatureChosen, this, [this](int index) {
        changeDuty([index](WhatIf& w, clsPelgo& r) { return w.setTemperature(index, r); });
    });
    connect(whatIfPanel_, &WhatIfPanel::altitudeChosen, this, [this](int index) {
        changeDuty([index](WhatIf& w, clsPelgo& r) { return w.setAltitude(index, r); });
    });
    // Typed numbers reach the step in the regional form its fields are typed in.
    connect(whatIfPanel_, &WhatIfPanel::inertiaTyped, this, [this](double multiple) {
        changeDuty([multiple](WhatIf& w, clsPelgo& r) { return w.setInertiaMultiple(wizard::shown(multiple), r); });
    });
    connect(whatIfPanel_, &WhatIfPanel::dutyFactorTyped, this, [this](double percent) {
        changeDuty([percent](WhatIf& w, clsPelgo& r) { return w.setDutyFactor(wizard::shown(percent), r); });
    });
}

void frmEtapa6::changeDuty(const DutyChange& change)
{
    guarded([&] {
        wizard::FieldMessage refused;
        wizard::WhatIf::Values before;
        if (!withDutySteps([&](wizard::WhatIf& whatIf) {
                // The old values are taken in the same pass as the change, so restore can put them
                // back.
                before = whatIf.values();
                refused = change(whatIf, pelgo());
            }))
            return;
        if (!refused.ok()) {
            whatIfPanel_->showMessage(refused.message);
            return;
        }
        // A new Etapa6 is built from the changed record. step_ is replaced only when it sizes, so
        // a failure leaves the shown results as they were.
        auto sized = std::make_unique<wizard::Etapa6>(pelgo());
        if (!sized->sized()) {
            whatIfPanel_->showMessage(sized->failureMessage());
            // The steps go back to their earlier values, so screens and record match the results
            // still shown.
            withDutySteps([&](wizard::WhatIf& whatIf) { whatIf.restore(before, pelgo()); });
            return;
        }
        whatIfPanel_->showMessage("");
        step_ = std::move(sized);
        showSized();
    });
}

void frmEtapa6::fillWhatIf()
{
    const bool offered = withDutySteps([&](wizard::WhatIf& whatIf) {
        const clsEtapa6& t = step_->texts();
        const wizard::ExplorerTexts texts(pelgo().Idioma());
        // The six labels are the panel heading, starts per hour, temperature, altitude, inertia
        // and duty factor, in that order.
        whatIfPanel_->show(whatIf, whatIf.inertiaMultiple(pelgo()),
                           {texts.whatIf(), t.TNumeroPartidasHora(), t.TTemperatura(), t.TAltitude(),
                            t.TMomentoInercia(), texts.dutyFactor()});
    });
    lblESe_->setVisible(offered);
    // The panel stays open across refills only if it was already open; otherwise the summary
    // shows.
    showWhatIf(offered && !whatIfPanel_->isHidden());
}

void frmEtapa6::showWhatIf(bool shown)
{
    whatIfPanel_->setVisible(shown);
    // The panel and the summary share one place, so exactly one of them is visible.
    fraResumoDados_->setVisible(!shown);
    const clsEtapa6& t = step_->texts();
    // The link names the card a click would bring back: the summary title while the panel shows,
    // the what-if text otherwise.
    setSizedText(lblESe_, shown ? qs(t.ResumoDados()) : qs(wizard::ExplorerTexts(pelgo().Idioma()).whatIf()));
    placeCardLinks();
}

void frmEtapa6::placeCardLinks()
{
    // On the title row of the card below the results (the summary or the
    // what-if card, which share a place), at its right end.
    const QRect below = fraResumoDados_->geometry();
    int right = below.right() + 1 - kPadding;
    // Placed right to left; a hidden what-if link is skipped, so the explore link takes the right
    // end. For example, a frame ending at 677 gives right 664; a 60-wide link goes at 604, and the
    // next one ends at 580.
    for (LinkLabel* link : {lblESe_, lblExplorar_}) {
        if (link->isHidden() && link == lblESe_)
            continue;
        link->move(right - link->width(), below.top() + 10);
        // Raised so the links stay on top of whichever card frame shares their row.
        link->raise();
        right = link->x() - kExploreGap;
    }
}

void frmEtapa6::openEnergySaving(int index)
{
    // The dialog is built once and kept; if it fails to load, the click does nothing.
    if (!energySaving_)
        energySaving_ = new frmCalculoEconomia(this, qs(pelgo().Idioma()), qs(pelgo().Mercado()));
    if (!energySaving_->loaded())
        return;
    energySaving_->setDiferencaPotenciaDissipada(powerDifference_[index]);
    energySaving_->showBeside(this);
}

void frmEtapa6::back()
{
    // The wizard picks the previous screen's number from the record.
    const int target = wizard::Etapa6::back(pelgo());
    leaveUnloaded(target);
}

void frmEtapa6::startAgain()
{
    // The sizing on screen is given up: unsaved changes are asked about first.
    if (!host().confirmLeave())
        return;
    const int target = wizard::Etapa6::startAgain(pelgo());
    // Every input screen is unloaded, so the new sizing starts from freshly loaded steps.
    for (int step = wizard::screens::FirstInput; step <= wizard::screens::LastInput; ++step)
        host().unload(step);
    leaveUnloaded(target);
}

} // namespace pelgo::app
