// Pelgo_CD's start against a minimal Qt Widgets program (both spawned, from
// exec to their first window painted), each screen change of the path 1 to 6
// (the step-6 sizing included) and the memory of a session going round
// 1 -> 6 -> 1.

#include "kit/ImageButton.h"
#include "kit/Style.h"
#include "screens/base/WizardScreen.h"
#include "screens/frmInicio.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include "pelgo/ProgramFolder.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

extern char** environ;

namespace {

using pelgo::app::WizardScreen;
using pelgo::app::frmMDI;

std::string benchFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self(path, length > 0 ? static_cast<std::size_t>(length) : 0);
    return self.substr(0, self.rfind('/'));
}

// Milliseconds from exec of a start probe to its window painted, as the probe
// reports on its standard output; -1, with the benchmark skipped, when it
// cannot be started or fails.
double millisecondsToPainted(benchmark::State& state, const std::string& program)
{
    int report[2];
    if (pipe(report) != 0) {
        state.SkipWithError("no pipe");
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    timespec started{};
    clock_gettime(CLOCK_MONOTONIC, &started);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    std::string said;
    char buffer[64];
    for (ssize_t got = 0; spawned == 0 && (got = read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    close(report[0]);
    if (spawned != 0) {
        state.SkipWithError(("cannot start " + program).c_str());
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    long long painted = 0;
    const auto parsed = std::from_chars(said.data(), said.data() + said.size(), painted);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || parsed.ec != std::errc()) {
        state.SkipWithError((program + " failed").c_str());
        return -1;
    }
    const long long start = static_cast<long long>(started.tv_sec) * 1'000'000'000LL + started.tv_nsec;
    return static_cast<double>(painted - start) / 1e6;
}

void timeStart(benchmark::State& state, const std::string& program)
{
    for (auto _ : state) {
        const double milliseconds = millisecondsToPainted(state, program);
        if (milliseconds < 0)
            return;
        state.SetIterationTime(milliseconds / 1000);
    }
}

const std::string& minimalProbe()
{
    static const std::string path = benchFolder() + "/pelgo_start_probe_minimal";
    return path;
}

const std::string& wizardProbe()
{
    static const std::string path = benchFolder() + "/pelgo_start_probe_wizard";
    return path;
}

// Each from exec to its window painted.
void BM_StartMinimalWidgetsProgram(benchmark::State& state) { timeStart(state, minimalProbe()); }
BENCHMARK(BM_StartMinimalWidgetsProgram)->Unit(benchmark::kMillisecond)->MinTime(3)->UseManualTime();

void BM_StartPelgoCD(benchmark::State& state) { timeStart(state, wizardProbe()); }
BENCHMARK(BM_StartPelgoCD)->Unit(benchmark::kMillisecond)->MinTime(3)->UseManualTime();

// Both programs in turn, so that a change in the machine's load falls on both:
// the ratio of their mean starts is the figure held against the goal.
void BM_StartPelgoCDAgainstMinimal(benchmark::State& state)
{
    double minimal = 0;
    double wizard = 0;
    for (auto _ : state) {
        const double minimalRun = millisecondsToPainted(state, minimalProbe());
        const double wizardRun = millisecondsToPainted(state, wizardProbe());
        if (minimalRun < 0 || wizardRun < 0)
            return;
        minimal += minimalRun;
        wizard += wizardRun;
        state.SetIterationTime((minimalRun + wizardRun) / 1000);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["minimal_ms"] = minimal / runs;
    state.counters["pelgo_cd_ms"] = wizard / runs;
    state.counters["ratio"] = wizard / minimal;
}
BENCHMARK(BM_StartPelgoCDAgainstMinimal)->Unit(benchmark::kMillisecond)->MinTime(6)->UseManualTime();

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The wizard driven through its buttons, as in the shell tests.
class Session {
public:
    Session()
        : mdi_(std::make_unique<frmMDI>())
    {
        mdi_->show();
        mdi_->start();
        settle();
    }

    WizardScreen* screen(int number) { return mdi_->router().screen(number); }
    bool shows(int number)
    {
        WizardScreen* target = screen(number);
        return target && target->isVisible();
    }
    void press(int number, const char* button)
    {
        if (WizardScreen* target = screen(number))
            if (auto* found = target->findChild<pelgo::app::ImageButton*>(QLatin1String(button)))
                found->click();
        settle();
    }

    // Language ENG, market IEC, through the opening to step 1 with a power.
    bool toStep1()
    {
        auto* inicio = qobject_cast<pelgo::app::frmInicio*>(screen(-1));
        if (!inicio)
            return false;
        inicio->idiomas()->setCurrentIndex(inicio->idiomas()->findData(QStringLiteral("ENG")));
        inicio->mercados()->setCurrentIndex(inicio->mercados()->findData(QStringLiteral("IEC")));
        press(-1, "imgbtAvancar");
        press(0, "imgAcessar");
        return choosePower();
    }
    bool choosePower()
    {
        WizardScreen* step1 = screen(1);
        auto* powers = step1 ? step1->findChild<QComboBox*>(QStringLiteral("cmbPotenciaNominal")) : nullptr;
        if (!powers || powers->count() < 4)
            return false;
        powers->setCurrentIndex(3);
        settle();
        return true;
    }
    // Forward from step, until the next screen is shown and painted.
    bool forward(int step)
    {
        press(step, "imgbtAvancar");
        if (!shows(step + 1))
            return false;
        screen(step + 1)->repaint();
        return true;
    }

private:
    std::unique_ptr<frmMDI> mdi_;
};

// Step N -> N + 1 (argument N), the next screen loaded afresh each time as on
// a first pass; the way back is not timed.
void BM_ScreenChange(benchmark::State& state)
{
    const int from = static_cast<int>(state.range(0));
    Session session;
    if (!session.toStep1()) {
        state.SkipWithError("step 1 not reached");
        return;
    }
    for (int step = 1; step < from; ++step)
        if (!session.forward(step)) {
            state.SkipWithError("path interrupted");
            return;
        }
    for (auto _ : state) {
        if (!session.forward(from)) {
            state.SkipWithError("forward refused");
            return;
        }
        state.PauseTiming();
        session.press(from + 1, "imgbtVoltar");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenChange)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore(4096, '\n');
    }
    return 0;
}

// The bytes the allocator has handed out and not had back: finer than the
// resident memory, which moves by whole pages and keeps freed memory.
long heapInUseKilobytes()
{
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

// Round 1 -> 6 -> 1 (step 6's "start again"): 25 rounds to fill the toolkit's
// caches (glyphs, drawn scroll bars, text layouts), then 100 more; the
// counters are the resident memory and the heap in use after the first 25
// rounds and their growth over the next 100.
void BM_SessionMemory(benchmark::State& state)
{
    constexpr int kWarmUpRounds = 25;
    constexpr int kMeasuredRounds = 100;
    for (auto _ : state) {
        Session session;
        if (!session.toStep1()) {
            state.SkipWithError("step 1 not reached");
            return;
        }
        long afterWarmUp = 0;
        long heapAfterWarmUp = 0;
        for (int round = 1; round <= kWarmUpRounds + kMeasuredRounds; ++round) {
            for (int step = 1; step <= 5; ++step)
                if (!session.forward(step)) {
                    state.SkipWithError("path interrupted");
                    return;
                }
            session.press(6, "imgbtVoltarInicio");
            if (!session.shows(1) || !session.choosePower()) {
                state.SkipWithError("start again did not reach step 1");
                return;
            }
            if (round == kWarmUpRounds) {
                afterWarmUp = residentKilobytes();
                heapAfterWarmUp = heapInUseKilobytes();
            }
        }
        state.counters["rss_after_warm_up_kB"] = static_cast<double>(afterWarmUp);
        state.counters["rss_growth_over_100_rounds_kB"] = static_cast<double>(residentKilobytes() - afterWarmUp);
        state.counters["heap_after_warm_up_kB"] = static_cast<double>(heapAfterWarmUp);
        state.counters["heap_growth_over_100_rounds_kB"] = static_cast<double>(heapInUseKilobytes() - heapAfterWarmUp);
    }
}
BENCHMARK(BM_SessionMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    pelgo::setProgramFolder(PELGO_PROGRAM_DIR);
    pelgo::app::applyWizardStyle(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
