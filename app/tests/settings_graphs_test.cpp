// The device-settings screens (9, 10) and the graph screens (11 to 14) on a
// record sized by code: every caption/value pair, the printable page, the
// charts' drawn pixels, and the routes to the report and between the graphs
// with the hidden screen coming back without a new load.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/SizedRecord.h"

#include "charts/PictureBox.h"
#include "kit/ImageButton.h"
#include "screens/base/GraphsScreen.h"
#include "screens/base/SettingsScreen.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include "pelgo/ProgramFolder.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Router.h"
#include "pelgo/wizard/SettingsPage.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>
#include <memory>

using namespace pelgo::app;
using test::pressAndSettle;
using test::settle;
using pelgo::wizard::SettingRow;

namespace {

// Pixels of a strong blue or red, the colours of the curves and legend markers.
int pixelsOf(const QImage& image, bool red)
{
    // pixelsOf counts the pixels whose chosen channel is strong while both other channels are
    // weak. For example, with red false, the pixel (20, 40, 220) counts because 220 > 180 and
    // max(20, 40) = 40 < 110. A grey (200, 200, 200) counts for neither colour, because its other
    // channels are above 110.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int strong = red ? qRed(p) : qBlue(p);
            const int other = red ? std::max(qGreen(p), qBlue(p)) : std::max(qRed(p), qGreen(p));
            // Both bounds are strict, so a channel of exactly 180 is not strong and an other
            // channel of exactly 110 is not weak. With red true, (181, 109, 0) counts and (180, 0,
            // 0) does not.
            if (strong > 180 && other < 110)
                ++count;
        }
    }
    return count;
}

// Stands in for the results screen: its buttons route as the results do, by
// the voltage-ramp model's family, and it stays hidden while a later screen shows.
class ResultsStandIn : public WizardScreen {
public:
    ResultsStandIn(ScreenHost& mdi, int number)
        : WizardScreen(mdi, number)
    {
        // The target comes from the ramp reference number kept in the shared record. With
        // reference "5", the routing test expects screen 9 to open.
        addButton(QStringLiteral("imgbtParametrizacao"), ButtonPlace::Right, [this] {
            leaveHidden(pelgo::wizard::parametersScreen(
                pelgo::wizard::referenceNumber(pelgo().NrReferenciaRampaTensao())));
        });
        // The graphs route always goes to RampGraphs, whatever the record holds. The routing test
        // then finds that screen as screen 11.
        addButton(QStringLiteral("imgbtGraficosRampa"), ButtonPlace::Right,
                  [this] { leaveHidden(pelgo::wizard::screens::RampGraphs); });
    }
};

} // namespace

// init gives each test a fresh data copy and main window, and cleanup destroys them, so no screen
// or record value carries over from one test to the next.
class SettingsGraphsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DataCopy> data;
    // The window owns the router and the record. router() and the tests reach both through this
    // pointer.
    std::unique_ptr<frmMDI> mdi;

    frmFundo& router() { return mdi->router(); }

    // setNextForm only records the target; route() then loads or shows that screen. The number is
    // narrowed to int16_t, and the screen numbers used here are small.
    void open(int number)
    {
        router().setNextForm(static_cast<std::int16_t>(number));
        router().route();
    }

    // The path comes from the wizard code as a filesystem path. It is the file the settings
    // screens write and the tests read back.
    QString printablePage() const { return QString::fromStdString(pelgo::wizard::printablePagePath().string()); }

    // checkColumn checks each line of a column. A heading line only has its caption text compared.
    // Every other line needs a caption ending in ": " and a value label right after it on the same
    // row. For example, a caption at x 10 with width 120 needs its value at x 130 and the same y,
    // and the value must end inside the screen's width.
    void checkColumn(WizardScreen* screen, const pelgo::wizard::SettingsColumn& column)
    {
        for (const auto& line : column.lines) {
            auto* caption = screen->findChild<QLabel*>(QString::fromStdString(line.captionControl));
            QVERIFY2(caption, line.captionControl.c_str());
            if (line.isHeading()) {
                QCOMPARE(caption->text().toStdString(), line.caption);
                continue;
            }
            auto* value = screen->findChild<QLabel*>(QString::fromStdString(line.valueControl));
            QVERIFY2(value, line.valueControl.c_str());
            QCOMPARE(caption->text().toStdString(), line.caption + ": ");
            QCOMPARE(value->text().toStdString(), line.shown());
            QCOMPARE(value->x(), caption->x() + caption->width());
            QCOMPARE(value->y(), caption->y());
            QVERIFY2(value->geometry().right() < screen->width(), line.valueControl.c_str());
        }
        // The column's note, whole, inside its card and below its lines.
        auto* note = screen->findChild<QLabel*>(QString::fromStdString(column.noteControl));
        QVERIFY2(note, column.noteControl.c_str());
        QCOMPARE(note->text().toStdString(), column.note);
        // A label shorter than heightForWidth at its own width would cut off the wrapped note.
        QVERIFY(note->height() >= note->heightForWidth(note->width()));
        const QWidget* card = nullptr;
        // The loop looks among the note's siblings for a frame with the "card" property that
        // overlaps the note. When several overlap, the last one found is kept, and that frame must
        // hold the whole note.
        for (const auto* frame : note->parentWidget()->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (frame->property("card").toBool() && frame->geometry().intersects(note->geometry()))
                card = frame;
        QVERIFY2(card && card->geometry().contains(note->geometry()), column.noteControl.c_str());
    }

private slots:
    // The data copy is made before the window, so the window reads this test's copy. The record is
    // then sized before any screen opens.
    void init()
    {
        data = std::make_unique<test::DataCopy>();
        mdi = std::make_unique<frmMDI>();
        mdi->show();
        QVERIFY(test::sizeRecord(mdi->pelgo(), "ENG", "30"));
    }

    // The order reverses init: the window goes first, settle lets pending deletions run, and only
    // then is the data copy dropped.
    void cleanup()
    {
        mdi.reset();
        settle();
        data.reset();
    }

    void settingsScreensShowEveryPair_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("step");
        QTest::newRow("trimpot model") << QStringLiteral("5") << 9;
        QTest::newRow("numbered parameters") << QStringLiteral("4") << 10;
    }

    void settingsScreensShowEveryPair()
    {
        QFETCH(QString, reference);
        QFETCH(int, step);
        mdi->pelgo().setNrReferenciaRampaTensao(reference.toStdString());
        // A model name holding markup is put in the record before the screen builds. The checks
        // below then compare the value label's text format and look for the escaped text on the
        // page.
        mdi->pelgo().setModeloLimitacaoCorrenteTarvo("<script>alert(1)</script>");
        open(step);
        auto* screen = qobject_cast<SettingsScreen*>(router().screen(step));
        QVERIFY(screen && screen->isVisible());
        QCOMPARE(screen->objectName(), QStringLiteral("frmEtapa%1").arg(step));
        // The check only requires Inicia to return zero once the screen is shown.
        QCOMPARE(screen->Inicia(), std::int16_t{0});
        const auto& settings = screen->settings();
        QCOMPARE(settings.step, step);
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("lblTParametrizacao"))->text().toStdString(),
                 settings.title);
        checkColumn(screen, settings.voltageRamp);
        checkColumn(screen, settings.currentLimit);
        // A model name typed into the data shows as text, on screen and on the page.
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("lblModeloLimitacapCorrenteTarvo"))->textFormat(),
                 Qt::AutoText);
        // The page is written when the screen opens. The raw bytes are read so that escaping can
        // be checked on the exact text written.
        QFile page(printablePage());
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        QVERIFY(!html.contains("<script>"));
        QVERIFY(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
        QVERIFY(html.contains(QByteArray::fromStdString(settings.title)));
    }

    // The page's folder is removed and an empty file is made at the same path, so writing the page
    // cannot succeed. The screen must still open, and exactly one message must name the page's
    // full path.
    void aPageThatCannotBeWrittenIsToldWithItsPath()
    {
        // The page's folder is taken by a file.
        const QString folder = QFileInfo(printablePage()).path();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        test::MessageRecorder recorder;
        open(10);
        QVERIFY(router().screen(10) && router().screen(10)->isVisible());
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages.front().contains(printablePage()), qPrintable(recorder.messages.front()));
        // The folder is this run's: made again for the tests that follow.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    // The marker property on a label tells whether a screen was rebuilt, since a new load makes a
    // new label without it. The test prints from screen 10 to report 17, which hides 10 but keeps
    // the same object. Back from 17 shows that object with its marker, and back from 10 destroys
    // it and shows screen 6.
    void printHidesAndTheReportsBackShowsTheSameScreen()
    {
        mdi->pelgo().setNrReferenciaRampaTensao("4");
        open(10);
        WizardScreen* settings = router().screen(10);
        auto* value = settings->findChild<QLabel*>(QStringLiteral("lblLimitacaoCorrente"));
        value->setProperty("marker", true); // a new load would build a new label
        pressAndSettle(settings, "imgbtImprimir");
        QVERIFY(!settings->isVisible());
        QCOMPARE(router().screen(10), settings);
        WizardScreen* report = router().screen(17);
        QVERIFY(report && report->isVisible());

        pressAndSettle(report, "imgbtVoltar");
        QCOMPARE(router().screen(10), settings);
        QVERIFY(settings->isVisible());
        QVERIFY(settings->findChild<QLabel*>(QStringLiteral("lblLimitacaoCorrente"))->property("marker").toBool());

        pressAndSettle(settings, "imgbtVoltar");
        QVERIFY(router().screen(10) == nullptr);
        QVERIFY(router().screen(6) && router().screen(6)->isVisible());
    }

    // A counting factory replaces screen 6 so the test can prove that both round trips reuse one
    // results screen.
    void fromTheResultsToTheSettingsAndGraphsAndBack()
    {
        int resultsLoads = 0;
        router().registerScreen(6, [&resultsLoads](ScreenHost& owner, int n) -> WizardScreen* {
            ++resultsLoads;
            return new ResultsStandIn(owner, n);
        });
        mdi->pelgo().setNrReferenciaRampaTensao("5");
        open(6);
        WizardScreen* results = router().screen(6);
        pressAndSettle(results, "imgbtParametrizacao");
        QVERIFY(!results->isVisible());
        QVERIFY(router().screen(9) && router().screen(9)->isVisible());
        pressAndSettle(router().screen(9), "imgbtImprimir");
        QVERIFY(router().screen(16) && router().screen(16)->isVisible());
        pressAndSettle(router().screen(16), "imgbtVoltar");
        QVERIFY(router().screen(9)->isVisible());
        pressAndSettle(router().screen(9), "imgbtVoltar");
        QVERIFY(router().screen(9) == nullptr);
        QCOMPARE(router().screen(6), results);
        QVERIFY(results->isVisible());

        // The graphs route goes from 6 to 11, then imgbtAcel leads to 13. Two backs return through
        // 11 to the hidden results screen.
        pressAndSettle(results, "imgbtGraficosRampa");
        pressAndSettle(router().screen(11), "imgbtAcel");
        QVERIFY(router().screen(13) && router().screen(13)->isVisible());
        pressAndSettle(router().screen(13), "imgbtVoltar");
        pressAndSettle(router().screen(11), "imgbtVoltar");
        QCOMPARE(router().screen(6), results);
        QVERIFY(results->isVisible());
        // A count of one means neither return rebuilt the results screen.
        QCOMPARE(resultsLoads, 1);
    }

    // Screens 11 and 12 are the starting graphs and 13 and 14 the motor graphs. The checks below
    // branch on step <= 12.
    void startingGraphsDrawTheirCurves_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("voltage ramp") << 11;
        QTest::newRow("current limit") << 12;
        QTest::newRow("motor, voltage ramp") << 13;
        QTest::newRow("motor, current limit") << 14;
    }

    void startingGraphsDrawTheirCurves()
    {
        QFETCH(int, step);
        open(step);
        auto* screen = qobject_cast<GraphsScreen*>(router().screen(step));
        QVERIFY(screen && screen->isVisible());
        const auto& graphs = screen->graphs();
        // Screens 11 and 12 have three charts each; screens 13 and 14 have two.
        QCOMPARE(graphs.charts.size(), step <= 12 ? std::size_t{3} : std::size_t{2});
        for (const auto& chart : graphs.charts) {
            auto* box = screen->findChild<PictureBox*>(QString::fromStdString(chart.control));
            QVERIFY2(box, chart.control.c_str());
            const QImage& image = box->image();
            // The drawn image must match the box's size, so it is neither scaled nor cropped when
            // shown.
            QCOMPARE(image.size(), box->size());
            // Blue curves and legend markers, and red ones where the chart has a red curve.
            QVERIFY2(pixelsOf(image, false) > 100, chart.control.c_str());
            // Red is expected exactly when a chart has more than one curve. More than 100 matching
            // pixels counts as drawn, and 100 or fewer as absent.
            const bool hasRed = chart.curves.size() > 1;
            QCOMPARE(pixelsOf(image, true) > 100, hasRed);
        }
        // The title label's name depends on the step: 11 and 12 have their own, and 13 and 14
        // share the motor one.
        const char* title = step == 11 ? "lblGraficosPartida" : step == 12 ? "lblGraficosCorrente" : "lblGraficosMotor";
        QCOMPARE(screen->findChild<QLabel*>(QLatin1String(title))->text().toStdString(), graphs.title);
        // Only the starting graphs carry imgbtAcel, which leads on to the motor graphs.
        QCOMPARE(screen->findChild<ImageButton*>(QStringLiteral("imgbtAcel")) != nullptr, step <= 12);
    }

    // The button on 12 hides it and opens 14. Back from 14 destroys 14 and shows the same 12, and
    // back from 12 destroys it and shows screen 6.
    void motorGraphsAndBackShowTheHiddenStartingGraphs()
    {
        open(12);
        WizardScreen* starting = router().screen(12);
        pressAndSettle(starting, "imgbtAcel");
        QVERIFY(!starting->isVisible());
        WizardScreen* motor = router().screen(14);
        QVERIFY(motor && motor->isVisible());
        pressAndSettle(motor, "imgbtVoltar");
        QVERIFY(router().screen(14) == nullptr);
        QCOMPARE(router().screen(12), starting);
        QVERIFY(starting->isVisible());
        pressAndSettle(starting, "imgbtVoltar");
        QVERIFY(router().screen(12) == nullptr);
        QVERIFY(router().screen(6) && router().screen(6)->isVisible());
    }
};

PELGO_SHELL_TEST_MAIN(SettingsGraphsTest)
#include "settings_graphs_test.moc"
