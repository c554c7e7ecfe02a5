/*
 * Checks and stores the values typed in steps 7 and 8: a voltage pedestal and a current limit,
 * both in percent. AdjustmentStep parses the regional text, checks it against a minimum from the
 * record and an upper bound from the subclass, and commits it through the subclass's store(). Both
 * steps return to the results screen whether the user goes forward or back.
 */
#include "pelgo/wizard/Adjustment.h"

#include "pelgo/Numbers.h"
#include "pelgo/Text.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/FieldLimits.h"
#include "pelgo/wizard/Router.h"

namespace pelgo::wizard {

namespace {
const std::string kPerUnit = " pu";

// The locked-rotor current ratio of the record's "6,5 pu" text (or a bare
// "6,5"), × 100.
double lockedRotorCurrentPercent(const std::string& shownWithUnit)
{
    const std::string_view unit = kPerUnit;
    // The " pu" suffix is optional; text without it is parsed as it stands. For example, "6,5 pu"
    // gives 6.5, which becomes 650.
    const std::string number = shownWithUnit.ends_with(unit)
                                   ? shownWithUnit.substr(0, shownWithUnit.size() - unit.size())
                                   : shownWithUnit;
    // The bound is the number the message shows: 4.1 × 100 is 409.99999999999994
    // in binary, and a typed 410 must pass.
    return regionalValue(shown(regionalValue(number) * 100));
}

std::string rangeMessage(const clsPelgo_Geral& catalogue, const std::string& tag, double bound)
{
    // The catalogue text under the tag is followed by the bound in regional form and " %.". A
    // bound of 650 ends the message in " 650 %.".
    return catalogue.GetTextosPelgo(tag) + " " + shown(bound) + " %.";
}
} // namespace

AdjustmentStep::AdjustmentStep(int step, const std::string& language, double minimum)
    : StepBase(step, language), minimum_(minimum)
{
}

std::string AdjustmentStep::minimumText() const
{
    return shown(minimum_) + " %";
}

FieldMessage AdjustmentStep::validate()
{
    Checks checks(language_, section());
    // The number check runs first and returns early, so the range checks below only ever see text
    // that parses.
    checks.number(field(), value, tag());
    if (checks.failed())
        return checks.result();
    const double typed = regionalValue(value);
    // The comparisons are strict, so a value equal to the minimum or the maximum is accepted.
    if (typed < minimum_)
        checks.message(field(), rangeMessage(checks.catalogue(), "MF_MINIMOACEITAVEL", minimum_));
    else if (typed > maximum())
        checks.message(field(), aboveMaximum(checks.catalogue()));
    return checks.result();
}

void AdjustmentStep::commit(clsPelgo& record)
{
    // The text is parsed again here, so commit is meant to follow a validate() that succeeded.
    store(record, regionalValue(value));
}

int AdjustmentStep::forwardScreen() const
{
    return screens::Results;
}

int AdjustmentStep::backScreen() const
{
    return screens::Results;
}

Etapa7::Etapa7(const clsPelgo& record)
    : AdjustmentStep(7, record.Idioma(), record.PedestalMinimo())
{
    status_ = logic_.Inicia(record.Idioma());
}

double Etapa7::maximum() const
{
    // The pedestal's upper bound is a fixed limit, not read from the record. Its message below is
    // a catalogue text with no number appended.
    return limits::kGreatestPedestal;
}

std::string Etapa7::aboveMaximum(const clsPelgo_Geral& catalogue) const
{
    return catalogue.GetTextosPelgo("MF_MAXIMOACEITAVEL90");
}

void Etapa7::store(clsPelgo& record, double accepted) const
{
    record.setNovoPedestalTensao(accepted);
}

Etapa8::Etapa8(const clsPelgo& record)
    : AdjustmentStep(8, record.Idioma(), record.LimitacaoCorrenteMinima()),
      maximum_(lockedRotorCurrentPercent(record.CorrenteRotorBloqueado()))
{
    status_ = logic_.Inicia(record.Idioma());
}

std::string Etapa8::aboveMaximum(const clsPelgo_Geral& catalogue) const
{
    return rangeMessage(catalogue, "MF_MAXIMOACEITAVEL", maximum_);
}

void Etapa8::store(clsPelgo& record, double accepted) const
{
    record.setNovaLimitacaoCorrente(accepted);
}

} // namespace pelgo::wizard
