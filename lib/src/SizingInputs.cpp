#include "pelgo/SizingInputs.h"

#include "pelgo/DeviceCatalogue.h"
#include "pelgo/clsPelgo.h"

namespace pelgo {

SizingInputs sizingInputs(const std::string& CCn, const std::string& IIn, const std::string& C, double voltageDrop,
                          double ratedTorque, std::int16_t frequency, std::int16_t poles, double motorInertia,
                          double loadInertia, double ratedCurrent, double lockedRotorTime, double interval,
                          double dutyFactor, std::int16_t byPass, double serviceFactor, double connection,
                          std::int16_t startsPerHour, std::int16_t temperature, std::int16_t controlVoltage,
                          std::int16_t supplyVoltage)
{
    return SizingInputs{.motor = {.curves = StartCurves::parse(CCn, IIn, C),
                                  .voltageDropFactor = voltageDrop,
                                  .ratedTorque = ratedTorque,
                                  .frequency = frequency,
                                  .poles = poles,
                                  .motorInertia = motorInertia,
                                  .loadInertia = loadInertia,
                                  .ratedCurrent = ratedCurrent,
                                  .lockedRotorTime = lockedRotorTime},
                        .duty = {.intervalSeconds = interval,
                                 .dutyFactor = dutyFactor,
                                 .byPass = byPass,
                                 .serviceFactor = serviceFactor,
                                 .connection = connection,
                                 .startsPerHour = startsPerHour,
                                 .ratedCurrent = ratedCurrent,
                                 .temperatureC = temperature,
                                 .controlVoltage = controlVoltage,
                                 .supplyVoltage = supplyVoltage}};
}

SizingInputs sizingInputs(const clsPelgo& record)
{
    return sizingInputs(record.CCn(), record.IIn(), record.C(), record.QuedaTensao(), record.ConjugadoNominalMotor(),
                        record.Frequencia(), record.Polaridade(), record.MomentoInercia(),
                        record.InerciaCargaEixoMotor(), record.CorrenteNominal(), record.TempoRotorBloqueado(),
                        record.IntervaloParttidaSeg(), record.FatorUtilizacao(), record.ByPass(),
                        record.FatorServico(), record.LigacaoMotor(), record.PartidasHora(), record.TemperaturaC(),
                        record.TensaoComando(), record.TensaoRedeTrifasica());
}

DutyInputs completedDuty(DutyInputs duty, const MotorAndLoad& motor, std::int16_t altitude)
{
    duty.loadTorque0 = motor.curves.C[0];
    duty.loadTorque10 = motor.curves.C[10];
    duty.motorTorque0 = motor.curves.CCn[0];
    duty.derating = deratingFactor(altitude, duty.temperatureC);
    return duty;
}

} // namespace pelgo
