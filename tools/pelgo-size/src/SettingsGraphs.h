#pragma once

// What the device-settings and graph screens show, for a sized case: the
// settings of both chosen models (trimpots or numbered parameters with their
// values) and the series of the starting and motor graphs, as JSON, and the
// printable settings page as a file.

#include "pelgo/sizing/SizingCase.h"

#include <nlohmann/json.hpp>

#include <string>

namespace pelgo::size {

// {"step": 9 or 10, "title", "voltage_ramp": {...}, "current_limit": {...}};
// each column has its "heading", "values" by setting name and the "lines"
// (caption and value) in the screen's order.
nlohmann::json settingsJson(const clsPelgo& record);

// {"voltage_ramp": {...}, "current_limit": {...}}: the speed points and every
// curve of the graph screens of that method, with the charts' scales.
nlohmann::json graphsJson(const clsPelgo& record);

// resultJson of a sized case with "settings" and "graphs" added.
nlohmann::json screensJson(const CaseResult& result);

// Writes the printable settings page of a sized case to `path`; "" on
// success, else a message naming the path.
std::string writeSettingsPageFile(const CaseResult& result, const std::string& path);

} // namespace pelgo::size
