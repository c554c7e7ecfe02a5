// Pelgo_CD: the soft-starter sizing wizard.

#include "kit/Desktop.h"
#include "kit/Style.h"
#include "shell/frmMDI.h"

#include "pelgo/wizard/Product.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <stdexcept>

namespace {

const char* const kUsage =
    "Usage: Pelgo_CD [Qt options]\n"
    "       Pelgo_CD --version | --help\n"
    "The soft-starter sizing wizard: describe the motor, the load and the installation, and it\n"
    "sizes the soft-starter for a voltage ramp and for current limitation. It needs a graphical\n"
    "display; its data is read beside the program or from ../share/pelgo (see pelgo-datacheck).\n"
    "Exit status: 0 when the window is closed, 2 without a display.\n";

} // namespace

int main(int argc, char* argv[])
{
    // Answered before anything needs a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs(pelgo::wizard::versionLine("Pelgo_CD").c_str(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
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
    // The user's settings (recent files) live under these names, and the
    // desktop finds the wizard's entry and icon by the last.
    QCoreApplication::setOrganizationName(QStringLiteral("Pelgo"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelgo_CD"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.pelgo.wizard"));
    pelgo::app::applyWizardStyle(application);

    pelgo::app::frmMDI window;
    window.show();
    window.start();
    return application.exec();
}
