#pragma once

// JSON that anyone may have written: a case file, a line of a batch, a sizing
// file. The text is bounded before it is read and its nesting while it is
// parsed, since what follows (copying, comparing and writing the value out)
// recurses once per level of lists and objects.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pelgo::size {

// Levels of lists and objects a text may hold; our own files use fewer than 10.
inline constexpr int kDeepestJsonNesting = 256;
// The largest case or sizing file read: a sizing with its results takes about
// 4 KB, so this holds some two thousand.
inline constexpr std::uintmax_t kLargestJsonFile = 8 * 1024 * 1024;

struct JsonText {
    nlohmann::json value;
    std::string error; // "" when parsed; else what is wrong and where, valid UTF-8
    int depth = 0;     // the deepest level of lists and objects
    bool ok() const { return error.empty(); }
};

// The message for text nested deeper than `levels`.
std::string nestedTooDeeply(int levels);

// Parses `text`, refusing text that is not JSON or that is nested deeper than
// kDeepestJsonNesting.
JsonText parseJsonText(std::string_view text);

struct FileText {
    std::string text;
    std::string reason; // "" when read; else why not ("is not a regular file")
    std::string error;  // the path and the reason
    bool ok() const { return error.empty(); }
};

// The whole text of a regular file ("-": standard input) of at most
// kLargestJsonFile bytes; anything else (a folder, a device, a pipe, a larger
// file) is refused before it is read.
FileText readInputFile(const std::string& path);

} // namespace pelgo::size
