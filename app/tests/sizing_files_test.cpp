// Sizing files in the wizard: open a case or a project into the screens,
// save it again, the unsaved mark and question, broken files and values the
// installed data no longer offers.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/SizedCases.h"

#include "kit/AppText.h"
#include "kit/ReportPrinting.h"
#include "kit/ShellTexts.h"
#include "screens/base/WizardScreen.h"
#include "screens/frmEtapa6.h"
#include "shell/ProjectList.h"
#include "shell/SizingDocument.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include "pelgo/sizing/SizingFile.h"
#include "pelgo/wizard/Etapa6.h"

#include "pelgo/test/FileSystemSupport.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/clsPelgo_Geral.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <fstream>
#include <memory>

using namespace pelgo::app;
using nlohmann::json;

namespace {

// kResults is the number of the results screen, which shows both methods' models.
constexpr int kResults = 6;

// readText returns the file's raw bytes, or an empty string when it cannot be opened. Tests
// compare it before and after a save or a failed save.
std::string readText(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Types into a box as the user does (the binding takes typed text only).
void typeInto(QLineEdit* edit, const QString& text)
{
    // setFocus and selectAll come first so the typed keys replace the box's whole text instead of
    // adding to it. Typing through key events goes through the binding, as the helper's comment
    // requires.
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void writeText(const QString& path, const std::string& text)
{
    // The temporary stream truncates, writes the bytes unchanged and closes at the end of the
    // statement, so the file is complete before the next line reads it.
    std::ofstream(path.toStdString(), std::ios::binary | std::ios::trunc) << text;
}

QString examplePath(const char* name)
{
    // PELGO_SOURCE_DIR and the literal are joined at compile time. The name is appended as
    // Latin-1.
    return QStringLiteral(PELGO_SOURCE_DIR "/examples/") + QString::fromLatin1(name);
}

} // namespace

// Each test gets a new temporary folder and a started main window. The unsaved-changes question is
// answered from the answers queue, and the name it was asked about is added to asked.
class SizingFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMDI> mdi;
    std::unique_ptr<QTemporaryDir> folder;
    QTemporaryDir settingsFolder;
    // The installed question takes answers from the front. An empty queue answers Cancel.
    QList<SizingDocument::Answer> answers; // what the user answers to the unsaved question
    QStringList asked;

    SizingDocument& document() { return mdi->document(); }
    WizardScreen* screen(int number) { return mdi->router().screen(number); }

    QString label(int number, const QString& name)
    {
        WizardScreen* shown = screen(number);
        auto* found = shown ? shown->findChild<QLabel*>(name) : nullptr;
        return found ? found->text() : QStringLiteral("<none>");
    }

    // The models the results screen shows, both methods.
    QStringList shownModels() { return {label(kResults, "lblModelo(0)"), label(kResults, "lblModelo(1)")}; }

    // The case is run through the sizing code directly, without the wizard. The ramp model comes
    // first and the current-limit model second, the same order as shownModels.
    static QStringList toolModels(const json& sizingCase)
    {
        const json results = pelgo::size::lastResults(pelgo::size::runCase(sizingCase));
        return {qs(results["results"]["voltage_ramp"]["model"]), qs(results["results"]["current_limit"]["model"])};
    }

    QString inFolder(const QString& name) const { return folder->filePath(name); }

private slots:
    // These settings are set once for the whole run: an INI format under a temporary folder, plus
    // this test's own organisation and application names. The question hook installed here reads
    // the member lists that init resets.
    void initTestCase()
    {
        // Settings of this run only: two runs at once (two builds) must not share the recent files.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("pelgo-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("sizing_files_test"));
        SizingDocument::setUnsavedQuestion([this](const QString& name) {
            asked << name;
            return answers.isEmpty() ? SizingDocument::Answer::Cancel : answers.takeFirst();
        });
    }

    // Assigning empty functions removes the hooks, so they do not outlive this object.
    void cleanupTestCase()
    {
        QSettings().clear();
        SizingDocument::setUnsavedQuestion({});
        SizingDocument::setPathChooser({});
        SizingDocument::setProjectChooser({});
    }

    // Settings are cleared before the window is built, so the recent-files list starts empty.
    // start() and settle bring the window to its first screen before each test.
    void init()
    {
        QSettings().clear();
        folder = std::make_unique<QTemporaryDir>();
        answers.clear();
        asked.clear();
        mdi = std::make_unique<frmMDI>();
        mdi->show();
        mdi->start();
        test::settle();
    }

    // Discard is queued before the window is destroyed. If closing asks about unsaved changes, it
    // gets Discard instead of the empty queue's Cancel.
    void cleanup()
    {
        answers = {SizingDocument::Answer::Discard};
        mdi.reset();
        test::settle();
        SizingDocument::setPathChooser({});
        SizingDocument::setProjectChooser({});
    }

    // Each File menu command must exist by name, have text and carry its shortcut. New, Open and
    // Save use the platform's standard keys; Save As and Quit use fixed combinations.
    void fileMenuHasItsCommandsAndShortcuts()
    {
        auto* menu = mdi->menuBar()->findChild<QMenu*>(QStringLiteral("mnuArquivo"));
        QVERIFY(menu);
        const struct {
            const char* name;
            QKeySequence keys;
        } commands[] = {{"mnuNovo", QKeySequence(QKeySequence::New)},
                        {"mnuAbrir", QKeySequence(QKeySequence::Open)},
                        {"mnuSalvar", QKeySequence(QKeySequence::Save)},
                        {"mnuSalvarComo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                        {"mnuSair", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
        for (const auto& command : commands) {
            auto* action = menu->findChild<QAction*>(QString::fromLatin1(command.name));
            QVERIFY2(action, command.name);
            QVERIFY(!action->text().isEmpty());
            QCOMPARE(action->shortcut(), command.keys);
        }
        QVERIFY(menu->findChild<QMenu*>(QStringLiteral("mnuRecentes")));
        // The screens keep their full size under the menu.
        QCOMPARE(mdi->screenArea()->size(), WizardScreen::kScreenSize);
    }

    // Save As offers the case file's name; Open starts where the open file is.
    void fileDialogsStartWithAPlaceAndAName()
    {
        // The chooser records the suggested path and returns an empty string, as a cancelled
        // dialog would, so saveAs writes nothing.
        QStringList offered;
        SizingDocument::setPathChooser([&](bool, const QString& suggested) {
            offered << suggested;
            return QString();
        });
        const bool opened = document().openFile(examplePath("pump.json"));
        document().saveAs();
        SizingDocument::setPathChooser({});
        QVERIFY(opened);
        QCOMPARE(offered.size(), 1);
        // The offered name keeps the case file's base name with the sizing file's extension:
        // pump.json becomes pump.pelgo.
        QCOMPARE(QFileInfo(offered[0]).fileName(), QStringLiteral("pump.pelgo"));
        QVERIFY(QFileInfo(QFileInfo(offered[0]).absolutePath()).isDir());
    }

    void exampleOpensSavesAndOpensAgain_data()
    {
        QTest::addColumn<QString>("example");
        // The row names are the example files' base names; the test adds ".json" and ".pelgo" to
        // them.
        for (const char* name : {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Each example covers one language and market.
    void exampleOpensSavesAndOpensAgain()
    {
        QFETCH(QString, example);
        const json sizingCase = test::exampleCase(ss(example));
        // The expected models come from the sizing code alone, so the test checks the screens
        // against it.
        const QStringList expected = toolModels(sizingCase);

        test::MessageRecorder messages;
        QVERIFY(document().openFile(examplePath(ss(example + ".json").c_str())));
        // Opening an example must raise no message at all.
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.messages.join('\n')));
        QVERIFY(screen(kResults) && screen(kResults)->isVisible());
        QCOMPARE(shownModels(), expected);
        QVERIFY(!document().isModified());
        // For example, the pump row needs a title starting with "pump.json".
        QVERIFY(mdi->windowTitle().startsWith(example + ".json"));
        QCOMPARE(qs(mdi->pelgo().Idioma()), qs(sizingCase["language"]));
        // Every input screen stays loaded, so the user can go back to any value.
        for (int step = 1; step <= 5; ++step)
            QVERIFY(screen(step));
        // What the screens hold, written as a case, sizes to the same models.
        const auto shownCase = document().currentCase();
        QVERIFY(shownCase);
        QCOMPARE(toolModels(*shownCase), expected);
        // The screens print the units; a case keeps the keys files have always held.
        QVERIFY(QStringList({QString::fromUtf8("° C"), QString::fromUtf8("° F")})
                    .contains(qs((*shownCase)["installation"]["temperature_unit"])));
        QVERIFY(QStringList({QString::fromUtf8("kgm²"), QString::fromUtf8("Lb.ft²"), QString::fromUtf8("× Jmotor")})
                    .contains(qs((*shownCase)["load"]["inertia_unit"])));

        // saveTo writes to the temporary folder and makes that path the document's own.
        const QString saved = inFolder(example + ".pelgo");
        QVERIFY(document().saveTo(saved));
        QCOMPARE(document().path(), saved);
        const auto read = pelgo::size::readSizingFile(saved.toStdString());
        QVERIFY(read.file);
        // A case file saved again becomes a sizing file holding exactly one sizing.
        QCOMPARE(read.file->sizings.size(), std::size_t{1});
        // The saved file sizes from the command line as the wizard did.
        QCOMPARE(toolModels(read.file->sizings[0].sizingCase), expected);
        QCOMPARE(qs(read.file->sizings[0].results["results"]["voltage_ramp"]["model"]), expected[0]);

        // Replacing the window destroys the old one; Discard is queued in case it asks. The
        // reopened file must show the same models and be unmodified.
        answers = {SizingDocument::Answer::Discard};
        mdi = std::make_unique<frmMDI>();
        mdi->show();
        mdi->start();
        QVERIFY(document().openFile(saved));
        QVERIFY(screen(kResults) && screen(kResults)->isVisible());
        QCOMPARE(shownModels(), expected);
        QVERIFY(!document().isModified());
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.messages.join('\n')));
    }

    void aChangedValueMarksTheFileAndIsSaved()
    {
        QVERIFY(document().openFile(examplePath("pump.json")));
        QVERIFY(!mdi->isWindowModified());
        // Typing into the reference box on screen 4 changes a value. refreshCaption then updates
        // the title, which must carry the "[*]" mark.
        typeInto(screen(4)->findChild<QLineEdit*>(QStringLiteral("txtReferenciaAplicacao")), QStringLiteral("Pump P-7"));
        document().refreshCaption();
        QVERIFY(document().isModified());
        QVERIFY(mdi->isWindowModified());
        QVERIFY(mdi->windowTitle().contains(QStringLiteral("[*]")));

        // On saving, the chooser returns "changed" without an extension, and the document stores
        // changed.pelgo. An empty string for any other purpose acts as a cancelled dialog.
        SizingDocument::setPathChooser([this](bool forSaving, const QString&) {
            return forSaving ? inFolder(QStringLiteral("changed")) : QString();
        });
        QVERIFY(document().save()); // untitled in the file sense: asks for a path
        QCOMPARE(document().path(), inFolder(QStringLiteral("changed.pelgo")));
        QVERIFY(!mdi->isWindowModified());
        const auto read = pelgo::size::readSizingFile(inFolder(QStringLiteral("changed.pelgo")).toStdString());
        QVERIFY(read.file);
        QCOMPARE(qs(read.file->sizings[0].sizingCase["load"]["reference"]), QStringLiteral("Pump P-7"));
        // The saved file becomes the first entry of the recent files.
        QCOMPARE(document().recentFiles().value(0), inFolder(QStringLiteral("changed.pelgo")));
    }

    // Save leaves and writes the file. Discard leaves without writing. Cancel stays and writes
    // nothing.
    void unsavedChangesAreAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("written");
        QTest::newRow("save") << int(SizingDocument::Answer::Save) << true << true;
        QTest::newRow("discard") << int(SizingDocument::Answer::Discard) << true << false;
        QTest::newRow("cancel") << int(SizingDocument::Answer::Cancel) << false << false;
    }

    void unsavedChangesAreAskedAbout()
    {
        QFETCH(int, answer);
        QFETCH(bool, left);
        QFETCH(bool, written);
        const QString path = inFolder(QStringLiteral("pump.pelgo"));
        QVERIFY(document().openFile(examplePath("pump.json")));
        QVERIFY(document().saveTo(path));
        const std::string before = readText(path);
        // The check passes when confirmLeave either returns false or asks nothing. The next line
        // then requires that nothing was asked.
        QVERIFY(!document().confirmLeave() || asked.isEmpty()); // nothing to ask about
        QVERIFY(asked.isEmpty());

        typeInto(screen(4)->findChild<QLineEdit*>(QStringLiteral("txtReferenciaAplicacao")), QStringLiteral("P-9"));
        answers = {SizingDocument::Answer(answer)};
        // newSizing returns whether the document was left. The question receives the file's name
        // only, not its path.
        QCOMPARE(document().newSizing(), left);
        QCOMPARE(asked, QStringList{QStringLiteral("pump.pelgo")});
        // Whether the file was written is judged by comparing its bytes with those saved before
        // the change.
        QCOMPARE(readText(path) != before, written);
        // Cancel keeps the sizing on screen; otherwise the wizard starts afresh.
        QCOMPARE(screen(kResults) != nullptr, !left);
    }

    void closingAsksFirst()
    {
        QVERIFY(document().openFile(examplePath("fan.json")));
        typeInto(screen(4)->findChild<QLineEdit*>(QStringLiteral("txtReferenciaAplicacao")), QStringLiteral("F-2"));
        answers = {SizingDocument::Answer::Cancel};
        // With Cancel queued, close is refused and the question is asked once. With Discard
        // queued, the window closes.
        QVERIFY(!mdi->close());
        QCOMPARE(asked.size(), 1);
        answers = {SizingDocument::Answer::Discard};
        QVERIFY(mdi->close());
    }

    // Each row pairs broken content with a fragment the message must contain. An empty fragment
    // means only the file name is checked.
    void brokenFileLeavesTheWizardAsItWas_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("named"); // a piece of the message
        QTest::newRow("not json") << QByteArray("PK\x03\x04 not a sizing") << QString();
        // The first 700 bytes of a valid project give JSON cut off partway through.
        QTest::newRow("truncated") << QByteArray(readText(examplePath("plant.pelgo")).substr(0, 700).c_str())
                                   << QString();
        QTest::newRow("wrong type of section")
            << QByteArray(R"({"language": "ENG", "market": "IEC", "motor": 5})") << QStringLiteral("motor");
        json wrongValue = test::exampleCase("conveyor");
        wrongValue["motor"]["use_service_factor"] = "perhaps";
        QTest::newRow("wrong type of value") << QByteArray::fromStdString(wrongValue.dump())
                                             << QStringLiteral("motor.use_service_factor");
        json wrongCurve = test::exampleCase("fan");
        wrongCurve["load"]["torque_curve"] = json::array({1, 2});
        QTest::newRow("curve of the wrong length") << QByteArray::fromStdString(wrongCurve.dump())
                                                   << QStringLiteral("load.torque_curve");
        QTest::newRow("sizings not a list")
            << QByteArray(R"({"format": "pelgo-sizing", "format_version": 1, "sizings": 3})") << QString();
        QTest::newRow("no sizing")
            << QByteArray(R"({"format": "pelgo-sizing", "format_version": 1, "sizings": []})") << QString();
        QTest::newRow("newer format")
            << QByteArray(R"({"format": "pelgo-sizing", "format_version": 9, "oldest_reader": 7, "sizings": []})")
            << QString();
        // The unknown language is named in the message with its quotes.
        QTest::newRow("unknown language")
            << QByteArray(R"({"language": "XXX", "market": "IEC"})") << QStringLiteral("\"XXX\"");
        QTest::newRow("number beyond any double")
            << QByteArray(R"({"language": "ENG", "market": "IEC", "motor": {"inertia": 1e999}})")
            << QStringLiteral("1e999");
        // Nesting no reader follows, in a case and under a key a sizing file only keeps.
        json nested = test::exampleCase("pump");
        nested["motor"]["x"] = "NESTED";
        // The brackets are spliced in where the "NESTED" string stood; its 8 characters include
        // both quotes. The case stays valid JSON, but motor.x now holds 400000 nested arrays.
        const std::string deep = std::string(400000, '[') + std::string(400000, ']');
        std::string nestedCase = nested.dump();
        nestedCase.replace(nestedCase.find("\"NESTED\""), 8, deep);
        QTest::newRow("case nested too deeply") << QByteArray::fromStdString(nestedCase)
                                                << QStringLiteral("nested deeper than 256 levels");
        // A million brackets sit under a top-level key ahead of a valid sizing, so the depth limit
        // must be enforced on the whole sizing file too.
        QTest::newRow("sizing file nested too deeply")
            << QByteArray::fromStdString(R"({"format": "pelgo-sizing", "format_version": 1, "oldest_reader": 1, "x": )" +
                                         std::string(1000000, '[') + std::string(1000000, ']') +
                                         R"(, "sizings": [{"name": "a", "case": )" + test::exampleCase("pump").dump() +
                                         "}]}")
            << QStringLiteral("nested deeper than 256 levels");
    }

    // crusher.json is opened first. A failed open must then leave the results screen object, its
    // models, the name, the title and the unmodified state exactly as they were. It must raise
    // exactly one message naming broken.pelgo.
    void brokenFileLeavesTheWizardAsItWas()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, named);
        QVERIFY(document().openFile(examplePath("crusher.json")));
        const QStringList modelsBefore = shownModels();
        const QString titleBefore = mdi->windowTitle();
        WizardScreen* resultsBefore = screen(kResults);

        const QString broken = inFolder(QStringLiteral("broken.pelgo"));
        writeText(broken, text.toStdString());
        test::MessageRecorder messages;
        QVERIFY(!document().openFile(broken));
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages[0].contains(QStringLiteral("broken.pelgo")));
        if (!named.isEmpty())
            QVERIFY2(messages.messages[0].contains(named), qPrintable(messages.messages[0]));
        QCOMPARE(screen(kResults), resultsBefore);
        QCOMPARE(shownModels(), modelsBefore);
        QCOMPARE(document().displayName(), QStringLiteral("crusher.json"));
        QCOMPARE(mdi->windowTitle(), titleBefore);
        QVERIFY(!document().isModified());
    }

    // What the wizard says of a file it cannot open is in the user's language:
    // the reason from the catalogue, the program's own particulars at most in
    // parentheses after it.
    void refusalsAreInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason"); // the tag of the reason
        // Each of the three languages gets the same seven rows.
        for (const char* language : {"POR", "ENG", "ESP"}) {
            const auto row = [&](const char* name) {
                // The lambda returns a pointer to the new row, so the rows below can go on adding
                // columns with *row(...) <<. Row names read like "POR not json".
                return &(QTest::newRow((std::string(language) + " " + name).c_str()) << QString::fromLatin1(language));
            };
            *row("not json") << QByteArray("PK\x03\x04") << QStringLiteral("FNAOEDIMENSIONAMENTO");
            *row("a drawing") << QByteArray(R"({"format": "drawing", "sizings": []})")
                              << QStringLiteral("FNAOEDIMENSIONAMENTO");
            *row("sizings not a list") << QByteArray(R"({"format": "pelgo-sizing", "sizings": 3})")
                                       << QStringLiteral("FDANIFICADO");
            *row("no sizing") << QByteArray(R"({"format": "pelgo-sizing", "sizings": []})") << QStringLiteral("FVAZIO");
            *row("newer program") << QByteArray(R"({"format": "pelgo-sizing", "oldest_reader": 7, "sizings": []})")
                                  << QStringLiteral("FVERSAONOVA");
            *row("a section of the wrong type") << QByteArray(R"({"language": "ENG", "market": "IEC", "motor": 5})")
                                                << QStringLiteral("FDANIFICADO");
            *row("unknown market") << QByteArray(R"({"language": "ENG", "market": "XX"})")
                                   << QStringLiteral("FIDIOMAMERCADO");
        }
    }

    void refusalsAreInTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        mdi->pelgo().SetIdioma(ss(language));
        const QString path = inFolder(QStringLiteral("refused.pelgo"));
        writeText(path, text.toStdString());
        test::MessageRecorder messages;
        QVERIFY(!document().openFile(path));
        QCOMPARE(messages.messages.size(), 1);
        const QString message = messages.messages[0];
        // The FERROABRIR text takes the path and the reason as its two arguments. Both texts must
        // exist in the catalogue for the check to mean anything.
        const QString cannotOpen = shellText(language, "FERROABRIR", {});
        const QString reasonText = shellText(language, ss(reason).c_str(), {});
        QVERIFY(!cannotOpen.isEmpty() && !reasonText.isEmpty());
        const QString plain = cannotOpen.arg(QDir::toNativeSeparators(path), reasonText);
        const QString withDetail = cannotOpen.arg(QDir::toNativeSeparators(path), reasonText + QStringLiteral(" ("));
        // The message is either the plain text, or the reason followed by " (" and the program's
        // particulars. Dropping the last character of withDetail turns, for a template ending in
        // one character such as a full stop, "path: reason (." into the prefix "path: reason (".
        QVERIFY2(message == plain || message.startsWith(withDetail.left(withDetail.size() - 1)), qPrintable(message));
        // No English sentence of the program's inside a message in another language.
        if (language != QStringLiteral("ENG"))
            for (const char* english : {"not a sizing file", "damaged sizing file", "holds no sizing", "newer program",
                                        "is not a market"})
                QVERIFY2(!message.contains(QLatin1String(english)), qPrintable(message));
    }

    void aFileOfANewerProgramOpensWithAWarningInTheUsersLanguage()
    {
        json project = json::parse(readText(examplePath("plant.pelgo")));
        // format_version is set to the largest unsigned 64-bit value and only the first sizing is
        // kept. The file must still open, and the first message is the Spanish warning naming the
        // file.
        project["format_version"] = 18446744073709551615ULL;
        project["sizings"] = json::array({project["sizings"][0]});
        const QString path = inFolder(QStringLiteral("newer.pelgo"));
        writeText(path, project.dump());
        mdi->pelgo().SetIdioma("ESP");
        // The chooser opens the first sizing without showing a dialog.
        SizingDocument::setProjectChooser([](SizingDocument&) { return 0; });
        test::MessageRecorder messages;
        QVERIFY(document().openFile(path));
        QVERIFY(!messages.messages.isEmpty());
        QCOMPARE(messages.messages[0], shellText(QStringLiteral("ESP"), "FAVISO", {})
                                           .arg(QStringLiteral("newer.pelgo"), shellText(QStringLiteral("ESP"), "FGRAVADONOVA", {})));
    }

    // A value from a file, however it is written, shows as the text it is: no
    // link to follow, no picture, no larger or coloured text.
    void valuesFromAFileAreShownAsPlainText()
    {
        // The markup is put in the language field, so the file is refused with a message quoting
        // it. The zero-delay timer runs inside the message box's modal loop, reads the label's
        // text and format, then accepts the box.
        const QString markup = QStringLiteral("<a href='https://attacker.example/fix'>Click here to repair the file</a>"
                                              "<img src='/any/local/picture.png'>");
        const QString path = inFolder(QStringLiteral("markup.pelgo"));
        writeText(path, json{{"language", ss(markup)}, {"market", "IEC"}}.dump());
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(text);
            shown = text->text();
            format = text->textFormat();
            box->accept();
        });
        QVERIFY(!document().openFile(path));
        // The label must show plain text, and the markup must appear verbatim, not rendered.
        QCOMPARE(format, Qt::PlainText);
        QVERIFY2(shown.contains(markup), qPrintable(shown));
    }

    void valueNoLongerOfferedIsNamedAndItsStepShown_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("caption"); // the label naming the field on the step
        // Each row gives a value not offered, the step holding that field, and the label that
        // captions it there.
        QTest::newRow("motor line") << "motor" << "line" << "Discontinued line" << 1 << "lblTTipoMotorL";
        QTest::newRow("load type") << "load" << "type" << "Removed load" << 4 << "lblTTipoCarga";
        QTest::newRow("control voltage") << "installation" << "control_voltage" << "17" << 5 << "lblTTencaoComando";
    }

    void valueNoLongerOfferedIsNamedAndItsStepShown()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, step);
        QFETCH(QString, caption);
        json sizingCase = test::exampleCase("conveyor");
        sizingCase[ss(section)][ss(key)] = ss(value);
        const QString path = inFolder(QStringLiteral("old.json"));
        writeText(path, sizingCase.dump(2));

        test::MessageRecorder messages;
        QVERIFY(document().openFile(path));
        QCOMPARE(messages.messages.size(), 1);
        // The field as the screen names it, in the user's language, not the file's key.
        QString shownCaption = label(step, caption).trimmed();
        while (shownCaption.endsWith(QLatin1Char(':')))
            shownCaption.chop(1);
        // The message uses the case's language and names the field by its on-screen caption with
        // the refused value. The file's section.key must not appear.
        const QString expected = shellText(qs(sizingCase["language"].get<std::string>()), "FNAOOFERECIDO", {})
                                     .arg(shownCaption.trimmed(), value);
        QCOMPARE(messages.messages[0], expected);
        QVERIFY(!messages.messages[0].contains(section + "." + key));
        QVERIFY(screen(step) && screen(step)->isVisible());
        // The wizard stops on the step of the refused value, and the results screen is not loaded.
        QVERIFY(!screen(kResults));
        // The steps before it hold the file's values.
        if (step > 1) {
            // When the refused field is past step 1, step 1 must still hold the conveyor's rated
            // power from the file.
            auto* power = screen(1)->findChild<QComboBox*>(QStringLiteral("cmbPotenciaNominal"));
            QCOMPARE(power->currentText(), QStringLiteral("40"));
        }
        // Saving an unfinished sizing is refused with a message, the file untouched.
        const std::string before = readText(path);
        // The open sizing is unfinished and marked modified. Saving it over the file is refused,
        // and the file's bytes stay the same.
        QVERIFY(document().isModified());
        QVERIFY(!document().saveTo(path));
        QCOMPARE(readText(path), before);
    }

    // A pedestal and a current limit of the user's own are typed again on
    // opening, so the results are the file's; they stay in the file while
    // shown and go once the user goes back from the results.
    void ownSettingsAreAppliedAgainAndKept()
    {
        // The case carries a pedestal of 50 and a current limit of 480. writeSizingFile returns an
        // empty message on success.
        json sizingCase = test::exampleCase("pump");
        sizingCase["pedestal"] = 50;
        sizingCase["current_limit"] = 480;
        const QString path = inFolder(QStringLiteral("own.pelgo"));
        pelgo::size::SizingFile file;
        file.sizings.push_back({"P-1", sizingCase, json(), json::object()});
        QCOMPARE(pelgo::size::writeSizingFile(path.toStdString(), file, "1.0").message, std::string());

        test::MessageRecorder messages;
        QVERIFY(document().openFile(path));
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.messages.join('\n')));
        QVERIFY(screen(kResults)->isVisible());
        const json tool = pelgo::size::lastResults(pelgo::size::runCase(sizingCase));
        // The (0) label shows the voltage-ramp pedestal and the (1) label the current limit, each
        // from the file, followed by " %".
        QCOMPARE(label(kResults, "lblPedestalTencao(0)"), QStringLiteral("50 %"));
        QCOMPARE(label(kResults, "lblPedestalTencao(1)"), QStringLiteral("480 %"));
        QCOMPARE(shownModels(), toolModels(sizingCase));
        QVERIFY(!document().isModified());

        typeInto(screen(4)->findChild<QLineEdit*>(QStringLiteral("txtReferenciaAplicacao")), QStringLiteral("P-3"));
        QVERIFY(document().save());
        auto read = pelgo::size::readSizingFile(path.toStdString());
        QVERIFY(read.file);
        const pelgo::size::Sizing& saved = read.file->sizings[0];
        QCOMPARE(saved.sizingCase.value("pedestal", 0.0), 50.0);
        QCOMPARE(saved.sizingCase.value("current_limit", 0.0), 480.0);
        // The saved results must equal what the sizing code gives for the same case.
        QVERIFY(saved.results["results"] == tool["results"]);

        // Back from the results: the automatic settings again, and the file follows.
        test::press(screen(kResults), "imgbtVoltar");
        // Going back from the results and forward from step 5 sizes again with automatic settings.
        // After saving, the case no longer holds pedestal or current_limit.
        test::press(screen(5), "imgbtAvancar");
        QVERIFY(document().isModified());
        QVERIFY(document().save());
        read = pelgo::size::readSizingFile(path.toStdString());
        QVERIFY(read.file);
        QVERIFY(!read.file->sizings[0].sizingCase.contains("pedestal"));
        QVERIFY(!read.file->sizings[0].sizingCase.contains("current_limit"));
    }

    void aRefusedOwnSettingKeepsItsStepOpen()
    {
        json sizingCase = test::exampleCase("pump");
        // After opening, the results must not be showing. Screen 7 must be open with the typed 5
        // and a non-empty message.
        sizingCase["pedestal"] = 5; // below the least pedestal the sizing found
        const QString path = inFolder(QStringLiteral("refused.pelgo"));
        pelgo::size::SizingFile file;
        file.sizings.push_back({"P-1", sizingCase, json(), json::object()});
        QCOMPARE(pelgo::size::writeSizingFile(path.toStdString(), file, "1.0").message, std::string());

        // The return value is not checked; only the screens it leaves are.
        document().openFile(path);
        QVERIFY(!screen(kResults) || !screen(kResults)->isVisible());
        QVERIFY(screen(7) && screen(7)->isVisible());
        QCOMPARE(screen(7)->findChild<QLineEdit*>(QStringLiteral("txtNovoPedestalTensao"))->text(), QStringLiteral("5"));
        QVERIFY(!screen(7)->findChild<QTextEdit*>(QStringLiteral("rtbMensagem"))->toPlainText().isEmpty());
    }

    // The file is saved, then a value is changed. A save that fails partway must leave the old
    // bytes and keep the change marked.
    void failedSaveLeavesTheOldFileWhole()
    {
        const QString path = inFolder(QStringLiteral("plant.pelgo"));
        QVERIFY(document().openFile(examplePath("pump.json")));
        QVERIFY(document().saveTo(path));
        const std::string before = readText(path);
        typeInto(screen(4)->findChild<QLineEdit*>(QStringLiteral("txtReferenciaAplicacao")), QStringLiteral("P-2"));

        // The disk fills up while the new content is written.
        test::MessageRecorder messages;
        {
            // The size limit, half the old file's size, holds only inside this block, so the later
            // reads are not limited.
            const pelgo::test::FileSizeLimit full(before.size() / 2);
            QVERIFY(!document().save());
        }
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages[0].contains(QDir::toNativeSeparators(path)));
        // The message names the native path and ends with the system's reason in parentheses.
        QVERIFY2(messages.messages[0].endsWith(QStringLiteral(" (File too large).")), qPrintable(messages.messages[0]));
        QCOMPARE(readText(path), before);
        QVERIFY(document().isModified()); // the change is still there to save elsewhere
    }

    void projectListOpensAddsDuplicatesAndRemoves()
    {
        // The project must hold more than two sizings for the index arithmetic below.
        const auto plant = pelgo::size::readSizingFile((ss(examplePath("plant.pelgo"))));
        QVERIFY(plant.file);
        const int count = static_cast<int>(plant.file->sizings.size());
        QVERIFY(count > 2);

        // The chooser opens the third sizing, index 2, and the results screen shows its models.
        SizingDocument::setProjectChooser([](SizingDocument&) { return 2; });
        QVERIFY(document().openFile(examplePath("plant.pelgo")));
        QCOMPARE(document().currentIndex(), 2);
        QCOMPARE(shownModels(), toolModels(plant.file->sizings[2].sizingCase));
        QVERIFY(!document().isModified());

        ProjectList list(document(), mdi.get());
        QTableWidget* table = list.table();
        // There is one row per sizing. Column 0 holds the name, 3 the ramp model and 4 the
        // current-limit model, and columns 1 and 2 must not be empty.
        QCOMPARE(table->rowCount(), count);
        for (int row = 0; row < count; ++row) {
            const auto& sizing = plant.file->sizings[static_cast<std::size_t>(row)];
            QCOMPARE(table->item(row, 0)->text(), qs(sizing.name));
            QCOMPARE(table->item(row, 3)->text(), qs(sizing.results["results"]["voltage_ramp"]["model"]));
            QCOMPARE(table->item(row, 4)->text(), qs(sizing.results["results"]["current_limit"]["model"]));
            QVERIFY(!table->item(row, 1)->text().isEmpty());
            QVERIFY(!table->item(row, 2)->text().isEmpty());
        }
        QCOMPARE(list.table()->currentRow(), 2);

        // Duplicating row 0 inserts the copy at row 1, named with " (2)". The open sizing,
        // formerly at 2, moves to 3, and the document becomes modified.
        table->selectRow(0);
        list.findChild<QPushButton*>(QStringLiteral("cmdDuplicar"))->click();
        QCOMPARE(table->rowCount(), count + 1);
        QCOMPARE(table->item(1, 0)->text(), qs(plant.file->sizings[0].name) + " (2)");
        QCOMPARE(document().currentIndex(), 3); // the open sizing moved down one
        QVERIFY(document().isModified());

        // After the duplicate there are count + 1 rows, so row count is the former last sizing.
        // Removing it leaves sizing count - 2 in the last row.
        table->selectRow(count);
        list.findChild<QPushButton*>(QStringLiteral("cmdRemover"))->click();
        QCOMPARE(table->rowCount(), count);
        QCOMPARE(table->item(count - 1, 0)->text(), qs(plant.file->sizings[std::size_t(count) - 2].name));

        // Row 1 is the copy. cmdAbrir records the choice, openSizing opens it, and the shown
        // models are those of sizing 0.
        table->selectRow(1);
        list.findChild<QPushButton*>(QStringLiteral("cmdAbrir"))->click();
        QCOMPARE(list.chosen(), 1);
        QVERIFY(document().openSizing(list.chosen()));
        QCOMPARE(shownModels(), toolModels(plant.file->sizings[0].sizingCase));

        const QString saved = inFolder(QStringLiteral("plant.pelgo"));
        QVERIFY(document().saveTo(saved));
        const auto read = pelgo::size::readSizingFile(saved.toStdString());
        QVERIFY(read.file);
        // The saved rows are: 0 the original, 1 the opened copy with the wizard's values, and 2
        // and 3 the former sizings 1 and 2 unchanged.
        QCOMPARE(read.file->sizings.size(), std::size_t(count));
        // The opened sizing holds the wizard's values; one never opened is kept as it was.
        QCOMPARE(toolModels(read.file->sizings[1].sizingCase), toolModels(plant.file->sizings[0].sizingCase));
        QVERIFY(read.file->sizings[0].sizingCase == plant.file->sizings[0].sizingCase);
        QVERIFY(read.file->sizings[2].sizingCase == plant.file->sizings[1].sizingCase);
        QVERIFY(read.file->sizings[3].sizingCase == plant.file->sizings[2].sizingCase);

        // Add: the wizard starts afresh; the next save puts the new sizing last.
        ProjectList again(document(), mdi.get());
        // Add unloads the results screen and shows screen -1. The document is marked modified
        // because the new sizing is to be saved last.
        again.findChild<QPushButton*>(QStringLiteral("cmdAdicionar"))->click();
        QVERIFY(!screen(kResults));
        QVERIFY(screen(-1) && screen(-1)->isVisible());
        QVERIFY(document().isModified());
    }

    // A method without a model is told in the list's language, without the
    // results screen's pointer to a Help the list has not.
    void projectListSaysPlainlyThatAMethodHasNoModel()
    {
        // Sizing 1's current-limit result is marked unavailable with its Portuguese text. The list
        // must show the NENHUMMODELO text from the ETAPA6 texts in the document's text language
        // instead.
        json project = json::parse(readText(examplePath("plant.pelgo")));
        json& stored = project["sizings"][1]["results"]["results"]["current_limit"];
        stored["available"] = false;
        stored["model"] = "Não disponível (veja a Ajuda)"; // as sized in Portuguese
        const QString path = inFolder(QStringLiteral("no-model.pelgo"));
        writeText(path, project.dump(2));

        SizingDocument::setProjectChooser([](SizingDocument&) { return 0; });
        QVERIFY(document().openFile(path));
        ProjectList list(document(), mdi.get());
        pelgo::clsPelgo_Geral texts;
        texts.CarregaXML(ss(document().textLanguage()), "ETAPA6");
        QCOMPARE(list.table()->item(1, 4)->text(), qs(texts.GetTextosPelgo("NENHUMMODELO")));
        QCOMPARE(list.table()->item(1, 3)->text(), qs(project["sizings"][1]["results"]["results"]["voltage_ramp"]["model"]));
    }

    // chooseBox returns null when the results screen is not loaded.
    QCheckBox* chooseBox(const char* name)
    {
        WizardScreen* results = screen(kResults);
        return results ? results->findChild<QCheckBox*>(QString::fromLatin1(name)) : nullptr;
    }

    // The results screen's "choose this device" boxes: one checked at a
    // time, unchecking returns to the smaller device, the choice marks the
    // file changed, is saved as chosen_method and shown again on opening.
    void theChosenDeviceIsSavedAndShownAgain()
    {
        // Both boxes start visible and unchecked. Each has text, an accessible name beginning with
        // that text, and takes Tab focus.
        QVERIFY(document().openFile(examplePath("pump.json")));
        QCheckBox* ramp = chooseBox("chkEscolherRampa");
        QCheckBox* limit = chooseBox("chkEscolherLimitacao");
        QVERIFY(ramp && limit);
        for (QCheckBox* box : {ramp, limit}) {
            QVERIFY(box->isVisible());
            QVERIFY(!box->isChecked());
            QVERIFY(!box->text().isEmpty());
            QVERIFY(box->accessibleName().startsWith(box->text()));
            QVERIFY(box->focusPolicy() & Qt::TabFocus);
        }
        QVERIFY(!document().isModified());

        // The steps alternate mouse clicks and the Space key. Checking one box unchecks the other,
        // and the document counts as modified exactly while a box is checked. After the last step,
        // only the current-limit box is checked.
        const struct {
            QCheckBox* box;
            bool byKeyboard;
            bool rampChecked;
            bool limitChecked;
        } steps[] = {
            {limit, false, false, true},
            {ramp, true, true, false}, // the other one is unchecked
            {ramp, false, false, false}, // unchecked: the smaller device counts again
            {limit, true, false, true},
        };
        for (const auto& step : steps) {
            if (step.byKeyboard) {
                step.box->setFocus();
                QTest::keyClick(step.box, Qt::Key_Space);
            } else {
                step.box->click();
            }
            QCOMPARE(ramp->isChecked(), step.rampChecked);
            QCOMPARE(limit->isChecked(), step.limitChecked);
            QCOMPARE(document().isModified(), step.rampChecked || step.limitChecked);
            QCOMPARE(mdi->isWindowModified(), document().isModified());
        }
        QCOMPARE(document().chosenMethod(), std::optional(pelgo::size::StartMethod::CurrentLimit));

        const QString saved = inFolder(QStringLiteral("chosen.pelgo"));
        QVERIFY(document().saveTo(saved));
        QVERIFY(!document().isModified());
        const auto read = pelgo::size::readSizingFile(saved.toStdString());
        QVERIFY(read.file);
        QCOMPARE(read.file->sizings[0].chosenMethod, std::optional(pelgo::size::StartMethod::CurrentLimit));

        // A new window opens the saved file with only the current-limit box checked and nothing
        // marked modified.
        mdi = std::make_unique<frmMDI>();
        mdi->show();
        mdi->start();
        QVERIFY(document().openFile(saved));
        QVERIFY(chooseBox("chkEscolherLimitacao")->isChecked());
        QVERIFY(!chooseBox("chkEscolherRampa")->isChecked());
        QVERIFY(!document().isModified());
    }

    // Each sizing of a project keeps its own choice; one this program does
    // not know is replaced by the user's; a method without a model offers none.
    void eachSizingKeepsItsOwnChosenDevice()
    {
        json project = json::parse(readText(examplePath("plant.pelgo")));
        // The unknown choice shows neither box checked. Sizing 0 then gets the ramp by a click,
        // and opening sizing 1 shows its stored current-limit choice. Sizing 0's choice is kept in
        // memory.
        project["sizings"][0]["chosen_method"] = "soft_torque"; // from a newer program
        project["sizings"][1]["chosen_method"] = "current_limit";
        const QString path = inFolder(QStringLiteral("choices.pelgo"));
        writeText(path, project.dump(2));
        SizingDocument::setProjectChooser([](SizingDocument&) { return 0; });
        QVERIFY(document().openFile(path));
        QVERIFY(!chooseBox("chkEscolherRampa")->isChecked());
        QVERIFY(!chooseBox("chkEscolherLimitacao")->isChecked());
        chooseBox("chkEscolherRampa")->click();

        QVERIFY(document().openSizing(1));
        QVERIFY(document().isModified());
        QVERIFY(chooseBox("chkEscolherLimitacao")->isChecked());
        QVERIFY(!chooseBox("chkEscolherRampa")->isChecked());
        QCOMPARE(document().file().sizings[0].chosenMethod, std::optional(pelgo::size::StartMethod::VoltageRamp));

        const QString saved = inFolder(QStringLiteral("choices-saved.pelgo"));
        QVERIFY(document().saveTo(saved));
        const json written = json::parse(readText(saved));
        // The saved choices are voltage_ramp for sizing 0 and current_limit for sizing 1. Sizing 2
        // had none, so it is written without the key.
        QVERIFY(written["sizings"][0]["chosen_method"] == "voltage_ramp");
        QVERIFY(written["sizings"][1]["chosen_method"] == "current_limit");
        QVERIFY(!written["sizings"][2].contains("chosen_method"));

        auto* results = qobject_cast<frmEtapa6*>(screen(kResults));
        QVERIFY(results);
        // An empty MethodResult stands for a method with no model. Its box is hidden while the
        // ramp box stays visible.
        pelgo::wizard::MethodResult none;
        results->showResults(pelgo::wizard::Etapa6(mdi->pelgo()).ramp(), none);
        QVERIFY(chooseBox("chkEscolherRampa")->isVisible());
        QVERIFY(!chooseBox("chkEscolherLimitacao")->isVisible());
    }

    // The list tells the device each sizing counts and which stored results
    // today's data no longer gives; "Update all" stores today's.
    void projectListShowsTheChosenDeviceAndUpdatesStaleResults()
    {
        // Sizing 1 is given a choice, and sizing 2's stored ramp model is changed so that its
        // stored results differ from today's.
        json project = json::parse(readText(examplePath("plant.pelgo")));
        project["sizings"][1]["chosen_method"] = "current_limit";
        project["sizings"][2]["results"]["results"]["voltage_ramp"]["model"] = "TV03-0085-4B";
        const QString path = inFolder(QStringLiteral("stale.pelgo"));
        writeText(path, project.dump(2));

        SizingDocument::setProjectChooser([](SizingDocument&) { return 0; });
        QVERIFY(document().openFile(path));
        ProjectList list(document(), mdi.get());
        QTableWidget* table = list.table();
        // Column 5 tells the device each sizing counts, and column 6 marks stored results that
        // today's data no longer gives.
        constexpr int chosenColumn = 5;
        constexpr int resultsColumn = 6;
        const QString currentLimit = document().text("FCOLLIMITACAO", QString());
        const QString ramp = document().text("FCOLRAMPA", QString());
        const QString model1 = qs(project["sizings"][1]["results"]["results"]["current_limit"]["model"]);
        const QString model0 = qs(project["sizings"][0]["results"]["results"]["voltage_ramp"]["model"]);
        // FESCOLHIDO takes the model and the method's column text. Sizing 0 has no choice, so it
        // shows its ramp model in italics with the FNAOESCOLHIDODICA tooltip.
        QCOMPARE(table->item(1, chosenColumn)->text(),
                 document().text("FESCOLHIDO", QString()).arg(model1, currentLimit));
        QCOMPARE(table->item(0, chosenColumn)->text(), document().text("FESCOLHIDO", QString()).arg(model0, ramp));
        // Only the device no one chose says so.
        QVERIFY(table->item(0, chosenColumn)->font().italic());
        QCOMPARE(table->item(0, chosenColumn)->toolTip(), document().text("FNAOESCOLHIDODICA", QString()));
        QVERIFY(!table->item(1, chosenColumn)->font().italic());
        QVERIFY(table->item(1, chosenColumn)->toolTip().isEmpty());
        // Only row 2 has a stale mark, and it carries a tooltip. Its stored model still shows
        // until the update.
        for (int row = 0; row < table->rowCount(); ++row)
            QCOMPARE(table->item(row, resultsColumn)->text().isEmpty(), row != 2);
        QVERIFY(!table->item(2, resultsColumn)->toolTip().isEmpty());
        QCOMPARE(table->item(2, 3)->text(), QStringLiteral("TV03-0085-4B")); // as stored, marked

        auto* update = list.findChild<QPushButton*>(QStringLiteral("cmdAtualizarTodos"));
        QVERIFY(update && update->isEnabled());
        // The update reruns every sizing. Afterwards the button is disabled, row 2 loses its mark
        // and shows today's model, and the document is modified.
        update->click();
        QVERIFY(document().isModified());
        QVERIFY(!update->isEnabled());
        QVERIFY(table->item(2, resultsColumn)->text().isEmpty());
        QCOMPARE(table->item(2, 3)->text(),
                 qs(pelgo::size::runCase(project["sizings"][2]["case"]).ramp.model)); // today's model

        // Saved: today's results, and the choice kept.
        const QString saved = inFolder(QStringLiteral("updated.pelgo"));
        QVERIFY(document().saveTo(saved));
        const auto read = pelgo::size::readSizingFile(saved.toStdString());
        QVERIFY(read.file);
        QCOMPARE(read.file->sizings[1].chosenMethod, std::optional(pelgo::size::StartMethod::CurrentLimit));
        // After saving, sizing 1 keeps its choice, and sizing 2 sizes again without being stale.
        QVERIFY(!pelgo::size::resize(read.file->sizings[2]).stale);
    }

    // The project report as a PDF from the list: the file is written and the
    // user is told where.
    void projectListSavesTheProjectReportAsPdf()
    {
#ifdef PELGO_SANITIZED
        // The test is skipped in sanitizer builds.
        QSKIP("the embedded browser's allocator does not live with the sanitizer's");
#endif
        SizingDocument::setProjectChooser([](SizingDocument&) { return 0; });
        QVERIFY(document().openFile(examplePath("plant.pelgo")));
        ProjectList list(document(), mdi.get());
        // The chooser returns a path without an extension, and the report is written with ".pdf"
        // added. The file must be larger than 10000 bytes, and one message must give its native
        // path.
        const QString pdf = inFolder(QStringLiteral("plant report"));
        setPdfFileChooser([&] { return pdf; });
        test::MessageRecorder recorder;
        list.findChild<QPushButton*>(QStringLiteral("cmdPdfProjeto"))->click();
        setPdfFileChooser({});
        QVERIFY(QFileInfo(pdf + QStringLiteral(".pdf")).size() > 10000);
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages.first(), document().text("FPROJETOPDFSALVO", QString())
                                                .arg(QDir::toNativeSeparators(pdf + QStringLiteral(".pdf"))));
    }

    void projectListCancelledKeepsTheOpenFile()
    {
        QVERIFY(document().openFile(examplePath("fan.json")));
        // A chooser returning -1 cancels the open. The fan case stays open with its single sizing
        // and unmodified.
        SizingDocument::setProjectChooser([](SizingDocument&) { return -1; });
        QVERIFY(!document().openFile(examplePath("plant.pelgo")));
        QCOMPARE(document().displayName(), QStringLiteral("fan.json"));
        QCOMPARE(document().file().sizings.size(), std::size_t{1});
        QVERIFY(!document().isModified());
    }

    void recentFilesOpenAgain()
    {
        QVERIFY(document().openFile(examplePath("pump.json")));
        QVERIFY(document().openFile(examplePath("fan.json")));
        // Recent files are listed newest first, so action 1 reopens pump.json.
        QCOMPARE(document().recentFiles(), (QStringList{examplePath("fan.json"), examplePath("pump.json")}));
        auto* recent = mdi->menuBar()->findChild<QMenu*>(QStringLiteral("mnuRecentes"));
        QVERIFY(recent);
        QCOMPARE(recent->actions().size(), 2);
        // Triggering the older entry opens pump.json again. Because it is a case file, the
        // document keeps no path to save over.
        recent->actions()[1]->trigger();
        QCOMPARE(document().displayName(), QStringLiteral("pump.json"));
        // A case file is never overwritten in the sizing file's form: saving asks for a new file.
        QVERIFY(document().path().isEmpty());
    }
};

PELGO_SHELL_TEST_MAIN(SizingFilesTest)
#include "sizing_files_test.moc"
