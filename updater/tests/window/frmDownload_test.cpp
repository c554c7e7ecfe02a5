// The updater's window: the language frame, OK enabling the update button,
// and the log of two updates from a local mirror.

#include "../UpdaterTestSupport.h"

#include "ImageButton.h"
#include "Messages.h"
#include "Style.h"
#include "frmDownload.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace pelgo::updater;
using namespace pelgo::updater::test;

class DownloadWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestInstallation> installation;
    QStringList messages;

    template <typename T>
    static T* child(QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (found == nullptr)
            qFatal("no control %s", name);
        return found;
    }

    static QStringList logOf(QWidget& window)
    {
        QStringList lines;
        auto* log = child<QListWidget>(window, "lstLog");
        for (int i = 0; i < log->count(); ++i)
            lines << log->item(i)->text();
        return lines;
    }

private slots:
    void init()
    {
        installation = std::make_unique<TestInstallation>();
        fs::copy(fs::path(PELGO_SOURCE_DIR) / "data" / "Imagens", installation->folder() / "Imagens");
        writeText(installation->mirror() / "atualizacao.xml", remoteCatalogue({{"Carga", "2", "Carga.xml"}}));
        writeText(installation->mirror() / "Carga.xml", loadTypes("new"));
        installation->writeData("Carga", loadTypes("old"));
        installation->writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", "1"}});
        messages.clear();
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
        QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("Select language!"));
        auto* languages = child<QComboBox>(window, "cboIdioma");
        QCOMPARE(languages->count(), 3);
        QCOMPARE(languages->currentIndex(), 1);
        QCOMPARE(child<QLabel>(window, "lblTIdioma")->text(), QStringLiteral("Language"));
        auto* button = child<pelgo::app::ImageButton>(window, "btnAtualizar");
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->pictureFile(), QStringLiteral("bt_atualizar_eng.png"));

        languages->setCurrentIndex(0);
        QCOMPARE(child<QLabel>(window, "lblTIdioma")->text(), QStringLiteral("Idioma"));
        QCOMPARE(button->pictureFile(), QStringLiteral("bt_atualizar_por.png"));
        QVERIFY(messages.isEmpty());
        QVERIFY(!window.ended());
    }

    void okEnablesTheButtonThatUpdates()
    {
        frmDownload window;
        window.show();
        child<QComboBox>(window, "cboIdioma")->setCurrentIndex(0);
        QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
        QVERIFY(!child<QFrame>(window, "fraIdioma")->isVisible());
        auto* button = child<pelgo::app::ImageButton>(window, "btnAtualizar");
        QVERIFY(button->isEnabled());

        button->click();
        button->click(); // a second press finds nothing newer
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
            installation->writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", "1"}});
            frmDownload window;
            window.show();
            child<QComboBox>(window, "cboIdioma")->setCurrentIndex(index);
            const QString prefix = folder + QStringLiteral("/frmDownload_") + QLatin1String(languages[index]);
            QVERIFY(window.grab().save(prefix + QStringLiteral("_idioma.png")));
            QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
            child<pelgo::app::ImageButton>(window, "btnAtualizar")->click();
            QVERIFY(window.grab().save(prefix + QStringLiteral("_log.png")));
        }
    }

    void catalogueThatCannotBeLoadedEndsWithAMessage()
    {
        installation->writeLocalCatalogue("../nowhere/atualizacao.xml", {{"Carga", "1"}});
        frmDownload window;
        QVERIFY(window.ended());
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("The update catalogue (local or remote) could not be loaded.")),
                 qPrintable(messages[0]));
        QVERIFY(!child<pelgo::app::ImageButton>(window, "btnAtualizar")->isEnabled());
        QCOMPARE(installation->data("Carga"), loadTypes("old"));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    pelgo::app::applyWizardStyle(application);
    DownloadWindowTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "frmDownload_test.moc"
