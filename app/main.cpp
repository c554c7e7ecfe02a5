// Pelgo_CD: the soft-starter sizing wizard.

#include "kit/Desktop.h"
#include "kit/Style.h"
#include "shell/SizingDocument.h"
#include "shell/frmMDI.h"

#include "pelgo/wizard/Product.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <stdexcept>

namespace {

const char* const kUsage =
    "Usage: Pelgo_CD [Qt options] [FILE.pelgo | CASE.json]\n"
    "       Pelgo_CD --version | --help\n"
    "The soft-starter sizing wizard: describe the motor, the load and the installation, and it\n"
    "sizes the soft-starter for a voltage ramp and for current limitation. It needs a graphical\n"
    "display; its data is read beside the program or from ../share/pelgo (see pelgo-datacheck).\n"
    "A file named on the command line is opened as File > Open opens it.\n"
    "Exit status: 0 when the window is closed, 2 without a display or with more than one file.\n";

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
    // What Qt leaves of the command line: at most one sizing or case file.
    const QStringList files = application.arguments().mid(1);
    for (const QString& file : files)
        if (file.startsWith(QLatin1Char('-'))) {
            std::fprintf(stderr, "Pelgo_CD: unknown option %s\n%s", qPrintable(file), kUsage);
            return 2;
        }
    if (files.size() > 1) {
        std::fputs("Pelgo_CD opens one file at a time; name a single sizing or case file.\n", stderr);
        return 2;
    }
    // The user's settings (recent files) live under these names, and the
    // desktop finds the wizard's entry and icon by the last.
    QCoreApplication::setOrganizationName(QStringLiteral("Pelgo"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelgo_CD"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.pelgo.wizard"));
    pelgo::app::applyWizardStyle(application);

    pelgo::app::frmMDI window;
    window.show();
    window.start();
    // Once the window is up, so a refusal shows over it as File > Open's would.
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, file = files.first()] { window.document().openFile(file); });
    return application.exec();
}
