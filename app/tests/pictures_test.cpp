// The button pictures for displays of high density: their names, and one
// beside every button picture of the installation, at twice its size.

#include "pelgo/test/ShellTestSupport.h"

#include "kit/ImageButton.h"

#include <QDir>
#include <QPixmap>

using namespace pelgo::app;

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void highDensityNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // `@2x` goes before the suffix after the file name's last dot. A dot only in a folder name
        // adds nothing there, and a name that is only ".png" gets `@2x` at the end.
        QTest::newRow("png") << "/p/Imagens/bt_avancar_por.png" << "/p/Imagens/bt_avancar_por@2x.png";
        QTest::newRow("two dots") << "/p/v1.2/bt.x.png" << "/p/v1.2/bt.x@2x.png";
        QTest::newRow("dot only in folder") << "/p/v1.2/bt" << "/p/v1.2/bt@2x";
        QTest::newRow("hidden file") << "/p/.png" << "/p/.png@2x";
    }
    void highDensityNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(highDensityFile(path), expected);
    }

    void everyButtonHasItsPictureAtTwiceTheSize()
    {
        const QDir folder(QString::fromStdString(test::shippedData()) + QStringLiteral("/Imagens"));
        const QStringList buttons = folder.entryList({QStringLiteral("bt_*.png")}, QDir::Files);
        // An empty or missing folder fails here instead of passing with nothing checked.
        QVERIFY(!buttons.isEmpty());
        for (const QString& name : buttons) {
            // High-density pictures also match `bt_*.png` and are skipped, as they need no twin.
            if (name.contains(QStringLiteral("@2x")))
                continue;
            const QPixmap normal(folder.filePath(name));
            const QPixmap sharp(highDensityFile(folder.filePath(name)));
            QVERIFY2(!sharp.isNull(), qPrintable(name));
            // Both sides must double, for example 40 x 20 against 80 x 40.
            QCOMPARE(sharp.size(), 2 * normal.size());
        }
    }
};

PELGO_SHELL_TEST_MAIN(PicturesTest)
#include "pictures_test.moc"
