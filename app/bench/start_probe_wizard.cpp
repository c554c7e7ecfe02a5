// Pelgo_CD's start as its main() does it, up to the language screen painted:
// what the start benchmark times.

#include "StartProbe.h"
#include "kit/Style.h"
#include "screens/base/WizardScreen.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include "pelgo/ProgramFolder.h"

#include <QApplication>
#include <QTimer>

#include <locale>
#include <stdexcept>

namespace {
class QuitWhenPainted : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, [] { pelgo::bench::reportPaintedAndExit(); });
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char* argv[])
{
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
    }
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR); // the installed data, as beside Pelgo_CD
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    pelgo::app::applyWizardStyle(application);

    pelgo::app::frmMDI window;
    window.show();
    window.start();
    QuitWhenPainted quit;
    pelgo::app::WizardScreen* language = window.router().screen(-1);
    if (!language)
        return 1;
    language->installEventFilter(&quit);
    return application.exec();
}
