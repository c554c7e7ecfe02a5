/*
 * Runs the fourth wizard step, describing the driven load. The constructor starts logic_ with the
 * motor power, fills four lists, checks each with requireEntries and makes the initial choices.
 * Choosing a load type loads that load's inertia, duty factor, remarks and torque points, then
 * proposes a number of starts. Choosing the starts computes the interval, and changing the
 * interval unit converts it. validate sizes the inertia and checks every field; commit stores
 * them.
 */
#include "pelgo/wizard/Etapa4.h"

#include "pelgo/wizard/DataFiles.h"

#include "pelgo/Numbers.h"
#include "pelgo/StartsPerHour.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/FieldLimits.h"
#include "pelgo/wizard/Units.h"

namespace pelgo::wizard {

namespace {
constexpr double kSecondsPerHour = 3600;

std::string loadPointTag(int point)
{
    return "C" + std::to_string(point * 10);
}
} // namespace

Etapa4::Etapa4(const clsPelgo& record)
    : StepBase(4, record.Idioma()),
      motorInertia_(record.MomentoInercia()),
      motorPoles_(record.Polaridade()),
      motorStandard_(record.Norma()),
      motorCategory_(record.Categoria()),
      motorPowerKw_(record.PotenciaKw()),
      recordLoadInertia_(record.InerciaCargaEixoMotor())
{
    status_ = logic_.Inicia(record.Idioma(), record.PotenciaKw());
    if (!started())
        return;

    for (; !logic_.EOFCarga(); logic_.NextCarga())
        loadTypes_.add(logic_.DSCarga());
    for (; !logic_.EOFUnidadeInercia(); logic_.NextUnidadeInercia())
        inertiaUnits_.add(printedUnit(logic_.DsUnidadeInercia()), logic_.DsUnidadeInercia());
    for (; !logic_.EOFPartidasHora(); logic_.NextPartidasHora())
        startsPerHour_.add(std::to_string(logic_.NrPartidasHora()), logic_.NrPartidasHora());
    for (; !logic_.EOFIntervaloPartidas(); logic_.NextIntervaloPartidas())
        intervalUnits_.add(logic_.DsIntervaloPartidas(), toInt32(logic_.VlSegundos()));

    // An empty list would only show up as a refusal the user cannot mend.
    requireEntries(loadTypes_, "Carga.xml", "load types");
    requireEntries(inertiaUnits_, "Unidade_Inercia_Eixo_Motor.xml", "inertia units");
    requireEntries(startsPerHour_, "Numero_Partidas_Hora.xml", "starts per hour");
    requireEntries(intervalUnits_, "Intervalo_Partidas.xml", "interval units");

    // The relative unit is the last one; the default inertia is such a multiple.
    chooseInertiaUnit(inertiaUnits_.size() - 1);
    chooseIntervalUnit(0);
    chooseLoadType(1);
}

void Etapa4::chooseLoadType(int index)
{
    loadTypes_.select(index);
    if (!loadTypes_.hasSelection())
        return;
    logic_.CarregaComplement(language_, static_cast<std::int16_t>(index), motorInertia_, motorPoles_,
                             motorStandard_);
    inertia = shown(logic_.InerciaEixoMotor());
    dutyFactor = std::to_string(logic_.NrFatorUtilizacao());
    remarks_ = logic_.ObsCarga();
    message_ = remarks_;
    for (int k = 0; k < kSpeedPoints; ++k)
        torquePoints[k] = shown(logic_.VlC(k));
    const std::int16_t defaultStarts = proposedStartsPerHour();
    const int starts = startsPerHour_.findLast([&](const std::string&, std::int16_t n) { return n == defaultStarts; });
    // When the proposed number is not offered, the earlier choice and interval stay.
    if (starts >= 0)
        chooseStartsPerHour(starts);
}

std::int16_t Etapa4::proposedStartsPerHour() const
{
    const std::int16_t loadTypeDefault = logic_.NrNumeroPartidasHora();
    // The load inertia passed on is the load's relative inertia times the motor inertia. With no
    // allowance for this motor, the load type's own default is proposed.
    const auto allowance = startsAllowance(motorStandard_, motorCategory_, motorPoles_, motorPowerKw_,
                                           logic_.InerciaEixoMotor() * motorInertia_);
    if (!allowance)
        return loadTypeDefault;
    std::vector<std::int16_t> offered;
    for (int i = 0; i < startsPerHour_.size(); ++i)
        offered.push_back(startsPerHour_.valueAt(i));
    return pelgo::proposedStartsPerHour(loadTypeDefault, allowance->perHour, offered);
}

void Etapa4::chooseInertiaUnit(int index)
{
    inertiaUnits_.select(index);
    // Cleared so that a number typed for one unit is never read in another.
    inertia.clear();
}

void Etapa4::chooseStartsPerHour(int index)
{
    startsPerHour_.select(index);
    // Without a unit there is nothing to express the interval in.
    if (!startsPerHour_.hasSelection() || !intervalUnits_.hasSelection())
        return;
    // The interval is derived from the starts per hour and the unit's seconds; intervalUnitShown_
    // records which unit the text is in.
    interval = shown(logic_.VlIntervaloPartidas(startsPerHour_.value(), toInt16(intervalUnits_.value())));
    intervalUnitShown_ = intervalUnits_.selected();
}

void Etapa4::chooseIntervalUnit(int index)
{
    intervalUnits_.select(index);
    if (!startsPerHour_.hasSelection() || !intervalUnits_.hasSelection() || index == intervalUnitShown_)
        return;
    // A text that is not a whole 16-bit number cannot be converted; it stays
    // as typed and validation reports it.
    const auto whole = parseRegionalInt16(interval);
    if (whole) {
        try {
            interval = shown(logic_.VlIntervalo(*whole, toInt16(intervalUnits_.value())));
        } catch (const OverflowError&) {
        }
    }
    // Updated even when the text was not converted, so from now on the text is read in the new
    // unit.
    intervalUnitShown_ = index;
}

LoadChart Etapa4::chart() const
{
    LoadChart chart;
    // The axis tops out at 120 when some maximum exceeds 100, and at 100 otherwise; the marks run
    // 0, 20 and up to that top, six or seven of them.
    chart.fullScale = logic_.MaiorCMax() > 100 ? 120 : 100;
    for (double v = 0; v <= chart.fullScale; v += 20)
        chart.scaleValues.push_back(v);
    std::array<double, kSpeedPoints> curve{};
    for (int k = 0; k < kSpeedPoints; ++k) {
        const auto value = parseRegional(torquePoints[k]);
        if (!value)
            return chart;
        curve[k] = *value;
    }
    chart.curve = curve;
    return chart;
}

std::string Etapa4::torqueField(int point)
{
    return "fltCCN(" + std::to_string(point) + ")";
}

FieldMessage Etapa4::validate()
{
    Checks checks(language_, "CONSISTEETAPA4");
    // Lists left without a choice (their data file did not load) cannot be sized.
    checks.rule("cmbUnidadeInercia", !inertiaUnits_.hasSelection(), "MP_UNIDADEINERCIA")
        .number("txtInerciaEixoMotor", inertia, "INERCIACARGA");
    if (!checks.failed()) {
        // The typed inertia reaches logic_ only here, so commit's InerciaCargaEixoMotor reads the
        // outcome of this call.
        checks.message("txtInerciaEixoMotor",
                       logic_.SetInerciaCargaEixoMotor(language_, recordLoadInertia_, inertiaUnits_.value(),
                                                       motorInertia_, logic_.InerciaEixoMotorMinima(),
                                                       logic_.InerciaEixoMotorMaxima(), regionalValue(inertia)));
    }
    checks.rule("cmbNumeroPartidasHora", !startsPerHour_.hasSelection(), "MP_NUMEROPARTIDASHORA")
        .rule("cmbUnidadeIntervaloPartidas", !intervalUnits_.hasSelection(), "MP_UNIDADEINTERVALO")
        .number("txtIntervaloPartidas", interval, "INTERVALOPARTIDA");
    if (!checks.failed()) {
        checks.rule("txtIntervaloPartidas", regionalValue(interval) < 0, "MF_INTERVALONEGATIVO");
        // Refused when the interval in seconds exceeds the time one start may take. At 6 starts
        // per hour that time is 3600 / 6 = 600 s, so 15 in a 60-second unit (900 s) is refused.
        const bool tooLong =
            kSecondsPerHour / startsPerHour_.value() < regionalValue(interval) * intervalUnits_.value();
        checks.rule("txtIntervaloPartidas", tooLong, "MI_NUMEROPARTIDA");
    }
    checks.number("txtFatorUtilizacao", dutyFactor, "FATORUTILIZACAO");
    if (!checks.failed()) {
        const double duty = regionalValue(dutyFactor);
        checks.rule("txtFatorUtilizacao", duty < limits::kDutyFactor.least, "MF_MINIMOACEITAVEL40")
            .rule("txtFatorUtilizacao", duty > limits::kDutyFactor.greatest, "MF_MINIMOACEITAVEL100");
    }
    for (int k = 0; k < kSpeedPoints; ++k) {
        const auto point = static_cast<std::int16_t>(k);
        // Each point must lie between logic_'s minimum and maximum for its position.
        checks.bandedNumber(torqueField(k), torquePoints[k], loadPointTag(k), shown(logic_.CMin(point)),
                            shown(logic_.CMax(point)));
    }
    message_ = checks.result().message;
    return checks.result();
}

void Etapa4::commit(clsPelgo& record)
{
    record.setC(joined(torquePoints.data(), torquePoints.size(), "|"));
    record.setInerciaCargaEixoMotor(logic_.InerciaCargaEixoMotor());
    // Stored in seconds: the typed number times the unit's seconds.
    record.setIntervaloParttidaSeg(regionalValue(interval) * intervalUnits_.value());
    record.setFatorUtilizacao(regionalValue(dutyFactor));
    record.setPartidasHora(startsPerHour_.value());
    record.setAplicacao(loadTypes_.text());
    record.setMomentoInerciaCarga(inertia + " " + inertiaUnits_.text());
    record.setDescIntervaloPartidas(interval + " " + intervalUnits_.text());
    record.setReferenciaAplicacao(reference);
    record.setTA_Cmax(shown(logic_.MaiorCMax()));
    record.setObservacoesImportantes(remarks_);
}

} // namespace pelgo::wizard
