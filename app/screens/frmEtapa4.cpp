/*
 * Builds step 4 with application data in six rows at fixed positions, a row of load-torque points
 * at kSpeedPoints speeds, a note and a chart box. bind sets the captions, including the language's
 * load-torque symbol, and binds each entry and list to the step. On every refresh it puts the
 * step's message in the screen's message box and redraws the load curve from the step's chart
 * data.
 */
#include "frmEtapa4.h"

#include "charts/PictureBox.h"
#include "charts/StepCharts.h"
#include "kit/Palette.h"

#include "pelgo/wizard/Symbols.h"

#include <QTextEdit>

namespace pelgo::app {

namespace {
constexpr int kPointsLeft = 1320;
constexpr int kPointStep = 570;
// Point k starts at 1320 + 570 * k and is 555 wide, leaving 15 between points; k = 4, for example,
// starts at 3600.
constexpr int kPointWidth = 555;
} // namespace

frmEtapa4::frmEtapa4(ScreenHost& host, int number)
    : StepScreen(host, number)
{
    setObjectName(QStringLiteral("frmEtapa4"));
    addHeading(QStringLiteral("lblTDadosAplicacao"), 840, 1920, 6255);

    // Rows are laid out by hand at 2370, 2760, 3165, 3570, 3960 and 4350, with captions beside
    // fields starting at 3720.
    addCaption(QStringLiteral("lblTTipoCarga"), 2370);
    cmbTipoCarga_ = addList(QStringLiteral("cmbTipoCarga"), 3720, 2370, 4650);
    addCaption(QStringLiteral("lblTReferenciAplicacao"), 2760);
    txtReferenciaAplicacao_ = addTextBox(QStringLiteral("txtReferenciaAplicacao"), 3720, 2760, 2535);
    addCaption(QStringLiteral("lblTInerciaCarga"), 3165);
    txtInerciaEixoMotor_ = addTextBox(QStringLiteral("txtInerciaEixoMotor"), 3720, 3165, 975);
    // Unit lists start at 4800, which is 105 past the end of the 975-wide value boxes.
    cmbUnidadeInercia_ = addList(QStringLiteral("cmbUnidadeInercia"), 4800, 3165, 1740);
    addCaption(QStringLiteral("lblTNumeroPartidasHora"), 3570);
    cmbNumeroPartidasHora_ = addList(QStringLiteral("cmbNumeroPartidasHora"), 3720, 3570, 975);
    addCaption(QStringLiteral("lblTIntervaloEntrePartidas"), 3960);
    txtIntervaloPartidas_ = addTextBox(QStringLiteral("txtIntervaloPartidas"), 3720, 3960, 975);
    cmbUnidadeIntervaloPartidas_ = addList(QStringLiteral("cmbUnidadeIntervaloPartidas"), 4800, 3960, 1740);
    addCaption(QStringLiteral("lblTFatorUtilizacao"), 4350);
    txtFatorUtilizacao_ = addTextBox(QStringLiteral("txtFatorUtilizacao"), 3720, 4350, 975);
    addFixedLabel(QStringLiteral("%"), 4800, 4350);

    // Object names follow the Label2(n) pattern: 15 for the header, 14 for the symbol, and k + 3
    // for the speed labels. bind finds the symbol label by its name.
    addFixedLabel(QStringLiteral("n(%)"), 720, 4950)->setObjectName(QStringLiteral("Label2(15)"));
    // The load torque's symbol in the language, set when the texts are read.
    addFixedLabel(QString(), 720, 5280, kPointsLeft - 720)->setObjectName(QStringLiteral("Label2(14)"));
    // Each speed label and its torque cell share the same left edge and width, so every cell sits
    // under its speed.
    for (int k = 0; k < wizard::kSpeedPoints; ++k) {
        const int left = kPointsLeft + k * kPointStep;
        QLabel* speed = addFixedLabel(QString::number(10 * k), left, 4950, kPointWidth);
        speed->setObjectName(QStringLiteral("Label2(%1)").arg(k + 3));
        speed->setAlignment(Qt::AlignCenter);
        fltCCN_[k] = addGridBox(qs(wizard::Etapa4::torqueField(k)), left, 5280, kPointWidth);
    }
    // The note is 480 high and wraps, so a long text in the language stays inside it.
    QLabel* note = addLabel(QStringLiteral("lblTextoEtapa4"), 720, 5640, 9600, 480);
    note->setProperty("note", true);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    picGrafico_ = new PictureBox(body());
    picGrafico_->setObjectName(QStringLiteral("picGrafico"));
    picGrafico_->setBackColor(palette::pictureBack);
    // The chart sits right of the value rows and ends above the point row.
    place(picGrafico_, 6720, 2790, 3600, 2130);
    finishControls();
}

void frmEtapa4::bind()
{
    const auto& texts = step().texts();
    setCaption(QStringLiteral("lblTDadosAplicacao"), texts.TDadosAplicacao());
    setCaption(QStringLiteral("lblTTipoCarga"), texts.TTipoCarga());
    setCaption(QStringLiteral("lblTReferenciAplicacao"), texts.TReferenciAplicacao());
    setCaption(QStringLiteral("lblTInerciaCarga"), texts.TInerciaCarga());
    setCaption(QStringLiteral("lblTNumeroPartidasHora"), texts.TNumeroPartidasHora());
    setCaption(QStringLiteral("lblTIntervaloEntrePartidas"), texts.TIntervaloEntrePartidas());
    setCaption(QStringLiteral("lblTFatorUtilizacao"), texts.TFatorUtilizacao());
    setCaption(QStringLiteral("lblTextoEtapa4"), texts.TextoEtapa4());
    // Found through the Label2(14) name set in the constructor.
    setCaption(QStringLiteral("Label2(14)"), wizard::RatioSymbols::of(step().language()).loadTorque);

    auto& s = step();
    Binding& b = binding();
    // s is captured by reference in the choose lambdas, so the step must outlive the binding.
    b.choice(cmbTipoCarga_, s.loadTypes(), [&s](int i) { s.chooseLoadType(i); });
    b.text(txtReferenciaAplicacao_, s.reference);
    b.text(txtInerciaEixoMotor_, s.inertia);
    b.choice(cmbUnidadeInercia_, s.inertiaUnits(), [&s](int i) { s.chooseInertiaUnit(i); });
    b.choice(cmbNumeroPartidasHora_, s.startsPerHour(), [&s](int i) { s.chooseStartsPerHour(i); });
    b.text(txtIntervaloPartidas_, s.interval);
    b.choice(cmbUnidadeIntervaloPartidas_, s.intervalUnits(), [&s](int i) { s.chooseIntervalUnit(i); });
    b.text(txtFatorUtilizacao_, s.dutyFactor);
    for (int k = 0; k < wizard::kSpeedPoints; ++k) {
        // Each cell is bound to the matching element of the step's torquePoints.
        b.text(fltCCN_[k], s.torquePoints[k]);
        b.onLeave(fltCCN_[k], [] {}); // the refresh that follows redraws the chart
    }
    b.onRefresh([this] {
        // The step's message replaces the text of the base screen's message box on every refresh.
        messageBox()->setPlainText(qs(step().message()));
        // The curve caption is read from the texts on each redraw, together with the step's chart
        // data.
        drawLoadCurve(*picGrafico_, qs(step().texts().TConjugadoCarga()), step().chart());
    });
}

} // namespace pelgo::app
