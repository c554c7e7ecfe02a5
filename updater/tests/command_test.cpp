// The Pelgo_Download program itself: its exit status from a script, and a run
// killed in the middle of a large transfer.

#include "LoopbackServer.h"
#include "UpdaterTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace pelgo::updater::test;

namespace {

// The program copied into the test installation, so that its program folder
// (the folder it lies in) is that installation.
void installProgram(const TestInstallation& installation)
{
    // The program and its shared library are copied side by side into the installation.
    for (const char* file : {"Pelgo_Download", "libPelgo_DLL.so"})
        fs::copy_file(fs::path(PELGO_PROGRAM_DIR) / file, installation.folder() / file);
}

// `arguments` is taken by value so its strings can lend the mutable char pointers execv wants; the
// program's path is also argv[0].
pid_t start(const TestInstallation& installation, std::vector<std::string> arguments)
{
    const std::string program = (installation.folder() / "Pelgo_Download").string();
    const pid_t child = ::fork();
    if (child == 0) {
        // Output goes to /dev/null in the child so the program's messages do not mix with the test
        // report.
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return child;
}

// The exit status, or -1 when the program did not end within a minute (it
// is killed then).
int finish(pid_t child)
{
    // 6000 polls of 10 ms make the one-minute limit.
    for (int waited = 0; waited < 6000; ++waited) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
}

int runProgram(const TestInstallation& installation, std::vector<std::string> arguments)
{
    return finish(start(installation, std::move(arguments)));
}

// A device catalogue of about `bytes` bytes.
std::string largeDeviceCatalogue(std::size_t bytes)
{
    // Each entry is named by the text's length at that point, so names never repeat; the loop
    // stops once the size is reached, so the result is slightly larger than `bytes`.
    std::string text = "<?xml version=\"1.0\"?>\n<tarvo>\n";
    while (text.size() < bytes)
        text += "  <TV" + std::to_string(text.size()) + " corrente=\"85\" tensao=\"380\"/>\n";
    return text + "</tarvo>\n";
}

} // namespace

struct ExitCase {
    const char* what;
    std::vector<std::string> arguments;
    // Whether the installation has a local catalogue at all; fileInMirror tells whether the mirror
    // holds the new Carga.xml.
    bool localCatalogue;
    bool fileInMirror;
    int status;
};

class ExitStatus : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitStatus, TellsAScriptWhatHappened)
{
    const ExitCase& c = GetParam();
    TestInstallation installation;
    installProgram(installation);
    // The mirror is a plain folder; the local catalogue reaches it through the relative location
    // "../mirror/atualizacao.xml".
    writeText(installation.mirror() / "atualizacao.xml", remoteCatalogue({{"Carga", "2", "Carga.xml"}}));
    if (c.fileInMirror)
        writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    installation.writeData("Carga", loadTypes("old"));
    if (c.localCatalogue)
        installation.writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", "1"}});

    EXPECT_EQ(runProgram(installation, c.arguments), c.status);
    // Only a run that exits 0 may replace the data; every other status must leave the old file.
    EXPECT_EQ(installation.data("Carga"), loadTypes(c.status == 0 ? "new" : "old"));
}

// Exit 0 for a whole update, 1 for an incomplete argument, 2 when no local catalogue exists, 3
// when the listed file is missing from the mirror; `what` names each case.
INSTANTIATE_TEST_SUITE_P(Cases, ExitStatus,
                         testing::Values(ExitCase{"Updated", {"--update", "--language", "POR"}, true, true, 0},
                                         ExitCase{"BadArgument", {"--update", "--lang"}, true, true, 1},
                                         ExitCase{"NoCatalogue", {"--update"}, false, true, 2},
                                         ExitCase{"FileFailed", {"--update"}, true, false, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(KilledRun, LeavesEveryFileWhollyOldOrWhollyNew)
{
    LoopbackServer server;
    TestInstallation installation;
    installProgram(installation);
    // 4u << 20 is 4,194,304 bytes, served as Slow: 4096 bytes per 20 ms, well over 20 s in all.
    const std::string newDevices = largeDeviceCatalogue(4u << 20);
    server.answer("/atualizacao.xml", {200, remoteCatalogue({{"Carga", "2", server.url("/Carga.xml")},
                                                             {"Tarvo", "2", server.url("/Tarvo.xml")}})});
    server.answer("/Carga.xml", {200, loadTypes("new")});
    server.answer("/Tarvo.xml", {200, newDevices, Answer::Kind::Slow});
    installation.writeData("Carga", loadTypes("old"));
    installation.writeData("Tarvo", "<tarvo><TV1/></tarvo>");
    installation.writeLocalCatalogue(server.url("/atualizacao.xml"), {{"Carga", "1"}, {"Tarvo", "1"}});
    const std::string catalogueBefore = readText(installation.xml() / "atualizacao.xml");

    const pid_t child = start(installation, {"--update"});
    // Waits up to 20 s until 256u << 10 (262,144) bytes of the large body have gone out, about 64
    // pieces, before killing.
    for (int waited = 0; waited < 2000 && server.slowBytesSent() < (256u << 10); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(server.slowBytesSent(), 256u << 10) << "the large transfer never started";
    ::kill(child, SIGKILL);
    EXPECT_EQ(finish(child), 128 + SIGKILL);

    // Carga, listed first and served whole, is already new; Tarvo, the local catalogue byte for
    // byte, and the XML folder without non-.xml files must be as before the kill.
    EXPECT_EQ(installation.data("Carga"), loadTypes("new")) << "fetched whole before the kill";
    EXPECT_EQ(installation.data("Tarvo"), "<tarvo><TV1/></tarvo>");
    EXPECT_EQ(readText(installation.xml() / "atualizacao.xml"), catalogueBefore);
    EXPECT_TRUE(installation.strays().empty());

    // The next run picks up where the killed one stopped.
    server.answer("/Tarvo.xml", {200, newDevices});
    EXPECT_EQ(runProgram(installation, {"--update"}), 0);
    EXPECT_EQ(installation.data("Tarvo"), newDevices);
    EXPECT_EQ(installation.localVersion("Carga"), "2");
    EXPECT_EQ(installation.localVersion("Tarvo"), "2");
}

// A mirror serving a data file made to crash its readers: the run refuses that
// file, goes on with the others, says so by its status, and leaves no
// temporary folder behind.
struct HostileCase {
    const char* what;
    // The hostile content served as the mirror's Carga.xml.
    std::string loadTypes;
};

class HostileFile : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, IsRefusedWithStatus3AndTheRunGoesOn)
{
    TestInstallation installation;
    installProgram(installation);
    const fs::path shipped = fs::path(PELGO_SOURCE_DIR) / "data" / "XML";
    // The full set of shipped data files, overwriting the texts already copied, so the data files
    // hold every text the run needs.
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), installation.xml() / entry.path().filename(), fs::copy_options::overwrite_existing);
    installation.writeData("Carga", loadTypes("old"));
    fs::create_directories(installation.mirror());
    for (const char* name : {"Altitude", "Tarvo"})
        fs::copy_file(shipped / (std::string(name) + ".xml"), installation.mirror() / (std::string(name) + ".xml"),
                      fs::copy_options::overwrite_existing);
    writeText(installation.mirror() / "Carga.xml", GetParam().loadTypes);
    // Carga sits between two sound files, so the test sees the run continue past it.
    writeText(installation.mirror() / "atualizacao.xml", remoteCatalogue({{"Altitude", "2", "Altitude.xml"},
                                                                          {"Carga", "2", "Carga.xml"},
                                                                          {"Tarvo", "2", "Tarvo.xml"}}));
    installation.writeLocalCatalogue("../mirror/atualizacao.xml", {{"Altitude", "1"}, {"Carga", "1"}, {"Tarvo", "1"}});
    // The checks stage the new file in a temporary folder: a private one, to see that it goes.
    const fs::path scratch = installation.folder() / "tmp";
    fs::create_directories(scratch);
    // Copied into `kept` because a later setenv may invalidate the pointer getenv returned.
    const char* const previous = std::getenv("TMPDIR");
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("TMPDIR", scratch.c_str(), 1);

    const int status = runProgram(installation, {"--update", "--language", "ENG"});

    if (previous != nullptr)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(status, 3);
    EXPECT_EQ(installation.data("Carga"), loadTypes("old"));
    EXPECT_EQ(installation.localVersion("Altitude"), "2");
    EXPECT_EQ(installation.localVersion("Carga"), "1");
    EXPECT_EQ(installation.localVersion("Tarvo"), "2") << "the entry after the hostile one is examined";
    EXPECT_TRUE(fs::is_empty(scratch)) << "a staging folder was left behind";
    EXPECT_TRUE(installation.strays().empty());
}

// The number of 100,000 digits and the 200,000 nested elements are the two forms run; `what` names
// each case.
INSTANTIATE_TEST_SUITE_P(Cases, HostileFile,
                         testing::Values(HostileCase{"NumberOf100000Digits", loadTypesWithLongNumber()},
                                         HostileCase{"Nested200000Deep", loadTypesNestedDeep()}),
                         [](const auto& info) { return std::string(info.param.what); });
