// The other settings of each method on the results screen, through its
// widgets: the smaller-device line shows exactly where a smaller device
// exists, its link (mouse or keyboard) imposes the setting as typing it in
// step 7 or 8 does and Back forgets it, the explorer's charts impose the
// setting chosen by click or by keyboard, and the what-if panel sizes again
// as a duty value changes, through steps 4 and 5.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/SizedCases.h"
#include "pelgo/test/WizardDriver.h"

#include "kit/AppText.h"
#include "screens/WhatIfPanel.h"
#include "shell/CaseEntry.h"
#include "screens/SettingChartView.h"
#include "screens/frmEtapa6.h"
#include "screens/frmExplorador.h"

#include "pelgo/wizard/Etapa4.h"
#include "pelgo/wizard/SettingChart.h"
#include "pelgo/wizard/SmallerDevice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace pelgo::app;
using nlohmann::json;
using test::press;

namespace {

// A light load started often and once an hour: a setting other than the
// automatic one takes a smaller device.
json lightCase(const char* example, int startsPerHour)
{
    json sizingCase = test::exampleCase(example);
    sizingCase["load"]["inertia"] = 1;
    sizingCase["load"]["inertia_unit"] = "× Jmotor";
    sizingCase["load"]["starts_per_hour"] = startsPerHour;
    return sizingCase;
}

const char* const kSettingKeys[] = {pelgo::size::kOwnPedestal, pelgo::size::kOwnCurrentLimit};

QLabel* label(QWidget* screen, const QString& name)
{
    auto* found = screen ? screen->findChild<QLabel*>(name) : nullptr;
    if (!found)
        qWarning("no label %s", qPrintable(name));
    return found;
}

QString at(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

class SettingExplorerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMDI> mdi;
    json sizingCase;

    frmEtapa6* results() { return qobject_cast<frmEtapa6*>(mdi->router().screen(6)); }

    frmEtapa6* open(const json& c)
    {
        sizingCase = c;
        const auto sized = pelgo::size::runCase(c);
        if (sized.outcome != pelgo::size::Outcome::Sized) {
            qWarning("does not size: %s", sized.message.c_str());
            return nullptr;
        }
        test::openOnRecord(*mdi, sized.record, 6);
        return results();
    }

    // What the screen shows for method `index` after a setting was imposed
    // equals the case sized with that setting typed in step 7 or 8.
    void verifyTyped(int index, double setting)
    {
        frmEtapa6* screen = results();
        QVERIFY(screen && screen->isVisible());
        json typedCase = sizingCase;
        typedCase[kSettingKeys[index]] = setting;
        const auto typed = pelgo::size::runCase(typedCase);
        QCOMPARE(typed.outcome, pelgo::size::Outcome::Sized);
        const auto& expected = index == 0 ? typed.ramp : typed.currentLimit;
        QCOMPARE(label(screen, at("lblModelo", index))->text(), qs(expected.model));
        QCOMPARE(label(screen, at("lblPedestalTencao", index))->text(), qs(expected.settingText()));
        QCOMPARE(label(screen, at("lblTempoAceleracao", index))->text(), qs(expected.timeText()));
        QCOMPARE(label(screen, at("lblCorrenteEficazPartida", index))->text(), qs(expected.rmsCurrentText()));
        QCOMPARE(index == 0 ? mdi->pelgo().NovoPedestalTensao() : mdi->pelgo().NovaLimitacaoCorrente(), setting);
    }

    // The case typed into steps 1 to 5 as a user would, then the results.
    frmEtapa6* enter(const json& c)
    {
        sizingCase = c;
        // What the language screen leaves in the record, as opening a case file does.
        const auto sized = pelgo::size::runCase(c);
        pelgo::clsPelgo started;
        started.SetTitulo(sized.record.Idioma());
        started.setMercado(sized.record.Mercado());
        started.setNorma(sized.record.Norma());
        started.SetIdioma(sized.record.Idioma());
        mdi->pelgo() = started;
        pelgo::size::Entered notOffered;
        if (!CaseEntry(mdi->router()).enterSteps(c, notOffered))
            return nullptr;
        test::settle();
        return results();
    }

    // Both methods on the screen are the case sized with `changed` typed.
    void verifyShowsCase(const json& changed)
    {
        const auto typed = pelgo::size::runCase(changed);
        QCOMPARE(typed.outcome, pelgo::size::Outcome::Sized);
        for (int index = 0; index < 2; ++index) {
            const auto& expected = index == 0 ? typed.ramp : typed.currentLimit;
            QCOMPARE(label(results(), at("lblModelo", index))->text(), qs(expected.model));
            QCOMPARE(label(results(), at("lblPedestalTencao", index))->text(), qs(expected.settingText()));
            QCOMPARE(label(results(), at("lblTempoAceleracao", index))->text(), qs(expected.timeText()));
            QCOMPARE(label(results(), at("lblCorrenteEficazPartida", index))->text(), qs(expected.rmsCurrentText()));
        }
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
        test::settle();
    }

    void lineShowsWhereASmallerDeviceExists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caseText");
        QTest::newRow("pump") << "pump" << qs(test::exampleCase("pump").dump());
        QTest::newRow("light fan") << "light fan" << qs(lightCase("fan", 10).dump());
        QTest::newRow("light conveyor") << "light conveyor" << qs(lightCase("conveyor", 1).dump());
    }

    void lineShowsWhereASmallerDeviceExists()
    {
        QFETCH(QString, caseText);
        frmEtapa6* screen = open(json::parse(ss(caseText)));
        QVERIFY(screen && screen->isVisible());
        const pelgo::wizard::SettingSweep sweep = pelgo::wizard::sweepSettings(mdi->pelgo());
        const pelgo::wizard::ExplorerTexts texts(mdi->pelgo().Idioma());
        const pelgo::wizard::MethodSweep* methods[] = {&sweep.ramp, &sweep.currentLimit};
        for (int index = 0; index < 2; ++index) {
            QLabel* line = label(screen, at("lblMenorDispositivo", index));
            QLabel* link = label(screen, at("lblUsarAjuste", index));
            QVERIFY(line && link);
            const auto& smaller = methods[index]->smallerDevice;
            QCOMPARE(line->isVisible(), smaller.has_value());
            QCOMPARE(link->isVisible(), smaller.has_value());
            if (!smaller)
                continue;
            QCOMPARE(line->text(), qs(texts.smallerDevice(*smaller)));
            QCOMPARE(link->text(), qs(texts.useSetting()));
            // Inside the card, clear of the result lines, the buttons and each other.
            const QRect card = line->parentWidget()->rect();
            QVERIFY(card.contains(line->geometry()));
            QVERIFY(card.contains(link->geometry()));
            QVERIFY(line->geometry().top() > label(screen, at("lblCorrenteEficazPartida", index))->geometry().bottom());
            QVERIFY(!link->geometry().intersects(line->geometry()));
            for (const char* name : {"lblPedestalTencao", "lblTempoAceleracao", "lblCorrenteEficazPartida"})
                QVERIFY(!link->geometry().intersects(label(screen, at(name, index))->geometry()));
        }
    }

    // The link by mouse for one method and by keyboard for the other; each
    // gives what typing its setting gives, and Back forgets it.
    void linkImposesTheSettingAndBackForgetsIt_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }

    void linkImposesTheSettingAndBackForgetsIt()
    {
        QFETCH(bool, keyboard);
        const json c = lightCase("fan", 10);
        const auto automatic = pelgo::size::runCase(c);
        int taken = 0;
        for (int index = 0; index < 2; ++index) {
            frmEtapa6* screen = open(c);
            QVERIFY(screen);
            auto* link = screen->findChild<QLabel*>(at("lblUsarAjuste", index));
            QVERIFY(link);
            if (!link->isVisible())
                continue;
            const pelgo::wizard::SettingSweep sweep = pelgo::wizard::sweepSettings(mdi->pelgo());
            const auto& smaller = (index == 0 ? sweep.ramp : sweep.currentLimit).smallerDevice;
            QVERIFY(smaller.has_value());
            const double setting = smaller->setting;
            if (keyboard) {
                link->setFocus();
                QVERIFY(link->hasFocus() || link->focusPolicy() == Qt::StrongFocus);
                QTest::keyClick(link, Qt::Key_Return);
            } else {
                QTest::mouseClick(link, Qt::LeftButton);
            }
            test::settle();
            verifyTyped(index, setting);
            if (QTest::currentTestFailed())
                return;
            ++taken;
            // The device taken is the smallest: its line is gone.
            QVERIFY(!label(results(), at("lblMenorDispositivo", index))->isVisible());

            press(results(), QStringLiteral("imgbtVoltar"));
            test::settle();
            QCOMPARE(mdi->pelgo().NovoPedestalTensao(), 0.0);
            QCOMPARE(mdi->pelgo().NovaLimitacaoCorrente(), 0.0);
            frmEtapa6* again = open(c);
            QVERIFY(again);
            QCOMPARE(label(again, at("lblModelo", index))->text(),
                     qs(index == 0 ? automatic.ramp.model : automatic.currentLimit.model));
        }
        QVERIFY(taken > 0);
    }

    // A point of the explorer, chosen by keyboard (arrows to it, Enter) or
    // by a click on it, imposes its setting.
    void explorerPointImposesItsSetting_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<int>("index");
        QTest::newRow("keyboard, voltage ramp") << true << 0;
        QTest::newRow("keyboard, current limit") << true << 1;
        QTest::newRow("click, voltage ramp") << false << 0;
        QTest::newRow("click, current limit") << false << 1;
    }

    void explorerPointImposesItsSetting()
    {
        QFETCH(bool, keyboard);
        QFETCH(int, index);
        frmEtapa6* screen = open(lightCase("conveyor", 1));
        QVERIFY(screen);
        auto* link = screen->findChild<QLabel*>(QStringLiteral("lblExplorarAjustes"));
        QVERIFY(link && link->isVisible());
        QTest::keyClick(link, Qt::Key_Space);
        test::settle();
        frmExplorador* explorer = screen->explorer();
        QVERIFY(explorer && explorer->isVisible());
        SettingChartView* chart = explorer->chart(index);
        QVERIFY(chart);
        const auto& points = chart->chart().sweep.points;
        QVERIFY(points.size() > 3);
        // The automatic setting is marked and the cursor starts on it.
        QVERIFY(chart->chart().automatic.has_value());
        QCOMPARE(points[chart->cursor()].setting, *chart->chart().automatic);

        // Three settings above the automatic one (or below, at the end).
        const std::size_t start = chart->cursor();
        const std::size_t target = start + 3 < points.size() ? start + 3 : start - 3;
        QVERIFY(points[target].started);
        const double setting = points[target].setting;
        if (keyboard) {
            chart->setFocus();
            const Qt::Key key = target > start ? Qt::Key_Right : Qt::Key_Left;
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(chart, key);
            QCOMPARE(chart->cursor(), target);
            QCOMPARE(explorer->readout(index)->text(),
                     qs(pelgo::wizard::ExplorerTexts(mdi->pelgo().Idioma()).readout(points[target])));
            QTest::keyClick(chart, Qt::Key_Return);
        } else {
            QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(chart->xOfSetting(setting), chart->height() / 2));
        }
        test::settle();
        verifyTyped(index, setting);
        // Opened again, the explorer marks the imposed setting.
        QTest::mouseClick(results()->findChild<QLabel*>(QStringLiteral("lblExplorarAjustes")), Qt::LeftButton);
        test::settle();
        QVERIFY(results()->explorer());
        QCOMPARE(results()->explorer()->chart(index)->chart().imposed, std::optional<double>(setting));
    }

    // Typed (a keystroke at a time) and chosen duty values size again on the
    // results, show in steps 4 and 5, and a refused one gets step 4's message.
    void whatIfChangeUpdatesTheResults()
    {
        frmEtapa6* screen = enter(test::exampleCase("pump"));
        QVERIFY(screen && screen->isVisible());
        auto* link = screen->findChild<QLabel*>(QStringLiteral("lblESe"));
        QVERIFY(link && link->isVisible());
        QTest::keyClick(link, Qt::Key_Return);
        WhatIfPanel* panel = screen->whatIf();
        QVERIFY(panel->isVisible());
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("fraResumoDados"))->isVisible());
        QLabel* message = panel->findChild<QLabel*>(QStringLiteral("lblMensagemESe"));

        auto* duty = panel->findChild<QSpinBox*>(QStringLiteral("spnFatorUtilizacaoESe"));
        QVERIFY(duty);
        const double dutyBefore = mdi->pelgo().FatorUtilizacao();
        const QString modelBefore = label(screen, at("lblModelo", 1))->text();
        duty->setFocus();
        duty->selectAll();
        QTest::keyClicks(duty, QStringLiteral("6"));
        // "6" alone is below what step 4 accepts: its message, nothing changed.
        pelgo::wizard::Etapa4 step(mdi->pelgo());
        step.dutyFactor = ss(QStringLiteral("6"));
        QCOMPARE(message->text(), qs(step.validate().message));
        QVERIFY(!message->text().isEmpty());
        QCOMPARE(mdi->pelgo().FatorUtilizacao(), dutyBefore);
        QCOMPARE(label(screen, at("lblModelo", 1))->text(), modelBefore);

        QTest::keyClicks(duty, QStringLiteral("0"));
        test::settle();
        QCOMPARE(message->text(), QString());
        QCOMPARE(duty->value(), 60);
        QCOMPARE(mdi->pelgo().FatorUtilizacao(), 60.0);
        json changed = sizingCase;
        changed["load"]["duty_factor"] = duty->value();
        verifyShowsCase(changed);
        if (QTest::currentTestFailed())
            return;
        auto* stepDuty = mdi->router().screen(4)->findChild<QLineEdit*>(QStringLiteral("txtFatorUtilizacao"));
        QCOMPARE(stepDuty->text(), QString::number(duty->value()));

        auto* temperature = panel->findChild<QComboBox*>(QStringLiteral("cmbTemperaturaESe"));
        QVERIFY(temperature);
        temperature->setCurrentIndex(temperature->count() - 1);
        test::settle();
        changed["installation"]["temperature"] = ss(temperature->currentText());
        verifyShowsCase(changed);
        auto* stepTemperature = mdi->router().screen(5)->findChild<QComboBox*>(QStringLiteral("cmbTemperatura"));
        QCOMPARE(stepTemperature->currentText(), temperature->currentText());

        // Back on the summary, it shows the new temperature.
        QTest::mouseClick(link, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("fraResumoDados"))->isVisible());
    }
};

PELGO_SHELL_TEST_MAIN(SettingExplorerTest)
#include "setting_explorer_test.moc"
