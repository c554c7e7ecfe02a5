/*
 * Works out an annual energy and money saving from typed hours per day, days per year and price
 * per kWh, leaving the arithmetic to logic_. calculate checks the three texts in that order and
 * returns a message for the first refused field. energyText and moneyText give figures only after
 * a calculate that succeeded.
 */
#include "pelgo/wizard/EnergySaving.h"

#include "pelgo/Numbers.h"
#include "pelgo/wizard/FieldLimits.h"

#include <optional>

namespace pelgo::wizard {

namespace {
// The typed number when it lies within the range; nullopt otherwise.
std::optional<double> withinRange(const std::string& typed, limits::Range range)
{
    const std::optional<double> value = parseRegional(typed);
    // Written negated so that a NaN, which fails both comparisons, is refused as well.
    if (!value || !(*value >= range.least && *value <= range.greatest))
        return std::nullopt;
    return value;
}
} // namespace

EnergySaving::EnergySaving(const std::string& language, const std::string& market)
    : language_(language)
{
    status_ = logic_.Inicia(language, market);
}

FieldMessage EnergySaving::refused(const char* field)
{
    return FieldMessage{field, logic_.TValoresInvalidos()};
}

FieldMessage EnergySaving::calculate()
{
    // Reset first, so a refused input blanks both texts instead of leaving the last saving shown.
    calculated_ = false;
    const auto hours = withinRange(hoursPerDay, limits::kHoursPerDay);
    if (!hours)
        return refused("txtHorasOperacaoDia");
    const auto days = withinRange(daysPerYear, limits::kDaysPerYear);
    if (!days)
        return refused("txtNrDiasOperacaoAno");
    const auto price = parseRegional(pricePerKwh);
    if (!price || *price < 0)
        return refused("txtCustoKW");
    // A price so large that the saving is no finite number is refused too.
    if (!logic_.CalculoEconomia(language_, dissipatedPowerDifference, *hours, *days, *price))
        return refused("txtCustoKW");
    calculated_ = true;
    return {};
}

std::string EnergySaving::energyText() const
{
    return calculated_ ? logic_.EconomiaAnualKwh() : std::string();
}

std::string EnergySaving::moneyText() const
{
    return calculated_ ? logic_.EconomiaAnualValor() : std::string();
}

} // namespace pelgo::wizard
