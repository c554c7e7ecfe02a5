#include "pelgo/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pelgo {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

std::string failure(const std::filesystem::path& target, const std::string& what, int error)
{
    return target.string() + ": " + what + " (" + std::strerror(error) + ")";
}

} // namespace

std::filesystem::path temporaryPathFor(const std::filesystem::path& target)
{
    std::filesystem::path temporary = target;
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid());
    return temporary;
}

std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content)
{
    const std::filesystem::path temporary = temporaryPathFor(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure(target, "cannot be written", errno);

    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return failure(target, "cannot be written", error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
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

std::size_t removeStrayTemporaryFiles(const std::filesystem::path& folder)
{
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const auto mark = name.rfind(kTemporaryMark);
        if (mark == std::string::npos || mark == 0)
            continue;
        const std::string pid = name.substr(mark + kTemporaryMark.size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (std::filesystem::remove(entry.path(), error))
            ++removed;
    }
    return removed;
}

} // namespace pelgo
