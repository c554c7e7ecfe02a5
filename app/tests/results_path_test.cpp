// Every example of examples/ from the language screen to step 6 by clicks and
// typing only, then another pedestal (step 7) and another current limit
// (step 8): each results screen shows what pelgo-size gives for the same case.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/SizedCases.h"
#include "pelgo/test/WizardDriver.h"

#include "pelgo/sizing/ResultJson.h"
#include "kit/AppText.h"
#include "screens/frmEtapa6.h"

#include "pelgo/Numbers.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Etapa1.h"
#include "pelgo/wizard/Etapa2.h"

#include <QLabel>

#include <cmath>

using namespace pelgo::app;
using nlohmann::json;
using pelgo::app::test::WizardDriver;

namespace {

// Lower case without blanks and degree signs, as pelgo-size matches entries.
QString normalized(QString text)
{
    text.remove(QChar(0x00B0));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text.toLower();
}

// The entry of a list that a case names: by its text or by the number it shows.
int entryOf(QComboBox* list, const json& wanted)
{
    // found starts at -1, so a wanted value that no entry matches returns -1, which pick then
    // rejects as out of range. The loop never breaks, so when several entries match, the last one
    // is the one picked.
    int found = -1;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->itemText(i);
        if (wanted.is_number()) {
            // A number is compared with each entry's text read by the regional rules, within 1e-9.
            // An entry whose text does not read as a number gives no value and is passed over, so
            // a list that mixes words and figures is still searched.
            const auto value = pelgo::parseRegional(ss(text));
            if (value && std::fabs(*value - wanted.get<double>()) < 1e-9)
                found = i;
        } else if (normalized(text) == normalized(qs(wanted.get<std::string>()))) {
            found = i;
        }
    }
    return found;
}

QString typedText(const json& value)
{
    // A number is typed as shown() formats it, so the box receives the same text the screen itself
    // would display for that value. A string is typed unchanged.
    return value.is_number() ? qs(pelgo::wizard::shown(value.get<double>())) : qs(value.get<std::string>());
}

const json* member(const json& object, const char* name)
{
    // Returns a pointer into the case, or null when the key is absent; callers read null as a
    // field the case leaves at the screen's default.
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

} // namespace

// Drives the wizard only through its widgets and keys. For each example it goes through steps 1 to
// 6, then imposes settings on steps 7 and 8. After each of these three stages it checks step 6
// against runCase on the same JSON.
class ResultsPathTest : public QObject {
    Q_OBJECT

    // Picks the entry at index by clicking the list as a user does.
    static bool pick(WizardDriver& wizard, const QString& name, int index)
    {
        QComboBox* list = wizard.list(name);
        // Fails for a missing list or an index outside it, which covers -1 from entryOf.
        if (!list || index < 0 || index >= list->count())
            return false;
        // An entry that is already current is accepted as it stands; nothing is set and nothing is
        // settled.
        if (list->currentIndex() == index)
            return true;
        // Focus goes to the list first, and settle() lets the screen's reactions to the new entry
        // run before the next control is read.
        list->setFocus();
        list->setCurrentIndex(index);
        test::settle();
        return true;
    }

    static bool pick(WizardDriver& wizard, const QString& name, const json& section, const char* key)
    {
        const json* wanted = member(section, key);
        // A key the case leaves out is no failure: the control keeps whatever the screen set.
        if (!wanted)
            return true;
        QComboBox* list = wizard.list(name);
        if (!list)
            return false;
        // Only "type" and "connection" take an integer as an entry index; a load type of 2, for
        // example, picks the third entry. Every other key, integers included, is looked up by the
        // text or number an entry shows, so poles 4 finds the entry that reads 4.
        const int index = wanted->is_number_integer() && (std::string(key) == "type" || std::string(key) == "connection")
                              ? wanted->get<int>()
                              : entryOf(list, *wanted);
        return pick(wizard, name, index);
    }

    static bool type(WizardDriver& wizard, const QString& name, const json& section, const char* key)
    {
        const json* value = member(section, key);
        // An absent key succeeds without touching the box; otherwise the value's shown text is
        // typed in.
        return !value || typeAnyText(wizard, name, typedText(*value));
    }

    // Types like WizardDriver::type, letters outside ASCII included ("primário").
    static bool typeAnyText(WizardDriver& wizard, const QString& name, const QString& text)
    {
        QLineEdit* box = wizard.box(name);
        if (!box)
            return false;
        box->setFocus();
        // Select-all plus Delete empties the box the way a user would, so the typed text replaces
        // the old value rather than being appended to it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar letter : text) {
            if (letter.unicode() < 128) {
                QTest::keyClick(box, letter.toLatin1());
            } else {
                // A letter outside ASCII has no key code, so it goes as a press and release of
                // Key_unknown that carry the letter as their text.
                QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            }
        }
        // Tab leaves the box, so the screen handles the entry as it would when a user moves on;
        // settle() lets that handling finish.
        QTest::keyClick(box, Qt::Key_Tab);
        test::settle();
        // The box must show exactly what was typed. A box that is no longer visible afterwards is
        // accepted without reading its text.
        return box->text() == text || !box->isVisible();
    }

    // What step 6 shows against what pelgo-size gives for the case.
    static void compareResults(WizardDriver& wizard, const json& sizingCase)
    {
        auto* results = qobject_cast<frmEtapa6*>(wizard.screen(6));
        QVERIFY(results && results->isVisible());
        // The same case goes through runCase and resultJson. A tool result that is not ok fails
        // with the whole JSON dumped.
        const json tool = pelgo::size::resultJson(pelgo::size::runCase(sizingCase));
        QVERIFY2(tool["ok"].get<bool>(), tool.dump().c_str());
        // Index 0 is the voltage ramp and index 1 the current limit, matching the "(0)" and "(1)"
        // suffixes of the step 6 labels.
        const char* const methods[] = {"voltage_ramp", "current_limit"};
        for (int i = 0; i < 2; ++i) {
            const json& m = tool["results"][methods[i]];
            const auto text = [&](const char* name) {
                return results->findChild<QLabel*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i))->text();
            };
            QCOMPARE(text("lblModelo"), qs(m["model"]));
            // Each figure is formatted by shown() and given its unit, so a pedestal of 44 must
            // read "44 %".
            QCOMPARE(text("lblPedestalTencao"), qs(pelgo::wizard::shown(m["setting_percent"].get<double>())) + " %");
            QCOMPARE(text("lblTempoAceleracao"), qs(pelgo::wizard::shown(m["time_s"].get<double>())) + " s");
            QCOMPARE(text("lblCorrenteEficazPartida"), qs(pelgo::wizard::shown(m["rms_current_a"].get<double>())) + " A");
        }
    }

    // Imposes a value on step 7 or 8 by typing it, and returns to step 6.
    static void impose(WizardDriver& wizard, int step, double value)
    {
        // imgbtRed(0) leads to step 7 and imgbtRed(1) to step 8. Calcular must bring step 6 back;
        // if not, the message the wizard shows is printed.
        wizard.click(QStringLiteral("imgbtRed(%1)").arg(step - 7));
        QCOMPARE(wizard.shown(), wizard.screen(step));
        QVERIFY(wizard.type(step == 7 ? QStringLiteral("txtNovoPedestalTensao") : QStringLiteral("txtNovaLimitacaoCorrente"),
                            qs(pelgo::wizard::shown(value))));
        wizard.click(QStringLiteral("imgbtCalcular"));
        QVERIFY2(wizard.shown() == wizard.screen(6), qPrintable(wizard.message()));
    }

private slots:
    void everyExampleByClicksAndTyping_data()
    {
        QTest::addColumn<QString>("example");
        for (const char* name : {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyExampleByClicksAndTyping()
    {
        QFETCH(QString, example);
        // Missing sections default to empty objects, so member() finds none of their keys and
        // every pick and type on them succeeds untouched.
        json sizingCase = test::exampleCase(ss(example));
        const json motor = sizingCase.value("motor", json::object());
        const json load = sizingCase.value("load", json::object());
        const json installation = sizingCase.value("installation", json::object());

        WizardDriver wizard;
        QVERIFY(wizard.startAt1(qs(sizingCase["language"].get<std::string>()), qs(sizingCase["market"].get<std::string>())));

        // Step 1; the line is given by its code, which the list does not show.
        if (const json* line = member(motor, "line")) {
            // The line list shows names, not codes, so the index comes from Etapa1's lines on the
            // wizard's own record. It is the last line whose code reads as the case's number; pick
            // fails if that index is outside the list.
            const pelgo::wizard::Etapa1 probe(wizard.mdi().pelgo());
            const int index = probe.lines().findLast([&](const std::string&, const pelgo::wizard::MotorLine& l) {
                return pelgo::parseRegional(l.code) == line->get<double>();
            });
            QVERIFY(pick(wizard, QStringLiteral("cmbTipoMotor"), index));
        }
        QVERIFY(pick(wizard, QStringLiteral("cmbNumeroPolos"), motor, "poles"));
        QVERIFY(pick(wizard, QStringLiteral("cmbCategoria"), motor, "category"));
        QVERIFY(pick(wizard, QStringLiteral("cmbTensaoNominal"), motor, "voltage"));
        QVERIFY(pick(wizard, QStringLiteral("cmbunidadepotencianominal"), motor, "unit"));
        QVERIFY(pick(wizard, QStringLiteral("cmbPotenciaNominal"), motor, "power"));
        // Each step ends with forward(), and the next screen must be the one shown. Otherwise the
        // wizard's message is printed to say why the step was refused.
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(2), qPrintable(wizard.message()));

        QVERIFY(pick(wizard, QStringLiteral("cmbFatorServico"), motor, "service_factor"));
        // The service-factor question is answered only when its list is visible, with the yes or
        // no index that Etapa2 defines.
        if (const json* use = member(motor, "use_service_factor"); use && wizard.list(QStringLiteral("cmbeu"))->isVisible())
            QVERIFY(pick(wizard, QStringLiteral("cmbeu"),
                         use->get<bool>() ? pelgo::wizard::Etapa2::kAnswerYes : pelgo::wizard::Etapa2::kAnswerNo));
        QVERIFY(type(wizard, QStringLiteral("txtTempoRotorBloqueado"), motor, "locked_rotor_time"));
        QVERIFY(type(wizard, QStringLiteral("txtMomentoInerciaJ"), motor, "inertia"));
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(3), qPrintable(wizard.message()));
        // Step 3 is passed as it opens; no case field sets anything on it.
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(4), qPrintable(wizard.message()));

        QVERIFY(pick(wizard, QStringLiteral("cmbTipoCarga"), load, "type"));
        QVERIFY(type(wizard, QStringLiteral("txtReferenciaAplicacao"), load, "reference"));
        QVERIFY(pick(wizard, QStringLiteral("cmbUnidadeInercia"), load, "inertia_unit"));
        QVERIFY(type(wizard, QStringLiteral("txtInerciaEixoMotor"), load, "inertia"));
        QVERIFY(pick(wizard, QStringLiteral("cmbNumeroPartidasHora"), load, "starts_per_hour"));
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(5), qPrintable(wizard.message()));

        QVERIFY(pick(wizard, QStringLiteral("cmbUnidadeAltitude"), installation, "altitude_unit"));
        QVERIFY(pick(wizard, QStringLiteral("cmbAltitude"), installation, "altitude"));
        QVERIFY(pick(wizard, QStringLiteral("cmbUnidadeTemperatura"), installation, "temperature_unit"));
        QVERIFY(pick(wizard, QStringLiteral("cmbTemperatura"), installation, "temperature"));
        QVERIFY(pick(wizard, QStringLiteral("cmbTensaoRedeTrifasica"), installation, "supply_voltage"));
        QVERIFY(pick(wizard, QStringLiteral("cmbQuedaTensaoPartida"), installation, "voltage_drop"));
        QVERIFY(pick(wizard, QStringLiteral("cmbTensaoComando"), installation, "control_voltage"));
        QVERIFY(pick(wizard, QStringLiteral("cmbLigacaoMotor"), installation, "connection"));
        // A true bypass picks entry 1 and a false one entry 0.
        if (const json* byPass = member(installation, "bypass"))
            QVERIFY(pick(wizard, QStringLiteral("cmbByPass"), byPass->get<bool>() ? 1 : 0));
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(6), qPrintable(wizard.message()));
        compareResults(wizard, sizingCase);
        // A QVERIFY inside compareResults only leaves that helper, so the test asks whether it
        // failed and stops here.
        if (QTest::currentTestFailed())
            return;

        // A higher pedestal, then a higher current limit, each sized again.
        const auto shownSetting = [&](int index) {
            // The label reads like "44 %". The part before the first blank is read regionally, so
            // index 0 gives the ramp's pedestal and index 1 the current limit.
            const QString text = wizard.screen(6)->findChild<QLabel*>(QStringLiteral("lblPedestalTencao(%1)").arg(index))->text();
            return pelgo::regionalValue(ss(text.section(QLatin1Char(' '), 0, 0)));
        };
        // The new pedestal is 5 points above the shown one, capped at 99: 44 becomes 49, while 96
        // becomes 99.
        const double pedestal = std::min(shownSetting(0) + 5, 99.0);
        impose(wizard, 7, pedestal);
        // The case carries the imposed value, so runCase sizes exactly what the screen was given.
        sizingCase["pedestal"] = pedestal;
        compareResults(wizard, sizingCase);
        if (QTest::currentTestFailed())
            return;
        // The current limit gets 10 more with no cap, for example 300 becomes 310.
        const double limit = shownSetting(1) + 10;
        impose(wizard, 8, limit);
        sizingCase["current_limit"] = limit;
        compareResults(wizard, sizingCase);
    }
};

PELGO_SHELL_TEST_MAIN(ResultsPathTest)
#include "results_path_test.moc"
