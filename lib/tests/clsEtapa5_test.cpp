/*
 * Tests clsEtapa5 against prepared data folders: Inicia(language, current, market) fills the
 * screen texts, the unit, voltage, voltage-drop and connection lists and the market defaults, and
 * CarregaAltitude/CarregaTemperatura then load the value list for one unit index. Each list is
 * read through its own cursor (EOF, value accessor, Next), so the helpers below drain a cursor
 * into a vector and whole lists are compared at once. Inicia must run before the lists are walked,
 * and a value list must be loaded before it is walked. The last test also checks the shipped data:
 * each language and market from clsInicio must find its defaults inside the offered lists.
 */
#include "pelgo/clsEtapa5.h"

#include "pelgo/test/TestSupport.h"
#include "pelgo/DataError.h"
#include "pelgo/Numbers.h"
#include "pelgo/clsInicio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pelgo {
namespace {

using test::fixture;
using test::LocaleGuard;
using test::ProgramFolderGuard;

// kMainData holds complete files, kMissingData lacks the list files and kBrokenData has faulty
// entries (a market without vl_altitude, an altitude "mil"), as the tests below rely on.
const std::string kMainData = fixture("load/main");
const std::string kMissingData = fixture("load/missing");
const std::string kBrokenData = fixture("load/broken");

// Walks one list of the step: while not EOF, take the entry, Next.
template <class Value, class Read, class Eof, class Next>
std::vector<Value> walk(clsEtapa5& step, Read read, Eof eof, Next next)
{
    std::vector<Value> entries;
    // Read comes before Next, so the first entry is kept; an empty list gives an empty vector
    // because EOF already holds. The walk moves the step's own cursor and leaves it at the end,
    // which is why the tests reload a value list before walking it a second time.
    for (; !(step.*eof)(); (step.*next)())
        entries.push_back((step.*read)());
    return entries;
}

std::vector<std::string> altitudeUnits(clsEtapa5& s)
{
    // Unit names; their positions are the indexes CarregaAltitude and CarregaTemperatura take.
    return walk<std::string>(s, &clsEtapa5::DsUnidadeAltitude, &clsEtapa5::EOFUnidadeAltitude,
                             &clsEtapa5::NextUnidadeAltitude);
}
std::vector<std::string> temperatureUnits(clsEtapa5& s)
{
    return walk<std::string>(s, &clsEtapa5::DsUnidadeTemperatura, &clsEtapa5::EOFUnidadeTemperatura,
                             &clsEtapa5::NextUnidadeTemperatura);
}
// Walks whatever value list the last CarregaAltitude loaded.
std::vector<std::int16_t> altitudes(clsEtapa5& s)
{
    return walk<std::int16_t>(s, &clsEtapa5::VlAltitude, &clsEtapa5::EOFAltitude, &clsEtapa5::NextAltitude);
}
std::vector<std::int16_t> temperatures(clsEtapa5& s)
{
    return walk<std::int16_t>(s, &clsEtapa5::VlTemperatura, &clsEtapa5::EOFTemperatura, &clsEtapa5::NextTemperatura);
}
std::vector<std::int16_t> supplyVoltages(clsEtapa5& s)
{
    return walk<std::int16_t>(s, &clsEtapa5::VlTensaoRedeTrifasica, &clsEtapa5::EOFTensaoRedeTrifasica,
                              &clsEtapa5::NextTensaoRedeTrifasica);
}
std::vector<std::int16_t> commandVoltages(clsEtapa5& s)
{
    return walk<std::int16_t>(s, &clsEtapa5::VlTensaoComando, &clsEtapa5::EOFTensaoComando,
                              &clsEtapa5::NextTensaoComando);
}
// The drop percentages as texts, whose decimal separator follows the current locale.
std::vector<std::string> voltageDropTexts(clsEtapa5& s)
{
    return walk<std::string>(s, &clsEtapa5::DsQuedaTensaoPartida, &clsEtapa5::EOFQuedaTensaoPartida,
                             &clsEtapa5::NextQuedaTensaoPartida);
}

// Defaulted equality lets EXPECT_EQ compare whole connection lists, factor included, with exact
// double comparison.
struct Connection {
    std::string name;
    double factor;
    bool operator==(const Connection&) const = default;
};

// Each entry needs two reads (name and factor), so this does not fit walk's single-read shape.
std::vector<Connection> connections(clsEtapa5& s)
{
    std::vector<Connection> list;
    for (; !s.EOFLigacaoMotor(); s.NextLigacaoMotor())
        list.push_back({s.DsLigacaoMotor(), s.VlLigacaoMotor()});
    return list;
}

// In the main fixture every text reads back as "LANGUAGE SECTION KEY", so each accessor is checked
// against the key it must load; the buttons come from the BOTOES section, not ETAPA5.
TEST(clsEtapa5, IniciaReadsTheTextsOfTheLanguage)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa5 step;
    EXPECT_EQ(step.Inicia("ENG", 50, "BR"), 0);

    const std::pair<std::string, std::string> texts[] = {
        {step.DadosGerais(), "DADOSGERAIS"},
        {step.CondicoesAmbiente(), "CONDICOESAMBIENTE"},
        {step.TAltitude(), "TALTITUDE"},
        {step.TTemperaturaAmbiente(), "TTEMPERATURAAMBIENTE"},
        {step.CaracteristicasSistema(), "CARACTERISTICASSISTEMA"},
        {step.TTensaoRedeTrifasica(), "TTENSAOREDETRIFASICA"},
        {step.TQuedaTensaoPartida(), "TQUEDATENSAOPARTIDA"},
        {step.TTencaoComando(), "TTENCAOCOMANDO"},
        {step.TLigacaoMotor(), "TLIGACAOMOTOR"},
        {step.TOMotor(), "TOMOTOR"},
        {step.TMensagem(), "TMENSAGEM"},
        {step.Sim(), "SIM"},
        {step.Nao(), "NÃO"},
    };
    for (const auto& [text, tag] : texts)
        EXPECT_EQ(text, "ENG ETAPA5 " + tag);
    EXPECT_EQ(step.btVoltar(), "ENG BOTOES BTVOLTAR");
    EXPECT_EQ(step.btAjuda(), "ENG BOTOES BTAJUDA");
    EXPECT_EQ(step.btAvancar(), "ENG BOTOES BTAVANCAR");
}

// The cursor of the drop factors starts at the first entry (1); the entries by index match the
// texts 0, 7.5 and 10 % as (1 − p/100)²: 0.925² = 0.855625 and 0.9² = 0.81.
TEST(clsEtapa5, IniciaFillsTheListsInFileOrder)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa5 step;
    step.Inicia("POR", 50, "BR");

    EXPECT_EQ(altitudeUnits(step), (std::vector<std::string>{"m", "ft"}));
    EXPECT_EQ(temperatureUnits(step), (std::vector<std::string>{"° C", "° F"}));
    EXPECT_EQ(supplyVoltages(step), (std::vector<std::int16_t>{220, 380, 440}));
    EXPECT_EQ(commandVoltages(step), (std::vector<std::int16_t>{110, 220}));
    EXPECT_EQ(step.VlQuedaTensaoPartida(), 1);
    EXPECT_EQ(step.VlQuedaTensaoPartidaByIndex(1), 0.855625);
    EXPECT_EQ(step.VlQuedaTensaoPartidaByIndex(2), 0.81);
    // Index 3 on a three-entry list returns 0 rather than throwing.
    EXPECT_EQ(step.VlQuedaTensaoPartidaByIndex(3), 0); // beyond the list
}

TEST(clsEtapa5, VoltageDropTextFollowsTheRegionalDecimalSeparator)
{
    struct Case {
        const char* locale;
        std::vector<std::string> texts;
    };
    // "10 %" keeps only its leading number.
    const Case cases[] = {
        {test::kCommaLocale, {"0", "7,5", "10"}},
        {test::kPointLocale, {"0", "7.5", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Each case gets its own locale, folder and step, so nothing formatted under one locale is
        // carried into the next.
        LocaleGuard regional(c.locale);
        ProgramFolderGuard folder(kMainData);
        clsEtapa5 step;
        step.Inicia("POR", 50, "BR");
        EXPECT_EQ(voltageDropTexts(step), c.texts);
    }
}

// 119.9 A gives only the standard connection and 120 A adds the inside-delta one, so the threshold
// comparison includes 120 itself; 0 A behaves like any current below it.
TEST(clsEtapa5, ConnectionsOfTheFileFromTheThresholdCurrentOn)
{
    struct Case {
        double currentA;
        std::vector<Connection> expected;
    };
    const Connection standard{"POR ETAPA5 STANDARD", 1};
    const Case cases[] = {
        {119.9, {standard}},
        {0, {standard}},
        {120, {standard, {"POR ETAPA5 DELTA_INTERNO", 1.732}}},
        {900, {standard, {"POR ETAPA5 DELTA_INTERNO", 1.732}}},
    };
    // The folder guard is shared by all cases; only the step is new per case.
    ProgramFolderGuard folder(kMainData);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentA);
        clsEtapa5 step;
        step.Inicia("POR", c.currentA, "BR");
        EXPECT_EQ(connections(step), c.expected);
    }
}

TEST(clsEtapa5, MarketDefaults)
{
    struct Case {
        const char* market;
        std::int16_t altitude;
        const char* altitudeUnit;
        std::int16_t temperature;
        const char* temperatureUnit;
        double voltageDrop;
    };
    // U's unit is written "°F": only the last character counts.
    const Case cases[] = {
        {"BR", 1000, "m", 40, "° C", 10},
        {"U", 3281, "ft", 104, "° F", 7.5},
    };
    ProgramFolderGuard folder(kMainData);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        clsEtapa5 step;
        step.Inicia("POR", 50, c.market);
        EXPECT_EQ(step.AltitudePadrao(), c.altitude);
        EXPECT_EQ(step.UnidadeAltitudePadrao(), c.altitudeUnit);
        EXPECT_EQ(step.TemperaturaPadrao(), c.temperature);
        EXPECT_EQ(step.UnidadeTemperaturaPadrao(), c.temperatureUnit);
        // The default drop is the percentage (10 or 7.5), not the factor from
        // VlQuedaTensaoPartidaByIndex.
        EXPECT_EQ(step.QuedaTensaoPadrao(), c.voltageDrop);
    }
}

TEST(clsEtapa5, UnitValueListsAreParallelAndStartAtTheFirstValue)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa5 step;
    step.Inicia("POR", 50, "BR");

    // Unit index 0 (m) and 1 (ft) select parallel value lists of equal length.
    step.CarregaAltitude(0);
    EXPECT_EQ(altitudes(step), (std::vector<std::int16_t>{1000, 1500, 2000}));
    EXPECT_TRUE(step.EOFAltitude());
    step.CarregaAltitude(0); // the same list again: the cursor is back at the first value
    EXPECT_FALSE(step.EOFAltitude());
    EXPECT_EQ(step.VlAltitude(), 1000);
    step.CarregaAltitude(1);
    EXPECT_EQ(altitudes(step), (std::vector<std::int16_t>{3281, 4921, 6562}));

    // Loading index 1 then 0 shows each load replaces the previous list whatever the order.
    step.CarregaTemperatura(1);
    EXPECT_EQ(temperatures(step), (std::vector<std::int16_t>{86, 104}));
    step.CarregaTemperatura(0);
    EXPECT_EQ(temperatures(step), (std::vector<std::int16_t>{30, 40}));
}

TEST(clsEtapa5, UnitIndexBeyondTheUnitsIsADataError)
{
    ProgramFolderGuard folder(kMainData);
    clsEtapa5 step;
    step.Inicia("POR", 50, "BR");
    // Index 2 is past the two units and -1 is negative; both raise DataError, unlike the
    // missing-files case below, where index 3 only leaves the list empty.
    EXPECT_THROW(step.CarregaAltitude(2), DataError);
    EXPECT_THROW(step.CarregaAltitude(-1), DataError);
    EXPECT_THROW(step.CarregaTemperatura(2), DataError);
}

TEST(clsEtapa5, MissingFilesLeaveTheListsEmpty)
{
    ProgramFolderGuard folder(kMissingData);
    clsEtapa5 step;
    // A missing folder still lets Inicia return 0; every list comes out empty and every accessor
    // returns "" or 0.
    EXPECT_EQ(step.Inicia("POR", 150, "BR"), 0);

    EXPECT_TRUE(step.EOFUnidadeAltitude());
    EXPECT_TRUE(step.EOFUnidadeTemperatura());
    EXPECT_TRUE(step.EOFTensaoRedeTrifasica());
    EXPECT_TRUE(step.EOFQuedaTensaoPartida());
    EXPECT_TRUE(step.EOFTensaoComando());
    EXPECT_TRUE(step.EOFLigacaoMotor()); // 150 A: the connections come from the missing file
    // Next on an empty list returns false instead of failing.
    EXPECT_FALSE(step.NextLigacaoMotor());
    EXPECT_EQ(step.DsLigacaoMotor(), "");
    EXPECT_EQ(step.VlLigacaoMotor(), 0);
    EXPECT_EQ(step.AltitudePadrao(), 0);
    EXPECT_EQ(step.UnidadeTemperaturaPadrao(), "");

    step.CarregaAltitude(0);
    EXPECT_TRUE(step.EOFAltitude());
    step.CarregaTemperatura(3);
    EXPECT_TRUE(step.EOFTemperatura());

    // At 10 A the standard connection is still offered, so below the threshold the list does not
    // depend on the missing file.
    clsEtapa5 small;
    small.Inicia("POR", 10, "BR");
    EXPECT_EQ(connections(small), (std::vector<Connection>{{"POR ETAPA5 STANDARD", 1}}));
}

TEST(clsEtapa5, FaultyDataIsADataError)
{
    {
        ProgramFolderGuard folder(kMainData);
        // "XX" is no market in the data, so Inicia throws instead of leaving empty defaults.
        EXPECT_THROW(clsEtapa5().Inicia("POR", 50, "XX"), DataError); // no such market
    }
    ProgramFolderGuard folder(kBrokenData);
    EXPECT_THROW(clsEtapa5().Inicia("POR", 50, "BR"), DataError); // BR has no vl_altitude
    // This step never ran Inicia, yet CarregaAltitude reads the broken altitude file on its own
    // and throws there.
    clsEtapa5 step;
    EXPECT_THROW(step.CarregaAltitude(0), DataError); // "mil" is not a number
}

// Every market of the shipped data finds its defaults in the lists, and the
// feet and Fahrenheit lists convert back to the metre and Celsius lists.
TEST(clsEtapa5, ShippedListsHoldEveryMarketDefault)
{
    ProgramFolderGuard folder(test::shippedData());
    clsInicio start;
    // clsInicio supplies every shipped language and, per language, its markets, so each pair is
    // sized here.
    start.Inicia();
    for (; !start.EOFIdioma(); start.NextIdiomaDisp()) {
        const std::string language = start.GetCDIdiomaDisp();
        start.CarregaMercado(language);
        for (; !start.EOFMercado(); start.NextMercado()) {
            const std::string market = start.GetCDMercado();
            SCOPED_TRACE(language + " " + market);
            clsEtapa5 step;
            // 150 A is above the 120 A threshold, so two connections are expected below.
            ASSERT_EQ(step.Inicia(language, 150, market), 0);
            EXPECT_FALSE(step.Sim().empty());

            const std::vector<std::string> units = altitudeUnits(step);
            const auto altitudeUnit = std::find(units.begin(), units.end(), step.UnidadeAltitudePadrao());
            ASSERT_NE(altitudeUnit, units.end());
            // The position of the default unit in the unit list is the index that loads its value
            // list.
            step.CarregaAltitude(static_cast<std::int16_t>(altitudeUnit - units.begin()));
            const std::vector<std::int16_t> altitudeValues = altitudes(step);
            EXPECT_NE(std::find(altitudeValues.begin(), altitudeValues.end(), step.AltitudePadrao()),
                      altitudeValues.end());

            const std::vector<std::string> tUnits = temperatureUnits(step);
            const auto temperatureUnit = std::find(tUnits.begin(), tUnits.end(), step.UnidadeTemperaturaPadrao());
            ASSERT_NE(temperatureUnit, tUnits.end());
            step.CarregaTemperatura(static_cast<std::int16_t>(temperatureUnit - tUnits.begin()));
            const std::vector<std::int16_t> temperatureValues = temperatures(step);
            EXPECT_NE(std::find(temperatureValues.begin(), temperatureValues.end(), step.TemperaturaPadrao()),
                      temperatureValues.end());

            const std::vector<std::string> drops = voltageDropTexts(step);
            // The default is kept as a number while the list holds texts, so formatNumber turns it
            // into the list's form before the search.
            EXPECT_NE(std::find(drops.begin(), drops.end(), formatNumber(step.QuedaTensaoPadrao())), drops.end());
            EXPECT_EQ(commandVoltages(step), (std::vector<std::int16_t>{110, 220}));
            const std::vector<Connection> offered = connections(step);
            ASSERT_EQ(offered.size(), 2u);
            EXPECT_EQ(offered[0].factor, 1);
            EXPECT_EQ(offered[1].factor, 1.732);
        }
    }

    // The conversion checks run on POR/BR only, where the units are known to be m/ft and °C/°F.
    clsEtapa5 step;
    step.Inicia("POR", 50, "BR");
    EXPECT_EQ(altitudeUnits(step), (std::vector<std::string>{"m", "ft"}));
    step.CarregaAltitude(0);
    const std::vector<std::int16_t> metres = altitudes(step);
    step.CarregaAltitude(1);
    const std::vector<std::int16_t> feet = altitudes(step);
    ASSERT_EQ(metres.size(), feet.size());
    for (std::size_t i = 0; i < metres.size(); ++i)
        EXPECT_EQ(std::nearbyint(feet[i] * 0.3048), metres[i]) << feet[i] << " ft";

    EXPECT_EQ(temperatureUnits(step), (std::vector<std::string>{"° C", "° F"}));
    step.CarregaTemperatura(0);
    const std::vector<std::int16_t> celsius = temperatures(step);
    step.CarregaTemperatura(1);
    const std::vector<std::int16_t> fahrenheit = temperatures(step);
    ASSERT_EQ(celsius.size(), fahrenheit.size());
    for (std::size_t i = 0; i < celsius.size(); ++i)
        EXPECT_EQ(std::nearbyint((fahrenheit[i] - 32) * 5 / 9.0), celsius[i]) << fahrenheit[i] << " °F";
}

} // namespace
} // namespace pelgo
