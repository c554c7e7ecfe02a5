#include "pelgo/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelgo {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr int kNameAttempts = 16;

FileWrite failure(const std::filesystem::path& target, const std::string& what, const std::string& reason)
{
    return {target.string() + ": " + what + " (" + reason + ")", reason};
}

FileWrite failure(const std::filesystem::path& target, const std::string& what, int error)
{
    return failure(target, what, std::strerror(error));
}

// A name beside the target that no file has yet: the target's name, the mark
// and random digits (what removeStrayTemporaryFiles recognises).
std::filesystem::path temporaryNameFor(const std::filesystem::path& target, std::mt19937_64& random)
{
    std::filesystem::path temporary = target;
    temporary += std::string(kTemporaryMark) + std::to_string(random() % 1'000'000'000'000ULL);
    return temporary;
}

// Creates the temporary file exclusively (never through a link or a file
// someone placed there); its mode is 0666 less the umask. -1 with errno set
// when no name could be taken.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^ static_cast<std::uint64_t>(::getpid()));
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = temporaryNameFor(target, random);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The file the write replaces: its status, or nullopt when there is none
// (or only a link, which is replaced, not followed). A FileWrite that is not
// ok when the target must not be replaced.
FileWrite checkReplaceable(const std::filesystem::path& target, std::optional<struct stat>& replaced)
{
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return {};
        return failure(target, "cannot be written", errno);
    }
    if (S_ISLNK(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return failure(target, "cannot be replaced", EISDIR);
    if (!S_ISREG(status.st_mode))
        return failure(target, "cannot be replaced", "not a regular file");
    // The folder may let the user replace a file that the user may not write
    // (a colleague's, or one made read-only): that file stays.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return failure(target, "cannot be written", errno);
    replaced = status;
    return {};
}

FileWrite makeFolderFor(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error))
        return {};
    std::filesystem::create_directories(folder, error);
    if (error)
        return failure(target, "its folder " + folder.string() + " cannot be made", error.message());
    return {};
}

// Gives the new file the owner, group and permissions of the file it
// replaces, as far as the user may: only root may give a file away, anyone
// may pass it to a group of their own. The permissions come last (a change
// of owner clears the set-id bits); false when they cannot be set.
bool keepOwnershipAndMode(int fd, const struct stat& replaced)
{
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
        const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
        static_cast<void>(groupOnly); // otherwise the user's own group stays
    }
    return ::fchmod(fd, replaced.st_mode & 07777) == 0;
}

bool writeAll(int fd, std::string_view content)
{
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

FileWrite replaceFile(const std::filesystem::path& target, std::string_view content)
{
    std::optional<struct stat> replaced;
    if (FileWrite refused = checkReplaceable(target, replaced); !refused.ok())
        return refused;
    if (FileWrite noFolder = makeFolderFor(target); !noFolder.ok())
        return noFolder;

    std::filesystem::path temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return failure(target, "cannot be written", errno);
    const auto abandon = [&](const char* what, int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure(target, what, error);
    };
    if (!writeAll(fd, content))
        return abandon("cannot be written", errno);
    if (replaced && !keepOwnershipAndMode(fd, *replaced))
        return abandon("cannot be written", errno);
    if (::fsync(fd) != 0)
        return abandon("cannot be written", errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failure(target, "cannot be written", error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failure(target, "cannot be replaced", error);
    }
    return {};
}

std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content)
{
    return replaceFile(target, content).message;
}

std::size_t removeStrayTemporaryFiles(const std::filesystem::path& folder)
{
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const auto mark = name.rfind(kTemporaryMark);
        if (mark == std::string::npos || mark == 0)
            continue;
        const std::string digits = name.substr(mark + kTemporaryMark.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (std::filesystem::remove(entry.path(), error))
            ++removed;
    }
    return removed;
}

} // namespace pelgo
