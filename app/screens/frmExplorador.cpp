/*
 * Builds a dialog with two columns, one per starting method: column 0 holds the voltage-ramp chart
 * and column 1 the current-limit chart. Each column has a title, a chart view and a readout label.
 * Moving a chart's cursor rewrites its readout from that chart's sweep points. Choosing a setting
 * is passed on through settingChosen, with the column index. The explorer texts are copied into
 * the dialog so that readouts can still be formatted after the constructor returns.
 */
#include "frmExplorador.h"

#include "SettingChartView.h"
#include "kit/AppText.h"
#include "kit/TextRoles.h"

#include "pelgo/wizard/SettingChart.h"
#include "pelgo/wizard/SmallerDevice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace pelgo::app {

namespace {

constexpr QSize kChartSize{420, 300};

// Turns the explorer texts into the view's captions. The failures list gets one name for each
// StartFailure listed below, appended in the listed order, starting with None.
SettingChartView::Texts chartTexts(const wizard::ExplorerTexts& texts)
{
    SettingChartView::Texts shown{qs(texts.time()),     qs(texts.rmsCurrent()), qs(texts.deviceCurrent()),
                                  qs(texts.setting()),  qs(texts.automatic()),  qs(texts.imposed()),
                                  {}};
    for (const StartFailure failure :
         {StartFailure::None, StartFailure::LoadAboveMotorTorque, StartFailure::Stalls,
          StartFailure::MotorThermalLimit, StartFailure::StartTimeCap, StartFailure::BeyondRange,
          StartFailure::InvalidInput})
        shown.failures.push_back(qs(texts.failure(failure)));
    return shown;
}

} // namespace

frmExplorador::frmExplorador(QWidget* owner, const wizard::ExplorerTexts& texts,
                             const wizard::SettingCharts& charts, const std::array<QString, 2>& methodTitles)
    : QDialog(owner), texts_(texts)
{
    setObjectName(QStringLiteral("frmExplorador"));
    setWindowTitle(qs(texts.title()));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    // The order fixes the index: 0 is the ramp and 1 the current limit, matching methodTitles and
    // the index emitted by settingChosen.
    const wizard::SettingChart* methods[] = {&charts.ramp, &charts.currentLimit};
    for (int index = 0; index < 2; ++index) {
        const auto at = static_cast<std::size_t>(index);
        QLabel* title = roleLabel(this, QStringLiteral("lblMetodo(%1)").arg(index), TextRole::CardTitle);
        title->setText(methodTitles[at]);
        auto* chart = new SettingChartView(this);
        chart->setObjectName(QStringLiteral("picAjustes(%1)").arg(index));
        chart->setMinimumSize(kChartSize);
        chart->setAccessibleName(methodTitles[at]);
        QLabel* readout = roleLabel(this, QStringLiteral("lblLeitura(%1)").arg(index), TextRole::Value);
        readout->setWordWrap(true);
        charts_[at] = chart;
        readouts_[at] = readout;
        grid->addWidget(title, 0, index);
        grid->addWidget(chart, 1, index);
        grid->addWidget(readout, 2, index);
        // index is captured by value, so each chart's signals update and report their own column
        // only.
        connect(chart, &SettingChartView::cursorMoved, this,
                [this, index](std::size_t point) { showReadout(index, point); });
        connect(chart, &SettingChartView::chosen, this,
                [this, index](double setting) { emit settingChosen(index, setting); });
        chart->setChart(*methods[at], chartTexts(texts));
    }
    auto* close = new QPushButton(qs(texts.close()), this);
    close->setObjectName(QStringLiteral("btFechar"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    grid->addLayout(buttons, 3, 0, 1, 2);
}

void frmExplorador::showReadout(int index, std::size_t point)
{
    const auto& points = charts_[static_cast<std::size_t>(index)]->chart().sweep.points;
    QLabel* readout = readouts_[static_cast<std::size_t>(index)];
    // A point past the end of the sweep empties the readout instead of reading out of range. For
    // example, point 5 with 5 points gives an empty text.
    readout->setText(point < points.size() ? qs(texts_.readout(points[point])) : QString());
    // The accessible name follows the shown text, so assistive tools read out the current setting.
    readout->setAccessibleName(readout->text());
}

} // namespace pelgo::app
