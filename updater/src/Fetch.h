#pragma once

// Reading the content of a location named by an update catalogue: a local
// path, a file:// URL, or an http:// or https:// address. Every fault (missing
// file, refused connection, HTTP error, a body cut short, a server that stops
// sending or trickles) comes back as a Fault; nothing here throws or waits
// beyond the deadline.

#include "Fault.h"

#include "pelgo/DataFile.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace pelgo::updater {

struct FetchLimits {
    long connectSeconds = 20;  // giving up on a server that does not answer
    long stallSeconds = 30;    // giving up on a transfer that stops moving
    long totalSeconds = 300;   // giving up on a transfer that moves too slowly to end
    std::size_t maxBytes = kLargestDataFile;
    std::size_t maxRunBytes = 2 * kLargestDataFile; // all the files of one update together
    // Certificate authorities to trust instead of the system's ("": the
    // system's); the tests' own https server is signed by one of its own.
    std::string certificateAuthorities;
};

struct Fetched {
    std::string content;
    Fault fault; // none when the whole content arrived

    bool ok() const { return !fault; }
};

// Reads `location` whole. While `cancelled` (when given) is set, a transfer
// under way stops with a Cancelled fault.
Fetched fetchLocation(const std::string& location, const FetchLimits& limits = {},
                      const std::atomic<bool>* cancelled = nullptr);

// True for http:// and https:// addresses.
bool isWebAddress(const std::string& location);

// A location as written in a catalogue, made usable: an address or an
// absolute path stays as it is; a relative one is taken relative to the
// catalogue's own location `base` (its folder, or its address up to the last
// "/"), so a mirror can name its files by their bare names.
std::string resolveLocation(const std::string& base, const std::string& location);

// True when a catalogue read from `catalogue` may send the updater to
// `location` (resolved). A catalogue read from the web names web addresses
// only, and one read over https names https addresses only: a mirror can
// neither make the updater read a local file nor drop the encryption the
// installation was set up with.
bool mayFollow(const std::string& catalogue, const std::string& location);

} // namespace pelgo::updater
