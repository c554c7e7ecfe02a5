// The step router and the common life of a screen: forward hides, back
// unloads, targets open after the handler returns, numbers outside the table
// open nothing, the step-6 rule, and the fall-back after a failed start.

#include "pelgo/test/ShellTestSupport.h"

#include "kit/ImageButton.h"
#include "screens/base/WizardScreen.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include "pelgo/DataError.h"

#include <QLineEdit>
#include <QSignalSpy>

using namespace pelgo::app;
using test::press;
using test::settle;

namespace {

// A step screen with one field; its start can fail with a code or a data error.
class StepStub : public WizardScreen {
public:
    // The code and data-error flag come from the test's plan when the factory builds the screen,
    // so a plan set after loading does not reach this instance.
    StepStub(ScreenHost& mdi, int number, std::int16_t code, bool dataError)
        : WizardScreen(mdi, number), code_(code), dataError_(dataError)
    {
        // Each stub is named after its step, e.g. frmEtapa3 for step 3.
        setObjectName(QStringLiteral("frmEtapa%1").arg(number));
        addStandardButtons(true, false, true);
        // The field belongs to the body, so it lives as long as the screen; tests read it after
        // the screen is hidden to show that entries survive.
        field = new QLineEdit(body());
        field->setObjectName(QStringLiteral("txtValor"));
    }

    QLineEdit* field;
    bool storeCalled = false;

protected:
    // Stands for the start of a step: a data error is thrown when planned; otherwise the planned
    // code is returned, and the tests expect a nonzero code to give an "err: <code>" message and a
    // fall-back.
    std::int16_t iniciaStep() override
    {
        if (dataError_)
            throw pelgo::DataError("Dados_Motor.xml", "element vl60 missing");
        return code_;
    }
    // Only step 6 treats its codes as normal, which is the step-6 rule that
    // failedSizingLandsOnStepOne depends on.
    bool codeIsNormal(std::int16_t) const override { return number() == 6; }
    // Steps 4 and 5 report that they grow on fall-back;
    // dataErrorBecomesAMessageNamingFileAndElement checks that step 4 returns at full size in the
    // corner.
    bool growsOnFallBack() const override { return number() == 4 || number() == 5; }
    // Validation fails only on the text "bad", with the key MN_VALOR aimed at the field; any other
    // text passes, because the key is empty.
    bool validate() override { return check(field->text() == QLatin1String("bad") ? "MN_VALOR" : "", field); }
    void store() override { storeCalled = true; }

private:
    std::int16_t code_;
    bool dataError_;
};

// How a step number's start should end; map lookups with operator[] insert these defaults, so a
// step with no plan starts with code 0 and no error.
struct StepPlan {
    std::int16_t code = 0;
    bool dataError = false;
};

} // namespace

class RouterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMDI> mdi;
    // Read by the factories at load time, so each test fills it before it opens the step.
    std::map<int, StepPlan> plans;
    // Counts factory calls per step number, which shows whether a step was rebuilt or only shown
    // again.
    std::map<int, int> loads;

    frmFundo& router() { return mdi->router(); }
    // Returns null when the step is not loaded; the tests rely on this to check for unloading.
    StepStub* step(int number) { return static_cast<StepStub*>(router().screen(number)); }

    // Routes at once, with no event-loop turn: forwardHidesAndKeepsEntries checks that step 1 is
    // visible right after this call.
    void open(int number)
    {
        router().setNextForm(static_cast<std::int16_t>(number));
        router().route();
    }

private slots:
    // Each test gets a new main window, and factories exist only for steps 1 to 6, so any other
    // number has no entry in the table.
    void init()
    {
        plans.clear();
        loads.clear();
        mdi = std::make_unique<frmMDI>();
        mdi->show();
        for (int number = 1; number <= 6; ++number) {
            // The lambda captures this, so it reads plans and loads of the current test fixture
            // when a step is loaded.
            router().registerScreen(number, [this](ScreenHost& owner, int n) -> WizardScreen* {
                ++loads[n];
                return new StepStub(owner, n, plans[n].code, plans[n].dataError);
            });
        }
    }

    void cleanup()
    {
        // The window goes before settle, so events and deletions it queued are processed before
        // the next init.
        mdi.reset();
        settle();
    }

    // store runs and the screen hides during the press, but step 2 only appears after settle; step
    // 1 is kept, with its text.
    void forwardHidesAndKeepsEntries()
    {
        open(1);
        QVERIFY(step(1) && step(1)->isVisible());
        step(1)->field->setText(QStringLiteral("7.5"));
        press(step(1), "imgbtAvancar");
        QVERIFY(step(1)->storeCalled);
        QVERIFY(!step(1)->isVisible());
        settle();
        QVERIFY(step(2) && step(2)->isVisible());
        QCOMPARE(step(1)->field->text(), QStringLiteral("7.5"));
    }

    void backUnloadsAndShowsTheHiddenScreenAgain()
    {
        open(1);
        press(step(1), "imgbtAvancar");
        settle();
        step(2)->field->setText(QStringLiteral("typed on 2"));
        press(step(2), "imgbtAvancar");
        settle();
        QVERIFY(step(3)->isVisible());
        step(3)->field->setText(QStringLiteral("typed on 3"));

        // Back unloads step 3 and shows the hidden step 2 again without calling its factory, so
        // loads[2] stays 1.
        press(step(3), "imgbtVoltar");
        settle();
        QVERIFY(step(3) == nullptr);
        QVERIFY(step(2)->isVisible());
        QCOMPARE(step(2)->field->text(), QStringLiteral("typed on 2"));
        QCOMPARE(loads[2], 1);

        // Going forward again builds step 3 a second time (loads[3] is 2), with an empty field, so
        // what was typed before is lost.
        press(step(2), "imgbtAvancar");
        settle();
        QCOMPARE(loads[3], 2);
        QVERIFY(step(3)->field->text().isEmpty());
    }

    // A refused value keeps the screen: store is not called and step 2 is never loaded.
    void failedValidationStaysWithTheMessage()
    {
        open(1);
        step(1)->field->setText(QStringLiteral("bad"));
        press(step(1), "imgbtAvancar");
        settle();
        QVERIFY(step(1)->isVisible());
        QVERIFY(!step(1)->storeCalled);
        QVERIFY(step(2) == nullptr);
    }

    void targetOpensAfterTheHandlerReturns()
    {
        // A target set before show opens only after that handler returns: step 2 is still missing
        // right after show and appears, at (0, 0), after settle.
        router().setNextForm(2);
        router().show();
        QVERIFY(step(2) == nullptr);
        settle();
        QVERIFY(step(2) && step(2)->isVisible());
        QCOMPARE(step(2)->pos(), QPoint(0, 0));
    }

    // These numbers have no registered factory: 18 and 100 lie past step 6, and -2 lies below step
    // 1.
    void numbersOutsideTheTableOpenNothing_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("18") << 18;
        QTest::newRow("-2") << -2;
        QTest::newRow("100") << 100;
    }

    void numbersOutsideTheTableOpenNothing()
    {
        QFETCH(int, number);
        // No opened signal and no WizardScreen under the screen area means nothing was built for
        // the number.
        QSignalSpy opened(&router(), &frmFundo::opened);
        router().setNextForm(static_cast<std::int16_t>(number));
        router().show();
        settle();
        QCOMPARE(opened.count(), 0);
        QVERIFY(mdi->screenArea()->findChildren<WizardScreen*>().isEmpty());
    }

    void failedSizingLandsOnStepOne()
    {
        // Step 6 starts with code 3, so it fails, even though codeIsNormal accepts every code of
        // step 6.
        plans[6].code = 3;
        open(1);
        step(1)->field->setText(QStringLiteral("kept"));
        press(step(1), "imgbtAvancar");
        settle();
        step(2)->hide();
        open(6);
        settle();
        // Step 6 is unloaded and step 1 comes back with its text, not step 2.
        QVERIFY(step(6) == nullptr);
        QVERIFY(step(1)->isVisible());
        QCOMPARE(step(1)->field->text(), QStringLiteral("kept"));
    }

    void nonzeroIniciaSaysErrAndFallsBack()
    {
        test::MessageRecorder recorder;
        // Step 3 fails with code 7 when step 2 moves forward; the only message is "err: 7", and
        // step 2 shows again with its entry.
        plans[3].code = 7;
        open(2);
        step(2)->field->setText(QStringLiteral("still here"));
        press(step(2), "imgbtAvancar");
        settle();
        QCOMPARE(recorder.messages, QStringList{QStringLiteral("err: 7")});
        QVERIFY(step(3) == nullptr);
        QVERIFY(step(2)->isVisible());
        QCOMPARE(step(2)->field->text(), QStringLiteral("still here"));
    }

    void stepOneFailingOnlyUnloadsItself()
    {
        test::MessageRecorder recorder;
        // When step 1 fails to start, nothing is left to fall back to, so only its message remains
        // and no screen is left under the screen area.
        plans[1].code = 2;
        open(1);
        settle();
        QCOMPARE(recorder.messages, QStringList{QStringLiteral("err: 2")});
        QVERIFY(mdi->screenArea()->findChildren<WizardScreen*>().isEmpty());
    }

    void dataErrorBecomesAMessageNamingFileAndElement()
    {
        test::MessageRecorder recorder;
        // Step 5 throws instead of returning a code; the message must name both the file and the
        // missing element from the DataError.
        plans[5].dataError = true;
        open(4);
        press(step(4), "imgbtAvancar");
        settle();
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY(recorder.messages[0].contains(QStringLiteral("Dados_Motor.xml")));
        QVERIFY(recorder.messages[0].contains(QStringLiteral("vl60")));
        QVERIFY(step(5) == nullptr);
        // Step 4 comes back grown to its full size at the corner.
        QVERIFY(step(4)->isVisible());
        QCOMPARE(step(4)->geometry(), QRect(QPoint(0, 0), WizardScreen::kScreenSize));
    }

    void expandeFormularioEndsAtFullSizeInTheCorner()
    {
        QWidget form(mdi->screenArea());
        form.setGeometry(30, 40, 200, 100);
        // The form starts at (30, 40) and ends at (0, 0) with its 200 × 100 size unchanged, and it
        // is shown.
        ExpandeFormulario(&form, 25, 0);
        QCOMPARE(form.geometry(), QRect(0, 0, 200, 100));
        QVERIFY(form.isVisible());
    }
};

PELGO_SHELL_TEST_MAIN(RouterTest)
#include "router_test.moc"
