// The cost of the checks a fetched file passes before it is installed, on the
// largest shipped data file (the motor table) and the text catalogue.

#include "clsDownload.h"

#include "pelgo/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

void checkShippedFile(benchmark::State& state, const std::string& name)
{
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR);
    std::ifstream in(pelgo::dataFilePath(name + ".xml"), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    for (auto _ : state) {
        const std::string fault = pelgo::updater::checkDataFile(name, text);
        if (!fault.empty())
            state.SkipWithError(fault.c_str());
        benchmark::DoNotOptimize(fault);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_CheckMotorTable(benchmark::State& state) { checkShippedFile(state, "Dados_Motor"); }
void BM_CheckTextCatalogue(benchmark::State& state) { checkShippedFile(state, "Textos_pagina_pelgo"); }

} // namespace

BENCHMARK(BM_CheckMotorTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTextCatalogue)->Unit(benchmark::kMillisecond);
