// pelgo-size end to end on the shipped data. The figures of the example
// cases were checked against an independent re-computation of the engine's
// rules (hand_check.py beside this file); re-check them there when the
// sample data changes.

#include "pelgo/test/TestSupport.h"

#include "ProgramRun.h"
#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/SizingCase.h"

#include "pelgo/Text.h"
#include "pelgo/clsPelgo_Geral.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pelgo::size {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Reads one of the shipped example cases from the source tree's examples folder; a missing or
// unreadable file makes json::parse throw, which fails the calling test.
json example(const std::string& name)
{
    std::ifstream file(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
    return json::parse(file);
}

std::string readText(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk, so the comparison after a refused save
    // checks the file byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Streaming the whole buffer reads the file to its end in one step; a file that cannot be
    // opened gives an empty string.
    text << in.rdbuf();
    return text.str();
}

std::string catalogueText(const std::string& language, const std::string& section, const std::string& tag)
{
    // Expected messages are taken from the catalogue at run time rather than written out, so the
    // tests keep passing when the catalogue's wording changes and only check that the right entry
    // was used.
    clsPelgo_Geral catalogue;
    catalogue.CarregaXML(language, section);
    return catalogue.GetTextosPelgo(tag);
}

// Every TEST_F of this fixture runs with the program folder set to the shipped data and the locale
// set to kPointLocale; the TEST cases of PelgoSizeProgram further down start the program as a
// process and do not use this fixture.
class PelgoSize : public ::testing::Test {
protected:
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
};

// Figures of one starting method: setting in percent, time in seconds and r.m.s. current in
// amperes, as the results text shows them ("44 %", "8.66 s", "210.07 A"). They are compared with
// EXPECT_EQ, not with a tolerance, so a change in any shown digit fails.
struct Expected {
    double setting, time, rmsCurrent;
    const char* model;
};

struct ExampleCase {
    const char* name;
    Expected ramp, limit;
};

TEST_F(PelgoSize, SizesTheExampleCasesAsCheckedByHand)
{
    // One row per example: the figures for the voltage ramp, then those for current limitation.
    // For the pump, for instance, the ramp needs a 44 % pedestal and 8.66 s, and current
    // limitation a 452 % setting and 8.06 s, both with the same model.
    const ExampleCase cases[] = {
        {"pump", {44, 8.66, 210.07, "TV04-0060-4B"}, {452, 8.06, 238.08, "TV04-0060-4B"}},
        {"fan", {46, 15.38, 410.37, "TV03-0105-4B"}, {410, 16.03, 399.73, "TV03-0105-4B"}},
        {"conveyor", {95, 3.93, 267.4, "TV04-0060-4A"}, {588, 4, 267.72, "TV04-0060-4A"}},
        {"crusher", {65, 15.5, 956.61, "TV03-0250-4B"}, {465, 15.72, 939.53, "TV03-0250-4B"}},
        {"inside-delta", {46, 10.68, 1020.55, "TV03-0140-4B"}, {334, 16.72, 925.48, "TV03-0140-4B"}},
        {"large-high-inertia", {65, 14.77, 2687.1, "TV03-0720-4B"}, {523, 13.97, 2766.79, "TV03-0720-4B"}},
    };
    for (const ExampleCase& c : cases) {
        const CaseResult result = runCase(example(c.name));
        // ASSERT stops the whole test at the first example that is not sized, since its method
        // results would be meaningless; the message carries the engine's error text.
        ASSERT_EQ(result.outcome, Outcome::Sized) << c.name << ": " << errorText(result);
        // The lambda captures the current case by reference only to name it in failure messages;
        // both methods must also be marked available.
        const auto check = [&](const wizard::MethodResult& got, const Expected& want, const char* method) {
            EXPECT_EQ(got.setting, want.setting) << c.name << " " << method;
            EXPECT_EQ(got.time, want.time) << c.name << " " << method;
            EXPECT_EQ(got.rmsCurrent, want.rmsCurrent) << c.name << " " << method;
            EXPECT_EQ(got.model, want.model) << c.name << " " << method;
            EXPECT_TRUE(got.available) << c.name << " " << method;
        };
        check(result.ramp, c.ramp, "ramp");
        check(result.currentLimit, c.limit, "current limit");
    }
}

TEST_F(PelgoSize, ValuesLeftOutTakeTheScreensDefaults)
{
    // The pump example leaves most values out, so the record shows what the wizard screens would
    // have filled in.
    const CaseResult result = runCase(example("pump"));
    ASSERT_EQ(result.outcome, Outcome::Sized);
    const clsPelgo& r = result.record;
    EXPECT_EQ(r.Idioma(), "ENG");
    EXPECT_EQ(r.Norma(), "IEC");
    EXPECT_EQ(r.PotenciaKw(), 30);
    EXPECT_EQ(r.IntervaloParttidaSeg(), 600) << "6 starts per hour, in minutes";
    EXPECT_EQ(r.FatorUtilizacao(), 90);
    // DOUBLE_EQ because the load inertia is computed from the motor's own moment of inertia rather
    // than read from the case.
    EXPECT_DOUBLE_EQ(r.InerciaCargaEixoMotor(), 2 * r.MomentoInercia()) << "the load type's default, 2 × Jmotor";
    EXPECT_EQ(r.QuedaTensao(), 0.81) << "the market's 10 % drop";
    EXPECT_EQ(r.ByPass(), 0);
    EXPECT_EQ(r.FatorServico(), 1);
    EXPECT_EQ(r.ReferenciaAplicacao(), "Cooling water pump P-101");
    // These minimums come from the automatic search: the chosen ramp setting (44) and current
    // limit (452) of the first test lie just above them.
    EXPECT_EQ(r.PedestalMinimo(), 43);
    EXPECT_EQ(r.LimitacaoCorrenteMinima(), 437);
}

TEST_F(PelgoSize, UnitsOfTheUnitedStatesMarket)
{
    // The conveyor example is a United States market case, so its defaults for altitude,
    // temperature and service factor differ from the IEC ones, and power is named in HP.
    const CaseResult result = runCase(example("conveyor"));
    ASSERT_EQ(result.outcome, Outcome::Sized);
    EXPECT_EQ(result.record.Altitudem(), 1000);
    EXPECT_EQ(result.record.TemperaturaC(), 40);
    EXPECT_EQ(result.record.FatorServico(), 1.15);
    EXPECT_EQ(result.record.PotenciaNominal(), "40 HP");
}

TEST_F(PelgoSize, InsideDeltaUsesTheConnectionFactor)
{
    const CaseResult result = runCase(example("inside-delta"));
    ASSERT_EQ(result.outcome, Outcome::Sized);
    // The inside-delta example is written in Spanish, which is why the connection's description is
    // the Spanish catalogue text.
    EXPECT_EQ(result.record.LigacaoMotor(), 1.732);
    EXPECT_EQ(result.record.descLigacaoMotor(), "Dentro del triángulo (6 cables)");
}

TEST_F(PelgoSize, ARefusedValueStopsWithTheCataloguesMessage)
{
    struct Case {
        const char* section;
        json edit;
        const char* field;
        std::string message;
    };
    // Each row edits one section of the pump case, the field the engine is expected to blame and
    // the catalogue message for it; the inertia_unit row shows that the field named is the value
    // whose check fails, not the key that was edited.
    const Case cases[] = {
        {"motor", {{"power_factor", 0.3}}, "motor.power_factor",
         catalogueText("ENG", "CONSISTEETAPA2", "MF_FATORPOTENCIA")},
        {"motor", {{"efficiency", "ninety"}}, "motor.efficiency", catalogueText("ENG", "CONSISTEETAPA2", "MN_RENDIMENTO")},
        {"motor", {{"ip_in", 11}}, "motor.ip_in", catalogueText("ENG", "CONSISTEETAPA3", "MF_CORRENTEROTORBLOQUEADO")},
        {"load", {{"duty_factor", 30}}, "load.duty_factor", catalogueText("ENG", "CONSISTEETAPA4", "MF_MINIMOACEITAVEL40")},
        {"load", {{"inertia_unit", "kgm²"}}, "load.inertia", catalogueText("ENG", "CONSISTEETAPA4", "MP_INERCIACARGA")},
        {"installation", {{"supply_voltage", 380}}, "installation.supply_voltage",
         catalogueText("ENG", "CONSISTEETAPA5", "MV_TENSAOSELECIONADA")},
    };
    for (const Case& c : cases) {
        json sizingCase = example("pump");
        // json update overwrites only the keys given and keeps the rest of the section, so each
        // case differs from the pump by one value.
        sizingCase[c.section].update(c.edit);
        const CaseResult result = runCase(sizingCase);
        EXPECT_EQ(result.outcome, Outcome::Invalid) << c.field;
        EXPECT_EQ(result.field, c.field);
        EXPECT_EQ(result.message, c.message) << c.field;
        // Outcome::Invalid maps to exit status 2, the same the program returns for a refused
        // value.
        EXPECT_EQ(exitStatus(result.outcome), 2);
    }
}

TEST_F(PelgoSize, ACurvePointIsNamedByItsPosition)
{
    json sizingCase = example("pump");
    // The sixth point, at index 5, is the string; the field name uses that zero-based position.
    sizingCase["load"]["torque_curve"] = {30, 6, 9, 14, 20, "x", 39, 52, 66, 82, 100};
    const CaseResult result = runCase(sizingCase);
    EXPECT_EQ(result.outcome, Outcome::Invalid);
    EXPECT_EQ(result.field, "load.torque_curve[5]");
    EXPECT_EQ(result.message, catalogueText("ENG", "CONSISTEETAPA4", "MN_C50"));
}

TEST_F(PelgoSize, AChoiceThatIsNotOfferedNamesTheList)
{
    json sizingCase = example("pump");
    sizingCase["motor"]["poles"] = 5;
    const CaseResult result = runCase(sizingCase);
    EXPECT_EQ(result.outcome, Outcome::Invalid);
    EXPECT_EQ(result.field, "motor.poles");
    // Only the part listing the offered pole counts is checked, so the wording around it may
    // change.
    EXPECT_NE(result.message.find("offered: 2, 4, 6, 8"), std::string::npos) << result.message;
}

TEST_F(PelgoSize, AFailedSizingGivesTheEnginesMessage)
{
    json sizingCase = example("large-high-inertia");
    // Raising the load inertia of the large high-inertia example to 40 leaves no model able to
    // start it, so the search ends without a result.
    sizingCase["load"]["inertia"] = 40;
    const CaseResult result = runCase(sizingCase);
    EXPECT_EQ(result.outcome, Outcome::SizingFailed);
    // find rather than equality, because the engine's message holds the catalogue text and may add
    // more.
    EXPECT_NE(result.message.find(catalogueText("ENG", "DIMENSIONAMENTO", "MSGDIMENSIONAMENTO1")), std::string::npos);
    EXPECT_EQ(exitStatus(result.outcome), 3);
}

TEST_F(PelgoSize, AMissingDataFileNamesTheFile)
{
    const fs::path copy = fs::temp_directory_path() / "pelgo-size-test-data";
    // Removing first clears whatever an earlier, interrupted run left in the fixed temporary path.
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(test::shippedData() + "/XML", copy / "XML");
    fs::remove(copy / "XML" / "Tarvo.xml");
    // This guard is made after the fixture's own and so is undone first; while it lives the engine
    // reads the copy, which lacks Tarvo.xml.
    test::ProgramFolderGuard incomplete(copy.string());
    const CaseResult result = runCase(example("pump"));
    EXPECT_EQ(result.outcome, Outcome::DataFault);
    EXPECT_NE(result.message.find("Tarvo.xml"), std::string::npos) << result.message;
    // Outcome::DataFault maps to exit status 4; the copy is removed at the end, which is reached
    // because every check above is an EXPECT.
    EXPECT_EQ(exitStatus(result.outcome), 4);
    fs::remove_all(copy);
}

TEST_F(PelgoSize, ACaseOfTheWrongShapeIsRefused)
{
    // A case whose top level is an array is refused as a whole, before any value is looked at.
    EXPECT_EQ(runCase(json::array()).outcome, Outcome::BadCase);
    json shortCurve = example("pump");
    // A motor torque curve of three points has the wrong length; the BadCase result still names
    // the curve's field.
    shortCurve["motor"]["torque_curve"] = {1, 2, 3};
    const CaseResult result = runCase(shortCurve);
    EXPECT_EQ(result.outcome, Outcome::BadCase);
    EXPECT_EQ(result.field, "motor.torque_curve");
    json wrongType = example("pump");
    // A list where the bypass takes a plain value is a wrong type, refused in the same way.
    wrongType["installation"]["bypass"] = json::array();
    EXPECT_EQ(runCase(wrongType).outcome, Outcome::BadCase);
}

TEST_F(PelgoSize, APedestalOfTheUsersOwnSizesAgain)
{
    json sizingCase = example("pump");
    // Giving a pedestal and a current limit of one's own sizes again with those settings instead
    // of the searched ones.
    sizingCase["pedestal"] = 60;
    sizingCase["current_limit"] = 500;
    const CaseResult result = runCase(sizingCase);
    ASSERT_EQ(result.outcome, Outcome::Sized) << errorText(result);
    EXPECT_EQ(result.record.NovoPedestalTensao(), 60);
    EXPECT_EQ(result.ramp.setting, 60);
    EXPECT_EQ(result.currentLimit.setting, 500);
    EXPECT_EQ(result.record.PedestalMinimo(), 43) << "the minimum of the automatic search stays";

    // 20 lies below the searched minimum of 43, so it is refused; the message is the catalogue
    // text followed by " 43 %." built from that minimum.
    sizingCase["pedestal"] = 20;
    const CaseResult refused = runCase(sizingCase);
    EXPECT_EQ(refused.outcome, Outcome::Invalid);
    EXPECT_EQ(refused.field, "pedestal");
    EXPECT_EQ(refused.message, catalogueText("ENG", "CONSISTEETAPA7", "MF_MINIMOACEITAVEL") + " 43 %.");
}

TEST_F(PelgoSize, JsonHoldsTheWholeRecordAndBothMethods)
{
    const CaseResult result = runCase(example("pump"));
    const json out = resultJson(result);
    EXPECT_TRUE(out["ok"].get<bool>());
    // 87 is the number of record entries the JSON writes out; a field added to or taken from the
    // record changes it.
    EXPECT_EQ(out["record"].size(), 87u);
    EXPECT_EQ(out["record"]["CCn"], result.record.CCn());
    // The record keeps the searched pedestal, 44, the same as the ramp setting of the first test.
    EXPECT_EQ(out["record"]["PedestalTensao"], 44);
    EXPECT_EQ(out["results"]["voltage_ramp"]["model"], "TV04-0060-4B");
    EXPECT_EQ(out["results"]["current_limit"]["setting_percent"], 452);
    EXPECT_EQ(out["summary"]["motor"][0]["value"], "30 kW");

    json failed = example("pump");
    failed["motor"]["poles"] = 5;
    // A refused case still gives a JSON answer, with ok false and an error holding its kind and
    // the field.
    const json error = resultJson(runCase(failed));
    EXPECT_FALSE(error["ok"].get<bool>());
    EXPECT_EQ(error["error"]["kind"], "invalid");
    EXPECT_EQ(error["error"]["field"], "motor.poles");
}

TEST_F(PelgoSize, TextLooksLikeTheResultsScreen)
{
    const CaseResult result = runCase(example("pump"));
    const std::string text = resultText(result);
    // The titles come from the result's own texts in the case's language; the rest are the pump's
    // figures as shown on the results screen, with their units.
    for (const std::string& expected :
         {result.texts.rampTitle, result.texts.limitTitle, std::string("TV04-0060-4B"), std::string("44 %"),
          std::string("8.66 s"), std::string("210.07 A"), std::string("452 %"), result.texts.summaryTitle,
          std::string("30 kW")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
}

// A 1.1 kW motor has a voltage-ramp model only. The text, like paper, has no
// Help to point to: the missing model is said plainly in the case's language.
TEST_F(PelgoSize, TextSaysPlainlyThatAMethodHasNoModel)
{
    // Only language, market, motor power and starts per hour are given; everything else takes the
    // screens' defaults.
    const CaseResult result = runCase(
        {{"language", "ESP"}, {"market", "IEC"}, {"motor", {{"power", 1.1}}}, {"load", {{"starts_per_hour", 4}}}});
    ASSERT_EQ(result.outcome, Outcome::Sized) << errorText(result);
    ASSERT_TRUE(result.ramp.available);
    ASSERT_FALSE(result.currentLimit.available);
    const std::string text = resultText(result);
    // Each model line is indented by four spaces and ends the line, so both the ramp's model and
    // the catalogue's no-model text must stand alone on their lines.
    EXPECT_NE(text.find("    Modelo: " + result.ramp.model + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    Modelo: " + catalogueText("ESP", "ETAPA6", "NENHUMMODELO") + "\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Ayuda"), std::string::npos) << text;
    // The data keeps the engine's own text for the method.
    EXPECT_EQ(resultJson(result)["results"]["current_limit"]["model"], result.currentLimit.model);
}

// A 100 hp 2-pole NEMA design B motor driving a pump: NEMA MG 10 allows it
// 2.6 starts an hour.
json nemaPump(int startsPerHour)
{
    // The 100 HP motor's line, poles, design and voltage are set so that its standard's start
    // limit applies; starts per hour is the only value the tests vary.
    return {{"language", "ENG"},
            {"market", "U"},
            {"motor",
             {{"line", 301}, {"poles", 2}, {"category", "B"}, {"voltage", 460}, {"power", 100}, {"unit", "HP"}}},
            {"load", {{"type", "Centrifugal pump – valve open"}, {"starts_per_hour", startsPerHour}}}};
}

TEST_F(PelgoSize, WarningsTellADutyTheMotorsStandardDoesNotAllow)
{
    // Six starts exceed the 2.6 allowed, so one warning is expected, with its code and a message
    // naming both numbers.
    const CaseResult flagged = runCase(nemaPump(6));
    ASSERT_EQ(flagged.outcome, Outcome::Sized) << errorText(flagged);
    const json out = resultJson(flagged);
    ASSERT_EQ(out["warnings"].size(), 1u) << out["warnings"].dump();
    EXPECT_EQ(out["warnings"][0]["code"], "starts_per_hour");
    const std::string message = out["warnings"][0]["message"];
    EXPECT_NE(message.find("6 starts per hour are chosen"), std::string::npos) << message;
    EXPECT_NE(message.find("at most 2.6 starts per hour"), std::string::npos) << message;
    const std::string text = resultText(flagged);
    // In the text the warnings come under their own heading, one per line after "  - ", with the
    // same message as the JSON.
    EXPECT_NE(text.find("\nWarnings\n  - " + message + "\n"), std::string::npos) << text;

    // Two starts stay within the limit, so the JSON holds an empty warnings list and the text has
    // no Warnings heading at all.
    const CaseResult allowed = runCase(nemaPump(2));
    ASSERT_EQ(allowed.outcome, Outcome::Sized);
    EXPECT_EQ(resultJson(allowed)["warnings"], json::array());
    EXPECT_EQ(resultText(allowed).find("Warnings"), std::string::npos);

    json refused = nemaPump(6);
    refused["motor"]["poles"] = 5;
    // Even a refused case carries a warnings list, empty, so readers of the JSON can rely on the
    // key.
    EXPECT_EQ(resultJson(runCase(refused))["warnings"], json::array()) << "every answer holds the list";
}

// The program itself: exit statuses, stderr and the batch mode.
using test::runProgram;
using test::ProgramRun;

TEST(PelgoSizeProgram, ExitStatusTellsWhatHappened)
{
    const std::string examples = std::string(PELGO_SOURCE_DIR) + "/examples/";
    // A case file given by path is sized and the text result goes to standard output with status
    // 0.
    const ProgramRun sized = runProgram(examples + "pump.json");
    EXPECT_EQ(sized.status, 0) << sized.output;
    EXPECT_NE(sized.output.find("TV04-0060-4B"), std::string::npos);

    // "-" reads the case from the text given as input; an efficiency of 20 is refused with status
    // 2.
    const ProgramRun invalid = runProgram("-", R"({"language": "ENG", "market": "IEC", "motor": {"power": 30, "efficiency": 20}})");
    EXPECT_EQ(invalid.status, 2);
    // rfind at position 0 is a starts-with test: the error line begins with the program name and
    // the blamed field.
    EXPECT_EQ(invalid.errors.rfind("pelgo-size: motor.efficiency: ", 0), 0u) << invalid.errors;

    // A 315 kW fan with an inertia of 40 × Jmotor cannot be sized, which gives status 3.
    const ProgramRun failed = runProgram(
        "-", R"({"motor": {"power": 315}, "load": {"type": "Centrifugal fan – damper open", "inertia": 40,
                 "inertia_unit": "× Jmotor"}, "language": "ENG", "market": "IEC"})");
    EXPECT_EQ(failed.status, 3) << failed.output;

    // Input that is not JSON and an unknown option both give status 1.
    EXPECT_EQ(runProgram("-", "{ not json").status, 1);
    EXPECT_EQ(runProgram("--no-such-option").status, 1);
    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    // The help text shows the case format, including its "installation" section.
    EXPECT_NE(help.output.find("\"installation\""), std::string::npos);
}

TEST(PelgoSizeProgram, ASingleCaseThatIsNotJsonGetsAClearMessage)
{
    // Each input, the empty one included, is not a JSON case; every one is tried in plain and in
    // --json mode.
    for (const std::string input : {"ƇʿÞƱ˨ȝäǁǼ|˹ŕ", "{\"load\": {\"reference\": \"Caf\xe9\"}}", "\xff\xfe", ""}) {
        for (const char* options : {"-", "--json -"}) {
            const ProgramRun run = runProgram(options, input);
            EXPECT_EQ(run.status, 1) << options << " " << input;
            // The message starts with the program name and "-", the name the input was read under.
            EXPECT_EQ(run.errors.rfind("pelgo-size: -: not a JSON case: ", 0), 0u) << run.errors;
            // stderr must pass through validUtf8 unchanged, so the message holds only what that
            // function keeps; nothing may reach standard output.
            EXPECT_EQ(validUtf8(run.errors), run.errors);
            EXPECT_EQ(run.output, "");
        }
    }
}

TEST(PelgoSizeProgram, BatchAnswersEveryLineAndGoesOn)
{
    // Five lines: a good case, a line that is not JSON, an empty line, a case with 3 poles and a
    // second good case.
    const std::string input = R"({"language": "ENG", "market": "IEC", "motor": {"power": 30}}
not json

{"language": "ENG", "market": "IEC", "motor": {"power": 30, "poles": 3}}
{"language": "ENG", "market": "IEC", "motor": {"power": 45}}
)";
    // One and two jobs must give the same answers in the same order.
    for (const char* jobs : {"--jobs 1", "--jobs 2"}) {
        const ProgramRun run = runProgram(std::string("--batch ") + jobs, input);
        // The case lines count as status 1 and the refused poles as 2, so the run ends with 2; in
        // batch mode errors go into the answer lines and stderr stays empty.
        EXPECT_EQ(run.status, 2) << jobs << ": the highest status of a failed line";
        EXPECT_EQ(run.errors, "");
        std::istringstream lines(run.output);
        std::vector<json> results;
        // Each output line must be one JSON answer, so a line that fails to parse throws and fails
        // the test.
        for (std::string line; std::getline(lines, line);)
            results.push_back(json::parse(line));
        ASSERT_EQ(results.size(), 5u) << run.output;
        EXPECT_TRUE(results[0]["ok"].get<bool>());
        EXPECT_EQ(results[1]["error"]["kind"], "case");
        EXPECT_EQ(results[2]["error"]["kind"], "case") << "an empty line is answered too";
        EXPECT_EQ(results[3]["error"]["field"], "motor.poles");
        EXPECT_TRUE(results[4]["ok"].get<bool>());
        for (const json& result : results)
            EXPECT_EQ(result["warnings"], json::array());
    }
    // Warnings in batch mode behave as in a single run: the answer to the first line is flagged,
    // the second's list is empty.
    const ProgramRun nema = runProgram("--batch", nemaPump(6).dump() + "\n" + nemaPump(2).dump() + "\n");
    std::istringstream lines(nema.output);
    std::string flagged, allowed;
    std::getline(lines, flagged);
    std::getline(lines, allowed);
    EXPECT_EQ(json::parse(flagged)["warnings"][0]["code"], "starts_per_hour") << flagged;
    EXPECT_EQ(json::parse(allowed)["warnings"], json::array()) << allowed;
}

TEST(PelgoSizeProgram, SizesEverySizingOfASizingFileInItsOrder)
{
    const std::string plant = std::string(PELGO_SOURCE_DIR) + "/examples/plant.pelgo";
    std::ifstream file(plant);
    const json project = json::parse(file);

    // --json on a sizing file gives one array, an answer per sizing in the file's order, each with
    // the sizing's name.
    const ProgramRun asJson = runProgram("--json " + plant);
    EXPECT_EQ(asJson.status, 0) << asJson.output;
    const json answers = json::parse(asJson.output);
    ASSERT_EQ(answers.size(), project["sizings"].size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const json& saved = project["sizings"][i];
        EXPECT_EQ(answers[i]["name"], saved["name"]);
        // The results stored in the example are those the program gives today.
        EXPECT_EQ(answers[i]["results"], saved["results"]["results"]) << saved["name"];
    }

    const ProgramRun asText = runProgram(plant);
    EXPECT_EQ(asText.status, 0);
    // The text output heads each sizing with its name between "==" marks.
    EXPECT_NE(asText.output.find("== " + project["sizings"][0]["name"].get<std::string>() + " =="), std::string::npos);

    // A sizing that fails is told and the others are still sized.
    const std::string mixed = (fs::temp_directory_path() / "pelgo-size-mixed.pelgo").string();
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // the file before the program reads it.
    std::ofstream(mixed) << R"({"format": "pelgo-sizing", "format_version": 1, "sizings": [
        {"name": "good", "case": {"language": "ENG", "market": "IEC", "motor": {"power": 30}}},
        {"name": "refused", "case": {"language": "ENG", "market": "IEC", "motor": {"power": 30, "efficiency": 20}}},
        {"name": "also good", "case": {"language": "ENG", "market": "IEC", "motor": {"power": 45}}}]})";
    const ProgramRun run = runProgram("--json " + mixed);
    // One refused sizing makes the status 2 while the other two are still sized.
    EXPECT_EQ(run.status, 2) << run.output;
    // Parsing starts at the first '[' so that anything written before the array does not break the
    // check.
    const auto start = run.output.find('[');
    ASSERT_NE(start, std::string::npos) << run.output;
    const json mixedAnswers = json::parse(run.output.substr(start));
    ASSERT_EQ(mixedAnswers.size(), 3u);
    EXPECT_TRUE(mixedAnswers[0]["ok"].get<bool>());
    EXPECT_EQ(mixedAnswers[1]["error"]["field"], "motor.efficiency");
    EXPECT_TRUE(mixedAnswers[2]["ok"].get<bool>());

    // Writing again truncates the file, leaving a sizing file that breaks off; that gives status
    // 1.
    std::ofstream(mixed) << "{\"format\": \"pelgo-sizing\", \"sizings\": [";
    EXPECT_EQ(runProgram(mixed).status, 1);
    fs::remove(mixed);
}

TEST(PelgoSizeProgram, ReportWritesThePageOfTheCaseAndNamesAPageItCannotWrite)
{
    const fs::path page = fs::temp_directory_path() / "pelgo-size-test-report.html";
    // The reference holds markup, so the report must show it as text.
    const ProgramRun written = runProgram(
        "--report " + page.string() + " -",
        R"({"language": "ESP", "market": "IEC", "motor": {"power": 30}, "load": {"reference": "<script>alert(1)</script>"}})");
    EXPECT_EQ(written.status, 0) << written.output;
    std::ifstream in(page);
    std::stringstream html;
    html << in.rdbuf();
    EXPECT_NE(html.str().find("Arranque con rampa de tensión"), std::string::npos);
    // The markup appears only escaped; the raw "<script>alert" must not occur anywhere in the
    // page.
    EXPECT_NE(html.str().find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(html.str().find("<script>alert"), std::string::npos);
    fs::remove(page);

    // A plain file is put where the report's folder would have to be, so the page below it cannot
    // be created.
    const std::string blocked = (fs::temp_directory_path() / "pelgo-size-test-report.html" / "x" / "y.html").string();
    std::ofstream(fs::temp_directory_path() / "pelgo-size-test-report.html") << "a file, not a folder";
    const ProgramRun refused = runProgram("--report " + blocked + " " + PELGO_SOURCE_DIR + "/examples/pump.json");
    // A report that cannot be written gives status 5, and stderr names the path.
    EXPECT_EQ(refused.status, 5);
    EXPECT_NE(refused.errors.find(blocked), std::string::npos) << refused.errors;
    fs::remove(fs::temp_directory_path() / "pelgo-size-test-report.html");
}


// ---- hostile input, options and files ----

// A folder of the test's own below the temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // The path is made unique by process id and test name, so runs side by side do not share a
        // folder; what an earlier run left there is cleared first.
        fs::remove_all(path_);
        fs::create_directories(path_);
        // Full permissions let the unprivileged user of the permission test write here when the
        // tests run as root.
        fs::permissions(path_, fs::perms::all); // another user writes here too
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        // The error_code form of remove_all keeps the destructor from throwing when removal fails.
        fs::remove_all(path_, ignored);
    }
    // Copying is deleted so two objects never remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Joins a name below the folder; with "" the result ends in a separator, which the option test
    // uses in place of "OUT/".
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    // A default member initializer, so the path is set before the constructor's body removes and
    // makes the folder.
    fs::path path_ = fs::temp_directory_path() /
                     ("pelgo-size-" + std::to_string(::getpid()) + "-" +
                      test::testName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

std::string exampleText(const std::string& name)
{
    // dump() with no indent writes no spaces, so the text holds "\"motor\":{" exactly as deepCase
    // searches for it.
    return example(name).dump();
}

// Deep inputs as an adversary writes them: a case with 400,000 nested lists
// in its motor, a sizing file with 1,000,000 under a key it only keeps.
std::string deepCase()
{
    std::string text = exampleText("pump");
    // 9 is the length of "\"motor\":{"; the key x with its nested lists is put first in the motor
    // object and its other keys stay after the comma. If the search fails, replace throws
    // std::out_of_range.
    text.replace(text.find("\"motor\":{"), 9, "\"motor\":{\"x\":" + std::string(400000, '[') + std::string(400000, ']') + ",");
    return text;
}

TEST(PelgoSizeProgram, NestingNoReaderFollowsIsRefusedAndABatchGoesOn)
{
    const ScratchFolder folder;
    std::ofstream(folder / "deep.json") << deepCase();
    // In the sizing file the deep value sits under a key x, ahead of the sizings list.
    std::ofstream(folder / "deep.pelgo") << R"({"format":"pelgo-sizing","format_version":1,"oldest_reader":1,"x":)"
                                         << std::string(1000000, '[') << std::string(1000000, ']')
                                         << R"(,"sizings":[{"name":"a","case":)" << exampleText("pump") << "}]}";
    for (const char* file : {"deep.json", "deep.pelgo"}) {
        const ProgramRun run = runProgram(folder / file);
        // Both files are refused with status 1; the message states the 256-level limit and names
        // the file.
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_NE(run.errors.find("nested deeper than 256 levels"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(file), std::string::npos) << run.errors;
    }
    for (const char* jobs : {"--jobs 1", "--jobs 2"}) {
        // A deep line in a batch is answered with an error and the next line is still sized; the
        // run ends with status 1.
        const ProgramRun batch = runProgram(std::string("--batch ") + jobs, deepCase() + "\n" + exampleText("pump") + "\n");
        EXPECT_EQ(batch.status, 1) << jobs;
        std::istringstream lines(batch.output);
        std::vector<json> answers;
        for (std::string line; std::getline(lines, line);)
            answers.push_back(json::parse(line));
        ASSERT_EQ(answers.size(), 2u) << jobs;
        EXPECT_NE(answers[0]["error"]["message"].get<std::string>().find("nested deeper"), std::string::npos);
        EXPECT_TRUE(answers[1]["ok"].get<bool>());
    }
}

// Options that would leave asked-for work undone, or could not be honoured,
// are refused with a message before anything is sized or written.
struct OptionCase {
    const char* what;
    std::string arguments;
    int status;
    // The message is only checked when it is not empty.
    const char* message; // a part of stderr; "" for none
};

// GoogleTest prints a parameter through this, so a failing case is shown by its what text instead
// of raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.what;
}

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, AreReadStrictlyAndNeverIgnoredSilently)
{
    const OptionCase& c = GetParam();
    const ScratchFolder folder;
    std::string arguments = c.arguments;
    // Every "OUT/" in the arguments becomes the scratch folder's path with its separator, so the
    // page lands in a folder removed after the test.
    for (std::size_t at; (at = arguments.find("OUT/")) != std::string::npos;)
        arguments.replace(at, 4, folder / "");
    // The pump case is always given as input, so options that read standard input have a case to
    // size.
    const ProgramRun run = runProgram(arguments, exampleText("pump") + "\n");
    EXPECT_EQ(run.status, c.status) << run.errors;
    if (*c.message) {
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
    // For a refused run only page.html is checked, the one file any row asks to write.
    if (c.status != 0) {
        EXPECT_FALSE(fs::exists(folder / "page.html")) << "nothing is written when the run is refused";
    }
}

const std::string kExamples = std::string(PELGO_SOURCE_DIR) + "/examples/";

// Each row gives the arguments, the expected status and a part of the error; rows with status 0
// check that the combination is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, Options,
    ::testing::Values(
        OptionCase{"jobs 1", "--batch --jobs 1", 0, ""},
        OptionCase{"jobs 64", "--batch --jobs 64", 0, ""},
        OptionCase{"jobs 0", "--batch --jobs 0", 1, "--jobs takes a whole number from 1 to 64, not 0"},
        OptionCase{"jobs 65", "--batch --jobs 65", 1, "not 65"},
        OptionCase{"jobs beyond any int", "--batch --jobs 99999999999", 1, "not 99999999999"},
        OptionCase{"jobs 2abc", "--batch --jobs 2abc", 1, "not 2abc"},
        OptionCase{"jobs with a sign", "--batch --jobs +2", 1, "not +2"},
        OptionCase{"jobs empty", "--batch --jobs ''", 1, "--jobs takes"},
        OptionCase{"report of a sizing file", "--report OUT/page.html " + kExamples + "plant.pelgo", 0, ""},
        OptionCase{"settings page of a sizing file", "--settings-page OUT/page.html " + kExamples + "plant.pelgo", 1,
                   "--settings-page takes a case file"},
        OptionCase{"summary with a report", "--summary --report OUT/page.html " + kExamples + "plant.pelgo", 1,
                   "--summary and --bom go alone"},
        OptionCase{"summary as JSON", "--summary --json " + kExamples + "plant.pelgo", 1, "--summary and --bom go alone"},
        OptionCase{"summary with the sweep", "--summary --sweep " + kExamples + "plant.pelgo", 1, "--summary and --bom go alone"},
        OptionCase{"bill of a batch", "--bom --batch", 1, "--summary and --bom go alone"},
        OptionCase{"summary as HTML", "--summary --format html " + kExamples + "plant.pelgo", 1,
                   "takes text, csv or jsonl, not html"},
        OptionCase{"summary of nothing", "--summary", 1, "no sizing file given"},
        OptionCase{"summary of a case", "--summary " + kExamples + "pump.json", 0, ""},
        OptionCase{"report of a table", "--report OUT/page.html --table " + kExamples + "pump.json", 1,
                   "--table writes no --report"},
        OptionCase{"report of a batch", "--batch --report OUT/page.html", 1, "--batch writes no --report"},
        OptionCase{"stored results of a table", "--update-results --table " + kExamples + "pump.json", 1,
                   "--table writes no"},
        OptionCase{"report of a case", "--report OUT/page.html " + kExamples + "pump.json", 0, ""},
        OptionCase{"sweep of a sizing file", "--sweep " + kExamples + "plant.pelgo", 1,
                   "--sweep takes a case file (.json)"},
        OptionCase{"sweep of a batch", "--sweep --batch", 1, "--sweep writes its own JSON of one case"},
        OptionCase{"sweep of a table", "--sweep --table " + kExamples + "pump.json", 1, "--sweep writes its own"},
        OptionCase{"sweep with --json", "--sweep --json " + kExamples + "pump.json", 1, "--sweep writes its own"},
        OptionCase{"sweep and a report", "--sweep --report OUT/page.html " + kExamples + "pump.json", 0, ""},
        OptionCase{"sweep of a case", "--sweep " + kExamples + "pump.json", 0, ""}),
    [](const auto& info) { return test::testName(info.param.what); });

TEST(PelgoSizeProgram, KeysNoStepReadsAreNamedAndTheCaseIsStillSized)
{
    json typo = example("pump");
    // Both keys are misspelt, so no step reads them; the case is still sized with status 0 and
    // each key gets a warning on stderr.
    typo["installation"]["suply_voltage"] = 690;
    typo["pedestall"] = 80;
    const ProgramRun single = runProgram("-", typo.dump());
    EXPECT_EQ(single.status, 0);
    // The unknown key is named by its dotted path after the input's name "-".
    EXPECT_NE(single.errors.find("pelgo-size: -: \"installation.suply_voltage\" is not a key of the case format; "
                                 "it is ignored"),
              std::string::npos)
        << single.errors;
    EXPECT_NE(single.errors.find("\"pedestall\""), std::string::npos) << single.errors;

    const ProgramRun batch = runProgram("--batch", exampleText("pump") + "\n" + typo.dump() + "\n");
    EXPECT_EQ(batch.status, 0);
    // In batch mode the warning names the line instead of a file; the first, correct line gives
    // none.
    EXPECT_NE(batch.errors.find("pelgo-size: line 2: \"installation.suply_voltage\""), std::string::npos) << batch.errors;
    EXPECT_EQ(batch.errors.find("line 1"), std::string::npos) << batch.errors;
}

TEST(PelgoSizeProgram, AnEmptySizingFileIsRefusedAsTheWizardRefusesIt)
{
    const ScratchFolder folder;
    // An empty sizings list is refused in text and in --json mode alike, with status 1 and nothing
    // on standard output.
    std::ofstream(folder / "empty.pelgo") << R"({"format": "pelgo-sizing", "format_version": 1, "sizings": []})";
    for (const char* options : {"", "--json "}) {
        const ProgramRun run = runProgram(options + folder / "empty.pelgo");
        EXPECT_EQ(run.status, 1) << options;
        EXPECT_NE(run.errors.find("the file holds no sizing"), std::string::npos) << run.errors;
        EXPECT_EQ(run.output, "");
    }
}

TEST(PelgoSizeProgram, FilesThatAreTooLargeOrNoFilesAreRefusedAtOnce)
{
    // A named pipe, a link to /dev/zero and a 100 MiB file: none may be read through, and each is
    // refused with status 1.
    const ScratchFolder folder;
    ::mkfifo((folder / "pipe.pelgo").c_str(), 0600);
    fs::create_symlink("/dev/zero", folder / "zero.json");
    std::ofstream(folder / "huge.pelgo") << "{}";
    // resize_file extends the file to 100 MiB without writing its contents here.
    fs::resize_file(folder / "huge.pelgo", 100 * 1024 * 1024);
    const struct {
        const char* file;
        const char* message;
    } cases[] = {{"pipe.pelgo", "is not a regular file"},
                 {"zero.json", "is not a regular file"},
                 {"huge.pelgo", "larger than 8 MB, the largest file read"}};
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(folder / c.file);
        EXPECT_EQ(run.status, 1) << c.file;
        // stderr must be exactly one line: program name, path and reason.
        EXPECT_EQ(run.errors, "pelgo-size: " + (folder / c.file) + ": " + c.message + "\n");
    }
}

// Names and values from files reach a terminal: control characters are shown
// as escapes, never sent on as they are.
TEST(PelgoSizeProgram, ControlCharactersFromFilesAreEscapedOnTheTerminal)
{
    json hostile = example("pump");
    // An escape sequence as the motor line is not offered; the message shows it as \x1B and never
    // sends the raw escape byte.
    hostile["motor"]["line"] = "\x1b[2Jbad";
    const ProgramRun refused = runProgram("-", hostile.dump());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.errors.find("\"\\x1B[2Jbad\" is not offered"), std::string::npos) << refused.errors;
    EXPECT_EQ(refused.errors.find('\x1b'), std::string::npos);

    const ScratchFolder folder;
    json project = json::parse(std::ifstream(kExamples + "plant.pelgo"));
    // Only the first sizing is kept, and its name is given an escape sequence, a newline, a
    // carriage return and a bell.
    project["sizings"] = json::array({project["sizings"][0]});
    project["sizings"][0]["name"] = "P-1\x1b[31m\nforged line\r\x07";
    std::ofstream(folder / "names.pelgo") << project.dump();
    const ProgramRun run = runProgram(folder / "names.pelgo");
    EXPECT_EQ(run.status, 0) << run.errors;
    // The output starts with the header in which every control character is written as an escape,
    // so no forged line starts on the terminal.
    EXPECT_EQ(run.output.rfind("== P-1\\x1B[31m\\nforged line\\r\\x07 ==\n", 0), 0u) << run.output.substr(0, 80);
    EXPECT_EQ(run.output.find("\nforged line"), std::string::npos);
}

// A save keeps what the file's owner set: its permissions, and a file the
// user may not write is left as it was (checked as a user without root's
// power over permissions).
TEST(PelgoSizeProgram, UpdatingResultsKeepsPermissionsAndRefusesFilesTheUserMayNotWrite)
{
    const ScratchFolder folder;
    const std::string plant = readText(kExamples + "plant.pelgo");
    std::ofstream(folder / "private.pelgo") << plant;
    // A file readable and writable by its owner alone must keep exactly those permissions after
    // the results are saved.
    fs::permissions(folder / "private.pelgo", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(runProgram("--update-results " + folder / "private.pelgo").status, 0);
    EXPECT_EQ(fs::status(folder / "private.pelgo").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const bool root = ::geteuid() == 0;
    // As root, each refused write is tried through setpriv as uid and gid 65534 with no groups,
    // since root would pass the permission checks.
    const std::string asUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    // The skip comes after the first check, so the permission-keeping part has already run.
    if (root && std::system("command -v setpriv > /dev/null") != 0)
        GTEST_SKIP() << "setpriv is not installed";
    std::ofstream(folder / "read-only.pelgo") << plant;
    if (root) {
        // The read-only file is handed to test::kUnprivilegedUser, the group left as it was, so it
        // is the running user's own file with no write bit.
        ASSERT_EQ(::chown((folder / "read-only.pelgo").c_str(), test::kUnprivilegedUser, static_cast<gid_t>(-1)), 0);
    }
    fs::permissions(folder / "read-only.pelgo", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::ofstream(folder / "colleague.pelgo") << plant; // root's, when the tests run as root
    fs::permissions(folder / "colleague.pelgo", fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
    for (const char* file : {"read-only.pelgo", "colleague.pelgo"}) {
        // Without root no file of another owner can be made, so only the read-only file is tried.
        if (!root && std::string(file) == "colleague.pelgo")
            continue; // a file of another user needs root to be made
        // The third argument runs the program as the unprivileged user when root; input is empty
        // because the file is named.
        const ProgramRun run = runProgram("--update-results " + folder / file, "", asUser);
        EXPECT_EQ(run.status, 1) << file << ": " << run.errors;
        EXPECT_NE(run.errors.find(folder / file + ": cannot be written (Permission denied)"), std::string::npos)
            << run.errors;
        // A refused save must leave the file exactly as it was, byte for byte.
        EXPECT_EQ(readText(folder / file), plant) << file;
    }
}

} // namespace
} // namespace pelgo::size
