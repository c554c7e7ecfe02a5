#pragma once

// The ratio symbols of a language, as the catalogue writes them: Portuguese
// and Spanish write torque with C ("Cp/Cn"), English with T ("Tl/Tn"). Every
// symbol a screen, a chart, the report or the tool's summary shows comes from
// here, so one notation is read on one page.

#include "pelgo/StepTexts.h"

#include <span>
#include <string>

namespace pelgo::wizard {

struct RatioSymbols {
    std::string lockedRotorTorque;  // Cp/Cn, Tl/Tn
    std::string breakdownTorque;    // Cmax/Cn, Tb/Tn
    std::string lockedRotorCurrent; // Ip/In, Il/In
    std::string torque;             // C/Cn, T/Tn: the motor's torque curve
    std::string current;            // I/In: the motor's current curve
    std::string loadTorque;         // "C (%)", "T (%)": the load torque row

    // Reads the symbols of ratioSymbolSources(); a missing symbol is a DataError.
    static RatioSymbols of(const std::string& language);
};

// The catalogue texts of the symbols; pelgo-datacheck checks them in every language.
std::span<const TextSource> ratioSymbolSources();

} // namespace pelgo::wizard
