// Batches per second and round trips of bubble-server on each store: SQLite (one process) and PostgreSQL with
// one and with two server processes on one database, all real processes on this machine, real libcurl clients.
#include "BenchClient.h"
#include "tests/server/PgTestCluster.h"
#include "tests/server/ServerProcess.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace {
using namespace bench_client;

enum Setup { SQLITE_ONE_PROCESS = 0, POSTGRES_ONE_PROCESS = 1, POSTGRES_TWO_PROCESSES = 2 };

// A store with its server processes and `players` players, each the friend of the next five.
class StoreSetup {
public:
    StoreSetup(int setup, int players) {
        if (setup == SQLITE_ONE_PROCESS) {
            char dir[] = "/tmp/bubble-store-bench-XXXXXX";
            if (!mkdtemp(dir)) return;
            dir_ = dir;
            target_ = dir_ + "/bench.db";
        } else {
            std::string why;
            target_ = PgTestCluster::createDatabase(why);
            database_ = target_;
            if (target_.empty()) {
                error_ = "PostgreSQL: " + why;
                return;
            }
        }
        for (int i = 0; i < (setup == POSTGRES_TWO_PROCESSES ? 2 : 1); ++i) {
            ServerProcess p = ServerProcess::start({"--db", target_});
            if (p.pid <= 0) {
                error_ = "server process did not start";
                return;
            }
            urls_.push_back("127.0.0.1:" + std::to_string(p.port) + "/bubble/index.php");
            processes_.push_back(p);
        }
        Client c;
        for (int i = 0; i < players; ++i) players_.push_back(newPlayer(c, url(i)));
        befriendNeighbours(c, url(0), players_, 5);
    }
    ~StoreSetup() {
        for (ServerProcess& p : processes_) p.stop();
        if (!database_.empty()) PgTestCluster::dropDatabase(database_);
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    const std::string& error() const { return error_; }
    // The server client `i` talks to: the processes take turns.
    const std::string& url(int i) const { return urls_[std::size_t(i) % urls_.size()]; }
    const Player& player(int i) const { return players_[std::size_t(i)]; }

private:
    std::string dir_, target_, database_, error_;
    std::vector<ServerProcess> processes_;
    std::vector<std::string> urls_;
    std::vector<Player> players_;
};

// The batches of a round: the ranking read when a round starts, the result uploaded when it ends.
std::string typicalBatch(const Player& p, int i) {
    return (i % 2) ? envelope(p.id, p.session, upload(100 + i)) : envelope(p.id, p.session, {{"cmd", "getWeeklyRank"}});
}

// 64 clients at once, each sending 40 batches on a new connection per batch (as the game's client does).
void BM_StoreThroughput64Clients(benchmark::State& state) {
    constexpr int CLIENTS = 64, BATCHES = 40;
    StoreSetup s(int(state.range(0)), CLIENTS);
    if (!s.error().empty()) return state.SkipWithError(s.error().c_str());
    std::atomic<std::int64_t> errors{0};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < CLIENTS; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < BATCHES; ++i) {
                    Client c;
                    if (!c.post(s.url(t), typicalBatch(s.player(t), i))) ++errors;
                }
            });
        }
        for (auto& th : threads) th.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["batches_per_s"] = double(CLIENTS) * BATCHES * double(state.iterations()) / seconds;
    state.counters["errors"] = double(errors.load());
}
BENCHMARK(BM_StoreThroughput64Clients)
    ->ArgName("setup")  // 0 SQLite, 1 PostgreSQL one process, 2 PostgreSQL two processes
    ->Arg(SQLITE_ONE_PROCESS)
    ->Arg(POSTGRES_ONE_PROCESS)
    ->Arg(POSTGRES_TWO_PROCESSES)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One client's round trip of a typical batch on a kept connection, alternating the two batches of a round.
void BM_StoreBatchLatency(benchmark::State& state) {
    StoreSetup s(int(state.range(0)), 6);
    if (!s.error().empty()) return state.SkipWithError(s.error().c_str());
    Client c;
    std::int64_t errors = 0;
    int i = 0;
    for (auto _ : state) {
        if (!c.post(s.url(0), typicalBatch(s.player(0), i++))) ++errors;
    }
    state.counters["errors"] = double(errors);
}
BENCHMARK(BM_StoreBatchLatency)
    ->ArgName("setup")  // 0 SQLite, 1 PostgreSQL
    ->Arg(SQLITE_ONE_PROCESS)
    ->Arg(POSTGRES_ONE_PROCESS)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace
