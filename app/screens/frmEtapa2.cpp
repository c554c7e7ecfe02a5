/*
 * Builds step 2: six rows of motor data. Five entries are bound to numeric members of the step,
 * and the service-factor row holds two lists, the second of them starting hidden. bind sets the
 * captions and the inertia unit once and ties each control to the step. Leaving the power-factor
 * or efficiency field also runs a step method. On every refresh, the second list is shown only
 * when the step's answerVisible is true.
 */
#include "frmEtapa2.h"

namespace pelgo::app {

namespace {
constexpr int kFieldWidth = 1500;
// Unit labels start 90 past the 1500-wide fields, at kFieldLeft + 1590.
constexpr int kUnitLeft = kFieldLeft + kFieldWidth + 90;
} // namespace

frmEtapa2::frmEtapa2(ScreenHost& host, int number)
    : StepScreen(host, number)
{
    setObjectName(QStringLiteral("frmEtapa2"));
    addHeading(QStringLiteral("lblTDadosdoMotor"), 840, 1920, 8000);

    addCaption(QStringLiteral("lblTFatorPotencia"), rowTop(0));
    txtFatorPotencia_ = addTextBox(QStringLiteral("txtFatorPotencia"), kFieldLeft, rowTop(0), kFieldWidth);
    addFixedLabel(QStringLiteral("pu"), kUnitLeft, rowTop(0));
    addCaption(QStringLiteral("lblTRendimento"), rowTop(1));
    txtRendimento_ = addTextBox(QStringLiteral("txtRendimento"), kFieldLeft, rowTop(1), kFieldWidth);
    addFixedLabel(QStringLiteral("%"), kUnitLeft, rowTop(1));
    addCaption(QStringLiteral("lblTCorrenteNominal"), rowTop(2));
    txtCorrenteNominal_ = addTextBox(QStringLiteral("txtCorrenteNominal"), kFieldLeft, rowTop(2), kFieldWidth);
    addFixedLabel(QStringLiteral("A"), kUnitLeft, rowTop(2));
    addCaption(QStringLiteral("lblTFatorServico"), rowTop(3));
    cmbFatorServico_ = addList(QStringLiteral("cmbFatorServico"), kFieldLeft, rowTop(3), kFieldWidth);
    // The answer list occupies the unit column of the service-factor row and is 4400 wide.
    cmbeu_ = addList(QStringLiteral("cmbeu"), kUnitLeft, rowTop(3), 4400);
    // Stays hidden until the refresh callback finds answerVisible true.
    cmbeu_->hide();
    addCaption(QStringLiteral("lblTTempoRotorBloqueado"), rowTop(4));
    txtTempoRotorBloqueado_ = addTextBox(QStringLiteral("txtTempoRotorBloqueado"), kFieldLeft, rowTop(4), kFieldWidth);
    addFixedLabel(QStringLiteral("s"), kUnitLeft, rowTop(4));
    addCaption(QStringLiteral("lblTMomentoInerciaJ"), rowTop(5));
    txtMomentoInerciaJ_ = addTextBox(QStringLiteral("txtMomentoInerciaJ"), kFieldLeft, rowTop(5), kFieldWidth);
    // The inertia unit is a label filled from the step in bind, not fixed text like the other
    // units.
    lblUnidadeInercia_ = addLabel(QStringLiteral("lblUnidadeInercia"), kUnitLeft, rowTop(5), 1500);
    finishControls();
}

void frmEtapa2::bind()
{
    const auto& texts = step().texts();
    setCaption(QStringLiteral("lblTDadosdoMotor"), texts.TDadosdoMotor());
    setCaption(QStringLiteral("lblTFatorPotencia"), texts.TFatorPotencia());
    setCaption(QStringLiteral("lblTRendimento"), texts.TRendimento());
    setCaption(QStringLiteral("lblTCorrenteNominal"), texts.TCorrenteNominal());
    setCaption(QStringLiteral("lblTFatorServico"), texts.tFatorServico());
    setCaption(QStringLiteral("lblTTempoRotorBloqueado"), texts.TTempoRotorBloqueado());
    setCaption(QStringLiteral("lblTMomentoInerciaJ"), texts.TMomentoInerciaJ());
    // Written once at bind, not on refresh.
    lblUnidadeInercia_->setText(qs(step().inertiaUnit()));

    auto& s = step();
    Binding& b = binding();
    // s is captured by reference in the lambdas below, so the step must outlive the binding.
    b.text(txtFatorPotencia_, s.powerFactor);
    b.text(txtRendimento_, s.efficiency);
    b.text(txtCorrenteNominal_, s.ratedCurrent);
    b.choice(cmbFatorServico_, s.serviceFactors(), [&s](int i) { s.chooseServiceFactor(i); });
    b.choice(cmbeu_, s.answers(), [&s](int i) { s.chooseAnswer(i); });
    b.text(txtTempoRotorBloqueado_, s.lockedRotorTime);
    b.text(txtMomentoInerciaJ_, s.inertia);
    // Only these two fields call a step method on leaving; the other entries just carry their
    // bound value.
    b.onLeave(txtFatorPotencia_, [&s] { s.leavePowerFactor(); });
    b.onLeave(txtRendimento_, [&s] { s.leaveEfficiency(); });
    // Refresh decides the visibility of the answer list after every handler.
    b.onRefresh([this] { cmbeu_->setVisible(step().answerVisible()); });
}

} // namespace pelgo::app
