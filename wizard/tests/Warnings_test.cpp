// The warnings of a sized record: starts an hour and the rest between them
// against NEMA MG 10, and the by-pass contactor of a device chosen below the
// motor's running current; in every language, on the shipped texts.

#include "WizardSupport.h"

#include "pelgo/wizard/Warnings.h"

#include <gmock/gmock.h>

namespace pelgo::wizard {
namespace {

using ::testing::HasSubstr;

constexpr double kPoundSquareFootPerKilogramSquareMetre = 23.73;

// A 100 hp 2-pole NEMA design B motor driving a pump of 30 lb·ft² at 6 starts
// an hour, 10 minutes apart; without a by-pass.
clsPelgo nemaPump()
{
    clsPelgo r = test::languageChosen("ENG", "U", "NEMA");
    r.setCategoria("B");
    r.setPolaridade(2);
    r.setPotenciaKw(75);
    r.setInerciaCargaEixoMotor(30 / kPoundSquareFootPerKilogramSquareMetre);
    r.setPartidasHora(6);
    r.setIntervaloParttidaSeg(600);
    r.setByPass(Etapa5::kWithoutByPass);
    return r;
}

// A 193.52 A IEC motor with a by-pass, both methods on a 170 A model of the
// heavy-duty family, which is rated for the start alone.
clsPelgo bypassedMotor()
{
    clsPelgo r = test::languageChosen("ENG", "IEC", "IEC");
    r.setCategoria("N");
    r.setPolaridade(4);
    r.setPotenciaKw(110);
    r.setPartidasHora(6);
    r.setIntervaloParttidaSeg(600);
    r.setCorrenteNominal(193.52);
    r.setFatorServico(1);
    r.setLigacaoMotor(1);
    r.setByPass(Etapa5::kWithByPass);
    r.setDisponivelRampaTensao(true);
    r.setNrReferenciaRampaTensao("3");
    r.setModeloRampaTensaoTarvo("TV03-170");
    r.setCorrenteSaidaTarvoRampaTensao(170);
    r.setDisponivelLimitacaoCorrente(true);
    r.setNrReferenciaLimitacaoCorrente("3");
    r.setModeloLimitacaoCorrenteTarvo("TV03-170");
    r.setCorrenteSaidaTarvoLimitacaoCorrente(170);
    return r;
}

std::vector<std::string> codes(const std::vector<Warning>& warnings)
{
    std::vector<std::string> found;
    for (const Warning& warning : warnings)
        found.push_back(warning.code);
    return found;
}

// A change to a record and the codes of the warnings it then gives.
struct Change {
    const char* name;
    void (*change)(clsPelgo&);
    std::vector<std::string> codes;
};

void expectCodes(clsPelgo (*base)(), std::initializer_list<Change> changes)
{
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        clsPelgo record = base();
        c.change(record);
        EXPECT_EQ(codes(sizingWarnings(record)), c.codes);
    }
}

class Warnings : public ::testing::Test {
protected:
    test::ProgramFolderGuard folder{test::shippedData()};
    test::LocaleGuard locale{test::kPointLocale};
};

TEST_F(Warnings, StartsBeyondTheNemaAllowanceAreFlagged)
{
    expectCodes(nemaPump, {
        {"6 an hour, A allows 2.6", [](clsPelgo&) {}, {kStartsPerHour}},
        {"2 an hour", [](clsPelgo& r) { r.setPartidasHora(2); }, {}},
        {"3 an hour", [](clsPelgo& r) { r.setPartidasHora(3); }, {kStartsPerHour}},
        {"2 an hour of a load beyond B / 2 (46 lb·ft²)",
         [](clsPelgo& r) {
             r.setPartidasHora(2);
             r.setInerciaCargaEixoMotor(50 / kPoundSquareFootPerKilogramSquareMetre);
         },
         {kStartsPerHour}},
        {"rest shorter than 220 s",
         [](clsPelgo& r) {
             r.setPartidasHora(2);
             r.setIntervaloParttidaSeg(200);
         },
         {kStartInterval}},
        {"design A", [](clsPelgo& r) { r.setCategoria("A"); }, {kStartsPerHour}},
        // No sourced table: nothing said.
        {"design C", [](clsPelgo& r) { r.setCategoria("C"); }, {}},
        {"8 poles", [](clsPelgo& r) { r.setPolaridade(8); }, {}},
        {"300 hp", [](clsPelgo& r) { r.setPotenciaKw(224); }, {}},
        {"an IEC motor",
         [](clsPelgo& r) {
             r.setNorma("IEC");
             r.setCategoria("N");
         },
         {}},
    });
}

TEST_F(Warnings, StartsWarningNamesTheChosenNumberAndTheAllowance)
{
    const std::vector<Warning> warnings = sizingWarnings(nemaPump());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].message, HasSubstr("6 starts per hour are chosen"));
    EXPECT_THAT(warnings[0].message, HasSubstr("at most 2.6 starts per hour"));

    // A 10 hp 4-pole motor with 17.2 lb·ft²: 51 / 17.2 = 2.97 an hour, shown
    // as 2.9 rather than 3.0 beside the 3 chosen.
    clsPelgo record = nemaPump();
    record.setPolaridade(4);
    record.setPotenciaKw(7.5);
    record.setPartidasHora(3);
    record.setInerciaCargaEixoMotor(17.2 / kPoundSquareFootPerKilogramSquareMetre);
    const std::vector<Warning> threeAnHour = sizingWarnings(record);
    ASSERT_EQ(threeAnHour.size(), 1u);
    EXPECT_THAT(threeAnHour[0].message, HasSubstr("at most 2.9 starts per hour"));
}

TEST_F(Warnings, ADeviceBelowTheRunningCurrentNeedsItsBypassContactorRated)
{
    expectCodes(bypassedMotor, {
        {"both methods on the same 170 A model: one remark", [](clsPelgo&) {}, {kBypassContactor}},
        {"two models below",
         [](clsPelgo& r) {
             r.setModeloLimitacaoCorrenteTarvo("TV03-140");
             r.setCorrenteSaidaTarvoLimitacaoCorrente(140);
         },
         {kBypassContactor, kBypassContactor}},
        {"a 200 A model for the current limit",
         [](clsPelgo& r) {
             r.setModeloLimitacaoCorrenteTarvo("TV03-200");
             r.setCorrenteSaidaTarvoLimitacaoCorrente(200);
         },
         {kBypassContactor}},
        {"200 A models",
         [](clsPelgo& r) {
             r.setCorrenteSaidaTarvoRampaTensao(200);
             r.setCorrenteSaidaTarvoLimitacaoCorrente(200);
         },
         {}},
        {"service factor 1.15 takes 200 A below",
         [](clsPelgo& r) {
             r.setFatorServico(1.15);
             r.setCorrenteSaidaTarvoRampaTensao(200);
             r.setCorrenteSaidaTarvoLimitacaoCorrente(200);
         },
         {kBypassContactor}},
        {"inside delta: 111.9 A through the device", [](clsPelgo& r) { r.setLigacaoMotor(1.73); }, {}},
        {"without a by-pass the device carries the motor",
         [](clsPelgo& r) { r.setByPass(Etapa5::kWithoutByPass); }, {}},
        {"the medium family",
         [](clsPelgo& r) {
             r.setNrReferenciaRampaTensao("4");
             r.setNrReferenciaLimitacaoCorrente("4");
         },
         {kBypassContactor}},
        {"the compact family is chosen for the motor current",
         [](clsPelgo& r) {
             r.setNrReferenciaRampaTensao("5");
             r.setDisponivelLimitacaoCorrente(false);
         },
         {}},
        {"no model found",
         [](clsPelgo& r) {
             r.setDisponivelRampaTensao(false);
             r.setDisponivelLimitacaoCorrente(false);
         },
         {}},
    });
}

TEST_F(Warnings, BypassRemarkNamesTheModelAndTheContactorsRating)
{
    const std::vector<Warning> warnings = sizingWarnings(bypassedMotor());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message,
              "Model TV03-170 (170 A) is used at its bypassed rating, below the motor current with its service "
              "factor: the bypass contactor must be rated for at least 193.6 A, AC-1, or AC-3 if it must break the "
              "motor current.");
}

TEST_F(Warnings, EveryLanguageHasEveryTextAndFillsEveryMark)
{
    for (const char* language : {"POR", "ENG", "ESP"}) {
        SCOPED_TRACE(language);
        EXPECT_FALSE(warningsHeading(language).empty());
        clsPelgo starts = nemaPump();
        starts.SetIdioma(language);
        starts.setIntervaloParttidaSeg(100);
        clsPelgo bypass = bypassedMotor();
        bypass.SetIdioma(language);
        std::vector<Warning> all = sizingWarnings(starts);
        for (Warning& warning : sizingWarnings(bypass))
            all.push_back(std::move(warning));
        ASSERT_EQ(codes(all), (std::vector<std::string>{kStartsPerHour, kStartInterval, kBypassContactor}));
        for (const Warning& warning : all)
            EXPECT_EQ(warning.message.find('%'), std::string::npos) << warning.message;
    }
}

TEST_F(Warnings, NumbersFollowTheRegionalForm)
{
    test::LocaleGuard comma{test::kCommaLocale};
    clsPelgo record = nemaPump();
    record.SetIdioma("POR");
    const std::vector<Warning> warnings = sizingWarnings(record);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].message, HasSubstr("2,6"));
}

} // namespace
} // namespace pelgo::wizard
