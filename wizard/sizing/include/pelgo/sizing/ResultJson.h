#pragma once

// The two outputs of pelgo-size: a readable summary like the results screen,
// and JSON with the whole sizing record and both methods' results.

#include "pelgo/sizing/SizingCase.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace pelgo::size {

// One method's result: model, setting, time, rms current, availability.
nlohmann::json methodJson(const wizard::MethodResult& method);

// One setting of a sweep: {"setting_percent", "started", "failure" (a point
// that does not start: failureName), "time_s", "rms_current_a",
// "reference_current_a" (a point that starts), "model", "model_current_a"
// (when a model exists)}.
nlohmann::json settingPointJson(const SettingPoint& point);

// A method's smaller device: {"model", "model_current_a", "setting_percent",
// "time_s", "rms_current_a"}.
nlohmann::json smallerDeviceJson(const SettingPoint& device);

// {"voltage_ramp": {"points": [...]}, "current_limit": {"points": [...]}}.
nlohmann::json sweepJson(const wizard::SettingSweep& sweep);

// Every property of the sizing record, by its name.
nlohmann::json recordJson(const clsPelgo& record);

// The sizing's warnings: [{"code", "message"}, ...], [] when there are none.
nlohmann::json warningsJson(const std::vector<wizard::Warning>& warnings);

// {"ok": true, "warnings": [...], "record": ..., "results": ..., "summary": ...}
// for a sized case (each method's result with its "smaller_device" when the
// run swept the settings and found one), {"ok": false, "error": {"kind", "field", "message"},
// "warnings": []} otherwise.
nlohmann::json resultJson(const CaseResult& result);

// The results screen as text: both methods (each with its smaller device when
// the run swept the settings and found one), then the data summary.
std::string resultText(const CaseResult& result);

// The JSON written out. Bytes that are not valid UTF-8 (a data file in
// another encoding, input quoted in a message) become U+FFFD, so writing
// never throws whatever the texts hold.
std::string jsonText(const nlohmann::json& value, int indent = -1);

// Parses one case's text; a text that is not JSON (or is nested too deeply)
// gives "not a JSON case: " and what is wrong, valid UTF-8 even where the
// parser quotes the input cut inside a character.
struct CaseFile {
    nlohmann::json sizingCase;
    std::string error; // "" when read
    bool ok() const { return error.empty(); }
};
CaseFile parseCase(std::string_view text);

// Reads a case from a JSON file ("-" for stdin), within the limits of
// readInputFile. An unreadable file or text that is not JSON gives a message
// (naming the path) instead.
CaseFile readCaseFile(const std::string& path);

// The message of a case that stopped, as printed on stderr.
std::string errorText(const CaseResult& result);

// The warning for a key of a case that no step reads (unknownCaseKeys),
// shown safely on a terminal.
std::string unknownKeyWarning(const std::string& key);

} // namespace pelgo::size
