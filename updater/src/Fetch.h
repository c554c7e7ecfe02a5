#pragma once

// Reading the content of a location named by an update catalogue: a local
// path, a file:// URL, or an http:// or https:// address. Every fault (missing
// file, refused connection, HTTP error, a body cut short, a server that stops
// sending) comes back as a message; nothing here throws or waits forever.

#include <cstddef>
#include <string>

namespace pelgo::updater {

struct FetchLimits {
    long connectSeconds = 20;             // giving up on a server that does not answer
    long stallSeconds = 30;               // giving up on a transfer that stops moving
    std::size_t maxBytes = 64u << 20;     // no data file is anywhere near this
};

struct Fetched {
    std::string content;
    std::string error; // "" when the whole content arrived

    bool ok() const { return error.empty(); }
};

Fetched fetchLocation(const std::string& location, const FetchLimits& limits = {});

// True for http:// and https:// addresses.
bool isWebAddress(const std::string& location);

// A location as written in a catalogue, made usable: an address or an
// absolute path stays as it is; a relative one is taken relative to the
// catalogue's own location `base` (its folder, or its address up to the last
// "/"), so a mirror can name its files by their bare names.
std::string resolveLocation(const std::string& base, const std::string& location);

} // namespace pelgo::updater
