// The binding of widgets to a step's members: lists refilled without running
// handlers, text boxes written both ways, a refresh after every handler,
// validation messages focusing the named control.

#include "pelgo/test/ShellTestSupport.h"

#include "screens/base/Binding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <stdexcept>

using namespace pelgo::app;
using pelgo::wizard::ChoiceField;
using pelgo::wizard::FieldMessage;

namespace {

// A step in miniature: choosing a unit refills the values and rewrites a text.
struct MiniStep {
    ChoiceField<> units;
    ChoiceField<int> values;
    std::string typed;
    // Counts every chooseUnit call, the constructor's included, so a count of 1 after a refresh
    // proves that the refresh ran no handler.
    int unitHandlerRuns = 0;

    MiniStep()
    {
        units.add("m");
        units.add("ft");
        // Runs before any widget exists, which leaves unitHandlerRuns at 1.
        chooseUnit(0);
    }
    void chooseUnit(int index)
    {
        ++unitHandlerRuns;
        units.select(index);
        values.clear();
        for (int i = 1; i <= 3; ++i)
            values.add(std::to_string(index == 0 ? i * 1000 : i * 3300), i);
        values.select(1);
        typed = "unit " + units.text();
    }
};

struct Fixture {
    QWidget screen;
    // Each control is a child of screen, which is declared first so that it exists when these
    // initializers run.
    QComboBox* unitList = new QComboBox(&screen);
    QComboBox* valueList = new QComboBox(&screen);
    QLineEdit* edit = new QLineEdit(&screen);
    QStringList guardedErrors;
    std::string shownMessage;
    QWidget* focused = nullptr;
    MiniStep step;
    // The guard runs an action and records any std::exception text instead of letting it escape;
    // the shower records the message and control and returns true only for an empty message, as
    // the message test expects back from show.
    Binding binding{screen,
                    [this](const std::function<void()>& action) {
                        try {
                            action();
                        } catch (const std::exception& error) {
                            guardedErrors << QString::fromUtf8(error.what());
                        }
                    },
                    [this](const std::string& message, QWidget* field) {
                        shownMessage = message;
                        focused = field;
                        return message.empty();
                    }};
    int refreshActions = 0;

    Fixture()
    {
        // The same name as the FieldMessage in the message test, so show can find this box and
        // focus it.
        edit->setObjectName(QStringLiteral("txtValor(2)"));
        binding.choice(unitList, step.units, [this](int i) { step.chooseUnit(i); });
        binding.choice(valueList, step.values, [this](int i) { step.values.select(i); });
        binding.text(edit, step.typed);
        binding.onRefresh([this] { ++refreshActions; });
        // The first refresh copies the step into the widgets and runs the refresh action once,
        // without calling either choice handler.
        binding.refresh();
    }
};

} // namespace

class BindingTest : public QObject {
    Q_OBJECT

private slots:
    void refreshShowsTheStepWithoutRunningHandlers()
    {
        Fixture f;
        QCOMPARE(f.step.unitHandlerRuns, 1); // only the step's own load
        QCOMPARE(f.unitList->count(), 2);
        QCOMPARE(f.unitList->currentIndex(), 0);
        QCOMPARE(f.valueList->currentText(), QStringLiteral("2000"));
        QCOMPARE(f.edit->text(), QStringLiteral("unit m"));
        QCOMPARE(f.refreshActions, 1);
    }

    void aChoiceRunsItsHandlerThenRefreshesEverything()
    {
        Fixture f;
        // Changing the index as a user would emits the list's signal, so the binding runs
        // chooseUnit and then refreshes every widget.
        f.unitList->setCurrentIndex(1);
        QCOMPARE(f.step.unitHandlerRuns, 2);
        QCOMPARE(f.valueList->itemText(0), QStringLiteral("3300"));
        QCOMPARE(f.valueList->currentIndex(), 1);
        QCOMPARE(f.edit->text(), QStringLiteral("unit ft"));
        QCOMPARE(f.refreshActions, 2);
    }

    void typingWritesTheMemberAndKeepsTheCursor()
    {
        Fixture f;
        f.edit->clear();
        // Keystrokes reach step.typed as plain text, with no number parsing, so the comma stays.
        QTest::keyClicks(f.edit, QStringLiteral("7,5"));
        QCOMPARE(f.step.typed, std::string("7,5"));
        f.edit->setCursorPosition(1);
        // Refresh writes the member back into the box, and the cursor set at 1 must survive it.
        f.binding.refresh();
        QCOMPARE(f.edit->cursorPosition(), 1);
    }

    void aFailingHandlerIsReportedAndTheScreenStillRefreshes()
    {
        Fixture f;
        // The action changes the step and then throws; the guard records the text, and the refresh
        // that follows still shows the half-written value.
        f.binding.run([&] {
            f.step.typed = "half done";
            throw std::runtime_error("Carga.xml: element missing");
        });
        QCOMPARE(f.guardedErrors, QStringList{QStringLiteral("Carga.xml: element missing")});
        QCOMPARE(f.edit->text(), QStringLiteral("half done"));
    }

    void aMessageFocusesTheControlOfItsName()
    {
        Fixture f;
        QVERIFY(f.binding.show(FieldMessage{}));
        QVERIFY(!f.binding.show(FieldMessage{"txtValor(2)", "The value must be a number."}));
        QCOMPARE(f.shownMessage, std::string("The value must be a number."));
        QCOMPARE(f.focused, f.edit);
        // A field the screen does not have still shows its message.
        QVERIFY(!f.binding.show(FieldMessage{"txtOutro", "Another message."}));
        QCOMPARE(f.focused, nullptr);
    }

    void aStoppedBindingRunsNothing()
    {
        Fixture f;
        // After stop, neither a widget signal nor run reaches a handler, so the count stays at the
        // constructor's 1.
        f.binding.stop();
        f.unitList->setCurrentIndex(1);
        QCOMPARE(f.step.unitHandlerRuns, 1);
        int ran = 0;
        f.binding.run([&] { ++ran; });
        QCOMPARE(ran, 0);
    }

    void leavingAFieldRunsItsHandler()
    {
        Fixture f;
        int left = 0;
        f.binding.onLeave(f.edit, [&] { ++left; });
        // Focus moves and focus-out is delivered only in a shown, active window, so the screen is
        // exposed and activated first.
        f.screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.screen));
        f.screen.activateWindow();
        f.edit->setFocus();
        f.unitList->setFocus();
        QCOMPARE(left, 1);
    }
};

PELGO_SHELL_TEST_MAIN(BindingTest)
#include "binding_test.moc"
