// Saves a picture of every screen of the shell when PELGO_SCREENSHOTS names a
// folder (skipped otherwise):
//   PELGO_SCREENSHOTS=/tmp/shots ctest --test-dir build -R app_screenshots_test

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/SizedRecord.h"
#include "pelgo/test/SizedCases.h"
#include "pelgo/test/WizardDriver.h"

#include "charts/Module1.h"
#include "charts/PictureBox.h"
#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/ReportPrinting.h"
#include "kit/frmDialog.h"
#include "kit/frmHelp.h"
#include "screens/base/WizardScreen.h"
#include "screens/frmCalculoEconomia.h"
#include "screens/SettingChartView.h"
#include "screens/frmEtapa6.h"
#include "screens/frmExplorador.h"
#include "screens/frmImpressaoPelgo.h"
#include "screens/frmInicio.h"
#include "shell/CaseEntry.h"
#include "shell/ProjectList.h"
#include "shell/SizingDocument.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include "pelgo/sizing/SizingCase.h"

#include "pelgo/ProgramFolder.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Report.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/SettingChart.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineView>

using namespace pelgo::app;
using test::settle;

namespace {

// A step screen as later steps build it: captions, a field, the message area.
class SampleStep : public WizardScreen {
public:
    // Unlike the router stubs, all three standard buttons are requested here.
    SampleStep(ScreenHost& mdi, int number)
        : WizardScreen(mdi, number)
    {
        addStandardButtons(true, true, true);
    }

protected:
    // Builds the body the way later steps do: button pictures from the English BOTOES catalogue,
    // captions and fields at fixed places, then the message area.
    void fillScreen() override
    {
        pelgo::clsPelgo_Geral catalogue;
        catalogue.CarregaXML("ENG", "BOTOES");
        setPicture(button(QStringLiteral("imgbtVoltar")), catalogue.GetTextosPelgo("BTVOLTAR"));
        setPicture(button(QStringLiteral("imgbtAjuda")), catalogue.GetTextosPelgo("BTAJUDA"));
        setPicture(button(QStringLiteral("imgbtAvancar")), catalogue.GetTextosPelgo("BTAVANCAR"));
        caption(QStringLiteral("lblTDadosdoMotor"), "Motor data")->setGeometry(20, 10, 300, 20);
        caption(QStringLiteral("lblTPotencia"), "Rated power")->setGeometry(20, 50, 160, 24);
        auto* power = new QLineEdit(body());
        power->setObjectName(QStringLiteral("txtPotencia"));
        power->setGeometry(190, 50, 120, 26);
        // 7,5x is not a number, so the check at the end, which is given a non-empty message, has a
        // failure to show in screenshot 06.
        power->setText(QStringLiteral("7,5x"));
        caption(QStringLiteral("lblTTensao"), "Rated voltage")->setGeometry(20, 90, 160, 24);
        auto* voltage = new QComboBox(body());
        voltage->setObjectName(QStringLiteral("cmbTensao"));
        voltage->addItems({QStringLiteral("380"), QStringLiteral("440"), QStringLiteral("460")});
        voltage->setGeometry(190, 90, 120, 26);
        createMessageArea("Messages");
        check("The rated power must be a number.", power);
    }
};

} // namespace

class ScreenshotsTest : public QObject {
    Q_OBJECT

    QString folder;

    // Grabs a widget into folder/name.png; QVERIFY here leaves only this helper when saving fails,
    // but QTest still records the failure.
    void save(QWidget* widget, const QString& name)
    {
        // The whole screen, whatever room the display gives the window.
        if (auto* window = qobject_cast<frmMDI*>(widget)) {
            // The main window is resized to its full page size, and pending events are processed
            // so the new layout is painted before the grab.
            window->resize(window->pageWindowSize());
            QCoreApplication::processEvents();
        }
        QVERIFY(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        // With no folder set, QSKIP in initTestCase skips every test function of this class.
        folder = qEnvironmentVariable("PELGO_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("set PELGO_SCREENSHOTS to a folder to save the screens");
        // mkpath makes any missing parent folders and also succeeds when the folder already
        // exists.
        QVERIFY(QDir().mkpath(folder));
    }

    void everyScreen()
    {
        frmMDI mdi;
        mdi.show();
        // After start, the router holds the language screen under number -1.
        mdi.start();
        auto* inicio = qobject_cast<frmInicio*>(mdi.router().screen(-1));
        QVERIFY(inicio);
        save(&mdi, QStringLiteral("01_language_eng"));
        // Each picture shows the language index chosen just before it.
        inicio->idiomas()->setCurrentIndex(0);
        save(&mdi, QStringLiteral("02_language_por"));
        inicio->idiomas()->setCurrentIndex(1);

        inicio->findChild<ImageButton*>(QStringLiteral("imgbtAjuda"))->click();
        // The spy is created after the click; wait returns false on timeout, and that result goes
        // unchecked, so a slow page is still saved, with an extra 500 ms for painting.
        QSignalSpy loaded(qobject_cast<QWebEngineView*>(mdi.help().browser()), &QWebEngineView::loadFinished);
        loaded.wait(15000);
        QTest::qWait(500);
        save(&mdi.help(), QStringLiteral("03_help_language"));
        mdi.help().hide();

        inicio->findChild<ImageButton*>(QStringLiteral("imgbtAvancar"))->click();
        settle();
        save(&mdi, QStringLiteral("04_opening"));

        // Screen 0 is the opening screen; its access button leads to step 1.
        mdi.router().screen(0)->findChild<ImageButton*>(QStringLiteral("imgAcessar"))->click();
        settle();
        save(&mdi, QStringLiteral("05_step1_from_opening"));

        // Step 2 is given a new factory that builds the sample step; step 1 is hidden by hand
        // first, so that only step 2 appears in the picture.
        mdi.router().registerScreen(2, [](ScreenHost& owner, int n) -> WizardScreen* { return new SampleStep(owner, n); });
        mdi.router().screen(1)->hide();
        mdi.router().setNextForm(2);
        mdi.router().route();
        save(&mdi, QStringLiteral("06_step_base_with_message"));

        mdi.router().screen(2)->findChild<ImageButton*>(QStringLiteral("imgbtAjuda"))->click();
        // The same spy as before, so it waits for the help page loaded for step 2.
        loaded.wait(15000);
        QTest::qWait(500);
        save(&mdi.help(), QStringLiteral("07_help_step2"));

        frmDialog dialog(&mdi);
        dialog.setMessage(mdi.windowTitle(), QStringLiteral("No soft-starter of the catalogue can start this load. "
                                                            "Check the load data or choose another supply."));
        // show, not exec, keeps the dialog from blocking, so it can be saved right away.
        dialog.show();
        save(&dialog, QStringLiteral("08_dialog"));
    }

    // Steps 1 to 5 with the market's defaults, in each language.
    void inputSteps_data()
    {
        // Each row pairs a language with the market whose defaults steps 1 to 5 use.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("market");
        QTest::newRow("por") << QStringLiteral("POR") << QStringLiteral("BR");
        QTest::newRow("eng") << QStringLiteral("ENG") << QStringLiteral("U");
        QTest::newRow("esp") << QStringLiteral("ESP") << QStringLiteral("LA");
    }
    void inputSteps()
    {
        QFETCH(QString, language);
        QFETCH(QString, market);
        pelgo::app::test::WizardDriver wizard;
        QVERIFY(wizard.startAt1(language, market));
        const QString suffix = QLatin1Char('_') + language.toLower();
        // Moving forward with no power chosen is refused, so step 1 stays and shows its message.
        wizard.forward(); // no power chosen yet: the message and the focused list
        save(&wizard.mdi(), QStringLiteral("10_step1_message") + suffix);
        // An open list: its entries and the highlighted one.
        QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
        powers->setCurrentIndex(2);
        powers->showPopup();
        settle();
        // The popup list has its own top-level window, so that window is grabbed rather than the
        // main window.
        save(powers->view()->window(), QStringLiteral("10_step1_list_open") + suffix);
        powers->hidePopup();
        settle();
        // Choosing the fourth power fills the only entry step 1 still needs.
        wizard.choose(QStringLiteral("cmbPotenciaNominal"), wizard.list(QStringLiteral("cmbPotenciaNominal"))->itemText(3));
        for (int step = 1; step <= 5; ++step) {
            QCOMPARE(wizard.shown(), wizard.screen(step));
            save(&wizard.mdi(), QStringLiteral("10_step%1").arg(step) + suffix);
            wizard.forward();
            // Still on the same step after moving forward means an entry was refused; its message
            // is saved, then the open fields are filled and the step moves forward again.
            if (wizard.shown() == wizard.screen(step)) {
                // A field the defaults leave open: show its message too, then fill it.
                save(&wizard.mdi(), QStringLiteral("10_step%1_message").arg(step) + suffix);
                wizard.type(QStringLiteral("txtTempoRotorBloqueado"), QStringLiteral("10"));
                wizard.type(QStringLiteral("txtMomentoInerciaJ"), QStringLiteral("1"));
                wizard.choose(QStringLiteral("cmbeu"), wizard.list(QStringLiteral("cmbeu"))->itemText(1));
                wizard.forward();
            }
        }
    }

    // A 100 hp 2-pole NEMA motor driving a pump, in each language: step 4
    // proposes the starts an hour NEMA MG 10 allows it, and the results of
    // six an hour carry the warning.
    void nemaStartsLimit_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"POR", "ENG", "ESP"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void nemaStartsLimit()
    {
        QFETCH(QString, language);
        const QString suffix = QLatin1Char('_') + language.toLower();
        pelgo::app::test::WizardDriver wizard;
        // Market U, with the 2-pole 100 motor chosen on step 1; three forward moves from there
        // must land on step 4.
        QVERIFY(wizard.startAt1(language, QStringLiteral("U")));
        QVERIFY(wizard.choose(QStringLiteral("cmbNumeroPolos"), QStringLiteral("2")));
        QVERIFY(wizard.choose(QStringLiteral("cmbPotenciaNominal"), QStringLiteral("100")));
        for (int step = 1; step <= 3; ++step)
            wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(4));
        // Step 4 must propose 2 starts an hour for this motor before 6 is chosen in its place.
        QCOMPARE(wizard.list(QStringLiteral("cmbNumeroPartidasHora"))->currentText(), QStringLiteral("2"));
        save(&wizard.mdi(), QStringLiteral("17_step4_nema_starts") + suffix);
        QVERIFY(wizard.choose(QStringLiteral("cmbNumeroPartidasHora"), QStringLiteral("6")));
        wizard.forward();
        wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(6));
        save(&wizard.mdi(), QStringLiteral("18_step6_warnings") + suffix);
        // The notice opens the warnings in the message dialog.
        QTimer::singleShot(50, [&] {
            if (auto* dialog = qobject_cast<frmDialog*>(QApplication::activeModalWidget())) {
                save(dialog, QStringLiteral("19_warnings_dialog") + suffix);
                dialog->okButton()->click();
            }
        });
        QTest::mouseClick(wizard.control<QLabel>(QStringLiteral("lblAvisos")), Qt::LeftButton);
    }

    // Step 6 (both methods available, then one not), steps 7 and 8 with a
    // refused value, and the energy-saving dialog, in each language.
    void resultScreens_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("language");
        QTest::newRow("POR") << QStringLiteral("crusher") << QStringLiteral("por");
        QTest::newRow("ENG") << QStringLiteral("pump") << QStringLiteral("eng");
        QTest::newRow("ESP") << QStringLiteral("inside-delta") << QStringLiteral("esp");
    }

    void resultScreens()
    {
        QFETCH(QString, example);
        QFETCH(QString, language);
        // A sized record from the example is opened straight on step 6, without going through the
        // steps.
        const auto sized = test::sizedExample(ss(example));
        QCOMPARE(int(sized.outcome), int(pelgo::size::Outcome::Sized));
        frmMDI mdi;
        mdi.show();
        auto* results = qobject_cast<frmEtapa6*>(test::openOnRecord(mdi, sized.record, 6));
        QVERIFY(results);
        save(&mdi, QStringLiteral("11_step6_%1").arg(language));
        // The device the user chose, checked on its card.
        auto* choose = results->findChild<QCheckBox*>(QStringLiteral("chkEscolherLimitacao"));
        QVERIFY(choose);
        // The second click undoes the first, so the later pictures show the card unchecked.
        choose->click();
        save(&mdi, QStringLiteral("32_step6_chosen_%1").arg(language));
        choose->click();

        auto* saving = results->findChild<QLabel*>(QStringLiteral("lblEconomia(0)"));
        // The saving label opens the energy-saving dialog, which step 6 keeps and returns through
        // energySaving().
        QTest::mouseClick(saving, Qt::LeftButton);
        frmCalculoEconomia* dialog = results->energySaving();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtHorasOperacaoDia")), QStringLiteral("16"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtNrDiasOperacaoAno")), QStringLiteral("300"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtCustoKW")), QStringLiteral("0.12"));
        dialog->findChild<ImageButton*>(QStringLiteral("imgbtCalcular"))->click();
        save(dialog, QStringLiteral("15_energy_saving_%1").arg(language));
        auto* days = dialog->findChild<QLineEdit*>(QStringLiteral("txtNrDiasOperacaoAno"));
        // selectAll makes the typed text replace 300, so 367 is a day count the dialog refuses.
        days->selectAll();
        QTest::keyClicks(days, QStringLiteral("367"));
        dialog->findChild<ImageButton*>(QStringLiteral("imgbtCalcular"))->click();
        save(dialog, QStringLiteral("16_energy_saving_invalid_%1").arg(language));
        dialog->hide();

        // Both results are computed again from the record; the ramp is then marked as unavailable,
        // with the catalogue text for a missing model, and shown next to the real current limit.
        pelgo::wizard::MethodResult ramp = pelgo::wizard::Etapa6(mdi.pelgo()).ramp();
        const pelgo::wizard::MethodResult limit = pelgo::wizard::Etapa6(mdi.pelgo()).currentLimit();
        pelgo::clsPelgo_Geral texts;
        texts.CarregaXML(mdi.pelgo().Idioma(), "ETAPA6");
        ramp.available = false;
        ramp.savingsAvailable = false;
        ramp.model = texts.GetTextosPelgo("MODELONAODISPONIVEL");
        ramp.modelTarvo06.clear();
        results->showResults(ramp, limit);
        save(&mdi, QStringLiteral("12_step6_ramp_not_available_%1").arg(language));

        // imgbtRed(0) leads to step 7; after Cancel, step 6 is taken from the router again and
        // imgbtRed(1) leads to step 8.
        results->findChild<ImageButton*>(QStringLiteral("imgbtRed(0)"))->click();
        test::settle();
        WizardScreen* pedestal = mdi.router().screen(7);
        QVERIFY(pedestal);
        QTest::keyClicks(pedestal->findChild<QLineEdit*>(QStringLiteral("txtNovoPedestalTensao")), QStringLiteral("12"));
        pedestal->findChild<ImageButton*>(QStringLiteral("imgbtCalcular"))->click();
        save(&mdi, QStringLiteral("13_step7_%1").arg(language));
        pedestal->findChild<ImageButton*>(QStringLiteral("imgbtCancelar"))->click();
        test::settle();

        mdi.router().screen(6)->findChild<ImageButton*>(QStringLiteral("imgbtRed(1)"))->click();
        test::settle();
        QVERIFY(mdi.router().screen(8));
        save(&mdi, QStringLiteral("14_step8_%1").arg(language));
    }

    // Step 6 with the smaller-device lines, and the setting explorer with
    // its cursor moved by the keyboard, in each language.
    void settingExplorer_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("loadType");
        // Each row names the load type in its own language, as the example case expects.
        QTest::newRow("POR") << QStringLiteral("POR") << QStringLiteral("Ventilador centrífugo – damper fechado");
        QTest::newRow("ENG") << QStringLiteral("ENG") << QStringLiteral("Centrifugal fan – damper closed");
        QTest::newRow("ESP") << QStringLiteral("ESP") << QStringLiteral("Ventilador centrífugo – compuerta cerrada");
    }

    void settingExplorer()
    {
        QFETCH(QString, language);
        QFETCH(QString, loadType);
        const QString suffix = QLatin1Char('_') + language.toLower();
        // The fan example is changed: its language and load type, inertia 1 × Jmotor and 10 starts
        // an hour, and it must still size.
        nlohmann::json sizingCase = test::exampleCase("fan");
        sizingCase["language"] = ss(language);
        sizingCase["load"]["type"] = ss(loadType);
        sizingCase["load"]["inertia"] = 1;
        sizingCase["load"]["inertia_unit"] = "× Jmotor";
        sizingCase["load"]["starts_per_hour"] = 10;
        const auto sized = pelgo::size::runCase(sizingCase);
        QCOMPARE(int(sized.outcome), int(pelgo::size::Outcome::Sized));
        frmMDI mdi;
        mdi.show();
        auto* results = qobject_cast<frmEtapa6*>(test::openOnRecord(mdi, sized.record, 6));
        QVERIFY(results);
        save(&mdi, QStringLiteral("20_step6_smaller_device") + suffix);
        QTest::mouseClick(results->findChild<QLabel*>(QStringLiteral("lblExplorarAjustes")), Qt::LeftButton);
        settle();
        frmExplorador* explorer = results->explorer();
        QVERIFY(explorer);
        explorer->chart(1)->setFocus();
        // Four presses of Right move the cursor of chart 1 before the explorer is saved.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(explorer->chart(1), Qt::Key_Right);
        settle();
        save(explorer, QStringLiteral("21_setting_explorer") + suffix);

        // Settings that do not start, shaded and named, on made-up points.
        pelgo::wizard::MethodSweep sweep;
        sweep.least = 200;
        sweep.greatest = 260;
        // 61 made-up points with settings 200 to 260: k below 4 stalls, 4 to 7 hit the thermal
        // limit, 8 to 49 start, and 50 on hit the time cap. For k = 8 the time is 40 − 4.8 = 35.2
        // and the current is 180 + 20 = 200.
        for (int k = 0; k <= 60; ++k) {
            pelgo::SettingPoint point;
            point.setting = 200 + k;
            point.started = k >= 8 && k < 50;
            point.failure = k < 4 ? pelgo::StartFailure::Stalls
                            : k < 8 ? pelgo::StartFailure::MotorThermalLimit
                            : k >= 50 ? pelgo::StartFailure::StartTimeCap
                                      : pelgo::StartFailure::None;
            point.time = point.started ? 40.0 - 0.6 * k : 0;
            point.rmsCurrent = point.started ? 180 + 2.5 * k : 0;
            point.modelAvailable = point.started;
            // The model current steps from 140 to 170 at k = 30, i.e. at setting 230.
            point.modelCurrent = k < 30 ? 140 : 170;
            point.model = "TV";
            sweep.points.push_back(point);
        }
        // The chart keeps its own texts, so the made-up chart is labelled in the current language.
        SettingChartView::Texts texts = explorer->chart(0)->texts();
        explorer->chart(0)->setChart(pelgo::wizard::settingChart(sweep, 210, 230), texts);
        settle();
        save(explorer->chart(0), QStringLiteral("22_setting_chart_failed") + suffix);
    }

    // Step 6 with the what-if card in place of the summary, after a duty
    // factor the load step refuses, in each language.
    void whatIf_data() { resultScreens_data(); }

    void whatIf()
    {
        QFETCH(QString, example);
        QFETCH(QString, language);
        // Unlike resultScreens, the case is kept so that CaseEntry can enter it step by step on a
        // started record.
        const nlohmann::json sizingCase = test::exampleCase(ss(example));
        const auto sized = pelgo::size::runCase(sizingCase);
        QCOMPARE(int(sized.outcome), int(pelgo::size::Outcome::Sized));
        frmMDI mdi;
        mdi.show();
        // Only the title, market, norm and language are taken from the sized record, so the
        // results come from the steps entered below.
        pelgo::clsPelgo started;
        started.SetTitulo(sized.record.Idioma());
        started.setMercado(sized.record.Mercado());
        started.setNorma(sized.record.Norma());
        started.SetIdioma(sized.record.Idioma());
        mdi.pelgo() = started;
        pelgo::size::Entered notOffered;
        // Entries not offered by a screen are collected in notOffered; the test only requires the
        // entry to succeed, so that step 6 ends up loaded.
        QVERIFY(CaseEntry(mdi.router()).enterSteps(sizingCase, notOffered));
        settle();
        auto* results = qobject_cast<frmEtapa6*>(mdi.router().screen(6));
        QVERIFY(results);
        // Clicking lblESe shows the what-if card; its duty-factor box is focused and selected, so
        // that 3 replaces the value.
        QTest::mouseClick(results->findChild<QLabel*>(QStringLiteral("lblESe")), Qt::LeftButton);
        auto* duty = results->findChild<QSpinBox*>(QStringLiteral("spnFatorUtilizacaoESe"));
        duty->setFocus();
        duty->selectAll();
        QTest::keyClicks(duty, QStringLiteral("3"));
        settle();
        save(&mdi, QStringLiteral("23_step6_what_if_%1").arg(language));
    }

    void chart()
    {
        PictureBox box;
        box.setBackColor(QColor(0xE8, 0xF0, 0xF8));
        // The widget is 522 × 300; the chart is drawn into its surface and grabbed after settle.
        box.resize(522, 300);
        box.show();
        {
            ChartSurface surface = box.surface();
            ChartFrame frame;
            frame.legends = {QStringLiteral("C/Cn"), QStringLiteral("I/In")};
            frame.titleX = QStringLiteral("Speed (%)");
            frame.titleY = QStringLiteral("C/Cn  I/In");
            frame.title = QStringLiteral("Motor torque and current");
            bool error = false;
            // One error flag is shared by every drawing call, and the test fails if any of them
            // sets it.
            DesenhaGrafico(surface, frame, error);
            DesenhaEscalaY(surface, {0, 0.5, 1, 1.5, 2, 2.5, 3}, true);
            DesenhaEscalaY(surface, {0, 1, 2, 3, 4, 5, 6, 7}, false);
            // Each curve's full scale matches the top of its own Y scale (3 and 7), and each curve
            // has 11 points.
            double fullScale = 3;
            DesenhaCurva(surface, {2.2, 2.1, 2.0, 1.95, 1.9, 1.95, 2.1, 2.5, 2.8, 1.9, 0}, fullScale, Qt::blue, error);
            fullScale = 7;
            DesenhaCurva(surface, {6.5, 6.4, 6.3, 6.2, 6.0, 5.8, 5.5, 5.0, 4.2, 3.0, 1.0}, fullScale, Qt::red, error);
            QVERIFY(!error);
        }
        settle();
        save(&box, QStringLiteral("09_chart"));
    }

    // Device settings and graphs, steps 9 to 14, on a record sized by code.
    void settingsAndGraphs()
    {
        test::DataCopy data;
        for (const char* language : {"POR", "ENG", "ESP"}) {
            frmMDI mdi;
            mdi.show();
            // Each language gets a new window and a record sized by code with 30; the steps are
            // opened straight from the router.
            QVERIFY(test::sizeRecord(mdi.pelgo(), language, "30"));
            const QString suffix = QString::fromLatin1(language).toLower();
            // Opens one step, saves it, then unloads it, so the next step starts alone on the
            // screen.
            const auto shoot = [&](int step) {
                mdi.router().setNextForm(static_cast<std::int16_t>(step));
                mdi.router().route();
                settle();
                save(&mdi, QStringLiteral("step%1_%2").arg(step).arg(suffix));
#ifndef PELGO_SANITIZED
                // The settings screens' printable page, as Print shows it.
                if (step == 9 || step == 10) {
                    const QString page = QString::fromStdString(pelgo::wizard::printablePagePath().string());
                    // An empty string from writePictureOfPage means the page was written.
                    QCOMPARE(writePictureOfPage(page, folder + QStringLiteral("/step%1_page_%2.png").arg(step).arg(suffix)),
                             QString());
                }
#endif
                mdi.router().unload(step);
                settle();
            };
            // The voltage-ramp model's family chooses between the two settings screens.
            mdi.pelgo().setNrReferenciaRampaTensao("5");
            shoot(9);
            mdi.pelgo().setNrReferenciaRampaTensao("4");
            for (int step = 10; step <= 14; ++step)
                shoot(step);
#ifndef PELGO_SANITIZED
            // The printable settings page of step 10, in the report screen.
            mdi.router().setNextForm(10);
            mdi.router().route();
            settle();
            mdi.router().screen(10)->hide();
            mdi.router().setNextForm(17);
            mdi.router().route();
            auto* printable = qobject_cast<frmImpressaoPelgo*>(mdi.router().screen(15));
            QVERIFY(printable);
            QSignalSpy loaded(qobject_cast<QWebEngineView*>(printable->browser()), &QWebEngineView::loadFinished);
            // Here a timeout fails the test, unlike the help pages of everyScreen.
            QVERIFY(loaded.wait(20000));
            QTest::qWait(500);
            save(&mdi, QStringLiteral("23_settings_page_%1").arg(suffix));
#endif
        }
    }

    // The report screen and the whole report page of a sized case, in each
    // language; and the page of a small motor, which has no current-limit model.
    void report_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("power");
        QTest::addColumn<QString>("suffix");
        // The small motor in the power unit of each language's market.
        const struct {
            const char* language;
            double smallPower;
        } languages[] = {{"POR", 1.5}, {"ENG", 1.5}, {"ESP", 1.1}};
        for (const auto& l : languages) {
            const QString lower = QString::fromLatin1(l.language).toLower();
            QTest::newRow(l.language) << QString::fromLatin1(l.language) << 30.0 << lower;
            QTest::newRow((std::string(l.language) + " no model").c_str())
                << QString::fromLatin1(l.language) << l.smallPower << QStringLiteral("limit_not_available_") + lower;
        }
    }

    void report()
    {
#ifdef PELGO_SANITIZED
        QSKIP("the embedded browser does not run under the sanitizers");
#endif
        QFETCH(QString, language);
        QFETCH(double, power);
        QFETCH(QString, suffix);
        test::DataCopy data;
        // The screens' defaults of the language and its market.
        const nlohmann::json sizingCase = {{"language", ss(language)},
                                           {"motor", {{"power", power}}},
                                           {"load", {{"reference", "P-101"}, {"starts_per_hour", 4}}}};
        const auto sized = pelgo::size::runCase(sizingCase);
        QCOMPARE(sized.outcome, pelgo::size::Outcome::Sized);
        frmMDI mdi;
        mdi.show();
        // The sized record becomes the window's record before step 15 is routed, so the report
        // shows this case.
        mdi.pelgo() = sized.record;
        mdi.router().setNextForm(15);
        mdi.router().route();
        auto* screen = qobject_cast<frmImpressaoPelgo*>(mdi.router().screen(15));
        QVERIFY(screen);
        QSignalSpy loaded(qobject_cast<QWebEngineView*>(screen->browser()), &QWebEngineView::loadFinished);
        QVERIFY(loaded.wait(20000));
        QTest::qWait(500);
        save(&mdi, QStringLiteral("20_report_") + suffix);
        const QString page = QString::fromStdString(pelgo::wizard::printablePagePath().string());
        // Both writers return an empty string on success, so any other text fails the test.
        QCOMPARE(writePictureOfPage(page, folder + QStringLiteral("/21_report_page_") + suffix + QStringLiteral(".png")),
                 QString());
        QCOMPARE(writePdfOfPage(page, folder + QStringLiteral("/22_report_") + suffix + QStringLiteral(".pdf")),
                 QString());
    }

    // The File menu over an opened example, and the project list of the
    // plant example, in each language.
    void sizingFiles_data() { resultScreens_data(); }

    void sizingFiles()
    {
        QFETCH(QString, example);
        QFETCH(QString, language);
        frmMDI mdi;
        mdi.show();
        mdi.start();
        settle();
        // The example opens from the source tree by name, e.g. examples/pump.json for the ENG row.
        QVERIFY(mdi.document().openFile(QStringLiteral(PELGO_SOURCE_DIR "/examples/") + example + ".json"));
        settle();
        auto* menu = mdi.menuBar()->findChild<QMenu*>(QStringLiteral("mnuArquivo"));
        QVERIFY(menu);
        // The menu pops up just below the menu bar, and both the window and the menu itself are
        // saved.
        menu->popup(mdi.mapToGlobal(QPoint(0, mdi.menuBar()->height())));
        settle();
        save(&mdi, QStringLiteral("30_file_window_%1").arg(language));
        save(menu, QStringLiteral("31_file_menu_%1").arg(language));
        menu->hide();

        // While the plant file opens, the chooser saves the project list and returns -1 instead of
        // a project choice.
        SizingDocument::setProjectChooser([&](SizingDocument& document) {
            ProjectList list(document, &mdi);
            list.show();
            settle();
            save(&list, QStringLiteral("32_project_list_%1").arg(language));
            return -1;
        });
        mdi.document().openFile(QStringLiteral(PELGO_SOURCE_DIR "/examples/plant.pelgo"));
        // The chooser is cleared afterwards because it captures mdi, which is gone once this test
        // returns.
        SizingDocument::setProjectChooser({});
    }
};

PELGO_SHELL_TEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
