#pragma once

// Replacing a file so that a reader never sees it half written: the content
// goes to a temporary file beside the target, is flushed to disk and then
// renamed over the target. A failure leaves the old file as it was.
//
// Every program writes its files this way (sizing files, pages, tables,
// PDFs, pictures, data files), so they all follow the same rules:
// - the temporary file gets a name no other file has (created exclusively,
//   never through a link planted in its place);
// - a file that is replaced keeps its permissions (and its group where the
//   user may set it); a new file gets 0666 less the umask;
// - a file the user may not write is not replaced ("cannot be written
//   (Permission denied)"), even where the folder would allow it;
// - a symbolic link at the target is replaced by the file, and what it
//   pointed to is left alone;
// - missing folders on the way to the target are made; one that cannot be
//   made is named with the reason.

#include <filesystem>
#include <string>
#include <string_view>

namespace pelgo {

// What a write came to.
struct FileWrite {
    std::string message; // "" when written; else the path, what failed and the system's reason
    std::string reason;  // that reason alone ("Permission denied"), for a message in the user's language
    bool ok() const { return message.empty(); }
};

// Writes `content` to `target` atomically; the temporary file is removed
// when anything fails.
FileWrite replaceFile(const std::filesystem::path& target, std::string_view content);

// The same, for callers that only need the message: "" on success.
[[nodiscard]] std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// Removes temporary files left beside files of `folder` by a run that was
// killed while writing. Returns how many were removed.
std::size_t removeStrayTemporaryFiles(const std::filesystem::path& folder);

} // namespace pelgo
