#pragma once

// Steps 9 and 10, the device settings of the two chosen soft-starters: the
// arguments the screens hand to clsEtapa9 / clsEtapa10, the values the screens
// take from the sizing record themselves (initial voltages, service factor,
// model names), and every caption/value line of both columns in the order
// the screen and the printable settings page show them.
//
// Step 9 serves a voltage-ramp model set by three trimpots (left column) and
// a current-limitation model set by numbered parameters (right column);
// step 10 serves two models set by numbered parameters.

#include "pelgo/StepTexts.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelgo {
class clsPelgo;
class clsEtapa9;
class clsEtapa10;
} // namespace pelgo

namespace pelgo::wizard {

// Rows of a settings column; the screen places each row at its own height.
enum class SettingRow {
    Model,
    AccelTimeTrimpot,
    MotorCurrentTrimpot,
    PedestalVoltageTrimpot,
    ConfigurationHeading,
    OperatingMode,      // P28
    BypassRelay,        // P43
    RegulationHeading,
    InitialVoltage,     // P01
    RampTime,           // P02
    CurrentLimit,       // P11
    MotorHeading,
    MotorCurrent,       // P21
    ThermalClass,       // P25
    ServiceFactor,      // P26
};

// One line of a column: a heading (caption only) or a caption/value pair.
// The control names are the screen's labels ("lblTModoOperacao(1)").
struct SettingLine {
    SettingRow row;
    std::string caption;        // the catalogue label, without ": "
    std::string value;          // as the device is set: "401", "OFF"; "" for a heading
    std::string captionControl;
    std::string valueControl;   // "" for a heading
    std::string unit;           // the unit of a number on the device's scale ("%", "s"), or ""

    bool isHeading() const { return valueControl.empty(); }
    // The value as the screen and the printable page show it: a number with
    // its unit ("401 %"), a word ("OFF") as it is.
    std::string shown() const;
};

struct SettingsColumn {
    std::string heading;        // the starting method
    std::string headingControl; // "" when the screen shows no heading label
    std::vector<SettingLine> lines;
    // What the column's percentages are taken of, under its lines: the
    // device's own current, not the motor's that step 6 uses.
    std::string note;
    std::string noteControl;

    // The value of a row, "" when the column has no such row.
    std::string value(SettingRow row) const;
};

struct DeviceSettings {
    int step = 0;               // 9 or 10
    std::string title;          // TParametrizacao
    std::string printText;      // the print link of the printable page
    std::string btVoltar, btImprimir;
    SettingsColumn voltageRamp;  // left column
    SettingsColumn currentLimit; // right column
};

// The catalogue texts of the column notes; pelgo-datacheck checks them in every language.
std::span<const TextSource> settingsNoteSources();

// A reference number stored as text in the record ("5"); 0 when the text is
// not a whole number of 16 bits.
std::int16_t referenceNumber(const std::string& text);

// The first item of a "," list (the initial voltage of the current limit).
std::string firstListItem(const std::string& list);

// Runs clsEtapa9::Inicia / clsEtapa10::Inicia with the record's values.
std::int16_t startStep9(clsEtapa9& step, const clsPelgo& record);
std::int16_t startStep10(clsEtapa10& step, const clsPelgo& record);

// Every line of both columns, from a started step class and the record.
DeviceSettings settingsOfStep9(const clsEtapa9& step, const clsPelgo& record);
DeviceSettings settingsOfStep10(const clsEtapa10& step, const clsPelgo& record);

// The step the results screen opens (9 or 10) with its settings computed.
DeviceSettings deviceSettings(const clsPelgo& record);

// Router numbers of the parameter screens' buttons.
int parametersBackScreen();          // 6
int parametersPrintScreen(int step); // 16 from step 9, 17 from step 10

} // namespace pelgo::wizard
