/*
 * Builds the JSON of the device-settings and graph screens from a sized record, through the
 * wizard's deviceSettings, startingGraphs and motorGraphs. settingsJson turns each settings column
 * into its values keyed by fixed names plus its displayed lines. graphsJson picks the charts of
 * both graph screens by control name, once per starting method. screensJson adds both to
 * resultJson only for a Sized case, and writeSettingsPageFile hands the same settings to the
 * wizard's printable page.
 */
#include "SettingsGraphs.h"

#include "pelgo/sizing/ResultJson.h"

#include "pelgo/wizard/Graphs.h"
#include "pelgo/wizard/Parameters.h"
#include "pelgo/wizard/SettingsPage.h"

namespace pelgo::size {

namespace {

using nlohmann::json;
using wizard::SettingRow;

// Fixed JSON keys for each settings row, carrying the parameter number and unit where the row has
// one; a value outside the listed cases gives "".
const char* rowName(SettingRow row)
{
    switch (row) {
    case SettingRow::Model: return "model";
    case SettingRow::AccelTimeTrimpot: return "accel_time_trimpot_s";
    case SettingRow::MotorCurrentTrimpot: return "motor_current_trimpot_percent";
    case SettingRow::PedestalVoltageTrimpot: return "pedestal_voltage_trimpot_percent";
    case SettingRow::ConfigurationHeading: return "configuration";
    case SettingRow::OperatingMode: return "operating_mode_p28";
    case SettingRow::BypassRelay: return "bypass_relay_p43";
    case SettingRow::RegulationHeading: return "regulation";
    case SettingRow::InitialVoltage: return "initial_voltage_p01_percent";
    case SettingRow::RampTime: return "ramp_time_p02_s";
    case SettingRow::CurrentLimit: return "current_limit_p11_percent";
    case SettingRow::MotorHeading: return "motor";
    case SettingRow::MotorCurrent: return "motor_current_p21_percent";
    case SettingRow::ThermalClass: return "thermal_class_p25";
    case SettingRow::ServiceFactor: return "service_factor_p26";
    }
    return "";
}

json columnJson(const wizard::SettingsColumn& column)
{
    json values = json::object();
    json lines = json::array();
    for (const auto& line : column.lines) {
        // Headings go only into "lines", keeping the screen's order, while "values" holds just the
        // rows that carry a value.
        if (line.isHeading()) {
            lines.push_back({{"heading", line.caption}});
            continue;
        }
        // Two lines with the same row would share one key, and the later one's value is kept.
        values[rowName(line.row)] = line.value;
        json entry = {{"caption", line.caption}, {"value", line.value}};
        // The unit key is left out when the line has no unit, rather than written empty.
        if (!line.unit.empty())
            entry["unit"] = line.unit;
        lines.push_back(entry);
    }
    return {{"heading", column.heading}, {"values", values}, {"lines", lines}, {"note", column.note}};
}

// Falls back to the first chart when no chart carries that control name.
const wizard::Chart& chartOn(const wizard::GraphScreen& screen, const std::string& control)
{
    for (const auto& chart : screen.charts)
        if (chart.control == control)
            return chart;
    return screen.charts.front();
}

json methodGraphs(const clsPelgo& record, wizard::StartMethod method)
{
    const wizard::GraphScreen starting = wizard::startingGraphs(record, method);
    const wizard::GraphScreen motor = wizard::motorGraphs(record, method);
    // Both screens use the same control names, so one name picks different charts on the starting
    // and the motor screen.
    const wizard::Chart& current = chartOn(starting, "picGrafico");
    const wizard::Chart& voltage = chartOn(starting, "picGrafico2");
    const wizard::Chart& torque = chartOn(starting, "picGrafico3");
    const wizard::Chart& time = chartOn(motor, "picGrafico");
    const wizard::Chart& motorTorque = chartOn(motor, "picGrafico2");

    // The speed axis is 0, 10, ..., 100 percent: 11 points in steps of 10.
    json speed = json::array();
    for (int k = 0; k <= 10; ++k)
        speed.push_back(10 * k);
    // The current and torque charts contribute two curves each (indexes 0 and 1); the voltage and
    // time charts contribute only their first curve, and the motor torque chart only its scale.
    return {
        {"speed_percent", speed},
        {"current_direct_pu", current.curves[0].values},
        {"current_soft_starter_pu", current.curves[1].values},
        {"current_scale_pu", current.scale},
        {"output_voltage_percent", voltage.curves[0].values},
        {"voltage_scale_percent", voltage.scale},
        {"load_torque_percent", torque.curves[0].values},
        {"torque_soft_starter_percent", torque.curves[1].values},
        {"torque_scale_percent", torque.scale},
        {"time_s", time.curves[0].values},
        {"time_scale_s", time.scale},
        {"motor_torque_scale_percent", motorTorque.scale},
    };
}

} // namespace

json settingsJson(const clsPelgo& record)
{
    const wizard::DeviceSettings settings = wizard::deviceSettings(record);
    return {
        {"step", settings.step},
        {"title", settings.title},
        {"voltage_ramp", columnJson(settings.voltageRamp)},
        {"current_limit", columnJson(settings.currentLimit)},
    };
}

json graphsJson(const clsPelgo& record)
{
    return {
        {"voltage_ramp", methodGraphs(record, wizard::StartMethod::VoltageRamp)},
        {"current_limit", methodGraphs(record, wizard::StartMethod::CurrentLimit)},
    };
}

json screensJson(const CaseResult& result)
{
    json out = resultJson(result);
    // Settings and graphs are added only for a Sized case; any other outcome gets resultJson
    // unchanged.
    if (result.outcome == Outcome::Sized) {
        out["settings"] = settingsJson(result.record);
        out["graphs"] = graphsJson(result.record);
    }
    return out;
}

std::string writeSettingsPageFile(const CaseResult& result, const std::string& path)
{
    // The page takes the record's title and is built from the same deviceSettings that
    // settingsJson reports.
    return wizard::writeSettingsPage(wizard::deviceSettings(result.record), result.record.Titulo(), path);
}

} // namespace pelgo::size
