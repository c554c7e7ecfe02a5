// Walks the shipped motor catalogue: every motor a market offers must be in
// the motor table with data that the step screens accept, and must give
// sensible curves.

#include "pelgo/test/TestSupport.h"

#include "pelgo/DataFile.h"
#include "pelgo/Numbers.h"
#include "pelgo/clsEtapa1.h"
#include "pelgo/clsEtapa2.h"
#include "pelgo/clsEtapa3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace pelgo {
namespace {

// One market to walk: code and standard go to Inicia, and mainCategory must head the category list
// and is the category the data and curve steps are opened with.
struct Market {
    const char* code;
    const char* standard;
    const char* mainCategory;
};

// Two markets share the IEC standard, so the second test walks each of their common lines only
// once.
constexpr Market kMarkets[] = {{"BR", "NBR", "N"}, {"U", "NEMA", "B"}, {"IEC", "IEC", "N"}, {"LA", "IEC", "N"}};

// Collects a cursor listing into a vector by reading get() for the current entry and advancing
// with next() until eof() reports the end. eof is asked before the first get, so an empty listing
// gives an empty vector; whatever next returns is ignored.
template <class T, class Next, class Eof, class Get>
std::vector<T> walk(Next next, Eof eof, Get get)
{
    std::vector<T> entries;
    for (; !eof(); next())
        entries.push_back(get());
    return entries;
}

std::vector<std::string> powers(clsEtapa1& step, const std::string& standard, std::int16_t hz, std::int16_t line,
                                std::int16_t poles, const std::string& type)
{
    // The load is expected to succeed and a failure is reported with the column name, but the walk
    // still runs and its result is returned.
    EXPECT_TRUE(step.CarregaPotenciaNominal(standard, hz, line, poles, type)) << type;
    return walk<std::string>([&] { return step.NextPotencias(); }, [&] { return step.EOFPotencias(); },
                             [&] { return step.Potencia(); });
}

template <class T>
bool contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Under each of the three languages, every listing of every market must hold the default that step
// offers for it, so no screen can open on a value its own list lacks.
TEST(MotorCatalogue, EveryLanguageOffersEveryMarketItsDefaults)
{
    test::ProgramFolderGuard folder(test::shippedData());
    for (const Market& market : kMarkets) {
        for (const char* language : {"POR", "ENG", "ESP"}) {
            SCOPED_TRACE(std::string(market.code) + " " + language);
            clsEtapa1 step;
            // ASSERT leaves the whole test on failure, so later markets and languages are not
            // checked after one refused start.
            ASSERT_EQ(step.Inicia(language, market.standard, market.code), 0);
            const auto lines = walk<std::string>([&] { return step.NextProduto(); },
                                                 [&] { return step.EOFProdutos(); }, [&] { return step.cd_Produto(); });
            EXPECT_GE(lines.size(), 2u);
            // Line codes are text while the default motor is a number, so the default is compared
            // through its decimal form.
            EXPECT_TRUE(contains(lines, std::to_string(step.CDMotorPadrao())));
            const auto poles = walk<std::int16_t>([&] { return step.NextPolos(); }, [&] { return step.EOFPolos(); },
                                                  [&] { return step.NrPolos(); });
            EXPECT_TRUE(contains(poles, step.PoloPadrao()));
            const auto categories =
                walk<std::string>([&] { return step.NextCategorias(); }, [&] { return step.EOFCategorias(); },
                                  [&] { return step.Categoria(); });
            EXPECT_TRUE(contains(categories, step.CategoriaPadrao()));
            // The list must also open with the market's main category, the one the second test
            // hands to the data and curve steps.
            EXPECT_EQ(categories.front(), market.mainCategory);
            const auto voltages = walk<std::int16_t>([&] { return step.NextTensao(); },
                                                     [&] { return step.EOFTensao(); }, [&] { return step.VlTensao(); });
            EXPECT_TRUE(contains(voltages, step.TensaoPadrao()));
            const auto units = walk<std::string>([&] { return step.NextUnidades(); },
                                                 [&] { return step.EOFUnidades(); }, [&] { return step.Unidade(); });
            EXPECT_TRUE(contains(units, step.UnidadePadrao()));
        }
    }
}

TEST(MotorCatalogue, EveryOfferedMotorIsInTheTableAndGivesCurves)
{
    test::ProgramFolderGuard folder(test::shippedData());
    // Runs under the comma-decimal locale, so the power and line texts read through regionalValue
    // are parsed with that separator.
    test::LocaleGuard locale(test::kCommaLocale);
    // Frame table: each motor's frame must be found as a child named "ds" plus the frame, under
    // the node of the market's standard.
    const DataFile frames("Carcaca_Complement.xml");
    ASSERT_TRUE(frames.loaded());

    std::set<std::pair<std::string, std::string>> walkedLines;
    int motors = 0;
    for (const Market& market : kMarkets) {
        clsEtapa1 selection;
        ASSERT_EQ(selection.Inicia("POR", market.standard, market.code), 0);
        // The market's default voltage is used for every motor of that market.
        const std::int16_t voltage = selection.TensaoPadrao();
        // Lines are read by index until an empty code marks the end; the code is fetched again in
        // the body because the condition does not keep it.
        for (std::int16_t l = 0; !selection.cd_ProdutoByIndex(l).empty(); ++l) {
            const std::string code = selection.cd_ProdutoByIndex(l);
            if (!walkedLines.insert({market.standard, code}).second)
                continue; // a line offered in two markets of one standard
            // The code text is read as a regional number and rounded to 16 bits, which throws
            // OverflowError if it does not fit.
            const std::int16_t line = toInt16(regionalValue(code));
            // Frequency is taken by the same index as the line code.
            const std::int16_t hz = selection.frequenciaByIndex(l);
            // Pole counts are read by index until one comes back as 0.
            for (std::int16_t p = 0; selection.NrPolosByIndex(p) != 0; ++p) {
                const std::int16_t poles = selection.NrPolosByIndex(p);
                // The three columns are read separately and paired by position, so their lengths
                // must agree before index i is used across them.
                const auto kw = powers(selection, market.standard, hz, line, poles, "vl_potencia_kw");
                const auto cv = powers(selection, market.standard, hz, line, poles, "vl_potencia_cv");
                const auto hp = powers(selection, market.standard, hz, line, poles, "vl_potencia_hp");
                ASSERT_FALSE(kw.empty());
                ASSERT_EQ(kw.size(), cv.size());
                ASSERT_EQ(kw.size(), hp.size());
                for (std::size_t i = 0; i < kw.size(); ++i) {
                    SCOPED_TRACE(std::string(market.standard) + " line " + code + ", " + std::to_string(poles) +
                                 " poles, " + kw[i] + " kW");
                    const double powerKw = regionalValue(kw[i]);
                    const double powerCv = regionalValue(cv[i]);
                    // Powers must rise strictly down the list, which also rules out a repeated
                    // power.
                    if (i > 0) {
                        EXPECT_GT(powerKw, regionalValue(kw[i - 1]));
                    }

                    clsEtapa2 data;
                    // The data step is opened with the market's main category and the kW power
                    // read from the listing.
                    ASSERT_EQ(data.Inicia("POR", market.code, hz, market.mainCategory, line, poles, powerKw, voltage), 0);
                    // Table values must pass the checks of the motor data screen.
                    EXPECT_GE(data.FatorPotencia(), 0.4);
                    EXPECT_LE(data.FatorPotencia(), 0.99);
                    EXPECT_GE(data.Rendimento(), 45);
                    EXPECT_LE(data.Rendimento(), 99);
                    EXPECT_GE(data.TempoRotorBloqueado(), 2);
                    EXPECT_LE(data.TempoRotorBloqueado(), 91);
                    // Inertia, current and torque are only required to be positive; they have no
                    // upper bound here.
                    EXPECT_GT(data.MomentoInercia(), 0);
                    EXPECT_GT(data.CorrenteNominal(), 0);
                    EXPECT_GT(data.ConjugadoNominalMotor(), 0);
                    // The static find looks for the "ds" child under the node that the member find
                    // returns for the standard.
                    EXPECT_TRUE(DataFile::find(frames.find(market.standard), "ds" + data.Carcaca()))
                        << "frame " << data.Carcaca();

                    clsEtapa3 curves;
                    // The curve step needs the CV power and the frame from the data step, so it
                    // can only be opened after that step.
                    ASSERT_EQ(curves.Inicia("POR", hz, market.mainCategory, line, poles, powerKw, market.code,
                                            market.standard, powerCv, data.Carcaca()),
                              0);
                    // Both figures must lie between 0.2 and 4.
                    for (double figure : {curves.vl_cp_cn(), curves.vl_max_cn()}) {
                        EXPECT_GE(figure, 0.2);
                        EXPECT_LE(figure, 4);
                    }
                    EXPECT_GE(curves.vl_ipin(), 2);
                    EXPECT_LE(curves.vl_ipin(), 10);
                    // Points 0 to 9 must be positive, and no current point may exceed vl_ipin.
                    for (std::int16_t k = 0; k < 10; ++k) {
                        EXPECT_GT(curves.CCnByIndex(k), 0) << "torque point " << k;
                        EXPECT_GT(curves.IInByIndex(k), 0) << "current point " << k;
                        EXPECT_LE(curves.IInByIndex(k), curves.vl_ipin()) << "current point " << k;
                    }
                    // Point 10 must be exactly 1 for both curves.
                    EXPECT_EQ(curves.CCnByIndex(10), 1);
                    EXPECT_EQ(curves.IInByIndex(10), 1);
                    ++motors;
                }
            }
        }
    }
    // A count above 500 fails a walk that silently visits too few lines, poles or powers.
    EXPECT_GT(motors, 500);
}

// The number after the two-letter prefix of an element name ("vl60" -> 60).
double leadingNumber(const char* name)
{
    // atoi reads the digits after the first two characters and stops at the first non-digit, so
    // "vl60x" also gives 60.
    return std::atoi(name + 2);
}

// No induction motor runs above 1 − slip: its rotor alone loses slip × the
// air-gap power. High-slip (design D) motors are where a table copied from
// the normal design goes wrong.
TEST(MotorCatalogue, EveryEfficiencyIsBelowOneMinusSlip)
{
    test::ProgramFolderGuard folder(test::shippedData());
    const DataFile motors("Dados_Motor.xml");
    ASSERT_TRUE(motors.loaded());
    int checked = 0;
    // The motor file nests frequency, category, line, poles and power elements, and each power
    // element holds its figures in a "node" child.
    for (const pugi::xml_node frequency : motors.root().children()) {
        const double hz = leadingNumber(frequency.name());
        for (const pugi::xml_node category : frequency.children())
            for (const pugi::xml_node line : category.children())
                for (const pugi::xml_node poles : line.children()) {
                    // Synchronous speed in rpm is 120 × f / poles: at 60 Hz with 4 poles that is
                    // 1800.
                    const double synchronous = 120 * hz / leadingNumber(poles.name());
                    for (const pugi::xml_node power : poles.children()) {
                        const pugi::xml_node node = power.child("node");
                        // Slip is the speed lost against synchronous: 1770 rpm against 1800 gives
                        // a slip of 1/60, about 0.0167, so the efficiency must stay below about
                        // 0.983.
                        const double slip = 1 - motors.real(node, "vl_rotacao_nominal") / synchronous;
                        // The table gives full-load efficiency in percent, so 92 becomes 0.92
                        // before the comparison.
                        const double efficiency = motors.real(node, "vl_rendimento_100_carga") / 100;
                        EXPECT_LT(efficiency, 1 - slip)
                            << frequency.name() << "/" << category.name() << "/" << line.name() << "/"
                            << poles.name() << "/" << power.name();
                        ++checked;
                    }
                }
    }
    // Requires at least one entry, so an empty or misnamed file cannot pass with no checks run.
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace pelgo
