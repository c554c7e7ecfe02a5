/*
 * Builds a selection table by sizing a copy of the template case for each poles and rated power
 * the motor line offers, one row each, spread over threads with inParallel. The rows are laid out
 * before sizing starts, so each call writes only row i and the order never depends on the thread
 * count. When every row fails for a reason other than a failed sizing, the table carries the first
 * row's failure and no rows.
 */
#include "SelectionTable.h"

#include "Batch.h"

#include <algorithm>
#include <mutex>

namespace pelgo::size {

namespace {

using nlohmann::json;

// A failure that no motor of the line escapes comes from the template's load
// or installation, not from one motor; the engine failing to start a motor
// is a row of the table.
bool templateFails(const std::vector<TableRow>& rows)
{
    // Sized and SizingFailed both count as the engine judging a motor, so any one of them keeps
    // the table.
    return std::all_of(rows.begin(), rows.end(), [](const TableRow& row) {
        return row.result.outcome != Outcome::Sized && row.result.outcome != Outcome::SizingFailed;
    });
}

} // namespace

SelectionTable buildTable(const json& templateCase, unsigned jobs, const TableProgress& progress)
{
    SelectionTable table;
    const OfferedMotors offered = offeredMotors(templateCase);
    if (offered.outcome != Outcome::Sized) {
        table.outcome = offered.outcome;
        table.field = offered.field;
        table.message = offered.message;
        return table;
    }
    for (const OfferedPowers& poles : offered.powers)
        for (const std::string& power : poles.powers)
            table.rows.push_back({poles.poles, power, {}});
    if (table.rows.empty()) {
        table.outcome = Outcome::Invalid;
        table.field = "motor.line";
        table.message = "the motor catalogue holds no rated power for this line";
        return table;
    }

    // done and the progress callback are shared by all workers, so both are touched only under the
    // mutex, which also makes the reported counts rise by one at a time up to the total.
    std::mutex progressMutex;
    std::size_t done = 0;
    inParallel(table.rows.size(), jobs, [&](std::size_t i) {
        TableRow& row = table.rows[i];
        json sizingCase = templateCase;
        sizingCase["motor"]["poles"] = row.poles;
        sizingCase["motor"]["power"] = row.power;
        row.result = runCase(sizingCase);
        if (progress) {
            const std::lock_guard lock(progressMutex);
            progress(++done, table.rows.size());
        }
    });

    if (templateFails(table.rows)) {
        // The first row stands for all of them, since the failure lies in the template rather than
        // in one motor.
        const CaseResult& first = table.rows.front().result;
        table.outcome = first.outcome;
        table.field = first.field;
        table.message = first.message;
        table.rows.clear();
    }
    return table;
}

} // namespace pelgo::size
