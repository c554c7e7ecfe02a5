#pragma once

// The printable page of the device settings (steps 9 and 10): the same lines
// as the screen, in two columns, with a print link, written to the printable
// page (printablePagePath) where the report screen shows it. Every text from
// the record or the data is HTML-escaped.

#include "pelgo/wizard/Parameters.h"

#include "pelgo/wizard/PrintablePage.h"

#include <filesystem>
#include <string>

namespace pelgo::wizard {

// The complete page; `title` is the product title (the record's Titulo),
// `pictures` how the page refers to its pictures.
std::string settingsPage(const DeviceSettings& settings, const std::string& title,
                         const PagePictures& pictures = {});

// Writes the page to `target`, its pictures referred to from there or
// carried in it, replacing an earlier page whole (written beside and
// renamed). Returns "" on success, otherwise a message naming the path.
[[nodiscard]] std::string writeSettingsPage(const DeviceSettings& settings, const std::string& title,
                                            const std::filesystem::path& target,
                                            PictureLinks links = PictureLinks::Referred);

} // namespace pelgo::wizard
