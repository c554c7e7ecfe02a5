#pragma once

// The setting explorer, opened from the results: for each starting method a
// chart of every setting its adjustment step accepts, with a line reading
// out the setting under the cursor. Choosing a setting that starts (click,
// or Enter on the cursor) hands it to the results, which impose it as the
// user's own.

#include "pelgo/wizard/SmallerDevice.h"

#include <QDialog>

#include <array>
#include <cstddef>
#include <string>

class QLabel;

namespace pelgo::wizard {
struct SettingCharts;
}

namespace pelgo::app {

class SettingChartView;

class frmExplorador : public QDialog {
    Q_OBJECT
public:
    // methodTitles: the results' names of the voltage ramp and the current limit.
    frmExplorador(QWidget* owner, const wizard::ExplorerTexts& texts, const wizard::SettingCharts& charts,
                  const std::array<QString, 2>& methodTitles);

    SettingChartView* chart(int index) const { return charts_[static_cast<std::size_t>(index)]; }
    QLabel* readout(int index) const { return readouts_[static_cast<std::size_t>(index)]; }

signals:
    // index: 0 voltage ramp, 1 current limit; setting in %.
    void settingChosen(int index, double setting);

private:
    void showReadout(int index, std::size_t point);

    wizard::ExplorerTexts texts_;
    std::array<SettingChartView*, 2> charts_{};
    std::array<QLabel*, 2> readouts_{};
};

} // namespace pelgo::app
