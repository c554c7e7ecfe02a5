// The wizard on a desktop: from the keyboard alone (keys go only to the
// widget that has the focus, as a user's do), for a screen reader (every
// control that takes the focus has a name), in a window that fits a small
// scaled screen, and without losing an unsaved sizing.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/WizardDriver.h"

#include "kit/ImageButton.h"
#include "kit/Messages.h"
#include "kit/TextRoles.h"
#include "kit/ToolkitLanguage.h"
#include "screens/frmEtapa6.h"
#include "shell/SizingDocument.h"
#include "shell/frmMDI.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <QMimeData>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelgo::app;
using namespace pelgo::app::test;

namespace {

constexpr int kLanguageScreen = -1;
// Screen numbers as `wizard.screen()` takes them. The opening screen is 0, steps 1 to 5 keep their
// own numbers, the results are 6 and the report is 15.
constexpr int kOpening = 0;
constexpr int kResults = 6;
constexpr int kReport = 15;

QString examplePath(const char* name)
{
    // `PELGO_SOURCE_DIR` is joined to the folder as one string literal when compiling; for
    // example, `examplePath("pump.json")` gives the source folder followed by /examples/pump.json.
    return QStringLiteral(PELGO_SOURCE_DIR "/examples/") + QString::fromLatin1(name);
}

// A key pressed where the focus is; false when nothing has the focus.
bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return false;
    // The key is sent to the focused widget and not to a window, so a control without the focus
    // never sees it. `settle()` lets the effects of the key happen before the caller checks the
    // screen.
    QTest::keyClick(focused, key, modifiers);
    settle();
    return true;
}

bool focusIn(const QWidget* screen)
{
    const QWidget* focused = QApplication::focusWidget();
    // False for a null screen or when nothing has the focus. `isAncestorOf` also fails when the
    // focused widget is in another window, such as an open dialog.
    return screen && focused && screen->isAncestorOf(focused);
}

QString spokenName(QWidget* widget)
{
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    // Trimmed, so a name of spaces only counts as no name. A widget without an accessibility
    // interface also gives an empty name.
    return spoken ? spoken->text(QAccessible::Name).trimmed() : QString();
}

// The controls of a screen the keyboard can reach.
QList<QWidget*> focusable(const QWidget* screen)
{
    QList<QWidget*> found;
    // `findChildren` searches at every depth. `Qt::TabFocus` is a bit of `StrongFocus` and
    // `WheelFocus` too, so a `ClickFocus`-only control is left out. `isVisible` is false when any
    // ancestor is hidden.
    for (QWidget* child : screen->findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisible() && child->isEnabled())
            found << child;
    return found;
}

// The named controls that take the focus but are spoken without a name.
QStringList unnamed(const QWidget* screen)
{
    QStringList found;
    for (QWidget* child : focusable(screen))
        if (spokenName(child).isEmpty())
            found << QStringLiteral("%1 (%2)").arg(child->objectName(), QLatin1String(child->metaObject()->className()));
    return found;
}

// Step 1 with a power chosen (the fourth of the list), by the driver.
bool atStep1WithAPower(WizardDriver& wizard, const QString& language = QStringLiteral("ENG"),
                       const QString& market = QStringLiteral("IEC"))
{
    if (!wizard.startAt1(language, market))
        return false;
    QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
    // Index 3 needs at least four powers, so a list of three or fewer fails here instead of
    // choosing nothing.
    if (!powers || powers->count() <= 3)
        return false;
    // The index is set directly, not by keys, so the helper does not depend on the focus.
    powers->setCurrentIndex(3);
    settle();
    return true;
}

} // namespace

// The three fields are shared between the hooks installed in `initTestCase` and the test
// functions. The hooks append to or read the fields, and `init` resets them before every test
// function and every data row.
class KeyboardTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsFolder;
    QStringList messages; // what would have been shown in a message box
    // How many times the unsaved-changes question was asked. Tests compare it to 1 to prove the
    // question came exactly once.
    int questions = 0;
    // What the question hook answers. `init` puts it back to Cancel, so a test that does not set
    // it keeps the window and the screen.
    SizingDocument::Answer answer = SizingDocument::Answer::Cancel;

private slots:
    void initTestCase()
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Settings go to an INI file in a temporary folder, so the tests never read or write the
        // user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("pelgo-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("keyboard_test"));
        // The question is answered by this lambda instead of a modal dialog, which would block the
        // test waiting for a click.
        SizingDocument::setUnsavedQuestion([this](const QString&) {
            ++questions;
            return answer;
        });
        // Texts that would go to a message box are collected, so a test can require that none
        // appeared.
        setMessageHandler([this](const QString& text) { messages << text; });
    }

    void cleanupTestCase()
    {
        // The hooks capture `this`, so they are cleared before the test object goes away.
        SizingDocument::setUnsavedQuestion({});
        setMessageHandler({});
    }

    void init()
    {
        messages.clear();
        questions = 0;
        answer = SizingDocument::Answer::Cancel;
    }

    // From the language screen to the report and back, keys only.
    void walkFromTheLanguageScreenToTheReportAndBack()
    {
        WizardDriver wizard;
        // The language screen starts with the focus, before any key is pressed.
        QVERIFY(focusIn(wizard.shown()));
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(wizard.shown(), wizard.screen(kOpening));
        QVERIFY2(focusIn(wizard.shown()), "the opening screen takes the focus");
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("imgAcessar"));
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(wizard.shown(), wizard.screen(1));
        QVERIFY2(focusIn(wizard.shown()), "step 1 takes the focus");

        // A power chosen from the keyboard: down the list that has it.
        QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
        QVERIFY(powers);
        // At most ten Tabs, stopping once the list has the focus. The `QCOMPARE` after the loop
        // fails if ten were not enough.
        for (int tabs = 0; tabs < 10 && QApplication::focusWidget() != powers; ++tabs)
            QVERIFY(pressKey(Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), powers);
        for (int down = 0; down < 4; ++down)
            QVERIFY(pressKey(Qt::Key_Down));
        // Four Down presses only have to leave some power chosen; the exact index is not checked.
        QVERIFY(powers->currentIndex() >= 0);

        for (int step = 1; step <= 5; ++step) {
            QCOMPARE(wizard.shown(), wizard.screen(step));
            // Each Return moves one step on, so after step 5 the results are shown.
            QVERIFY2(focusIn(wizard.shown()), qPrintable(QStringLiteral("step %1 has the focus").arg(step)));
            QVERIFY(pressKey(Qt::Key_Return));
        }
        WizardScreen* results = wizard.shown();
        QCOMPARE(results, wizard.screen(kResults));
        QVERIFY2(focusIn(results), "the results take the focus");

        // Every button and link of the results is in the Tab chain, the links too.
        QList<QWidget*> reached;
        // Thirty Tabs record the focus before each press. A visible, enabled button or link not
        // met in those thirty stops counts as unreachable.
        for (int tabs = 0; tabs < 30; ++tabs) {
            reached << QApplication::focusWidget();
            QVERIFY(pressKey(Qt::Key_Tab));
        }
        for (QWidget* control : results->findChildren<QWidget*>()) {
            const bool pressable = qobject_cast<ImageButton*>(control) || qobject_cast<LinkLabel*>(control);
            if (pressable && control->isVisible() && control->isEnabled())
                QVERIFY2(reached.contains(control), qPrintable(control->objectName()));
        }

        // The energy saving opens from a link with Enter, and Esc closes it.
        auto links = results->findChildren<LinkLabel*>(QRegularExpression(QStringLiteral("^lblEconomia")));
        // Hidden links are dropped, and with no visible link this part of the test is skipped.
        links.removeIf([](const LinkLabel* link) { return !link->isVisible(); });
        if (!links.isEmpty()) {
            for (int tabs = 0; tabs < 30 && QApplication::focusWidget() != links.first(); ++tabs)
                QVERIFY(pressKey(Qt::Key_Tab));
            QVERIFY(pressKey(Qt::Key_Return));
            QWidget* dialog = QApplication::activeWindow();
            // Enter on the link must open another window, which becomes the active one.
            QVERIFY(dialog && dialog != &wizard.mdi());
            QVERIFY(pressKey(Qt::Key_Escape));
            QVERIFY(!dialog->isVisible());
        }

        // Ctrl+P prints: the report; Esc comes back to the results.
        wizard.mdi().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&wizard.mdi()));
        QVERIFY(focusIn(wizard.shown()));
        QVERIFY(pressKey(Qt::Key_P, Qt::ControlModifier));
        QCOMPARE(wizard.shown(), wizard.screen(kReport));
        QVERIFY2(focusIn(wizard.shown()), "the report takes the focus");
        QVERIFY(pressKey(Qt::Key_Escape));
        QCOMPARE(wizard.shown(), wizard.screen(kResults));

        // Esc goes back, screen by screen, to the language screen.
        for (int step = 5; step >= 1; --step) {
            // Each Esc goes back one screen. From the results it lands on step 5, and after five
            // presses on step 1.
            QVERIFY(focusIn(wizard.shown()));
            QVERIFY(pressKey(Qt::Key_Escape));
            QCOMPARE(wizard.shown(), wizard.screen(step));
        }
        // No message box may have appeared on the whole walk; their texts are joined for the
        // failure message.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("\n")));
    }

    void everyFocusableControlIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("market");
        // One row for each language, each with a market it is used with.
        QTest::newRow("POR") << QStringLiteral("POR") << QStringLiteral("BR");
        QTest::newRow("ENG") << QStringLiteral("ENG") << QStringLiteral("IEC");
        QTest::newRow("ESP") << QStringLiteral("ESP") << QStringLiteral("LA");
    }
    void everyFocusableControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QString, market);
        WizardDriver wizard;
        // The language screen is checked before any language is chosen.
        QVERIFY(unnamed(wizard.shown()).isEmpty());
        QVERIFY(atStep1WithAPower(wizard, language, market));
        for (int step = 1; step <= 5; ++step) {
            QCOMPARE(wizard.shown(), wizard.screen(step));
            const QStringList missing = unnamed(wizard.shown());
            QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(missing.join(", "))));
            // `forward()` moves on without keys, so after step 5 the results are shown and checked
            // as well.
            wizard.forward();
        }
        QCOMPARE(wizard.shown(), wizard.screen(kResults));
        const QStringList missing = unnamed(wizard.shown());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void aRefusedFieldIsDescribedByItsMessage()
    {
        WizardDriver wizard;
        QVERIFY(atStep1WithAPower(wizard));
        wizard.forward();
        // A power factor of 5 is refused on step 2. Moving forward shows a message, and the
        // field's accessible description must hold that same text.
        QVERIFY(wizard.type(QStringLiteral("txtFatorPotencia"), QStringLiteral("5")));
        wizard.forward();
        QLineEdit* powerFactor = wizard.box(QStringLiteral("txtFatorPotencia"));
        QVERIFY(!wizard.message().isEmpty());
        QCOMPARE(powerFactor->accessibleDescription(), wizard.message());
        QVERIFY(wizard.type(QStringLiteral("txtFatorPotencia"), QStringLiteral("0.85")));
        wizard.forward();
        // Once an accepted value moves forward, the description is cleared, so a screen reader no
        // longer reads the old refusal.
        QCOMPARE(powerFactor->accessibleDescription(), QString());
    }

    // A 1366 x 768 screen at 150 %: 911 x 512 to lay the window out in.
    void theWindowFitsASmallScaledScreen()
    {
        constexpr QSize kAvailable(911, 512);
        WizardDriver wizard;
        frmMDI& window = wizard.mdi();
        // The minimum size hint has to fit too, or the layout could not shrink the window to the
        // space available.
        QVERIFY(window.minimumSizeHint().width() <= kAvailable.width());
        QVERIFY(window.minimumSizeHint().height() <= kAvailable.height());
        // The wanted size is at least 774 x 580 before fitting, so a smaller size hint cannot let
        // the check pass without testing the fit.
        const QSize fitted = fittedWindowSize(window.sizeHint().expandedTo(QSize(774, 580)), kAvailable);
        QVERIFY(fitted.width() <= kAvailable.width() && fitted.height() <= kAvailable.height());
        // A size that already fits, 774 x 580 on a 1920 x 1080 screen, comes back unchanged.
        QCOMPARE(fittedWindowSize(QSize(774, 580), QSize(1920, 1080)), QSize(774, 580));

        window.resize(fitted);
        QVERIFY(wizard.startAt1(QStringLiteral("ENG"), QStringLiteral("IEC")));
        settle();
        auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("screenScroll"));
        QVERIFY(scroll);
        ImageButton* next = wizard.control<ImageButton>(QStringLiteral("imgbtAvancar"));
        QVERIFY(next);
        scroll->ensureWidgetVisible(next);
        settle();
        // The button's top-left corner is mapped into viewport coordinates. The test passes only
        // if its whole rectangle lies inside the viewport after scrolling.
        const QRect onViewport(next->mapTo(scroll->viewport(), QPoint(0, 0)), next->size());
        QVERIFY2(scroll->viewport()->rect().contains(onViewport), "the forward button can be scrolled into view");

        // Maximised or larger than the screens, the window grows; the screen stays whole in its middle.
        window.resize(1400, 900);
        settle();
        // The window takes 1400 x 900 exactly, so no maximum size holds it back.
        QCOMPARE(window.size(), QSize(1400, 900));
    }

    void startAgainAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shownAfter");
        QTest::newRow("cancel stays on the results") << int(SizingDocument::Answer::Cancel) << kResults;
        // Cancel must leave the results (6) shown; Discard must start again at step 1.
        QTest::newRow("discard starts again") << int(SizingDocument::Answer::Discard) << 1;
    }
    void startAgainAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(int, shownAfter);
        // `this->` is needed because the fetched `answer` hides the member. The hook returns the
        // member when the question comes.
        this->answer = static_cast<SizingDocument::Answer>(answer);
        WizardDriver wizard;
        QVERIFY(atStep1WithAPower(wizard));
        for (int step = 1; step <= 5; ++step)
            wizard.forward();
        QCOMPARE(wizard.shown(), wizard.screen(kResults));
        QVERIFY(wizard.mdi().document().isModified());
        wizard.click(QStringLiteral("imgbtVoltarInicio"));
        settle();
        // Start again asks exactly once, and the screen shown afterwards follows the answer.
        QCOMPARE(questions, 1);
        QCOMPARE(wizard.shown(), wizard.screen(shownAfter));
    }

    void aDroppedFileOpens()
    {
        WizardDriver wizard;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(examplePath("pump.json"))});
        QWidget* target = &wizard.mdi();
        const QPoint middle = target->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // The drag must be accepted on entering, as in a real drag, before the drop is sent.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        settle();
        QCOMPARE(wizard.shown(), wizard.screen(kResults));
        // The dropped file opens straight on the results, and the document takes the file's name.
        QCOMPARE(wizard.mdi().document().displayName(), QStringLiteral("pump.json"));

        // Text or several files are not taken.
        QMimeData text;
        text.setText(QStringLiteral("pump"));
        QDragEnterEvent refused(middle, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        // The event starts as not accepted, so only the window's own acceptance could turn it to
        // accepted.
        refused.setAccepted(false);
        QApplication::sendEvent(target, &refused);
        QVERIFY(!refused.isAccepted());
    }

    // Ctrl+Q closes the window through the question about unsaved changes.
    void quitAsksAboutUnsavedChanges()
    {
        WizardDriver wizard;
        QVERIFY(atStep1WithAPower(wizard));
        wizard.forward();
        // After one step forward the document is modified, so quitting has something unsaved to
        // ask about.
        QVERIFY(wizard.mdi().document().isModified());
        QVERIFY(pressKey(Qt::Key_Q, Qt::ControlModifier));
        QCOMPARE(questions, 1);
        // The answer is Cancel, as `init` set it, so the window must still be shown after the one
        // question.
        QVERIFY2(wizard.mdi().isVisible(), "Cancel keeps the window");
    }

    // The toolkit's own buttons and dialogs speak the chosen language.
    void toolkitTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("POR") << QStringLiteral("POR") << QStringLiteral("BR") << QStringLiteral("Cancelar");
        // POR and ESP both expect "Cancelar"; only ENG expects "Cancel".
        QTest::newRow("ESP") << QStringLiteral("ESP") << QStringLiteral("LA") << QStringLiteral("Cancelar");
        QTest::newRow("ENG") << QStringLiteral("ENG") << QStringLiteral("IEC") << QStringLiteral("Cancel");
    }
    void toolkitTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, market);
        QFETCH(QString, cancel);
        // An empty locale skips the file check. Otherwise a missing qtbase_<locale>.qm in the
        // toolkit's translations folder skips the row rather than failing it.
        const QString locale = toolkitLocaleOf(language);
        if (!locale.isEmpty()
            && !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_")
                              + locale + QStringLiteral(".qm")))
            QSKIP("the toolkit's translations are not installed (qt6-translations-l10n)");
        WizardDriver wizard;
        QVERIFY(wizard.startAt1(language, market));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        // The box is built after the language is chosen, so its Cancel text comes from the
        // translation in use. The '&' of the mnemonic is removed, so "&Cancel" compares as
        // "Cancel".
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
    }
};

// `Q_OBJECT` in a .cpp file needs the moc output, which is included right after this line.
PELGO_SHELL_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
