// Round trips and throughput of bubble-server on loopback, with real libcurl clients.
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
using json = nlohmann::json;

struct Client {
    CURL* handle = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string body;

    ~Client() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(handle);
    }

    // One batch POST on this client's connection; false on a transport failure or a non-200 answer.
    bool post(const std::string& url, const std::string& payload) {
        body.clear();
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, payload.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(payload.size()));
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, 10L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* u) {
            static_cast<std::string*>(u)->append(p, s * n);
            return s * n;
        });
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(handle) != CURLE_OK) return false;
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        return status == 200 && body.find("\"errno\":0") != std::string::npos;
    }
};

struct Player {
    std::string id, password, session;
};

// A server on a file store with `players` accounts, each the friend of the next five.
class BenchServer {
public:
    explicit BenchServer(int players) {
        ServerLog::setQuiet(true);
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
        for (int i = 0; i < players; ++i) {
            Player p;
            c.post(url_, envelope("", "", {{"cmd", "register"}, {"reg_type", "local"}, {"fb_token", ""}}));
            const json r = json::parse(c.body)["results"][0];
            p.id = r["Player ID"];
            p.password = r["Password"];
            c.post(url_, envelope(p.id, "", {{"cmd", "login"}, {"Password", p.password}, {"Current Data Version", "19"}}));
            p.session = json::parse(c.body)["results"][0]["sessionid"];
            players_.push_back(p);
        }
        for (int i = 0; i < players; ++i) {
            for (int k = 1; k <= 5; ++k) {
                const Player& a = players_[std::size_t(i)];
                const Player& b = players_[std::size_t((i + k) % players)];
                c.post(url_, envelope(a.id, a.session, {{"cmd", "addFriend"}, {"targetid", b.id}}));
                c.post(url_, envelope(b.id, b.session, {{"cmd", "addFriend"}, {"targetid", a.id}}));
            }
        }
    }
    ~BenchServer() {
        server_.reset();
        removeFiles();
    }

    static std::string envelope(const std::string& id, const std::string& session, const json& cmd) {
        return json{{"app version", "7"}, {"sessionid", session}, {"userid", id}, {"key", "bench"}, {"cmds", json::array({cmd})}}.dump();
    }
    static json upload(int score) {
        return {{"cmd", "uploadPlayerInfo"}, {"lv", 3}, {"exp", 1300}, {"money", 7000}, {"crystal", 12}, {"pet", 1000},
                {"honey", 4}, {"last_score", score}, {"higest_score", score}, {"rank_num", 3}, {"recovery_st", 55},
                {"trigger_time", 66}, {"trigger_num", 2}, {"dt_3001", 10}, {"dt_3004", 0}, {"dt_3012", 250},
                {"dt_3011", 1}, {"dt_3010", 3}, {"dt_3013", 0}, {"dt_3014", -1}};
    }

    const std::string& url() const { return url_; }
    const std::vector<Player>& players() const { return players_; }

private:
    void removeFiles() {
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
    const std::string payload = BenchServer::envelope(p.id, p.session, {{"cmd", "getWeeklyRank"}});
    std::int64_t errors = 0;
    for (auto _ : state) {
        if (!c.post(s.url(), payload)) ++errors;
    }
    state.counters["errors"] = double(errors);
}
BENCHMARK(BM_BatchRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same with a new connection per batch, as the game's client makes one handle per batch.
void BM_BatchRoundTripNewConnection(benchmark::State& state) {
    BenchServer s(16);
    const Player& p = s.players()[0];
    const std::string payload = BenchServer::envelope(p.id, p.session, {{"cmd", "getWeeklyRank"}});
    std::int64_t errors = 0;
    for (auto _ : state) {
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
            threads.emplace_back([&, t] {
                Client c;
                const Player& p = s.players()[std::size_t(t)];
                const std::string rank = BenchServer::envelope(p.id, p.session, {{"cmd", "getWeeklyRank"}});
                for (int i = 0; i < BATCHES; ++i) {
                    const std::string payload = (i % 2) ? BenchServer::envelope(p.id, p.session, BenchServer::upload(i)) : rank;
                    if (!c.post(s.url(), payload)) ++errors;
                }
            });
        }
        for (auto& th : threads) th.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["batches_per_s"] = double(CLIENTS) * BATCHES * double(state.iterations()) / seconds;
    state.counters["errors"] = double(errors.load());
}
BENCHMARK(BM_Throughput16Clients)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
}  // namespace
