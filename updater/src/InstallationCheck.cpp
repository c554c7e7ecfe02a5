#include "InstallationCheck.h"

#include "Checks.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace pelgo::updater {

namespace {

namespace fs = std::filesystem;

// The checks of the XML files alone; the help pages, the pictures and the
// sizing runs do not depend on any one data file's text.
void checkData(const datacheck::Installation& installation, datacheck::Report& report)
{
    datacheck::checkDataFiles(installation, report);
    datacheck::checkMarkets(installation, report);
    datacheck::checkTextCatalogue(installation, report);
    datacheck::checkMotorCatalogue(installation, report);
    datacheck::checkLoadTypes(installation, report);
    datacheck::checkAmbient(installation, report);
    datacheck::checkDeviceCatalogue(installation, report);
    datacheck::checkThermalClasses(installation, report);
}

// The lines of the problems found in one file, in the order the checks find
// them (the shape of the file first).
std::vector<std::string> problemsIn(const datacheck::Installation& installation, const std::string& file)
{
    datacheck::Report report;
    checkData(installation, report);
    std::vector<std::string> lines;
    for (const datacheck::Finding& problem : report.problems())
        if (problem.file == file)
            lines.push_back(problem.line());
    return lines;
}

// A temporary program folder whose XML/ links to every data file the
// programs read (the user's updated copy before the installed one), except
// the one being replaced, which holds the new content. It is removed however
// the check ends.
class StagingFolder {
public:
    StagingFolder(const DataFolders& folders, const std::string& fileName, const std::string& content)
    {
        std::string pattern = (fs::temp_directory_path() / "pelgo-update-check-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder_.path = pattern;
        std::error_code error;
        fs::create_directory(folder_.path / "XML", error);
        for (const std::string& data : {folders.user, folders.installed}) {
            if (data.empty())
                continue;
            for (const auto& entry : fs::directory_iterator(fs::path(data) / "XML", error)) {
                const fs::path link = folder_.path / "XML" / entry.path().filename();
                if (entry.path().filename() != fileName && entry.is_regular_file(error) &&
                    !fs::is_symlink(link, error))
                    fs::create_symlink(fs::absolute(entry.path(), error), link, error);
            }
        }
        std::ofstream out(folder_.path / "XML" / fileName, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        ready_ = static_cast<bool>(out);
    }

    bool ready() const { return ready_; }
    std::string folder() const { return folder_.path.string(); }

private:
    // Owns the folder from its creation on, also when the constructor
    // above does not finish.
    struct Removed {
        fs::path path;
        Removed() = default;
        Removed(const Removed&) = delete;
        Removed& operator=(const Removed&) = delete;
        ~Removed()
        {
            std::error_code ignored;
            if (!path.empty())
                fs::remove_all(path, ignored);
        }
    };

    Removed folder_;
    bool ready_ = false;
};

} // namespace

std::string newDataProblems(const DataFolders& folders, const std::string& name, const std::string& content)
{
    const std::string fileName = name + ".xml";
    try {
        const StagingFolder staging(folders, fileName, content);
        if (!staging.ready())
            return "cannot prepare a temporary folder to check it in";
        const std::string file = datacheck::Installation::xmlPath(fileName);
        const std::vector<std::string> inPlace =
            problemsIn(datacheck::Installation(folders.installed, folders.user), file);
        const std::set<std::string> before(inPlace.begin(), inPlace.end());
        for (const std::string& problem : problemsIn(datacheck::Installation(staging.folder()), file))
            if (before.count(problem) == 0)
                return "the data check finds: " + problem;
    } catch (const std::exception& error) {
        return std::string("the data check cannot run: ") + error.what();
    }
    return {};
}

} // namespace pelgo::updater
