#include "pelgo/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace pelgo {

namespace fs = std::filesystem;

namespace {

bool holdsData(const fs::path& folder)
{
    std::error_code error;
    return fs::is_directory(folder / "XML", error);
}

std::string executableFolder()
{
    std::error_code error;
    const auto exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fs::current_path(error).string();
    return exe.parent_path().string();
}

// The home folder: $HOME, else the password database's entry.
const char* homeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = getpwuid(getuid()))
        return entry->pw_dir;
    return nullptr;
}

const DataFolders& ownFolders()
{
    static const DataFolders folders =
        findDataFolders(executableFolder(), userDataFolderOf(std::getenv("XDG_DATA_HOME"), homeFolder()));
    return folders;
}

DataFolders& overrideFolders()
{
    static DataFolders folders;
    return folders;
}

} // namespace

std::string userDataFolderOf(const char* xdgDataHome, const char* home)
{
    // Relative paths in the variable are to be ignored.
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute())
        return (fs::path(xdgDataHome) / "pelgo").string();
    if (home != nullptr && fs::path(home).is_absolute())
        return (fs::path(home) / ".local/share/pelgo").string();
    return {};
}

DataFolders findDataFolders(const std::string& programDir, const std::string& userFolder)
{
    const fs::path beside(programDir);
    if (holdsData(beside))
        return {programDir, ""};
    const fs::path installed = (beside.parent_path() / "share" / "pelgo").lexically_normal();
    if (holdsData(installed))
        return {installed.string(), userFolder};
    return {programDir, ""};
}

DataFolders dataFolders()
{
    if (!overrideFolders().installed.empty())
        return overrideFolders();
    return ownFolders();
}

void setDataFolders(const DataFolders& folders)
{
    overrideFolders() = folders;
}

std::string programFolder()
{
    return dataFolders().installed;
}

void setProgramFolder(const std::string& path)
{
    setDataFolders({path, ""});
}

std::string dataFilePath(const std::string& fileName)
{
    const DataFolders folders = dataFolders();
    if (!folders.user.empty()) {
        const fs::path updated = fs::path(folders.user) / "XML" / fileName;
        std::error_code error;
        if (fs::is_regular_file(updated, error))
            return updated.string();
    }
    return folders.installed + "/XML/" + fileName;
}

std::string dataFileShownAs(const std::string& file)
{
    const std::string user = dataFolders().user;
    if (user.empty() || file.find('/') != std::string::npos)
        return file;
    const std::string path = dataFilePath(file);
    return path.rfind(user + "/", 0) == 0 ? path : file;
}

std::string writableDataFilePath(const std::string& fileName)
{
    const DataFolders folders = dataFolders();
    return (folders.user.empty() ? folders.installed : folders.user) + "/XML/" + fileName;
}

} // namespace pelgo
