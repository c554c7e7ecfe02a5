/*
 * Prepares chart data for two setting sweeps of a record, ramp and current limit, from
 * sweepSettings. For each sweep, settingChart merges failed points into runs of nearby settings
 * that share a failure. It then rounds the longest time and largest current up to 1, 2 or 5 times
 * a power of ten for the chart scales. settingCharts finds the automatic setting by sizing a copy
 * of the record through Etapa6 when the user set either value. nearest and pointOf look up sweep
 * points by setting.
 */
#include "pelgo/wizard/SettingChart.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Etapa6.h"

#include <algorithm>
#include <cmath>

namespace pelgo::wizard {

// 37 gives 50, 200 stays 200 within the tolerance, and zero, negative, NaN or infinite values give
// 1.
double roundScale(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * decade >= value * (1 - 1e-12))
            return step * decade;
    return 10 * decade;
}

std::size_t SettingChart::nearest(double setting) const
{
    const std::vector<SettingPoint>& points = sweep.points;
    // A linear scan keeps the earlier point on a tie. With no points it returns 0, so callers must
    // check for emptiness first.
    std::size_t best = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (std::abs(points[i].setting - setting) < std::abs(points[best].setting - setting))
            best = i;
    return best;
}

std::optional<std::size_t> SettingChart::pointOf(double setting) const
{
    if (sweep.points.empty())
        return std::nullopt;
    const std::size_t at = nearest(setting);
    // Only a setting within 1e-9 of a point's own setting counts as that point.
    if (std::abs(sweep.points[at].setting - setting) > 1e-9)
        return std::nullopt;
    return at;
}

SettingChart settingChart(MethodSweep sweep, std::optional<double> automatic, std::optional<double> imposed)
{
    SettingChart chart;
    double longest = 0;
    double largest = 0;
    for (const SettingPoint& point : sweep.points) {
        if (!point.started) {
            // A failed point extends the last run when the failure matches and it lies at most 1
            // past the run's end, so failures at 3, 4 and 5 give one run from 3 to 5, while 3 and
            // then 5 give two runs.
            if (!chart.failedRuns.empty() && chart.failedRuns.back().failure == point.failure &&
                chart.failedRuns.back().to + 1 >= point.setting - 1e-9)
                chart.failedRuns.back().to = point.setting;
            else
                chart.failedRuns.push_back({point.setting, point.setting, point.failure});
            continue;
        }
        longest = std::max(longest, point.time);
        // Model current counts toward the scale only when the model is available; failed points
        // never count.
        largest = std::max({largest, point.rmsCurrent, point.modelAvailable ? point.modelCurrent : 0.0});
    }
    chart.timeScale = roundScale(longest);
    chart.currentScale = roundScale(largest);
    chart.sweep = std::move(sweep);
    chart.automatic = automatic;
    chart.imposed = imposed;
    return chart;
}

SettingCharts settingCharts(const clsPelgo& record)
{
    const SettingSweep sweep = sweepSettings(record);
    // A nonzero new value means the user set their own value.
    const bool ownPedestal = record.NovoPedestalTensao() != 0;
    const bool ownLimit = record.NovaLimitacaoCorrente() != 0;

    // The automatic answer is the record's own unless a setting of the user
    // replaced it; then the same data are sized once more without it.
    std::optional<double> automaticRamp = record.PedestalTensao();
    std::optional<double> automaticLimit = record.LimitacaoCorrente();
    if (ownPedestal || ownLimit) {
        // The copy has both user values zeroed, so Etapa6 sizes it as if no setting were imposed.
        // If sizing fails, both automatic values are left unknown.
        clsPelgo automatic = record;
        automatic.setNovoPedestalTensao(0);
        automatic.setNovaLimitacaoCorrente(0);
        const Etapa6 sized(automatic);
        if (sized.sized()) {
            automaticRamp = sized.ramp().setting;
            automaticLimit = sized.currentLimit().setting;
        } else {
            automaticRamp.reset();
            automaticLimit.reset();
        }
    }
    SettingCharts charts;
    // The imposed value is the record's current one, passed only when the user set it.
    charts.ramp = settingChart(sweep.ramp, automaticRamp,
                               ownPedestal ? std::optional<double>(record.PedestalTensao()) : std::nullopt);
    charts.currentLimit = settingChart(sweep.currentLimit, automaticLimit,
                                       ownLimit ? std::optional<double>(record.LimitacaoCorrente()) : std::nullopt);
    return charts;
}

} // namespace pelgo::wizard
