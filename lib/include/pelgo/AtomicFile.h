#pragma once

// Replacing a file so that a reader never sees it half written: the content
// goes to a temporary file beside the target, is flushed to disk and then
// renamed over the target. A failure leaves the old file as it was.

#include <filesystem>
#include <string>
#include <string_view>

namespace pelgo {

// Writes `content` to `target` atomically. Returns "" on success, otherwise a
// message that names the path and the reason; the temporary file is removed.
[[nodiscard]] std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// The name of the temporary file writeFileAtomically uses for `target`
// ("name.tmp-<pid>"), so that a later run can recognise and remove strays.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Removes temporary files left beside files of `folder` by a run that was
// killed while writing. Returns how many were removed.
std::size_t removeStrayTemporaryFiles(const std::filesystem::path& folder);

} // namespace pelgo
