// The start shows the language screen without loading the embedded browser:
// it belongs to the help, settings and report screens and starts with them.

#include "ShellTestSupport.h"

#include "WizardScreen.h"
#include "frmFundo.h"
#include "frmMDI.h"

#include <QWebEngineView>

using namespace pelgo::app;

class StartTest : public QObject {
    Q_OBJECT

private slots:
    void theBrowserWaitsForTheScreensThatShowPages()
    {
        frmMDI window;
        window.show();
        window.start();
        test::settle();
        QVERIFY(window.router().screen(-1) && window.router().screen(-1)->isVisible());
        QVERIFY(window.findChildren<QWebEngineView*>().isEmpty());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(top->findChildren<QWebEngineView*>().isEmpty(), qPrintable(top->objectName()));
    }
};

PELGO_SHELL_TEST_MAIN(StartTest)
#include "start_test.moc"
