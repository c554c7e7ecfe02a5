// The wizard's input steps turned back into a case: what a sizing file saves
// of the screens.

#include "pelgo/sizing/SizingCase.h"

#include "pelgo/wizard/Etapa1.h"
#include "pelgo/wizard/Etapa2.h"
#include "pelgo/wizard/Etapa3.h"
#include "pelgo/wizard/Etapa4.h"
#include "pelgo/wizard/Etapa5.h"

#include <array>
#include <string>
#include <vector>

namespace pelgo::size {

namespace {

// For every list except a ChoiceField<std::string>, this writes the selected entry's printed text.
// A string-valued list takes the non-template overload below, which overload resolution prefers on
// an exact match.
template <class Value>
void putChoice(nlohmann::json& section, const char* key, const wizard::ChoiceField<Value>& list)
{
    // A list with no selection leaves the key out of the section instead of writing null or an
    // empty text, so a reader must treat every list key as optional.
    if (list.hasSelection())
        section[key] = list.text();
}

// A unit list is stored by the unit's key, the form files have always held.
void putChoice(nlohmann::json& section, const char* key, const wizard::ChoiceField<std::string>& list)
{
    if (list.hasSelection())
        section[key] = list.value();
}

// Copies the N typed texts into a JSON list of strings, keeping each point exactly as typed rather
// than as a number.
template <std::size_t N>
nlohmann::json points(const std::array<std::string, N>& typedPoints)
{
    return nlohmann::json(std::vector<std::string>(typedPoints.begin(), typedPoints.end()));
}

} // namespace

// Builds one JSON object holding language, market and the motor, load and installation sections.
// Values read straight off a step are always written, while list choices go through putChoice and
// may be absent.
nlohmann::json caseOfSteps(const std::string& language, const std::string& market, const WizardSteps& steps)
{
    using nlohmann::json;
    json motor = json::object();
    putChoice(motor, "line", steps.motor.lines());
    putChoice(motor, "poles", steps.motor.poles());
    putChoice(motor, "category", steps.motor.categories());
    putChoice(motor, "voltage", steps.motor.voltages());
    putChoice(motor, "unit", steps.motor.units());
    putChoice(motor, "power", steps.motor.powers());
    motor["power_factor"] = steps.motorData.powerFactor;
    motor["efficiency"] = steps.motorData.efficiency;
    motor["rated_current"] = steps.motorData.ratedCurrent;
    putChoice(motor, "service_factor", steps.motorData.serviceFactors());
    // The key is present only while the yes/no question is shown. It is true only when the yes
    // answer is selected, and any other selected position gives false.
    if (steps.motorData.answerVisible())
        motor["use_service_factor"] = steps.motorData.answers().selected() == wizard::Etapa2::kAnswerYes;
    motor["locked_rotor_time"] = steps.motorData.lockedRotorTime;
    motor["inertia"] = steps.motorData.inertia;
    // The torque and current ratios of the curves step are saved under short keys that differ from
    // the step's field names.
    motor["cp_cn"] = steps.motorCurves.lockedRotorTorque;
    motor["cmax_cn"] = steps.motorCurves.breakdownTorque;
    motor["ip_in"] = steps.motorCurves.lockedRotorCurrent;
    motor["torque_curve"] = points(steps.motorCurves.torquePoints);
    motor["current_curve"] = points(steps.motorCurves.currentPoints);

    json load = json::object();
    putChoice(load, "type", steps.load.loadTypes());
    load["reference"] = steps.load.reference;
    putChoice(load, "inertia_unit", steps.load.inertiaUnits());
    load["inertia"] = steps.load.inertia;
    putChoice(load, "starts_per_hour", steps.load.startsPerHour());
    putChoice(load, "interval_unit", steps.load.intervalUnits());
    load["interval"] = steps.load.interval;
    load["duty_factor"] = steps.load.dutyFactor;
    load["torque_curve"] = points(steps.load.torquePoints);

    json installation = json::object();
    putChoice(installation, "altitude_unit", steps.installation.altitudeUnits());
    putChoice(installation, "altitude", steps.installation.altitudes());
    putChoice(installation, "temperature_unit", steps.installation.temperatureUnits());
    putChoice(installation, "temperature", steps.installation.temperatures());
    putChoice(installation, "supply_voltage", steps.installation.supplyVoltages());
    putChoice(installation, "voltage_drop", steps.installation.voltageDrops());
    putChoice(installation, "control_voltage", steps.installation.controlVoltages());
    putChoice(installation, "connection", steps.installation.connections());
    putChoice(installation, "bypass", steps.installation.byPass());

    // The sections are built first and then placed in the outer object. With the default
    // nlohmann::json object type, dumped keys come out sorted, not in this order.
    return json{{"language", language}, {"market", market}, {"motor", motor}, {"load", load},
                {"installation", installation}};
}

} // namespace pelgo::size
