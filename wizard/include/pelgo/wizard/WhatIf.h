#pragma once

// The duty values engineers vary beside the results: starts per hour, load
// inertia (as a multiple of the motor's), duty factor (step 4), ambient
// temperature and altitude (step 5). They are the values of those steps: a
// change goes into the step, through its own checks, and the step writes the
// record as its forward button does, so going back shows it there. A value
// the step refuses comes back as the step's message and changes nothing.

#include "pelgo/wizard/Etapa4.h"
#include "pelgo/wizard/Etapa5.h"
#include "pelgo/wizard/Validation.h"

#include <functional>
#include <string>

namespace pelgo {
class clsPelgo;
}

namespace pelgo::wizard {

class WhatIf {
public:
    // The steps behind the input screens, as the user left them.
    WhatIf(Etapa4& load, Etapa5& installation);

    const ChoiceField<std::int16_t>& startsPerHour() const { return load_.startsPerHour(); }
    const ChoiceField<std::int16_t>& temperatures() const { return installation_.temperatures(); }
    const ChoiceField<std::int16_t>& altitudes() const { return installation_.altitudes(); }
    std::string temperatureUnit() const { return installation_.temperatureUnits().text(); }
    std::string altitudeUnit() const { return installation_.altitudeUnits().text(); }
    // The load inertia as a multiple of the motor's, as step 4 has it typed
    // in that unit, or worked out from the record when typed in another.
    std::string inertiaMultiple(const clsPelgo& record) const;
    std::string inertiaMultipleUnit() const;
    const std::string& dutyFactor() const { return load_.dutyFactor; }

    FieldMessage setStartsPerHour(int index, clsPelgo& record);
    FieldMessage setTemperature(int index, clsPelgo& record);
    FieldMessage setAltitude(int index, clsPelgo& record);
    // In the regional number form, as the fields of step 4 are typed.
    FieldMessage setInertiaMultiple(const std::string& typed, clsPelgo& record);
    FieldMessage setDutyFactor(const std::string& typed, clsPelgo& record);

    // The values in force, to be put back when a change does not size.
    struct Values {
        int startsPerHour = -1, temperature = -1, altitude = -1, inertiaUnit = -1;
        std::string inertia, interval, dutyFactor;
    };
    Values values() const;
    // Puts values taken by values() back into the steps and the record.
    void restore(const Values& values, clsPelgo& record);

private:
    // Applies a change to the step, checks it; a refused change is undone,
    // an accepted one written into the record.
    FieldMessage change(StepBase& step, const std::function<void()>& apply, const std::function<void()>& undo,
                        clsPelgo& record);

    Etapa4& load_;
    Etapa5& installation_;
};

} // namespace pelgo::wizard
