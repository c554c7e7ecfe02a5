#pragma once

// A selection table written out: aligned text, CSV, JSON Lines or a
// self-contained HTML page that prints well. Captions come from the
// results screen in the case's language.

#include "SelectionTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelgo::size {

enum class TableFormat { Text, Csv, JsonLines, Html };

// The format named on the command line ("text", "csv", "jsonl", "html").
std::optional<TableFormat> tableFormat(std::string_view name);

// A CSV field (RFC 4180): quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& text);

// `text` filled with spaces to `width` characters, on the left for `right`.
std::string padded(const std::string& text, std::size_t width, bool right);

// The table of a template that did not fail.
std::string writeTable(const SelectionTable& table, TableFormat format);

} // namespace pelgo::size

namespace pelgo::size {

// pelgo-size --table: reads the template case at `path` ("-" for stdin),
// writes its table in `formatName` to stdout, shows progress on a terminal
// and messages on stderr. Returns the exit status.
int tableCommand(const std::string& path, const std::string& formatName, unsigned jobs);

} // namespace pelgo::size
