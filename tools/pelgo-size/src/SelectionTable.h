#pragma once

// Selection tables: every rated power a motor line offers, sized for one
// load and installation, as makers print them (motor power down the side,
// both starting methods across), computed from the installation's own data.

#include "pelgo/sizing/SizingCase.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pelgo::size {

// One motor of the table: exactly the case the wizard sizes for it.
struct TableRow {
    std::string poles; // the entry of the poles list
    std::string power; // the entry of the power list
    CaseResult result;
};

struct SelectionTable {
    Outcome outcome = Outcome::Sized; // not Sized when the template itself fails
    std::string field;
    std::string message;
    std::vector<TableRow> rows; // by number of poles, then power, in the lists' order
};

// Called as rows are sized: how many are done, of how many.
using TableProgress = std::function<void(std::size_t done, std::size_t total)>;

// Sizes every motor the template's line offers (its "power" is ignored;
// "poles" may be "all") on `jobs` threads. The rows do not depend on the
// number of threads.
SelectionTable buildTable(const nlohmann::json& templateCase, unsigned jobs, const TableProgress& progress = {});

} // namespace pelgo::size
