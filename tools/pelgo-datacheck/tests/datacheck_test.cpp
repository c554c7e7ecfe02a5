// Each check on the complete fixture finds nothing; on a copy of it with one
// fault, the fault is reported with its file and element.

#include "Checks.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace pelgo::datacheck;

namespace {

// The untouched fixture, read in place by tests that change nothing. Every test that breaks data
// works on a FixtureCopy of it instead.
const std::string kComplete = std::string(PELGO_FIXTURES_DIR) + "/complete";

// A scratch copy of the complete fixture that a test may break.
class FixtureCopy {
public:
    // Each copy draws a random number for its folder name, so two copies alive in one test, as in
    // the user-folder test, get separate folders. copy_symlinks copies links as links, and
    // fs::copy throws if copying fails, which ends the test.
    FixtureCopy()
        : folder_(fs::temp_directory_path() / ("pelgo-datacheck-" + std::to_string(std::random_device()())))
    {
        fs::copy(kComplete, folder_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    // The error_code overload keeps cleanup from throwing out of the destructor.
    ~FixtureCopy()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Copying is disabled, so only one object ever removes a given folder.
    FixtureCopy(const FixtureCopy&) = delete;
    FixtureCopy& operator=(const FixtureCopy&) = delete;

    std::string folder() const { return folder_.string(); }

    // Loads the file with pugixml, runs the change and saves over the file. The ASSERTs return
    // from edit only: after a failed load, the change and the save are skipped, and the test is
    // marked failed but goes on.
    void edit(const std::string& xmlFile, const std::function<void(pugi::xml_document&)>& change) const
    {
        const std::string path = (folder_ / "XML" / xmlFile).string();
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(path.c_str())) << path;
        change(document);
        ASSERT_TRUE(document.save_file(path.c_str()));
    }
    // fs::remove gives false without throwing when the file is absent, so a wrong path shows only
    // later, as an unmet expectation.
    void remove(const std::string& relativePath) const { fs::remove(folder_ / relativePath); }
    void write(const std::string& relativePath, const std::string& text) const
    {
        // The temporary stream creates or truncates the file and closes at the end of the
        // statement, so the whole text is on disk before any check reads it.
        std::ofstream(folder_ / relativePath) << text;
    }

private:
    fs::path folder_;
};

pugi::xml_node at(pugi::xml_document& document, const char* xpath)
{
    // select_node gives the first match of the XPath. EXPECT_TRUE does not stop the test, so the
    // bad XPath is reported and the caller goes on with a null node.
    const pugi::xml_node node = document.select_node(xpath).node();
    EXPECT_TRUE(node) << xpath;
    return node;
}

// Mutations of one XML file, written as small table entries.
using Mutation = std::function<void(const FixtureCopy&)>;

Mutation removeElement(const char* file, const char* xpath)
{
    // The pointers are copied into the lambda; they come from string literals in the case table,
    // which last the whole run. The inner lambda takes them by reference only while edit runs.
    return [=](const FixtureCopy& copy) {
        copy.edit(file, [&](pugi::xml_document& d) {
            const pugi::xml_node node = at(d, xpath);
            node.parent().remove_child(node);
        });
    };
}

Mutation setAttribute(const char* file, const char* xpath, const char* attribute, const char* value)
{
    return [=](const FixtureCopy& copy) {
        copy.edit(file, [&](pugi::xml_document& d) {
            // The next line overwrites the attribute if it is present and appends it otherwise, so
            // a case can also add an attribute the fixture lacks.
            pugi::xml_node node = at(d, xpath);
            (node.attribute(attribute) ? node.attribute(attribute) : node.append_attribute(attribute)).set_value(value);
        });
    };
}

Mutation removeAttribute(const char* file, const char* xpath, const char* attribute)
{
    return [=](const FixtureCopy& copy) {
        copy.edit(file, [&](pugi::xml_document& d) { at(d, xpath).remove_attribute(attribute); });
    };
}

Mutation both(Mutation first, Mutation second)
{
    // Each step loads and saves the file on its own, so the second step sees the first one's
    // change. Cases use this to break two values of one element together.
    return [=](const FixtureCopy& copy) {
        first(copy);
        second(copy);
    };
}

Mutation removeFile(const char* relativePath)
{
    return [=](const FixtureCopy& copy) { copy.remove(relativePath); };
}

using Check = void (*)(const Installation&, Report&);

// Findings become their printed lines, the text the expected strings are matched against.
std::vector<std::string> linesOf(const std::vector<Finding>& findings)
{
    std::vector<std::string> lines;
    for (const Finding& finding : findings)
        lines.push_back(finding.line());
    return lines;
}

// Indents each line for gtest failure messages.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

// A substring match, so an expected text may stop short of the full line. DefaultNotWhole expects
// "… is not a whole number", while whole() goes on with "(read under the user's regional
// settings)".
bool anyLineHas(const std::vector<std::string>& lines, const std::string& expected)
{
    for (const std::string& line : lines)
        if (line.find(expected) != std::string::npos)
            return true;
    return false;
}

} // namespace

// The baseline for the broken cases: each check on the untouched fixture finds no problem and no
// note, so any line a broken case reports comes from its one fault.
TEST(DataCheck, CompleteFixtureHasNoDataProblem)
{
    const Installation installation(kComplete);
    for (const Check check : {checkDataFiles, checkMarkets, checkTextCatalogue, checkMotorCatalogue, checkLoadTypes,
                              checkAmbient, checkDeviceCatalogue, checkThermalClasses, checkPlausibility, checkHelpPages,
                              checkPictures}) {
        // A fresh Report for each check, so a failure lists only that check's lines.
        Report report;
        check(installation, report);
        EXPECT_TRUE(report.clean()) << joined(linesOf(report.problems()));
        // Notes must be empty too, so the note that OnlyEstimatedMotorsAreNotesNotProblems expects
        // can only come from its removed element.
        EXPECT_TRUE(report.notes().empty()) << joined(linesOf(report.notes()));
    }
}

// name becomes the gtest parameter name, so it must be unique and made only of letters, digits and
// underscores. breakIt plants the fault, and check is the only check run on the broken copy.
struct BrokenCase {
    const char* name;
    Mutation breakIt;
    Check check;
    const char* expected; // a line that names the file, the element and the fault
};

class BrokenFixture : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFixture, ReportsTheFaultByFileAndElement)
{
    const BrokenCase& c = GetParam();
    // A fresh copy for each case, so faults never add up; its destructor removes the folder when
    // the test ends.
    const FixtureCopy copy;
    c.breakIt(copy);
    Report report;
    // No user folder is given, so the user's own data files cannot enter the result.
    c.check(Installation(copy.folder()), report);
    const auto lines = linesOf(report.problems());
    // A miss shows both the expected text and every line the check gave.
    EXPECT_TRUE(anyLineHas(lines, c.expected)) << "expected: " << c.expected << "\ngot:\n" << joined(lines);
}

// A motor of the complete fixture that the plausibility faults change.
constexpr const char* kMotor4p = "/*/vl60/N/cd101/vl4/vlPotencia7_5/node";

const BrokenCase kBrokenCases[] = {
    // Files
    {"MissingFile", removeFile("XML/Tarvo.xml"), checkDataFiles, "XML/Tarvo.xml: does not load: file not found"},
    {"MalformedFile", [](const FixtureCopy& c) { c.write("XML/Nr_Polos.xml", "<polos><p2 nr_polos=\"2\"></polos>"); },
     checkDataFiles, "XML/Nr_Polos.xml: does not load"},
    {"TextBetweenEntries",
     [](const FixtureCopy& c) {
         // The text node sits directly in the document element, so the line names that element,
         // tensoes.
         c.edit("Tensao_Nominal.xml", [](pugi::xml_document& d) { d.document_element().append_child(pugi::node_pcdata).set_value("440"); });
     },
     checkDataFiles, "XML/Tensao_Nominal.xml: tensoes: holds text \"440\""},

    // Markets
    {"MarketWithoutDefaults", removeElement("Padrao_Mercado.xml", "/*/BR"), checkMarkets,
     "XML/Padrao_Mercado.xml: mercados: missing element BR"},
    {"DefaultAttributeMissing", removeAttribute("Padrao_Mercado.xml", "/*/U", "vl_altitude"), checkMarkets,
     "XML/Padrao_Mercado.xml: U @vl_altitude: missing attribute"},
    {"DefaultNotWhole", setAttribute("Padrao_Mercado.xml", "/*/BR", "vl_tensao", "380.5"), checkMarkets,
     "XML/Padrao_Mercado.xml: BR @vl_tensao: \"380.5\" is not a whole number"},
    {"UnknownStandard", setAttribute("Padrao_Mercado.xml", "/*/BR", "ds_norma", "ABNT"), checkMarkets,
     "XML/Categoria_Norma.xml: categorias: missing element ABNT (standard of market BR"},
    {"DefaultLanguageMarketNotOffered", setAttribute("Padrao_Idioma.xml", "/*/ENG", "cd_mercado", "IEC"),
     checkMarkets, "XML/Padrao_Idioma.xml: ENG @cd_mercado: market IEC is not offered to ENG"},
    {"DefaultLineNotOffered", setAttribute("Padrao_Mercado.xml", "/*/U", "cd_linha", "302"), checkMarkets,
     "XML/Padrao_Mercado.xml: U @cd_linha: line 302 is not among the lines of Produto_Idioma.xml NEMA/POR/U"},
    {"DefaultPolesNotInList", setAttribute("Padrao_Mercado.xml", "/*/BR", "polaridade", "6"), checkMarkets,
     "XML/Padrao_Mercado.xml: BR @polaridade: 6 poles are not in Nr_Polos.xml"},
    {"DefaultCategoryNotInList", setAttribute("Padrao_Mercado.xml", "/*/U", "categoria", "N"), checkMarkets,
     "U @categoria: category N is not in Categoria_Norma.xml NEMA"},
    {"DefaultVoltageNotInList", setAttribute("Padrao_Mercado.xml", "/*/BR", "vl_tensao", "400"), checkMarkets,
     "BR @vl_tensao: 400 V is not in Tensao_Nominal.xml"},
    {"DefaultUnitNotInList", setAttribute("Padrao_Mercado.xml", "/*/BR", "ds_unidade_potencia", "hp"),
     checkMarkets, "BR @ds_unidade_potencia: unit hp is not in Unidade_Potencia.xml"},
    {"DefaultTorqueUnitUnknown", setAttribute("Padrao_Mercado.xml", "/*/BR", "ds_unidade_conjugado", "N.m"),
     checkMarkets, "BR @ds_unidade_conjugado: unit N.m is not one the rated torque is shown in"},
    {"DefaultAltitudeNotInList", setAttribute("Padrao_Mercado.xml", "/*/U", "vl_altitude", "3281"), checkMarkets,
     "U @vl_altitude: 3281 is not in the ft list of Altitude.xml"},
    {"DefaultTemperatureUnitUnknown", setAttribute("Padrao_Mercado.xml", "/*/U", "ds_unidade_temperatura", "K"),
     checkMarkets, "U @ds_unidade_temperatura: unit \"K\" (its last character) is not a unit of Temperatura.xml"},
    {"DefaultTemperatureNotInList", setAttribute("Padrao_Mercado.xml", "/*/BR", "vl_temperatura_ambiente", "35"),
     checkMarkets, "BR @vl_temperatura_ambiente: 35 is not in the C list of Temperatura.xml"},
    {"DefaultVoltageDropNotInList", setAttribute("Padrao_Mercado.xml", "/*/BR", "queda_tensao", "7"), checkMarkets,
     "BR @queda_tensao: 7 % is not a ds_queda_tensao of Queda_Tensao_Partida.xml"},

    // Texts
    {"TextMissingInOneLanguage", removeElement("Textos_pagina_pelgo.xml", "/*/ENG/ETAPA5/STANDARD"),
     checkTextCatalogue, "XML/Textos_pagina_pelgo.xml: ENG/ETAPA5: missing text STANDARD (present in POR)"},
    {"SectionMissingInOneLanguage", removeElement("Textos_pagina_pelgo.xml", "/*/POR/ABERTURA"), checkTextCatalogue,
     "XML/Textos_pagina_pelgo.xml: POR: missing section ABERTURA (present in ENG)"},
    {"LanguageMissing", removeElement("Textos_pagina_pelgo.xml", "/*/ENG"), checkTextCatalogue,
     "XML/Textos_pagina_pelgo.xml: textos: missing element ENG"},

    // Motors
    {"LineWithoutPowersForPoles", removeElement("Potencia_Nominal.xml", "/*/NBR/vlFrequencia60/CD101/VL2"),
     checkMotorCatalogue,
     "XML/Potencia_Nominal.xml: NBR/vlFrequencia60/CD101: missing element VL2: line 101 (NBR, 60 Hz) offers no power"},
    {"LineWithoutPowerTable", removeElement("Potencia_Nominal.xml", "/*/NEMA/vlFrequencia60/CD301"),
     checkMotorCatalogue, "XML/Potencia_Nominal.xml: NEMA/vlFrequencia60: missing element CD301"},
    {"MarketWithoutLines", removeElement("Produto_Idioma.xml", "/*/NEMA/ENG/U"), checkMotorCatalogue,
     "XML/Produto_Idioma.xml: NEMA/ENG: missing element U"},
    {"PowerWithoutKilowatts", removeAttribute("Potencia_Nominal.xml", "/*/NBR/vlFrequencia60/CD101/VL4/p2",
                                              "vl_potencia_kw"),
     checkMotorCatalogue, "XML/Potencia_Nominal.xml: NBR/vlFrequencia60/CD101/VL4/p2 @vl_potencia_kw: missing"},
    {"PowerWithoutUnitType", removeAttribute("Potencia_Nominal.xml", "/*/NBR/vlFrequencia60/CD101/VL4/p2",
                                             "vl_potencia_hp"),
     checkMotorCatalogue, "CD101/VL4/p2 @vl_potencia_hp: missing attribute"},
    {"PowersDescending", setAttribute("Potencia_Nominal.xml", "/*/NBR/vlFrequencia60/CD101/VL4/p2", "vl_potencia_kw",
                                      "0.55"),
     checkMotorCatalogue, "VL4/p2 @vl_potencia_kw: powers are not in ascending order"},
    {"FrequencyWithoutCategory", removeElement("Dados_Motor.xml", "/*/vl60/B"), checkMotorCatalogue,
     "XML/Dados_Motor.xml: vl60: missing element B (category of NEMA in Categoria_Norma.xml)"},
    {"ProductWithoutPoles", removeElement("Dados_Motor.xml", "/*/vl60/N/cd101/vl2"), checkMotorCatalogue,
     "XML/Dados_Motor.xml: vl60/N/cd101: missing element vl2 (2 poles of Nr_Polos.xml)"},
    {"FrameWithoutComplement", setAttribute("Dados_Motor.xml", "/*/vl60/N/cd101/vl4/vlPotencia7_5/node", "ds_carcaca",
                                            "90L"),
     checkMotorCatalogue, "XML/Carcaca_Complement.xml: NBR: missing element ds90L (frame of Dados_Motor.xml"},
    {"SpeedAboveSynchronous", setAttribute("Dados_Motor.xml", "/*/vl60/N/cd101/vl4/vlPotencia7_5/node",
                                           "vl_rotacao_nominal", "1800"),
     checkMotorCatalogue, "vl4/vlPotencia7_5/node @vl_rotacao_nominal: 1800 rpm is not below the synchronous speed"},
    {"ZeroLockedRotorCurrent", setAttribute("Dados_Motor.xml", "/*/vl60/B/cd301/vl2/vlPotencia7_5/node", "vl_ipin", "0"),
     checkMotorCatalogue, "XML/Dados_Motor.xml: vl60/B/cd301/vl2/vlPotencia7_5/node @vl_ipin: 0 is outside"},
    {"FallbackWithoutOtherPoles", removeElement("Fator_Potencia_Rendimento.xml", "/*/senao"), checkMotorCatalogue,
     "XML/Fator_Potencia_Rendimento.xml: fatores: missing element senao"},
    {"FrameHeightNotWhole", setAttribute("Carcaca_Complement.xml", "/*/NBR/ds80M", "ds_carcaca_relativa_iec", "80.5"),
     checkMotorCatalogue, "XML/Carcaca_Complement.xml: NBR/ds80M @ds_carcaca_relativa_iec: \"80.5\" is not a whole"},

    // Load types
    {"CurveOutsideBand", setAttribute("Carga.xml", "/*/ENG/CA1", "TA_C10", "40"), checkLoadTypes,
     "XML/Carga.xml: ENG/CA1: torque 40 at 10 % speed is outside its band -4 to 16"},
    {"CurveNotWhole", setAttribute("Carga.xml", "/*/POR/CA24", "TA_Cmax50", "37.5"), checkLoadTypes,
     "XML/Carga.xml: POR/CA24 @TA_Cmax50: \"37.5\" is not a whole number"},
    {"InertiaDefaultAboveMaximum", setAttribute("Carga.xml", "/*/POR/CA1", "ta_inercia_padrao", "6"), checkLoadTypes,
     "XML/Carga.xml: POR/CA1: inertia default 6 is not within minimum 0.5 and maximum 5"},
    {"LoadCodeTwice",
     [](const FixtureCopy& c) {
         // Renaming CA24 to CA1 gives ENG two CA1 elements; both then have the path ENG/CA1, which
         // is what the line names.
         c.edit("Carga.xml", [](pugi::xml_document& d) { at(d, "/*/ENG/CA24").set_name("CA1"); });
     },
     checkLoadTypes, "XML/Carga.xml: ENG/CA1: load code 1 is used twice"},
    {"LoadMissingInOneLanguage", removeElement("Carga.xml", "/*/ENG/CA24"), checkLoadTypes,
     "XML/Carga.xml: ENG: load code 24 of POR is missing"},
    {"StartsPerHourNotOffered", setAttribute("Carga.xml", "/*/POR/CA1", "nr_partidashora", "3"), checkLoadTypes,
     "XML/Carga.xml: POR/CA1 @nr_partidashora: 3 is not in Numero_Partidas_Hora.xml"},
    {"RelativeInertiaUnitNotLast", removeElement("Unidade_Inercia_Eixo_Motor.xml", "/*/POR/u3"), checkLoadTypes,
     "XML/Unidade_Inercia_Eixo_Motor.xml: POR/u2 @ds_unidade: the last unit is selected by default"},
    {"IntervalUnitUnconvertible", setAttribute("Intervalo_Partidas.xml", "/*/min", "vl_segundos", "3600"),
     checkLoadTypes, "XML/Intervalo_Partidas.xml: min @vl_segundos: 3600 s is neither a second nor a minute"},

    // Ambient
    {"UnitListsNotParallel", removeElement("Temperatura.xml", "/*/F/t1"), checkAmbient,
     "XML/Temperatura.xml: F: holds 1 values, C holds 2; the lists must be parallel"},
    {"StoredAltitudeWithoutDerating", removeElement("Altitude_Temperatura.xml", "/*/vl1006"), checkAmbient,
     "XML/Altitude_Temperatura.xml: derating: missing element vl1006 (altitude of 1006 m that step 5 can store)"},
    {"StoredTemperatureWithoutDerating", removeElement("Altitude_Temperatura.xml", "/*/vl1000/vl45"), checkAmbient,
     "XML/Altitude_Temperatura.xml: vl1000: missing element vl45 (temperature of 45 °C that step 5 can store)"},
    {"HotTemperatureWithoutFactor", removeElement("Fator_Temperatura.xml", "/*/temp45"), checkAmbient,
     "XML/Fator_Temperatura.xml: fatores: missing element temp45"},
    {"DeratingFactorZero", setAttribute("Altitude_Temperatura.xml", "/*/vl0/vl40", "vl_temp_alt", "0"), checkAmbient,
     "XML/Altitude_Temperatura.xml: vl0/vl40 @vl_temp_alt: 0 is not a derating factor"},
    {"ConnectionWithoutName", removeElement("Textos_pagina_pelgo.xml", "/*/ENG/ETAPA5/TRIANGULO"), checkAmbient,
     "XML/Textos_pagina_pelgo.xml: ENG/ETAPA5: missing element TRIANGULO (name of a motor connection"},
    {"VoltageDropWithoutNumber", setAttribute("Queda_Tensao_Partida.xml", "/*/q5", "ds_queda_tensao", "five"),
     checkAmbient, "XML/Queda_Tensao_Partida.xml: q5 @ds_queda_tensao: \"five\" does not start with a number"},

    // Device catalogue
    {"CommandVoltageWithoutDevices", setAttribute("Tensao_Comando.xml", "/*/t220", "vl_tensao", "110"),
     checkDeviceCatalogue, "XML/Tarvo.xml: tarvo: missing element vltc110 (command voltage of Tensao_Comando.xml)"},
    {"FamilyMissing", removeElement("Tarvo.xml", "/*/vltc220/nr5"), checkDeviceCatalogue,
     "XML/Tarvo.xml: vltc220: missing element nr5 (device family)"},
    {"Tarvo06WithoutSupplyVoltage", removeElement("Tarvo.xml", "/*/vltc220/nr6/vlta460"), checkDeviceCatalogue,
     "XML/Tarvo.xml: vltc220/nr6: missing element vlta460 (supply voltage of Tensao_Nominal.xml)"},
    {"ModelsDescending",
     [](const FixtureCopy& c) {
         // In nr3/vlta380 the models run md_30, md_45, md_60, as the step case shows. Renaming
         // md_60 to md_20 puts 20 after 45.
         c.edit("Tarvo.xml", [](pugi::xml_document& d) { at(d, "/*/vltc220/nr3/vlta380/md_60").set_name("md_20"); });
     },
     checkDeviceCatalogue, "XML/Tarvo.xml: vltc220/nr3/vlta380/md_20: models are not in ascending current"},
    {"ModelWithoutDissipatedPower", removeElement("Potencia_Dissipada.xml", "/*/tarvo03_0060"), checkDeviceCatalogue,
     "XML/Potencia_Dissipada.xml: potencias: missing element tarvo03_0060 (model of Tarvo.xml vltc220/nr3/vlta380/md_60)"},
    {"ImplausibleWeight", setAttribute("Tarvo.xml", "/*/vltc220/nr6/vlta380/md_45", "vl_peso", "0"),
     checkDeviceCatalogue, "XML/Tarvo.xml: vltc220/nr6/vlta380/md_45 @vl_peso: 0 kg is not a plausible weight"},

    // Thermal classes
    {"GapBetweenBands", setAttribute("Classe_Termica.xml", "/*/faixa2", "Min", "15"), checkThermalClasses,
     "XML/Classe_Termica.xml: faixa2 @Min: starts at 15 s, the band before ends at 10 s"},
    {"LastBandClosed", setAttribute("Classe_Termica.xml", "/*/faixa3", "Max", "60"), checkThermalClasses,
     "XML/Classe_Termica.xml: the last band ends at 60 s"},

    // Plausibility
    {"MotorValueOutsideScreenLimits", setAttribute("Dados_Motor.xml", kMotor4p, "vl_tempo_rotor_bloq_quente", "95"),
     checkPlausibility,
     "XML/Dados_Motor.xml: vl60/N/cd101/vl4/vlPotencia7_5/node @vl_tempo_rotor_bloq_quente: 95 is outside what the "
     "motor screens accept (2 to 91)"},
    {"CurrentFarFromTypical",
     both(setAttribute("Dados_Motor.xml", kMotor4p, "fa_potencia_100_carga", "0.45"),
          setAttribute("Dados_Motor.xml", kMotor4p, "vl_rendimento_100_carga", "50")),
     checkPlausibility,
     "XML/Dados_Motor.xml: vl60/N/cd101/vl4/vlPotencia7_5/node: power factor 0.45 and efficiency 50 % give 48.11 A "
     "at 400 V, 3.25 times the typical 14.8 A"},
    {"EfficiencyBelowTheLinesClass",
     setAttribute("Dados_Motor.xml", "/*/vl60/B/cd301/vl4/vlPotencia7_5/node", "vl_rendimento_100_carga", "90"),
     checkPlausibility,
     "XML/Dados_Motor.xml: vl60/B/cd301/vl4/vlPotencia7_5/node @vl_rendimento_100_carga: 90 % is below IE3 (60 Hz) "
     "(91.7 %), the class of line 301"},
    {"EfficiencyAboveOneMinusSlip",
     setAttribute("Dados_Motor.xml", "/*/vl60/N/cd101/vl2/vlPotencia0_75/node", "vl_rendimento_100_carga", "96"),
     checkPlausibility,
     "XML/Dados_Motor.xml: vl60/N/cd101/vl2/vlPotencia0_75/node @vl_rendimento_100_carga: 96 % is not below 1 − slip "
     "(95 %)"},
    // The complete fixture holds this 8-pole motor at Ip/In 5.5 (160.7 A), within the maximum; 5.8 is what a
    // limit taken as a ratio of the usual full-load current of 10 hp let through.
    {"NemaLockedRotorCurrentAboveMaximum",
     setAttribute("Dados_Motor.xml", "/*/vl60/B/cd301/vl8/vlPotencia7_5/node", "vl_ipin", "5.8"), checkPlausibility,
     "XML/Dados_Motor.xml: vl60/B/cd301/vl8/vlPotencia7_5/node @vl_ipin: Ip/In 5.8 × 29.2 A rated current at 230 V is "
     "169.5 A, above the NEMA maximum 162 A for design B"},
    {"NemaLockedRotorTimeShort",
     setAttribute("Dados_Motor.xml", "/*/vl60/B/cd301/vl4/vlPotencia7_5/node", "vl_tempo_rotor_bloq_quente", "8"),
     checkPlausibility,
     "XML/Dados_Motor.xml: vl60/B/cd301/vl4/vlPotencia7_5/node @vl_tempo_rotor_bloq_quente: 8 s is below the 12 s a "
     "NEMA motor up to 500 hp withstands"},
    {"InertiaFallsWithPower",
     setAttribute("Dados_Motor.xml", "/*/vl60/N/cd101/vl2/vlPotencia7_5/node", "vl_momento_inercia", "0.0005"),
     checkPlausibility,
     "XML/Dados_Motor.xml: vl60/N/cd101/vl2/vlPotencia7_5/node @vl_momento_inercia: 0.0005 kg·m² is below the 0.0007 "
     "kg·m² of 0.75 kW"},
    {"FrameFallsWithPower",
     both(setAttribute("Dados_Motor.xml", "/*/vl60/N/cd101/vl4/vlPotencia0_75/node", "ds_carcaca", "132S"),
          setAttribute("Dados_Motor.xml", kMotor4p, "ds_carcaca", "80M")),
     checkPlausibility,
     "XML/Dados_Motor.xml: vl60/N/cd101/vl4/vlPotencia7_5/node @ds_carcaca: frame 80M is smaller than frame 132S of "
     "0.75 kW"},
    {"NemaSlipTooLarge", setAttribute("Dados_Motor.xml", "/*/vl60/B/cd301/vl2/vlPotencia7_5/node", "vl_rotacao_nominal",
                                      "3400"),
     checkPlausibility,
     "XML/Dados_Motor.xml: vl60/B/cd301/vl2/vlPotencia7_5/node @vl_rotacao_nominal: slip 5.56 % is above the 5 % of "
     "NEMA design B"},
    {"NemaTwoPoleFrameTooSmall",
     [](const FixtureCopy& c) {
         // A NEMA complement entry for 215T is first cloned from 213T and renamed, so the new
         // frame is known to Carcaca_Complement.xml.
         c.edit("Carcaca_Complement.xml", [](pugi::xml_document& d) {
             at(d, "/*/NEMA").append_copy(at(d, "/*/NEMA/ds213T")).set_name("ds215T");
         });
         // The 4-pole motor gets 215T. The line then names the 2-pole motor of the same power,
         // whose 213T is now the smaller frame.
         c.edit("Dados_Motor.xml", [](pugi::xml_document& d) {
             at(d, "/*/vl60/B/cd301/vl4/vlPotencia7_5/node").attribute("ds_carcaca").set_value("215T");
         });
     },
     checkPlausibility,
     "XML/Dados_Motor.xml: vl60/B/cd301/vl2/vlPotencia7_5/node @ds_carcaca: frame 213T is smaller than frame 215T of "
     "the 4-pole motor of the same power"},
    {"DeviceRatingStepTooLarge", removeElement("Tarvo.xml", "/*/vltc220/nr3/vlta380/md_45"), checkPlausibility,
     "XML/Tarvo.xml: vltc220/nr3/vlta380/md_60: 60 A follows 30 A: a step of 2, catalogues step by at most 1.6"},
    {"DesignationNamesTwoModels", setAttribute("Tarvo.xml", "/*/vltc220/nr3/vlta380/md_60", "ds_modelo", "TV3-30"),
     checkPlausibility,
     "XML/Tarvo.xml: vltc220/nr3/vlta380/md_60 @ds_modelo: designation TV3-30 also names vltc220/nr3/vlta380/md_30"},
    {"DeratingFactorAboveOne", setAttribute("Altitude_Temperatura.xml", "/*/vl0/vl45", "vl_temp_alt", "1.2"),
     checkPlausibility, "XML/Altitude_Temperatura.xml: vl0/vl45 @vl_temp_alt: 1.2 is not between 0 and 1"},
    {"DeratingRisesWithTemperature", setAttribute("Altitude_Temperatura.xml", "/*/vl0/vl40", "vl_temp_alt", "0.8"),
     checkPlausibility, "XML/Altitude_Temperatura.xml: vl0/vl45 @vl_temp_alt: 0.9 is above the 0.8 of 40 °C"},
    {"DeratingRisesWithAltitude", setAttribute("Altitude_Temperatura.xml", "/*/vl1006/vl45", "vl_temp_alt", "0.95"),
     checkPlausibility,
     "XML/Altitude_Temperatura.xml: vl1006/vl45 @vl_temp_alt: 0.95 is above the 0.9 of a lower altitude"},
    {"Tarvo06DeratedTwice", setAttribute("Fator_Temperatura.xml", "/*/temp45", "fator", "1.11"), checkPlausibility,
     "XML/Fator_Temperatura.xml: temp45 @fator: with the common factor 0.9 the Tarvo06 line derates to 0.811 (3.78 % "
     "per °C)"},
    {"FixedLoadInertiaIgnoresPoles",
     both(setAttribute("Carga.xml", "/*/POR/CA1", "ta_inercia_padrao", "40"),
          setAttribute("Carga.xml", "/*/POR/CA1", "ta_inercia_maxima", "60")),
     checkPlausibility,
     "XML/Carga.xml: POR/CA1 @ta_inercia_padrao: 40 × the motor inertia is 3.26 times the standard external inertia "
     "of the 2-pole 7.5 kW motor of line 101; give it per poles (ta_inercia_*_iec)"},
    {"LoadInertiaSharesOutOfOrder", setAttribute("Carga.xml", "/*/ENG/CA24", "ta_inercia_minima_iec", "0.8"),
     checkPlausibility,
     "XML/Carga.xml: ENG/CA24: inertia shares minimum 0.8, default 0.5, maximum 5 are not 0 < minimum <= default <= "
     "maximum <= 10"},
    {"ThermalClassCurrentFalls", setAttribute("Classe_Termica.xml", "/*/faixa1/c2", "DivisaoCorrentesMax", "5"),
     checkPlausibility,
     "XML/Classe_Termica.xml: faixa1/c2 @DivisaoCorrentesMax: class 20 allows 5 × In after class 10 with 5.6 × In"},

    {"ThermalClassCurrentRoundedUp", setAttribute("Classe_Termica.xml", "/*/faixa1/c1", "DivisaoCorrentesMax", "5.7"),
     checkPlausibility,
     "XML/Classe_Termica.xml: faixa1/c1 @DivisaoCorrentesMax: class 10 allows 5.7 × In for a 10 s start, above the "
     "5.657 × In the relay holds"},

    // Help pages and pictures
    {"HelpPageMissing", removeFile("help/Ajuda_Etapa3_ENG.htm"), checkHelpPages,
     "help/Ajuda_Etapa3_ENG.htm: missing help page"},
    {"HelpPageBrokenLink",
     [](const FixtureCopy& c) { c.write("help/Ajuda_Etapa5_POR.htm", "<img src=\"../Imagens/falta.png\">"); },
     checkHelpPages, "help/Ajuda_Etapa5_POR.htm: refers to ../Imagens/falta.png, which does not exist"},
    {"ButtonPictureMissing", removeFile("Imagens/bt_ajuda_eng.png"), checkPictures,
     "XML/Textos_pagina_pelgo.xml: ENG/BOTOES/BTAJUDA @ds_texto: names picture Imagens/bt_ajuda_eng.png, which does "
     "not exist"},
    {"ReportPictureMissing", removeFile("Imagens/spacer.gif"), checkPictures,
     "Imagens/spacer.gif: missing picture of the report"},

    // Library classes run against the folder
    {"TextAClassAsksFor", removeElement("Textos_pagina_pelgo.xml", "/*/POR/ABERTURA/COPYRIGHTCD"), checkClassRuns,
     "XML/Textos_pagina_pelgo.xml: missing text POR/ABERTURA/COPYRIGHTCD (clsAbertura.Inicia, language POR)"},
};

// Case names become test names, e.g.
// Faults/BrokenFixture.ReportsTheFaultByFileAndElement/MissingFile.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenFixture, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(DataCheck, AUserFolderFileTakesThePlaceOfTheInstalledOne)
{
    // Two copies: installed stays complete, and user is cut down to one XML file, since a folder
    // filled by updates holds only the files that were replaced.
    const FixtureCopy installed;
    const FixtureCopy user;
    // The user's folder holds only the files the updater replaced.
    for (const auto& entry : fs::directory_iterator(fs::path(user.folder()) / "XML"))
        if (entry.path().filename() != "Nr_Polos.xml")
            fs::remove(entry.path());
    // The p2 element is never closed, so this Nr_Polos.xml is not well formed.
    user.write("XML/Nr_Polos.xml", "<polos><p2 nr_polos=\"2\"></polos>");

    Report alone;
    // Without the user folder, the installed data pass.
    checkDataFiles(Installation(installed.folder()), alone);
    EXPECT_TRUE(alone.clean()) << joined(linesOf(alone.problems()));

    Report withUser;
    // With the user folder, Nr_Polos.xml comes from it and fails to load. Each other file is
    // absent there and still comes from the installed copy, because xml() looks up each name on
    // its own.
    checkDataFiles(Installation(installed.folder(), user.folder()), withUser);
    const auto lines = linesOf(withUser.problems());
    EXPECT_TRUE(anyLineHas(lines, "XML/Nr_Polos.xml: does not load")) << joined(lines);
}

TEST(DataCheck, OnlyEstimatedMotorsAreNotesNotProblems)
{
    const FixtureCopy copy;
    removeElement("Dados_Motor.xml", "/*/vl60/N/cd101/vl2/vlPotencia7_5")(copy);
    Report report;
    checkMotorCatalogue(Installation(copy.folder()), report);
    EXPECT_TRUE(report.clean()) << joined(linesOf(report.problems()));
    EXPECT_TRUE(anyLineHas(linesOf(report.notes()),
                           "XML/Dados_Motor.xml: vl60/N/cd101/vl2: powers estimated (no vlPotencia element): 7.5 kW"))
        << joined(linesOf(report.notes()));
}

TEST(DataCheck, StoredValuesFollowTheScreenConversions)
{
    // 3300 ft × 0.3048 = 1005.84 m, stored as 1006. 104 °F gives (104 − 32) × 5 / 9 = 40, and 41
    // °F gives 5.
    EXPECT_EQ(storedAltitude(3300, "ft"), 1006);
    EXPECT_EQ(storedAltitude(1000, "m"), 1000);
    EXPECT_EQ(storedTemperature(104, "F"), 40);
    EXPECT_EQ(storedTemperature(41, "F"), 5);
    EXPECT_EQ(storedTemperature(45, "C"), 45);
    // (32000 − 32) × 5 = 159840, far above 32767, so no value is stored.
    EXPECT_EQ(storedTemperature(32000, "F"), std::nullopt); // (T - 32) × 5 overflows 16 bits
    const Installation installation(kComplete);
    // 1006 is among the storable altitudes; it is the element that StoredAltitudeWithoutDerating
    // removes from Altitude_Temperatura.xml.
    EXPECT_EQ(storableAltitudes(installation), (std::vector<long>{0, 1000, 1006}));
    EXPECT_EQ(storableTemperatures(installation), (std::vector<long>{40, 45}));
}

TEST(DataCheck, ProgramPrintsOneLinePerProblemAndFailsOnAny)
{
    const fs::path output = fs::temp_directory_path() / "pelgo-datacheck-output.txt";
    // Runs the built program on a folder that does not exist. Standard error goes to /dev/null, so
    // the file holds only problem lines.
    const std::string command = std::string(PELGO_PROGRAM_DIR) + "/pelgo-datacheck " +
                                (fs::temp_directory_path() / "pelgo-no-such-folder").string() + " > " +
                                output.string() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // On POSIX, std::system gives a wait status, so WIFEXITED and WEXITSTATUS read whether and how
    // the program ended.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(output);
    std::string first;
    std::getline(in, first);
    // With no folder, no file loads; the first line printed is the one for
    // Textos_pagina_pelgo.xml.
    EXPECT_EQ(first, "XML/Textos_pagina_pelgo.xml: does not load: file not found");
    fs::remove(output);
}

// A data folder made to crash its readers: pelgo-datacheck names the file and
// the attribute or element in a line of sensible length, and exits 1.

namespace {

// Unlike setAttribute, this only sets an attribute that is already present. The value is copied
// into the lambda, so a 100000-character text lives as long as the case.
Mutation setLongAttribute(const char* file, const char* xpath, const char* attribute, std::string value)
{
    return [=](const FixtureCopy& copy) {
        copy.edit(file, [&](pugi::xml_document& d) { at(d, xpath).attribute(attribute).set_value(value.c_str()); });
    };
}

// The voltage drops file written as text, `head` before its root and
// `inside` at the end of its root.
Mutation writeVoltageDrops(std::string head, std::string inside)
{
    // Written as text rather than through pugixml, so a DOCTYPE or deep nesting reaches the
    // program exactly as given. q0 and q5 are written every time, with the planted part after
    // them.
    return [=](const FixtureCopy& copy) {
        copy.write("XML/Queda_Tensao_Partida.xml",
                   head + "<quedas><q0 vl_queda_tensao=\"1\" ds_queda_tensao=\"0\"/>"
                          "<q5 vl_queda_tensao=\"0.9025\" ds_queda_tensao=\"5\"/>" +
                       inside + "</quedas>");
    };
}

std::string nested(std::size_t depth)
{
    std::string text;
    // Each level adds "<x>" (3 characters) and "</x>" (4), hence depth × 7: 1,400,000 characters
    // for 200000 levels. The text is built by loops, so building it needs no stack per level.
    text.reserve(depth * 7);
    for (std::size_t i = 0; i < depth; ++i)
        text += "<x>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</x>";
    return text;
}

} // namespace

struct HostileCase {
    const char* name;
    Mutation plant;
    const char* expected; // a line of the program's output
};

class HostileData : public ::testing::TestWithParam<HostileCase> {};

// The program runs as its own process, so a crash on hostile data shows up as a signal here
// instead of ending the test binary.
TEST_P(HostileData, ProgramNamesTheFileAndDoesNotCrash)
{
    const HostileCase& c = GetParam();
    // A fresh copy for each case, as with the broken cases.
    const FixtureCopy copy;
    c.plant(copy);
    // The output file lies in the copy's folder and is removed with it.
    const std::string output = copy.folder() + "/output.txt";
    // The paths are put in single quotes for the shell.
    const std::string command = std::string(PELGO_PROGRAM_DIR) + "/pelgo-datacheck '" + copy.folder() + "' > '" +
                                output + "' 2>/dev/null";

    const int status = std::system(command.c_str());

    // WTERMSIG names the signal when the program did not exit on its own.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    // Each case plants at least one problem, so 1 is the only right status.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::vector<std::string> lines;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        // Every line must stay under 1000 characters, showing that no 100000-character value is
        // printed whole. The failure message shows only the first 200 characters of a long line.
        EXPECT_LT(line.size(), 1000u) << "a hostile value is not copied whole: " << line.substr(0, 200);
        lines.push_back(line);
    }
    EXPECT_TRUE(anyLineHas(lines, c.expected)) << "expected: " << c.expected << "\ngot:\n" << joined(lines);
}

// "0." plus 100000 digits is 100002 characters. 65u << 20 is 65 MiB (68,157,440 bytes), just past
// the 64 MB named in the expected line. The nested case's path has more than 12 names, so pathOf
// keeps four x at each end around "…". The entity cases show "&drop;" and "&pw;" in their messages
// as written, not replaced by what they name.
const HostileCase kHostileCases[] = {
    {"NumberOf100000Digits",
     setLongAttribute("Queda_Tensao_Partida.xml", "/*/q5", "vl_queda_tensao", "0." + std::string(100000, '5')),
     "XML/Queda_Tensao_Partida.xml: q5 @vl_queda_tensao: holds 100002 characters; a value of a data file has at most "
     "8192"},
    {"TextStartingWith100000Digits",
     setLongAttribute("Queda_Tensao_Partida.xml", "/*/q5", "ds_queda_tensao", std::string(100000, '2') + " %"),
     "XML/Queda_Tensao_Partida.xml: q5 @ds_queda_tensao: holds 100002 characters"},
    {"WordOf100000Letters",
     setLongAttribute("Queda_Tensao_Partida.xml", "/*/q5", "vl_queda_tensao", std::string(100000, 'x')),
     "q5 @vl_queda_tensao: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026\" is not a number"},
    {"Nested200000Deep", writeVoltageDrops("", nested(200000)),
     "XML/Queda_Tensao_Partida.xml: x/x/x/x/\u2026/x/x/x/x: nested 33 levels deep; data files nest at most 32"},
    {"InternalEntity",
     writeVoltageDrops("<!DOCTYPE quedas [<!ENTITY drop \"0.5\">]>",
                       "<q10 vl_queda_tensao=\"&drop;\" ds_queda_tensao=\"10\"/>"),
     "XML/Queda_Tensao_Partida.xml: q10 @vl_queda_tensao: \"&drop;\" is not a number"},
    {"ExternalEntity",
     writeVoltageDrops("<!DOCTYPE quedas [<!ENTITY pw SYSTEM \"file:///etc/passwd\">]>",
                       "<q10 vl_queda_tensao=\"0.81\" ds_queda_tensao=\"&pw;\"/>"),
     "XML/Queda_Tensao_Partida.xml: q10 @ds_queda_tensao: \"&pw;\" does not start with a number"},
    {"NotANumber", setAttribute("Queda_Tensao_Partida.xml", "/*/q5", "vl_queda_tensao", "NaN"),
     "XML/Queda_Tensao_Partida.xml: q5 @vl_queda_tensao: \"NaN\" is not a number"},
    {"Infinity", setAttribute("Queda_Tensao_Partida.xml", "/*/q5", "vl_queda_tensao", "inf"),
     "XML/Queda_Tensao_Partida.xml: q5 @vl_queda_tensao: \"inf\" is not a number"},
    {"BeyondTheRange", setAttribute("Queda_Tensao_Partida.xml", "/*/q5", "vl_queda_tensao", "1e999"),
     "XML/Queda_Tensao_Partida.xml: q5 @vl_queda_tensao: \"1e999\" is beyond the range of a number"},
    {"HugeFile",
     [](const FixtureCopy& c) { fs::resize_file(fs::path(c.folder()) / "XML" / "Tarvo.xml", 65u << 20); },
     "XML/Tarvo.xml: does not load: larger than 64 MB"},
    {"HelpPageWithALongLink",
     [](const FixtureCopy& c) {
         // The 100000-letter link appears shortened in the expected line, ending in "…".
         c.write("help/Ajuda_Etapa5_POR.htm", "<img src=\"" + std::string(100000, 'a') + "\">");
     },
     "help/Ajuda_Etapa5_POR.htm: refers to aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u2026, which "
     "does not exist"},
};

INSTANTIATE_TEST_SUITE_P(Files, HostileData, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             // The case name becomes the test name, as for the broken cases.
                             return std::string(info.param.name);
                         });
