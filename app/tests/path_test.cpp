// One path per market from the language screen to step 5, by clicks and
// typing only: the sizing record then holds what pelgo-size holds for a case
// with the same choices.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/WizardDriver.h"

#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/SizingCase.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Etapa6.h"

#include <nlohmann/json.hpp>

using namespace pelgo::app;
using nlohmann::json;
using pelgo::app::test::WizardDriver;

namespace {

std::string text(QComboBox* list) { return list->currentText().toStdString(); }

} // namespace

class PathTest : public QObject {
    Q_OBJECT

private slots:
    void eachMarketReachesStep6WithTheRecordOfTheSameCase_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("market");
        QTest::addColumn<int>("power");    // position in the power list
        QTest::addColumn<int>("loadType"); // position in the load types
        QTest::newRow("BR") << QStringLiteral("POR") << QStringLiteral("BR") << 5 << 2;
        QTest::newRow("U") << QStringLiteral("ENG") << QStringLiteral("U") << 8 << 3;
        QTest::newRow("IEC") << QStringLiteral("ENG") << QStringLiteral("IEC") << 10 << 0;
        QTest::newRow("LA") << QStringLiteral("ESP") << QStringLiteral("LA") << 4 << 4;
    }
    void eachMarketReachesStep6WithTheRecordOfTheSameCase()
    {
        QFETCH(QString, language);
        QFETCH(QString, market);
        QFETCH(int, power);
        QFETCH(int, loadType);
        json sizingCase = {{"language", language.toStdString()}, {"market", market.toStdString()}};
        json& motor = sizingCase["motor"];
        json& load = sizingCase["load"];
        json& installation = sizingCase["installation"];

        WizardDriver wizard;
        QVERIFY(wizard.startAt1(language, market));

        // Step 1: the first line and poles, the other unit, a power.
        QComboBox* poles = wizard.list(QStringLiteral("cmbNumeroPolos"));
        QVERIFY(wizard.choose(QStringLiteral("cmbNumeroPolos"), poles->itemText(0)));
        motor["poles"] = text(poles);
        QComboBox* units = wizard.list(QStringLiteral("cmbunidadepotencianominal"));
        QVERIFY(wizard.choose(QStringLiteral("cmbunidadepotencianominal"), units->itemText(units->count() - 1)));
        motor["unit"] = text(units);
        QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
        QVERIFY(power < powers->count());
        QVERIFY(wizard.choose(QStringLiteral("cmbPotenciaNominal"), powers->itemText(power)));
        motor["power"] = text(powers);
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(2), qPrintable(wizard.message()));

        // Step 2: a locked-rotor time of the user's own.
        QVERIFY(wizard.type(QStringLiteral("txtTempoRotorBloqueado"), QStringLiteral("12")));
        motor["locked_rotor_time"] = "12";
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(3), qPrintable(wizard.message()));

        // Step 3: another breakdown torque re-estimates the curves.
        QVERIFY(wizard.type(QStringLiteral("txtConjugadoMaximo"), QStringLiteral("2.4")));
        motor["cmax_cn"] = "2.4";
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(4), qPrintable(wizard.message()));

        // Step 4: another load type, a reference, 3 starts an hour, 80 % duty.
        QComboBox* types = wizard.list(QStringLiteral("cmbTipoCarga"));
        QVERIFY(wizard.choose(QStringLiteral("cmbTipoCarga"), types->itemText(loadType)));
        load["type"] = loadType;
        QVERIFY(wizard.type(QStringLiteral("txtReferenciaAplicacao"), QStringLiteral("Line 3")));
        load["reference"] = "Line 3";
        QVERIFY(wizard.choose(QStringLiteral("cmbNumeroPartidasHora"), QStringLiteral("3")));
        load["starts_per_hour"] = "3";
        QVERIFY(wizard.type(QStringLiteral("txtFatorUtilizacao"), QStringLiteral("80")));
        load["duty_factor"] = "80";
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(5), qPrintable(wizard.message()));

        // Step 5: the second altitude and temperature, by-pass.
        QComboBox* altitudes = wizard.list(QStringLiteral("cmbAltitude"));
        QVERIFY(wizard.choose(QStringLiteral("cmbAltitude"), altitudes->itemText(1)));
        installation["altitude"] = text(altitudes);
        QComboBox* temperatures = wizard.list(QStringLiteral("cmbTemperatura"));
        QVERIFY(wizard.choose(QStringLiteral("cmbTemperatura"), temperatures->itemText(1)));
        installation["temperature"] = text(temperatures);
        QComboBox* byPass = wizard.list(QStringLiteral("cmbByPass"));
        QVERIFY(wizard.choose(QStringLiteral("cmbByPass"), byPass->itemText(1)));
        installation["bypass"] = true;
        wizard.forward();
        QVERIFY2(wizard.screen(5) && !wizard.screen(5)->isVisible(), qPrintable(wizard.message()));
        QCOMPARE(wizard.router().NextForm(), 6);

        // The same case through pelgo-size; its record is sized by step 6, so
        // the wizard's record is sized the same way before comparing.
        const pelgo::size::CaseResult expected = pelgo::size::runCase(sizingCase);
        QVERIFY2(expected.outcome == pelgo::size::Outcome::Sized, expected.message.c_str());
        pelgo::clsPelgo record = wizard.mdi().pelgo();
        pelgo::wizard::Etapa6 results(record);
        const json ours = pelgo::size::recordJson(record);
        const json theirs = pelgo::size::recordJson(expected.record);
        for (const auto& [name, value] : theirs.items())
            QVERIFY2(ours.value(name, json()) == value,
                     qPrintable(QStringLiteral("%1: wizard %2, pelgo-size %3")
                                    .arg(QString::fromStdString(name), QString::fromStdString(ours.value(name, json()).dump()),
                                         QString::fromStdString(value.dump()))));
    }
};

PELGO_SHELL_TEST_MAIN(PathTest)
#include "path_test.moc"
