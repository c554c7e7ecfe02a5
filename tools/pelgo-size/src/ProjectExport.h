#pragma once

// pelgo-size --summary and --bom: a project's sizings, one row each, and the
// devices to order, as aligned text, CSV (RFC 4180, a header row, UTF-8,
// "." decimals) or JSON Lines.

#include "TableOutput.h"

#include "pelgo/sizing/Project.h"

#include <string>

namespace pelgo::size {

// One row per sizing: its motor, load and supply, both methods' model,
// setting and time, the chosen device, its warnings, whether its stored
// results were stale, and the message of a sizing that failed. The text form
// is captioned in `language`.
std::string projectSummary(const Project& project, TableFormat format, const std::string& language);

// The chosen devices and their Tarvo06 alternatives: model, quantity and the
// sizings that use it.
std::string billOfMaterialsText(const Project& project, TableFormat format, const std::string& language);

// pelgo-size --summary/--bom FILE: reads the sizing (or case) file, sizes
// every sizing, writes the summary (or the bill) to stdout and messages to
// stderr. Returns the exit status: that of the first sizing that failed.
int summaryCommand(const std::string& path, const std::string& formatName, bool bill);

} // namespace pelgo::size
