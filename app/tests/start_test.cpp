// The start shows the language screen without the embedded browser: its
// library, and the browser engine with it, load the first time a page is
// shown.

#include "pelgo/test/ShellTestSupport.h"

#include "kit/ImageButton.h"
#include "kit/WebPart.h"
#include "kit/frmHelp.h"
#include "screens/base/WizardScreen.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include <dlfcn.h>

using namespace pelgo::app;

namespace {

// RTLD_NOLOAD makes dlopen return a handle only when the library is already mapped and never load
// it. That handle still raises the library's reference count, so it is closed straight away to
// leave the process as it was.
bool loadedInProcess(const char* library)
{
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Searches every top-level widget and all of its descendants, so a browser view is found whether
// it is a window of its own or sits inside one.
bool anyBrowserView()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("WebBrowser1") || top->findChild<QWidget*>(QStringLiteral("WebBrowser1")))
            return true;
    return false;
}

} // namespace

class StartTest : public QObject {
    Q_OBJECT

private slots:
    void theBrowserAndPrintingWaitForTheScreensThatNeedThem()
    {
        frmMDI window;
        window.show();
        window.start();
        test::settle();
        QVERIFY(window.router().screen(-1) && window.router().screen(-1)->isVisible());
        // Each check looks at a different layer: no widget, no WebPart, and neither the
        // application's web library nor the engine core mapped into the process.
        QVERIFY(!anyBrowserView());
        QVERIFY(!webPartLoaded());
        QVERIFY(!loadedInProcess(kWebLibrary));
        QVERIFY(!loadedInProcess("libQt6WebEngineCore.so.6"));
        // Printing, which only the report does, comes with the browser.
        QVERIFY(!loadedInProcess("libQt6PrintSupport.so.6"));
    }

    void aBrowserLibraryThatCannotLoadIsAMessage()
    {
        // With the path pointing at a file that does not exist, the first help click has to fail
        // to load the library. The recorder catches the message that failure produces.
        setWebLibraryFile("/nonexistent/libpelgo_web.so");
        test::MessageRecorder recorder;
        frmMDI window;
        window.show();
        window.start();
        test::settle();
        window.router().screen(-1)->findChild<ImageButton*>(QStringLiteral("imgbtAjuda"))->click();
        test::settle();
        // The path is reset before any check, because a failing QCOMPARE returns from the test and
        // would leave the broken path in place for later tests.
        setWebLibraryFile({});
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages[0].contains(QStringLiteral("libpelgo_web.so")), qPrintable(recorder.messages[0]));
        // After the failed load there is still no help form, nothing is loaded, and the start
        // screen stays up.
        QVERIFY(!window.hasHelp());
        QVERIFY(!webPartLoaded());
        QVERIFY(window.router().screen(-1)->isVisible());
    }

    void helpLoadsTheBrowserLibrary()
    {
#ifdef PELGO_SANITIZED
        QSKIP("the embedded browser does not run under the sanitizers");
#endif
        frmMDI window;
        window.show();
        window.start();
        test::settle();
        // The checks follow with no settle, so the help form and its browser view are expected to
        // exist as soon as click() returns.
        window.router().screen(-1)->findChild<ImageButton*>(QStringLiteral("imgbtAjuda"))->click();
        QVERIFY(window.hasHelp());
        QWidget* view = window.help().browser();
        QVERIFY(view);
        QCOMPARE(view->objectName(), QStringLiteral("WebBrowser1"));
        // inherits() compares class names through the meta-object, so the test needs no WebEngine
        // header.
        QVERIFY(view->inherits("QWebEngineView"));
        QVERIFY(loadedInProcess(kWebLibrary));
        QVERIFY(loadedInProcess("libQt6WebEngineCore.so.6"));
    }
};

PELGO_SHELL_TEST_MAIN(StartTest)
#include "start_test.moc"
