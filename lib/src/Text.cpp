/*
 * Converts text between UTF-8 and UTF-32, counts and cuts text by characters, replaces a pattern
 * without regard to case, fills %1 to %9 placeholders, and prepares text for HTML or a terminal.
 * validUtf8 is the shared first step of htmlEscape and terminalSafe: it puts a replacement
 * sequence in place of each byte that does not begin a well-formed sequence, so the escaping that
 * follows only sees well-formed text. The counting and cutting helpers treat every byte that is
 * not of the form 10xxxxxx as the start of a character.
 */
#include "pelgo/Text.h"

#include <cctype>

namespace pelgo {

std::u32string toUtf32(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte alone: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four; for example 0xE2 gives 3.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: for a length of 3 it is 0xFF >> 4 =
        // 0x0F.
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        // The bound on text.size() stops a sequence cut short at the end from reading past it; i
        // then jumps past the end and the outer loop stops.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += length;
    }
    return out;
}

std::string toUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        // Worked example: U+00E9 takes the two-byte branch, giving 0xC0 | 3 = 0xC3 and then 0x80 |
        // 0x29 = 0xA9.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Counts the bytes that are not continuation bytes, so a two-byte character such as U+00E9 counts
// once.
std::size_t charCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string leftChars(std::string_view text, std::size_t count)
{
    // Decoding first makes the cut fall between characters; substr clamps a count larger than the
    // text to the whole text.
    const std::u32string chars = toUtf32(text);
    return toUtf8(std::u32string_view(chars).substr(0, count));
}

std::string rightChars(std::string_view text, std::size_t count)
{
    const std::u32string chars = toUtf32(text);
    // The start offset never goes below zero: when count is at least the number of characters, the
    // whole text is returned.
    return toUtf8(std::u32string_view(chars).substr(chars.size() > count ? chars.size() - count : 0));
}

// Cuts at the lead byte of character number count + 1. For count 2, "abc" gives "ab" followed by
// an ellipsis, while "ab" comes back unchanged with no ellipsis.
std::string excerpt(std::string_view text, std::size_t count)
{
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            continue; // inside a character
        if (chars++ == count)
            return std::string(text.substr(0, at)) + "\u2026";
    }
    return std::string(text);
}

std::string replaceNoCase(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    // Bytes are compared through std::toupper in the current locale, so only single-byte letters
    // can match across case.
    const auto sameAt = [&](std::size_t at) {
        // The loop keeps at below text.size(), so this subtraction cannot wrap around.
        if (text.size() - at < pattern.size())
            return false;
        for (std::size_t i = 0; i < pattern.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text[at + i])) !=
                std::toupper(static_cast<unsigned char>(pattern[i])))
                return false;
        return true;
    };
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // An empty pattern would match at every position, so it is excluded and the text is copied
        // unchanged.
        if (!pattern.empty() && sameAt(i)) {
            result += replacement;
            // Scanning resumes after the match, so matches never overlap and inserted replacement
            // text is never searched again.
            i += pattern.size();
        } else {
            result += text[i++];
        }
    }
    return result;
}

// Replaces %1 to %9 with values[0] to values[8]; "%2 of %1" with {"a", "b"} gives "b of a". A
// place with no value, %0, and a lone % are copied as typed, and "%10" becomes the first value
// followed by 0.
std::string fillPlaces(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t place = static_cast<std::size_t>(text[i + 1] - '1');
            if (place < values.size()) {
                result += values.begin()[place];
                // Skips the digit, which is part of the placeholder.
                ++i;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

namespace {

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t validSequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t minimum = 0;
    // Lead bytes 0xC0 and 0xC1 are rejected here, because they could only start an overlong
    // two-byte form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is invalid.
    if (i + length > text.size())
        return 0;
    char32_t c = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(k) & 0x3F);
    }
    // Rejects overlong encodings (below minimum), values above U+10FFFF, and the surrogate range.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

} // namespace

// On an invalid byte, only that byte is replaced and decoding restarts at the next byte. A
// trailing "E2 82" becomes two replacement sequences, because 0x82 is not a lead byte on its own.
std::string validUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = validSequenceLength(text, i);
        if (length == 0) {
            out += kReplacementCharacter;
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

namespace {

// The length of a bidirectional embedding, override or isolate control
// (U+202A to U+202E, U+2066 to U+2069) at text[i], or 0.
std::size_t bidiControlLength(std::string_view text, std::size_t i)
{
    if (i + 3 > text.size() || static_cast<unsigned char>(text[i]) != 0xE2)
        return 0;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    const bool embedding = second == 0x80 && third >= 0xAA && third <= 0xAE;
    const bool isolate = second == 0x81 && third >= 0xA6 && third <= 0xA9;
    return embedding || isolate ? 3 : 0;
}

} // namespace

// Removes bidirectional controls and NUL bytes and escapes the five HTML-special characters; all
// other bytes of the validated text pass through.
std::string htmlEscape(std::string_view text)
{
    const std::string valid = validUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        if (const std::size_t skip = bidiControlLength(valid, i); skip > 0) {
            // Only skip - 1 is added, because the loop's ++i moves past the last byte of the
            // control.
            i += skip - 1;
            continue;
        }
        const char c = valid[i];
        switch (c) {
        case '\0': break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string terminalSafe(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto escape = [](std::string& out, const char* prefix, unsigned char code) {
        out += prefix;
        out += kHex[code >> 4];
        out += kHex[code & 0xF];
    };
    const std::string valid = validUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto c = static_cast<unsigned char>(valid[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            escape(out, "\\x", c);
        } else if (c == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) < 0xA0) {
            // U+0080 to U+009F, the C1 controls: 0xC2 and one byte below 0xA0.
            escape(out, "\\u00", static_cast<unsigned char>(valid[++i]));
        } else {
            // After validUtf8, every other byte belongs either to printable ASCII or to a
            // well-formed multibyte character, and is copied as it is.
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace pelgo
