/*
 * Prepares the load-application step. Inicia reads the step's texts, the load types of a language,
 * the inertia units, the starts-per-hour choices and the interval units from XML data files, and
 * it records the motor power and the position of the high-inertia load type. CarregaComplement
 * then uses those two values to fill the chosen load type's inertia range, starts per hour and
 * torque curves, so Inicia must run first. SetInerciaCargaEixoMotor checks a typed load inertia
 * against a range passed in by the caller and stores it in kg·m² or in motor-inertia multiples. A
 * data file that does not load leaves its list empty, or leaves the current load type unchanged.
 */
#include "pelgo/clsEtapa4.h"

#include "pelgo/DataFile.h"
#include "pelgo/DataReadTrace.h"
#include "pelgo/LoadInertia.h"
#include "pelgo/Numbers.h"
#include "pelgo/StepTexts.h"
#include "pelgo/Text.h"
#include "pelgo/clsPelgo_Geral.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace pelgo {

namespace {

const char* const kLoadFile = "Carga.xml";
const char* const kInertiaUnitFile = "Unidade_Inercia_Eixo_Motor.xml";
const char* const kStartsFile = "Numero_Partidas_Hora.xml";
const char* const kIntervalFile = "Intervalo_Partidas.xml";

// The two inertia units with a fixed meaning; every other name is the
// relative unit (multiples of the motor's own moment of inertia).
const std::string kKilogramSquareMetre = "kgm\u00B2";
const std::string kPoundSquareFoot = "Lb.ft\u00B2";
// Used by dividing: 23.73 Lb.ft² gives 1 kg·m².
constexpr double kPoundSquareFootPerKilogramSquareMetre = 23.73;

// The load type that starts with 10 × the motor inertia on small motors.
constexpr std::int16_t kHighInertiaLoadCode = 24;
// The limit is inclusive: a 30 kW motor still gets the 10× default.
constexpr double kHighInertiaMaximumKw = 30;
constexpr double kHighInertiaMultiple = 10;

// Reapplied on each CarregaComplement, which discards any earlier duty factor.
constexpr std::int16_t kDefaultDutyFactor = 90;

// A load type's inertia as shares of the standard external inertia: default,
// minimum, maximum.
const std::array<const char*, 3> kStandardInertiaShares = {"ta_inercia_padrao_iec", "ta_inercia_minima_iec",
                                                           "ta_inercia_maxima_iec"};

LoadInertiaShares standardInertiaShares(const DataFile& file, pugi::xml_node load)
{
    const LoadInertiaShares shares{file.real(load, kStandardInertiaShares[0]), file.real(load, kStandardInertiaShares[1]),
                                   file.real(load, kStandardInertiaShares[2])};
    // The negated test also rejects NaN shares.
    if (!(shares.minimum > 0 && shares.minimum <= shares.normal && shares.normal <= shares.maximum))
        throw file.error("the inertia shares of element " + std::string(load.name()) +
                         " are not 0 < minimum <= default <= maximum");
    return shares;
}

// Load elements are named by two letters and the load code (cd24).
constexpr std::size_t kLoadCodePrefixLength = 2;

// An attribute that must hold a number written in the user's regional form.
double regionalReal(const DataFile& file, pugi::xml_node element, const std::string& attribute)
{
    const std::string value = file.text(element, attribute);
    if (const auto number = parseRegional(value)) {
        // Only successful reads are noted in the trace.
        DataReadTrace::note(file.fileName(), element, attribute, DataReadTrace::Kind::Number);
        return *number;
    }
    throw file.error("attribute " + attribute + " of element " + element.name() + ": \"" +
                     excerpt(value) + "\" is not a number");
}

std::int16_t loadCode(const DataFile& file, pugi::xml_node load)
{
    const std::string name = load.name();
    // For "cd24" the code is 24; a name of two characters or fewer, or a suffix that is not a
    // 16-bit number, throws.
    const auto code = name.size() > kLoadCodePrefixLength
                          ? parseRegionalInt16(std::string_view(name).substr(kLoadCodePrefixLength))
                          : std::nullopt;
    if (!code)
        throw file.error("element " + name + ": a load element is named by two letters and the load code");
    return *code;
}

// The name of the relative inertia unit of a language: the last unit that is
// neither kgm² nor Lb.ft² ("" when there is none or the file does not load).
std::string relativeInertiaUnit(const std::string& language)
{
    DataFile units(kInertiaUnitFile);
    if (!units.loaded())
        return "";
    std::string relative;
    // When several units qualify, the last one found is the one returned.
    for (pugi::xml_node unit : DataFile::children(units.require(language))) {
        std::string name = units.text(unit, "ds_unidade");
        if (name != kKilogramSquareMetre && name != kPoundSquareFoot)
            relative = std::move(name);
    }
    return relative;
}

std::string speedPointAttribute(const char* prefix, std::size_t step)
{
    // Step 3 gives prefix + "30", so speed steps map to attribute suffixes 0, 10, 20 and so on.
    return prefix + std::to_string(10 * step);
}

} // namespace

// Each accessor throws std::out_of_range through curveIndex instead of reading outside the curve.
double clsEtapa4::CMin(std::int16_t index) const { return cMin_[curveIndex(index)]; }
double clsEtapa4::CMax(std::int16_t index) const { return cMax_[curveIndex(index)]; }
double clsEtapa4::VlC(std::int32_t index) const { return c_[curveIndex(index)]; }

std::size_t clsEtapa4::curveIndex(std::int32_t index)
{
    if (index < 0 || index >= kCurvePoints)
        throw std::out_of_range("speed step " + std::to_string(index) + " of a load curve (0 to 10)");
    return static_cast<std::size_t>(index);
}

double clsEtapa4::VlIntervalo(std::int16_t Intervalo, std::int16_t IntervaloSeg) const
{
    // (3661 - 61 s) is 3600 for seconds and 1 for minutes; it is a 16-bit
    // whole number, so a unit length far outside that range overflows.
    const std::int16_t product = toInt16(61.0 * IntervaloSeg);
    const std::int16_t unitFactor = toInt16(3661.0 - product);
    // Worked examples: Intervalo 5 with IntervaloSeg 1 gives 5 × 3600 / 60 = 300, and with
    // IntervaloSeg 60 it gives 5 / 60.
    return Intervalo * static_cast<double>(unitFactor) / 60;
}

double clsEtapa4::VlIntervaloPartidas(std::int16_t NrPartidasHora, std::int16_t IntervaloSeg) const
{
    if (NrPartidasHora == 0 || IntervaloSeg == 0)
        throw std::domain_error("interval between starts: division by zero (starts per hour " +
                                std::to_string(NrPartidasHora) + ", unit of " + std::to_string(IntervaloSeg) +
                                " s)");
    // Example: 6 starts per hour with a 60 s unit gives 3600 / 6 / 60 = 10.
    return 3600.0 / NrPartidasHora / IntervaloSeg;
}

std::string clsEtapa4::SetInerciaCargaEixoMotor(const std::string& strIdioma, double /*InerciaCargaEixoMotor*/,
                                                const std::string& strUnidadeInerciaEixoMotor,
                                                double dblMomentoInercia, double dblJCMI, double dblJCMA,
                                                double dblJC)
{
    clsPelgo_Geral messages;
    messages.CarregaXML(strIdioma, "CONSISTEETAPA4");

    bool belowMinimum = false;
    bool aboveMaximum = false;
    // In the relative unit, dblJC is a multiple of the motor's moment of inertia, so it is
    // compared directly with the multiples dblJCMI and dblJCMA. The stored inertia is that
    // multiple times dblMomentoInercia.
    if (strUnidadeInerciaEixoMotor == relativeInertiaUnit(strIdioma)) {
        belowMinimum = dblJC < dblJCMI;
        aboveMaximum = dblJC > dblJCMA;
        inerciaCargaEixoMotor_ = dblMomentoInercia * dblJC;
    } else if (strUnidadeInerciaEixoMotor == kKilogramSquareMetre || strUnidadeInerciaEixoMotor == kPoundSquareFoot) {
        const double kilogramSquareMetres = strUnidadeInerciaEixoMotor == kPoundSquareFoot
                                                ? dblJC / kPoundSquareFootPerKilogramSquareMetre
                                                : dblJC;
        // Example: with J = 0.05 and dblJCMA = 20 the maximum is 1 kg·m², so 47.46 Lb.ft² (2
        // kg·m²) gets the above-maximum message.
        belowMinimum = dblMomentoInercia * dblJCMI > kilogramSquareMetres;
        aboveMaximum = dblMomentoInercia * dblJCMA < kilogramSquareMetres;
        inerciaCargaEixoMotor_ = kilogramSquareMetres;
    } else {
        // An unknown unit stores nothing and reports no message.
        return "";
    }

    // When both limits fail, the below-minimum message is the one returned.
    if (belowMinimum)
        return messages.GetTextosPelgo("MF_INFERIORMINIMOACEITAVEL");
    if (aboveMaximum)
        return messages.GetTextosPelgo("MF_SUPERIORMAXIMOACEITAVEL");
    return "";
}

void clsEtapa4::CarregaComplement(const std::string& strIdioma, std::int16_t index, double dblMomentoInercia)
{
    // The short form passes polarity 0 and an empty standard.
    CarregaComplement(strIdioma, index, dblMomentoInercia, 0, "");
}

void clsEtapa4::CarregaComplement(const std::string& strIdioma, std::int16_t index, double dblMomentoInercia,
                                  std::int16_t intPolaridade, const std::string& strNorma)
{
    DataFile file(kLoadFile);
    if (!file.loaded())
        return;
    const pugi::xml_node language = file.require(strIdioma);
    const std::vector<pugi::xml_node> loads = DataFile::children(language);
    // The index counts load elements in document order below the language element.
    if (index < 0 || static_cast<std::size_t>(index) >= loads.size())
        throw file.error("there is no load type number " + std::to_string(index) + " below element " + strIdioma);
    const pugi::xml_node load = loads[static_cast<std::size_t>(index)];

    // Everything is read before anything changes, so a faulty element leaves
    // the previous load type whole.
    const std::string remark = file.text(load, "obs");
    LoadInertiaShares inertia{file.real(load, "ta_inercia_padrao"), file.real(load, "ta_inercia_minima"),
                              file.real(load, "ta_inercia_maxima")};
    // The presence of the default IEC share alone selects this path, and standardInertiaShares
    // then requires all three shares. The converted multiples replace the plain attribute values
    // only when their maximum is above zero.
    if (file.hasAttribute(load, kStandardInertiaShares[0])) {
        const LoadInertiaShares shares = standardInertiaShares(file, load);
        const LoadInertiaShares multiples =
            inertiaMultiples(shares, strNorma, potenciaKw_, intPolaridade, dblMomentoInercia);
        if (multiples.maximum > 0)
            inertia = multiples;
    }
    // specialLoadIndex_ is set only by readLoadTypes, so this applies only after an Inicia that
    // found load code 24 for a motor of 30 kW or less.
    if (index == specialLoadIndex_)
        inertia.normal = keptWithin(kHighInertiaMultiple, inertia);
    const std::int16_t startsPerHour = file.integer(load, "nr_partidashora");
    Curve torque{};
    Curve lower{};
    Curve upper{};
    // Starting from 0 means a curve whose upper values are all negative reports 0 as its largest
    // value.
    double largestUpper = 0;
    for (std::size_t k = 0; k < torque.size(); ++k) {
        torque[k] = regionalReal(file, load, speedPointAttribute("TA_C", k));
        lower[k] = regionalReal(file, load, speedPointAttribute("TA_Cmin", k));
        upper[k] = regionalReal(file, load, speedPointAttribute("TA_Cmax", k));
        if (upper[k] > largestUpper)
            largestUpper = upper[k];
    }

    // Assignment starts only after every read has succeeded, so an exception above leaves all of
    // these members unchanged.
    obsCarga_ = remark;
    inerciaEixoMotor_ = inertia.normal;
    inerciaEixoMotorMinima_ = inertia.minimum;
    inerciaEixoMotorMaxima_ = inertia.maximum;
    nrNumeroPartidasHora_ = startsPerHour;
    nrFatorUtilizacao_ = kDefaultDutyFactor;
    c_ = torque;
    cMin_ = lower;
    cMax_ = upper;
    maiorCMax_ = largestUpper;
}

std::int16_t clsEtapa4::Inicia(const std::string& strIdioma, double dblPotenciaKw)
{
    // The power is kept for a later CarregaComplement, which needs it for the inertia multiples.
    potenciaKw_ = dblPotenciaKw;
    readTexts(strIdioma);
    readLoadTypes(strIdioma, dblPotenciaKw);
    readInertiaUnits(strIdioma);
    readStartsPerHour();
    readIntervalUnits();
    // Always returns 0.
    return 0;
}

void clsEtapa4::readTexts(const std::string& language)
{
    clsPelgo_Geral catalogue;
    pelgo::readTexts(catalogue, language, "ETAPA4",
                     {{"TDADOSAPLICACAO", &tDadosAplicacao_},
                      {"TTIPOCARGA", &tTipoCarga_},
                      {"TREFERENCIAPLICACAO", &tReferenciAplicacao_},
                      {"TINERCIACARGA", &tInerciaCarga_},
                      {"TNUMEROPARTIDASHORA", &tNumeroPartidasHora_},
                      {"TINTERVALOENTREPARTIDAS", &tIntervaloEntrePartidas_},
                      {"TFATORUTILIZACAO", &tFatorUtilizacao_},
                      {"TEXTOETAPA4", &textoEtapa4_},
                      {"TMENSAGEM", &tMensagem_}});
    pelgo::readTexts(catalogue, language, "IMPRESSAO_PELGO",
                     {{"GCONJUGADOCARGA", &tConjugadoCarga_}});
    pelgo::readTexts(catalogue, language, "BOTOES",
                     {{"BTVOLTAR", &btVoltar_},
                      {"BTAJUDA", &btAjuda_},
                      {"BTAVANCAR", &btAvancar_}});
}

void clsEtapa4::readLoadTypes(const std::string& language, double powerKw)
{
    // Reset first, so a file that does not load leaves no load types and no special index.
    loads_.clear();
    specialLoadIndex_ = -1;
    DataFile file(kLoadFile);
    if (!file.loaded())
        return;
    // Written as "not above", so a NaN power also counts as a small motor.
    const bool smallMotor = !(powerKw > kHighInertiaMaximumKw);
    for (pugi::xml_node load : requireEntries(file, file.require(language))) {
        const std::int16_t code = loadCode(file, load);
        if (smallMotor && code == kHighInertiaLoadCode)
            specialLoadIndex_ = static_cast<std::int32_t>(loads_.size());
        loads_.add({code, file.text(load, "ds_carga")});
    }
}

void clsEtapa4::readInertiaUnits(const std::string& language)
{
    // Like the other lists, this one is emptied before reading and stays empty when its file does
    // not load.
    inertiaUnits_.clear();
    DataFile file(kInertiaUnitFile);
    if (!file.loaded())
        return;
    for (pugi::xml_node unit : requireEntries(file, file.require(language)))
        inertiaUnits_.add(file.text(unit, "ds_unidade"));
}

void clsEtapa4::readStartsPerHour()
{
    startsPerHour_.clear();
    DataFile file(kStartsFile);
    if (!file.loaded())
        return;
    for (pugi::xml_node starts : requireEntries(file, file.root()))
        startsPerHour_.add(file.integer(starts, "nr_partidas"));
}

void clsEtapa4::readIntervalUnits()
{
    intervalUnits_.clear();
    DataFile file(kIntervalFile);
    if (!file.loaded())
        return;
    for (pugi::xml_node unit : requireEntries(file, file.root()))
        intervalUnits_.add({file.text(unit, "ds_intervalo"), file.real(unit, "vl_segundos")});
}

} // namespace pelgo
