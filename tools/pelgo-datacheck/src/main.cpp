// pelgo-datacheck [--notes] [PROGRAM_FOLDER]
// Checks the data set of an installation (XML/, help/, Imagens/) and prints
// one line per problem; exit status 0 when there is none, 1 otherwise.

#include "Checks.h"

#include "pelgo/ProgramFolder.h"
#include "pelgo/wizard/Product.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    bool notes = false;
    std::string folder;
    // Options and the folder may come in any order. Only the first argument not starting with "-"
    // is the folder; a second one, like any unknown option, ends the run with status 2.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--notes") {
            notes = true;
        } else if (argument == "--version") {
            // --version and --help end the run at once, without checking any folder.
            std::cout << pelgo::wizard::versionLine("pelgo-datacheck");
            return 0;
        } else if (argument == "-h" || argument == "--help") {
            std::cout << "usage: pelgo-datacheck [--notes] [PROGRAM_FOLDER]\n"
                         "       pelgo-datacheck --version | --help\n"
                         "Checks XML/, help/ and Imagens/ of PROGRAM_FOLDER and prints one line per problem.\n"
                         "Without PROGRAM_FOLDER it checks the data the programs read: the installed data\n"
                         "(beside this program, or ../share/pelgo) with the user's updated data files.\n"
                         "--notes also lists motors whose data are only estimated.\n"
                         "Exit status 0 when there is no problem, 1 otherwise, 2 for a bad argument.\n";
            return 0;
        } else if (folder.empty() && argument.rfind("-", 0) != 0) {
            folder = argument;
        } else {
            std::cerr << "pelgo-datacheck: unexpected argument " << argument << " (see --help)\n";
            return 2;
        }
    }
    std::string userFolder;
    // The user folder is used only when no folder was given, so a named folder is checked as it
    // stands.
    if (folder.empty()) {
        folder = pelgo::programFolder();
        userFolder = pelgo::dataFolders().user;
    }

    pelgo::datacheck::Report report;
    // The Installation is a temporary, so its cached files live only for this call.
    pelgo::datacheck::checkAll(pelgo::datacheck::Installation(folder, userFolder), report);

    // Problem lines go to standard output and the summary to standard error, so redirected output
    // holds only the findings.
    for (const auto& problem : report.problems())
        std::cout << problem.line() << '\n';
    if (notes)
        for (const auto& note : report.notes())
            std::cout << "note: " << note.line() << '\n';
    std::cerr << "pelgo-datacheck: " << folder;
    if (!userFolder.empty())
        std::cerr << " (updated files from " << userFolder << "/XML)";
    std::cerr << ": " << report.problems().size() << " problem(s)";
    // Without --notes, notes are only counted, never printed.
    if (!notes && !report.notes().empty())
        std::cerr << ", " << report.notes().size() << " note(s) (--notes lists them)";
    std::cerr << '\n';
    return report.clean() ? 0 : 1;
}
