#include "pelgo/wizard/Units.h"

#include <array>
#include <string_view>
#include <utility>

namespace pelgo::wizard {

namespace {

// The key as the data and the stored cases write it, and its printed form.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kPrinted = {{
    {"kgm²", "kg·m²"},
    {"Lb.ft²", "lb·ft²"},
    {"° C", "°C"},
    {"° F", "°F"},
    {"Nm", "N·m"},
    {"kgfm", "kgf·m"},
    {"lb.ft", "lb·ft"},
}};

} // namespace

std::string printedUnit(const std::string& key)
{
    for (const auto& [stored, printed] : kPrinted)
        if (key == stored)
            return std::string(printed);
    return key;
}

} // namespace pelgo::wizard
