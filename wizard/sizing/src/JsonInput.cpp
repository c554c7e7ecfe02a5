#include "pelgo/sizing/JsonInput.h"

#include "pelgo/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelgo::size {

namespace {

using nlohmann::json;

// Thrown by the parser's callback to stop at the first level too deep.
struct TooDeep {};

std::string withoutLibraryCode(std::string_view text)
{
    // "[json.exception.parse_error.101] parse error at ..." without the code.
    if (const auto end = text.find("] "); text.rfind("[json.exception.", 0) == 0 && end != std::string_view::npos)
        text.remove_prefix(end + 2);
    return validUtf8(text);
}

std::string largerThanAllowed()
{
    return "larger than " + std::to_string(kLargestJsonFile / (1024 * 1024)) + " MB, the largest file read";
}

// Reads what `fd` holds, one byte more than allowed at most.
bool readBounded(int fd, std::string& text, int& error)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kLargestJsonFile)
            return true;
    }
}

} // namespace

std::string nestedTooDeeply(int levels)
{
    return "lists and objects are nested deeper than " + std::to_string(levels) + " levels";
}

JsonText parseJsonText(std::string_view text)
{
    JsonText parsed;
    // The callback sees every list and object as it opens, with the number of
    // those around it.
    const json::parser_callback_t depthCheck = [&parsed](int depth, json::parse_event_t event, json&) {
        if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) {
            if (depth >= kDeepestJsonNesting)
                throw TooDeep{};
            parsed.depth = std::max(parsed.depth, depth + 1);
        }
        return true;
    };
    try {
        parsed.value = json::parse(text, depthCheck);
    } catch (const TooDeep&) {
        parsed.value = nullptr;
        parsed.error = nestedTooDeeply(kDeepestJsonNesting);
    } catch (const json::exception& error) {
        // Not JSON, or a number beyond any double ("1e999"): the parser says where.
        parsed.value = nullptr;
        parsed.error = withoutLibraryCode(error.what());
    }
    return parsed;
}

FileText readInputFile(const std::string& path)
{
    FileText read;
    const auto refuse = [&](const std::string& reason) {
        read.text.clear();
        read.reason = reason;
        read.error = path + ": " + reason;
        return read;
    };
    int error = 0;
    if (path == "-") {
        if (!readBounded(STDIN_FILENO, read.text, error))
            return refuse(std::string("cannot be read (") + std::strerror(error) + ")");
        return read.text.size() > kLargestJsonFile ? refuse(largerThanAllowed()) : read;
    }
    // Opened without waiting, so a pipe with no writer cannot hold the
    // program; only a regular file is then read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat status {};
    std::string reason;
    if (::fstat(fd, &status) != 0)
        reason = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (!S_ISREG(status.st_mode))
        reason = S_ISDIR(status.st_mode) ? "is a folder, not a file" : "is not a regular file";
    else if (static_cast<std::uintmax_t>(status.st_size) > kLargestJsonFile)
        reason = largerThanAllowed();
    else if (!readBounded(fd, read.text, error))
        reason = std::string("cannot be read (") + std::strerror(error) + ")";
    else if (read.text.size() > kLargestJsonFile)
        reason = largerThanAllowed();
    ::close(fd);
    return reason.empty() ? read : refuse(reason);
}

} // namespace pelgo::size
