#pragma once

// Character-based text helpers: texts are UTF-8, but positions and lengths
// that the rules give count characters, not bytes.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelgo {

std::u32string toUtf32(std::string_view text);
std::string toUtf8(std::u32string_view text);

std::size_t charCount(std::string_view text);
// The first / last `count` characters (the whole text when it is shorter).
std::string leftChars(std::string_view text, std::size_t count);
std::string rightChars(std::string_view text, std::size_t count);

// A value quoted in a message: the text itself, or its first `count`
// characters and "…" when it is longer, so a value of a hostile file cannot
// make a message of a hundred thousand characters.
std::string excerpt(std::string_view text, std::size_t count = 60);

// Replaces every occurrence of `pattern`, comparing ASCII letters without regard to case.
std::string replaceNoCase(std::string_view text, std::string_view pattern, std::string_view replacement);

// A catalogue text with its places %1 to %9 filled in from `values` (%1 the
// first); a place without a value is left as it is.
std::string fillPlaces(std::string_view text, std::initializer_list<std::string_view> values);

// The text with &, <, >, " and ' written as character references, for any
// value placed in an HTML page's text or attribute. Bytes that are not valid
// UTF-8 become U+FFFD so the page stays well-formed; NUL is dropped, and so
// are the bidirectional embedding, override and isolate controls (U+202A to
// U+202E, U+2066 to U+2069), which would reorder the text after the value.
std::string htmlEscape(std::string_view text);

// The text as a terminal or a log may show it: valid UTF-8 (as validUtf8),
// with every control character (C0, DEL and C1) written as a visible escape,
// "\n", "\t", "\r" or "\x1B", so a value read from a file can neither move
// the cursor, clear the screen nor start a line of its own.
std::string terminalSafe(std::string_view text);

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

} // namespace pelgo
