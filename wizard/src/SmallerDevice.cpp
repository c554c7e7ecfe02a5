/*
 * Supplies the explorer's localized texts and turns a sweep's smaller device into an offer, or
 * imposes a setting on the record. ExplorerTexts loads every kExplorerTexts entry at once and
 * reads them by position. Its getters and failure() therefore depend on the array's order.
 * imposeSetting writes the setting into the method's adjustment step as typed text and runs the
 * step forward against the record.
 */
#include "pelgo/wizard/SmallerDevice.h"

#include "pelgo/Text.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Adjustment.h"
#include "pelgo/wizard/Conversions.h"

#include <array>
#include <memory>
#include <vector>

namespace pelgo::wizard {

namespace {

constexpr const char* kSection = "EXPLORADOR";

// In the order of ExplorerTexts' getters, then the failures in the order of
// StartFailure after None.
constexpr std::array kExplorerTexts = {
    TextSource{kSection, "MENORDISPOSITIVO"},
    TextSource{kSection, "USARAJUSTE"},
    TextSource{kSection, "EXPLORARAJUSTES"},
    TextSource{kSection, "TITULO"},
    TextSource{kSection, "TAJUSTE"},
    TextSource{kSection, "TTEMPO"},
    TextSource{kSection, "TCORRENTEEFICAZ"},
    TextSource{kSection, "TCORRENTEDISPOSITIVO"},
    TextSource{kSection, "TAUTOMATICO"},
    TextSource{kSection, "TIMPOSTO"},
    TextSource{kSection, "FECHAR"},
    TextSource{kSection, "ESE"},
    TextSource{kSection, "TFATORUTILIZACAO"},
    TextSource{kSection, "FALHACARGAACIMAMOTOR"},
    TextSource{kSection, "FALHAPARA"},
    TextSource{kSection, "FALHALIMITETERMICO"},
    TextSource{kSection, "FALHATEMPOMAXIMO"},
    TextSource{kSection, "FALHAFORADEFAIXA"},
    TextSource{kSection, "FALHADADOS"},
};
// This is the index of FALHACARGAACIMAMOTOR. failure() adds the StartFailure value minus one to
// it, so value 1 reads index 13 and value 6 reads index 18, the last entry.
constexpr std::size_t kFirstFailure = 13;

} // namespace

std::span<const TextSource> explorerTextSources() { return kExplorerTexts; }

ExplorerTexts::ExplorerTexts(const std::string& language)
{
    texts_.load(language, {kSection}, std::vector<TextSource>(kExplorerTexts.begin(), kExplorerTexts.end()));
}

std::string ExplorerTexts::smallerDevice(const SettingPoint& point) const
{
    // Index 0 is MENORDISPOSITIVO. Here it gets only model, setting and time, while the sweep's
    // own line also shows the currents.
    return fillPlaces(texts_[0], {point.model, shown(point.setting), shown(point.time)});
}

std::string ExplorerTexts::failure(StartFailure failure) const
{
    // None has no text, so a failed start with no failure reads as just the setting prefix.
    if (failure == StartFailure::None)
        return "";
    return texts_[kFirstFailure + static_cast<std::size_t>(failure) - 1];
}

std::string ExplorerTexts::readout(const SettingPoint& point) const
{
    const std::string setting = shown(point.setting) + " %: ";
    // A start that did not happen shows its failure instead of time and current. The model is
    // appended only when it is available.
    if (!point.started)
        return setting + failure(point.failure);
    std::string text = setting + shown(point.time) + " s; " + shown(point.rmsCurrent) + " A";
    if (point.modelAvailable)
        text += "; " + point.model + " (" + shown(point.modelCurrent) + " A)";
    return text;
}

std::optional<SmallerDeviceOffer> smallerDeviceOffer(const MethodSweep& sweep, const ExplorerTexts& texts)
{
    if (!sweep.smallerDevice)
        return std::nullopt;
    return SmallerDeviceOffer{texts.smallerDevice(*sweep.smallerDevice), sweep.smallerDevice->setting};
}

FieldMessage imposeSetting(clsPelgo& record, StartMethod method, double setting)
{
    std::unique_ptr<AdjustmentStep> step;
    // Any method other than RampaTensao goes through Etapa8.
    if (method == StartMethod::RampaTensao)
        step = std::make_unique<Etapa7>(record);
    else
        step = std::make_unique<Etapa8>(record);
    // Typed as the user would type it, so the step reads the very number the
    // field would hold.
    step->value = shown(setting);
    return step->forward(record);
}

} // namespace pelgo::wizard
