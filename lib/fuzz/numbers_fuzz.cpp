// Typed numbers under both kinds of regional settings: whatever a user types,
// the readers answer (a number or "not a number") and never crash, and a
// number that reads back is one that formats again.

#include "pelgo/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <locale>
#include <string_view>

namespace {

void readUnderCurrentLocale(std::string_view text)
{
    const auto value = pelgo::parseRegional(text);
    if (value) {
        if (std::isnan(*value))
            std::abort(); // a typed text is never "not a number" and a number at once
        if (std::isfinite(*value)) {
            (void)pelgo::formatNumber(*value);
            (void)pelgo::formatFixed(*value, 2);
            (void)pelgo::roundHalfEven(*value, 2);
            (void)pelgo::roundHalfAway(*value);
        }
    }
    const auto whole = pelgo::parseRegionalInt16(text);
    if (whole && !value)
        std::abort(); // a whole number is a number
    (void)pelgo::parseLeadingReal(text);
    (void)pelgo::numberElementName("vlPotencia", pelgo::parseLeadingReal(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::locale point("en_US.UTF-8");
    static const std::locale comma("pt_BR.UTF-8");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::locale* locale : {&point, &comma}) {
        std::locale::global(*locale);
        readUnderCurrentLocale(text);
    }
    try {
        // Conversions to whole numbers refuse values out of range.
        (void)pelgo::toInt16(pelgo::parseLeadingReal(text));
        (void)pelgo::toInt32(pelgo::parseLeadingReal(text));
    } catch (const pelgo::OverflowError&) {
    }
    return 0;
}
