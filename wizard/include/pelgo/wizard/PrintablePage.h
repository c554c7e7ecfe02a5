#pragma once

// The one printable page of the wizard, html/temp.html below the program
// folder: the report and the device settings page are both written there and
// shown by the report screen.

#include <filesystem>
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

// programFolder()/html/temp.html.
std::filesystem::path printablePagePath();

// Replaces `page` whole (written beside and renamed), making its folder when
// it is missing. Returns "" or a message naming the path and the reason.
[[nodiscard]] std::string writePrintablePage(const std::filesystem::path& page, std::string_view html);

} // namespace pelgo::wizard
