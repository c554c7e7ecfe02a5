// pelgo-size's batch: 1000 cases (the example cases over a range of motor
// powers), each run through the wizard's steps and answered as a JSON line.

#include "Batch.h"
#include "pelgo/sizing/ResultJson.h"
#include "SelectionTable.h"
#include "pelgo/sizing/SizingCase.h"
#include "TableOutput.h"

#include "pelgo/ProgramFolder.h"
#include "pelgo/clsInicio.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using nlohmann::json;

std::vector<json> exampleCases()
{
    const char* names[] = {"pump", "fan", "conveyor", "crusher", "inside-delta", "large-high-inertia"};
    std::vector<json> examples;
    for (const char* name : names) {
        std::ifstream file(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
        examples.push_back(json::parse(file));
    }
    return examples;
}

// 1000 input lines: the example cases in turn.
std::vector<std::string> thousandLines()
{
    const std::vector<json> examples = exampleCases();
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back(examples[i % examples.size()].dump());
    return lines;
}

// The batch as pelgo-size --batch runs it; the argument is the number of threads.
void BM_BatchOf1000Cases(benchmark::State& state)
{
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR);
    pelgo::size::keepFreedMemory(); // as pelgo-size does at start
    const std::vector<std::string> lines = thousandLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(pelgo::size::answerLines(lines, static_cast<unsigned>(state.range(0))));
}
BENCHMARK(BM_BatchOf1000Cases)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OneCase(benchmark::State& state)
{
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR);
    const json sizingCase = exampleCases().front();
    for (auto _ : state)
        benchmark::DoNotOptimize(pelgo::size::runCase(sizingCase).ramp.setting);
}
BENCHMARK(BM_OneCase)->Unit(benchmark::kMillisecond);

// One case answered as a --batch line (and, pretty-printed, as --json): the
// sizing alone (0), or with every setting of both methods tried for the
// smaller devices (1), then written as JSON.
void BM_OneCaseAnswered(benchmark::State& state)
{
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR);
    const json sizingCase = exampleCases().front();
    const auto run = state.range(0) ? pelgo::size::CaseRun::SizingAndSweep : pelgo::size::CaseRun::Sizing;
    for (auto _ : state)
        benchmark::DoNotOptimize(pelgo::size::jsonText(pelgo::size::resultJson(pelgo::size::runCase(sizingCase, run))));
}
BENCHMARK(BM_OneCaseAnswered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Selection tables. The sweep: every motor of every line of every market,
// for every load type (poles "all", each load type's defaults).
namespace table {

using pelgo::size::SelectionTable;

std::vector<json> sweepTemplates()
{
    std::vector<json> templates;
    pelgo::clsInicio languages;
    languages.Inicia();
    std::set<std::string> markets;
    for (; !languages.EOFIdioma(); languages.NextIdiomaDisp()) {
        const std::string language = languages.GetCDIdiomaDisp();
        languages.CarregaMercado(language);
        for (; !languages.EOFMercado(); languages.NextMercado()) {
            const std::string market = languages.GetCDMercado();
            if (!markets.insert(market).second)
                continue;
            const json base = {{"language", language}, {"market", market}};
            const pelgo::size::CaseChoices choices = pelgo::size::caseChoices(base);
            for (const std::string& line : choices.lines)
                for (std::size_t load = 0; load < choices.loadTypes.size(); ++load) {
                    json one = base;
                    one["motor"] = {{"line", line}, {"poles", "all"}};
                    one["load"] = {{"type", load}};
                    templates.push_back(one);
                }
        }
    }
    return templates;
}

std::size_t motorsOf(const json& templateCase)
{
    std::size_t count = 0;
    for (const auto& poles : pelgo::size::offeredMotors(templateCase).powers)
        count += poles.powers.size();
    return count;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The table of the line with the most motors, for the first load type; the
// argument is the number of threads.
void BM_TableOfTheLargestLine(benchmark::State& state)
{
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR);
    pelgo::size::keepFreedMemory();
    const std::vector<json> templates = sweepTemplates();
    json largest;
    std::size_t most = 0;
    for (const json& one : templates)
        if (one["load"]["type"] == 0)
            if (const std::size_t motors = motorsOf(one); motors > most) {
                most = motors;
                largest = one;
            }
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(pelgo::size::buildTable(largest, static_cast<unsigned>(state.range(0))).rows.size());
    state.counters["sizings"] = static_cast<double>(most);
    state.counters["cpu_ms_per_sizing"] =
        (processCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(most * state.iterations());
}
BENCHMARK(BM_TableOfTheLargestLine)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole sweep on the batch's threads. With PELGO_SWEEP_OUTPUT set, its
// tables are written there as JSON Lines (to compare two builds' results).
void BM_Sweep(benchmark::State& state)
{
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR);
    pelgo::size::keepFreedMemory();
    const std::vector<json> templates = sweepTemplates();
    std::size_t sizings = 0;
    std::string output;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        sizings = 0;
        output.clear();
        for (const json& one : templates) {
            const SelectionTable result = pelgo::size::buildTable(one, static_cast<unsigned>(state.range(0)));
            sizings += result.rows.size();
            output += pelgo::size::writeTable(result, pelgo::size::TableFormat::JsonLines);
        }
    }
    state.counters["templates"] = static_cast<double>(templates.size());
    state.counters["sizings"] = static_cast<double>(sizings);
    state.counters["cpu_ms_per_sizing"] =
        (processCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(sizings * state.iterations());
    if (const char* path = std::getenv("PELGO_SWEEP_OUTPUT"))
        std::ofstream(path, std::ios::binary) << output;
}
BENCHMARK(BM_Sweep)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace table

} // namespace
