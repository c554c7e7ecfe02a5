// Steps 1 to 5 driven through their widgets: the defaults at load, the lists
// that refill, the checks in their order with the catalogue's messages, the
// charts, forward and back, the keyboard, and the layout in every language.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/WizardDriver.h"

#include "charts/PictureBox.h"
#include "screens/frmInicio.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"

#include <QLabel>
#include <QTextEdit>

#include <locale>
#include <stdexcept>

using namespace pelgo::app;
using pelgo::app::test::WizardDriver;
using pelgo::app::test::settle;

namespace {

// Loads a new catalogue for each call and returns the tag's text in that section, so the expected
// messages come from the same data files as the wizard's messages and are not typed into the
// tests.
QString catalogueText(const QString& language, const char* section, const char* tag)
{
    pelgo::clsPelgo_Geral catalogue;
    catalogue.CarregaXML(language.toStdString(), section);
    return QString::fromStdString(catalogue.GetTextosPelgo(tag));
}

// The number of pixels of a colour in a picture box's drawing.
int pixelsOf(const PictureBox* box, QRgb colour)
{
    // Both the pixel and the colour are masked to their low 24 bits, so alpha is ignored. For
    // example, the opaque pixel 0xFF0000FF counts as kBlue (0x0000FF).
    const QImage& image = box->image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return count;
}

// These colours carry no alpha. pixelsOf compares only the red, green and blue parts.
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kRed = 0xFF0000;


} // namespace

// Each test creates its own WizardDriver, and the data edits made by DataCopy last only for the
// test that makes them.
class InputScreensTest : public QObject {
    Q_OBJECT

    // Steps 1 to 3 with the defaults and a power chosen: step `last` is shown.
    static bool goTo(WizardDriver& wizard, int last, const QString& language = QStringLiteral("ENG"),
                     const QString& market = QStringLiteral("IEC"))
    {
        // The helper starts at step 1, picks the fourth power in the list, and then presses
        // forward last-1 times. For example, last = 3 goes 1→2 and then 2→3. It gives false if the
        // list has fewer than four powers, or if any forward fails to show the next screen.
        if (!wizard.startAt1(language, market))
            return false;
        QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
        if (!powers || powers->count() < 4 || !wizard.choose(QStringLiteral("cmbPotenciaNominal"), powers->itemText(3)))
            return false;
        // After each forward, the shown screen must be the one for step+1. A refusal from a check
        // stops the walk here.
        for (int step = 1; step < last; ++step) {
            wizard.forward();
            if (wizard.shown() != wizard.screen(step + 1))
                return false;
        }
        return true;
    }

private slots:
    void step1LoadsTheMarketDefaultsAndRefillsThePowers()
    {
        WizardDriver wizard;
        QVERIFY(wizard.startAt1(QStringLiteral("ENG"), QStringLiteral("IEC")));
        // Every one of these lists must have a selection after loading. The name passed to
        // QVERIFY2 tells which list failed.
        for (const char* name : {"cmbTipoMotor", "cmbNumeroPolos", "cmbCategoria", "cmbTensaoNominal",
                                 "cmbunidadepotencianominal"})
            QVERIFY2(wizard.list(QLatin1String(name))->currentIndex() >= 0, name);
        QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
        QVERIFY(powers->count() > 0);
        // Powers start with none chosen, so forward has to be refused until one is picked.
        QCOMPARE(powers->currentIndex(), -1);
        QCOMPARE(wizard.control<QLabel>(QStringLiteral("lblNorma"))->text(),
                 QString::fromStdString(wizard.mdi().pelgo().Norma()));
        QVERIFY(wizard.control<QLabel>(QStringLiteral("lblFrequenciaNominal"))->text().endsWith(QStringLiteral(" Hz")));

        // No power chosen: the catalogue's message, the focus on the list, no step 2.
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(1));
        QCOMPARE(wizard.message(), catalogueText(QStringLiteral("ENG"), "CONSISTEETAPA1", "MP_POTENCIANOMINAL"));
        QCOMPARE(QApplication::focusWidget(), powers);

        // Another unit refills the powers and chooses none.
        powers->setCurrentIndex(2);
        // The power texts in the first unit are kept here so that the refill can be detected after
        // the unit changes.
        const QStringList before = [&] {
            QStringList texts;
            for (int i = 0; i < powers->count(); ++i)
                texts << powers->itemText(i);
            return texts;
        }();
        QComboBox* units = wizard.list(QStringLiteral("cmbunidadepotencianominal"));
        QVERIFY(units->count() > 1);
        // The other unit is index 1 when the current one is 0, and index 0 otherwise. Since there
        // are at least two units, this is always a change.
        units->setCurrentIndex(units->currentIndex() == 0 ? 1 : 0);
        QCOMPARE(powers->currentIndex(), -1);
        QVERIFY(powers->count() > 0);
        // A different last entry shows that the list was refilled in the new unit and not just
        // cleared.
        QVERIFY(powers->itemText(powers->count() - 1) != before.last());

        // A line of another frequency changes the frequency label.
        QLabel* frequency = wizard.control<QLabel>(QStringLiteral("lblFrequenciaNominal"));
        // The frequency shown for the current motor line, such as "60 Hz".
        const QString first = frequency->text();
        QComboBox* lines = wizard.list(QStringLiteral("cmbTipoMotor"));
        bool changed = false;
        // Tries each line in turn and stops at the first one whose frequency differs from the one
        // at load.
        for (int i = 0; i < lines->count() && !changed; ++i) {
            lines->setCurrentIndex(i);
            changed = frequency->text() != first;
        }
        QVERIFY2(changed, "the data offer lines of one frequency only");
        // The part of the label before the first space is its number. The name of the chosen line
        // must contain it.
        QVERIFY(lines->currentText().contains(frequency->text().section(QLatin1Char(' '), 0, 0)));
    }

    // Each row sets one field to one bad value and leaves the rest at the defaults goTo produced.
    // The row then names the catalogue tag of the message that is expected. Both 0.39 and 1 are
    // refused for the power factor.
    void step2ChecksEachFieldInOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tag");
        QTest::newRow("power factor empty") << "txtFatorPotencia" << "" << "MP_FATORPOTENCIA";
        QTest::newRow("power factor not a number") << "txtFatorPotencia" << "abc" << "MN_FATORPOTENCIA";
        QTest::newRow("power factor below 0.4") << "txtFatorPotencia" << "0.39" << "MF_FATORPOTENCIA";
        QTest::newRow("power factor 1") << "txtFatorPotencia" << "1" << "MF_FATORPOTENCIA";
        QTest::newRow("efficiency below 45") << "txtRendimento" << "44" << "MF_RENDIMENTO";
        QTest::newRow("current far above") << "txtCorrenteNominal" << "100000" << "MF_CORRENTENOMINAL";
        QTest::newRow("locked-rotor time 1 s") << "txtTempoRotorBloqueado" << "1" << "MF_TEMPOROTORBLOQUEADO";
        QTest::newRow("inertia empty") << "txtMomentoInerciaJ" << "" << "MP_MOMENTOINERCIA";
    }
    void step2ChecksEachFieldInOrder()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, tag);
        WizardDriver wizard;
        QVERIFY(goTo(wizard, 2));
        QVERIFY(wizard.type(field, typed));
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(2));
        // The expected text comes from section CONSISTEETAPA2 for English, the language goTo uses
        // by default.
        const QString rule = catalogueText(QStringLiteral("ENG"), "CONSISTEETAPA2", qPrintable(tag));
        // The current's refusal also gives its band in amperes.
        if (tag == QLatin1String("MF_CORRENTENOMINAL"))
            QVERIFY2(wizard.message().startsWith(rule + QStringLiteral(" (")) && wizard.message().endsWith(QStringLiteral(" A)")),
                     qPrintable(wizard.message()));
        else
            QCOMPARE(wizard.message(), rule);
        // The refused field gets the focus with all of its text selected.
        QLineEdit* box = wizard.box(field);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), box->text());
    }

    // Typing a power factor recomputes the current from it. At 0.5 the current rises above the
    // table's value.
    void step2RecomputesTheCurrentAndAsksAboutTheServiceFactor()
    {
        WizardDriver wizard;
        QVERIFY(goTo(wizard, 2));
        QLineEdit* current = wizard.box(QStringLiteral("txtCorrenteNominal"));
        const QString tableCurrent = current->text();
        const QString tablePowerFactor = wizard.box(QStringLiteral("txtFatorPotencia"))->text();
        QVERIFY(wizard.type(QStringLiteral("txtFatorPotencia"), QStringLiteral("0.5")));
        QVERIFY(current->text() != tableCurrent);
        QVERIFY(current->text().toDouble() > tableCurrent.toDouble());
        // The table's current goes back in first, so that the later check shows that restoring the
        // table's power factor leaves that current untouched.
        QVERIFY(wizard.type(QStringLiteral("txtCorrenteNominal"), tableCurrent));
        // Typing the table's value back leaves the current as it is.
        QVERIFY(wizard.type(QStringLiteral("txtFatorPotencia"), tablePowerFactor));
        QCOMPARE(current->text(), tableCurrent);

        QComboBox* factors = wizard.list(QStringLiteral("cmbFatorServico"));
        QComboBox* question = wizard.list(QStringLiteral("cmbeu"));
        QVERIFY(!question->isVisible());
        // Finds the first service factor that shows the question list. Which factors ask depends
        // on the data, hence the search.
        int asking = -1;
        for (int i = 0; i < factors->count() && asking < 0; ++i) {
            factors->setCurrentIndex(i);
            if (question->isVisible())
                asking = i;
        }
        QVERIFY2(asking >= 0, "no service factor asks");
        // At index 0 the question has no answer yet, so forward is refused with the
        // MR_FATORSERVICO message and the focus goes to the question.
        QCOMPARE(question->currentIndex(), 0);
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(2));
        QCOMPARE(wizard.message(), catalogueText(QStringLiteral("ENG"), "CONSISTEETAPA2", "MR_FATORSERVICO"));
        QCOMPARE(QApplication::focusWidget(), question);
        // "No" hides the question and goes back to the first factor.
        question->setCurrentIndex(2);
        QVERIFY(!question->isVisible());
        QCOMPARE(factors->currentIndex(), 0);
        // "Yes" keeps the factor, and forward stores it.
        factors->setCurrentIndex(asking);
        question->setCurrentIndex(1);
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(3));
        // The stored factor, written by QString::number, must read exactly like the list's text,
        // such as "1.15".
        QCOMPARE(QString::number(wizard.mdi().pelgo().FatorServico()), factors->itemText(asking));
    }

    // On arrival, step 3 fills both rows of points and draws both curves. More than 50 pixels of
    // each colour counts as a drawn curve.
    void step3EstimatesDrawsAndChecksTheGrid()
    {
        WizardDriver wizard;
        QVERIFY(goTo(wizard, 3));
        auto* chart = wizard.control<PictureBox>(QStringLiteral("Picture1"));
        QVERIFY(!wizard.box(QStringLiteral("txtCCN(0)"))->text().isEmpty());
        QVERIFY(!wizard.box(QStringLiteral("txtIIN(10)"))->text().isEmpty());
        QVERIFY(pixelsOf(chart, kBlue) > 50);
        QVERIFY(pixelsOf(chart, kRed) > 50);

        // A point that is not a number: axes without curves, and forward names it.
        QVERIFY(wizard.type(QStringLiteral("txtCCN(5)"), QStringLiteral("x")));
        QVERIFY(pixelsOf(chart, kRed) < 20); // the legend's marker only
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(3));
        QCOMPARE(wizard.message(), catalogueText(QStringLiteral("ENG"), "CONSISTEETAPA3", "MN_CCN50"));
        QCOMPARE(QApplication::focusWidget(), wizard.box(QStringLiteral("txtCCN(5)")));

        // New values replace every point when the field is left.
        QVERIFY(wizard.type(QStringLiteral("txtConjugadoMaximo"), QStringLiteral("2.6")));
        // Leaving the breakdown torque field estimates every point again. The "x" is replaced by a
        // positive number and the red curve comes back.
        QVERIFY(wizard.box(QStringLiteral("txtCCN(5)"))->text().toDouble() > 0);
        QVERIFY(pixelsOf(chart, kRed) > 50);
        // The estimate button does the same.
        QVERIFY(wizard.type(QStringLiteral("txtIIN(0)"), QStringLiteral("9")));
        wizard.click(QStringLiteral("imgbtEstimar"));
        // Estimating overwrites the 9 that was typed, so hand-entered points do not survive it.
        QVERIFY(wizard.box(QStringLiteral("txtIIN(0)"))->text() != QStringLiteral("9"));

        // 10.01 is refused and 10 is then accepted, so the locked-rotor current's upper limit of
        // 10 is inclusive.
        QVERIFY(wizard.type(QStringLiteral("txtCorrenteRotorBloqueado"), QStringLiteral("10.01")));
        wizard.forward();
        QCOMPARE(wizard.message(), catalogueText(QStringLiteral("ENG"), "CONSISTEETAPA3", "MF_CORRENTEROTORBLOQUEADO"));
        QVERIFY(wizard.type(QStringLiteral("txtCorrenteRotorBloqueado"), QStringLiteral("10")));
        const QString point = wizard.box(QStringLiteral("txtCCN(3)"))->text();
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(4));
        // The record keeps the points as one "|"-separated string. Item 3 must be the text that
        // was in field txtCCN(3).
        QCOMPARE(QString::fromStdString(wizard.mdi().pelgo().CCn()).split(QLatin1Char('|')).value(3), point);
    }

    void step4ReloadsTheLoadTypeAndConvertsTheInterval()
    {
        WizardDriver wizard;
        QVERIFY(goTo(wizard, 4));
        QComboBox* types = wizard.list(QStringLiteral("cmbTipoCarga"));
        // Step 4 opens on load type 1. Its remark is shown as the message and its curve as blue
        // pixels.
        QCOMPARE(types->currentIndex(), 1);
        QVERIFY(!wizard.message().isEmpty()); // the load type's remark
        QVERIFY(pixelsOf(wizard.control<PictureBox>(QStringLiteral("picGrafico")), kBlue) > 50);
        const QString remark = wizard.message();
        const QString curve = wizard.box(QStringLiteral("fltCCN(10)"))->text();
        QVERIFY(wizard.type(QStringLiteral("fltCCN(10)"), QStringLiteral("77")));
        // Choosing another type and then type 1 again reloads the remark and the curve from the
        // data, so the 77 typed into the curve is lost.
        types->setCurrentIndex(0);
        QVERIFY(wizard.message() != remark);
        types->setCurrentIndex(1);
        QCOMPARE(wizard.message(), remark);
        QCOMPARE(wizard.box(QStringLiteral("fltCCN(10)"))->text(), curve);

        // 10 starts an hour are 6 minutes apart, or 360 seconds.
        QVERIFY(wizard.choose(QStringLiteral("cmbUnidadeIntervaloPartidas"), QStringLiteral("min")));
        QVERIFY(wizard.choose(QStringLiteral("cmbNumeroPartidasHora"), QStringLiteral("10")));
        QLineEdit* interval = wizard.box(QStringLiteral("txtIntervaloPartidas"));
        QCOMPARE(interval->text(), QStringLiteral("6"));
        // Changing the unit converts the shown interval (6 min is 360 s) and leaves the number of
        // starts as it is.
        QVERIFY(wizard.choose(QStringLiteral("cmbUnidadeIntervaloPartidas"), QStringLiteral("s")));
        QCOMPARE(interval->text(), QStringLiteral("360"));
        QVERIFY(wizard.choose(QStringLiteral("cmbUnidadeIntervaloPartidas"), QStringLiteral("min")));
        QCOMPARE(interval->text(), QStringLiteral("6"));

        // With 10 starts an hour giving 6 minutes, an interval of 7 is refused and the focus goes
        // to the interval field. Typing 6 back passes.
        QVERIFY(wizard.type(QStringLiteral("txtIntervaloPartidas"), QStringLiteral("7")));
        wizard.forward();
        QCOMPARE(wizard.message(), catalogueText(QStringLiteral("ENG"), "CONSISTEETAPA4", "MI_NUMEROPARTIDA"));
        QCOMPARE(QApplication::focusWidget(), interval);
        QVERIFY(wizard.type(QStringLiteral("txtIntervaloPartidas"), QStringLiteral("6")));
        // 39.9 is refused and 40 passes, so 40 is the inclusive minimum of the utilisation factor.
        QVERIFY(wizard.type(QStringLiteral("txtFatorUtilizacao"), QStringLiteral("39.9")));
        wizard.forward();
        QCOMPARE(wizard.message(), catalogueText(QStringLiteral("ENG"), "CONSISTEETAPA4", "MF_MINIMOACEITAVEL40"));
        // Another inertia unit empties the inertia, which forward then asks for.
        QVERIFY(wizard.type(QStringLiteral("txtFatorUtilizacao"), QStringLiteral("40")));
        QComboBox* inertiaUnits = wizard.list(QStringLiteral("cmbUnidadeInercia"));
        const int inertiaUnit = inertiaUnits->currentIndex();
        const QString inertia = wizard.box(QStringLiteral("txtInerciaEixoMotor"))->text();
        // Any other inertia unit clears the inertia field instead of converting it, and forward
        // then asks for the value.
        inertiaUnits->setCurrentIndex(inertiaUnit == 0 ? 1 : 0);
        QCOMPARE(wizard.box(QStringLiteral("txtInerciaEixoMotor"))->text(), QString());
        wizard.forward();
        QCOMPARE(wizard.message(), catalogueText(QStringLiteral("ENG"), "CONSISTEETAPA4", "MP_INERCIACARGA"));
        // The original unit and value are put back before forward, so that only the application
        // reference is new.
        inertiaUnits->setCurrentIndex(inertiaUnit);
        QVERIFY(wizard.type(QStringLiteral("txtInerciaEixoMotor"), inertia));
        QVERIFY(wizard.type(QStringLiteral("txtReferenciaAplicacao"), QStringLiteral("P-101")));
        wizard.forward();
        QVERIFY2(wizard.shown() == wizard.screen(5), qPrintable(wizard.message()));
        QCOMPARE(QString::fromStdString(wizard.mdi().pelgo().ReferenciaAplicacao()), QStringLiteral("P-101"));
        // The load type's remark is stored in the record as its important observations.
        QCOMPARE(QString::fromStdString(wizard.mdi().pelgo().ObservacoesImportantes()), remark);
    }

    // The altitude list keeps its position when the unit changes: entry 2 reads 2000 in metres and
    // 6562 in feet, and the record stores the metre value, 2000, either way.
    void step5KeepsThePositionAndChecksTheSupply()
    {
        WizardDriver wizard;
        QVERIFY(goTo(wizard, 5));
        QComboBox* altitudes = wizard.list(QStringLiteral("cmbAltitude"));
        altitudes->setCurrentIndex(2);
        QCOMPARE(altitudes->currentText(), QStringLiteral("2000"));
        QVERIFY(wizard.choose(QStringLiteral("cmbUnidadeAltitude"), QStringLiteral("ft")));
        QCOMPARE(altitudes->currentIndex(), 2);
        QCOMPARE(altitudes->currentText(), QStringLiteral("6562"));

        QComboBox* supply = wizard.list(QStringLiteral("cmbTensaoRedeTrifasica"));
        // The supply list starts at the motor's rated voltage. The entry just below it is refused
        // with MV_TENSAOSELECIONADA, but this is only tried when such an entry exists.
        const int rated = supply->currentIndex();
        QVERIFY(rated >= 0);
        QCOMPARE(supply->currentText().toInt(), static_cast<int>(wizard.mdi().pelgo().TensaoNominal()));
        if (rated > 0) {
            supply->setCurrentIndex(rated - 1);
            wizard.forward();
            QCOMPARE(wizard.shown(), wizard.screen(5));
            QCOMPARE(wizard.message(), catalogueText(QStringLiteral("ENG"), "CONSISTEETAPA5", "MV_TENSAOSELECIONADA"));
            QCOMPARE(QApplication::focusWidget(), supply);
            supply->setCurrentIndex(rated);
        }
        wizard.forward();
        QVERIFY(wizard.shown() != wizard.screen(5));
        QCOMPARE(wizard.mdi().pelgo().Altitudem(), 2000); // 6562 ft
        // After step 5 is accepted, the router's next form is 6.
        QCOMPARE(wizard.router().NextForm(), 6);
    }

    // Back shows step 2 again with what was typed in it, and it destroys step 3. Forward then
    // builds a new step 3, so the 1.11 typed there is gone.
    void backKeepsTheEarlierEntriesAndForgetsTheLaterScreen()
    {
        WizardDriver wizard;
        QVERIFY(goTo(wizard, 2));
        QVERIFY(wizard.type(QStringLiteral("txtTempoRotorBloqueado"), QStringLiteral("12")));
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(3));
        QVERIFY(wizard.type(QStringLiteral("txtCCN(2)"), QStringLiteral("1.11")));
        wizard.back();
        QCOMPARE(wizard.shown(), wizard.screen(2));
        QCOMPARE(wizard.screen(3), nullptr);
        QCOMPARE(wizard.box(QStringLiteral("txtTempoRotorBloqueado"))->text(), QStringLiteral("12"));
        wizard.forward();
        QVERIFY(wizard.box(QStringLiteral("txtCCN(2)"))->text() != QStringLiteral("1.11"));
    }

    void enterGoesForwardAndEscapeGoesBack()
    {
        WizardDriver wizard;
        QVERIFY(goTo(wizard, 2));
        QLineEdit* powerFactor = wizard.box(QStringLiteral("txtFatorPotencia"));
        powerFactor->setFocus();
        // Enter in a field counts as forward, and here it reaches step 3.
        QTest::keyClick(powerFactor, Qt::Key_Return);
        settle();
        QCOMPARE(wizard.shown(), wizard.screen(3));
        // Leaving from a field with a focus handler: the screen goes, nothing runs on it.
        QLineEdit* breakdown = wizard.box(QStringLiteral("txtConjugadoMaximo"));
        breakdown->setFocus();
        QTest::keyClick(breakdown, Qt::Key_Escape);
        settle();
        // Escape in a field with a focus handler goes back without that handler running on the
        // screen that is leaving.
        QCOMPARE(wizard.shown(), wizard.screen(2));
        // The tab order follows the screen.
        powerFactor->setFocus();
        QWidget* next = powerFactor->nextInFocusChain();
        // Skips widgets that take no focus from Tab, so the comparison is with the next stop the
        // user actually reaches.
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next, wizard.box(QStringLiteral("txtRendimento")));
    }

    void aCommaLocaleWorksEndToEnd()
    {
        // The guard is held in a unique_ptr so that it can be built inside the try and still live
        // until the test returns. A locale that is missing throws, and the test is skipped.
        std::unique_ptr<test::LocaleGuard> comma;
        try {
            comma = std::make_unique<test::LocaleGuard>("pt_BR.UTF-8");
        } catch (const std::runtime_error&) {
            QSKIP("the pt_BR.UTF-8 locale is not installed");
        }
        WizardDriver wizard;
        QVERIFY(goTo(wizard, 2, QStringLiteral("POR"), QStringLiteral("BR")));
        // In Portuguese, with a comma locale, the default power factor is shown with a comma.
        QVERIFY(wizard.box(QStringLiteral("txtFatorPotencia"))->text().contains(QLatin1Char(',')));
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(3));
        QVERIFY(wizard.type(QStringLiteral("txtConjugadoMaximo"), QStringLiteral("2,6")));
        QVERIFY(wizard.type(QStringLiteral("txtCCN(4)"), QStringLiteral("1,5")));
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(4));
        // Values typed with a comma are stored as they were typed: "1,5" in the points and "2,6
        // pu" for the breakdown torque.
        QCOMPARE(QString::fromStdString(wizard.mdi().pelgo().CCn()).split(QLatin1Char('|')).value(4), QStringLiteral("1,5"));
        QCOMPARE(QString::fromStdString(wizard.mdi().pelgo().ConjugadoMaximo()), QStringLiteral("2,6 pu"));
    }

    // A step that cannot start tells the user and shows the previous step
    // again with its entries; nothing crashes.
    void aStepThatCannotStartFallsBack_data()
    {
        // Each row names a data file, the text to replace in it, the replacement, and the step
        // that should then fail to start.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("step");
        QTest::newRow("no load types in the language") << "Carga.xml" << "<ENG>" << "<ENX>" << 4;
        QTest::newRow("estimate picture missing") << "Textos_pagina_pelgo.xml" << "bt_estimar_eng.png" << "bt_none.png" << 3;
    }
    void aStepThatCannotStartFallsBack()
    {
        QFETCH(QString, file);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, step);
        test::DataCopy data;
        QVERIFY(data.edit(file.toStdString(), from.toStdString(), to.toStdString()));
        // The closing tag of a renamed element follows it.
        const QString closing = QStringLiteral("</") + from.mid(1);
        if (from.startsWith(QLatin1Char('<')) && from.endsWith(QLatin1Char('>')))
            QVERIFY(data.edit(file.toStdString(), closing.toStdString(), (QStringLiteral("</") + to.mid(1)).toStdString()));
        test::MessageRecorder messages;
        WizardDriver wizard;
        // The walk stops one step short. For example, step 4 reaches step 3, and the forward below
        // tries to open step 4.
        QVERIFY(goTo(wizard, step - 1));
        wizard.forward();
        settle();
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(!messages.messages.first().isEmpty());
        // Exactly one message, no screen at the failing step, and the previous step shown again.
        QCOMPARE(wizard.screen(step), nullptr);
        QCOMPARE(wizard.shown(), wizard.screen(step - 1));
    }

    // A list that its data file leaves empty could only be refused, which the
    // user cannot mend: the step does not start and the message names the file.
    void anEmptyListIsADataError()
    {
        test::DataCopy data;
        // Both the opening and the closing <m> tags are renamed so that the file stays well formed
        // while that list is left empty.
        QVERIFY(data.edit("Altitude.xml", "<m>", "<mx>"));
        QVERIFY(data.edit("Altitude.xml", "</m>", "</mx>"));
        test::MessageRecorder messages;
        WizardDriver wizard;
        // The walk reaches step 4. Forward then tries to open step 5, whose altitude list comes
        // from this file.
        QVERIFY(goTo(wizard, 4));
        wizard.forward();
        settle();
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.messages.first().contains(QStringLiteral("Altitude.xml")), qPrintable(messages.messages.first()));
        QCOMPARE(wizard.screen(5), nullptr);
        QCOMPARE(wizard.shown(), wizard.screen(4));
    }

    // Each row is one language with one of its markets. Every screen is checked for clipped text
    // in that pair.
    void everyCaptionAndValueFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("market");
        QTest::newRow("POR BR") << QStringLiteral("POR") << QStringLiteral("BR");
        QTest::newRow("ENG U") << QStringLiteral("ENG") << QStringLiteral("U");
        QTest::newRow("ENG IEC") << QStringLiteral("ENG") << QStringLiteral("IEC");
        QTest::newRow("ESP LA") << QStringLiteral("ESP") << QStringLiteral("LA");
    }
    void everyCaptionAndValueFits()
    {
        QFETCH(QString, language);
        QFETCH(QString, market);
        WizardDriver wizard;
        // The language and opening screens on the way.
        auto* inicio = qobject_cast<frmInicio*>(wizard.screen(-1));
        // Both lists are set by their data codes and not by their positions, so the row's language
        // and market are picked whatever order the lists use.
        inicio->idiomas()->setCurrentIndex(inicio->idiomas()->findData(language));
        inicio->mercados()->setCurrentIndex(inicio->mercados()->findData(market));
        // An empty list passes. Otherwise, the names of the clipped controls are joined line by
        // line into the failure message.
        QStringList clippedBefore = test::clippedControls(*inicio);
        QVERIFY2(clippedBefore.isEmpty(), qPrintable(clippedBefore.join(QLatin1Char('\n'))));
        wizard.forward();
        clippedBefore = test::clippedControls(*wizard.screen(0));
        QVERIFY2(clippedBefore.isEmpty(), qPrintable(clippedBefore.join(QLatin1Char('\n'))));
        // The access button leads from the opening screen to step 1, where a power is picked so
        // that forward can pass.
        wizard.click(QStringLiteral("imgAcessar"));
        QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
        QVERIFY(wizard.choose(QStringLiteral("cmbPotenciaNominal"), powers->itemText(3)));
        // Each step is checked and then left with forward. This relies on the defaults passing
        // every step's checks, as goTo does.
        for (int step = 1; step <= 5; ++step) {
            QCOMPARE(wizard.shown(), wizard.screen(step));
            if (step == 4) {
                // Every load type, with its remark and curve.
                QComboBox* types = wizard.list(QStringLiteral("cmbTipoCarga"));
                // Every load type changes the remark and the curve, so each one is checked for
                // fit. Type 1, the default, is chosen again so that the rest of the run matches
                // the other tests.
                for (int i = 0; i < types->count(); ++i) {
                    types->setCurrentIndex(i);
                    const QStringList clipped = test::clippedControls(*wizard.shown());
                    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
                }
                types->setCurrentIndex(1);
            }
            const QStringList clipped = test::clippedControls(*wizard.shown());
            QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step) + clipped.join(QLatin1Char('\n'))));
            wizard.forward();
        }
    }
};

PELGO_SHELL_TEST_MAIN(InputScreensTest)
#include "input_screens_test.moc"
