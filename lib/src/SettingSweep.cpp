#include "pelgo/SettingSweep.h"

#include <cmath>

namespace pelgo {

std::vector<SettingPoint> sweepMethod(StartMethod method, double least, double greatest, const MotorAndLoad& motor,
                                      const DutyInputs& duty)
{
    std::vector<SettingPoint> points;
    if (!(std::isfinite(least) && std::isfinite(greatest)) || greatest < least)
        return points;
    CatalogueModels models(duty.controlVoltage, duty.supplyVoltage);
    // Counting whole steps keeps every setting the number a user types
    // (36, not 35.99999 from adding 0.01 again and again).
    const auto count = static_cast<std::size_t>(std::floor(greatest - least)) + 1;
    points.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        SettingPoint point;
        point.setting = least + static_cast<double>(k);
        const StartAttempt attempt = startAt(method, point.setting / 100, motor, duty);
        point.started = attempt.started;
        point.failure = attempt.failure;
        if (attempt.started) {
            point.time = attempt.time;
            point.rmsCurrent = attempt.rmsCurrent;
            const ModelChoice choice =
                chooseModel(method, attempt.reference.current, attempt.reference, attempt.time, duty, models);
            point.referenceCurrent = choice.reference;
            point.family = choice.number;
            if (choice.model) {
                point.modelAvailable = true;
                point.model = choice.model->designation;
                point.modelCurrent = choice.model->current;
            }
        }
        points.push_back(std::move(point));
    }
    return points;
}

std::optional<SettingPoint> smallerDevice(const std::vector<SettingPoint>& points, double currentModel,
                                          double currentSetting)
{
    const auto smaller = [&](const SettingPoint& point) {
        return point.started && point.modelAvailable && (currentModel <= 0 || point.modelCurrent < currentModel);
    };
    const auto better = [&](const SettingPoint& a, const SettingPoint& b) {
        if (a.modelCurrent != b.modelCurrent)
            return a.modelCurrent < b.modelCurrent;
        const double distanceA = std::abs(a.setting - currentSetting);
        const double distanceB = std::abs(b.setting - currentSetting);
        if (distanceA != distanceB)
            return distanceA < distanceB;
        return a.setting < b.setting;
    };
    std::optional<SettingPoint> best;
    for (const SettingPoint& point : points)
        if (smaller(point) && (!best || better(point, *best)))
            best = point;
    return best;
}

} // namespace pelgo
