/*
 * Loads a language's ratio symbols from the SIMBOLOS section into a RatioSymbols value.
 * kSymbolTexts and kMembers are parallel arrays: text i fills member i. Reordering one without the
 * other puts texts into the wrong members.
 */
#include "pelgo/wizard/Symbols.h"

#include "pelgo/clsPelgo_Geral.h"

#include <array>

namespace pelgo::wizard {

namespace {

constexpr std::array kSymbolTexts = {
    TextSource{"SIMBOLOS", "CPCN"}, TextSource{"SIMBOLOS", "CMAXCN"}, TextSource{"SIMBOLOS", "IPIN"},
    TextSource{"SIMBOLOS", "CCN"},  TextSource{"SIMBOLOS", "IIN"},    TextSource{"SIMBOLOS", "CPERCENTUAL"},
};

// The member each text of kSymbolTexts fills, in the same order.
constexpr std::array<std::string RatioSymbols::*, kSymbolTexts.size()> kMembers = {
    &RatioSymbols::lockedRotorTorque, &RatioSymbols::breakdownTorque, &RatioSymbols::lockedRotorCurrent,
    &RatioSymbols::torque,            &RatioSymbols::current,         &RatioSymbols::loadTorque,
};

} // namespace

std::span<const TextSource> ratioSymbolSources() { return kSymbolTexts; }

RatioSymbols RatioSymbols::of(const std::string& language)
{
    RatioSymbols symbols;
    clsPelgo_Geral catalogue;
    catalogue.CarregaXML(language, "SIMBOLOS");
    // Every tag is read from the single catalogue loaded above.
    for (std::size_t i = 0; i < kSymbolTexts.size(); ++i)
        symbols.*kMembers[i] = catalogue.GetTextosPelgo(kSymbolTexts[i].tag);
    return symbols;
}

} // namespace pelgo::wizard
