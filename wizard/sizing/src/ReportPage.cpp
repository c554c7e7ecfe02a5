/*
 * Writes a case's report page through wizard::writeReport, returning status 5 with the failure
 * text it reports, or the data-fault exit status with the message of a thrown DataError.
 */
#include "pelgo/sizing/ReportPage.h"

#include "pelgo/DataError.h"
#include "pelgo/wizard/Report.h"

namespace pelgo::size {

namespace {
constexpr int kPageNotWritten = 5;
}

ReportWritten writeReportPage(const CaseResult& result, const std::string& page)
{
    try {
        std::string failure = wizard::writeReport(result.record, page);
        if (!failure.empty())
            return {kPageNotWritten, std::move(failure)};
        return {};
    } catch (const DataError& error) {
        return {exitStatus(Outcome::DataFault), error.what()};
    }
}

} // namespace pelgo::size
