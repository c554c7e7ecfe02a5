/*
 * Drives the wizard's steps from a JSON sizing case, with no screen involved. CaseRunner holds the
 * case and copies of its motor, load and installation objects. run first sets the language and
 * market. It then walks Etapa1 to Etapa5 in that order on one clsPelgo record: each step is
 * constructed, required to be started, filled from the case and forwarded. After that it sizes
 * with Etapa6, reapplies the user's own pedestal and current limit when the case gives them, and
 * may sweep settings. A problem stops the walk by throwing Stop, a DataError or a JSON exception,
 * and guarded turns these into the result's outcome, field and message; the public functions build
 * a fresh CaseRunner for each call.
 */
#include "pelgo/sizing/SizingCase.h"

#include "CaseValues.h"

#include "pelgo/DataError.h"
#include "pelgo/Numbers.h"
#include "pelgo/clsInicio.h"
#include "pelgo/wizard/Adjustment.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Etapa1.h"
#include "pelgo/wizard/Etapa2.h"
#include "pelgo/wizard/Etapa3.h"
#include "pelgo/wizard/Etapa4.h"
#include "pelgo/wizard/Etapa5.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace pelgo::size {

namespace {

using nlohmann::json;
using namespace pelgo::wizard;
using namespace values;

// Keeps a reference to the case, so the JSON passed in must outlive the runner; each entry point
// below uses it as a temporary within one expression.
class CaseRunner {
public:
    explicit CaseRunner(const json& sizingCase) : case_(sizingCase)
    {
        // A non-object case stops with BadCase and no field; section then rejects a motor, load or
        // installation that is present but not an object, with the section name as field.
        if (!case_.is_object())
            throw Stop{Outcome::BadCase, "", "a sizing case is a JSON object"};
        motor_ = section("motor");
        load_ = section("load");
        installation_ = section("installation");
    }

    void run(CaseResult& result, CaseRun extent)
    {
        // Steps run in the wizard's order on one record, each constructed from the record after
        // the previous one was forwarded into it; language and market come first.
        chooseLanguageAndMarket(result.record);
        motorSelection(result.record);
        motorData(result.record);
        motorCurves(result.record);
        loadData(result.record);
        installation(result.record);
        auto results = sizeAndAdjust(result.record);
        result.ramp = results->ramp();
        result.currentLimit = results->currentLimit();
        result.summary = results->summary(result.record);
        result.warnings = results->warnings();
        // captions leaves warnings and both smaller-device texts empty; they are filled below only
        // when there are warnings or a sweep found a smaller device.
        result.texts = captions(results->texts());
        if (!result.warnings.empty())
            result.texts.warnings = wizard::warningsHeading(result.record.Idioma());
        // A sweep runs only for SizingAndSweep, after sizing; result.sweep is dereferenced right
        // away, so sweepSettings must return a value here.
        if (extent == CaseRun::SizingAndSweep) {
            result.sweep = sweepSettings(result.record);
            const std::string& language = result.record.Idioma();
            if (const auto& device = result.sweep->ramp.smallerDevice)
                result.texts.rampSmallerDevice = smallerDeviceLine(language, *device);
            if (const auto& device = result.sweep->currentLimit.smallerDevice)
                result.texts.limitSmallerDevice = smallerDeviceLine(language, *device);
        }
    }

    // The motor selection screen's lists for the case, one entry per number
    // of poles (every one the line offers for "all").
    std::vector<OfferedPowers> offeredPowers()
    {
        clsPelgo record;
        chooseLanguageAndMarket(record);
        Etapa1 step(record);
        requireStarted(step);
        chooseLine(step);
        std::vector<int> polesEntries;
        const json* poles = member(motor_, "poles");
        // "all" is compared after normalized() and lists every poles entry; any other value gives
        // one entry, or the step's current selection when poles is absent.
        if (poles && poles->is_string() && normalized(poles->get<std::string>()) == "all") {
            for (int i = 0; i < step.poles().size(); ++i)
                polesEntries.push_back(i);
        } else {
            polesEntries.push_back(poles ? entryOf(step.poles(), *poles, "motor.poles") : step.poles().selected());
        }
        std::vector<OfferedPowers> offered;
        for (const int entry : polesEntries) {
            // A negative entry stops the listing with Invalid on motor.poles.
            if (entry < 0)
                throw Stop{Outcome::Invalid, "motor.poles", "the line offers no number of poles"};
            choosePoles(step, entry);
            // Category, voltage and unit are chosen again after each poles entry, before that
            // entry's powers list is read.
            chooseCategoryVoltageAndUnit(step);
            // Each result pairs the poles text at that entry with the whole powers list the step
            // now offers.
            offered.push_back({step.poles().texts()[static_cast<std::size_t>(entry)], step.powers().texts()});
        }
        return offered;
    }

    // The lines the motor screen offers and the load types the load screen
    // offers for the case (the first rated power when it names none).
    CaseChoices choices()
    {
        CaseChoices offered;
        clsPelgo record;
        chooseLanguageAndMarket(record);
        Etapa1 motor(record);
        requireStarted(motor);
        // Lines are read before any line is chosen, so the full list is reported whatever
        // motor.line says.
        offered.lines = motor.lines().texts();
        chooseLine(motor);
        if (const json* poles = member(motor_, "poles"))
            choosePoles(motor, entryOf(motor.poles(), *poles, "motor.poles"));
        chooseCategoryVoltageAndUnit(motor);
        // The case's motor.power is not read here: the first power is chosen whenever any is
        // offered, and none when the list is empty.
        if (motor.powers().size() > 0)
            motor.choosePower(0);
        forward(motor, record);
        // Steps 2 and 3 run from the case before the load step is constructed, as in run, and the
        // load types are read from that step.
        motorData(record);
        motorCurves(record);
        Etapa4 load(record);
        requireStarted(load);
        offered.loadTypes = load.loadTypes().texts();
        return offered;
    }

    const json& section(const char* name)
    {
        // A shared empty object stands for an absent section, so the enter methods can look
        // members up in it without a check.
        static const json none = json::object();
        const json* found = member(case_, name);
        if (found && !found->is_object())
            throw Stop{Outcome::BadCase, name, "expected an object"};
        return found ? *found : none;
    }

    void chooseLanguageAndMarket(clsPelgo& record)
    {
        clsInicio languages;
        languages.Inicia();
        std::vector<std::string> codes;
        // Collects every offered language code; with three codes the default is the second, with
        // one it is that one, and with none it is "".
        for (; !languages.EOFIdioma(); languages.NextIdiomaDisp())
            codes.push_back(languages.GetCDIdiomaDisp());
        // The language screen starts on the second language of the list.
        std::string language = codes.size() > 1 ? codes[1] : (codes.empty() ? "" : codes[0]);
        if (const json* given = member(case_, "language")) {
            // A non-string language becomes "", which then fails the offered-list check; the
            // message and value use describe() of what the case gave.
            language = given->is_string() ? given->get<std::string>() : "";
            if (std::find(codes.begin(), codes.end(), language) == codes.end())
                throw Stop{Outcome::Invalid, "language", "\"" + describe(*given) + "\" is not an offered language",
                           describe(*given)};
        }
        // Reached only when no language is offered and the case named none.
        if (language.empty())
            throw Stop{Outcome::DataFault, "", "Idioma_Mercado.xml: no language is offered"};

        languages.CarregaMercado(language);
        // The market defaults to the language's standard market; a non-string market becomes ""
        // and is rejected by the search below.
        std::string market = languages.MercadoPadraoIdioma(language);
        if (const json* given = member(case_, "market"))
            market = given->is_string() ? given->get<std::string>() : "";
        std::int16_t index = -1;
        std::int16_t i = 0;
        // The loop has no break, so if a code appears twice the later position wins; index is that
        // position, used to look up the standard.
        for (; !languages.EOFMercado(); languages.NextMercado(), ++i)
            if (languages.GetCDMercado() == market)
                index = i;
        if (index < 0)
            throw Stop{Outcome::Invalid, "market", "\"" + market + "\" is not a market of language " + language, market};
        const std::string standard = languages.Norma(index);
        // An empty standard for a known market is a data fault, not a case error.
        if (standard.empty())
            throw Stop{Outcome::DataFault, "", "err 1"};
        // Record fields are set only after every check above passes, so a stopped case leaves the
        // record untouched here.
        record.SetTitulo(language);
        record.setMercado(market);
        record.setNorma(standard);
        record.SetIdioma(language);
    }

    void motorSelection(clsPelgo& record)
    {
        Etapa1 step(record);
        requireStarted(step);
        enter(step);
        forward(step, record);
    }

    // Choices go line, poles, category, voltage and unit, then power, each list read from the step
    // after the earlier choices are made.
    void enter(Etapa1& step)
    {
        chooseLine(step);
        if (const json* poles = member(motor_, "poles"))
            choosePoles(step, entryOf(step.poles(), *poles, "motor.poles"));
        chooseCategoryVoltageAndUnit(step);
        // Power is chosen last, after the poles, category, voltage and unit have been chosen.
        if (const json* power = member(motor_, "power"))
            chooseOnce(step.powers(), entryOf(step.powers(), *power, "motor.power"), [&](int i) { step.choosePower(i); });
    }

    void chooseLine(Etapa1& step)
    {
        const json* line = member(motor_, "line");
        if (!line)
            return;
        int index = -1;
        // A numeric line is first matched against each line's code read by parseRegional; with
        // findLast, when two codes equal the number the later line is taken.
        if (line->is_number()) {
            const double code = line->get<double>();
            index = step.lines().findLast([&](const std::string&, const MotorLine& l) {
                const auto value = parseRegional(l.code);
                return value && sameNumber(*value, code);
            });
        }
        // Strings, and numbers that match no code, fall back to entryOf, which reports errors
        // against motor.line.
        if (index < 0)
            index = entryOf(step.lines(), *line, "motor.line");
        chooseOnce(step.lines(), index, [&](int i) { step.chooseLine(i); });
    }

    static void choosePoles(Etapa1& step, int entry)
    {
        chooseOnce(step.poles(), entry, [&](int i) { step.choosePoles(i); });
    }

    void chooseCategoryVoltageAndUnit(Etapa1& step)
    {
        if (const json* category = member(motor_, "category"))
            chooseOnce(step.categories(), entryOf(step.categories(), *category, "motor.category"), [&](int i) { step.chooseCategory(i); });
        if (const json* voltage = member(motor_, "voltage"))
            chooseOnce(step.voltages(), entryOf(step.voltages(), *voltage, "motor.voltage"), [&](int i) { step.chooseVoltage(i); });
        if (const json* unit = member(motor_, "unit"))
            chooseOnce(step.units(), entryOf(step.units(), *unit, "motor.unit"), [&](int i) { step.chooseUnit(i); });
    }

    void motorData(clsPelgo& record)
    {
        Etapa2 step(record);
        requireStarted(step);
        enter(step);
        forward(step, record);
    }

    void enter(Etapa2& step)
    {
        // Power factor and efficiency are each followed by their leave call; rated current, locked
        // rotor time and inertia are assigned with none.
        if (const json* value = member(motor_, "power_factor")) {
            step.powerFactor = typed(*value, "motor.power_factor");
            step.leavePowerFactor();
        }
        if (const json* value = member(motor_, "efficiency")) {
            step.efficiency = typed(*value, "motor.efficiency");
            step.leaveEfficiency();
        }
        if (const json* value = member(motor_, "rated_current"))
            step.ratedCurrent = typed(*value, "motor.rated_current");
        if (const json* value = member(motor_, "service_factor"))
            chooseOnce(step.serviceFactors(), entryOf(step.serviceFactors(), *value, "motor.service_factor"), [&](int i) { step.chooseServiceFactor(i); });
        // Must be a JSON boolean; the answer is applied only when the step shows it, and is
        // otherwise ignored without error.
        if (const json* value = member(motor_, "use_service_factor")) {
            if (!value->is_boolean())
                throw Stop{Outcome::BadCase, "motor.use_service_factor", "expected true or false"};
            if (step.answerVisible())
                step.chooseAnswer(value->get<bool>() ? Etapa2::kAnswerYes : Etapa2::kAnswerNo);
        }
        if (const json* value = member(motor_, "locked_rotor_time"))
            step.lockedRotorTime = typed(*value, "motor.locked_rotor_time");
        if (const json* value = member(motor_, "inertia"))
            step.inertia = typed(*value, "motor.inertia");
    }

    void motorCurves(clsPelgo& record)
    {
        Etapa3 step(record);
        requireStarted(step);
        enter(step);
        forward(step, record);
    }

    void enter(Etapa3& step)
    {
        // estimate() runs once, and only when at least one of the three ratios was given, after
        // all given ones are set.
        bool newValues = false;
        if (const json* value = member(motor_, "cp_cn")) {
            step.lockedRotorTorque = typed(*value, "motor.cp_cn");
            newValues = true;
        }
        if (const json* value = member(motor_, "cmax_cn")) {
            step.breakdownTorque = typed(*value, "motor.cmax_cn");
            newValues = true;
        }
        if (const json* value = member(motor_, "ip_in")) {
            step.lockedRotorCurrent = typed(*value, "motor.ip_in");
            newValues = true;
        }
        if (newValues)
            step.estimate();
        // Curve points are entered after estimate(), so points the case gives come last.
        typedPoints(motor_, "torque_curve", "motor.", step.torquePoints);
        typedPoints(motor_, "current_curve", "motor.", step.currentPoints);
    }

    void loadData(clsPelgo& record)
    {
        Etapa4 step(record);
        requireStarted(step);
        enter(step);
        forward(step, record);
    }

    void enter(Etapa4& step)
    {
        // Load type uses positionOrEntry rather than entryOf; each unit is chosen before its
        // value, inertia_unit before inertia and interval_unit before interval.
        if (const json* value = member(load_, "type"))
            chooseOnce(step.loadTypes(), positionOrEntry(step.loadTypes(), *value, "load.type"), [&](int i) { step.chooseLoadType(i); });
        if (const json* value = member(load_, "reference"))
            step.reference = typed(*value, "load.reference");
        if (const json* value = member(load_, "inertia_unit"))
            chooseOnce(step.inertiaUnits(), entryOf(step.inertiaUnits(), *value, "load.inertia_unit"), [&](int i) { step.chooseInertiaUnit(i); });
        if (const json* value = member(load_, "inertia"))
            step.inertia = typed(*value, "load.inertia");
        if (const json* value = member(load_, "starts_per_hour"))
            chooseOnce(step.startsPerHour(), entryOf(step.startsPerHour(), *value, "load.starts_per_hour"), [&](int i) { step.chooseStartsPerHour(i); });
        if (const json* value = member(load_, "interval_unit"))
            chooseOnce(step.intervalUnits(), entryOf(step.intervalUnits(), *value, "load.interval_unit"), [&](int i) { step.chooseIntervalUnit(i); });
        if (const json* value = member(load_, "interval"))
            step.interval = typed(*value, "load.interval");
        if (const json* value = member(load_, "duty_factor"))
            step.dutyFactor = typed(*value, "load.duty_factor");
        typedPoints(load_, "torque_curve", "load.", step.torquePoints);
    }

    void installation(clsPelgo& record)
    {
        Etapa5 step(record);
        requireStarted(step);
        enter(step);
        forward(step, record);
    }

    void enter(Etapa5& step)
    {
        // Each unit is chosen before its value: altitude_unit before altitude and temperature_unit
        // before temperature.
        const json& in = installation_;
        if (const json* value = member(in, "altitude_unit"))
            chooseOnce(step.altitudeUnits(), entryOf(step.altitudeUnits(), *value, "installation.altitude_unit"), [&](int i) { step.chooseAltitudeUnit(i); });
        if (const json* value = member(in, "altitude"))
            chooseOnce(step.altitudes(), entryOf(step.altitudes(), *value, "installation.altitude"), [&](int i) { step.chooseAltitude(i); });
        if (const json* value = member(in, "temperature_unit"))
            chooseOnce(step.temperatureUnits(), entryOf(step.temperatureUnits(), *value, "installation.temperature_unit"), [&](int i) { step.chooseTemperatureUnit(i); });
        if (const json* value = member(in, "temperature"))
            chooseOnce(step.temperatures(), entryOf(step.temperatures(), *value, "installation.temperature"), [&](int i) { step.chooseTemperature(i); });
        if (const json* value = member(in, "supply_voltage"))
            chooseOnce(step.supplyVoltages(), entryOf(step.supplyVoltages(), *value, "installation.supply_voltage"), [&](int i) { step.chooseSupplyVoltage(i); });
        if (const json* value = member(in, "voltage_drop"))
            chooseOnce(step.voltageDrops(), entryOf(step.voltageDrops(), *value, "installation.voltage_drop"), [&](int i) { step.chooseVoltageDrop(i); });
        if (const json* value = member(in, "control_voltage"))
            chooseOnce(step.controlVoltages(), entryOf(step.controlVoltages(), *value, "installation.control_voltage"), [&](int i) { step.chooseControlVoltage(i); });
        if (const json* value = member(in, "connection"))
            chooseOnce(step.connections(), positionOrEntry(step.connections(), *value, "installation.connection"), [&](int i) { step.chooseConnection(i); });
        if (const json* value = member(in, "bypass")) {
            // A boolean skips chooseOnce and picks entry 1 for true and 0 for false; any other
            // value goes through entryOf like the other lists.
            if (value->is_boolean())
                step.chooseByPass(value->get<bool>() ? 1 : 0); // the list is "no", then "yes"
            else
                chooseOnce(step.byPass(), entryOf(step.byPass(), *value, "installation.bypass"), [&](int i) { step.chooseByPass(i); });
        }
    }

    // Step 6, then a pedestal (step 7) and a current limit (step 8) of the
    // user's own, each sized again by a new step 6 as the router does.
    std::unique_ptr<Etapa6> sizeAndAdjust(clsPelgo& record)
    {
        // The pedestal is applied before the current limit, and each is followed by a new sizing,
        // so the returned Etapa6 is always the last one made.
        auto results = size(record);
        if (const json* value = member(case_, kOwnPedestal)) {
            Etapa7 step(record);
            requireStarted(step);
            step.value = typed(*value, kOwnPedestal);
            forward(step, record);
            results = size(record);
        }
        if (const json* value = member(case_, kOwnCurrentLimit)) {
            Etapa8 step(record);
            requireStarted(step);
            step.value = typed(*value, kOwnCurrentLimit);
            forward(step, record);
            results = size(record);
        }
        return results;
    }

    static std::unique_ptr<Etapa6> size(clsPelgo& record)
    {
        auto results = std::make_unique<Etapa6>(record);
        // A failed sizing stops with SizingFailed, the step's failure title and message joined by
        // ": ".
        if (!results->sized())
            throw Stop{Outcome::SizingFailed, "", results->failureTitle() + ": " + results->failureMessage()};
        return results;
    }

    static ResultTexts captions(const clsEtapa6& t)
    {
        // Positional: the order must follow ResultTexts' members, and the trailing empty strings
        // are the texts run fills in only when needed.
        return {t.Data(), t.Resultado(), t.PartidaRampaTencao(), t.PartidaLimitacaoCorrente(), t.TModelo(),
                t.TPedestalTencao(), t.TLimitacaoCorrente(), t.TTempoAceleracao(), t.TCorrenteEficazPartida(),
                t.ResumoDados(), t.Motor(), t.Gerais(), t.Carga(), std::string(), std::string(), std::string()};
    }

private:
    const json& case_;
    // Copies of the sections, taken once in the constructor; an absent section is an empty object.
    json motor_, load_, installation_;
};

} // namespace

namespace {

// Runs `work`, turning a case that stops into the result's outcome, field and message.
template <class Result, class Work>
Result guarded(Work work)
{
    // Result is default-constructed; exceptions of types other than the three caught below are not
    // handled and leave this function.
    Result result;
    try {
        work(result);
    } catch (const Stop& stop) {
        result.outcome = stop.outcome;
        result.field = stop.field;
        result.message = stop.message;
        // Only a Result type with a value member, checked at compile time by the
        // requires-expression, receives the stop's value.
        if constexpr (requires { result.value; })
            result.value = stop.value;
    } catch (const DataError& error) {
        result.outcome = Outcome::DataFault;
        result.message = error.what();
    } catch (const nlohmann::json::exception& error) {
        result.outcome = Outcome::BadCase;
        result.message = error.what();
    }
    return result;
}

} // namespace

CaseResult runCase(const nlohmann::json& sizingCase, CaseRun run)
{
    // A new runner for each call, so nothing carries over between cases.
    return guarded<CaseResult>([&](CaseResult& result) { CaseRunner(sizingCase).run(result, run); });
}

OfferedMotors offeredMotors(const nlohmann::json& templateCase)
{
    // result.powers is assigned only after offeredPowers returns, so a stop leaves it empty beside
    // the outcome and message.
    return guarded<OfferedMotors>(
        [&](OfferedMotors& result) { result.powers = CaseRunner(templateCase).offeredPowers(); });
}

CaseChoices caseChoices(const nlohmann::json& sizingCase)
{
    // result is replaced as a whole only on success, so a stop leaves a default CaseChoices with
    // just the stop details.
    return guarded<CaseChoices>([&](CaseChoices& result) { result = CaseRunner(sizingCase).choices(); });
}

template <class Step>
static Entered enterInto(Step& step, const nlohmann::json& sizingCase)
{
    // Enters the case into a caller-owned step without forwarding it; only the stop details reach
    // the Entered result.
    return guarded<Entered>([&](Entered&) { CaseRunner(sizingCase).enter(step); });
}

Entered enterCase(wizard::Etapa1& step, const nlohmann::json& sizingCase) { return enterInto(step, sizingCase); }
Entered enterCase(wizard::Etapa2& step, const nlohmann::json& sizingCase) { return enterInto(step, sizingCase); }
Entered enterCase(wizard::Etapa3& step, const nlohmann::json& sizingCase) { return enterInto(step, sizingCase); }
Entered enterCase(wizard::Etapa4& step, const nlohmann::json& sizingCase) { return enterInto(step, sizingCase); }
Entered enterCase(wizard::Etapa5& step, const nlohmann::json& sizingCase) { return enterInto(step, sizingCase); }

std::optional<std::string> ownSetting(const json& sizingCase, const char* key)
{
    const json* value = member(sizingCase, key);
    // Only a number or a string counts; an absent key or any other JSON type gives nullopt rather
    // than an error.
    if (!value || !(value->is_number() || value->is_string()))
        return std::nullopt;
    // typed is called outside guarded, so anything it throws reaches the caller.
    return typed(*value, key);
}

std::vector<std::string> unknownCaseKeys(const nlohmann::json& sizingCase)
{
    struct Section {
        const char* name; // "" for the top of the case
        std::vector<std::string_view> keys;
    };
    // The top-level list holds the three section names and both own-setting keys, so these are
    // never reported as unknown.
    static const Section sections[] = {
        {"", {"language", "market", "motor", "load", "installation", kOwnPedestal, kOwnCurrentLimit}},
        {"motor",
         {"line", "poles", "category", "voltage", "power", "unit", "power_factor", "efficiency", "rated_current",
          "service_factor", "use_service_factor", "locked_rotor_time", "inertia", "cp_cn", "cmax_cn", "ip_in",
          "torque_curve", "current_curve"}},
        {"load",
         {"type", "reference", "inertia_unit", "inertia", "starts_per_hour", "interval_unit", "interval",
          "duty_factor", "torque_curve"}},
        {"installation",
         {"altitude_unit", "altitude", "temperature_unit", "temperature", "supply_voltage", "voltage_drop",
          "control_voltage", "connection", "bypass"}},
    };
    std::vector<std::string> unknown;
    for (const Section& section : sections) {
        // An empty name means the case itself; a missing or non-object section is skipped here,
        // leaving it for the runner to reject.
        const json* object = *section.name ? member(sizingCase, section.name) : &sizingCase;
        if (!object || !object->is_object())
            continue;
        // Section keys carry the prefix, so an extra "colour" in motor gives "motor.colour";
        // matching is exact, so a key differing only in letter case is reported.
        const std::string prefix = *section.name ? std::string(section.name) + "." : std::string();
        for (const auto& [key, value] : object->items())
            if (std::find(section.keys.begin(), section.keys.end(), key) == section.keys.end())
                unknown.push_back(prefix + key);
    }
    return unknown;
}

int exitStatus(Outcome outcome)
{
    // The exit status is the Outcome's underlying value, so reordering the Outcome enumerators
    // changes the statuses callers see.
    return static_cast<int>(outcome);
}

} // namespace pelgo::size
