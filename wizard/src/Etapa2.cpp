/*
 * Runs the second wizard step, where the user confirms or changes the chosen motor's electrical
 * and mechanical data. The constructor starts logic_ with the first step's data from the record
 * and fills the fields as text. Leaving the power factor or efficiency field recomputes the rated
 * current. A service factor whose euByIndex entry is "S" asks a yes-or-no question before it
 * counts. validate checks ranges, the current band, the inertia and that question; commit stores
 * the values.
 */
#include "pelgo/wizard/Etapa2.h"

#include "pelgo/DataError.h"
#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Units.h"
#include "pelgo/wizard/FieldLimits.h"

#include <optional>

namespace pelgo::wizard {

Etapa2::Etapa2(const clsPelgo& record)
    : StepBase(2, record.Idioma()), powerKw_(record.PotenciaKw()), ratedVoltage_(record.TensaoNominal())
{
    status_ = logic_.Inicia(record.Idioma(), record.Mercado(), record.Frequencia(), record.Categoria(),
                            record.CdProduto(), record.Polaridade(), record.PotenciaKw(), record.TensaoNominal());
    if (!started())
        return;

    // These are the power factor and efficiency the shown current was computed from;
    // recomputeCurrent compares typed values against them.
    usedPowerFactor_ = logic_.FatorPotencia();
    usedEfficiency_ = logic_.Rendimento();
    powerFactor = shown(usedPowerFactor_);
    efficiency = shown(usedEfficiency_);
    ratedCurrent = shown(logic_.CorrenteNominal());
    // With no motor found, the locked-rotor time and inertia are not filled in.
    if (motorFound()) {
        lockedRotorTime = shown(logic_.TempoRotorBloqueado());
        // Shown scaled by the market's multiplier, which commit divides out again. With a
        // multiplier of 4, a 0.5 from logic_ shows as 2, and commit stores 2 / 4 = 0.5.
        inertia = shown(logic_.InerciaMultiplicador() * logic_.MomentoInercia());
    }
    inertiaUnit_ = printedUnit(logic_.UnidadeInercia());

    for (std::int16_t i = 0; !logic_.EOFFatorServico(); logic_.NextFatorServico(), ++i)
        serviceFactors_.add(shown(logic_.VlFatorServico()), {logic_.VlFatorServico(), logic_.euByIndex(i) == "S"});
    for (std::int16_t i = 0; i <= kAnswerNo; ++i)
        answers_.add(logic_.strEU(i));
    if (!serviceFactors_.empty())
        chooseServiceFactor(0);
}

void Etapa2::chooseServiceFactor(int index)
{
    serviceFactors_.select(index);
    answerVisible_ = serviceFactors_.value().ask;
    // Each time such a factor is chosen, the answer returns to the prompt, so an earlier answer is
    // not carried over.
    if (answerVisible_)
        answers_.select(kAnswerPrompt);
}

void Etapa2::chooseAnswer(int index)
{
    answers_.select(index);
    // Answering no drops back to the first service factor and hides the question.
    if (index == kAnswerNo) {
        answerVisible_ = false;
        chooseServiceFactor(0);
    }
}

void Etapa2::leavePowerFactor()
{
    recomputeCurrent();
}

void Etapa2::leaveEfficiency()
{
    recomputeCurrent();
}

namespace {

// A typed value the current may be computed from: a number within its limits.
std::optional<double> usable(const std::string& typed, const limits::Range& range)
{
    const auto value = parseRegional(typed);
    if (!value || *value < range.least || *value > range.greatest)
        return std::nullopt;
    return value;
}

} // namespace

void Etapa2::recomputeCurrent()
{
    // A refused value is never used (the user is told when going forward), and
    // a value typed back to the one last used restores that current.
    const double fp = usable(powerFactor, limits::kPowerFactor).value_or(usedPowerFactor_);
    const double n = usable(efficiency, limits::kEfficiency).value_or(usedEfficiency_);
    // Nothing changes when both values equal those last used, and a zero power factor, efficiency
    // or voltage is never passed to CalculoCorrenteNominal. Example: typing text for the power
    // factor falls back to the used value, so with the efficiency unchanged, the current stays as
    // shown.
    if ((fp == usedPowerFactor_ && n == usedEfficiency_) || fp == 0 || n == 0 || ratedVoltage_ == 0)
        return;
    usedPowerFactor_ = fp;
    usedEfficiency_ = n;
    ratedCurrent = shown(logic_.CalculoCorrenteNominal(powerKw_, ratedVoltage_, fp, n));
}

double Etapa2::serviceFactorInUse() const
{
    const ServiceFactor& chosen = serviceFactors_.value();
    // A factor of 1 needs no answer; any other factor counts only after a yes, and otherwise 1 is
    // stored.
    if (chosen.factor == 1)
        return 1;
    return answers_.selected() == kAnswerYes ? chosen.factor : 1;
}

FieldMessage Etapa2::validate()
{
    Checks checks(language_, "CONSISTEETAPA2");
    checks.number("txtFatorPotencia", powerFactor, "FATORPOTENCIA", shown(limits::kPowerFactor.least),
                  shown(limits::kPowerFactor.greatest))
        .number("txtRendimento", efficiency, "RENDIMENTO", shown(limits::kEfficiency.least),
                shown(limits::kEfficiency.greatest));
    // The current band below needs both numbers to be valid, so validation stops at the first
    // refusal.
    if (checks.failed())
        return checks.result();

    // The rated current may differ from the one computed from the typed power
    // factor and efficiency by -10 % to +20 %.
    std::string min, max;
    if (parseRegional(ratedCurrent)) {
        const double computed = logic_.CalculoCorrenteNominal(powerKw_, ratedVoltage_, regionalValue(powerFactor),
                                                              regionalValue(efficiency));
        // Reading the band as 90 % to 120 % of the computed current, a computed 10 A gives 9 A to
        // 12 A. The typed current is tested against these shown, rounded bounds, so the message
        // and the test agree.
        min = shown(limits::kRatedCurrentBand.least / 100 * computed);
        max = shown(limits::kRatedCurrentBand.greatest / 100 * computed);
    }
    checks.number("txtCorrenteNominal", ratedCurrent, "CORRENTENOMINAL");
    // The band in amperes: the rule alone leaves the user to work it out.
    if (!checks.failed() && !min.empty()
        && (regionalValue(ratedCurrent) < regionalValue(min) || regionalValue(ratedCurrent) > regionalValue(max)))
        checks.message("txtCorrenteNominal", checks.catalogue().GetTextosPelgo("MF_CORRENTENOMINAL") + " ("
                                                 + min + " A \u2013 " + max + " A)");
    checks.number("txtTempoRotorBloqueado", lockedRotorTime, "TEMPOROTORBLOQUEADO", shown(limits::kLockedRotorTime.least),
                shown(limits::kLockedRotorTime.greatest))
        .number("txtMomentoInerciaJ", inertia, "MOMENTOINERCIA");
    // Without a positive inertia the start cannot be simulated; say so here,
    // not after the user has gone through the remaining steps.
    if (!checks.failed())
        checks.rule("txtMomentoInerciaJ", !(regionalValue(inertia) > 0), "MF_MOMENTOINERCIAPOSITIVO")
            .rule("txtMomentoInerciaJ", regionalValue(inertia) > limits::kGreatestMotorInertia,
                  "MF_MOMENTOINERCIAMAXIMO");
    // The question blocks progress only for a factor other than 1 that is still at the prompt.
    const bool unanswered = serviceFactors_.value().factor != 1 && answers_.selected() == kAnswerPrompt;
    checks.rule("cmbeu", unanswered, "MR_FATORSERVICO");
    return checks.result();
}

void Etapa2::commit(clsPelgo& record)
{
    const double multiplier = logic_.InerciaMultiplicador();
    // Checked before any setter, so a zero multiplier leaves the record untouched.
    if (multiplier == 0)
        throw DataError("Padrao_Mercado.xml", "inercia_multiplicador of the market is missing or 0");
    record.setFatorServico(serviceFactorInUse());
    record.setMomentoInercia(regionalValue(inertia) / multiplier);
    record.setCarcaca(logic_.Carcaca());
    record.setConjugadoNominalMotorTela(logic_.ConjugadoNominalMotorTela());
    record.setConjugadoNominalMotor(logic_.ConjugadoNominalMotor());
    record.setCorrenteNominal(regionalValue(ratedCurrent));
    record.setTempoRotorBloqueado(regionalValue(lockedRotorTime));
    record.setDescMomentoInercia(inertia + " " + inertiaUnit_);
}

} // namespace pelgo::wizard
