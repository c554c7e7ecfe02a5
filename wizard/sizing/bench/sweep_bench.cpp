// The sweep of every pedestal and current limit of a sized case, both
// methods, as the results screen and pelgo-size ask for it: one example per
// benchmark argument, the record sized once outside the timing.

#include "pelgo/ProgramFolder.h"
#include "pelgo/sizing/SizingCase.h"
#include "pelgo/wizard/SettingExplorer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

const char* const kExamples[] = {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"};

pelgo::clsPelgo sizedExample(const std::string& name)
{
    std::ifstream file(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
    const pelgo::size::CaseResult sized = pelgo::size::runCase(nlohmann::json::parse(file));
    if (sized.outcome != pelgo::size::Outcome::Sized)
        throw std::runtime_error(name + ": " + sized.message);
    return sized.record;
}

void BM_SweepBothMethods(benchmark::State& state)
{
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR);
    const char* example = kExamples[state.range(0)];
    const pelgo::clsPelgo record = sizedExample(example);
    std::size_t points = 0;
    for (auto _ : state) {
        const pelgo::wizard::SettingSweep sweep = pelgo::wizard::sweepSettings(record);
        points = sweep.ramp.points.size() + sweep.currentLimit.points.size();
        benchmark::DoNotOptimize(sweep);
    }
    state.SetLabel(std::string(example) + ", " + std::to_string(points) + " points");
}
BENCHMARK(BM_SweepBothMethods)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace
