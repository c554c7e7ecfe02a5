#pragma once

// What the results say about the other settings of a method: the line under
// a method whose device is not the smallest ("Smaller device X at 326 %:
// 5,8 s"), and what its "Use this setting" link does, which is what the
// pedestal or current-limit step does with a typed value.

#include "pelgo/DeviceRules.h"
#include "pelgo/SettingSweep.h"
#include "pelgo/StepTexts.h"
#include "pelgo/wizard/SettingExplorer.h"
#include "pelgo/wizard/Validation.h"

#include <optional>
#include <span>
#include <string>

namespace pelgo {
class clsPelgo;
}

namespace pelgo::wizard {

// Every catalogue text the smaller-device line, its link and the setting
// explorer read; pelgo-datacheck checks this list in every language.
std::span<const TextSource> explorerTextSources();

// The explorer's texts in one language (a missing one is a DataError).
class ExplorerTexts {
public:
    explicit ExplorerTexts(const std::string& language);

    // The results' line: the model, the setting and the starting time, in
    // the regional number form the results use.
    std::string smallerDevice(const SettingPoint& point) const;
    const std::string& useSetting() const { return texts_[1]; }
    const std::string& explore() const { return texts_[2]; }
    const std::string& title() const { return texts_[3]; }
    const std::string& setting() const { return texts_[4]; }
    const std::string& time() const { return texts_[5]; }
    const std::string& rmsCurrent() const { return texts_[6]; }
    const std::string& deviceCurrent() const { return texts_[7]; }
    const std::string& automatic() const { return texts_[8]; }
    const std::string& imposed() const { return texts_[9]; }
    const std::string& close() const { return texts_[10]; }
    const std::string& whatIf() const { return texts_[11]; }
    const std::string& dutyFactor() const { return texts_[12]; }
    // Why a setting does not start; "" for one that starts.
    std::string failure(StartFailure failure) const;
    // One setting as the explorer reads it out: "34 %: 5,8 s; 120,3 A;
    // TV45-400 (45 A)", or the setting and why it does not start.
    std::string readout(const SettingPoint& point) const;

private:
    StepTexts texts_;
};

// The offer under one method: its line and the setting the link imposes.
struct SmallerDeviceOffer {
    std::string line;
    double setting = 0; // %
};

// None when the method's device is already the smallest of its settings.
std::optional<SmallerDeviceOffer> smallerDeviceOffer(const MethodSweep& sweep, const ExplorerTexts& texts);

// Stores `setting` (%) as the user's own pedestal (voltage ramp) or current
// limit the way steps 7 and 8 store a typed value, through their checks: a
// refused value leaves the record as it was and comes back as the message.
// The results step then sizes from it; Back forgets it as it forgets a typed one.
FieldMessage imposeSetting(clsPelgo& record, StartMethod method, double setting);

} // namespace pelgo::wizard
