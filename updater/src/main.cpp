// Pelgo_Download: brings the installation's data files up to date, in its
// window or, with --update, from a script.

#include "UpdateCommand.h"
#include "frmDownload.h"
#include "kit/Desktop.h"
#include "kit/Style.h"

#include "pelgo/wizard/Product.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

// Picks the mode from the arguments after the program name, in this order: a parse error prints
// the message and usage and exits 1, help or version print and exit 0, and --update runs from the
// command line, returning that run's status. Only the window mode needs a display, checked before
// QApplication is built.
int main(int argc, char* argv[])
{
    const pelgo::updater::CommandLine line =
        pelgo::updater::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::cerr << "Pelgo_Download: " << line.error << '\n' << pelgo::updater::kUsage;
        return 1;
    }
    if (line.help) {
        std::cout << pelgo::updater::kUsage;
        return 0;
    }
    if (line.version) {
        std::cout << pelgo::wizard::versionLine("Pelgo_Download");
        return 0;
    }
    if (line.update)
        return pelgo::updater::runUpdateCommand(line.language, std::cout, std::cerr);

    if (!pelgo::app::displayAvailable()) {
        std::cerr << "Pelgo_Download needs a graphical display; without one, update from the command line:\n"
                     "  Pelgo_Download --update [--language CODE]\n";
        return 1;
    }
    QApplication application(argc, argv);
    pelgo::app::applyWizardStyle(application);
    pelgo::updater::frmDownload window;
    // The window's constructor may already have shown a fatal message; the run then exits 2
    // without entering the event loop.
    if (window.ended())
        return 2;
    window.show();
    return application.exec();
}
