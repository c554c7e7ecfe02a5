/*
 * Builds step 1 in two phases. The constructor creates a heading, then captions with lists and
 * labels in seven rows. bind later fills the captions from the step's texts and ties each list to
 * the step's option list and its choose method. The standard is set once from the program object.
 * The rated frequency is rewritten from the step on every refresh of the binding.
 */
#include "frmEtapa1.h"

#include "pelgo/clsPelgo.h"

namespace pelgo::app {

frmEtapa1::frmEtapa1(ScreenHost& host, int number)
    : StepScreen(host, number)
{
    setObjectName(QStringLiteral("frmEtapa1"));
    addHeading(QStringLiteral("lblTDadosdoMotor"), 840, 1920, 8000);

    addCaption(QStringLiteral("lblTTipoMotorL"), rowTop(0));
    cmbTipoMotor_ = addList(QStringLiteral("cmbTipoMotor"), kFieldLeft, rowTop(0), 5400);
    addCaption(QStringLiteral("lblTNorma"), rowTop(1));
    lblNorma_ = addLabel(QStringLiteral("lblNorma"), kFieldLeft, rowTop(1), 3000);
    addCaption(QStringLiteral("lblTNumeroPolos"), rowTop(2));
    cmbNumeroPolos_ = addList(QStringLiteral("cmbNumeroPolos"), kFieldLeft, rowTop(2), 1095);
    addCaption(QStringLiteral("lblTCategoria"), rowTop(3));
    cmbCategoria_ = addList(QStringLiteral("cmbCategoria"), kFieldLeft, rowTop(3), 1095);
    addCaption(QStringLiteral("lblTFrequenciaNominal"), rowTop(4));
    lblFrequenciaNominal_ = addLabel(QStringLiteral("lblFrequenciaNominal"), kFieldLeft, rowTop(4), 1500);
    addCaption(QStringLiteral("lblTTensaoNominal"), rowTop(5));
    cmbTensaoNominal_ = addList(QStringLiteral("cmbTensaoNominal"), kFieldLeft, rowTop(5), 1095);
    // The volt unit is fixed text, 1180 right of the field start, which is 85 past the end of the
    // 1095-wide list.
    addFixedLabel(QStringLiteral("V"), kFieldLeft + 1180, rowTop(5));
    addCaption(QStringLiteral("lblTPotenciaNominal"), rowTop(6));
    cmbPotenciaNominal_ = addList(QStringLiteral("cmbPotenciaNominal"), kFieldLeft, rowTop(6), 1095);
    // The unit list uses the same 1180 offset on the power row as the V label does on the voltage
    // row.
    cmbunidadepotencianominal_ = addList(QStringLiteral("cmbunidadepotencianominal"), kFieldLeft + 1180, rowTop(6), 1095);
    finishControls();
}

void frmEtapa1::bind()
{
    const auto& texts = step().texts();
    // Captions are found by object name, so these strings must match the names given in the
    // constructor.
    setCaption(QStringLiteral("lblTDadosdoMotor"), texts.TDadosdoMotor());
    setCaption(QStringLiteral("lblTTipoMotorL"), texts.TTipoMotorL());
    setCaption(QStringLiteral("lblTNorma"), texts.TNorma());
    setCaption(QStringLiteral("lblTNumeroPolos"), texts.TNumeroPolos());
    setCaption(QStringLiteral("lblTCategoria"), texts.TCategoria());
    setCaption(QStringLiteral("lblTFrequenciaNominal"), texts.TFrequenciaNominal());
    setCaption(QStringLiteral("lblTTensaoNominal"), texts.TTensaoNominal());
    setCaption(QStringLiteral("lblTPotenciaNominal"), texts.TPotenciaNominal());
    // The standard comes from the program object and is written only here, not on refresh.
    lblNorma_->setText(qs(pelgo().Norma()));

    auto& s = step();
    Binding& b = binding();
    // Each lambda passes the chosen index to the matching choose method. s is captured by
    // reference, so the step must outlive these bindings.
    b.choice(cmbTipoMotor_, s.lines(), [&s](int i) { s.chooseLine(i); });
    b.choice(cmbNumeroPolos_, s.poles(), [&s](int i) { s.choosePoles(i); });
    b.choice(cmbCategoria_, s.categories(), [&s](int i) { s.chooseCategory(i); });
    b.choice(cmbTensaoNominal_, s.voltages(), [&s](int i) { s.chooseVoltage(i); });
    b.choice(cmbPotenciaNominal_, s.powers(), [&s](int i) { s.choosePower(i); });
    b.choice(cmbunidadepotencianominal_, s.units(), [&s](int i) { s.chooseUnit(i); });
    // The frequency label has no binding of its own; this callback is its only update.
    b.onRefresh([this] { lblFrequenciaNominal_->setText(qs(step().frequencyText())); });
}

} // namespace pelgo::app
