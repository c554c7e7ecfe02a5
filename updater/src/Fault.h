#pragma once

// Why the updater could not have a file or a catalogue. The kind is what the
// user reads, in their language (each kind has its text in the catalogue
// section DOWNLOAD); the detail is the cause as the system or the server gave
// it, with the address, and follows in parentheses.

#include <cstdint>
#include <string>

namespace pelgo::updater {

struct Fault {
    enum class Kind {
        None,
        NotFound,       // no such file
        NoAnswer,       // the server cannot be reached, or does not answer
        TooSlow,        // the server answered, but did not send the file in time
        HttpStatus,     // the server answered with an error status (number)
        TransferFailed, // the transfer broke off
        NotAllowed,     // an address the updater does not follow
        TooLarge,       // larger than a data file may be (number: the limit in bytes)
        RunLimit,       // the run has fetched all it may (number: the limit in bytes)
        TooManyEntries, // the remote catalogue lists too many entries (number: the limit)
        NotDataFile,    // the content is not a valid data file
        NotWritten,     // the file could not be written
        UnknownFile,    // a name that is not one of the program's data files
        Cancelled,      // the user cancelled the update
    };

    Kind kind = Kind::None;
    std::string detail;
    std::uint64_t number = 0;

    explicit operator bool() const { return kind != Kind::None; }
};

} // namespace pelgo::updater
