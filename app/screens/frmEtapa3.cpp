/*
 * Builds step 3 with three ratio entries under the rated torque, an estimate button and a chart
 * box. It also builds a grid of torque and current points at kSpeedPoints speeds, each cell bound
 * to an element of the step's point arrays. Leaving any ratio entry or pressing the button runs
 * the step's estimate through the binding. Every refresh redraws the chart from chartCurves with
 * the language's ratio symbols. The empty leave handlers on the grid cells exist only to cause
 * that refresh.
 */
#include "frmEtapa3.h"

#include "charts/PictureBox.h"
#include "charts/StepCharts.h"
#include "kit/ImageButton.h"
#include "kit/Palette.h"

#include "pelgo/wizard/Fields.h"
#include "pelgo/wizard/Symbols.h"

namespace pelgo::app {

namespace {
constexpr int kValueWidth = 1095;
// Units sit 90 past the 1095-wide value boxes, at kFieldLeft + 1185.
constexpr int kUnitLeft = kFieldLeft + kValueWidth + 90;
// The grid of points: a caption column, then eleven cells.
constexpr int kGridHeaderTop = 4950;
// The torque row is 300 below the speed header, and the current row is 405 below the torque row.
constexpr int kTorqueRowTop = 5250;
constexpr int kCurrentRowTop = 5655;
constexpr int kGridLeft = 2340;
// Cell i starts at 2340 + 735 * i and is 690 wide, leaving 45 between cells; cell 3, for example,
// starts at 4545.
constexpr int kCellStep = 735;
constexpr int kCellWidth = 690;
// Grid captions run from 480 to 60 short of the first cell: 2340 - 480 - 60 = 1800 wide.
constexpr int kGridCaptionWidth = kGridLeft - 480 - 60;
} // namespace

frmEtapa3::frmEtapa3(ScreenHost& host, int number)
    : StepScreen(host, number)
{
    setObjectName(QStringLiteral("frmEtapa3"));
    addHeading(QStringLiteral("lblTDadosdoMotor"), 840, 1920, 9600);

    addCaption(QStringLiteral("lblTConjugadoNominal"), rowTop(0));
    lblConjugadoNominal_ = addLabel(QStringLiteral("lblConjugadoNominal"), kFieldLeft, rowTop(0), 2800);
    addCaption(QStringLiteral("lblTConjugadoRotorBloqueado"), rowTop(1));
    txtConjugadoRotorBloqueado_ = addTextBox(QStringLiteral("txtConjugadoRotorBloqueado"), kFieldLeft, rowTop(1), kValueWidth);
    addFixedLabel(QStringLiteral("pu"), kUnitLeft, rowTop(1));
    addCaption(QStringLiteral("lblTConjugadoMaximo"), rowTop(2));
    txtConjugadoMaximo_ = addTextBox(QStringLiteral("txtConjugadoMaximo"), kFieldLeft, rowTop(2), kValueWidth);
    addFixedLabel(QStringLiteral("pu"), kUnitLeft, rowTop(2));
    addCaption(QStringLiteral("lblTCorrenteRotorBloqueado"), rowTop(3));
    txtCorrenteRotorBloqueado_ = addTextBox(QStringLiteral("txtCorrenteRotorBloqueado"), kFieldLeft, rowTop(3), kValueWidth);
    addFixedLabel(QStringLiteral("pu"), kUnitLeft, rowTop(3));

    // The estimate button sits under the three values it reads.
    imgbtEstimar_ = new ImageButton(body());
    imgbtEstimar_->setObjectName(QStringLiteral("imgbtEstimar"));
    // Raised 30 above row 4's top so it lines up with the rows above.
    place(imgbtEstimar_, kFieldLeft, rowTop(4) - 30, 1650, 435);

    Picture1_ = new PictureBox(body());
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setBackColor(palette::pictureBack);
    // The chart sits to the right of the value rows, above the grid.
    place(Picture1_, 6720, 2400, 3600, 2490);

    addFixedLabel(QStringLiteral("n(%)"), 480, kGridHeaderTop);
    addLabel(QStringLiteral("lblTCCN"), 480, kTorqueRowTop, kGridCaptionWidth);
    addLabel(QStringLiteral("lblTIIN"), 480, kCurrentRowTop, kGridCaptionWidth);
    for (int i = 0; i < wizard::kSpeedPoints; ++i) {
        const int left = kGridLeft + i * kCellStep;
        // Each header shows the speed as 10 * i percent, so i = 5 reads 50.
        QLabel* speed = addFixedLabel(QString::number(10 * i), left, kGridHeaderTop, kCellWidth);
        speed->setAlignment(Qt::AlignCenter);
    }
    // Tab goes along the torque row, then along the current row.
    for (int i = 0; i < wizard::kSpeedPoints; ++i) {
        // Separate loops create every torque cell before any current cell, keeping creation order
        // row by row.
        txtCCN_[i] = addGridBox(qs(wizard::Etapa3::torqueField(i)), kGridLeft + i * kCellStep, kTorqueRowTop, kCellWidth);
    }
    for (int i = 0; i < wizard::kSpeedPoints; ++i) {
        txtIIN_[i] = addGridBox(qs(wizard::Etapa3::currentField(i)), kGridLeft + i * kCellStep, kCurrentRowTop, kCellWidth);
    }
    finishControls();
}

void frmEtapa3::bind()
{
    const auto& texts = step().texts();
    setCaption(QStringLiteral("lblTDadosdoMotor"), texts.TDadosdoMotor());
    setCaption(QStringLiteral("lblTConjugadoNominal"), texts.TConjugadoNominal());
    setCaption(QStringLiteral("lblTConjugadoRotorBloqueado"), texts.TConjugadoRotorBloqueado());
    setCaption(QStringLiteral("lblTConjugadoMaximo"), texts.TConjugadoMaximo());
    setCaption(QStringLiteral("lblTCorrenteRotorBloqueado"), texts.TCorrenteRotorBloqueado());
    setCaption(QStringLiteral("lblTCCN"), texts.TCCN());
    setCaption(QStringLiteral("lblTIIN"), texts.TIIN());
    setPicture(imgbtEstimar_, texts.btEstimar());
    // The rated torque is a label written once at bind from the step's text.
    lblConjugadoNominal_->setText(qs(step().ratedTorqueText()));

    auto& s = step();
    Binding& b = binding();
    // One lambda is shared by the three leave handlers and the button, so all four run the same
    // estimate.
    const auto estimate = [&s] { s.estimate(); };
    for (QLineEdit* value : {txtConjugadoRotorBloqueado_, txtConjugadoMaximo_, txtCorrenteRotorBloqueado_})
        b.onLeave(value, estimate);
    // Each ratio entry gets both a leave handler and a text binding to its step member.
    b.text(txtConjugadoRotorBloqueado_, s.lockedRotorTorque);
    b.text(txtConjugadoMaximo_, s.breakdownTorque);
    b.text(txtCorrenteRotorBloqueado_, s.lockedRotorCurrent);
    for (int i = 0; i < wizard::kSpeedPoints; ++i) {
        b.text(txtCCN_[i], s.torquePoints[i]);
        b.text(txtIIN_[i], s.currentPoints[i]);
        // Leaving a point redraws the chart (every handler is followed by a refresh).
        b.onLeave(txtCCN_[i], [] {});
        b.onLeave(txtIIN_[i], [] {});
    }
    // The button runs estimate through binding().run, the same path as the leave handlers.
    connect(imgbtEstimar_, &QAbstractButton::clicked, this, [this, estimate] { binding().run(estimate); });
    // The symbols are looked up once at bind and captured as QStrings, so the refresh only
    // redraws.
    const wizard::RatioSymbols symbols = wizard::RatioSymbols::of(step().language());
    b.onRefresh([this, torque = qs(symbols.torque), current = qs(symbols.current)] {
        // The chart is redrawn on every refresh from the step's current curves.
        drawMotorCurves(*Picture1_, torque, current, step().chartCurves());
    });
}

} // namespace pelgo::app
