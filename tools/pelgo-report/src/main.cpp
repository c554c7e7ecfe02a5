// pelgo-report: sizes a JSON case like pelgo-size and writes its printable
// report as a PDF (and, on request, the page itself and a picture of it),
// with no display needed.

#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/ProjectPage.h"
#include "pelgo/sizing/ReportPage.h"
#include "pelgo/sizing/SizingCase.h"
#include "pelgo/sizing/SizingFile.h"
#include "kit/ReportPrinting.h"
#include "kit/Style.h"

#include "pelgo/ProgramFolder.h"
#include "pelgo/Text.h"
#include "pelgo/wizard/Product.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <iostream>
#include <locale>
#include <string>

#include <unistd.h>

namespace {

// Printed as is by --help; the status 5 it names is what a failure to make the scratch folder or
// to write the page, the PDF or the picture returns below.
const char* const kUsage = R"(Usage:
  pelgo-report --pdf REPORT.pdf [--html PAGE.html] [--png PAGE.png] [--data FOLDER] CASE.json
  pelgo-report --pdf REPORT.pdf [--html PAGE.html] [--png PAGE.png] [--data FOLDER] FILE.pelgo
  pelgo-report --version | --help

Sizes CASE.json as pelgo-size does (see pelgo-size --help for the case format)
and writes the printable report as a PDF, one sheet per report page. A sizing
file (.pelgo) gives the project report: a cover, the summary of its sizings,
the bill of materials and each sizing's report, as pelgo-size --report writes it.
--html keeps the HTML page (the pictures it shows are referred to from there),
--png saves a picture of the page as the wizard's report screen shows it.
Runs without a display (on the offscreen platform unless one is set).
Exit status: as pelgo-size; 5 when an output file cannot be written.
)";

// Prefixes the program's name and passes the message through terminalSafe before it reaches
// stderr; it returns `status` so that main can end with `return fail(...)`.
int fail(const std::string& message, int status)
{
    std::cerr << "pelgo-report: " << pelgo::terminalSafe(message) << "\n";
    return status;
}

// A variable set to an empty value counts as unset, so an empty DISPLAY still leads to the
// offscreen platform.
bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The browser engine refuses to start as root with its sandbox on.
void prepareHeadlessBrowser()
{
    // A display that is present or a platform the user chose is respected; offscreen is picked
    // only when none of the three is set.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Flags the user has already set are left alone, even as root.
    if (geteuid() == 0 && !isSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox", 1);
}

} // namespace

int main(int argc, char** argv)
{
    std::string pdf, html, png, casePath;
    // Options are read left to right; a value-taking option given last has no value and falls
    // through to the error branch, so `pelgo-report a.json --pdf` fails with "unknown argument
    // --pdf" and status 1.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << pelgo::wizard::versionLine("pelgo-report");
            return 0;
        } else if (arg == "--pdf" && i + 1 < argc) {
            pdf = argv[++i];
        } else if (arg == "--html" && i + 1 < argc) {
            html = argv[++i];
        } else if (arg == "--png" && i + 1 < argc) {
            png = argv[++i];
        } else if (arg == "--data" && i + 1 < argc) {
            // The data folder is set at once, before any case or sizing file is read.
            pelgo::setProgramFolder(argv[++i]);
        } else if (casePath.empty() && arg.rfind("--", 0) != 0) {
            casePath = arg;
        } else {
            return fail("unknown argument " + arg + " (see --help)", 1);
        }
    }
    // Any one of --pdf, --png or --html is enough to go on, though the message asks for --pdf.
    if (casePath.empty() || (pdf.empty() && png.empty() && html.empty()))
        return fail("give a case and at least --pdf (see --help)", 1);

    // This has to run before the QApplication is built, because Qt picks its platform from
    // QT_QPA_PLATFORM when that object is created.
    prepareHeadlessBrowser();
    // Qt WebEngine needs this attribute set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    pelgo::app::applyWizardStyle(application);
    // Typed and shown numbers follow the user's regional settings.
    try {
        // An unknown locale named by the user's environment throws here; the run then keeps the
        // classic "C" locale.
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
    }

    try {
        // What goes on the page: one case's report, or a sizing file's project report.
        std::function<pelgo::size::ReportWritten(const std::string&)> writePage;
        if (pelgo::size::isSizingFilePath(casePath)) {
            const pelgo::size::SizingFileRead read = pelgo::size::readSizingFile(casePath);
            // An unreadable sizing file ends the run with status 1, while its warnings are only
            // printed.
            if (!read.file)
                return fail(read.error, 1);
            for (const std::string& warning : read.warnings)
                std::cerr << "pelgo-report: " << pelgo::terminalSafe(casePath + ": " + warning) << "\n";
            // The project is held by a shared_ptr so the copyable std::function can capture it; a
            // sizing that fails is reported below but still goes into the report.
            auto project = std::make_shared<pelgo::size::Project>(
                pelgo::size::sizeProject(*read.file, std::filesystem::path(casePath).filename().string()));
            for (const auto& sizing : project->sizings)
                if (!sizing.sized())
                    std::cerr << "pelgo-report: "
                              << pelgo::terminalSafe(sizing.name + ": " + pelgo::size::errorText(sizing.result)) << "\n";
            writePage = [project](const std::string& page) { return pelgo::size::writeProjectPage(*project, page); };
        } else {
            const pelgo::size::CaseFile read = pelgo::size::readCaseFile(casePath);
            if (!read.ok())
                return fail(read.error, 1);
            for (const std::string& key : pelgo::size::unknownCaseKeys(read.sizingCase))
                std::cerr << "pelgo-report: " << pelgo::terminalSafe(casePath) << ": "
                          << pelgo::size::unknownKeyWarning(key) << "\n";
            auto result = std::make_shared<pelgo::size::CaseResult>(pelgo::size::runCase(read.sizingCase));
            // A single case that cannot be sized ends the run with the same exit status pelgo-size
            // gives for it.
            if (result->outcome != pelgo::size::Outcome::Sized)
                return fail(pelgo::size::errorText(*result), pelgo::size::exitStatus(result->outcome));
            writePage = [result](const std::string& page) { return pelgo::size::writeReportPage(*result, page); };
        }

        // Without --html the page is only a step to the PDF or the picture:
        // it goes to a folder of this run's own below $TMPDIR (or /tmp), which
        // must be a folder: never anywhere else.
        std::error_code noTemporary;
        // With the error_code overload, a failed lookup sets noTemporary instead of throwing; for
        // example, TMPDIR pointing to a missing folder gives "No such file or directory" and
        // status 5.
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporary);
        const char* asked = std::getenv("TMPDIR");
        // When the lookup failed there is no path to show, so TMPDIR as given is named instead.
        const std::string named = noTemporary ? std::string(asked ? asked : "") : temporary.string();
        // With --html the scratch folder is never used, so its failure is ignored.
        if (html.empty() && noTemporary)
            return fail(named + ": no temporary folder can be made there (" + noTemporary.message() + ")", 5);
        // QTemporaryDir replaces the XXXXXX with unique characters and removes the folder when
        // `scratch` goes out of scope, after the PDF and the picture are made.
        QTemporaryDir scratch(QString::fromStdString((temporary / "pelgo-report-XXXXXX").string()));
        if (html.empty() && !scratch.isValid())
            return fail(named + ": no temporary folder can be made there (" + scratch.errorString().toStdString() + ")",
                        5);
        const std::string page = html.empty() ? (scratch.path() + QStringLiteral("/report.html")).toStdString() : html;
        // A nonzero status from writing the page is passed on unchanged as the exit status.
        if (const auto written = writePage(page); written.status != 0)
            return fail(written.message, written.status);
        const QString pageFile = QString::fromStdString(page);
        // The PDF is written before the picture, so a PDF failure returns 5 and no picture is
        // written.
        if (!pdf.empty())
            if (const QString failure = pelgo::app::writePdfOfPage(pageFile, QString::fromStdString(pdf));
                !failure.isEmpty())
                return fail(failure.toStdString(), 5);
        if (!png.empty())
            if (const QString failure = pelgo::app::writePictureOfPage(pageFile, QString::fromStdString(png));
                !failure.isEmpty())
                return fail(failure.toStdString(), 5);
        return 0;
    } catch (const std::exception& error) {
        // Any exception that escapes the sizing or the writing ends the run with status 1.
        return fail(error.what(), 1);
    }
}
