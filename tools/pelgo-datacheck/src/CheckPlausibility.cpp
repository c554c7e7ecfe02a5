#include "Checks.h"
#include "Reader.h"

#include "pelgo/LoadInertia.h"
#include "pelgo/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace pelgo::datacheck {

namespace {

// ---------------------------------------------------------------------------
// Reference figures
// ---------------------------------------------------------------------------

// kW -> value, interpolated linearly in log10(kW), constant beyond the ends.
using Curve = std::vector<std::pair<double, double>>;

double along(const Curve& curve, double kw)
{
    if (kw <= curve.front().first)
        return curve.front().second;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (kw <= curve[i].first) {
            const auto [k0, v0] = curve[i - 1];
            const auto [k1, v1] = curve[i];
            return v0 + (v1 - v0) * (std::log10(kw) - std::log10(k0)) / (std::log10(k1) - std::log10(k0));
        }
    }
    return curve.back().second;
}

// Nominal efficiency of a class, %, per number of poles (2, 4, 6, 8).
struct EfficiencyClass {
    const char* name;
    long frequency;
    double fromKw; // no class below this power
    std::map<long, Curve> byPoles;
};

// One column of a kW -> (2p, 4p, 6p, 8p) table.
std::map<long, Curve> byPoles(const std::vector<std::pair<double, std::array<double, 4>>>& rows)
{
    std::map<long, Curve> curves;
    for (std::size_t c = 0; c < 4; ++c)
        for (const auto& [kw, values] : rows)
            curves[2 * static_cast<long>(c) + 2].emplace_back(kw, values[c]);
    return curves;
}

// The lower class of each frequency first.
const std::vector<EfficiencyClass>& efficiencyClasses()
{
    static const std::vector<EfficiencyClass> classes = {
        {"IE2", 50, 0.12, byPoles({
             {0.12, {53.6, 59.1, 50.6, 39.8}}, {0.18, {60.4, 64.7, 56.6, 45.9}}, {0.25, {64.8, 68.5, 61.6, 50.6}},
             {0.37, {69.5, 72.7, 67.6, 56.1}}, {0.55, {74.1, 77.1, 73.1, 61.7}}, {0.75, {77.4, 79.6, 75.9, 66.2}},
             {1.1, {79.6, 81.4, 78.1, 70.8}},  {1.5, {81.3, 82.8, 79.8, 74.1}},  {2.2, {83.2, 84.3, 81.8, 77.6}},
             {3, {84.6, 85.5, 83.3, 80.0}},    {4, {85.8, 86.6, 84.6, 81.9}},    {5.5, {87.0, 87.7, 86.0, 83.8}},
             {7.5, {88.1, 88.7, 87.2, 85.3}},  {11, {89.4, 89.8, 88.7, 86.9}},   {15, {90.3, 90.6, 89.7, 88.0}},
             {18.5, {90.9, 91.2, 90.4, 88.6}}, {22, {91.3, 91.6, 90.9, 89.1}},   {30, {92.0, 92.3, 91.7, 89.8}},
             {37, {92.5, 92.7, 92.2, 90.3}},   {45, {92.9, 93.1, 92.7, 90.7}},   {55, {93.2, 93.5, 93.1, 91.0}},
             {75, {93.8, 94.0, 93.7, 91.6}},   {90, {94.1, 94.2, 94.0, 91.9}},   {110, {94.3, 94.5, 94.3, 92.3}},
             {132, {94.6, 94.7, 94.6, 92.6}},  {160, {94.8, 94.9, 94.8, 93.0}},  {200, {95.0, 95.1, 95.0, 93.5}},
         })},
        {"IE3", 50, 0.12, byPoles({
             {0.12, {60.8, 64.8, 57.7, 50.7}}, {0.18, {65.9, 69.9, 63.9, 58.7}}, {0.25, {69.7, 73.5, 68.6, 64.1}},
             {0.37, {73.8, 77.3, 73.5, 69.3}}, {0.55, {77.8, 80.8, 77.2, 73.0}}, {0.75, {80.7, 82.5, 78.9, 75.0}},
             {1.1, {82.7, 84.1, 81.0, 77.7}},  {1.5, {84.2, 85.3, 82.5, 79.7}},  {2.2, {85.9, 86.7, 84.3, 81.9}},
             {3, {87.1, 87.7, 85.6, 83.5}},    {4, {88.1, 88.6, 86.8, 84.8}},    {5.5, {89.2, 89.6, 88.0, 86.2}},
             {7.5, {90.1, 90.4, 89.1, 87.3}},  {11, {91.2, 91.4, 90.3, 88.6}},   {15, {91.9, 92.1, 91.2, 89.6}},
             {18.5, {92.4, 92.6, 91.7, 90.1}}, {22, {92.7, 93.0, 92.2, 90.6}},   {30, {93.3, 93.6, 92.9, 91.3}},
             {37, {93.7, 93.9, 93.3, 91.8}},   {45, {94.0, 94.2, 93.7, 92.2}},   {55, {94.3, 94.6, 94.1, 92.5}},
             {75, {94.7, 95.0, 94.6, 93.1}},   {90, {95.0, 95.2, 94.9, 93.4}},   {110, {95.2, 95.4, 95.1, 93.7}},
             {132, {95.4, 95.6, 95.4, 94.0}},  {160, {95.6, 95.8, 95.6, 94.3}},  {200, {95.8, 96.0, 95.8, 94.6}},
         })},
        // 60 Hz classes of enclosed motors, defined from 1 hp.
        {"IE2 (60 Hz)", 60, 0.75, byPoles({
             {0.75, {75.5, 82.5, 80.0, 74.0}}, {1.1, {82.5, 84.0, 85.5, 77.0}}, {1.5, {84.0, 84.0, 86.5, 82.5}},
             {2.2, {85.5, 87.5, 87.5, 84.0}},  {3.7, {87.5, 87.5, 87.5, 85.5}}, {5.5, {88.5, 89.5, 89.5, 85.5}},
             {7.5, {89.5, 89.5, 89.5, 88.5}},  {11, {90.2, 91.0, 90.2, 88.5}},  {15, {90.2, 91.0, 90.2, 89.5}},
             {18.5, {91.0, 92.4, 91.7, 89.5}}, {22, {91.0, 92.4, 91.7, 91.0}},  {30, {91.7, 93.0, 93.0, 91.0}},
             {37, {92.4, 93.0, 93.0, 91.7}},   {45, {93.0, 93.6, 93.6, 91.7}},  {55, {93.0, 94.1, 93.6, 93.0}},
             {75, {93.6, 94.5, 94.1, 93.0}},   {90, {94.5, 94.5, 94.1, 93.6}},  {110, {94.5, 95.0, 95.0, 93.6}},
             {150, {95.0, 95.0, 95.0, 94.1}},  {186, {95.4, 95.0, 95.0, 94.5}}, {224, {95.4, 95.4, 95.0, 94.5}},
             {336, {95.4, 95.4, 95.0, 94.5}},  {373, {95.4, 95.8, 95.0, 94.5}},
         })},
        {"IE3 (60 Hz)", 60, 0.75, byPoles({
             {0.75, {77.0, 85.5, 82.5, 75.5}}, {1.1, {84.0, 86.5, 87.5, 78.5}}, {1.5, {85.5, 86.5, 88.5, 84.0}},
             {2.2, {86.5, 89.5, 89.5, 85.5}},  {3.7, {88.5, 89.5, 89.5, 86.5}}, {5.5, {89.5, 91.7, 91.0, 86.5}},
             {7.5, {90.2, 91.7, 91.0, 89.5}},  {11, {91.0, 92.4, 91.7, 89.5}},  {15, {91.0, 93.0, 91.7, 90.2}},
             {18.5, {91.7, 93.6, 93.0, 90.2}}, {22, {91.7, 93.6, 93.0, 91.7}},  {30, {92.4, 94.1, 94.1, 91.7}},
             {37, {93.0, 94.5, 94.1, 92.4}},   {45, {93.6, 95.0, 94.5, 92.4}},  {55, {93.6, 95.4, 94.5, 93.6}},
             {75, {94.1, 95.4, 95.0, 93.6}},   {90, {95.0, 95.4, 95.0, 94.1}},  {110, {95.0, 95.8, 95.8, 94.1}},
             {150, {95.4, 96.2, 95.8, 94.5}},  {186, {95.8, 96.2, 95.8, 95.0}},
         })},
    };
    return classes;
}

// Typical full-load current of a 4-pole motor at 400 V, A.
const Curve kFullLoadCurrent400V = {
    {0.12, 0.41}, {0.18, 0.6}, {0.25, 0.8},  {0.37, 1.0},  {0.55, 1.5}, {0.75, 1.9}, {1.1, 2.5},  {1.5, 3.4},
    {2.2, 4.8},   {3, 6.3},    {4, 8.1},     {5.5, 11},    {7.5, 14.8}, {11, 21},    {15, 28.5},  {18.5, 35},
    {22, 42},     {30, 57},    {37, 69},     {45, 81},     {55, 98},    {75, 133},   {90, 159},   {110, 194},
    {132, 229},   {160, 277},  {200, 346},   {250, 432},   {315, 545},  {355, 614},
};
// The current a motor's power factor and efficiency give may differ from the
// typical one by this much (small motors of many poles draw the most).
constexpr double kCurrentBandLow = 0.7;
constexpr double kCurrentBandHigh = 2.0;

// Largest locked-rotor current of NEMA designs B, C and D at 230 V, A (NEMA
// MG 1 12.35), kW of the hp rating; at another rated voltage it scales
// inversely with the voltage, as the motor's own rated current does. The
// table starts at 1/2 hp and ends at 500 hp.
const Curve kNemaLockedRotorAmperes230V = {
    {0.37, 20},   {0.55, 25},   {0.75, 30},   {1.1, 40},    {1.5, 50},    {2.2, 64},    {3.7, 92},
    {5.5, 127},   {7.5, 162},   {11, 232},    {15, 290},    {18.5, 365},  {22, 435},    {30, 580},
    {37, 725},    {45, 870},    {55, 1085},   {75, 1450},   {90, 1815},   {110, 2170},  {150, 2900},
    {186, 3650},  {224, 4400},  {261, 5100},  {298, 5800},  {336, 6500},  {373, 7250},
};
constexpr double kNemaTableVolts = 230;
// NEMA motors up to 500 hp withstand their locked rotor this long when hot.
constexpr double kNemaLargestKw = 373;
constexpr double kNemaLockedRotorSeconds = 12;

// Largest rated slip of NEMA designs A, B and C (design D slips on purpose).
constexpr double kNemaLargestSlip = 0.05;

// Rounding of the data files' figures.
constexpr double kHalfLastDigit = 0.05;

// Largest step between device ratings of real catalogues.
constexpr double kLargeRatingsFrom = 60;
constexpr double kLargeRatingStep = 1.45;
constexpr double kSmallRatingStep = 1.6;

// The most a device line derates, % per °C above its rated 40 °C.
constexpr double kMostDeratingPerDegree = 3;
constexpr long kRatedTemperature = 40;

// ---------------------------------------------------------------------------
// The motors of Dados_Motor.xml
// ---------------------------------------------------------------------------

std::optional<double> number(pugi::xml_node element, const char* attribute)
{
    const std::string_view text = element.attribute(attribute).value();
    if (!isPlainNumber(text))
        return std::nullopt; // the structure checks report it
    return parseLeadingReal(text);
}

// The number after a fixed prefix of an element name, "_" for the decimal point.
std::optional<double> nameNumber(std::string_view name, std::string_view prefix)
{
    if (name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    std::string text(name.substr(prefix.size()));
    std::replace(text.begin(), text.end(), '_', '.');
    if (!isPlainNumber(text))
        return std::nullopt;
    return parseLeadingReal(text);
}

struct Motor {
    pugi::xml_node node;
    std::string standard; // of the line in Produto_Idioma.xml; empty when no market offers it
    long frequency = 0;
    std::string category;
    long line = 0;
    long poles = 0;
    double kw = 0;

    std::optional<double> value(const char* attribute) const { return number(node, attribute); }
    std::optional<double> slip() const
    {
        const auto speed = value("vl_rotacao_nominal");
        if (!speed || frequency <= 0)
            return std::nullopt;
        return 1 - *speed / (120.0 * static_cast<double>(frequency) / static_cast<double>(poles));
    }
    // The design whose slip is high on purpose (NBR and NEMA D): its efficiency
    // is bounded by the slip, not by an efficiency class.
    bool highSlip() const { return category == "D"; }
};

// Motors of one line, poles and category, ascending in power.
using MotorRow = std::vector<Motor>;

std::map<long, std::string> lineStandards(const Installation& installation)
{
    std::map<long, std::string> standards;
    for (const pugi::xml_node standard : DataFile::children(installation.xml("Produto_Idioma.xml").root()))
        for (const pugi::xml_node language : DataFile::children(standard))
            for (const pugi::xml_node market : DataFile::children(language))
                for (const pugi::xml_node line : DataFile::children(market))
                    if (const auto code = lineCode(line))
                        standards.emplace(*code, standard.name());
    return standards;
}

std::vector<MotorRow> motorRows(const Installation& installation)
{
    const std::map<long, std::string> standards = lineStandards(installation);
    std::vector<MotorRow> rows;
    for (const pugi::xml_node frequency : DataFile::children(installation.xml("Dados_Motor.xml").root())) {
        const auto hz = nameNumber(frequency.name(), "vl");
        if (!hz)
            continue;
        for (const pugi::xml_node category : DataFile::children(frequency))
            for (const pugi::xml_node line : DataFile::children(category)) {
                const auto code = nameNumber(line.name(), "cd");
                if (!code)
                    continue;
                const auto standard = standards.find(static_cast<long>(*code));
                for (const pugi::xml_node poles : DataFile::children(line)) {
                    const auto count = nameNumber(poles.name(), "vl");
                    if (!count || *count < 2)
                        continue;
                    MotorRow row;
                    for (const pugi::xml_node power : DataFile::children(poles)) {
                        const auto kw = nameNumber(power.name(), "vlPotencia");
                        const pugi::xml_node node = DataFile::find(power, "node");
                        if (kw && node)
                            row.push_back({node, standard == standards.end() ? "" : standard->second,
                                           static_cast<long>(*hz), category.name(), static_cast<long>(*code),
                                           static_cast<long>(*count), *kw});
                    }
                    std::sort(row.begin(), row.end(), [](const Motor& a, const Motor& b) { return a.kw < b.kw; });
                    if (!row.empty())
                        rows.push_back(std::move(row));
                }
            }
    }
    return rows;
}

struct MotorData {
    const Reader& table;
    const Installation& installation;
    const std::vector<MotorRow>& rows;
    Report& report;
};

template <class Each>
void eachMotor(const MotorData& data, Each each)
{
    for (const MotorRow& row : data.rows)
        for (const Motor& motor : row)
            each(motor);
}

// --- Motor rules ----------------------------------------------------------

// The figures the motor screens accept for typed values.
void withinScreenLimits(const MotorData& data)
{
    struct Limit {
        const char* attribute;
        double low, high;
    };
    static const Limit limits[] = {
        {"fa_potencia_100_carga", 0.4, 0.99}, {"vl_rendimento_100_carga", 45, 99}, {"vl_tempo_rotor_bloq_quente", 2, 91},
        {"vl_cp_cn", 0.2, 4},                 {"vl_cmax_cn", 0.2, 4},              {"vl_ipin", 2, 10},
    };
    eachMotor(data, [&](const Motor& motor) {
        for (const Limit& limit : limits)
            if (const auto value = motor.value(limit.attribute); value && (*value < limit.low || *value > limit.high))
                data.table.problem(motor.node,
                                   show(*value) + " is outside what the motor screens accept (" + show(limit.low) +
                                       " to " + show(limit.high) + ")",
                                   limit.attribute);
    });
}

// P/(√3·U·η·cosφ) at 400 V against the typical full-load current.
void currentFromPowerFactorAndEfficiency(const MotorData& data)
{
    eachMotor(data, [&](const Motor& motor) {
        const auto pf = motor.value("fa_potencia_100_carga");
        const auto efficiency = motor.value("vl_rendimento_100_carga");
        if (!pf || !efficiency || *pf <= 0 || *efficiency <= 0)
            return;
        const double current = motor.kw * 1000 / (std::sqrt(3.0) * 400 * *efficiency / 100 * *pf);
        const double typical = along(kFullLoadCurrent400V, motor.kw);
        const double ratio = current / typical;
        if (ratio < kCurrentBandLow || ratio > kCurrentBandHigh)
            data.table.problem(motor.node, "power factor " + show(*pf) + " and efficiency " + show(*efficiency) +
                                               " % give " + show(roundHalfEven(current, 2)) + " A at 400 V, " +
                                               show(roundHalfEven(ratio, 2)) + " times the typical " +
                                               show(roundHalfEven(typical, 2)) + " A");
    });
}

// No motor reaches 1 − slip; each line reaches the class most of its motors
// reach (IE2 at least).
void efficiencyWithinClassAndSlip(const MotorData& data)
{
    // Line (frequency and code) -> motors at or above the upper class, motors with a class.
    std::map<std::pair<long, long>, std::pair<int, int>> upperShare;
    const auto classesOf = [](const Motor& motor) {
        std::vector<const EfficiencyClass*> found;
        for (const EfficiencyClass& c : efficiencyClasses())
            if (c.frequency == motor.frequency && motor.kw >= c.fromKw - 1e-9 && c.byPoles.count(motor.poles))
                found.push_back(&c);
        return found;
    };
    eachMotor(data, [&](const Motor& motor) {
        const auto efficiency = motor.value("vl_rendimento_100_carga");
        const auto classes = classesOf(motor);
        if (!efficiency || motor.highSlip() || classes.size() < 2)
            return;
        auto& [upper, all] = upperShare[{motor.frequency, motor.line}];
        ++all;
        if (*efficiency >= along(classes.back()->byPoles.at(motor.poles), motor.kw) - kHalfLastDigit)
            ++upper;
    });
    eachMotor(data, [&](const Motor& motor) {
        const auto efficiency = motor.value("vl_rendimento_100_carga");
        if (!efficiency)
            return;
        if (const auto slip = motor.slip(); slip && *efficiency / 100 >= 1 - *slip)
            data.table.problem(motor.node,
                               show(*efficiency) + " % is not below 1 − slip (" +
                                   show(roundHalfEven(100 * (1 - *slip), 1)) + " %): the rotor alone loses the slip",
                               "vl_rendimento_100_carga");
        const auto classes = classesOf(motor);
        if (motor.highSlip() || classes.empty())
            return;
        const auto share = upperShare[{motor.frequency, motor.line}];
        const EfficiencyClass& lineClass = 2 * share.first >= share.second ? *classes.back() : *classes.front();
        const double minimum = along(lineClass.byPoles.at(motor.poles), motor.kw);
        if (*efficiency < minimum - kHalfLastDigit)
            data.table.problem(motor.node,
                               show(*efficiency) + " % is below " + lineClass.name + " (" +
                                   show(roundHalfEven(minimum, 1)) + " %), the class of line " +
                                   std::to_string(motor.line),
                               "vl_rendimento_100_carga");
    });
}

// NEMA designs B, C and D: locked-rotor current within the standard's maximum,
// in amperes. The motor's own rated current counts, not the usual one of its
// rating: a motor of many poles draws more, so a ratio would let it through.
void nemaLockedRotorCurrent(const MotorData& data)
{
    const double smallestKw = kNemaLockedRotorAmperes230V.front().first;
    const double largestKw = kNemaLockedRotorAmperes230V.back().first;
    eachMotor(data, [&](const Motor& motor) {
        if (motor.standard != "NEMA" || motor.category == "A" || motor.kw < smallestKw || motor.kw > largestKw)
            return;
        const auto ipin = motor.value("vl_ipin");
        const auto pf = motor.value("fa_potencia_100_carga");
        const auto efficiency = motor.value("vl_rendimento_100_carga");
        if (!ipin || !pf || !efficiency || *pf <= 0 || *efficiency <= 0)
            return;
        const double ratedCurrent = motor.kw * 1000 / (std::sqrt(3.0) * kNemaTableVolts * *efficiency / 100 * *pf);
        const double lockedRotor = *ipin * ratedCurrent;
        const double maximum = along(kNemaLockedRotorAmperes230V, motor.kw);
        if (lockedRotor > maximum * (1 + 1e-9))
            data.table.problem(motor.node,
                               "Ip/In " + show(*ipin) + " × " + show(roundHalfEven(ratedCurrent, 1)) +
                                   " A rated current at 230 V is " + show(roundHalfEven(lockedRotor, 1)) +
                                   " A, above the NEMA maximum " + show(roundHalfEven(maximum, 1)) +
                                   " A for design " + motor.category,
                               "vl_ipin");
    });
}

// NEMA motors up to 500 hp: hot locked-rotor time at least 12 s.
void nemaLockedRotorTime(const MotorData& data)
{
    eachMotor(data, [&](const Motor& motor) {
        if (motor.standard != "NEMA" || motor.kw > kNemaLargestKw)
            return;
        if (const auto time = motor.value("vl_tempo_rotor_bloq_quente"); time && *time < kNemaLockedRotorSeconds)
            data.table.problem(motor.node,
                               show(*time) + " s is below the " + show(kNemaLockedRotorSeconds) +
                                   " s a NEMA motor up to 500 hp withstands",
                               "vl_tempo_rotor_bloq_quente");
    });
}

// NEMA designs A, B and C: rated speed within 5 % of synchronous.
void nemaRatedSpeed(const MotorData& data)
{
    eachMotor(data, [&](const Motor& motor) {
        if (motor.standard != "NEMA" || motor.highSlip())
            return;
        // The speeds are whole rpm: allow half a turn of rounding.
        const double halfTurn = 0.5 * static_cast<double>(motor.poles) / (120.0 * static_cast<double>(motor.frequency));
        if (const auto slip = motor.slip(); slip && *slip > kNemaLargestSlip + halfTurn)
            data.table.problem(motor.node,
                               "slip " + show(roundHalfEven(*slip * 100, 2)) + " % is above the " +
                                   show(kNemaLargestSlip * 100) + " % of NEMA design " + motor.category,
                               "vl_rotacao_nominal");
    });
}

// Size order of a frame: the shaft height of Carcaca_Complement.xml, then the
// frame number, then the length letter (S, M, L).
std::optional<std::tuple<double, long, int>> frameSize(const Installation& installation, const Motor& motor)
{
    const std::string frame = motor.node.attribute("ds_carcaca").value();
    const pugi::xml_node standard = DataFile::find(installation.xml("Carcaca_Complement.xml").root(), motor.standard);
    const pugi::xml_node entry = DataFile::find(standard, "ds" + frame);
    const auto height = entry ? number(entry, "ds_carcaca_relativa_iec") : std::nullopt;
    if (frame.empty() || !height)
        return std::nullopt;
    std::string digits;
    for (const char c : frame)
        if (c >= '0' && c <= '9')
            digits += c;
    const auto frameNumber = plainWhole(digits);
    const std::string lengths = "SML";
    const std::size_t length = lengths.find(frame.back());
    return std::make_tuple(*height, frameNumber.value_or(0), length == std::string::npos ? 1 : static_cast<int>(length));
}

// Along a line's powers, the rotor inertia and the frame never go down.
void inertiaAndFrameGrowWithPower(const MotorData& data)
{
    for (const MotorRow& row : data.rows) {
        for (std::size_t i = 1; i < row.size(); ++i) {
            const Motor& before = row[i - 1];
            const Motor& motor = row[i];
            const auto inertia = motor.value("vl_momento_inercia");
            const auto inertiaBefore = before.value("vl_momento_inercia");
            if (inertia && inertiaBefore && *inertia < *inertiaBefore)
                data.table.problem(motor.node,
                                   show(*inertia) + " kg·m² is below the " + show(*inertiaBefore) + " kg·m² of " +
                                       show(before.kw) + " kW",
                                   "vl_momento_inercia");
            const auto frame = frameSize(data.installation, motor);
            const auto frameBefore = frameSize(data.installation, before);
            if (frame && frameBefore && *frame < *frameBefore)
                data.table.problem(motor.node,
                                   std::string("frame ") + motor.node.attribute("ds_carcaca").value() +
                                       " is smaller than frame " + before.node.attribute("ds_carcaca").value() +
                                       " of " + show(before.kw) + " kW",
                                   "ds_carcaca");
        }
    }
}

// NEMA gives an enclosed 2-pole motor the frame of the 4-pole motor of the same
// power (with a short shaft); a smaller one cannot carry the power.
void nemaTwoPoleFrames(const MotorData& data)
{
    std::map<std::tuple<long, std::string, long, double>, const Motor*> fourPole;
    eachMotor(data, [&](const Motor& motor) {
        if (motor.standard == "NEMA" && motor.poles == 4)
            fourPole.emplace(std::make_tuple(motor.frequency, motor.category, motor.line, motor.kw), &motor);
    });
    eachMotor(data, [&](const Motor& motor) {
        if (motor.standard != "NEMA" || motor.poles != 2)
            return;
        const auto other = fourPole.find(std::make_tuple(motor.frequency, motor.category, motor.line, motor.kw));
        if (other == fourPole.end())
            return;
        const auto frame = frameSize(data.installation, motor);
        const auto frameOfFourPoles = frameSize(data.installation, *other->second);
        // The length letter is left out: a short-shaft frame is the same size.
        if (frame && frameOfFourPoles &&
            std::make_pair(std::get<0>(*frame), std::get<1>(*frame)) <
                std::make_pair(std::get<0>(*frameOfFourPoles), std::get<1>(*frameOfFourPoles)))
            data.table.problem(motor.node,
                               std::string("frame ") + motor.node.attribute("ds_carcaca").value() +
                                   " is smaller than frame " + other->second->node.attribute("ds_carcaca").value() +
                                   " of the 4-pole motor of the same power",
                               "ds_carcaca");
    });
}

// --- Load rules -------------------------------------------------------------

// A load inertia proposed as a fixed multiple of the rotor's ignores the
// poles: on a large 2-pole motor it may ask far more than the motor is built
// to start. Such a multiple must stay within a few times the standard external
// inertia of every motor; high-inertia loads give shares of it instead, and
// those shares must be ordered and not beyond what a cage motor starts at all.
constexpr double kMostTimesStandardInertia = 3;
constexpr double kLargestStandardInertiaShare = 10;

void loadInertiaFollowsPoles(const MotorData& data)
{
    const Reader loads(data.installation, "Carga.xml", data.report);
    if (!loads.loaded())
        return;
    for (const pugi::xml_node language : DataFile::children(loads.root()))
        for (const pugi::xml_node load : DataFile::children(language)) {
            if (load.attribute("ta_inercia_padrao_iec")) {
                const auto normal = number(load, "ta_inercia_padrao_iec");
                const auto least = number(load, "ta_inercia_minima_iec");
                const auto most = number(load, "ta_inercia_maxima_iec");
                if (!normal || !least || !most)
                    loads.problem(load, "inertia shares of the standard external inertia need the default, minimum "
                                        "and maximum as plain numbers");
                else if (!(*least > 0 && *least <= *normal && *normal <= *most &&
                           *most <= kLargestStandardInertiaShare))
                    loads.problem(load, "inertia shares minimum " + show(*least) + ", default " + show(*normal) +
                                            ", maximum " + show(*most) + " are not 0 < minimum <= default <= "
                                            "maximum <= " + show(kLargestStandardInertiaShare));
                continue;
            }
            const auto multiple = number(load, "ta_inercia_padrao");
            if (!multiple)
                continue; // the load check reports it
            double worst = 0;
            const Motor* worstMotor = nullptr;
            eachMotor(data, [&](const Motor& motor) {
                const auto inertia = motor.value("vl_momento_inercia");
                const double standard =
                    standardExternalInertia(motor.standard, motor.kw, static_cast<int>(motor.poles));
                if (!inertia || !(standard > 0))
                    return;
                if (const double times = *multiple * *inertia / standard; times > worst) {
                    worst = times;
                    worstMotor = &motor;
                }
            });
            if (worstMotor && worst > kMostTimesStandardInertia)
                loads.problem(load,
                              show(*multiple) + " × the motor inertia is " + show(roundHalfEven(worst, 2)) +
                                  " times the standard external inertia of the " + std::to_string(worstMotor->poles) +
                                  "-pole " + show(worstMotor->kw) + " kW motor of line " +
                                  std::to_string(worstMotor->line) + "; give it per poles (ta_inercia_*_iec)",
                              "ta_inercia_padrao");
        }
}

// --- Device, derating and thermal-class rules --------------------------------

// Per family and supply voltage, ratings ascend in steps real catalogues make.
void deviceLadders(const Installation& installation, Report& report)
{
    const Reader devices(installation, "Tarvo.xml", report);
    for (const pugi::xml_node control : DataFile::children(devices.root()))
        for (const pugi::xml_node family : DataFile::children(control))
            for (const pugi::xml_node supply : DataFile::children(family)) {
                std::optional<double> previous;
                for (const pugi::xml_node model : DataFile::children(supply)) {
                    const std::string_view name = model.name();
                    if (name.size() <= 3 || !isPlainNumber(name.substr(3)))
                        continue; // the structure check reports it
                    const double current = parseLeadingReal(name.substr(3));
                    if (previous && *previous > 0 && current > *previous) {
                        const double largest = *previous >= kLargeRatingsFrom ? kLargeRatingStep : kSmallRatingStep;
                        if (current / *previous > largest + 1e-9)
                            devices.problem(model, show(current) + " A follows " + show(*previous) + " A: a step of " +
                                                       show(roundHalfEven(current / *previous, 2)) +
                                                       ", catalogues step by at most " + show(largest));
                    }
                    previous = current;
                }
            }
}

// A designation names one model: one family and rating for one control
// voltage (a model serves every supply voltage of its range).
void designationsNameOneModel(const Installation& installation, Report& report)
{
    const Reader devices(installation, "Tarvo.xml", report);
    std::map<std::string, std::pair<std::string, pugi::xml_node>> firstAt; // designation -> its model, first seen
    for (const pugi::xpath_node found : devices.root().select_nodes("*/*/*/*")) {
        const pugi::xml_node model = found.node();
        const std::string designation = model.attribute("ds_modelo").value();
        if (designation.empty())
            continue;
        const pugi::xml_node family = model.parent().parent();
        const std::string identity =
            std::string(family.parent().name()) + "/" + family.name() + "/" + model.name();
        const auto [at, inserted] = firstAt.emplace(designation, std::make_pair(identity, model));
        if (!inserted && at->second.first != identity)
            devices.problem(model, "designation " + designation + " also names " + pathOf(at->second.second),
                            "ds_modelo");
    }
}

// Derating factors lie in (0, 1] and do not rise with altitude or temperature;
// the Tarvo06 multiplier adds only what that line derates beyond them.
void deratingFactors(const Installation& installation, Report& report)
{
    const Reader derating(installation, "Altitude_Temperatura.xml", report);
    std::map<long, std::map<long, double>> factors; // altitude -> temperature -> factor
    for (const pugi::xml_node altitude : DataFile::children(derating.root())) {
        const auto metres = nameNumber(altitude.name(), "vl");
        if (!metres)
            continue;
        for (const pugi::xml_node temperature : DataFile::children(altitude)) {
            const auto celsius = nameNumber(temperature.name(), "vl");
            const auto factor = number(temperature, "vl_temp_alt");
            if (!celsius || !factor)
                continue;
            if (*factor <= 0 || *factor > 1)
                derating.problem(temperature, show(*factor) + " is not between 0 and 1", "vl_temp_alt");
            factors[static_cast<long>(*metres)].emplace(static_cast<long>(*celsius), *factor);
        }
    }
    const auto element = [&](long metres, long celsius) {
        const pugi::xml_node altitude = DataFile::find(derating.root(), "vl" + std::to_string(metres));
        return DataFile::find(altitude, "vl" + std::to_string(celsius));
    };
    const std::map<long, double>* lower = nullptr;
    for (const auto& [metres, byTemperature] : factors) {
        std::optional<std::pair<long, double>> cooler;
        for (const auto& [celsius, factor] : byTemperature) {
            if (cooler && factor > cooler->second + 1e-9)
                derating.problem(element(metres, celsius), show(factor) + " is above the " + show(cooler->second) +
                                                               " of " + std::to_string(cooler->first) + " °C",
                                 "vl_temp_alt");
            cooler = {celsius, factor};
            if (lower)
                if (const auto below = lower->find(celsius); below != lower->end() && factor > below->second + 1e-9)
                    derating.problem(element(metres, celsius),
                                     show(factor) + " is above the " + show(below->second) + " of a lower altitude",
                                     "vl_temp_alt");
        }
        lower = &byTemperature;
    }

    const Reader hot(installation, "Fator_Temperatura.xml", report);
    const auto atSeaLevel = factors.find(0);
    for (const pugi::xml_node entry : DataFile::children(hot.root())) {
        const auto celsius = nameNumber(entry.name(), "temp");
        const auto multiplier = number(entry, "fator");
        if (!celsius || !multiplier || *multiplier <= 0 || atSeaLevel == factors.end())
            continue;
        const auto common = atSeaLevel->second.find(static_cast<long>(*celsius));
        if (common == atSeaLevel->second.end() || *celsius <= kRatedTemperature)
            continue;
        // The reference current is divided by the common factor, then multiplied by this.
        const double lineFactor = common->second / *multiplier;
        const double perDegree = 100 * (1 - lineFactor) / (*celsius - kRatedTemperature);
        if (lineFactor > 1 + 1e-9 || perDegree > kMostDeratingPerDegree + 1e-9)
            hot.problem(entry,
                        "with the common factor " + show(common->second) + " the Tarvo06 line derates to " +
                            show(roundHalfEven(lineFactor, 3)) + " (" + show(roundHalfEven(perDegree, 2)) +
                            " % per °C); a line derates 0 to " + show(kMostDeratingPerDegree) +
                            " % per °C: hold only what it derates beyond the common factor",
                        "fator");
    }
}

// In each acceleration-time band, a higher class allows a higher current.
constexpr double kTripSecondsPerClass = 40; // trip time at 1 × In² scale: K = 40 s × class
constexpr double kThermalMargin = 1.25;
constexpr double kOpenBandSeconds = 90; // the band without an upper bound is sized at this start

void thermalClassesRise(const Installation& installation, Report& report)
{
    const Reader classes(installation, "Classe_Termica.xml", report);
    for (const pugi::xml_node band : DataFile::children(classes.root())) {
        std::optional<std::pair<double, double>> previous; // class, ratio
        for (const pugi::xml_node entry : DataFile::children(band)) {
            const auto thermalClass = number(entry, "classe_termica");
            const auto ratio = number(entry, "DivisaoCorrentesMax");
            if (!thermalClass || !ratio)
                continue;
            if (previous && (*thermalClass <= previous->first || *ratio <= previous->second))
                classes.problem(entry,
                                "class " + show(*thermalClass) + " allows " + show(*ratio) + " × In after class " +
                                    show(previous->first) + " with " + show(previous->second) +
                                    " × In: classes and their currents must rise together",
                                "DivisaoCorrentesMax");
            previous = {*thermalClass, *ratio};
            // A limit rounded up promises a start the relay of that class
            // would trip on: with trip time K/r² (K = 40 s × class) and the
            // margin, the band's longest start allows at most r = √(K / (t · margin)).
            const auto longest = number(band, "Max");
            const double seconds = longest ? *longest : kOpenBandSeconds;
            if (seconds > 0) {
                const double allowed = std::sqrt(kTripSecondsPerClass * *thermalClass / (seconds * kThermalMargin));
                if (*ratio > allowed + 1e-9)
                    classes.problem(entry,
                                    "class " + show(*thermalClass) + " allows " + show(*ratio) + " × In for a " +
                                        show(seconds) + " s start, above the " + show(roundHalfEven(allowed, 3)) +
                                        " × In the relay holds",
                                    "DivisaoCorrentesMax");
            }
        }
    }
}

} // namespace

void checkPlausibility(const Installation& installation, Report& report)
{
    const Reader table(installation, "Dados_Motor.xml", report);
    const std::vector<MotorRow> rows = motorRows(installation);
    const MotorData motors{table, installation, rows, report};

    using MotorRule = void (*)(const MotorData&);
    static const MotorRule motorRules[] = {
        withinScreenLimits,     currentFromPowerFactorAndEfficiency, efficiencyWithinClassAndSlip,
        nemaLockedRotorCurrent, nemaLockedRotorTime,                 inertiaAndFrameGrowWithPower,
        nemaRatedSpeed,         nemaTwoPoleFrames,                   loadInertiaFollowsPoles,
    };
    for (const MotorRule rule : motorRules)
        rule(motors);

    using FileRule = void (*)(const Installation&, Report&);
    static const FileRule fileRules[] = {deviceLadders, designationsNameOneModel, deratingFactors,
                                         thermalClassesRise};
    for (const FileRule rule : fileRules)
        rule(installation, report);
}

} // namespace pelgo::datacheck
