#pragma once

// The energy-saving dialog's rules: hours per day, days per year and the price
// of one kWh as typed; a value that is not a number, negative, or beyond a day
// or a year is refused, since a negative or impossible schedule gives no
// saving worth showing. The yearly energy and money come from
// clsCalculoEconomia, the money in the currency of the user's market.

#include "pelgo/clsCalculoEconomia.h"
#include "pelgo/wizard/Validation.h"

#include <cstdint>
#include <string>

namespace pelgo::wizard {

class EnergySaving {
public:
    EnergySaving(const std::string& language, const std::string& market);

    // The power the chosen model dissipates above its Tarvo06 twin, kW.
    double dissipatedPowerDifference = 0;
    // The three entry boxes, as typed (regional number form).
    std::string hoursPerDay;
    std::string daysPerYear;
    std::string pricePerKwh;

    std::int16_t Inicia() const { return status_; }
    const clsCalculoEconomia& texts() const { return logic_; }

    // Calculates the yearly saving. When refused, the message is the
    // invalid-values text and field the entry box to select
    // (txtHorasOperacaoDia, txtNrDiasOperacaoAno or txtCustoKW); the earlier
    // result is forgotten either way.
    FieldMessage calculate();
    bool hasResult() const { return calculated_; }
    // The results as the dialog shows them ("" without a result).
    std::string energyText() const;
    std::string moneyText() const;

private:
    FieldMessage refused(const char* field);

    clsCalculoEconomia logic_;
    std::string language_;
    std::int16_t status_ = 0;
    bool calculated_ = false;
};

} // namespace pelgo::wizard
