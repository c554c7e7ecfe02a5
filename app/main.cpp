// Pelgo_CD: the soft-starter sizing wizard.

#include "kit/Desktop.h"
#include "kit/Style.h"
#include "shell/frmMDI.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <locale>
#include <stdexcept>

int main(int argc, char* argv[])
{
    if (!pelgo::app::displayAvailable()) {
        std::fputs("Pelgo_CD needs a graphical display. Without one, run it inside a virtual display:\n"
                   "  xvfb-run -a -s \"-screen 0 1280x800x24\" build/Pelgo/Pelgo_CD\n",
                   stderr);
        return 2;
    }
    // Typed and shown numbers follow the desktop's regional settings; a
    // locale the system does not know leaves the classic one.
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    pelgo::app::applyWizardStyle(application);

    pelgo::app::frmMDI window;
    window.show();
    window.start();
    return application.exec();
}
