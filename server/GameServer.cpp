#include "server/GameServer.h"

#include "server/BatchProcessor.h"
#include "server/ConnectionCloser.h"
#include "server/DevIdentityProvider.h"
#include "server/EventChecker.h"
#include "server/EventStore.h"
#include "server/Gzip.h"
#include "server/ServerDemo.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/Store.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

using json = nlohmann::ordered_json;

namespace {
constexpr const char* BATCH_PATH = "/bubble/index.php";
constexpr const char* JSON_TYPE = "application/json; charset=utf-8";
constexpr std::size_t GZIP_THRESHOLD = 1024;

RecordedRequest record(const httplib::Request& req) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.body = req.body;
    for (const auto& [key, value] : req.headers) r.headers.emplace_back(key, value);
    return r;
}

json recordsToJson(const std::vector<RecordedRequest>& records) {
    json list = json::array();
    for (const auto& r : records) list.push_back({{"method", r.method}, {"path", r.path}, {"body", r.body}});
    return list;
}

bool acceptsGzip(const httplib::Request& req) {
    return req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

}  // namespace

struct GameServer::Impl {
    explicit Impl(GameServerOptions o) : options(std::move(o)), processor(options) {}

    GameServerOptions options;
    BatchProcessor processor;
    std::mutex storeMutex;  // guards opening the store
    std::unique_ptr<Store> store;

    mutable std::mutex stateMutex;  // guards everything below
    std::deque<ScriptedAnswer> scripted, scriptedStats;
    std::vector<RecordedRequest> requests, events;
    std::function<std::int64_t()> clock;
    std::string error;

    std::unique_ptr<httplib::Server> main, stats;
    std::thread mainThread, statsThread;
    int port = -1, statsPort = -1;
    bool running = false;

    // The time of a batch: the clock a test set in-process, else the one fixed through "/_test/clock" (kept in
    // the store, so every server process on it agrees), else the wall clock. Never called holding a lease.
    std::int64_t now() {
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            if (clock) return clock();
        }
        if (options.controlEndpoints) {
            Store* st = openStore();
            Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
            std::string fixed;
            if (db && ServerSettings::get(*db, ServerSettings::TEST_CLOCK, fixed)) return std::strtoll(fixed.c_str(), nullptr, 10);
        }
        return std::int64_t(std::time(nullptr));
    }

    bool takeScripted(std::deque<ScriptedAnswer>& queue, ScriptedAnswer& out) {
        std::lock_guard<std::mutex> lock(stateMutex);
        if (queue.empty()) return false;
        out = std::move(queue.front());
        queue.pop_front();
        return true;
    }

    void keep(std::vector<RecordedRequest>& list, const httplib::Request& req) {
        if (!options.recordRequests) return;
        std::lock_guard<std::mutex> lock(stateMutex);
        list.push_back(record(req));
    }

    static void answerScripted(const httplib::Request& req, httplib::Response& res, const ScriptedAnswer& a) {
        if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
        if (a.closeWithoutAnswer) {
            if (!ConnectionCloser::closeServerSide(req.local_port, req.remote_addr, req.remote_port))
                ServerLog::line("scripted close: connection not found");
            res.set_header("Connection", "close");
            return;
        }
        res.status = a.status;
        std::string body = a.body;
        if (a.gzip) {
            std::string packed;
            if (Gzip::compress(body, packed)) {
                body = std::move(packed);
                res.set_header("Content-Encoding", "gzip");
            }
        }
        res.set_content(body, a.contentType.c_str());
    }

    void onBatch(const httplib::Request& req, httplib::Response& res) {
        keep(requests, req);
        ScriptedAnswer a;
        if (takeScripted(scripted, a)) return answerScripted(req, res, a);
        std::pair<int, std::string> answer = batch(req.body);
        res.status = answer.first;
        std::string packed;
        if (answer.second.size() >= GZIP_THRESHOLD && acceptsGzip(req) && Gzip::compress(answer.second, packed)) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(packed, JSON_TYPE);
        } else {
            res.set_content(answer.second, JSON_TYPE);
        }
    }

    void onPhoto(const httplib::Request& req, httplib::Response& res) {
        keep(requests, req);
        std::string bytes;
        bool found = false;
        if (Store* st = openStore()) {
            Store::Lease db = st->acquire();
            auto* s = db ? db->prepare("SELECT data FROM photos WHERE owner=?1") : nullptr;
            if (s && s->bind(1, req.matches[1].str()).step()) {
                bytes = s->columnBlob(0);
                found = true;
                s->reset();
            }
        }
        if (!found) {
            res.status = 404;
            res.set_content("no photo", "text/plain");
            return;
        }
        res.set_content(bytes, "image/jpeg");
    }

    void onEvent(const httplib::Request& req, httplib::Response& res) {
        keep(events, req);
        ScriptedAnswer a;
        if (takeScripted(scriptedStats, a)) return answerScripted(req, res, a);
        const EventChecker::Verdict verdict = EventChecker::check(req.body, options.checksumKey);
        storeEvent(verdict, req.body);
        switch (verdict) {
        case EventChecker::Verdict::Valid:
            res.set_content(R"({"errno":0})", JSON_TYPE);
            break;
        case EventChecker::Verdict::NotJson:
            res.status = 400;
            res.set_content(R"({"errno":400,"error":"event is not a JSON object"})", JSON_TYPE);
            break;
        case EventChecker::Verdict::BadChecksum:
            res.status = 403;
            res.set_content(R"({"errno":403,"error":"checksum mismatch"})", JSON_TYPE);
            break;
        }
    }

    void addIdentityEndpoints(httplib::Server& s) {
        s.Post(DevIdentityProvider::LOGIN_PATH, [this](const httplib::Request& req, httplib::Response& res) {
            Store* st = openStore();
            Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
            auto [status, body] = db ? DevIdentityProvider::answerLogin(*db, req.body, now())
                                     : std::pair<int, std::string>{500, R"({"errno":500,"error":"storage unavailable"})"};
            res.status = status;
            res.set_content(body, JSON_TYPE);
        });
        s.Get(DevIdentityProvider::USERS_PATH, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(DevIdentityProvider::answerUsers(), JSON_TYPE);
        });
    }

    // Every event received is kept, whatever the verdict (a wrong checksum is worth seeing too).
    void storeEvent(EventChecker::Verdict verdict, const std::string& body) {
        static const char* const names[] = {"valid", "not_json", "bad_checksum"};
        const std::int64_t received = now();
        Store* st = openStore();
        Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
        if (!db || !EventStore::add(*db, received, names[static_cast<int>(verdict)], body))
            ServerLog::line("analytics event of %zu bytes not stored", body.size());
    }

    void addControlEndpoints(httplib::Server& s) {
        auto enqueue = [this](std::deque<ScriptedAnswer>& queue) {
            return [this, &queue](const httplib::Request& req, httplib::Response& res) {
                ScriptedAnswer a;
                if (!ScriptedAnswer::parse(req.body, a)) {
                    res.status = 400;
                    res.set_content(R"({"errno":400,"error":"bad scripted answer"})", JSON_TYPE);
                    return;
                }
                std::lock_guard<std::mutex> lock(stateMutex);
                queue.push_back(std::move(a));
                res.set_content(R"({"errno":0})", JSON_TYPE);
            };
        };
        s.Post("/_test/enqueue", enqueue(scripted));
        s.Post("/_test/enqueue_stats", enqueue(scriptedStats));
        s.Get("/_test/requests", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(stateMutex);
            res.set_content(recordsToJson(requests).dump(), JSON_TYPE);
        });
        s.Get("/_test/events", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(stateMutex);
            res.set_content(recordsToJson(events).dump(), JSON_TYPE);
        });
        s.Post("/_test/reset", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(stateMutex);
            scripted.clear();
            scriptedStats.clear();
            requests.clear();
            events.clear();
            res.set_content(R"({"errno":0})", JSON_TYPE);
        });
        // {"now": unix seconds} fixes the server's clock (a week can end inside a test); {"now": 0} restores
        // the wall clock.
        s.Post("/_test/clock", [this](const httplib::Request& req, httplib::Response& res) {
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body.contains("now") || !body["now"].is_number_integer()) {
                res.status = 400;
                res.set_content(R"({"errno":400,"error":"body must be {\"now\": seconds}"})", JSON_TYPE);
                return;
            }
            const std::int64_t fixed = body["now"].get<std::int64_t>();
            Store* st = openStore();
            Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
            const bool stored = db && (fixed > 0 ? ServerSettings::set(*db, ServerSettings::TEST_CLOCK, std::to_string(fixed))
                                                 : ServerSettings::erase(*db, ServerSettings::TEST_CLOCK));
            if (!stored) {
                res.status = 500;
                res.set_content(R"({"errno":500,"error":"clock could not be stored"})", JSON_TYPE);
                return;
            }
            res.set_content(R"({"errno":0})", JSON_TYPE);
        });
        s.Put(R"(/_test/photo/([0-9A-Za-z_\-]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
            storePhoto(req.matches[1].str(), req.body);
            res.set_content(R"({"errno":0})", JSON_TYPE);
        });
    }

    // The store, opened on first use (start(), or a test helper called before it); null when it cannot be.
    Store* openStore() {
        std::lock_guard<std::mutex> lock(storeMutex);
        if (store) return store.get();
        std::string why;
        store = Store::open(options.dbPath, options.storePoolSize, why);
        if (!store) {
            std::lock_guard<std::mutex> state(stateMutex);
            error = "database " + Store::redacted(options.dbPath) + ": " + why;
            ServerLog::line("%s", error.c_str());
        }
        return store.get();
    }

    std::pair<int, std::string> batch(const std::string& body) {
        Store* st = openStore();
        if (!st) return {500, R"({"errno":500,"error":"storage unavailable","results":[]})"};
        return processor.process(*st, body, now());
    }

    void storePhoto(const std::string& owner, const std::string& bytes) {
        Store* st = openStore();
        Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
        auto* s = db ? db->prepare("INSERT INTO photos (owner, data) VALUES (?1, ?2) ON CONFLICT (owner) DO UPDATE SET data=excluded.data") : nullptr;
        if (!s || !s->bind(1, owner).bindBlob(2, bytes).run()) ServerLog::line("photo could not be stored");
    }

    std::unique_ptr<httplib::Server> makeServer() {
        auto s = std::make_unique<httplib::Server>();
        const int threads = options.workerThreads > 0 ? options.workerThreads : 8;
        s->new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
        s->set_keep_alive_max_count(1000);
        s->set_keep_alive_timeout(2);
        s->set_read_timeout(10);
        s->set_write_timeout(10);
        s->set_tcp_nodelay(true);
        // Bodies up to four times the batch limit are read so the batch answer can say why it was refused.
        s->set_payload_max_length(options.maxBodyBytes * 4);
        return s;
    }

    // Binds `server` to `wanted` (0 = free port), starts its thread and waits until it accepts.
    int launch(httplib::Server& server, std::thread& thread, int wanted) {
        int bound = -1;
        if (wanted == 0) bound = server.bind_to_any_port(options.host);
        else if (server.bind_to_port(options.host, wanted)) bound = wanted;
        if (bound <= 0) return -1;
        thread = std::thread([&server] { server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server.is_running() ? bound : -1;
    }
};

GameServer::GameServer(GameServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() { stop(); }

int GameServer::start(int port) {
    Impl& m = *impl_;
    if (m.running) return m.port;
    if (port != 0) m.options.port = port;
    if (!m.openStore()) return -1;
    if (m.options.demo) {
        const std::int64_t now = m.now();
        Store::Lease db = m.openStore()->acquire();
        if (!db || !ServerDemo::seed(*db, now)) {
            std::lock_guard<std::mutex> state(m.stateMutex);
            m.error = "demo accounts could not be created";
            return -1;
        }
    }
    m.main = m.makeServer();
    m.main->Post(BATCH_PATH, [&m](const httplib::Request& req, httplib::Response& res) { m.onBatch(req, res); });
    auto photo = [&m](const httplib::Request& req, httplib::Response& res) { m.onPhoto(req, res); };
    m.main->Get(R"(/photo/([0-9A-Za-z_\-]{1,64}))", photo);
    m.main->Get(R"(/bubble/index\.php/photo/([0-9A-Za-z_\-]{1,64}))", photo);
    if (m.options.devIdentityProvider) m.addIdentityEndpoints(*m.main);
    if (m.options.controlEndpoints) m.addControlEndpoints(*m.main);

    auto cannotListen = [&](int wanted) {
        std::lock_guard<std::mutex> state(m.stateMutex);
        m.error = "cannot listen on " + m.options.host + ":" + std::to_string(wanted);
        stop();
        return -1;
    };
    m.port = m.launch(*m.main, m.mainThread, m.options.port);
    if (m.port < 0) return cannotListen(m.options.port);
    if (m.options.statsPort >= 0) {
        m.stats = m.makeServer();
        m.stats->Post(".*", [&m](const httplib::Request& req, httplib::Response& res) { m.onEvent(req, res); });
        m.statsPort = m.launch(*m.stats, m.statsThread, m.options.statsPort);
        if (m.statsPort < 0) return cannotListen(m.options.statsPort);
    }
    m.running = true;
    return m.port;
}

void GameServer::stop() {
    Impl& m = *impl_;
    for (auto* pair : {&m.main, &m.stats}) {
        if (*pair) (*pair)->stop();
    }
    if (m.mainThread.joinable()) m.mainThread.join();
    if (m.statsThread.joinable()) m.statsThread.join();
    m.main.reset();
    m.stats.reset();
    m.running = false;
    m.port = -1;
    m.statsPort = -1;
}

bool GameServer::isRunning() const { return impl_->running; }
int GameServer::port() const { return impl_->port; }
int GameServer::statsPort() const { return impl_->statsPort; }

std::string GameServer::lastError() const {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    return impl_->error;
}

void GameServer::enqueueScripted(ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    impl_->scripted.push_back(std::move(answer));
}

void GameServer::enqueueScriptedStats(ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    impl_->scriptedStats.push_back(std::move(answer));
}

std::size_t GameServer::scriptedPending() const {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    return impl_->scripted.size();
}

std::vector<RecordedRequest> GameServer::recordedRequests() const {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    return impl_->requests;
}

std::vector<RecordedRequest> GameServer::recordedEvents() const {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    return impl_->events;
}

void GameServer::clearRecorded() {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    impl_->requests.clear();
    impl_->events.clear();
}

void GameServer::setPhoto(const std::string& userId, const std::string& jpegBytes) {
    impl_->storePhoto(userId, jpegBytes);
}

void GameServer::setClock(std::function<std::int64_t()> now) {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    impl_->clock = std::move(now);
}

std::pair<int, std::string> GameServer::handleBatch(const std::string& body) {
    return impl_->batch(body);
}
