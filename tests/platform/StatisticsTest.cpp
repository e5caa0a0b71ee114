// Statistics events against bubble-server's analytics port over libcurl: the exact JSON of each event kind,
// delivery in order, the retry gaps on the injected clock, the queue's cap and a clean stop.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Net/HttpTransfer.h"
#include "Classes/Platform/StatisticsManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/PlatformBridge.h"
#include "server/EventStore.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "support/RefusingPort.h"

namespace {

// Device facts as the Java side reports them.
class PhoneFacts : public PlatformBridge {
public:
    int getVersionCode() override { return 19; }
    std::string getDeviceModel() override { return "Pixel 3"; }
    // Both ids come from public fields so that a test can blank them and see what the checksum
    // becomes.
    std::string getIMEI() override { return imei; }
    std::string getAndroidID() override { return androidId; }
    int getSDKInt() override { return 28; }
    std::string getCountry() override { return "DE"; }
    std::string imei = "356938035643809";
    std::string androidId = "9774d56d682e549c";
};

// A clock the test moves while the worker reads it.
class SharedClock : public engine::Clock {
public:
    // An atomic load, because the worker thread reads the time while the test thread moves it.
    int64_t nowMillis() const override { return millis.load(); }
    // The widening to 64 bits comes before the multiplication, so a large number of seconds cannot
    // overflow an int. 30 seconds add 30,000 to the millisecond count.
    void advanceSeconds(int s) { millis += int64_t(s) * 1000; }
    std::atomic<int64_t> millis{1'700'000'000'000};
};

// Puts the singleton StatisticsManager between a fake device, a movable clock and a real local
// server. Events raised by a test go into the manager's queue, its worker posts them, and the test
// reads the result from two places: the bodies the server recorded and the log lines the sink
// collected. Since the manager outlives each test, both ends of the fixture stop it and empty its
// queue.
class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpTransfer::globalInit();
        facts = std::make_shared<PhoneFacts>();
        PlatformBridge::install(facts);
        clock = std::make_shared<SharedClock>();
        engine::Clock::install(clock);
        engine::setLogToStderr(false);
        // Retries and dropped events are visible to these tests through the log, so the sink
        // stores the lines. It can be called from the worker thread, hence the lock.
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
        stats = StatisticsManager::getInstance();
        // Whatever other tests left queued is not this test's.
        stats->stop();
        // The queue is emptied after the worker has stopped, so no delivery is under way while
        // events are thrown away.
        stats->discardQueued();
    }
    // The worker goes first, because it still uses the server, the clock and the log sink taken
    // down below. The sink captures this fixture and must be removed before the fixture is
    // destroyed.
    void TearDown() override {
        stats->stop();
        stats->discardQueued();
        // Points the singleton back at its default address, so a later test does not inherit the
        // port of this one.
        stats->init(StatisticsManager::DEFAULT_URL);
        server.reset();
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        engine::Clock::install(nullptr);
        PlatformBridge::install(nullptr);
    }

    // Starts a server and aims the manager at its statistics port. With statsPort 0 the real port
    // is known only after start(), so the address is built from server->statsPort() afterwards. A
    // test that needs a particular port passes it in.
    int startServer(int statsPort = 0, const std::string& db = "") {
        GameServerOptions o;
        o.statsPort = statsPort;
        o.dbPath = db;
        server = std::make_unique<GameServer>(o);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns int.
        EXPECT_GT(server->start(0), 0) << server->lastError();
        stats->init(("http://127.0.0.1:" + std::to_string(server->statsPort()) + "/stat").c_str());
        return server->statsPort();
    }
    // Waits (real time, bounded generously: the worker may be slow to get a core on a loaded machine) until
    // `done` holds.
    template <class F>
    static bool eventually(F done) {
        // 3000 rounds of 10 ms give about 30 seconds of sleeping at most. A condition that already
        // holds returns without any sleep.
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One more look after the last sleep, in case the condition became true during it.
        return done();
    }
    // Waits until the server has `n` events; a delivery that failed on a loaded machine is retried at once
    // (the clock jumps past every retry gap).
    bool delivered(std::size_t n) {
        // Each poll moves the clock by the longest gap, so a retry is due whatever gap the worker
        // has reached. The comparison is for equality, so an event sent twice does not pass as a
        // larger count.
        return eventually([&] {
            clock->advanceSeconds(StatisticsManager::RETRY_GAPIES[2]);
            return bodies().size() == n;
        });
    }
    // Copies the recorded bodies in the order the server returns them. It dereferences server, so
    // startServer() must have run and the server must not have been reset.
    std::vector<std::string> bodies() const {
        std::vector<std::string> out;
        for (const auto& r : server->recordedEvents()) out.push_back(r.body);
        return out;
    }
    int failures() {
        std::lock_guard<std::mutex> lock(logMutex);
        int n = 0;
        // The comparison gives a bool that counts as 0 or 1, so n grows by one per matching line,
        // even if the text occurs twice in that line.
        for (const auto& l : logLines) n += l.find("delivery failed") != std::string::npos;
        return n;
    }
    std::string lastLog() {
        std::lock_guard<std::mutex> lock(logMutex);
        // Returns a copy made under the lock, since the worker may append to the vector and move
        // its strings right afterwards.
        return logLines.empty() ? "" : logLines.back();
    }

    std::shared_ptr<PhoneFacts> facts;
    std::shared_ptr<SharedClock> clock;
    std::unique_ptr<GameServer> server;
    StatisticsManager* stats = nullptr;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

// The start of every event of the fake phone, with the object left open and a trailing comma for
// the members that follow. The checksum is plain concatenation: package name, IMEI, Android id and
// then a fixed key.
const std::string kDevice =
    R"({"pkg":"com.lumo.bubble","pkg_version":19,"device_model":"Pixel 3","imei":"356938035643809",)"
    R"("android_id":"9774d56d682e549c","sdk_int":28,"country":"DE","checksum":"com.lumo.bubble356938035643809)"
    R"(9774d56d682e549c3f9a2c7e81d04b6a95e2c1d8f7a6b5c4",)";
// The common members of a player 10000007, Facebook, level 12, on device "dev-7".
std::string common(const std::string& referer) {
    // Continues the object from kDevice and also ends in a comma, so an expected body is kDevice +
    // common(...) + the event's own members, which close the brace. The referer is a parameter
    // because only the start and pay events below carry one; the others expect it empty.
    return R"("device_id":"dev-7","referer":")" + referer + R"(","data_version":0,"user_id":"10000007","user_fb":true,"level":12,)";
}

TEST_F(StatisticsTest, EveryEventKindHasItsExactJson) {
    startServer();
    StatisticsManager* s = stats;
    const std::string d = "dev-7", u = "10000007";
    // Pairs a call with the text it must produce, so that a new event kind needs one more row and
    // no new checking code.
    struct Row {
        std::function<void()> raise;
        std::string expected;  // after the device and common members
    };
    // The lambdas capture s, d and u by reference and run later, in the loop below. Those locals
    // must therefore live as long as the table.
    const std::vector<Row> rows = {
        {[&] { s->onStart(d, "ref-1", 0, u, true, 12, 5000, 10); },
         common("ref-1") + R"("cmd":"login","cash":5000,"gold":10})"},
        {[&] { s->onRegister(d, 0, u, true, 12, 5000, 10); }, common("") + R"("cmd":"register","cash":5000,"gold":10})"},
        {[&] { s->onBindFacebook(d, 0, u, true, 12, 1, 2); }, common("") + R"("cmd":"bind_facebook","cash":1,"gold":2})"},
        {[&] { s->onLogoutFacebook(d, 0, u, true, 12, 3, 4); },
         common("") + R"("cmd":"logout_facebook","cash":3,"gold":4})"},
        {[&] { s->onGetPlayerUpgrade(d, 0, u, true, 12, 1005, 3, 6, 7); },
         common("") + R"("cmd":"get_player_upgrade","pet_id":1005,"pet_level":3,"cash":6,"gold":7})"},
        {[&] { s->onGetPlayerHighScore(d, 0, u, true, 12, 1001, 2, 99000, 8, 9); },
         common("") + R"("cmd":"get_player_high_score","pet_id":1001,"pet_level":2,"high_score":99000,"cash":8,"gold":9})"},
        {[&] { s->onBuyBuffSpecial(d, 0, u, true, 12, 4, true, 10, 11); },
         common("") + R"("cmd":"buy_buff_special","item_id_8":4,"use_gold_8":true,"cash":10,"gold":11})"},
        {[&] { s->onBuyBuff(d, 0, u, true, 12, {1, 2, 3, 4, 5, 6, 7}, {true, false, true, false, true, false, true}, 12, 13); },
         common("") + R"("cmd":"buy_buff","item_id_1":1,"use_gold_1":true,"item_id_2":2,"use_gold_2":false,)"
                      R"("item_id_3":3,"use_gold_3":true,"item_id_4":4,"use_gold_4":false,"item_id_5":5,)"
                      R"("use_gold_5":true,"item_id_6":6,"use_gold_6":false,"item_id_7":7,"use_gold_7":true,)"
                      R"("cash":12,"gold":13})"},
        {[&] { s->onUpgradePet(d, 0, u, true, 12, 1009, 4, false, 14, 15); },
         common("") + R"("cmd":"upgrade_pet","pet_index":1009,"pet_level":4,"use_gold":false,"cash":14,"gold":15})"},
        {[&] { s->onUnlockPet(d, 0, u, true, 12, 1010, true, 16, 17); },
         common("") + R"("cmd":"unlock_pet","pet_index":1010,"use_gold":true,"cash":16,"gold":17})"},
        {[&] { s->onBuyBee(d, 0, u, true, 12, 5, true, 18, 19); },
         common("") + R"("cmd":"buy_bee","bee_num":5,"use_gold":true,"cash":18,"gold":19})"},
        {[&] { s->onPaid("diamond135", 135, 999, d, "ref-2", 0, u, true, 12); },
         common("ref-2") + R"("cmd":"pay","product_id":"diamond135","product_amount":135,"paid_money":999})"},
    };
    // All events are raised before anything is checked. Delivery keeps their order, so row i
    // belongs to body i.
    for (const Row& r : rows) r.raise();
    // Has to be an ASSERT: the loop below indexes got by row number and would read past its end if
    // fewer bodies had arrived.
    ASSERT_TRUE(delivered(rows.size())) << bodies().size() << " delivered, " << failures() << " failed attempts";
    const std::vector<std::string> got = bodies();
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(got[i], kDevice + rows[i].expected) << "event " << i;
    // The server keeps an event before its answer reaches the worker, which only then drops it from the queue.
    EXPECT_TRUE(eventually([&] { return !(stats->getIsWorkerRunning() && stats->getQueuedCount() > 0); }));
}

TEST_F(StatisticsTest, EmptyDeviceIdsMakeTheChecksumThePackageAndTheKey) {
    // The ids are blanked before the event is raised, so it cannot pick up the values the fixture
    // starts with.
    facts->imei = "";
    facts->androidId = "";
    startServer();
    stats->onRegister("d", 0, "1", false, 1, 0, 0);
    ASSERT_TRUE(delivered(1));
    // With both ids empty nothing stands between the package name and the key, not even a
    // separator.
    EXPECT_NE(bodies()[0].find(R"("checksum":"com.lumo.bubble3f9a2c7e81d04b6a95e2c1d8f7a6b5c4")"), std::string::npos);
}

TEST_F(StatisticsTest, EventsArriveInOrderAndAreStoredByTheServer) {
    // mkdtemp() replaces the X characters in place, so the template has to be a writable array and
    // not a pointer to a literal.
    char path[] = "/tmp/bubble-stats-XXXXXX";
    ASSERT_NE(mkdtemp(path), nullptr);
    const std::string db = std::string(path) + "/server.db";
    startServer(0, db);
    // The bee count serves as a sequence number, which lets each body show its place in the queue.
    for (int i = 0; i < 20; ++i) stats->onBuyBee("d", 0, "u", false, 1, i, false, 0, 0);
    ASSERT_TRUE(delivered(20));
    const auto got = bodies();
    // The trailing comma is part of the search, otherwise a search for 1 would also match 10 to
    // 19.
    for (int i = 0; i < 20; ++i) EXPECT_NE(got[i].find("\"bee_num\":" + std::to_string(i) + ","), std::string::npos) << i;

    // What `bubble-server --stats` prints: every stored event, oldest first.
    server.reset();
    std::string why;
    // The file is opened here after the server has been destroyed, so what is read back is what
    // reached the disk and not the server's memory.
    auto store = Store::open(db, 1, why);
    ASSERT_TRUE(store) << why;
    char* text = nullptr;
    size_t size = 0;
    // The stream allocates its own buffer and sets text and size when it is flushed or closed.
    // They are therefore read after fclose() below, and the buffer is then this test's to free.
    FILE* out = open_memstream(&text, &size);
    {
        // The inner block ends the lease before the store itself is closed further down.
        Store::Lease lease = store->acquire();
        EXPECT_EQ(EventStore::print(*lease, out), 20);
    }
    std::fclose(out);
    const std::string printed(text, size);
    std::free(text);
    EXPECT_NE(printed.find(R"("verdict":"valid","event":{"pkg":"com.lumo.bubble")"), std::string::npos) << printed;
    EXPECT_LT(printed.find("\"bee_num\":3,"), printed.find("\"bee_num\":4,"));
    store.reset();
    // The database file goes before its directory, because remove() deletes a directory only when
    // it is empty.
    std::remove(db.c_str());
    std::remove(path);
}

TEST_F(StatisticsTest, FailedDeliveriesWaitThirtyThenOneHundredTwentyThenSixHundredSeconds) {
    // A port where nothing listens yet: every delivery fails until the server starts there. The port stays bound
    // (but not listening) meanwhile, so no other test's server can take it and answer.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The address was zero-initialised and its port never set, so bind() receives port 0 and the
    // kernel picks a free one. getsockname() then tells which, in network byte order, hence the
    // ntohs().
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int deadPort = ntohs(address.sin_port);
    stats->init(("http://127.0.0.1:" + std::to_string(deadPort) + "/stat").c_str());
    stats->onRegister("d", 0, "u", false, 1, 0, 0);
    // The second event waits behind the first. The single failure expected next shows that it is
    // not tried on its own while the head of the queue is failing.
    stats->onRegister("d", 0, "second", false, 1, 0, 0);
    ASSERT_TRUE(eventually([&] { return failures() == 1; }));
    EXPECT_NE(lastLog().find("next try in 30 s"), std::string::npos) << lastLog();

    struct Step {
        int advance;       // seconds the clock moves
        int failuresAfter; // failed attempts seen afterwards
        const char* next;  // the announced next gap
    };
    // Every gap is approached in two moves: one second short of it, where nothing may happen, and
    // then the last second. So 29 + 1 reaches 30 and brings failure 2, 119 + 1 reaches 120 and
    // brings failure 3, and 599 + 1 reaches 600 and brings failure 4. The gap announced after that
    // stays at 600.
    const Step steps[] = {
        {29, 1, "30 s"}, {1, 2, "120 s"}, {119, 2, "120 s"}, {1, 3, "600 s"}, {599, 3, "600 s"}, {1, 4, "600 s"},
    };
    for (const Step& st : steps) {
        clock->advanceSeconds(st.advance);
        // Where no new failure is expected, the condition below holds at once and would prove
        // nothing. The real-time pause gives the worker time to make a premature attempt that the
        // check can then see.
        if (st.failuresAfter == failures()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));  // give a wrong early attempt its chance
        }
        ASSERT_TRUE(eventually([&] { return failures() == st.failuresAfter; })) << failures();
        EXPECT_NE(lastLog().find(std::string("next try in ") + st.next), std::string::npos) << lastLog();
    }

    // The endpoint comes back: the first event, then the second, in order.
    ::close(holder);
    // The holder must be closed first, or the server could not listen on the same port. The
    // manager's address stays the same, so the two queued events go to this server.
    startServer(deadPort);
    // The last announced gap was 600 seconds, so this is the move that makes the next attempt due.
    clock->advanceSeconds(600);
    ASSERT_TRUE(eventually([&] { return bodies().size() == 2; }));
    EXPECT_NE(bodies()[0].find("\"user_id\":\"u\""), std::string::npos);
    EXPECT_NE(bodies()[1].find("\"user_id\":\"second\""), std::string::npos);
}

TEST_F(StatisticsTest, TheQueueKeepsAThousandEventsAndDropsTheOldest) {
    // Deliveries to this port fail, so no event leaves the queue by being delivered while it is
    // being filled.
    const int deadPort = testsupport::refusingPort();
    stats->init(("http://127.0.0.1:" + std::to_string(deadPort) + "/stat").c_str());
    for (int i = 0; i < 1005; ++i) stats->onBuyBee("d", 0, "u", false, 1, i, false, 0, 0);
    EXPECT_EQ(stats->getQueuedCount(), StatisticsManager::MAX_QUEUED_EVENTS);
    int dropped = 0;
    {
        std::lock_guard<std::mutex> lock(logMutex);
        for (const auto& l : logLines) dropped += l.find("the oldest was dropped") != std::string::npos;
    }
    // 1005 events were raised and 5 drops logged, which leaves 1000 in the queue.
    EXPECT_EQ(dropped, 5);

    // Stopping while a retry waits ends the worker at once; nothing queued is lost by stopping.
    ASSERT_TRUE(eventually([&] { return failures() >= 1; }));
    // Real time is measured, not the injected clock. Nobody moves that clock here, so the retry
    // gap cannot run out, and stop() has to end the worker's wait by itself to stay under two
    // seconds.
    const auto before = std::chrono::steady_clock::now();
    stats->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    EXPECT_FALSE(stats->getIsWorkerRunning());
    EXPECT_EQ(stats->getQueuedCount(), StatisticsManager::MAX_QUEUED_EVENTS);
}

TEST_F(StatisticsTest, AServerErrorCountsAsDelivered) {
    startServer();
    // The scripted 500 is queued before the first event, so a delivery meets it.
    server->enqueueScriptedStats(ScriptedAnswer{.body = "oops", .status = 500});
    stats->onRegister("d", 0, "u", false, 1, 0, 0);
    stats->onRegister("d", 0, "v", false, 1, 0, 0);
    ASSERT_TRUE(delivered(2));
    // An HTTP answer of any status ends the attempt as far as this test shows: two bodies for two
    // events and no failure line. Only a connection that fails, as in the tests above, leads to a
    // retry.
    EXPECT_EQ(failures(), 0);
}

}  // namespace
