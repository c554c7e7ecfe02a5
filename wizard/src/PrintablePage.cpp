#include "pelgo/wizard/PrintablePage.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/ProgramFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <stdlib.h>

namespace pelgo::wizard {

namespace {

// The folder of this run's printable page, removed with the program.
class PageFolder {
public:
    PageFolder() { folder_ = makePrivateFolder(base(), error_); }
    ~PageFolder()
    {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    PageFolder(const PageFolder&) = delete;
    PageFolder& operator=(const PageFolder&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::string& error() const { return error_; }

private:
    static std::filesystem::path base()
    {
        std::error_code error;
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
            const std::filesystem::path folder(runtime);
            if (folder.is_absolute() && std::filesystem::is_directory(folder, error))
                return folder;
        }
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        return error ? std::filesystem::path("/tmp") : temporary;
    }

    std::filesystem::path folder_;
    std::string error_;
};

// A relative URL: every byte outside the unreserved set and "/" percent-encoded.
std::string urlPath(const std::string& path)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string url;
    for (const unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~/").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

} // namespace

std::filesystem::path makePrivateFolder(const std::filesystem::path& base, std::string& error)
{
    std::string name = (base / "pelgo-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) {
        error = base.string() + ": no folder for the printable page can be made there (" + std::strerror(errno) + ")";
        return {};
    }
    error.clear();
    return name;
}

std::filesystem::path printablePagePath()
{
    static const PageFolder folder;
    if (folder.folder().empty())
        throw std::runtime_error(folder.error());
    return folder.folder() / "temp.html";
}

std::string picturesUrlFor(const std::filesystem::path& page)
{
    std::error_code error;
    const std::filesystem::path pictures = std::filesystem::weakly_canonical(
        std::filesystem::absolute(std::filesystem::path(programFolder()) / "Imagens", error), error);
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(page, error), error).parent_path();
    const std::filesystem::path relative = pictures.lexically_relative(folder);
    if (error || relative.empty())
        return "file://" + urlPath(pictures.generic_string()) + "/";
    return urlPath(relative.generic_string()) + "/";
}

std::string writePrintablePage(const std::filesystem::path& page, std::string_view html)
{
    return writeFileAtomically(page, html);
}

} // namespace pelgo::wizard
