/*
 * Sweeps both starting methods over their adjustment ranges for the record's motor and duty, and
 * picks out the smaller device each sweep finds. sweepSettings builds the sizing inputs once and
 * completes the duty with the record's altitude. It then passes the same inputs to both sweeps.
 * Each sweep takes its range from its adjustment step and hands the swept points to smallerDevice.
 * smallerDeviceLine then puts a found device into the localized sentence.
 */
#include "pelgo/wizard/SettingExplorer.h"

#include "pelgo/SizingInputs.h"
#include "pelgo/Text.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Adjustment.h"
#include "pelgo/wizard/Conversions.h"

#include <array>

namespace pelgo::wizard {

namespace {

constexpr const char* kSection = "VARREDURA";
constexpr std::array kSweepTexts = {
    TextSource{kSection, "MENORDISPOSITIVO"},
};

MethodSweep sweep(StartMethod method, const AdjustmentStep& step, const SizingInputs& inputs, bool available,
                  double modelCurrent, double setting)
{
    MethodSweep result;
    result.least = step.minimum();
    result.greatest = step.maximum();
    result.points = sweepMethod(method, result.least, result.greatest, inputs.motor, inputs.duty);
    // When the method has no available device, 0 is passed in place of the chosen model's current.
    result.smallerDevice = smallerDevice(result.points, available ? modelCurrent : 0, setting);
    return result;
}

} // namespace

SettingSweep sweepSettings(const clsPelgo& record)
{
    SizingInputs inputs = sizingInputs(record);
    // The duty is completed once, before either sweep, so both methods are swept against the same
    // duty.
    inputs.duty = completedDuty(inputs.duty, inputs.motor, record.Altitudem());
    SettingSweep result;
    result.ramp = sweep(StartMethod::RampaTensao, Etapa7(record), inputs, record.DisponivelRampaTensao(),
                        record.CorrenteSaidaTarvoRampaTensao(), record.PedestalTensao());
    result.currentLimit =
        sweep(StartMethod::LimitacaoCorrente, Etapa8(record), inputs, record.DisponivelLimitacaoCorrente(),
              record.CorrenteSaidaTarvoLimitacaoCorrente(), record.LimitacaoCorrente());
    return result;
}

std::string smallerDeviceLine(const std::string& language, const SettingPoint& device)
{
    clsPelgo_Geral texts;
    texts.CarregaXML(language, kSection);
    // The places are filled in this order: model, model current, setting, time, RMS current. The
    // MENORDISPOSITIVO text must use them in that order.
    return fillPlaces(texts.GetTextosPelgo("MENORDISPOSITIVO"),
                      {device.model, shown(device.modelCurrent), shown(device.setting), shown(device.time),
                       shown(device.rmsCurrent)});
}

std::span<const TextSource> settingSweepTextSources() { return kSweepTexts; }

} // namespace pelgo::wizard
