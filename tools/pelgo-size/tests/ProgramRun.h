#pragma once

// Runs the built pelgo-size on the shipped data with an input on stdin.

#include "pelgo/test/TestSupport.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace pelgo::test {

struct ProgramRun {
    int status;         // the exit status, -1 when the program was killed by a signal
    std::string output; // stdout
    std::string errors; // stderr
};

// `prefix` goes before the program on the command line ("setpriv ..." to run
// it as another user).
inline ProgramRun runProgram(const std::string& arguments, const std::string& input = "",
                             const std::string& prefix = "")
{
    namespace fs = std::filesystem;
    static std::atomic<int> runs{0};
    const fs::path stem =
        fs::temp_directory_path() / ("pelgo-size-test-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
    const std::string inputFile = stem.string() + ".in";
    const std::string errorFile = stem.string() + ".err";
    std::ofstream(inputFile, std::ios::binary) << input;
    const std::string command = "LC_ALL=C " + prefix + " " + std::string(PELGO_PROGRAM_DIR) + "/pelgo-size --data " +
                                shippedData() + " " + arguments + " < " + inputFile + " 2> " + errorFile;
    ProgramRun run{-1, "", ""};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            run.output.append(buffer, n);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream errors(errorFile, std::ios::binary);
    run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    std::error_code ignored;
    fs::remove(inputFile, ignored);
    fs::remove(errorFile, ignored);
    return run;
}

} // namespace pelgo::test
