// One whole sizing through the wizard's step logic, steps 1 to 6, as a user
// who keeps every default: each step reads its data files afresh.

#include "pelgo/ProgramFolder.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Etapa1.h"
#include "pelgo/wizard/Etapa2.h"
#include "pelgo/wizard/Etapa3.h"
#include "pelgo/wizard/Etapa4.h"
#include "pelgo/wizard/Etapa5.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/Report.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

namespace {

using namespace pelgo;
using namespace pelgo::wizard;

template <class Step>
void pass(Step& step, clsPelgo& record)
{
    if (!step.forward(record).ok())
        throw std::runtime_error("a default was refused");
}

clsPelgo sizeWithDefaults()
{
    clsPelgo record;
    record.SetTitulo("ENG");
    record.SetIdioma("ENG");
    record.setMercado("IEC");
    record.setNorma("IEC");
    {
        Etapa1 step(record);
        step.choosePower(step.powers().findText("30"));
        pass(step, record);
    }
    { Etapa2 step(record); pass(step, record); }
    { Etapa3 step(record); pass(step, record); }
    { Etapa4 step(record); pass(step, record); }
    { Etapa5 step(record); pass(step, record); }
    Etapa6 results(record);
    if (!results.sized())
        throw std::runtime_error("the sizing failed");
    return record;
}

void BM_SizingThroughSteps1To6(benchmark::State& state)
{
    setProgramFolder(PELGO_PROGRAM_DIR);
    for (auto _ : state) {
        const clsPelgo record = sizeWithDefaults();
        benchmark::DoNotOptimize(record.PedestalTensao());
    }
}
BENCHMARK(BM_SizingThroughSteps1To6)->Unit(benchmark::kMillisecond);

// The report screen's load: the texts read afresh, the page built and
// written in place of the previous one.
void BM_ReportPageWritten(benchmark::State& state)
{
    setProgramFolder(PELGO_PROGRAM_DIR);
    const clsPelgo record = sizeWithDefaults();
    const auto page = std::filesystem::temp_directory_path() / "pelgo-report-bench" / "temp.html";
    for (auto _ : state)
        if (!writeReport(record, page).empty())
            throw std::runtime_error("the page was not written");
    std::filesystem::remove_all(page.parent_path());
}
BENCHMARK(BM_ReportPageWritten)->Unit(benchmark::kMillisecond);

} // namespace
