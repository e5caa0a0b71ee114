// The program `bubble` as a player or a script runs it: whole processes, start-up included. Each iteration is one
// run with a fresh data directory; the counters are the run's game seconds per wall second (headless autoplay) and
// its peak resident memory. With BUBBLE_BENCH_PEER=/path/to/another/bubble every case also runs that program, so
// two builds are measured side by side in one run (add --benchmark_enable_random_interleaving=true to interleave
// their repetitions on a busy machine); the aggregates are medians.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double gameSeconds = 0;  // from the autoplay summary, 0 without one
    long peakRssKb = 0;
};

// Runs the program with args and a fresh data directory; stdout is read, stderr dropped.
Run runProgram(const std::string& program, const std::vector<std::string>& args) {
    Run run;
    char dirTemplate[] = "/tmp/bubble_program_bench_XXXXXX";
    if (!::mkdtemp(dirTemplate)) return run;
    const std::string dir = dirTemplate;
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& a : all) {
        const size_t at = a.find("{dir}");
        if (at != std::string::npos) a.replace(at, 5, dir);
    }
    all.push_back("--data-dir");
    all.push_back(dir + "/data");
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
        int status = 0;
        struct rusage usage {};
        if (::wait4(pid, &status, 0, &usage) == pid) {
            run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakRssKb = usage.ru_maxrss;
        }
    }
    ::close(out[0]);
    std::smatch m;
    static const std::regex summary(R"(summary: .* game ([0-9.]+)s, wall)");
    if (std::regex_search(output, m, summary)) run.gameSeconds = std::stod(m[1].str());
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

void runCase(benchmark::State& state, const std::string& program, const std::vector<std::string>& args) {
    Run last;
    for (auto _ : state) {
        last = runProgram(program, args);
        if (!last.ok) {
            state.SkipWithError(("the run of " + program + " failed").c_str());
            return;
        }
        state.SetIterationTime(last.wallSeconds);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(last.peakRssKb) / 1024.0;
    if (last.gameSeconds > 0) {
        state.counters["game_s"] = last.gameSeconds;
        state.counters["game_per_wall"] = last.gameSeconds / last.wallSeconds;
    }
}

struct Case {
    const char* name;
    std::vector<std::string> args;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"help", {"--help"}},
        // The launch sequence's first frame: start-up alone.
        {"headless_first_frame", {"--headless", "--frames", "1"}},
        {"headless_autoplay_1_round", {"--headless", "--autoplay", "--rounds", "1", "--seed", "1"}},
        {"headless_autoplay_20_rounds", {"--headless", "--autoplay", "--rounds", "20", "--seed", "1"}},
        // 600 frames of an autoplay round drawn by the software renderer offscreen (a returning player: no
        // first-round lessons), the last one written as PNG.
        {"software_round_600_frames",
         {"--round", "--autoplay", "--guide-mark", "1", "--seed", "1", "--frames", "600", "--screenshot",
          "{dir}/shot.png"}},
    };
    return all;
}

void registerProgram(const std::string& label, const std::string& program) {
    for (const Case& c : cases()) {
        const std::vector<std::string> args = c.args;
        benchmark::RegisterBenchmark((std::string("BM_Program/") + c.name + "/" + label).c_str(),
                                     [program, args](benchmark::State& state) { runCase(state, program, args); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
    }
}

#ifdef BUBBLE_PROGRAM
const bool kRegistered = [] {
    registerProgram("this", BUBBLE_PROGRAM);
    if (const char* peer = std::getenv("BUBBLE_BENCH_PEER"); peer && *peer) registerProgram("peer", peer);
    return true;
}();
#endif

}  // namespace
