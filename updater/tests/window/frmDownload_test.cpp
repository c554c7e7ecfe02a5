// The updater's window: the language frame, OK enabling the update button,
// the log of two updates from a local mirror, and a transfer that runs while
// the window goes on drawing, shows it is busy and can be cancelled.

#include "../LoopbackServer.h"
#include "../UpdaterTestSupport.h"

#include "frmDownload.h"
#include "kit/ImageButton.h"
#include "kit/Messages.h"
#include "kit/Style.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace pelgo::updater;
using namespace pelgo::updater::test;

// Each test gets a fresh installation from init() and loses it in cleanup(), so files written by
// one test never reach the next.
class DownloadWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestInstallation> installation;
    // Filled by the handler that init() installs; an empty list means the window raised no message
    // during the test.
    QStringList messages;

    template <typename T>
    static T* child(QWidget& window, const char* name)
    {
        // findChild searches recursively by objectName. qFatal aborts the whole run rather than
        // failing one test, so a renamed control stops every test at once.
        T* found = window.findChild<T*>(QLatin1String(name));
        if (found == nullptr)
            qFatal("no control %s", name);
        return found;
    }

    // Waits for the transfer under way (the catalogue check of the chosen
    // language, or an update) to end.
    static void waitUntilIdle(frmDownload& window)
    {
        // QTRY polls while processing events, so the window's own signals and timers keep running
        // during the wait; it gives up after 20000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 20000);
    }

    static void confirmLanguage(frmDownload& window, int index)
    {
        // Choosing a language starts that language's catalogue check. Waiting for it to end before
        // pressing OK means the button is pressed on an idle window.
        child<QComboBox>(window, "cboIdioma")->setCurrentIndex(index);
        waitUntilIdle(window);
        QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
    }

    static void update(frmDownload& window)
    {
        // click() fires the button directly, with no mouse event; the wait then lasts until the
        // update's transfer has ended.
        child<pelgo::app::ImageButton>(window, "btnAtualizar")->click();
        waitUntilIdle(window);
    }

    static QStringList logOf(QWidget& window)
    {
        // Copies the log's items top to bottom, so comparisons also check their order.
        QStringList lines;
        auto* log = child<QListWidget>(window, "lstLog");
        for (int i = 0; i < log->count(); ++i)
            lines << log->item(i)->text();
        return lines;
    }

    // A remote catalogue on `server` whose load types file arrives one byte
    // at a time, far slower than any test waits.
    void trickleFrom(LoopbackServer& server)
    {
        // The catalogue lists Carga at version 2, with an absolute URL on this server.
        server.answer("/atualizacao.xml", {200, remoteCatalogue({{"Carga", "2", server.url("/Carga.xml")}})});
        server.answer("/Carga.xml", {200, loadTypes("new"), Answer::Kind::Trickle});
        // Replaces init()'s mirror path with this server at version 1, so Carga counts as newer
        // and its slow download is the one attempted.
        installation->writeLocalCatalogue(server.url("/atualizacao.xml"), {{"Carga", "1"}});
    }

private slots:
    void init()
    {
        installation = std::make_unique<TestInstallation>();
        fs::copy(fs::path(PELGO_SOURCE_DIR) / "data" / "Imagens", installation->folder() / "Imagens");
        // The mirror offers Carga at version 2 with the new load types, while the installation
        // holds version 1 with the old ones. The first update therefore replaces the file.
        writeText(installation->mirror() / "atualizacao.xml", remoteCatalogue({{"Carga", "2", "Carga.xml"}}));
        writeText(installation->mirror() / "Carga.xml", loadTypes("new"));
        installation->writeData("Carga", loadTypes("old"));
        // The local catalogue points to the mirror by a relative path.
        installation->writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", "1"}});
        messages.clear();
        // The lambda captures this. cleanup() removes it before the installation goes, so later
        // code cannot append to the list.
        pelgo::app::setMessageHandler([this](const QString& text) { messages << text; });
    }

    void cleanup()
    {
        pelgo::app::setMessageHandler({});
        installation.reset();
    }

    void languageFrameComesFirst()
    {
        frmDownload window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Pelgo Download"));
        QVERIFY(child<QFrame>(window, "fraIdioma")->isVisible());
        QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("Choose your language"));
        auto* languages = child<QComboBox>(window, "cboIdioma");
        // Three languages, with index 1 chosen at start. Index 1 gives English captions and index
        // 0 Portuguese ones, as the texts below show.
        QCOMPARE(languages->count(), 3);
        QCOMPARE(languages->currentIndex(), 1);
        QCOMPARE(child<QLabel>(window, "lblTIdioma")->text(), QStringLiteral("Language"));
        auto* button = child<pelgo::app::ImageButton>(window, "btnAtualizar");
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->pictureFile(), QStringLiteral("bt_atualizar_eng.png"));

        // Only the index changes, with no OK, and the caption and the button picture follow at
        // once.
        languages->setCurrentIndex(0);
        QCOMPARE(child<QLabel>(window, "lblTIdioma")->text(), QStringLiteral("Idioma"));
        QCOMPARE(button->pictureFile(), QStringLiteral("bt_atualizar_por.png"));
        QVERIFY(messages.isEmpty());
        // The window has not ended, since it is still waiting on its language frame.
        QVERIFY(!window.ended());
    }

    void okEnablesTheButtonThatUpdates()
    {
        frmDownload window;
        window.show();
        confirmLanguage(window, 0);
        QVERIFY(!child<QFrame>(window, "fraIdioma")->isVisible());
        auto* button = child<pelgo::app::ImageButton>(window, "btnAtualizar");
        QVERIFY(button->isEnabled());

        update(window);
        // The first run raised the local version to 2. The second run finds Carga current and
        // counts 0 updated, 0 failed.
        update(window); // a second press finds nothing newer
        // A rule of 133 dashes opens each run's block in the log.
        const QString rule(133, QLatin1Char('-'));
        const QString checking = QStringLiteral("Verificando atualizações dos arquivos de dados...");
        QCOMPARE(logOf(window), QStringList({rule, checking, QStringLiteral("Atualizando \"Carga\"... atualizado"),
                                             QStringLiteral("1 arquivo(s) atualizado(s), 0 com falha."), rule, checking,
                                             QStringLiteral("\"Carga\" já está atualizado"),
                                             QStringLiteral("0 arquivo(s) atualizado(s), 0 com falha.")}));
        QCOMPARE(installation->data("Carga"), loadTypes("new"));
        QVERIFY(button->isEnabled());
        QVERIFY(messages.isEmpty());
    }

    // Pictures of the window in each language, before and after an update,
    // when PELGO_SCREENSHOTS names a folder.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("PELGO_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("PELGO_SCREENSHOTS is not set");
        QDir().mkpath(folder);
        const char* const languages[] = {"POR", "ENG", "ESP"};
        for (int index = 0; index < 3; ++index) {
            // The previous iteration's update raised the local version, and trickleFrom points the
            // catalogue at a server. Rewriting it here brings every language back to version 1 on
            // the mirror, so each one shows a real update.
            installation->writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", "1"}});
            const QString prefix = folder + QStringLiteral("/frmDownload_") + QLatin1String(languages[index]);
            {
                // This window lives only in the inner block, so it is destroyed before the
                // trickling run's window opens.
                frmDownload window;
                window.show();
                child<QComboBox>(window, "cboIdioma")->setCurrentIndex(index);
                waitUntilIdle(window);
                QVERIFY(window.grab().save(prefix + QStringLiteral("_idioma.png")));
                QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
                update(window);
                QVERIFY(window.grab().save(prefix + QStringLiteral("_log.png")));
            }
            // The same run from a server that trickles: busy, then cancelled.
            LoopbackServer server;
            trickleFrom(server);
            frmDownload window;
            window.show();
            confirmLanguage(window, index);
            child<pelgo::app::ImageButton>(window, "btnAtualizar")->click();
            // The window is grabbed only once the slow file has started to flow, so the picture
            // shows a transfer in progress.
            QTRY_VERIFY_WITH_TIMEOUT(server.slowBytesSent() > 0, 20000);
            // Two lines, the rule and the checking line, are all that appear before the trickling
            // file finishes or fails.
            QTRY_COMPARE(logOf(window).size(), 2);
            QVERIFY(window.grab().save(prefix + QStringLiteral("_busy.png")));
            child<pelgo::app::ImageButton>(window, "btnCancelar")->click();
            waitUntilIdle(window);
            QVERIFY(window.grab().save(prefix + QStringLiteral("_cancelled.png")));
        }
    }

    // The update runs on another thread: the log shows its lines while the
    // file still trickles in, the window shows that it is busy and offers
    // Cancel, and a cancel ends the run with a notice and the old file.
    void aTransferRunsWhileTheWindowStaysResponsive()
    {
        LoopbackServer server;
        trickleFrom(server);
        frmDownload window;
        window.show();
        // Index 1 makes the log's texts English.
        confirmLanguage(window, 1);
        auto* update = child<pelgo::app::ImageButton>(window, "btnAtualizar");
        auto* cancel = child<pelgo::app::ImageButton>(window, "btnCancelar");
        auto* busy = child<QProgressBar>(window, "prgOcupado");
        QVERIFY(!cancel->isVisible());
        QVERIFY(!busy->isVisible());

        update->click();
        QTRY_VERIFY_WITH_TIMEOUT(server.slowBytesSent() > 0, 20000);
        // The checking line appears while the file is still trickling, which shows the log
        // updating during the transfer.
        QTRY_COMPARE(logOf(window).last(), QStringLiteral("Checking the data files for updates..."));
        QVERIFY(window.busy());
        QVERIFY(busy->isVisible());
        QVERIFY(cancel->isVisible() && cancel->isEnabled());
        QCOMPARE(cancel->pictureFile(), QStringLiteral("bt_cancelar_eng.png"));
        QVERIFY(!update->isEnabled());
        QVERIFY(!child<QComboBox>(window, "cboIdioma")->isEnabled());

        // A real mouse click this time, through the event system.
        QTest::mouseClick(cancel, Qt::LeftButton);
        waitUntilIdle(window);
        const QStringList log = logOf(window);
        // Five lines: the rule, checking, Carga's failure, the cancel notice and the summary.
        QCOMPARE(log.size(), 5);
        const QString cancelled =
            QStringLiteral("Updating \"Carga\"... failed, the previous file was kept: canceled by the user (");
        // Only the text up to the opening parenthesis is compared.
        QVERIFY2(log[2].startsWith(cancelled), qPrintable(log[2]));
        QCOMPARE(log[3], QStringLiteral("Update canceled; the remaining files were not checked."));
        QCOMPARE(log[4], QStringLiteral("0 file(s) updated, 1 failed."));
        QCOMPARE(installation->data("Carga"), loadTypes("old"));
        // Neither the data nor its local version moved: the cancelled file counts as failed and is
        // not installed.
        QCOMPARE(installation->localVersion("Carga"), std::string("1"));
        QVERIFY(!busy->isVisible());
        QVERIFY(!cancel->isVisible());
        QVERIFY(update->isEnabled());
        QVERIFY(messages.isEmpty());
    }

    // Closing the window while a file trickles in stops the transfer.
    void closingDuringATransferStopsIt()
    {
        LoopbackServer server;
        trickleFrom(server);
        {
            // The window is destroyed at the end of this block, while the server is still
            // trickling, so the checks below run after both close and destruction.
            frmDownload window;
            window.show();
            confirmLanguage(window, 1);
            child<pelgo::app::ImageButton>(window, "btnAtualizar")->click();
            QTRY_VERIFY_WITH_TIMEOUT(server.slowBytesSent() > 0, 20000);
            window.close();
        }
        QCOMPARE(installation->data("Carga"), loadTypes("old"));
        // No leftover files remain after the interrupted download.
        QVERIFY(installation->strays().empty());
    }

    void catalogueThatCannotBeLoadedEndsWithAMessage()
    {
        // The local catalogue points at a folder that is not there, so loading fails.
        installation->writeLocalCatalogue("../nowhere/atualizacao.xml", {{"Carga", "1"}});
        frmDownload window;
        // No show() is needed: the window ends on its own once the catalogue fails to load.
        QTRY_VERIFY(window.ended());
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("The update catalog (local or remote) could not be loaded.")),
                 qPrintable(messages[0]));
        // The update button stays disabled, so nothing can be updated after the failure.
        QVERIFY(!child<pelgo::app::ImageButton>(window, "btnAtualizar")->isEnabled());
        QCOMPARE(installation->data("Carga"), loadTypes("old"));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The wizard style is applied before any window exists, so every test and screenshot is drawn
    // with it.
    pelgo::app::applyWizardStyle(application);
    DownloadWindowTest tests;
    // qExec runs each private slot as a test, calling init() before it and cleanup() after it.
    return QTest::qExec(&tests, argc, argv);
}

#include "frmDownload_test.moc"
