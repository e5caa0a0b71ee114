/*
 * Runs two HTTP listeners over one shared store: one for command batches, photos and optional
 * development endpoints, the other for analytics events. A request is first recorded, then
 * answered from a queue of scripted answers if the first one in line fits, and otherwise handled
 * for real by the batch processor or the event checker. The public methods are thin wrappers
 * around one Impl object, which the listener callbacks use as well. One mutex guards opening the
 * store, another guards the queues, recordings, test clock and error text. The store opens on
 * first use and outlives stop(), so a restarted server continues with the same data.
 */
#include "server/GameServer.h"

#include "server/BatchProcessor.h"
#include "server/DevIdentityProvider.h"
#include "server/EventChecker.h"
#include "server/EventStore.h"
#include "server/Gzip.h"
#include "server/HttpServer.h"
#include "server/ServerDemo.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/Store.h"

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
// Shorter batch answers are sent uncompressed, whatever the client accepts.
constexpr std::size_t GZIP_THRESHOLD = 1024;

json recordsToJson(const std::vector<RecordedRequest>& records) {
    json list = json::array();
    for (const auto& r : records) list.push_back({{"method", r.method}, {"path", r.path}, {"body", r.body}});
    return list;
}

bool acceptsGzip(const HttpRequest& req) {
    return req.header("Accept-Encoding").find("gzip") != std::string::npos;
}

// From 1 to 64 letters, digits, underscores or hyphens. A slash, dot or percent sign makes the id
// invalid, so a path with further segments never matches.
bool isPhotoId(const std::string& id) {
    return !id.empty() && id.size() <= 64 &&
           id.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-") == std::string::npos;
}

// The owner of "<prefix><id>" when `path` is such a path with a valid id, else "".
std::string idAfter(const std::string& path, const std::string& prefix) {
    // A path shorter than the prefix compares unequal here, so substr() is reached only with a
    // start inside the path or at its end.
    if (path.compare(0, prefix.size(), prefix) != 0) return "";
    std::string id = path.substr(prefix.size());
    return isPhotoId(id) ? id : "";
}

void answerJson(HttpResponse& res, int status, const char* body) {
    res.status = status;
    res.setContent(body, JSON_TYPE);
}

}  // namespace

// The state behind GameServer, used by the caller's threads and the HTTP handlers alike. Where
// both mutexes are needed, storeMutex is taken first and stateMutex second, as openStore() does;
// code holding stateMutex must therefore not call openStore().
struct GameServer::Impl {
    explicit Impl(GameServerOptions o) : options(std::move(o)), processor(options) {}

    // Must stay declared before processor: members are initialised in declaration order, and
    // processor is built from this member after the constructor's parameter has been moved from.
    GameServerOptions options;
    BatchProcessor processor;
    std::mutex storeMutex;  // guards opening the store
    std::unique_ptr<Store> store;

    mutable std::mutex stateMutex;  // guards everything below
    std::deque<ScriptedAnswer> scripted, scriptedStats;
    std::vector<RecordedRequest> requests, events;
    std::function<std::int64_t()> clock;
    std::string error;

    std::unique_ptr<HttpServer> main, stats;
    int port = -1, statsPort = -1;
    bool running = false;

    // The time of a batch: the clock a test set in-process, else the one fixed through "/_test/clock" (kept in
    // the store, so every server process on it agrees), else the wall clock. Never called holding a lease.
    std::int64_t now() {
        {
            // The inner block releases the lock before openStore(), which may lock stateMutex
            // itself to record an error; std::mutex cannot be locked twice by one thread.
            std::lock_guard<std::mutex> lock(stateMutex);
            // The clock function runs under stateMutex, so it must not call back into GameServer
            // methods that take the same lock, such as recordedRequests().
            if (clock) return clock();
        }
        // A clock time left in the store has no effect on a server without control endpoints. If
        // the store or a lease is unavailable, the wall clock is used.
        if (options.controlEndpoints) {
            Store* st = openStore();
            Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
            std::string fixed;
            if (db && ServerSettings::get(*db, ServerSettings::TEST_CLOCK, fixed)) return std::strtoll(fixed.c_str(), nullptr, 10);
        }
        return std::int64_t(std::time(nullptr));
    }

    // Takes the first queued answer if it has no condition or the body contains its "when" text.
    // Only the head is looked at: if it waits for "register" and the body lacks that word, the
    // request gets a real answer even when the second entry would fit.
    bool takeScripted(std::deque<ScriptedAnswer>& queue, ScriptedAnswer& out, const std::string& body) {
        std::lock_guard<std::mutex> lock(stateMutex);
        if (queue.empty()) return false;
        // An answer kept for a later request stays first in line.
        if (!queue.front().when.empty() && body.find(queue.front().when) == std::string::npos) return false;
        out = std::move(queue.front());
        queue.pop_front();
        return true;
    }

    void keep(std::vector<RecordedRequest>& list, const HttpRequest& req) {
        if (!options.recordRequests) return;
        std::lock_guard<std::mutex> lock(stateMutex);
        list.push_back(req);
    }

    static void answerScripted(HttpResponse& res, const ScriptedAnswer& a) {
        // The sleep holds up only this request's handler: takeScripted() has already released
        // stateMutex, so other requests can still use the queues.
        if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
        if (a.closeWithoutAnswer) {
            res.dropConnection = true;
            return;
        }
        res.status = a.status;
        std::string body = a.body;
        if (a.gzip) {
            std::string packed;
            // If compression fails, the plain body goes out without the header, so header and body
            // still agree.
            if (Gzip::compress(body, packed)) {
                body = std::move(packed);
                res.headers.emplace_back("Content-Encoding", "gzip");
            }
        }
        res.setContent(std::move(body), a.contentType);
    }

    // The batch and photo port: the batch path, photos under two prefixes, and in scripted mode "/_test/".
    void onMain(const HttpRequest& req, HttpResponse& res) {
        // The order decides who answers: batch, photos, identity provider, control endpoints, then
        // 404. The last two handlers return false for a request that is not theirs, which passes
        // it on.
        if (req.method == "POST" && req.path == BATCH_PATH) return onBatch(req, res);
        if (req.method == "GET") {
            std::string owner = idAfter(req.path, "/photo/");
            // The client may also append the photo path to the batch address:
            // "/bubble/index.php/photo/42" yields owner "42", just as "/photo/42" does.
            if (owner.empty()) owner = idAfter(req.path, std::string(BATCH_PATH) + "/photo/");
            if (!owner.empty()) return onPhoto(req, owner, res);
        }
        if (options.devIdentityProvider && onIdentity(req, res)) return;
        if (options.controlEndpoints && onControl(req, res)) return;
        res.status = 404;
        res.setContent("not found", "text/plain");
    }

    void onBatch(const HttpRequest& req, HttpResponse& res) {
        // Recorded before the scripted queue is asked, so requests that get a scripted answer
        // appear in the recording too.
        keep(requests, req);
        ScriptedAnswer a;
        if (takeScripted(scripted, a, req.body)) return answerScripted(res, a);
        std::pair<int, std::string> answer = batch(req.body);
        res.status = answer.first;
        std::string packed;
        // All three conditions must hold. compress() comes last, so its work is done only for a
        // large enough answer to a client that accepts gzip; if it fails, the plain answer is
        // sent.
        if (answer.second.size() >= GZIP_THRESHOLD && acceptsGzip(req) && Gzip::compress(answer.second, packed)) {
            res.headers.emplace_back("Content-Encoding", "gzip");
            res.setContent(std::move(packed), JSON_TYPE);
        } else {
            res.setContent(std::move(answer.second), JSON_TYPE);
        }
    }

    void onPhoto(const HttpRequest& req, const std::string& owner, HttpResponse& res) {
        keep(requests, req);
        std::string bytes;
        bool found = false;
        if (Store* st = openStore()) {
            // The lease lives only inside this block, so it is given back before the response is
            // built.
            Store::Lease db = st->acquire();
            auto* s = db ? db->prepare("SELECT data FROM photos WHERE owner=?1") : nullptr;
            if (s && s->bind(1, owner).step()) {
                // The bytes are copied into a string of their own before reset() ends the read,
                // since the row is no longer available afterwards.
                bytes = s->columnBlob(0);
                found = true;
                s->reset();
            }
        }
        // No photo for the owner, no store and a failed query all end in the same 404.
        if (!found) {
            res.status = 404;
            res.setContent("no photo", "text/plain");
            return;
        }
        res.setContent(std::move(bytes), "image/jpeg");
    }

    // The analytics port takes events on any path.
    void onEvent(const HttpRequest& req, HttpResponse& res) {
        if (req.method != "POST") {
            res.status = 404;
            res.setContent("not found", "text/plain");
            return;
        }
        keep(events, req);
        ScriptedAnswer a;
        if (takeScripted(scriptedStats, a, req.body)) return answerScripted(res, a);
        const EventChecker::Verdict verdict = EventChecker::check(req.body, options.checksumKey);
        // Storing comes before the answer but does not influence it: a failure is only logged, and
        // the client still gets the status for its verdict. Events that took a scripted answer
        // above are not stored.
        storeEvent(verdict, req.body);
        switch (verdict) {
        case EventChecker::Verdict::Valid:
            answerJson(res, 200, R"({"errno":0})");
            break;
        case EventChecker::Verdict::NotJson:
            answerJson(res, 400, R"({"errno":400,"error":"event is not a JSON object"})");
            break;
        case EventChecker::Verdict::BadChecksum:
            answerJson(res, 403, R"({"errno":403,"error":"checksum mismatch"})");
            break;
        }
    }

    // The development identity provider's endpoints; false when `req` is none of them.
    bool onIdentity(const HttpRequest& req, HttpResponse& res) {
        if (req.method == "POST" && req.path == DevIdentityProvider::LOGIN_PATH) {
            // The time first: with a fixed test clock, now() takes a lease of its own.
            const std::int64_t at = now();
            Store* st = openStore();
            Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
            // Without a lease the answer is a 500 built here; the conditional needs both branches
            // to be the same pair type, hence the explicit std::pair.
            auto [status, body] = db ? DevIdentityProvider::answerLogin(*db, req.body, at)
                                     : std::pair<int, std::string>{500, R"({"errno":500,"error":"storage unavailable"})"};
            res.status = status;
            res.setContent(std::move(body), JSON_TYPE);
            return true;
        }
        if (req.method == "GET" && req.path == DevIdentityProvider::USERS_PATH) {
            res.setContent(DevIdentityProvider::answerUsers(), JSON_TYPE);
            return true;
        }
        return false;
    }

    // Every event received is kept, whatever the verdict (a wrong checksum is worth seeing too).
    void storeEvent(EventChecker::Verdict verdict, const std::string& body) {
        // Indexed by the numeric value of Verdict, so the order must match the enum: Valid is 0,
        // NotJson 1, BadChecksum 2. A new verdict needs a name here too.
        static const char* const names[] = {"valid", "not_json", "bad_checksum"};
        // Read before the lease is taken, because now() may take one itself.
        const std::int64_t received = now();
        Store* st = openStore();
        Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
        if (!db || !EventStore::add(*db, received, names[static_cast<int>(verdict)], body))
            ServerLog::line("analytics event of %zu bytes not stored", body.size());
    }

    // The scripted mode's control endpoints; false when `req` is none of them.
    bool onControl(const HttpRequest& req, HttpResponse& res) {
        // Empty for other paths and for invalid ids; a PUT with such an id falls through and ends
        // as a 404 in onMain().
        const std::string photoOwner = idAfter(req.path, "/_test/photo/");
        if (req.method == "PUT" && !photoOwner.empty()) {
            storePhoto(photoOwner, req.body);
            answerJson(res, 200, R"({"errno":0})");
            return true;
        }
        if (req.method == "GET" && (req.path == "/_test/requests" || req.path == "/_test/events")) {
            // Held while the list is turned into text, so a request arriving meanwhile cannot
            // change the vector under the loop.
            std::lock_guard<std::mutex> lock(stateMutex);
            res.setContent(recordsToJson(req.path == "/_test/requests" ? requests : events).dump(), JSON_TYPE);
            return true;
        }
        if (req.method != "POST") return false;
        if (req.path == "/_test/enqueue" || req.path == "/_test/enqueue_stats") {
            ScriptedAnswer a;
            // Parsed before locking, so a malformed answer never touches the queue and the lock is
            // held only for the push.
            if (!ScriptedAnswer::parse(req.body, a)) {
                answerJson(res, 400, R"({"errno":400,"error":"bad scripted answer"})");
                return true;
            }
            std::lock_guard<std::mutex> lock(stateMutex);
            (req.path == "/_test/enqueue" ? scripted : scriptedStats).push_back(std::move(a));
            answerJson(res, 200, R"({"errno":0})");
            return true;
        }
        // Clears both queues and both recordings in one locked step. A fixed clock, stored photos
        // and the game data stay as they are.
        if (req.path == "/_test/reset") {
            std::lock_guard<std::mutex> lock(stateMutex);
            scripted.clear();
            scriptedStats.clear();
            requests.clear();
            events.clear();
            answerJson(res, 200, R"({"errno":0})");
            return true;
        }
        // {"now": unix seconds} fixes the server's clock (a week can end inside a test); {"now": 0} restores
        // the wall clock.
        if (req.path == "/_test/clock") {
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            // A failed parse gives a discarded value, which is not an object, so this test covers
            // it as well. Fractions such as 1.5 and quoted numbers are refused.
            if (!body.is_object() || !body.contains("now") || !body["now"].is_number_integer()) {
                answerJson(res, 400, R"({"errno":400,"error":"body must be {\"now\": seconds}"})");
                return true;
            }
            const std::int64_t fixed = body["now"].get<std::int64_t>();
            Store* st = openStore();
            Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
            // Negative values act like 0 and remove the setting. Without a lease the result is
            // false and the 500 below is sent.
            const bool stored = db && (fixed > 0 ? ServerSettings::set(*db, ServerSettings::TEST_CLOCK, std::to_string(fixed))
                                                 : ServerSettings::erase(*db, ServerSettings::TEST_CLOCK));
            if (!stored) {
                answerJson(res, 500, R"({"errno":500,"error":"clock could not be stored"})");
                return true;
            }
            answerJson(res, 200, R"({"errno":0})");
            return true;
        }
        return false;
    }

    // The store, opened on first use (start(), or a test helper called before it); null when it cannot be.
    Store* openStore() {
        // Held during the whole opening, so simultaneous first users wait and share one store.
        // After a failure the pointer stays null and the next call tries again.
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
        // now() is evaluated before process() starts, so any lease it takes is already returned,
        // and the whole batch is given one single time.
        return processor.process(*st, body, now());
    }

    void storePhoto(const std::string& owner, const std::string& bytes) {
        Store* st = openStore();
        Store::Lease db = st ? st->acquire() : Store::Lease(nullptr, nullptr);
        // An upsert: a second photo for the same owner replaces the first, so there is one row per
        // owner.
        auto* s = db ? db->prepare("INSERT INTO photos (owner, data) VALUES (?1, ?2) ON CONFLICT (owner) DO UPDATE SET data=excluded.data") : nullptr;
        if (!s || !s->bind(1, owner).bindBlob(2, bytes).run()) ServerLog::line("photo could not be stored");
    }

    // Bodies up to four times the batch limit are read so the batch answer can say why it was refused.
    HttpServerSettings httpSettings() const {
        HttpServerSettings http = options.http;
        // With the default of 1 MiB the HTTP limit is 4 MiB: a 2 MiB body still reaches the batch
        // processor, while a 5 MiB one exceeds the HTTP limit itself.
        http.maxRequestBytes = options.maxBodyBytes * 4;
        return http;
    }

    // Starts `server` on `wanted` (0 = a free port); the bound port, or -1 with `error` set.
    int launch(std::unique_ptr<HttpServer>& server, HttpServer::Handler handler, int wanted) {
        // The object is kept even when listen() fails; start() then calls stop(), which discards
        // it.
        server = std::make_unique<HttpServer>(httpSettings(), std::move(handler));
        std::string why;
        const int bound = server->listen(options.host, wanted, why);
        if (bound < 0) {
            std::lock_guard<std::mutex> state(stateMutex);
            error = why;
        }
        return bound;
    }
};

GameServer::GameServer(GameServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// The listeners must be stopped before Impl is destroyed, because their handlers hold a reference
// to it.
GameServer::~GameServer() { stop(); }

// Opens the store, seeds demo data if asked, then starts the batch listener and the analytics
// listener. The order matters: no request can arrive before the store and the demo accounts are
// ready.
int GameServer::start(int port) {
    Impl& m = *impl_;
    // A second call while running changes nothing and ignores its argument.
    if (m.running) return m.port;
    // The override is written into the options, so it lasts: start(8080), stop(), start() asks for
    // 8080 again.
    if (port != 0) m.options.port = port;
    if (!m.openStore()) return -1;
    if (m.options.demo) {
        const std::int64_t now = m.now();
        // openStore() cannot return null here, since the check above succeeded and nothing closes
        // the store again. The lease ends with this block, before the listeners start.
        Store::Lease db = m.openStore()->acquire();
        if (!db || !ServerDemo::seed(*db, now)) {
            std::lock_guard<std::mutex> state(m.stateMutex);
            m.error = "demo accounts could not be created";
            return -1;
        }
    }
    m.port = m.launch(m.main, [&m](const HttpRequest& req, HttpResponse& res) { m.onMain(req, res); }, m.options.port);
    if (m.port >= 0 && m.options.statsPort >= 0)
        m.statsPort = m.launch(m.stats, [&m](const HttpRequest& req, HttpResponse& res) { m.onEvent(req, res); },
                               m.options.statsPort);
    // A missing analytics port is an error only when one was configured. If just one listener
    // started, stop() takes it down too, so a failed start leaves nothing listening; the error
    // text survives for lastError().
    if (m.port < 0 || (m.options.statsPort >= 0 && m.statsPort < 0)) {
        stop();
        return -1;
    }
    m.running = true;
    return m.port;
}

// Can be called repeatedly or before start(), since null servers are skipped. Both listeners are
// stopped before either is destroyed. The store, the scripted queues and the recordings are kept.
void GameServer::stop() {
    Impl& m = *impl_;
    for (auto* server : {&m.main, &m.stats}) {
        if (*server) (*server)->stop();
    }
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

// Counts the batch queue only; answers waiting for the analytics port are not included.
std::size_t GameServer::scriptedPending() const {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    return impl_->scripted.size();
}

// Returns a copy made under the lock, so the caller can go through it while new requests keep
// arriving.
std::vector<RecordedRequest> GameServer::recordedRequests() const {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    return impl_->requests;
}

std::vector<RecordedRequest> GameServer::recordedEvents() const {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    return impl_->events;
}

// Unlike "/_test/reset", this leaves the queued scripted answers in place.
void GameServer::clearRecorded() {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    impl_->requests.clear();
    impl_->events.clear();
}

// The id is not checked here, but a photo can be fetched over HTTP only if isPhotoId() accepts its
// id. Works before start(), as the store opens on demand.
void GameServer::setPhoto(const std::string& userId, const std::string& jpegBytes) {
    impl_->storePhoto(userId, jpegBytes);
}

// Takes precedence over a time fixed through "/_test/clock". An empty function removes it again,
// and now() goes back to its other sources.
void GameServer::setClock(std::function<std::int64_t()> now) {
    std::lock_guard<std::mutex> lock(impl_->stateMutex);
    impl_->clock = std::move(now);
}

// Skips recording, scripted answers and compression, so a queued answer stays queued. It needs no
// running listener.
std::pair<int, std::string> GameServer::handleBatch(const std::string& body) {
    return impl_->batch(body);
}
