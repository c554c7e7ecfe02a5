#pragma once

// The example cases of examples/, read as pelgo-size reads them and sized
// through the wizard's step logic the way pelgo-size sizes them.

#include "pelgo/sizing/SizingCase.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace pelgo::test {

inline nlohmann::json exampleCase(const std::string& name)
{
    std::ifstream in(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
    return nlohmann::json::parse(in);
}

inline size::CaseResult sizedExample(const std::string& name)
{
    return size::runCase(exampleCase(name));
}

// An example as shipped, or with its load changed: the sweep's tests use the
// six examples and two lighter duties where a setting other than the
// automatic one takes a smaller device.
struct SweptCase {
    const char* name;
    const char* example;
    const char* load; // merged into the example's load, "" for none
};

inline constexpr SweptCase kSweptCases[] = {
    {"pump", "pump", ""},
    {"fan", "fan", ""},
    {"conveyor", "conveyor", ""},
    {"crusher", "crusher", ""},
    {"inside-delta", "inside-delta", ""},
    {"large-high-inertia", "large-high-inertia", ""},
    {"light fan started often", "fan", R"({"inertia": 1, "inertia_unit": "× Jmotor", "starts_per_hour": 10})"},
    {"light conveyor", "conveyor", R"({"inertia": 1, "inertia_unit": "× Jmotor", "starts_per_hour": 1})"},
};

inline nlohmann::json sweptCase(const SweptCase& c)
{
    nlohmann::json sizingCase = exampleCase(c.example);
    if (*c.load)
        sizingCase["load"].merge_patch(nlohmann::json::parse(c.load));
    return sizingCase;
}

} // namespace pelgo::test
