// Round trips and throughput of bubble-server on loopback, with real libcurl clients.
#include "BenchClient.h"
#include "server/GameServer.h"
#include "server/ServerLog.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using namespace bench_client;

// A server on a file store with `players` accounts, each the friend of the next five.
class BenchServer {
public:
    // Builds the accounts over HTTP, so the server has to be started and its port known first. A
    // registration that fails still adds an empty Player, so players() has one entry per requested
    // account and indexing by client number stays in range.
    explicit BenchServer(int players) {
        ServerLog::setQuiet(true);
        // The process id keeps two benchmark runs at the same time off each other's database.
        path_ = "/tmp/bubble-server-bench-" + std::to_string(::getpid()) + ".db";
        removeFiles();
        GameServerOptions o;
        o.dbPath = path_;
        o.statsPort = -1;
        o.recordRequests = false;
        server_ = std::make_unique<GameServer>(o);
        port_ = server_->start();
        url_ = "127.0.0.1:" + std::to_string(port_) + "/bubble/index.php";
        Client c;
        for (int i = 0; i < players; ++i) players_.push_back(newPlayer(c, url_));
        befriendNeighbours(c, url_, players_, 5);
    }
    ~BenchServer() {
        // The server goes first so that its database is no longer in use when the files are
        // deleted.
        server_.reset();
        removeFiles();
    }

    const std::string& url() const { return url_; }
    const std::vector<Player>& players() const { return players_; }

private:
    void removeFiles() {
        // SQLite keeps its write-ahead log and shared memory beside the database under these
        // suffixes; a leftover log must not meet a new database. A missing file is ignored.
        for (const char* s : {"", "-wal", "-shm"}) std::remove((path_ + s).c_str());
    }
    std::string path_, url_;
    std::unique_ptr<GameServer> server_;
    int port_ = -1;
    std::vector<Player> players_;
};

// One "getWeeklyRank" batch (six players) round trip on a kept connection.
void BM_BatchRoundTrip(benchmark::State& state) {
    BenchServer s(16);
    Client c;
    const Player& p = s.players()[0];
    const std::string payload = envelope(p.id, p.session, {{"cmd", "getWeeklyRank"}});
    std::int64_t errors = 0;
    for (auto _ : state) {
        // A failed batch is counted and the run goes on, so read the times together with the
        // errors counter.
        if (!c.post(s.url(), payload)) ++errors;
    }
    state.counters["errors"] = double(errors);
}
// Wall time is used because the calling thread mostly waits for the answer, which CPU time would
// not show.
BENCHMARK(BM_BatchRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same with a new connection per batch, as the game's client makes one handle per batch.
void BM_BatchRoundTripNewConnection(benchmark::State& state) {
    BenchServer s(16);
    const Player& p = s.players()[0];
    const std::string payload = envelope(p.id, p.session, {{"cmd", "getWeeklyRank"}});
    std::int64_t errors = 0;
    for (auto _ : state) {
        // Made and destroyed inside the timed loop, so handle setup, connecting and closing are
        // all part of the result.
        Client c;
        if (!c.post(s.url(), payload)) ++errors;
    }
    state.counters["errors"] = double(errors);
}
BENCHMARK(BM_BatchRoundTripNewConnection)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// 16 concurrent clients, each sending 250 batches alternating a ranking read and a round-result write.
void BM_Throughput16Clients(benchmark::State& state) {
    constexpr int CLIENTS = 16, BATCHES = 250;
    BenchServer s(CLIENTS);
    std::atomic<std::int64_t> errors{0};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < CLIENTS; ++t) {
            // The loop variable is captured by value because it changes while threads start; the
            // rest outlives them through the join below.
            threads.emplace_back([&, t] {
                Client c;
                const Player& p = s.players()[std::size_t(t)];
                const std::string rank = envelope(p.id, p.session, {{"cmd", "getWeeklyRank"}});
                for (int i = 0; i < BATCHES; ++i) {
                    // Batch 0 reads the ranking, batch 1 uploads score 1, and so on: 125 of each
                    // per client.
                    const std::string payload = (i % 2) ? envelope(p.id, p.session, upload(i)) : rank;
                    if (!c.post(s.url(), payload)) ++errors;
                }
            });
        }
        for (auto& th : threads) th.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // One iteration is 16 * 250 = 4000 batches, so 2 seconds would give 2000 per second.
    state.counters["batches_per_s"] = double(CLIENTS) * BATCHES * double(state.iterations()) / seconds;
    state.counters["errors"] = double(errors.load());
}
BENCHMARK(BM_Throughput16Clients)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
}  // namespace
