// The report screen: it writes and shows the sizing report for the results
// screen, shows the parameter screens' page, returns to its caller, prints
// through the print dialog and saves the page as PDF, one sheet per page.
// The project list prints the project report through the same dialog.

#include "pelgo/test/ShellTestSupport.h"

#include "kit/ImageButton.h"
#include "kit/ReportPrinting.h"
#include "screens/base/WizardScreen.h"
#include "screens/frmImpressaoPelgo.h"
#include "shell/ProjectList.h"
#include "shell/SizingDocument.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include "pelgo/test/SizedCases.h"

#include "pelgo/ProgramFolder.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Report.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <fstream>
#include <sstream>

using namespace pelgo::app;
using test::settle;

namespace {

// A parameter screen: writes its own page at load, as the settings screens do.
class ParametersStub : public WizardScreen {
public:
    ParametersStub(ScreenHost& mdi, int number, int& loads)
        : WizardScreen(mdi, number), loads_(loads)
    {
    }

protected:
    std::int16_t iniciaStep() override
    {
        ++loads_;
        std::filesystem::create_directories(pelgo::wizard::printablePagePath().parent_path());
        std::ofstream(pelgo::wizard::printablePagePath()) << "<html><body>Settings page</body></html>\r\n";
        return 0;
    }

private:
    int& loads_;
};

pelgo::clsPelgo sizedPump()
{
    return test::sizedExample("pump").record;
}

int pdfPages(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(
        QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

QString readAll(const QString& file)
{
    QFile page(file);
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

} // namespace

class ReportScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DataCopy> data; // the page's pictures are those of the program folder
    std::unique_ptr<frmMDI> mdi;
    int parameterLoads = 0;

    frmFundo& router() { return mdi->router(); }
    frmImpressaoPelgo* report() { return qobject_cast<frmImpressaoPelgo*>(router().screen(15)); }
    QWebEngineView* browser() { return qobject_cast<QWebEngineView*>(report()->browser()); }

    void open(int number)
    {
        router().setNextForm(static_cast<std::int16_t>(number));
        router().route();
    }

    // Opens the report for a caller and waits for the page to show.
    bool openReport(int number)
    {
        open(number);
        if (!report())
            return false;
        QSignalSpy loaded(browser(), &QWebEngineView::loadFinished);
        return loaded.wait(20000) && loaded.first().first().toBool();
    }

    // Runs a script of the test's own (the page's own script is off).
    QVariant evaluate(const QString& script)
    {
        QVariant answer;
        bool done = false;
        browser()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
            answer = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            qWarning("the page did not answer");
        return answer;
    }

private slots:
    void init()
    {
#ifdef PELGO_SANITIZED
        QSKIP("the embedded browser does not run under the sanitizers");
#endif
        data = std::make_unique<test::DataCopy>();
        mdi = std::make_unique<frmMDI>();
        mdi->resize(900, 700);
        mdi->show();
        mdi->pelgo() = sizedPump();
        parameterLoads = 0;
        for (int number : {9, 10})
            router().registerScreen(number, [this](ScreenHost& owner, int n) -> WizardScreen* {
                return new ParametersStub(owner, n, parameterLoads);
            });
    }

    void cleanup()
    {
        setPrinterChooser({});
        setPdfFileChooser({});
        mdi.reset();
        settle();
        data.reset();
    }

    void resultsCallerWritesTheReportAndShowsItsCharts()
    {
        QVERIFY(openReport(15));
        QCOMPARE(report()->FormChamador(), std::int16_t{6});
        QVERIFY(report()->browser()->objectName() == QStringLiteral("WebBrowser1"));
        const QString page = readAll(QString::fromStdString(pelgo::wizard::printablePagePath().string()));
        QVERIFY(page.contains(QStringLiteral("<APPLET ")));
        QVERIFY(page.endsWith(QStringLiteral("</html>\r\n")));

        // The motor chart's drawing, where the page lays it out.
        const QVariantList box = evaluate(QStringLiteral(
            "(function(){ var r = document.querySelector('svg.chart').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")).toList();
        QCOMPARE(box.size(), 4);
        QCOMPARE(box[2].toInt(), 240);
        const QRect chart(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
        QVERIFY2(report()->browser()->rect().contains(chart), "the motor chart shows without scrolling");
        int blue = 0, red = 0, background = 0;
        const auto countColours = [&] {
            const QImage shot = report()->browser()->grab().toImage();
            blue = red = background = 0;
            for (int y = chart.top(); y <= chart.bottom(); ++y)
                for (int x = chart.left(); x <= chart.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
                    red += c.red() > 200 && c.blue() < 80 && c.green() < 80;
                    background += c == QColor(0xE1, 0xF2, 0xFF);
                }
            return blue > 100;
        };
        // A loaded page may be painted a moment later on a busy machine.
        QVERIFY2(QTest::qWaitFor(countColours, 10000), qPrintable(QStringLiteral("blue pixels: %1").arg(blue)));
        QVERIFY2(red > 100, qPrintable(QStringLiteral("red pixels: %1").arg(red)));
        QVERIFY2(background > 1000, qPrintable(QStringLiteral("background pixels: %1").arg(background)));
    }

    void parameterCallerShowsItsPageAndBackDoesNotReloadIt()
    {
        open(9);
        QCOMPARE(parameterLoads, 1);
        router().screen(9)->hide();
        QVERIFY(openReport(16));
        QCOMPARE(report()->FormChamador(), std::int16_t{9});
        QVERIFY(evaluate(QStringLiteral("document.body.innerText")).toString().contains(QStringLiteral("Settings page")));

        report()->findChild<ImageButton*>(QStringLiteral("imgbtVoltar"))->click();
        settle();
        QVERIFY(!report());
        QVERIFY(router().screen(9)->isVisible());
        QCOMPARE(parameterLoads, 1);
    }

    void printLinkAndButtonOpenThePrintDialog()
    {
        QVERIFY(openReport(15));
        int asked = 0;
        setPrinterChooser([&](QPrinter&) {
            ++asked;
            return false;
        });
        evaluate(QStringLiteral("document.querySelector(\"a[href^='javascript:window.print']\").click(); 1"));
        QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 10000);
        report()->findChild<ImageButton*>(QStringLiteral("impImprimir"))->click();
        QCOMPARE(asked, 2);

        // A printer chosen in the dialog receives every page.
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("printed.pdf"));
        setPrinterChooser([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
        QSignalSpy printed(report(), &frmImpressaoPelgo::printed);
        report()->printPage();
        // Three sheets drawn at the printer's resolution: a machine busy with
        // other tests can need more than half a minute for them.
        QVERIFY(printed.wait(120000));
        QVERIFY(printed.first().first().toBool());
        QVERIFY(QFile(file).size() > 0);
    }

    void closingTheWindowDuringAPrintWaitsForIt()
    {
        QVERIFY(openReport(15));
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("printed.pdf"));
        setPrinterChooser([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
        report()->printPage();
        // The printer is in use on the engine's own thread: the window going
        // away must neither free it under that thread nor lose the sheets.
        mdi.reset();
        QVERIFY(QFile(file).size() > 0);
    }

    void savedPdfHasOnePagePerReportPage_data()
    {
        QTest::addColumn<bool>("ramp");
        QTest::addColumn<bool>("currentLimit");
        QTest::addColumn<int>("pages");
        QTest::newRow("both methods") << true << true << 3;
        QTest::newRow("voltage ramp only") << true << false << 2;
        QTest::newRow("current limit only") << false << true << 2;
    }

    void savedPdfHasOnePagePerReportPage()
    {
        QFETCH(bool, ramp);
        QFETCH(bool, currentLimit);
        QFETCH(int, pages);
        mdi->pelgo().setDisponivelRampaTensao(ramp);
        mdi->pelgo().setDisponivelLimitacaoCorrente(currentLimit);
        QVERIFY(openReport(15));

        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("report"));
        setPdfFileChooser([&] { return file; });
        QSignalSpy written(report(), &frmImpressaoPelgo::pdfWritten);
        report()->findChild<ImageButton*>(QStringLiteral("imgbtPdf"))->click();
        QVERIFY(written.wait(30000));
        QCOMPARE(written.first().at(0).toString(), file + QStringLiteral(".pdf"));
        QVERIFY(written.first().at(1).toBool());
        QCOMPARE(pdfPages(file + QStringLiteral(".pdf")), pages);
    }

    void pdfWithoutAWindowHasEveryPage()
    {
        const auto page = pelgo::wizard::printablePagePath();
        QCOMPARE(pelgo::wizard::writeReport(mdi->pelgo(), page), std::string());
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(writePdfOfPage(QString::fromStdString(page.string()), pdf), QString());
        QCOMPARE(pdfPages(pdf), 3);

        const QString missing = out.filePath(QStringLiteral("missing.html"));
        QVERIFY(writePdfOfPage(missing, pdf).contains(missing));
        // A folder that cannot be made (a file holds its name) is named with the reason.
        QFile(out.filePath(QStringLiteral("taken"))).open(QIODevice::WriteOnly);
        const QString blocked = out.filePath(QStringLiteral("taken/report.pdf"));
        const QString failure = writePdfOfPage(QString::fromStdString(page.string()), blocked);
        QVERIFY2(failure.contains(blocked) && failure.contains(QStringLiteral("Not a directory")), qPrintable(failure));
    }

    // The PDF and the picture are written as every file is: missing folders
    // made, the permissions of a file replaced kept, a link replaced rather
    // than written through.
    void pdfAndPictureAreWrittenLikeEveryFile()
    {
        const auto page = QString::fromStdString(pelgo::wizard::printablePagePath().string());
        QCOMPARE(pelgo::wizard::writeReport(mdi->pelgo(), page.toStdString()), std::string());
        QTemporaryDir out;
        const QString privatePdf = out.filePath(QStringLiteral("private.pdf"));
        QFile(privatePdf).open(QIODevice::WriteOnly);
        QVERIFY(QFile::setPermissions(privatePdf, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(writePdfOfPage(page, privatePdf), QString());
        QVERIFY(std::filesystem::status(privatePdf.toStdString()).permissions() ==
                (std::filesystem::perms::owner_read | std::filesystem::perms::owner_write));
        QCOMPARE(pdfPages(privatePdf), 3);

        const QString elsewhere = out.filePath(QStringLiteral("elsewhere.txt"));
        QFile keep(elsewhere);
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("keep");
        keep.close();
        const QString linked = out.filePath(QStringLiteral("linked.png"));
        QVERIFY(QFile::link(elsewhere, linked));
        QCOMPARE(writePictureOfPage(page, linked), QString());
        QVERIFY(!QFileInfo(linked).isSymLink());
        QCOMPARE(readAll(elsewhere), QStringLiteral("keep"));
        QVERIFY(QImage(linked).width() > 600);

        const QString nested = out.filePath(QStringLiteral("a/b/report.pdf"));
        QCOMPARE(writePdfOfPage(page, nested), QString());
        QCOMPARE(pdfPages(nested), 3);
    }

    // The printable page's view runs no script of the page, reads no local
    // file but the page and reaches no network; the page carries its
    // pictures, which show, and lies in a folder of this run's own.
    void thePageMayNotReachFilesOrTheNetwork()
    {
        QVERIFY(openReport(15));
        const QWebEngineSettings* settings = browser()->page()->settings();
        QVERIFY(!settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::JavascriptCanOpenWindows));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::JavascriptCanAccessClipboard));
        QCOMPARE(browser()->url().toLocalFile(), QString::fromStdString(pelgo::wizard::printablePagePath().string()));
        QVERIFY(!browser()->url().toLocalFile().startsWith(QString::fromStdString(pelgo::programFolder())));
        QCOMPARE(evaluate(QStringLiteral("Array.from(document.images).filter(i => !(i.complete && i.naturalWidth > 0)).length")).toInt(), 0);
        QVERIFY(evaluate(QStringLiteral("document.images.length")).toInt() > 0);

        // A page planted in its place: its script does not run, a local
        // picture and another local file stay unread.
        const auto planted = pelgo::wizard::printablePagePath().parent_path() / "planted.html";
        const std::string picture = pelgo::programFolder() + "/Imagens/korvel.gif";
        std::ofstream(planted) << "<html><head><title>planted</title></head><body>"
                                  "<script>document.title = 'script ran';</script>"
                                  "<img src='file://" << picture << "'>"
                                  "<iframe src='file:///etc/hostname'></iframe></body></html>";
        QSignalSpy loaded(browser(), &QWebEngineView::loadFinished);
        browser()->setUrl(QUrl::fromLocalFile(QString::fromStdString(planted.string())));
        QVERIFY(loaded.wait(20000));
        QCOMPARE(browser()->title(), QStringLiteral("planted"));
        QCOMPARE(evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 0);
        QCOMPARE(evaluate(QStringLiteral("var d = document.querySelector('iframe').contentDocument;"
                                         " d && d.body ? d.body.innerText.length : 0")).toInt(), 0);
        // Nothing leaves for the network.
        const QString page = browser()->url().toString();
        evaluate(QStringLiteral("window.location.href = 'http://127.0.0.1:9/'; 1"));
        QTest::qWait(500);
        QCOMPARE(browser()->url().toString(), page);
        std::filesystem::remove(planted);
    }

    // The project list prints the project report on the printer chosen in
    // the print dialog, every sheet, with a notice when done; a cancelled
    // dialog prints nothing and says nothing.
    void projectListPrintsTheProjectReport()
    {
        QVERIFY(mdi->document().openFile(QStringLiteral(PELGO_SOURCE_DIR "/examples/pump.json")));
        ProjectList list(mdi->document(), mdi.get());
        auto* print = list.findChild<QPushButton*>(QStringLiteral("cmdImprimirProjeto"));
        QVERIFY(print && !print->text().isEmpty());
        QTemporaryDir out;
        const QString printed = out.filePath(QStringLiteral("printed.pdf"));

        test::MessageRecorder recorder;
        setPrinterChooser([](QPrinter&) { return false; });
        print->click();
        QVERIFY(recorder.messages.isEmpty());
        QVERIFY(!QFileInfo::exists(printed));

        bool progressShown = false;
        setPrinterChooser([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            // Shown once the printer is chosen, while the engine draws the sheets.
            QTimer::singleShot(0, &list, [&] {
                progressShown = list.findChild<QWidget*>(QStringLiteral("prgRelatorioProjeto")) != nullptr;
            });
            return true;
        });
        print->click();
        QVERIFY(progressShown);
        QCOMPARE(recorder.messages, QStringList{mdi->document().text("FIMPRESSO", QString())});
        // The same sheets as the project's PDF: the page's own numbering holds on paper.
        const QString pdf = out.filePath(QStringLiteral("project.pdf"));
        const auto page = pelgo::wizard::printablePagePath().parent_path() / "project.html";
        QCOMPARE(writePdfOfPage(QString::fromStdString(page.string()), pdf), QString());
        QVERIFY(pdfPages(pdf) > 2);
        QCOMPARE(pdfPages(printed), pdfPages(pdf));
    }

    void pageThatCannotBeWrittenIsAMessageAndTheCallerStays()
    {
        // The page's folder is taken by a file.
        const auto folder = pelgo::wizard::printablePagePath().parent_path();
        std::filesystem::remove_all(folder);
        std::ofstream(folder.string()) << "not a folder";
        test::MessageRecorder recorder;
        open(15);
        settle();
        QVERIFY(!report());
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY(recorder.messages[0].contains(QString::fromStdString(pelgo::wizard::printablePagePath().string())));
        // The folder is this run's: made again for the tests that follow.
        std::filesystem::remove(folder);
        std::filesystem::create_directory(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
};

PELGO_SHELL_TEST_MAIN(ReportScreenTest)
#include "report_test.moc"
