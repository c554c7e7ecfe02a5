/*
 * Tests step 4, where the user picks a load type, its inertia, the starts per hour and the
 * interval between starts. Inicia(language, motor kW) reads the texts and four lists, each walked
 * by its own EOF/Next cursor. CarregaComplement(language, list position, motor inertia, and
 * optionally poles and standard) then loads one load type's note, torque curve with its band, and
 * inertia defaults, using the power given to Inicia. SetInerciaCargaEixoMotor checks a typed
 * inertia against the load's range and stores it in kgm², and the interval helpers convert starts
 * per hour to minutes or seconds. Faulty data files raise DataError; missing ones leave lists
 * empty.
 */
#include "pelgo/clsEtapa4.h"

#include "pelgo/test/TestSupport.h"
#include "pelgo/DataError.h"
#include "pelgo/LoadInertia.h"
#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo_Geral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelgo {
namespace {

using test::fixture;
using test::LocaleGuard;
using test::ProgramFolderGuard;

// Each data set is a fixture folder: main holds the usual files, missing lacks them, broken has
// faulty entries, and shares has a load whose inertia shares are out of order.
const std::string kMainData = fixture("load/main");
const std::string kMissingData = fixture("load/missing");
const std::string kBrokenData = fixture("load/broken");
const std::string kSharesOutOfOrderData = fixture("load/shares");

// Positions of the fixture's POR load types.
constexpr std::int16_t kPump = 0;
constexpr std::int16_t kCentrifuge = 1; // code 24, ta_inercia_padrao 50, shares 2 / 0.02 / 10
constexpr std::int16_t kNegativeBand = 2;

// The pump's eleven curve points as VlC returns them. Its band is these points ±10, with the lower
// edge floored at 0.
const std::vector<double> kPumpCurve = {30, 6, 9, 14, 20, 29, 39, 52, 66, 82, 100};

// Each helper walks a cursor from where it stands to its end and leaves it there, so a second call
// on the same step returns an empty list. Call each once, straight after Inicia.
std::vector<std::string> loadNames(clsEtapa4& step)
{
    std::vector<std::string> names;
    for (; !step.EOFCarga(); step.NextCarga())
        names.push_back(step.DSCarga());
    return names;
}

std::vector<std::string> inertiaUnits(clsEtapa4& step)
{
    std::vector<std::string> units;
    for (; !step.EOFUnidadeInercia(); step.NextUnidadeInercia())
        units.push_back(step.DsUnidadeInercia());
    return units;
}

std::vector<std::int16_t> startsPerHour(clsEtapa4& step)
{
    std::vector<std::int16_t> starts;
    for (; !step.EOFPartidasHora(); step.NextPartidasHora())
        starts.push_back(step.NrPartidasHora());
    return starts;
}

struct IntervalUnit {
    std::string name;
    double seconds;
    // The defaulted comparison lets EXPECT_EQ compare whole lists of names and seconds.
    bool operator==(const IntervalUnit&) const = default;
};

std::vector<IntervalUnit> intervalUnits(clsEtapa4& step)
{
    std::vector<IntervalUnit> units;
    for (; !step.EOFIntervaloPartidas(); step.NextIntervaloPartidas())
        units.push_back({step.DsIntervaloPartidas(), step.VlSegundos()});
    return units;
}

TEST(clsEtapa4, IniciaReadsTheTextsOfTheLanguage)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa4 step;
    // The second argument is the motor power in kW; at 11 kW the load with code 24 keeps its 10 ×
    // default.
    EXPECT_EQ(step.Inicia("ENG", 11), 0);

    EXPECT_EQ(step.TDadosAplicacao(), "ENG ETAPA4 TDADOSAPLICACAO");
    EXPECT_EQ(step.TTipoCarga(), "ENG ETAPA4 TTIPOCARGA");
    EXPECT_EQ(step.TReferenciAplicacao(), "ENG ETAPA4 TREFERENCIAPLICACAO");
    EXPECT_EQ(step.TInerciaCarga(), "ENG ETAPA4 TINERCIACARGA");
    EXPECT_EQ(step.TNumeroPartidasHora(), "ENG ETAPA4 TNUMEROPARTIDASHORA");
    EXPECT_EQ(step.TIntervaloEntrePartidas(), "ENG ETAPA4 TINTERVALOENTREPARTIDAS");
    EXPECT_EQ(step.TFatorUtilizacao(), "ENG ETAPA4 TFATORUTILIZACAO");
    EXPECT_EQ(step.TextoEtapa4(), "ENG ETAPA4 TEXTOETAPA4");
    EXPECT_EQ(step.TMensagem(), "ENG ETAPA4 TMENSAGEM");
    // The load torque title comes from the IMPRESSAO_PELGO section and the buttons from BOTOES,
    // not from ETAPA4.
    EXPECT_EQ(step.TConjugadoCarga(), "ENG IMPRESSAO_PELGO GCONJUGADOCARGA");
    EXPECT_EQ(step.btVoltar(), "ENG BOTOES BTVOLTAR");
    EXPECT_EQ(step.btAjuda(), "ENG BOTOES BTAJUDA");
    EXPECT_EQ(step.btAvancar(), "ENG BOTOES BTAVANCAR");
}

TEST(clsEtapa4, IniciaFillsTheFourListsInFileOrder)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa4 step;
    step.Inicia("POR", 11);

    EXPECT_EQ(loadNames(step), (std::vector<std::string>{"Bomba", "Centrífuga", "Carga negativa"}));
    EXPECT_EQ(inertiaUnits(step), (std::vector<std::string>{"kgm²", "Lb.ft²", "x Jmotor"}));
    EXPECT_EQ(startsPerHour(step), (std::vector<std::int16_t>{2, 6, 10}));
    // vl_segundos is read by the leading-number rule ("1 segundo" is 1).
    EXPECT_EQ(intervalUnits(step), (std::vector<IntervalUnit>{{"min", 60}, {"s", 1}}));
}

TEST(clsEtapa4, ListCursorStopsAtTheEndAndReadsEmptyBeyondIt)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa4 step;
    step.Inicia("ENG", 11);

    EXPECT_FALSE(step.EOFCarga());
    EXPECT_EQ(step.DSCarga(), "Pump");
    EXPECT_TRUE(step.NextCarga()); // Next on the last entry advances and reports true
    EXPECT_TRUE(step.EOFCarga());
    EXPECT_FALSE(step.NextCarga());
    // Past the end the getter returns an empty string rather than throwing.
    EXPECT_EQ(step.DSCarga(), "");
}

TEST(clsEtapa4, MissingFilesLeaveEveryListEmpty)
{
    ProgramFolderGuard folder(kMissingData);
    clsEtapa4 step;
    // Missing files are not an error: Inicia still returns 0, and every list starts at its end,
    // with zero or empty reads.
    EXPECT_EQ(step.Inicia("POR", 11), 0);

    EXPECT_TRUE(step.EOFCarga());
    EXPECT_FALSE(step.NextCarga());
    EXPECT_EQ(step.DSCarga(), "");
    EXPECT_TRUE(step.EOFUnidadeInercia());
    EXPECT_TRUE(step.EOFPartidasHora());
    EXPECT_EQ(step.NrPartidasHora(), 0);
    EXPECT_TRUE(step.EOFIntervaloPartidas());
    EXPECT_EQ(step.VlSegundos(), 0);
}

TEST(clsEtapa4, CarregaComplementReadsTheLoadType)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa4 step;
    step.Inicia("POR", 11);
    // A motor inertia of 0.05 with no poles or standard leaves the file's fixed defaults in use.
    step.CarregaComplement("POR", kPump, 0.05);

    EXPECT_EQ(step.ObsCarga(), "Observação da bomba");
    EXPECT_EQ(step.InerciaEixoMotor(), 2);
    EXPECT_EQ(step.InerciaEixoMotorMinima(), 0.5);
    EXPECT_EQ(step.InerciaEixoMotorMaxima(), 5.5); // "5.5 vezes": leading number
    EXPECT_EQ(step.NrNumeroPartidasHora(), 6);
    EXPECT_EQ(step.NrFatorUtilizacao(), 90);
    EXPECT_EQ(step.MaiorCMax(), 110);
    for (std::int16_t k = 0; k < clsEtapa4::kCurvePoints; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(step.VlC(k), kPumpCurve[k]);
        // The lower band is the point minus 10, never below zero. The upper band is not floored.
        EXPECT_EQ(step.CMin(k), std::max(0.0, kPumpCurve[k] - 10));
        EXPECT_EQ(step.CMax(k), kPumpCurve[k] + 10);
    }
}

TEST(clsEtapa4, CurveReadsTheSameUnderEitherRegionalSetting)
{
    for (const char* locale : {test::kCommaLocale, test::kPointLocale}) {
        SCOPED_TRACE(locale);
        // Parsing must not follow the process locale: 5.5 and the curve values read the same with
        // a comma or a point as decimal separator.
        LocaleGuard regional(locale);
        ProgramFolderGuard folder(kMainData);
        clsEtapa4 step;
        step.Inicia("POR", 11);
        step.CarregaComplement("POR", kPump, 0.05);
        EXPECT_EQ(step.VlC(10), 100);
        EXPECT_EQ(step.CMax(10), 110);
        EXPECT_EQ(step.InerciaEixoMotorMaxima(), 5.5);
    }
}

TEST(clsEtapa4, LargestUpperBandIsNeverBelowZero)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa4 step;
    step.Inicia("POR", 11);
    step.CarregaComplement("POR", kNegativeBand, 0.05);
    // The upper band of a single point may be negative, -5 here, but the largest upper band that
    // MaiorCMax reports is raised to 0.
    EXPECT_EQ(step.CMax(0), -5);
    EXPECT_EQ(step.MaiorCMax(), 0);
}

// The load with code 24 starts with 10 × the motor inertia on motors up to 30 kW.
TEST(clsEtapa4, HighInertiaLoadDefaultDependsOnMotorPower)
{
    struct Case {
        double powerKw;
        std::int16_t load;
        double defaultInertia;
    };
    // 30 kW is still inside the 10 × rule and 30.1 kW is not, so it takes the file's default of
    // 50. The pump's default of 2 ignores the power, and the centrifuge's minimum stays 10 either
    // way.
    const Case cases[] = {
        {30, kCentrifuge, 10},  {0.75, kCentrifuge, 10}, {30.1, kCentrifuge, 50},
        {250, kCentrifuge, 50}, {30, kPump, 2},          {30.1, kPump, 2},
    };
    ProgramFolderGuard folder(kMainData);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.powerKw << " kW, load " << c.load);
        clsEtapa4 step;
        step.Inicia("POR", c.powerKw);
        step.CarregaComplement("POR", c.load, 0.05);
        EXPECT_EQ(step.InerciaEixoMotor(), c.defaultInertia);
        EXPECT_EQ(step.InerciaEixoMotorMinima(), c.load == kCentrifuge ? 10 : 0.5);
    }
}

// The published tables of external inertias a standard motor starts: the IEC
// figure in kgm² for IEC and NBR motors, NEMA's load Wk² in lb·ft² for NEMA
// motors of the ratings it lists, the IEC figure for the NEMA motors it does
// not list.
TEST(LoadInertia, StandardExternalInertiaFollowsThePublishedTables)
{
    // lb·ft² per kgm², used to turn NEMA's figures into the kgm² the function returns.
    constexpr double kPoundSquareFootPerKilogramSquareMetre = 23.73;
    struct Case {
        const char* standard;
        double powerKw;
        int poles;
        double inertia; // kgm²
    };
    const Case cases[] = {
        {"IEC", 0.18, 2, 0.008}, {"IEC", 0.18, 4, 0.048}, {"IEC", 0.18, 6, 0.133}, {"IEC", 0.18, 8, 0.273},
        {"IEC", 0.75, 2, 0.031}, {"IEC", 0.75, 4, 0.175}, {"IEC", 0.75, 6, 0.481}, {"IEC", 0.75, 8, 0.988},
        {"IEC", 7.5, 4, 1.39},   {"NBR", 7.5, 4, 1.39},   {"IEC", 110, 4, 15.6},   {"IEC", 0, 4, 0},
        {"IEC", 7.5, 0, 0},
        // NEMA load Wk², lb·ft²: 10, 100 and 300 hp at 3600 rpm; 5, 10, 50, 200 and 500 hp at 1800 rpm;
        // 25 and 100 hp at 1200 rpm; 10 and 100 hp at 900 rpm.
        {"NEMA", 7.5, 2, 11 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 75, 2, 92 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 224, 2, 246 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 3.7, 4, 27 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 7.5, 4, 51 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 37, 4, 232 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 150, 4, 831 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 373, 4, 1880 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 18.5, 6, 324 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 75, 6, 1180 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 7.5, 8, 273 / kPoundSquareFootPerKilogramSquareMetre},
        {"NEMA", 75, 8, 2370 / kPoundSquareFootPerKilogramSquareMetre},
        // Outside NEMA's table: the IEC figure (1/2 hp; 2-pole 1 hp; 6-pole 400 hp; 8-pole 300 hp; 4 kW).
        {"NEMA", 0.37, 4, 0.0925}, {"NEMA", 0.75, 2, 0.031}, {"NEMA", 298, 6, 105.1}, {"NEMA", 224, 8, 166.9},
        {"NEMA", 4, 4, 0.788},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standard << " " << c.powerKw << " kW, " << c.poles << " poles");
        // The tolerance, 0.001 kgm² plus 0.5 %, absorbs the rounding of the published figures and
        // of the unit conversion.
        EXPECT_NEAR(standardExternalInertia(c.standard, c.powerKw, c.poles), c.inertia, 0.001 + c.inertia * 0.005);
    }
}

// A load type with shares of the standard external inertia proposes an
// inertia that follows the motor's power and poles; without the poles or the
// motor inertia it keeps its fixed multiples.
TEST(clsEtapa4, HighInertiaLoadFollowsPowerAndPoles)
{
    struct Case {
        const char* standard;
        double powerKw;
        std::int16_t poles;
        double motorInertia;
        std::int16_t load;
        double normal, minimum, maximum;
    };
    // With the centrifuge's shares of 2, 0.02 and 10, the normal, minimum and maximum values are
    // those multiples of the standard external inertia divided by the motor inertia, with the
    // normal one kept to two significant figures. For 55 kW, 4 poles and 0.7 kgm²: 2 × 8.34 / 0.7
    // = 23.8, giving 24, and 0.02 × 8.34 / 0.7 ≈ 0.238. Up to 30 kW the normal value stays 10, and
    // without poles or motor inertia the fixed 50, 10 and 200 apply.
    const Case cases[] = {
        {"IEC", 55, 4, 0.7, kCentrifuge, 24, 0.2382, 119.09},   // 2 × 8.34 kgm², two figures
        {"IEC", 315, 2, 5, kCentrifuge, 2.8, 0.02835, 14.177},  // a large 2-pole motor: a small multiple
        {"IEC", 110, 8, 2, kCentrifuge, 88, 0.88, 439.98},      // an 8-pole one: a large multiple
        {"IEC", 0.75, 4, 0.0022, kCentrifuge, 10, 1.5878, 793.9}, // small motors keep 10 ×, within the range
        {"NEMA", 55, 4, 0.7, kCentrifuge, 41, 0.40696, 203.48},  // 2 × 338 lb·ft² = 2 × 14.24 kgm²
        {"IEC", 55, 0, 0.7, kCentrifuge, 50, 10, 200},          // poles unknown: fixed multiples
        {"IEC", 55, 4, 0, kCentrifuge, 50, 10, 200},            // motor inertia unknown: fixed multiples
        {"IEC", 55, 4, 0.7, kPump, 2, 0.5, 5.5},                // a load without shares
    };
    ProgramFolderGuard folder(kMainData);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standard << " " << c.powerKw << " kW, " << c.poles << " poles, load "
                                        << c.load);
        clsEtapa4 step;
        step.Inicia("POR", c.powerKw);
        // Poles and standard come after the motor inertia. The calls elsewhere leave them out and
        // so get the fixed multiples.
        step.CarregaComplement("POR", c.load, c.motorInertia, c.poles, c.standard);
        EXPECT_EQ(step.InerciaEixoMotor(), c.normal);
        EXPECT_NEAR(step.InerciaEixoMotorMinima(), c.minimum, c.minimum * 0.001);
        EXPECT_NEAR(step.InerciaEixoMotorMaxima(), c.maximum, c.maximum * 0.001);
    }
}

// Shares out of order throw a DataError whose message names the file, Carga.xml, and the load's
// element, cd24, so the faulty entry can be found.
TEST(clsEtapa4, InertiaSharesOutOfOrderAreADataError)
{
    ProgramFolderGuard folder(kSharesOutOfOrderData);
    clsEtapa4 step;
    step.Inicia("POR", 55);
    try {
        step.CarregaComplement("POR", 0, 0.7, 4, "IEC");
        FAIL() << "no DataError";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("Carga.xml"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("cd24"), std::string::npos) << error.what();
    }
}

// A load that cannot be read because the files are gone is skipped without an exception, and the
// pump loaded before stays in place.
TEST(clsEtapa4, CarregaComplementKeepsThePreviousLoadWhenCargaDoesNotLoad)
{
    clsEtapa4 step;
    {
        ProgramFolderGuard folder(kMainData);
        step.Inicia("POR", 11);
        step.CarregaComplement("POR", kPump, 0.05);
    }
    ProgramFolderGuard folder(kMissingData);
    step.CarregaComplement("POR", kCentrifuge, 0.05);
    EXPECT_EQ(step.ObsCarga(), "Observação da bomba");
    EXPECT_EQ(step.VlC(0), 30);
}

TEST(clsEtapa4, FaultyLoadDataIsADataErrorAndChangesNothing)
{
    ProgramFolderGuard folder(kBrokenData);
    clsEtapa4 step;
    step.Inicia("POR", 11);

    EXPECT_THROW(step.CarregaComplement("POR", 0, 0.05), DataError); // TA_C30 is not a number
    EXPECT_THROW(step.CarregaComplement("POR", 1, 0.05), DataError); // TA_Cmax100 is missing
    EXPECT_THROW(step.CarregaComplement("POR", 2, 0.05), DataError); // no third load type
    EXPECT_THROW(step.CarregaComplement("POR", -1, 0.05), DataError);
    // The failed calls left nothing behind: no note and a zero curve, as before any load was
    // loaded.
    EXPECT_EQ(step.ObsCarga(), "");
    EXPECT_EQ(step.VlC(3), 0);

    EXPECT_THROW(clsEtapa4().Inicia("ENG", 11), DataError); // element cdX1: code is not a number
    EXPECT_THROW(clsEtapa4().Inicia("ESP", 11), DataError); // no ESP texts
}

TEST(clsEtapa4, MissingLanguageInTheLoadFileIsADataError)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa4 step;
    step.Inicia("POR", 11);
    // A load file without the requested language counts as faulty data, not as an empty load.
    EXPECT_THROW(step.CarregaComplement("ESP", 0, 0.05), DataError);
}

TEST(clsEtapa4, CurveIndexOutsideTheElevenPointsIsRefused)
{
    clsEtapa4 step;
    // Only indexes 0 to 10 exist; outside them the curve getters throw std::out_of_range, while a
    // step with no load loaded reads zeros.
    EXPECT_THROW(step.VlC(11), std::out_of_range);
    EXPECT_THROW(step.VlC(-1), std::out_of_range);
    EXPECT_THROW(step.CMin(11), std::out_of_range);
    EXPECT_THROW(step.CMax(-1), std::out_of_range);
    EXPECT_EQ(step.CMax(10), 0);
}

// Band of the cases below: 0.5 to 2 × the motor inertia.
TEST(clsEtapa4, SetInerciaCargaEixoMotorChecksAndConvertsEachUnit)
{
    // The function returns an empty string when the inertia is accepted and the language's message
    // otherwise. The fixture's messages are the language, the section and the tag.
    const std::string below = "POR CONSISTEETAPA4 MF_INFERIORMINIMOACEITAVEL";
    const std::string above = "POR CONSISTEETAPA4 MF_SUPERIORMAXIMOACEITAVEL";
    struct Case {
        const char* unit;
        double motorInertia;
        double typed;
        std::string message;
        double storedKgm2;
    };
    // The typed value is stored in kgm² even when it is refused. With the relative unit the limits
    // apply to the multiple itself, and 0.49 × 0.2 stores 0.098. In kgm² they apply to 0.5 × 0.2 =
    // 0.1 up to 2 × 0.2 = 0.4. In Lb.ft² the value is divided by 23.73 first, so 11.8 becomes
    // 0.497, under 0.5 × 1.
    const Case cases[] = {
        // relative unit: multiples of the motor inertia, limits inclusive
        {"x Jmotor", 0.2, 0.5, "", 0.1},
        {"x Jmotor", 0.2, 2, "", 0.4},
        {"x Jmotor", 0.2, 0.49, below, 0.098},
        {"x Jmotor", 0.2, 2.01, above, 0.402},
        // kgm²: compared with motor inertia × limits
        {"kgm²", 0.2, 0.1, "", 0.1},
        {"kgm²", 0.2, 0.4, "", 0.4},
        {"kgm²", 0.2, 0.099, below, 0.099},
        {"kgm²", 0.2, 0.401, above, 0.401},
        // Lb.ft²: 23.73 lb·ft² = 1 kgm²
        {"Lb.ft²", 1, 23.73, "", 1},
        {"Lb.ft²", 1, 47.46, "", 2},
        {"Lb.ft²", 1, 11.8, below, 11.8 / 23.73},
        {"Lb.ft²", 1, 47.5, above, 47.5 / 23.73},
    };
    ProgramFolderGuard folder(kMainData);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " " << c.unit);
        clsEtapa4 step;
        EXPECT_EQ(step.SetInerciaCargaEixoMotor("POR", 0, c.unit, c.motorInertia, 0.5, 2, c.typed), c.message);
        EXPECT_DOUBLE_EQ(step.InerciaCargaEixoMotor(), c.storedKgm2);
    }
}

TEST(clsEtapa4, RelativeUnitIsTheOneOfTheLanguage)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa4 step;
    // ENG names its relative unit times Jmotor: 3 × 0.2 = 0.6 kgm² is stored even though 3 is
    // above the maximum of 2.
    EXPECT_EQ(step.SetInerciaCargaEixoMotor("ENG", 0, "times Jmotor", 0.2, 0.5, 2, 3),
              "ENG CONSISTEETAPA4 MF_SUPERIORMAXIMOACEITAVEL");
    EXPECT_DOUBLE_EQ(step.InerciaCargaEixoMotor(), 0.6);
}

TEST(clsEtapa4, UnknownInertiaUnitKeepsThePreviousInertia)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa4 step;
    step.SetInerciaCargaEixoMotor("POR", 0, "kgm²", 0.2, 0.5, 2, 0.3);
    // "x Jmotor" is the relative unit of POR, not of ENG.
    EXPECT_EQ(step.SetInerciaCargaEixoMotor("ENG", 0, "x Jmotor", 0.2, 0.5, 2, 100), "");
    // A unit the language does not know, such as x Jmotor under ENG or t, returns no message and
    // stores nothing. An empty answer alone therefore does not mean the value was taken; 0.3 stays
    // from the accepted kgm² call.
    EXPECT_EQ(step.SetInerciaCargaEixoMotor("POR", 0, "t", 0.2, 0.5, 2, 100), "");
    EXPECT_DOUBLE_EQ(step.InerciaCargaEixoMotor(), 0.3);
}

TEST(clsEtapa4, WithoutTheUnitFileAnEmptyUnitNameIsRelative)
{
    ProgramFolderGuard folder(kMissingData);
    clsEtapa4 step;
    // With no unit file the empty name is the relative unit: 1 × 0.2 stores 0.2, and 0.1 falls
    // under the minimum of 0.5.
    EXPECT_EQ(step.SetInerciaCargaEixoMotor("POR", 0, "", 0.2, 0.5, 2, 1), "");
    EXPECT_DOUBLE_EQ(step.InerciaCargaEixoMotor(), 0.2);
    EXPECT_EQ(step.SetInerciaCargaEixoMotor("POR", 0, "", 0.2, 0.5, 2, 0.1), "POR CONSISTEETAPA4 MF_INFERIORMINIMOACEITAVEL");
}

TEST(clsEtapa4, IntervalConversions)
{
    struct Case {
        std::int16_t a;
        std::int16_t seconds;
        double between;   // VlIntervaloPartidas(a starts per hour, unit)
        double converted; // VlIntervalo(a, unit)
    };
    // VlIntervaloPartidas gives the time between starts, 3600 / (starts × seconds): 10 starts an
    // hour are 6 minutes or 360 seconds apart. VlIntervalo converts an interval toward the unit
    // whose seconds are passed: 10 minutes are 600 seconds, and 10 seconds are 1/6 minute.
    const Case cases[] = {
        {10, 60, 6, 10.0 / 60},
        {10, 1, 360, 600},
        {6, 1, 600, 360},
        {360, 60, 10.0 / 60, 6},
        {4, 60, 15, 4.0 / 60},
    };
    clsEtapa4 step;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.seconds);
        EXPECT_DOUBLE_EQ(step.VlIntervaloPartidas(c.a, c.seconds), c.between);
        EXPECT_DOUBLE_EQ(step.VlIntervalo(c.a, c.seconds), c.converted);
    }
    // A round trip through both units gives the interval back.
    EXPECT_DOUBLE_EQ(step.VlIntervalo(static_cast<std::int16_t>(step.VlIntervalo(6, 1)), 60), 6);
}

TEST(clsEtapa4, IntervalUnitFactorOutside16BitsIsAnOverflowError)
{
    clsEtapa4 step;
    // 61 × 537 and 3661 + 61 × 477 still fit; one more second does not.
    EXPECT_DOUBLE_EQ(step.VlIntervalo(60, 537), 3661 - 61 * 537);
    EXPECT_THROW(step.VlIntervalo(1, 538), OverflowError);
    EXPECT_DOUBLE_EQ(step.VlIntervalo(60, -477), 3661 + 61 * 477);
    EXPECT_THROW(step.VlIntervalo(1, -478), OverflowError);
    // The interval itself multiplies outside 16 bits without harm.
    EXPECT_DOUBLE_EQ(step.VlIntervalo(32767, 1), 32767.0 * 60);
}

TEST(clsEtapa4, StartsIntervalWithZeroIsAnError)
{
    clsEtapa4 step;
    // A zero count or zero seconds would divide by zero, so both throw std::domain_error.
    EXPECT_THROW(step.VlIntervaloPartidas(0, 60), std::domain_error);
    EXPECT_THROW(step.VlIntervaloPartidas(10, 0), std::domain_error);
}

// The shipped load types, in every language: codes, curves inside their band,
// inertia defaults inside their range, default starts offered in the list. A
// centrifuge starts once an hour: with its default inertia, twice the
// external inertia a standard motor starts, NEMA MG 10 allows about one start
// an hour.
TEST(clsEtapa4, ShippedLoadTypesAreConsistent)
{
    // Runs on the data files shipped with the program, in each of the three languages.
    ProgramFolderGuard folder(test::shippedData());
    const std::pair<const char*, const char*> centrifuges[] = {
        {"POR", "Centr\u00EDfuga"}, {"ENG", "Centrifuge"}, {"ESP", "Centr\u00EDfuga"}};
    for (const auto& [language, centrifuge] : centrifuges) {
        SCOPED_TRACE(language);
        clsEtapa4 step;
        ASSERT_EQ(step.Inicia(language, 11), 0);
        const std::vector<std::string> names = loadNames(step);
        ASSERT_GE(names.size(), 12u);
        const std::vector<std::string> units = inertiaUnits(step);
        // There are three units: kgm², Lb.ft² and, third, the language's relative unit, which the
        // last check on each load uses.
        ASSERT_EQ(units.size(), 3u);
        EXPECT_EQ(units[0], "kgm²");
        EXPECT_EQ(units[1], "Lb.ft²");
        const std::vector<std::int16_t> starts = startsPerHour(step);
        EXPECT_EQ(intervalUnits(step), (std::vector<IntervalUnit>{{"min", 60}, {"s", 1}}));

        bool hasHighInertiaLoad = false;
        bool sawCentrifuge = false;
        for (std::int16_t index = 0; index < static_cast<std::int16_t>(names.size()); ++index) {
            SCOPED_TRACE(names[index]);
            // A motor inertia of 0.1 without poles or standard, at the 11 kW given to Inicia,
            // gives each load its fixed defaults, so a 10 × default must appear.
            step.CarregaComplement(language, index, 0.1);
            EXPECT_FALSE(step.ObsCarga().empty());
            hasHighInertiaLoad = hasHighInertiaLoad || step.InerciaEixoMotor() == 10;
            EXPECT_LE(step.InerciaEixoMotorMinima(), step.InerciaEixoMotor());
            EXPECT_LE(step.InerciaEixoMotor(), step.InerciaEixoMotorMaxima());
            // The proposed starts per hour must be among the values the starts list offers.
            EXPECT_NE(std::find(starts.begin(), starts.end(), step.NrNumeroPartidasHora()), starts.end());
            if (names[index] == centrifuge) {
                sawCentrifuge = true;
                EXPECT_EQ(step.NrNumeroPartidasHora(), 1);
            }
            for (std::int16_t k = 0; k < clsEtapa4::kCurvePoints; ++k) {
                EXPECT_LE(step.CMin(k), step.VlC(k));
                EXPECT_LE(step.VlC(k), step.CMax(k));
            }
            // The relative unit accepts the proposed default.
            EXPECT_EQ(step.SetInerciaCargaEixoMotor(language, 0, units[2], 0.1, step.InerciaEixoMotorMinima(),
                                                    step.InerciaEixoMotorMaxima(), step.InerciaEixoMotor()),
                      "");
        }
        EXPECT_TRUE(hasHighInertiaLoad);
        EXPECT_TRUE(sawCentrifuge);
        // The screen's interval checks read these messages.
        clsPelgo_Geral messages;
        // Messages are read one section at a time: CarregaXML loads CONSISTEETAPA4 for the
        // language, and GetTextosPelgo then looks up each tag.
        messages.CarregaXML(language, "CONSISTEETAPA4");
        for (const char* tag : {"MI_NUMEROPARTIDA", "MF_MINIMOACEITAVEL40", "MF_MINIMOACEITAVEL100", "MP_C0",
                                "MN_C100", "MF_C50MINIMOACEITAVEL", "MF_C100MAXIMOACEITAVEL"})
            EXPECT_FALSE(messages.GetTextosPelgo(tag).empty()) << tag;
    }
}

} // namespace
} // namespace pelgo
