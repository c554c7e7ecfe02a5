/*
 * Makes a private folder for the printable page and decides how the page links its pictures.
 * printablePagePath creates that folder on its first call, under the user's runtime folder or else
 * the system's temporary one. At normal program exit the folder and everything in it are removed.
 * PagePictures turns a picture name into a link: a URL relative to the page, an absolute file URL,
 * or, in carried mode, the picture itself as a base64 data URL cached per name. writePrintablePage
 * hands the finished HTML to the atomic file writer.
 */
#include "pelgo/wizard/PrintablePage.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/ProgramFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include <stdlib.h>

namespace pelgo::wizard {

namespace {

// The folder of this run's printable page, removed with the program.
class PageFolder {
public:
    // The folder is made at construction; on failure folder_ stays empty and error_ holds the
    // reason, so the destructor removes nothing.
    PageFolder() { folder_ = makePrivateFolder(base(), error_); }
    ~PageFolder()
    {
        // Removal errors are dropped, because a destructor has nowhere to report them.
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    // Not copyable: a copy's destructor would remove the same folder while the original still uses
    // it.
    PageFolder(const PageFolder&) = delete;
    PageFolder& operator=(const PageFolder&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::string& error() const { return error_; }

private:
    // XDG_RUNTIME_DIR is used only when it is set, non-empty, absolute and an existing directory.
    // Otherwise the system temporary folder is used, and /tmp when even that cannot be found.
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
    // Example: "a b/é.gif" becomes "a%20b/%C3%A9.gif", with é in UTF-8. '/' is kept so that path
    // separators stay separators.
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

// Standard base64 with '=' padding, four digits for every three bytes. Example: "Ma" gives group
// 0x4D6100, whose digits 19, 22 and 4 are "TWE"; the missing third byte adds one '=', giving
// "TWE=".
std::string base64(std::string_view bytes)
{
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Reserves the exact output size: four characters for every started three-byte group.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        unsigned group = static_cast<unsigned char>(bytes[at]) << 16;
        if (left > 1)
            group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[at + 2]);
        text += digits[(group >> 18) & 63];
        text += digits[(group >> 12) & 63];
        text += left > 1 ? digits[(group >> 6) & 63] : '=';
        text += left > 2 ? digits[group & 63] : '=';
    }
    return text;
}

// The picture of Imagens as a data URL; "" when it cannot be read.
std::string dataUrlOf(const std::string& picture)
{
    // Any name not ending in ".png" is labelled a GIF.
    const std::string_view type = picture.ends_with(".png") ? "image/png" : "image/gif";
    std::ifstream file(std::filesystem::path(programFolder()) / "Imagens" / picture, std::ios::binary);
    if (!file)
        return {};
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // An empty file counts as unreadable, so url falls back to the folder link.
    if (bytes.empty())
        return {};
    return "data:" + std::string(type) + ";base64," + base64(bytes);
}

} // namespace

PagePictures::PagePictures(std::string folderUrl) : folder_(std::move(folderUrl)) {}

PagePictures PagePictures::carried(std::string folderUrl)
{
    PagePictures pictures(std::move(folderUrl));
    pictures.carried_ = true;
    return pictures;
}

std::string PagePictures::url(const std::string& picture) const
{
    // Each picture is read once. The result, even the empty one from a failed read, is kept in
    // read_, so a missing picture is not tried again and falls back to the folder URL every time.
    if (carried_) {
        auto known = read_.find(picture);
        if (known == read_.end())
            known = read_.emplace(picture, dataUrlOf(picture)).first;
        if (!known->second.empty())
            return known->second;
    }
    return folder_ + picture;
}

PagePictures picturesFor(const std::filesystem::path& page, PictureLinks links)
{
    return links == PictureLinks::Carried ? PagePictures::carried(picturesUrlFor(page))
                                          : PagePictures(picturesUrlFor(page));
}

std::filesystem::path makePrivateFolder(const std::filesystem::path& base, std::string& error)
{
    std::string name = (base / "pelgo-XXXXXX").string();
    // mkdtemp replaces the trailing six X characters in place and creates a folder that only its
    // owner can use.
    if (::mkdtemp(name.data()) == nullptr) {
        error = base.string() + ": no folder for the printable page can be made there (" + std::strerror(errno) + ")";
        return {};
    }
    // Success clears any earlier message, so the caller gets either a path with an empty error or
    // an empty path with a reason.
    error.clear();
    return name;
}

std::filesystem::path printablePagePath()
{
    // Built on the first call only. A failed creation is not retried, so every later call throws
    // the same message.
    static const PageFolder folder;
    if (folder.folder().empty())
        throw std::runtime_error(folder.error());
    // Every call returns the same file name, so successive pages are written to the same file.
    return folder.folder() / "temp.html";
}

std::string picturesUrlFor(const std::filesystem::path& page)
{
    std::error_code error;
    // Both paths are made absolute and resolved as far as they exist, so symbolic links and ".."
    // steps do not distort the relative path.
    const std::filesystem::path pictures = std::filesystem::weakly_canonical(
        std::filesystem::absolute(std::filesystem::path(programFolder()) / "Imagens", error), error);
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(page, error), error).parent_path();
    const std::filesystem::path relative = pictures.lexically_relative(folder);
    // A reported path error, or an empty relative path, gives an absolute file URL instead.
    // Example: page /run/user/1000/pelgo-ab12cd/temp.html and pictures /opt/pelgo/Imagens give
    // "../../../../opt/pelgo/Imagens/".
    if (error || relative.empty())
        return "file://" + urlPath(pictures.generic_string()) + "/";
    return urlPath(relative.generic_string()) + "/";
}

std::string writePrintablePage(const std::filesystem::path& page, std::string_view html)
{
    return writeFileAtomically(page, html);
}

} // namespace pelgo::wizard
