#pragma once

// The wizard's printable page: the report and the device settings page are
// both written to one page, temp.html, which the report screen shows and
// prints. It lies in a folder of this run's own (see printablePagePath), so
// other users and other runs can neither read nor replace it.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace pelgo::wizard {

// Style rules of both printable pages: the fonts their tags ask for by name
// ("Arial", "Verdana, Arial") drawn with the installed equivalents, and the
// product header kept on one line.
inline constexpr std::string_view kPrintableFonts =
    " font[face^='Arial'] { font-family: Arial, Helvetica, 'Liberation Sans', 'DejaVu Sans', sans-serif}"
    " font[face^='Verdana'] { font-family: Verdana, 'DejaVu Sans', Arial, Helvetica, sans-serif}"
    " font[size='6'] { font-size: 26px; white-space: nowrap}";

// A new folder that only this user may enter, "pelgo-XXXXXX" below `base`.
// Returns the folder, or "" with `error` naming `base` and the reason.
std::filesystem::path makePrivateFolder(const std::filesystem::path& base, std::string& error);

// temp.html in a private folder made on the first call below the user's
// runtime folder ($XDG_RUNTIME_DIR) or, without one, the temporary folder
// ($TMPDIR, else /tmp); the folder is removed when the program ends. Throws
// std::runtime_error naming the folder when it cannot be made.
std::filesystem::path printablePagePath();

// The URL of the picture folder (Imagens below the program folder) relative
// to a page written at `page`, ending in "/"; a file URL when the page lies
// where no relative path leads.
std::string picturesUrlFor(const std::filesystem::path& page);

// How a page refers to its pictures (the logo and the spacers of Imagens).
class PagePictures {
public:
    // Named below the URL of a folder ("../imagens/", picturesUrlFor).
    PagePictures(std::string folderUrl = "../imagens/");

    // Carried in the page itself as data URLs, read from the program's
    // Imagens folder: for the program's own view, which loads no local file
    // but the page. A picture that cannot be read is named below `folderUrl`.
    static PagePictures carried(std::string folderUrl);

    // The URL of one picture of Imagens ("korvel.gif"), not yet HTML-escaped.
    std::string url(const std::string& picture) const;

private:
    std::string folder_;
    bool carried_ = false;
    mutable std::map<std::string, std::string> read_; // picture -> its data URL, read once
};

// Whether a page written somewhere refers to the program's pictures from
// there (a page a user keeps or opens in a browser) or carries them (the
// printable page the program's own view shows).
enum class PictureLinks { Referred, Carried };

// The pictures of a page written at `page`.
PagePictures picturesFor(const std::filesystem::path& page, PictureLinks links);

// Replaces `page` whole (written beside and renamed). Returns "" or a
// message naming the path and the reason.
[[nodiscard]] std::string writePrintablePage(const std::filesystem::path& page, std::string_view html);

} // namespace pelgo::wizard
