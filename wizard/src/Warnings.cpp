#include "pelgo/wizard/Warnings.h"

#include "pelgo/Numbers.h"
#include "pelgo/StartsPerHour.h"
#include "pelgo/Text.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Etapa5.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pelgo::wizard {

namespace {

constexpr const char* kSection = "AVISOS";
constexpr std::array kWarningTexts = {
    TextSource{kSection, "TAVISOS"},
    TextSource{kSection, "AVISOPARTIDASHORA"},
    TextSource{kSection, "AVISOINTERVALOPARTIDAS"},
    TextSource{kSection, "AVISOBYPASS"},
};

// A limit shown to one decimal and never above itself, so a whole number of
// starts above the limit is also above what the message shows.
std::string shownDown(double value)
{
    return shown(std::floor(value * 10 + 1e-9) / 10);
}

// A rating shown to one decimal and never below itself.
std::string shownUp(double value)
{
    return shown(std::ceil(value * 10 - 1e-9) / 10);
}

void startsWarnings(const clsPelgo& record, const clsPelgo_Geral& texts, std::vector<Warning>& warnings)
{
    const auto allowance = startsAllowance(record.Norma(), record.Categoria(), record.Polaridade(),
                                           record.PotenciaKw(), record.InerciaCargaEixoMotor());
    if (!allowance)
        return;
    if (record.PartidasHora() > allowance->perHour)
        warnings.push_back({kStartsPerHour,
                            fillPlaces(texts.GetTextosPelgo("AVISOPARTIDASHORA"),
                                       {std::to_string(record.PartidasHora()), shownDown(allowance->perHour)}),
                            "NumeroPartidasHora"});
    if (record.IntervaloParttidaSeg() < allowance->restSeconds)
        warnings.push_back({kStartInterval,
                            fillPlaces(texts.GetTextosPelgo("AVISOINTERVALOPARTIDAS"),
                                       {shown(roundHalfEven(record.IntervaloParttidaSeg(), 1)),
                                        shown(allowance->restSeconds)}),
                            "IntervaloEntrePartidas"});
}

// One starting method's chosen device, as the record holds it.
struct ChosenDevice {
    bool available;
    std::string family;
    std::string model;
    double current;
};

// The heavy-duty (3) and medium (4) families leave the running current to a
// by-pass contactor outside the device (their by-pass relay switches it), so
// with a by-pass they are rated for the start alone and may be smaller than
// the running current. The compact family is never chosen below the motor
// current, and the Tarvo06 line carries it on its own contactor.
bool externalByPass(const std::string& family)
{
    return family == "3" || family == "4";
}

void bypassWarnings(const clsPelgo& record, const clsPelgo_Geral& texts, std::vector<Warning>& warnings)
{
    if (record.ByPass() != Etapa5::kWithByPass || !(record.LigacaoMotor() > 0))
        return;
    // What the by-pass contactor carries: the motor current at its service
    // factor, through the device's branch of the connection.
    const double running = record.CorrenteNominal() * record.FatorServico() / record.LigacaoMotor();
    const ChosenDevice devices[] = {
        {record.DisponivelRampaTensao(), record.NrReferenciaRampaTensao(), record.ModeloRampaTensaoTarvo(),
         record.CorrenteSaidaTarvoRampaTensao()},
        {record.DisponivelLimitacaoCorrente(), record.NrReferenciaLimitacaoCorrente(),
         record.ModeloLimitacaoCorrenteTarvo(), record.CorrenteSaidaTarvoLimitacaoCorrente()},
    };
    std::vector<std::string> named;
    for (const ChosenDevice& device : devices) {
        if (!device.available || !externalByPass(device.family) || !(device.current < running))
            continue;
        if (std::find(named.begin(), named.end(), device.model) != named.end())
            continue; // both methods chose it
        named.push_back(device.model);
        warnings.push_back({kBypassContactor,
                            fillPlaces(texts.GetTextosPelgo("AVISOBYPASS"),
                                       {device.model, shown(device.current), shownUp(running)}),
                            "ByPass"});
    }
}

} // namespace

std::vector<Warning> sizingWarnings(const clsPelgo& record)
{
    clsPelgo_Geral texts;
    texts.CarregaXML(record.Idioma(), kSection);
    std::vector<Warning> warnings;
    startsWarnings(record, texts, warnings);
    bypassWarnings(record, texts, warnings);
    return warnings;
}

std::span<const TextSource> warningTextSources() { return kWarningTexts; }

std::string warningsHeading(const std::string& language)
{
    clsPelgo_Geral texts;
    texts.CarregaXML(language, kSection);
    return texts.GetTextosPelgo("TAVISOS");
}

} // namespace pelgo::wizard
