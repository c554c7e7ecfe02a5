#include "Fetch.h"

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace pelgo::updater {

namespace {

constexpr std::string_view kFileScheme = "file://";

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

// file:///folder/name.xml and file://localhost/folder/name.xml, with %XX escapes.
std::string pathOfFileUrl(const std::string& url)
{
    std::string rest = url.substr(kFileScheme.size());
    if (startsWith(rest, "localhost/"))
        rest.erase(0, std::string_view("localhost").size());
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && hexDigit(rest[i + 1]) >= 0 && hexDigit(rest[i + 2]) >= 0) {
            path += static_cast<char>(hexDigit(rest[i + 1]) * 16 + hexDigit(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

Fetched readLocalFile(const std::string& path, const FetchLimits& limits)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {{}, path + ": no such file"};
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return {{}, path + ": " + error.message()};
    if (size > limits.maxBytes)
        return {{}, path + ": larger than " + std::to_string(limits.maxBytes) + " bytes"};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in && !in.eof())
        return {{}, path + ": cannot be read"};
    return {content.str(), {}};
}

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

Fetched fetchWeb(const std::string& address, const FetchLimits& limits)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return {{}, address + ": the transfer library cannot start"};

    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Only web addresses, also after a redirect: a server must not be able
    // to send the updater to a local file or another protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (transfer.tooLarge)
        return {{}, address + ": larger than " + std::to_string(limits.maxBytes) + " bytes"};
    if (result != CURLE_OK)
        return {{}, address + ": " + (detail[0] != '\0' ? std::string(detail) : curl_easy_strerror(result))};
    if (status < 200 || status > 299)
        return {{}, address + ": the server answered HTTP " + std::to_string(status)};
    return {std::move(transfer.body), {}};
}

} // namespace

bool isWebAddress(const std::string& location)
{
    return startsWith(location, "http://") || startsWith(location, "https://");
}

Fetched fetchLocation(const std::string& location, const FetchLimits& limits)
{
    if (location.empty())
        return {{}, "no location given"};
    if (isWebAddress(location))
        return fetchWeb(location, limits);
    if (startsWith(location, kFileScheme))
        return readLocalFile(pathOfFileUrl(location), limits);
    if (hasScheme(location))
        return {{}, location + ": unsupported kind of address"};
    return readLocalFile(location, limits);
}

std::string resolveLocation(const std::string& base, const std::string& location)
{
    if (location.empty() || hasScheme(location) || location.front() == '/')
        return location;
    if (hasScheme(base)) {
        const auto slash = base.rfind('/');
        return base.substr(0, slash + 1) + location;
    }
    return (std::filesystem::path(base).parent_path() / location).string();
}

} // namespace pelgo::updater
