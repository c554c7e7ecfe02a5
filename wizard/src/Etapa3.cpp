/*
 * Runs the third wizard step: torque and current curves at kSpeedPoints speed points, estimated by
 * logic_ from the breakdown torque, locked-rotor torque and locked-rotor current. The constructor
 * estimates from the motor's data values and shows those three. estimate() re-estimates from the
 * three typed values, overwriting every grid point. chartCurves turns the grid into numbers for
 * drawing, validate checks the three values and each point, and commit stores the grid and the
 * three values.
 */
#include "pelgo/wizard/Etapa3.h"

#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/FieldLimits.h"
#include "pelgo/wizard/Units.h"

namespace pelgo::wizard {

namespace {
const std::string kPerUnit = " pu";

// Validation tags of the grid: CCN0, CCN10 ... CCN100 and IIN0 ... IIN100.
std::string pointTag(const std::string& prefix, int point)
{
    return prefix + std::to_string(point * 10);
}
} // namespace

Etapa3::Etapa3(const clsPelgo& record)
    : StepBase(3, record.Idioma()),
      standard_(record.Norma()),
      poles_(record.Polaridade()),
      powerCv_(record.PotenciaCV()),
      frame_(record.Carcaca()),
      category_(record.Categoria()),
      ratedTorqueShown_(record.ConjugadoNominalMotorTela())
{
    status_ = logic_.Inicia(record.Idioma(), record.Frequencia(), record.Categoria(), record.CdProduto(),
                            record.Polaridade(), record.PotenciaKw(), record.Mercado(), record.Norma(),
                            record.PotenciaCV(), record.Carcaca());
    if (!started())
        return;
    // Estimated before the fields are set, from logic_'s values rather than the shown text.
    estimateWith(logic_.vl_max_cn(), logic_.vl_cp_cn(), logic_.vl_ipin());
    lockedRotorTorque = shown(logic_.vl_cp_cn());
    breakdownTorque = shown(logic_.vl_max_cn());
    lockedRotorCurrent = shown(logic_.vl_ipin());
}

std::string Etapa3::ratedTorqueText() const
{
    // The rated torque from the record, followed by the printed form of the unit logic_ gives.
    return shown(ratedTorqueShown_) + " " + printedUnit(logic_.UnidadeConjugadoNominal());
}

void Etapa3::estimate()
{
    // All three must parse; otherwise the grid keeps what it shows.
    const auto cp = parseRegional(lockedRotorTorque);
    const auto cmax = parseRegional(breakdownTorque);
    const auto ip = parseRegional(lockedRotorCurrent);
    if (cp && cmax && ip)
        estimateWith(*cmax, *cp, *ip);
}

void Etapa3::estimateWith(double breakdown, double lockedTorque, double lockedCurrent)
{
    // The estimate divides by each of the three; it is only made for real motors.
    if (breakdown <= 0 || lockedTorque <= 0 || lockedCurrent <= 0)
        return;
    logic_.EstimarTabela(standard_, poles_, powerCv_, frame_, category_, breakdown, lockedTorque, lockedCurrent);
    // Overwrites any point the user typed on the grid.
    for (int i = 0; i < kSpeedPoints; ++i) {
        torquePoints[i] = shown(logic_.CCnByIndex(static_cast<std::int16_t>(i)));
        currentPoints[i] = shown(logic_.IInByIndex(static_cast<std::int16_t>(i)));
    }
}

std::optional<MotorCurves> Etapa3::chartCurves() const
{
    MotorCurves curves;
    for (int i = 0; i < kSpeedPoints; ++i) {
        const auto torque = parseRegional(torquePoints[i]);
        const auto current = parseRegional(currentPoints[i]);
        // One point that does not parse yields no chart at all, rather than a partial curve.
        if (!torque || !current)
            return std::nullopt;
        curves.torque[i] = *torque;
        curves.current[i] = *current;
    }
    return curves;
}

// Field names index points from 0, while their validation tags count in tens: point 3 is
// txtCCN(3), with tag CCN30.
std::string Etapa3::torqueField(int point)
{
    return "txtCCN(" + std::to_string(point) + ")";
}

std::string Etapa3::currentField(int point)
{
    return "txtIIN(" + std::to_string(point) + ")";
}

FieldMessage Etapa3::validate()
{
    Checks checks(language_, "CONSISTEETAPA3");
    checks
        .number("txtConjugadoRotorBloqueado", lockedRotorTorque, "CONJUGADOROTORBLOQUEADO",
                shown(limits::kLockedRotorTorque.least), shown(limits::kLockedRotorTorque.greatest))
        .number("txtConjugadoMaximo", breakdownTorque, "CONJUNTOMAXIMO", shown(limits::kBreakdownTorque.least),
                shown(limits::kBreakdownTorque.greatest))
        .number("txtCorrenteRotorBloqueado", lockedRotorCurrent, "CORRENTEROTORBLOQUEADO",
                shown(limits::kLockedRotorCurrent.least), shown(limits::kLockedRotorCurrent.greatest));
    // Each point is first checked as a number; the rules below run only while checks.failed() is
    // false, so regionalValue reads only texts that passed.
    for (int i = 0; i < kSpeedPoints; ++i) {
        checks.number(torqueField(i), torquePoints[i], pointTag("CCN", i))
            .number(currentField(i), currentPoints[i], pointTag("IIN", i));
        // A motor neither turns nor draws current with a point at or below
        // zero, and no motor the screens accept reaches beyond the tops.
        if (!checks.failed()) {
            const double torque = regionalValue(torquePoints[i]);
            const double current = regionalValue(currentPoints[i]);
            checks.rule(torqueField(i), !(torque > 0), "MF_CURVAPOSITIVA")
                .rule(currentField(i), !(current > 0), "MF_CURVAPOSITIVA")
                .rule(torqueField(i), torque > limits::kGreatestTorquePoint, "MF_CURVACONJUGADOMAXIMO")
                .rule(currentField(i), current > limits::kGreatestCurrentPoint, "MF_CURVACORRENTEMAXIMO");
        }
    }
    return checks.result();
}

void Etapa3::commit(clsPelgo& record)
{
    // The grid is stored as the typed texts joined by "|", not as parsed numbers.
    record.setCCn(joined(torquePoints.data(), torquePoints.size(), "|"));
    record.setIIn(joined(currentPoints.data(), currentPoints.size(), "|"));
    // The three values keep their typed text, with " pu" appended.
    record.setConjugadoRotorBloqueado(lockedRotorTorque + kPerUnit);
    record.setConjugadoMaximo(breakdownTorque + kPerUnit);
    record.setCorrenteRotorBloqueado(lockedRotorCurrent + kPerUnit);
}

} // namespace pelgo::wizard
