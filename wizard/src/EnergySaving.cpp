#include "pelgo/wizard/EnergySaving.h"

#include "pelgo/Numbers.h"

#include <optional>

namespace pelgo::wizard {

namespace {
constexpr double kHoursPerDay = 24;
constexpr double kDaysPerYear = 366;

// The typed number when it lies in [0, greatest]; nullopt otherwise.
std::optional<double> withinRange(const std::string& typed, double greatest)
{
    const std::optional<double> value = parseRegional(typed);
    if (!value || !(*value >= 0 && *value <= greatest))
        return std::nullopt;
    return value;
}
} // namespace

EnergySaving::EnergySaving(const std::string& language)
    : language_(language)
{
    status_ = logic_.Inicia(language);
}

FieldMessage EnergySaving::refused(const char* field)
{
    return FieldMessage{field, logic_.TValoresInvalidos()};
}

FieldMessage EnergySaving::calculate()
{
    calculated_ = false;
    const auto hours = withinRange(hoursPerDay, kHoursPerDay);
    if (!hours)
        return refused("txtHorasOperacaoDia");
    const auto days = withinRange(daysPerYear, kDaysPerYear);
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
