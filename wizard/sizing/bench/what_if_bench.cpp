// One what-if update on the results, as the screen makes it when a duty
// value changes: the value into step 4 through its checks and into the
// record, both methods sized again, and every setting swept for the
// smaller-device lines. The duty factor alternates between two values so
// every iteration is a real change.

#include "pelgo/ProgramFolder.h"
#include "pelgo/sizing/SizingCase.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/SettingExplorer.h"
#include "pelgo/wizard/WhatIf.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

const char* const kExamples[] = {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"};

void BM_WhatIfUpdate(benchmark::State& state)
{
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR);
    const char* example = kExamples[state.range(0)];
    std::ifstream file(std::string(PELGO_SOURCE_DIR) + "/examples/" + example + ".json");
    const nlohmann::json sizingCase = nlohmann::json::parse(file);
    const pelgo::size::CaseResult sized = pelgo::size::runCase(sizingCase);
    if (sized.outcome != pelgo::size::Outcome::Sized)
        throw std::runtime_error(std::string(example) + ": " + sized.message);
    pelgo::clsPelgo record = sized.record;
    pelgo::wizard::Etapa4 load(record);
    pelgo::wizard::Etapa5 installation(record);
    pelgo::size::enterCase(load, sizingCase);
    pelgo::size::enterCase(installation, sizingCase);
    pelgo::wizard::WhatIf whatIf(load, installation);

    const std::string dutyFactors[] = {"80", "90"};
    std::size_t turn = 0;
    for (auto _ : state) {
        const pelgo::wizard::FieldMessage refused = whatIf.setDutyFactor(dutyFactors[turn++ % 2], record);
        if (!refused.ok())
            throw std::runtime_error(refused.message);
        const pelgo::wizard::Etapa6 results(record);
        const pelgo::wizard::SettingSweep sweep = pelgo::wizard::sweepSettings(record);
        benchmark::DoNotOptimize(results.ramp());
        benchmark::DoNotOptimize(sweep);
    }
    state.SetLabel(example);
}
BENCHMARK(BM_WhatIfUpdate)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace
