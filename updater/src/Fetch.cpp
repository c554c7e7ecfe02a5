#include "Fetch.h"

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace pelgo::updater {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kSecureScheme = "https://";

bool startsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool hasScheme(const std::string& location)
{
    const auto colon = location.find("://");
    return colon != std::string::npos && colon > 0 &&
           location.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") >= colon;
}

// Either letter case is accepted. -1 for anything else lets the decoder test both digits before
// using them.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A Fetched with empty content and the fault set.
Fetched failure(Fault::Kind kind, std::string detail, std::uint64_t number = 0)
{
    return {{}, {kind, std::move(detail), number}};
}

// The path of file:///folder/name.xml or file://localhost/folder/name.xml,
// with %XX escapes decoded; false for a file URL of another host, or one
// whose path would hold a NUL (it would name another file than it shows).
bool pathOfFileUrl(const std::string& url, std::string& path)
{
    std::string rest = url.substr(kFileScheme.size());
    // Only "localhost" is erased, keeping its slash so the path stays absolute.
    if (startsWith(rest, "localhost/"))
        rest.erase(0, std::string_view("localhost").size());
    if (!startsWith(rest, "/"))
        return false;
    path.clear();
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Only '%' followed by two hex digits is decoded: "%20" becomes a space, while "%zz" or a
        // trailing "%2" stays as written. i + 2 < size keeps both digits inside the string.
        if (rest[i] == '%' && i + 2 < rest.size() && hexDigit(rest[i + 1]) >= 0 && hexDigit(rest[i + 2]) >= 0) {
            path += static_cast<char>(hexDigit(rest[i + 1]) * 16 + hexDigit(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    // Fails when a "%00" decoded to a NUL.
    return path.find('\0') == std::string::npos;
}

Fetched readLocalFile(const std::string& path, const FetchLimits& limits)
{
    std::error_code error;
    // Anything but a regular file, folders and missing paths included, counts as NotFound.
    if (!std::filesystem::is_regular_file(path, error))
        return failure(Fault::Kind::NotFound, path);
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return failure(Fault::Kind::NotFound, path + ": " + error.message());
    // Checked from the size alone, so an oversized file is never loaded.
    if (size > limits.maxBytes)
        return failure(Fault::Kind::TooLarge, path, limits.maxBytes);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // A read error leaves the stream failed without reaching end of file.
    if (!in && !in.eof())
        return failure(Fault::Kind::NotFound, path + ": cannot be read");
    return {content.str(), {}};
}

// Reached by collect and progress through their user pointer. It lives on fetchWeb's stack for the
// whole perform.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled = nullptr;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never grows past maxBytes. With a limit of 1000 and
    // 900 held, a 200-byte chunk ends the transfer. tooLarge lets fetchWeb report TooLarge instead
    // of the write error curl returns.
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Called by the transfer library at least once a second: a non-zero answer ends the transfer.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto& transfer = *static_cast<const Transfer*>(user);
    return transfer.cancelled != nullptr && transfer.cancelled->load() ? 1 : 0;
}

// `status`: the HTTP status the server answered with, 0 when none came.
Fault::Kind kindOf(CURLcode result, long status)
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return Fault::Kind::NoAnswer;
    case CURLE_OPERATION_TIMEDOUT: // a stall or the deadline
        // A timeout with no status means the server never answered; with a status it answered but
        // did not finish in time.
        return status == 0 ? Fault::Kind::NoAnswer : Fault::Kind::TooSlow;
    case CURLE_UNSUPPORTED_PROTOCOL: // a redirect to a kind of address that is not followed
        return Fault::Kind::NotAllowed;
    case CURLE_ABORTED_BY_CALLBACK:
        return Fault::Kind::Cancelled;
    default:
        return Fault::Kind::TransferFailed;
    }
}

Fetched fetchWeb(const std::string& address, const FetchLimits& limits, const std::atomic<bool>* cancelled)
{
    // call_once runs libcurl's process-wide setup a single time, even when fetches start on
    // several threads.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return failure(Fault::Kind::TransferFailed, address + ": the transfer library cannot start");

    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.cancelled = cancelled;
    // curl writes a readable message here on failure. If it stays empty, the message falls back to
    // curl_easy_strerror.
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    // Keeps curl from using signals for its timeouts, which matters when a transfer runs off the
    // main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Only web addresses, also after a redirect: a server must not be able
    // to send the updater to a local file or another protocol, nor from an
    // encrypted address to a plain one.
    const bool secure = startsWith(address, kSecureScheme);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A fetch that starts on https may only be redirected to https; a plain http one may go to
    // either.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    // With a floor of 1 byte a second over stallSeconds, a transfer that sends nothing for that
    // long is ended; TIMEOUT also bounds the whole transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.totalSeconds);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.certificateAuthorities.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, limits.certificateAuthorities.c_str());
    // The empty string offers every encoding curl supports, and curl decodes the body before
    // collect sees it, so maxBytes counts decoded bytes.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Without this, curl never calls the progress callback, and cancelling would not stop a
    // transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    // Read before cleanup frees the handle; it stays 0 when no response came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // Tested before the result, because the oversize stop also ends curl with a write error, which
    // would otherwise read as TransferFailed.
    if (transfer.tooLarge)
        return failure(Fault::Kind::TooLarge, address, limits.maxBytes);
    if (result != CURLE_OK)
        return failure(kindOf(result, status),
                       address + ": " + (detail[0] != '\0' ? std::string(detail) : curl_easy_strerror(result)));
    // A finished transfer whose final status is outside 200..299, such as 404, is reported with
    // that status in `number`.
    if (status < 200 || status > 299)
        return failure(Fault::Kind::HttpStatus, address, static_cast<std::uint64_t>(status));
    return {std::move(transfer.body), {}};
}

} // namespace

bool isWebAddress(const std::string& location)
{
    return startsWith(location, "http://") || startsWith(location, kSecureScheme);
}

// The checks run in order: an empty location, a cancel set before any work, web addresses, file
// URLs, then refusal of any other scheme, so such a location is never read as a path.
Fetched fetchLocation(const std::string& location, const FetchLimits& limits, const std::atomic<bool>* cancelled)
{
    if (location.empty())
        return failure(Fault::Kind::NotFound, "no location given");
    if (cancelled != nullptr && cancelled->load())
        return failure(Fault::Kind::Cancelled, location);
    if (isWebAddress(location))
        return fetchWeb(location, limits, cancelled);
    if (startsWith(location, kFileScheme)) {
        std::string path;
        if (!pathOfFileUrl(location, path))
            return failure(Fault::Kind::NotAllowed, location);
        return readLocalFile(path, limits);
    }
    if (hasScheme(location))
        return failure(Fault::Kind::NotAllowed, location + ": unsupported kind of address");
    return readLocalFile(location, limits);
}

std::string resolveLocation(const std::string& base, const std::string& location)
{
    // Locations with a scheme or a leading '/' come back unchanged.
    if (location.empty() || hasScheme(location) || location.front() == '/')
        return location;
    if (hasScheme(base)) {
        // Everything up to and including the base's last '/' is kept, and the name is appended
        // after it.
        const auto slash = base.rfind('/');
        return base.substr(0, slash + 1) + location;
    }
    // A local base keeps its folder: base "/srv/pelgo/list.xml" with "a.xml" gives
    // "/srv/pelgo/a.xml".
    return (std::filesystem::path(base).parent_path() / location).string();
}

bool mayFollow(const std::string& catalogue, const std::string& location)
{
    if (startsWith(catalogue, kSecureScheme))
        return startsWith(location, kSecureScheme);
    if (isWebAddress(catalogue))
        return isWebAddress(location);
    // A catalogue read from a local path or a file URL may name any location.
    return true;
}

} // namespace pelgo::updater
