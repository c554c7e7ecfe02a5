// The results screen of step 6 through its widgets: the figures of a known
// case equal the command-line tool's, availability hides the right buttons
// and links, a failed sizing goes through the dialog to step 1, and every
// exit routes where it should.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/SizedCases.h"
#include "pelgo/test/WizardDriver.h"

#include "pelgo/sizing/ResultJson.h"
#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/frmDialog.h"
#include "kit/frmHelp.h"
#include "screens/frmCalculoEconomia.h"
#include "screens/frmEtapa6.h"
#include "shell/SizingDocument.h"

#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Etapa6.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>

using namespace pelgo::app;
using test::press;
using nlohmann::json;

namespace {

QLabel* label(QWidget* screen, const QString& name)
{
    // Looks a label up by object name; a missing one is named in a warning before null is
    // returned.
    auto* found = screen->findChild<QLabel*>(name);
    if (!found)
        qWarning("no label %s", qPrintable(name));
    return found;
}

// The number at the start of a shown value ("44 %", "8,66 s").
double shownNumber(const QString& text)
{
    const QString number = text.section(QLatin1Char(' '), 0, 0);
    // Reads the figure before the first blank, so "8,66 s" gives 8.66. Text that does not read as
    // a number gives -1e300, which no expected figure equals.
    return pelgo::parseRegional(ss(number)).value_or(-1e300);
}

// Closes the next modal message dialog, keeping its caption and text.
struct DialogCatcher {
    // Filled in once a dialog has been caught; seen stays false until then.
    QString caption;
    QString text;
    bool seen = false;

    void arm()
    {
        // A modal dialog blocks the call that opens it, so the catcher must be armed before that
        // call. It polls every 10 ms until a frmDialog is the active modal widget, then clicks OK.
        // The pending timer holds this catcher, so the catcher must live until a dialog is seen.
        QTimer::singleShot(10, [this] {
            if (auto* dialog = qobject_cast<frmDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                caption = dialog->windowTitle();
                text = dialog->message()->toPlainText();
                dialog->okButton()->click();
            } else {
                arm();
            }
        });
    }
};

} // namespace

// Each test gets a new main window and opens step 6 on a sized record, then reads or presses the
// screen's widgets.
class ResultsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMDI> mdi;

    // Null when step 6 is not open or the router has dropped it.
    frmEtapa6* results() { return qobject_cast<frmEtapa6*>(mdi->router().screen(6)); }

    frmEtapa6* openExample(const std::string& name, pelgo::size::CaseResult* sized = nullptr)
    {
        auto result = test::sizedExample(name);
        // An example that does not size is reported and gives null, so the caller's QVERIFY on the
        // screen fails.
        if (result.outcome != pelgo::size::Outcome::Sized) {
            qWarning("%s does not size: %s", name.c_str(), result.message.c_str());
            return nullptr;
        }
        // The record opens directly on step 6; the sizing result is handed back only when the
        // caller asks for it.
        test::openOnRecord(*mdi, result.record, 6);
        if (sized)
            *sized = std::move(result);
        return results();
    }

private slots:
    void init()
    {
        mdi = std::make_unique<frmMDI>();
        mdi->show();
    }

    void cleanup()
    {
        mdi.reset();
        // settle() lets deleted screens and pending events go before the next test builds its
        // window.
        test::settle();
    }

    void knownCaseShowsTheToolsFigures_data()
    {
        QTest::addColumn<QString>("example");
        for (const char* name : {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void knownCaseShowsTheToolsFigures()
    {
        QFETCH(QString, example);
        pelgo::size::CaseResult sized;
        frmEtapa6* screen = openExample(ss(example), &sized);
        QVERIFY(screen && screen->isVisible());
        // Starting the screen again on the same record must also succeed.
        QCOMPARE(screen->Inicia(), 0);
        const json tool = pelgo::size::resultJson(sized);

        const char* const methods[] = {"voltage_ramp", "current_limit"};
        for (int i = 0; i < 2; ++i) {
            const json& m = tool["results"][methods[i]];
            const QString at = QStringLiteral("(%1)").arg(i);
            QCOMPARE(label(screen, "lblModelo" + at)->text(), qs(m["model"]));
            // Labels 2 and 3 hold the second model of methods 0 and 1. Each sits at the same x as
            // its method's main model and carries its reference as a tooltip.
            QCOMPARE(label(screen, QStringLiteral("lblModelo(%1)").arg(i + 2))->text(), qs(m["model_tarvo06"]));
            QCOMPARE(label(screen, "lblModelo" + at)->toolTip(), qs(m["reference"]));
            QCOMPARE(label(screen, QStringLiteral("lblModelo(%1)").arg(i + 2))->toolTip(), qs(m["reference_tarvo06"]));
            // Figures are compared as numbers read back from the text, using QCOMPARE's fuzzy
            // comparison of doubles.
            QCOMPARE(shownNumber(label(screen, "lblPedestalTencao" + at)->text()), m["setting_percent"].get<double>());
            QCOMPARE(shownNumber(label(screen, "lblTempoAceleracao" + at)->text()), m["time_s"].get<double>());
            QCOMPARE(shownNumber(label(screen, "lblCorrenteEficazPartida" + at)->text()),
                     m["rms_current_a"].get<double>());
            QCOMPARE(label(screen, "lblModelo" + at)->x(), label(screen, QStringLiteral("lblModelo(%1)").arg(i + 2))->x());
        }
        QCOMPARE(label(screen, QStringLiteral("lblData"))->text(), qs(pelgo::todayText()));
        // The warnings notice shows exactly when the tool reports at least one warning.
        QCOMPARE(label(screen, QStringLiteral("lblAvisos"))->isVisible(), !tool["warnings"].empty());

        // Every summary pair, each value right after its caption.
        for (const auto& group : {sized.summary.motor, sized.summary.installation, sized.summary.load}) {
            for (const auto& line : group) {
                QLabel* caption = label(screen, qs("lblT" + line.control));
                QLabel* value = label(screen, qs("lbl" + line.control));
                QVERIFY(caption && value);
                QCOMPARE(caption->text(), qs(line.caption));
                QCOMPARE(value->text(), qs(line.value));
                QCOMPARE(value->x(), caption->x() + caption->width());
                QCOMPARE(value->y(), caption->y());
                QVERIFY2(value->geometry().right() < value->parentWidget()->width(), qPrintable(value->objectName()));
            }
        }
        for (const char* name : {"lblTPedestalTencao(0)", "lblTTempoAceleracao(1)", "lblTModelo(0)"}) {
            const QString captionName = QLatin1String(name);
            QString valueName = captionName;
            // Removing the character at index 3, the T, turns "lblTModelo(0)" into "lblModelo(0)".
            valueName.remove(3, 1); // lblTX -> lblX
            QCOMPARE(label(screen, valueName)->x(), label(screen, captionName)->x() + label(screen, captionName)->width());
        }
        // The record holds what the screen shows.
        QCOMPARE(mdi->pelgo().PedestalTensao(), tool["results"]["voltage_ramp"]["setting_percent"].get<double>());
        QCOMPARE(mdi->pelgo().LimitacaoCorrente(), tool["results"]["current_limit"]["setting_percent"].get<double>());
    }

    void availabilityHidesGraphsAndSavingLinks_data()
    {
        QTest::addColumn<bool>("rampAvailable");
        QTest::addColumn<bool>("limitAvailable");
        QTest::newRow("both") << true << true;
        QTest::newRow("ramp only") << true << false;
        QTest::newRow("limit only") << false << true;
        QTest::newRow("none") << false << false;
    }

    void availabilityHidesGraphsAndSavingLinks()
    {
        QFETCH(bool, rampAvailable);
        QFETCH(bool, limitAvailable);
        frmEtapa6* screen = openExample("pump");
        QVERIFY(screen);
        // The pump's real results are taken from Etapa6 on the window's record. A method marked
        // unavailable loses both its flags and its second model, and takes the not-available text
        // in the record's language.
        const pelgo::wizard::Etapa6 sizing(mdi->pelgo());
        auto ramp = sizing.ramp();
        auto limit = sizing.currentLimit();
        pelgo::clsPelgo_Geral texts;
        texts.CarregaXML(mdi->pelgo().Idioma(), "ETAPA6");
        for (auto* method : {&ramp, &limit}) {
            const bool available = method == &ramp ? rampAvailable : limitAvailable;
            if (!available) {
                method->available = false;
                method->savingsAvailable = false;
                method->model = texts.GetTextosPelgo("MODELONAODISPONIVEL");
                method->modelTarvo06.clear();
            }
        }
        // Hands the screen the edited results, so one sized case covers all four combinations.
        screen->showResults(ramp, limit);

        // isHidden reads each widget's own hidden flag, independent of whether its parents show.
        QCOMPARE(!screen->findChild<ImageButton*>(QStringLiteral("imgGraficoRampaTensao"))->isHidden(), rampAvailable);
        QCOMPARE(!screen->findChild<ImageButton*>(QStringLiteral("imgGraficoLimitacaoCorrente"))->isHidden(),
                 limitAvailable);
        QCOMPARE(!label(screen, QStringLiteral("lblEconomia(0)"))->isHidden(), rampAvailable);
        QCOMPARE(!label(screen, QStringLiteral("lblEconomia(1)"))->isHidden(), limitAvailable);
        // Another setting can always be asked for.
        QVERIFY(!screen->findChild<ImageButton*>(QStringLiteral("imgbtRed(0)"))->isHidden());
        QVERIFY(!screen->findChild<ImageButton*>(QStringLiteral("imgbtRed(1)"))->isHidden());
        const QString notAvailable = qs(texts.GetTextosPelgo("MODELONAODISPONIVEL"));
        QCOMPARE(label(screen, QStringLiteral("lblModelo(0)"))->text() == notAvailable, !rampAvailable);
        QCOMPARE(label(screen, QStringLiteral("lblModelo(1)"))->text() == notAvailable, !limitAvailable);
        // The not-available sentence is shown whole, clear of the card's buttons.
        for (int i = 0; i < 2; ++i) {
            QLabel* model = label(screen, QStringLiteral("lblModelo(%1)").arg(i));
            const auto* red = screen->findChild<ImageButton*>(QStringLiteral("imgbtRed(%1)").arg(i));
            // The model label must end left of the card's Red button, and be tall enough for its
            // text: wrapped at its width, or one line when it does not wrap.
            QVERIFY2(model->geometry().right() < red->geometry().left(), qPrintable(model->text()));
            QVERIFY(model->height() >= (model->wordWrap() ? model->heightForWidth(model->width()) : model->sizeHint().height()));
        }
    }

    void failedSizingShowsTheDialogAndGoesToStepOne()
    {
        auto sized = test::sizedExample("pump");
        // A copy of the sized pump record, changed so that step 6 cannot size it.
        pelgo::clsPelgo record = sized.record;
        // A load far heavier than the motor: no start is possible.
        record.setC("300|300|300|300|300|300|300|300|300|300|300");
        // A known pedestal, checked at the end to show the failed sizing wrote none into the
        // record.
        record.setPedestalTensao(77);
        QSignalSpy opened(&mdi->router(), &frmFundo::opened);
        DialogCatcher dialog;
        // Armed before opening, as the failure dialog is modal and would block the open.
        dialog.arm();
        test::openOnRecord(*mdi, record, 6);
        test::settle();
        QVERIFY(dialog.seen);
        pelgo::clsPelgo_Geral texts;
        texts.CarregaXML("ENG", "ETAPA6");
        // The caption is compared with the English text of IMPORTANTE from the step 6 texts.
        QCOMPARE(dialog.caption, qs(texts.GetTextosPelgo("IMPORTANTE")));
        QVERIFY(!dialog.text.isEmpty());
        // The failure drops step 6 and routes to step 1; the last screen opened must be 1.
        QVERIFY(mdi->router().screen(6) == nullptr);
        QVERIFY(mdi->router().screen(1) && mdi->router().screen(1)->isVisible());
        QCOMPARE(opened.last().first().toInt(), 1);
        QCOMPARE(mdi->pelgo().PedestalTensao(), 77.0); // nothing is copied from a failed sizing
    }

    // Where each button leads, and whether step 6 is kept (hidden) for the
    // way back or dropped to size again.
    void exitsRouteAndKeepOrDropTheScreen_data()
    {
        // control is the button pressed, target the screen that must open, and kept whether step 6
        // survives hidden.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("kept");
        QTest::newRow("new pedestal") << QStringLiteral("imgbtRed(0)") << 7 << false;
        QTest::newRow("new current limit") << QStringLiteral("imgbtRed(1)") << 8 << false;
        QTest::newRow("ramp graphs") << QStringLiteral("imgGraficoRampaTensao") << 11 << true;
        QTest::newRow("limit graphs") << QStringLiteral("imgGraficoLimitacaoCorrente") << 12 << true;
        QTest::newRow("parameters (family 4)") << QStringLiteral("imgbtPara") << 10 << true;
        QTest::newRow("print") << QStringLiteral("imgbtImprimir") << 15 << true;
        QTest::newRow("back") << QStringLiteral("imgbtVoltar") << 5 << false;
        QTest::newRow("start again") << QStringLiteral("imgbtVoltarInicio") << 1 << false;
    }

    void exitsRouteAndKeepOrDropTheScreen()
    {
        QFETCH(QString, control);
        QFETCH(int, target);
        QFETCH(bool, kept);
        frmEtapa6* screen = openExample("pump");
        QVERIFY(screen);
        // The precondition is the pump record's ramp reference, as sized.
        QCOMPARE(mdi->pelgo().NrReferenciaRampaTensao(), std::string("4"));
        QSignalSpy opened(&mdi->router(), &frmFundo::opened);
        // The QPointer turns null when step 6 is deleted, which tells a dropped screen from a kept
        // one.
        QPointer<frmEtapa6> before = screen;
        press(screen, control);
        test::settle();
        // Exactly one screen opens per button.
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.last().first().toInt(), target);
        QCOMPARE(before.data() != nullptr, kept);
        if (kept)
            QVERIFY(before->isHidden());
        QVERIFY(mdi->router().screen(target) && mdi->router().screen(target)->isVisible());
    }

#ifndef PELGO_SANITIZED
    // The help button of steps 6, 7 and 8 opens that step's page.
    void helpOpensTheStepsPage()
    {
        QVERIFY(openExample("pump"));
        // The help page for step 6 is the English one, as the pump case is in English.
        press(results(), QStringLiteral("imgbtAjuda"));
        QVERIFY(mdi->help().page().toLocalFile().endsWith(QStringLiteral("/help/Ajuda_Etapa6_ENG.htm")));
        // Each round opens step 7 or 8 from step 6 and checks its help page. Cancel must bring
        // step 6 back, because the next round presses it again.
        for (int step : {7, 8}) {
            press(results(), QStringLiteral("imgbtRed(%1)").arg(step - 7));
            test::settle();
            press(mdi->router().screen(step), QStringLiteral("imgbtAjuda"));
            QVERIFY(mdi->help().page().toLocalFile().endsWith(QStringLiteral("/help/Ajuda_Etapa%1_ENG.htm").arg(step)));
            press(mdi->router().screen(step), QStringLiteral("imgbtCancelar"));
            test::settle();
        }
    }
#endif

    void backAndStartAgainForgetTheImposedSettings_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("back") << QStringLiteral("imgbtVoltar");
        QTest::newRow("start again") << QStringLiteral("imgbtVoltarInicio");
    }

    void backAndStartAgainForgetTheImposedSettings()
    {
        QFETCH(QString, control);
        auto sized = test::sizedExample("pump");
        pelgo::clsPelgo record = sized.record;
        // The imposed pedestal of 60 and current limit of 500 must be forgotten by both exits.
        record.setNovoPedestalTensao(60);
        record.setNovaLimitacaoCorrente(500);
        // Steps 1 to 5 were passed and are hidden, as after a real run.
        mdi->pelgo() = record;
        // Routing steps 1 to 5 creates each screen, and hiding it leaves it as a finished step
        // would be.
        for (int step = 1; step <= 5; ++step) {
            mdi->router().setNextForm(static_cast<std::int16_t>(step));
            mdi->router().route();
            mdi->router().screen(step)->hide();
        }
        QPointer<WizardScreen> step2 = mdi->router().screen(2);
        QPointer<WizardScreen> step5 = mdi->router().screen(5);
        mdi->router().setNextForm(6);
        mdi->router().route();
        QVERIFY(results());
        // The shown pedestal is at least the imposed 60.
        QVERIFY2(shownNumber(label(results(), QStringLiteral("lblPedestalTencao(0)"))->text()) >= 60,
                 "the imposed pedestal is the start of the search");

        // Start again asks about the sizing first; the user gives it up.
        SizingDocument::setUnsavedQuestion([](const QString&) { return SizingDocument::Answer::Discard; });
        press(results(), control);
        test::settle();
        SizingDocument::setUnsavedQuestion({});
        // Both exits clear the imposed values to 0 and drop step 6.
        QCOMPARE(mdi->pelgo().NovoPedestalTensao(), 0.0);
        QCOMPARE(mdi->pelgo().NovaLimitacaoCorrente(), 0.0);
        QVERIFY(results() == nullptr);
        // Back shows step 5 again with the earlier steps kept. Start again deletes steps 2 and 5
        // and shows step 1.
        if (control == QLatin1String("imgbtVoltar")) {
            QVERIFY(step5 && step5->isVisible());
            QVERIFY(step2);
        } else {
            QVERIFY(!step2 && !step5);
            QVERIFY(mdi->router().screen(1) && mdi->router().screen(1)->isVisible());
        }
    }

    // The results screen, both adjustment screens and the dialog in each
    // language: no caption or value is cut.
    void noTextIsClippedInAnyLanguage_data()
    {
        QTest::addColumn<QString>("example");
        // Each row's name is the language its example runs in.
        QTest::newRow("POR") << QStringLiteral("crusher");
        QTest::newRow("ENG") << QStringLiteral("pump");
        QTest::newRow("ESP") << QStringLiteral("inside-delta");
    }

    void noTextIsClippedInAnyLanguage()
    {
        QFETCH(QString, example);
        frmEtapa6* screen = openExample(ss(example));
        QVERIFY(screen);
        QCOMPARE(test::clippedControls(*screen), QStringList());
        // Clicking the ramp's savings link opens the energy-saving dialog, which is checked for
        // clipping too.
        QTest::mouseClick(label(screen, QStringLiteral("lblEconomia(0)")), Qt::LeftButton);
        QVERIFY(screen->energySaving());
        QCOMPARE(test::clippedControls(*screen->energySaving()), QStringList());
        for (int step : {7, 8}) {
            press(results(), QStringLiteral("imgbtRed(%1)").arg(step - 7));
            test::settle();
            WizardScreen* adjustment = mdi->router().screen(step);
            QVERIFY(adjustment);
            QCOMPARE(test::clippedControls(*adjustment), QStringList());
            // Cancel returns to step 6, whose Red buttons the next round presses.
            press(adjustment, QStringLiteral("imgbtCancelar"));
            test::settle();
        }
    }

    // The sizing's warnings: a notice between the title and the date that
    // opens them, and the summary line each concerns marked with it.
    void warningsAreNoticedAndMarkTheirSummaryLines()
    {
        const json nemaPump = {
            {"language", "ENG"},
            {"market", "U"},
            {"motor",
             {{"line", 301}, {"poles", 2}, {"category", "B"}, {"voltage", 460}, {"power", 100}, {"unit", "HP"}}},
            {"load", {{"type", "Centrifugal pump \u2013 valve open"}, {"starts_per_hour", 6}}}};
        const pelgo::size::CaseResult sized = pelgo::size::runCase(nemaPump);
        QCOMPARE(int(sized.outcome), int(pelgo::size::Outcome::Sized));
        // The case must give exactly one warning, so the notice must read "(1)".
        QCOMPARE(int(sized.warnings.size()), 1);
        test::openOnRecord(*mdi, sized.record, 6);
        frmEtapa6* screen = results();
        QVERIFY(screen);
        QLabel* notice = label(screen, QStringLiteral("lblAvisos"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("\u26A0 Warnings (1)"));
        const QString message = qs(sized.warnings[0].message);
        QCOMPARE(notice->toolTip(), message);
        // The warning is attached to the starts-per-hour summary value as its tooltip; the bypass
        // value gets none.
        QCOMPARE(label(screen, QStringLiteral("lblNumeroPartidasHora"))->toolTip(), message);
        QVERIFY(label(screen, QStringLiteral("lblByPass"))->toolTip().isEmpty());
        QVERIFY(notice->x() > label(screen, QStringLiteral("lblResultado"))->geometry().right());
        QLabel* date = label(screen, QStringLiteral("lblData"));
        // Where the date's text begins when it is drawn flush right in its label; the notice must
        // end before it.
        const int dateLeft = date->geometry().right() - date->fontMetrics().horizontalAdvance(date->text());
        QVERIFY(notice->geometry().right() < dateLeft);

        DialogCatcher catcher;
        // Armed before the click, because the warnings dialog is modal; QTRY_VERIFY waits for the
        // catcher to see it.
        catcher.arm();
        QTest::mouseClick(notice, Qt::LeftButton);
        QTRY_VERIFY(catcher.seen);
        QCOMPARE(catcher.caption, QStringLiteral("Warnings"));
        QCOMPARE(catcher.text, message);
    }

    void savingLinksOpenTheDialogWithTheirMethodsDifference()
    {
        pelgo::size::CaseResult sized;
        frmEtapa6* screen = openExample("fan", &sized);
        QVERIFY(screen);
        // The fan case gives savings for both methods, so both links lead to the dialog.
        QVERIFY(sized.ramp.savingsAvailable && sized.currentLimit.savingsAvailable);
        QTest::mouseClick(label(screen, QStringLiteral("lblEconomia(1)")), Qt::LeftButton);
        frmCalculoEconomia* dialog = screen->energySaving();
        QVERIFY(dialog && dialog->isVisible());
        // The savings dialog is not modal, so no modal widget may be active while it shows.
        QVERIFY2(QApplication::activeModalWidget() == nullptr, "the results screen stays usable");
        QCOMPARE(dialog->DiferencaPotenciaDissipada(), sized.currentLimit.dissipatedPowerDifference);
        QTest::mouseClick(label(screen, QStringLiteral("lblEconomia(0)")), Qt::LeftButton);
        // A second link reuses the same dialog and switches it to that method's difference in
        // dissipated power.
        QCOMPARE(screen->energySaving(), dialog);
        QCOMPARE(dialog->DiferencaPotenciaDissipada(), sized.ramp.dissipatedPowerDifference);
    }
};

PELGO_SHELL_TEST_MAIN(ResultsTest)
#include "results_test.moc"
