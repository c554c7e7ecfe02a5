/*
 * Lets a caller try one changed load or installation input and keep it only if the step accepts
 * it. Each setter saves the fields it will touch, then goes through change. change applies the
 * edit, validates the step, and either commits it to the record or runs the undo. values and
 * restore take a snapshot of all inputs and bring it back at once, and restore commits both steps.
 */
#include "pelgo/wizard/WhatIf.h"

#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Conversions.h"

namespace pelgo::wizard {

namespace {
// Step 4 lists the unit relative to the motor's inertia last.
int relativeInertiaUnit(const Etapa4& load) { return load.inertiaUnits().size() - 1; }
} // namespace

WhatIf::WhatIf(Etapa4& load, Etapa5& installation)
    : load_(load), installation_(installation)
{
}

// In the relative unit the typed text is returned as it stands. Otherwise the multiple is the load
// inertia over the motor's, rounded half-even to two places: 0.6 over 0.2 gives 3.
std::string WhatIf::inertiaMultiple(const clsPelgo& record) const
{
    if (load_.inertiaUnits().selected() == relativeInertiaUnit(load_))
        return load_.inertia;
    // A motor inertia that is zero, negative or NaN gives an empty text instead of a division.
    if (!(record.MomentoInercia() > 0))
        return "";
    return shown(roundHalfEven(record.InerciaCargaEixoMotor() / record.MomentoInercia(), 2));
}

std::string WhatIf::inertiaMultipleUnit() const
{
    return load_.inertiaUnits().textAt(relativeInertiaUnit(load_));
}

FieldMessage WhatIf::change(StepBase& step, const std::function<void()>& apply, const std::function<void()>& undo,
                            clsPelgo& record)
{
    // The undo runs only on a refused change, and only an accepted change reaches the record.
    apply();
    FieldMessage result = step.validate();
    if (result.ok())
        step.commit(record);
    else
        undo();
    return result;
}

FieldMessage WhatIf::setStartsPerHour(int index, clsPelgo& record)
{
    const int before = load_.startsPerHour().selected();
    // The undo puts back the interval as well as the choice, so any interval the new choice sets
    // is undone too.
    const std::string interval = load_.interval;
    return change(
        load_, [&] { load_.chooseStartsPerHour(index); },
        [&] {
            load_.chooseStartsPerHour(before);
            load_.interval = interval;
        },
        record);
}

FieldMessage WhatIf::setTemperature(int index, clsPelgo& record)
{
    const int before = installation_.temperatures().selected();
    return change(
        installation_, [&] { installation_.chooseTemperature(index); },
        [&] { installation_.chooseTemperature(before); }, record);
}

FieldMessage WhatIf::setAltitude(int index, clsPelgo& record)
{
    const int before = installation_.altitudes().selected();
    return change(
        installation_, [&] { installation_.chooseAltitude(index); }, [&] { installation_.chooseAltitude(before); },
        record);
}

FieldMessage WhatIf::setInertiaMultiple(const std::string& typed, clsPelgo& record)
{
    const int unitBefore = load_.inertiaUnits().selected();
    const std::string before = load_.inertia;
    return change(
        load_,
        [&] {
            // Typing a multiple switches the load to the relative unit first, so the text is read
            // in that unit.
            if (load_.inertiaUnits().selected() != relativeInertiaUnit(load_))
                load_.chooseInertiaUnit(relativeInertiaUnit(load_));
            load_.inertia = typed;
        },
        [&] {
            if (load_.inertiaUnits().selected() != unitBefore)
                load_.chooseInertiaUnit(unitBefore);
            load_.inertia = before;
        },
        record);
}

FieldMessage WhatIf::setDutyFactor(const std::string& typed, clsPelgo& record)
{
    const std::string before = load_.dutyFactor;
    return change(
        load_, [&] { load_.dutyFactor = typed; }, [&] { load_.dutyFactor = before; }, record);
}

WhatIf::Values WhatIf::values() const
{
    return {load_.startsPerHour().selected(), installation_.temperatures().selected(),
            installation_.altitudes().selected(), load_.inertiaUnits().selected(),
            load_.inertia, load_.interval, load_.dutyFactor};
}

void WhatIf::restore(const Values& values, clsPelgo& record)
{
    // Starts per hour is chosen before the interval is set, so the saved interval wins over
    // whatever the choice sets.
    load_.chooseStartsPerHour(values.startsPerHour);
    load_.interval = values.interval;
    if (load_.inertiaUnits().selected() != values.inertiaUnit)
        load_.chooseInertiaUnit(values.inertiaUnit);
    load_.inertia = values.inertia;
    load_.dutyFactor = values.dutyFactor;
    installation_.chooseTemperature(values.temperature);
    installation_.chooseAltitude(values.altitude);
    // Nothing is validated here; the saved values are committed to the record as they are.
    load_.commit(record);
    installation_.commit(record);
}

} // namespace pelgo::wizard
