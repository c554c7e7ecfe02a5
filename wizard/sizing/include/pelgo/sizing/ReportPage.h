#pragma once

// pelgo-size --report: the printable report of a sized case, the same page the
// report screen shows.

#include "pelgo/sizing/SizingCase.h"

#include <string>

namespace pelgo::size {

struct ReportWritten {
    int status = 0;      // the exit status: 0, 4 (data files) or 5 (page not written)
    std::string message; // names the path or the data file; "" when written
};

// Writes the report of a sized case to `page`, replacing it whole.
ReportWritten writeReportPage(const CaseResult& result, const std::string& page);

} // namespace pelgo::size
