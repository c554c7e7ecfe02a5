/*
 * Helpers the case runner uses to read a JSON case into the wizard. They map screen control names
 * to case keys for messages, compare JSON texts and numbers loosely with list entries, turn JSON
 * values into text-box input, and leave a step while turning its refusal into a Stop. caseKey
 * feeds forward, so a step's message names the field as the case spells it.
 */
#include "CaseValues.h"

#include "pelgo/wizard/Conversions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace pelgo::size::values {

// Known controls map through a fixed table, and grid controls map to a list element. Anything else
// is returned unchanged, so an unlisted control still reaches messages under its screen name.
std::string caseKey(const std::string& control)
{
    static const std::map<std::string, std::string> keys = {
        {"cmbPotenciaNominal", "motor.power"},
        {"cmbCategoria", "motor.category"},
        {"cmbTensaoNominal", "motor.voltage"},
        {"txtFatorPotencia", "motor.power_factor"},
        {"txtRendimento", "motor.efficiency"},
        {"txtCorrenteNominal", "motor.rated_current"},
        {"txtTempoRotorBloqueado", "motor.locked_rotor_time"},
        {"txtMomentoInerciaJ", "motor.inertia"},
        {"cmbeu", "motor.use_service_factor"},
        {"txtConjugadoRotorBloqueado", "motor.cp_cn"},
        {"txtConjugadoMaximo", "motor.cmax_cn"},
        {"txtCorrenteRotorBloqueado", "motor.ip_in"},
        {"cmbUnidadeInercia", "load.inertia_unit"},
        {"txtInerciaEixoMotor", "load.inertia"},
        {"cmbNumeroPartidasHora", "load.starts_per_hour"},
        {"cmbUnidadeIntervaloPartidas", "load.interval_unit"},
        {"txtIntervaloPartidas", "load.interval"},
        {"txtFatorUtilizacao", "load.duty_factor"},
        {"cmbAltitude", "installation.altitude"},
        {"cmbTemperatura", "installation.temperature"},
        {"cmbTensaoRedeTrifasica", "installation.supply_voltage"},
        {"cmbQuedaTensaoPartida", "installation.voltage_drop"},
        {"cmbTensaoComando", "installation.control_voltage"},
        {"txtNovoPedestalTensao", "pedestal"},
        {"txtNovaLimitacaoCorrente", "current_limit"},
    };
    if (const auto found = keys.find(control); found != keys.end())
        return found->second;
    // Grid controls: "txtCCN(3)" -> "motor.torque_curve[3]".
    const auto open = control.find('(');
    if (open != std::string::npos) {
        // Takes everything between '(' and the last character, so the name must end in ')'. For
        // "txtCCN(3)", open is 6 and size is 9, so the length is 9 - 6 - 2 = 1 and the index is
        // "3".
        const std::string index = control.substr(open + 1, control.size() - open - 2);
        const std::string name = control.substr(0, open);
        if (name == "txtCCN")
            return "motor.torque_curve[" + index + "]";
        if (name == "txtIIN")
            return "motor.current_curve[" + index + "]";
        if (name == "fltCCN")
            return "load.torque_curve[" + index + "]";
    }
    return control;
}

std::string normalized(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The degree sign is the two UTF-8 bytes C2 B0, and both are skipped. A lone C2 that is
        // not followed by B0 goes through the ordinary path.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB0) {
            ++i; // "°"
            continue;
        }
        if (std::isspace(c))
            continue;
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

bool sameNumber(double a, double b)
{
    // The tolerance is relative to b but never below an absolute 1e-9. For b = 400, a difference
    // up to 4e-7 counts as equal; near zero the bound stays 1e-9.
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

std::string describe(const json& value)
{
    // The replace handler turns invalid UTF-8 inside a dumped value into replacement characters
    // instead of throwing. A top-level string is returned as is.
    return value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string typed(const json& value, const std::string& key)
{
    // Integers and fractions alike go through shown, so they read as the screen formats a double.
    // Booleans, null, lists and objects are refused as a bad case.
    if (value.is_number())
        return shown(value.get<double>());
    if (value.is_string())
        return value.get<std::string>();
    throw Stop{Outcome::BadCase, key, "expected a number or a text"};
}

const json* member(const json& object, const char* name)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(name);
    // A null member is handled exactly as an absent one.
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

void forward(StepBase& step, clsPelgo& record)
{
    // The step runs its own check. The field it reports is a screen control name, which caseKey
    // turns into the case's key.
    const FieldMessage result = step.forward(record);
    if (!result.ok())
        throw Stop{Outcome::Invalid, caseKey(result.field), result.message};
}

} // namespace pelgo::size::values
