/*
 * Builds one JSON object for each player event and posts it to the analytics endpoint from a
 * background thread. The on... methods assemble an event from device values, common values and
 * their own fields, and addTask() turns it into text and queues it. A single worker, started on
 * demand, runs run(): it copies the front text, posts it until that succeeds, and only then
 * removes it. The queue's mutex guards the worker flags and the thread handle as well as the
 * texts, while waitMutex and the stopping flag serve the pause between tries. The endpoint has to
 * be set before the first event, because the worker reads it without a lock.
 */
#include "Classes/Platform/StatisticsManager.h"

#include <algorithm>
#include <chrono>

#include "Classes/Net/HttpTransfer.h"
#include "Classes/Net/NetSettings.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"

const char* const StatisticsManager::DEFAULT_URL = "http://127.0.0.1:8888/stat";
// Seconds to wait after the first, the second and each later failed try of the same event.
const int StatisticsManager::RETRY_GAPIES[3] = {30, 120, 600};

namespace {
// Has to stay the index of the last element of RETRY_GAPIES: run() stops advancing there, so
// adding or removing a pause means changing this too.
constexpr int kLastRetryIndex = 2;
// How often a waiting worker looks at the clock again (an injected clock moves without notice).
constexpr auto kClockPoll = std::chrono::milliseconds(20);
// A long long, so that the due time in run() is computed in 64 bits like the clock value it is
// added to.
constexpr long long kMillisPerSecond = 1000;
}  // namespace

// The function-local static is built on the first call and destroyed at program exit, where its
// destructor stops the worker.
StatisticsManager* StatisticsManager::getInstance() {
    static StatisticsManager instance;
    return &instance;
}

StatisticsManager::StatisticsManager() : url(DEFAULT_URL) {}

// Destroying a std::thread that is still joinable terminates the program, so the worker has to be
// joined before the members go.
StatisticsManager::~StatisticsManager() { stop(); }

// A null or empty endpoint leaves the current URL in place. The worker reads the URL in
// postRequest() without a lock, so changing it while events are being delivered would be a data
// race.
void StatisticsManager::init(const char* endpoint) {
    if (!endpoint || !*endpoint) {
        engine::log("StatisticsManager::init: empty endpoint, keeping %s", url.c_str());
        return;
    }
    url = endpoint;
}

// The two identifiers are read once into locals, so the checksum is built from exactly the values
// sent as "imei" and "android_id". Its parts are joined without separators, in the order package,
// imei, android id, key.
void StatisticsManager::genDeviceParams(Event& event) {
    const std::string imei = JniUtils::getIMEI();
    const std::string androidId = JniUtils::getAndroidID();
    event["pkg"] = PACKAGE_ID;
    event["pkg_version"] = JniUtils::getVersionCode();
    event["device_model"] = JniUtils::getDeviceModel();
    event["imei"] = imei;
    event["android_id"] = androidId;
    event["sdk_int"] = JniUtils::getSDKInt();
    event["country"] = JniUtils::getCountry();
    event["checksum"] = std::string(PACKAGE_ID) + imei + androidId + NetSettings::statisticsKey();
}

// The ordered JSON type keeps members in the order of insertion, so the sequence of these
// assignments is also their order in the posted text.
void StatisticsManager::genCommonParams(Event& event, const std::string& deviceId, const std::string& referer,
                                        int dataVersion, const std::string& userId, bool isFacebook, int level) {
    event["device_id"] = deviceId;
    event["referer"] = referer;
    event["data_version"] = dataVersion;
    event["user_id"] = userId;
    event["user_fb"] = isFacebook;
    event["level"] = level;
}

namespace {
// The event's own members after the common ones: "cmd" first.
StatisticsManager::Event begin(StatisticsManager* m, const char* cmd, const std::string& deviceId,
                               const std::string& referer, int dataVersion, const std::string& userId,
                               bool isFacebook, int level) {
    // Starts as an explicit empty object. Device values go in first, then the common ones, then
    // "cmd", and the caller appends its own fields after that.
    StatisticsManager::Event e = StatisticsManager::Event::object();
    m->genDeviceParams(e);
    m->genCommonParams(e, deviceId, referer, dataVersion, userId, isFacebook, level);
    e["cmd"] = cmd;
    return e;
}

void wealth(StatisticsManager::Event& e, int cash, int gold) {
    e["cash"] = cash;
    e["gold"] = gold;
}
}  // namespace

// Shared by the four events whose only own fields are the two balances; they differ in the command
// name and in whether a referer is passed.
void StatisticsManager::addSessionEvent(const char* cmd, const std::string& deviceId, const std::string& referer,
                                        int dataVersion, const std::string& userId, bool isFacebook, int level,
                                        int cash, int gold) {
    Event e = begin(this, cmd, deviceId, referer, dataVersion, userId, isFacebook, level);
    wealth(e, cash, gold);
    addTask(e);
}

void StatisticsManager::onStart(const std::string& deviceId, const std::string& referer, int dataVersion,
                                const std::string& userId, bool isFacebook, int level, int cash, int gold) {
    addSessionEvent("login", deviceId, referer, dataVersion, userId, isFacebook, level, cash, gold);
}

void StatisticsManager::onRegister(const std::string& deviceId, int dataVersion, const std::string& userId,
                                   bool isFacebook, int level, int cash, int gold) {
    // Only login passes a referer here; the other session events send the member as an empty
    // string, so it is still present.
    addSessionEvent("register", deviceId, "", dataVersion, userId, isFacebook, level, cash, gold);
}

void StatisticsManager::onBindFacebook(const std::string& deviceId, int dataVersion, const std::string& userId,
                                       bool isFacebook, int level, int cash, int gold) {
    addSessionEvent("bind_facebook", deviceId, "", dataVersion, userId, isFacebook, level, cash, gold);
}

void StatisticsManager::onLogoutFacebook(const std::string& deviceId, int dataVersion, const std::string& userId,
                                         bool isFacebook, int level, int cash, int gold) {
    addSessionEvent("logout_facebook", deviceId, "", dataVersion, userId, isFacebook, level, cash, gold);
}

void StatisticsManager::onGetPlayerUpgrade(const std::string& deviceId, int dataVersion, const std::string& userId,
                                           bool isFacebook, int level, int petId, int petLevel, int cash, int gold) {
    Event e = begin(this, "get_player_upgrade", deviceId, "", dataVersion, userId, isFacebook, level);
    e["pet_id"] = petId;
    e["pet_level"] = petLevel;
    wealth(e, cash, gold);
    addTask(e);
}

void StatisticsManager::onGetPlayerHighScore(const std::string& deviceId, int dataVersion, const std::string& userId,
                                             bool isFacebook, int level, int petId, int petLevel, int highScore,
                                             int cash, int gold) {
    Event e = begin(this, "get_player_high_score", deviceId, "", dataVersion, userId, isFacebook, level);
    e["pet_id"] = petId;
    e["pet_level"] = petLevel;
    e["high_score"] = highScore;
    wealth(e, cash, gold);
    addTask(e);
}

// Uses the suffix 8, which continues the numbering 1 to 7 that onBuyBuff() gives its items.
void StatisticsManager::onBuyBuffSpecial(const std::string& deviceId, int dataVersion, const std::string& userId,
                                         bool isFacebook, int level, int itemId, bool useGold, int cash, int gold) {
    Event e = begin(this, "buy_buff_special", deviceId, "", dataVersion, userId, isFacebook, level);
    e["item_id_8"] = itemId;
    e["use_gold_8"] = useGold;
    wealth(e, cash, gold);
    addTask(e);
}

void StatisticsManager::onBuyBuff(const std::string& deviceId, int dataVersion, const std::string& userId,
                                  bool isFacebook, int level, const std::array<int, 7>& itemIds,
                                  const std::array<bool, 7>& useGold, int cash, int gold) {
    Event e = begin(this, "buy_buff", deviceId, "", dataVersion, userId, isFacebook, level);
    for (std::size_t i = 0; i < itemIds.size(); ++i) {
        // Array positions count from 0 and member names from 1: itemIds[0] is sent as "item_id_1"
        // and itemIds[6] as "item_id_7", each followed by its "use_gold_" partner.
        const std::string n = std::to_string(i + 1);
        e["item_id_" + n] = itemIds[i];
        e["use_gold_" + n] = useGold[i];
    }
    wealth(e, cash, gold);
    addTask(e);
}

void StatisticsManager::onUpgradePet(const std::string& deviceId, int dataVersion, const std::string& userId,
                                     bool isFacebook, int level, int petIndex, int petLevel, bool useGold, int cash,
                                     int gold) {
    Event e = begin(this, "upgrade_pet", deviceId, "", dataVersion, userId, isFacebook, level);
    e["pet_index"] = petIndex;
    e["pet_level"] = petLevel;
    e["use_gold"] = useGold;
    wealth(e, cash, gold);
    addTask(e);
}

void StatisticsManager::onUnlockPet(const std::string& deviceId, int dataVersion, const std::string& userId,
                                    bool isFacebook, int level, int petIndex, bool useGold, int cash, int gold) {
    Event e = begin(this, "unlock_pet", deviceId, "", dataVersion, userId, isFacebook, level);
    e["pet_index"] = petIndex;
    e["use_gold"] = useGold;
    wealth(e, cash, gold);
    addTask(e);
}

void StatisticsManager::onBuyBee(const std::string& deviceId, int dataVersion, const std::string& userId,
                                 bool isFacebook, int level, int beeNum, bool useGold, int cash, int gold) {
    Event e = begin(this, "buy_bee", deviceId, "", dataVersion, userId, isFacebook, level);
    e["bee_num"] = beeNum;
    e["use_gold"] = useGold;
    wealth(e, cash, gold);
    addTask(e);
}

// Carries no balances, unlike the other events; the product fields take their place.
void StatisticsManager::onPaid(const std::string& productId, int productAmount, int paidMoney,
                               const std::string& deviceId, const std::string& referer, int dataVersion,
                               const std::string& userId, bool isFacebook, int level) {
    Event e = begin(this, "pay", deviceId, referer, dataVersion, userId, isFacebook, level);
    e["product_id"] = productId;
    e["product_amount"] = productAmount;
    e["paid_money"] = paidMoney;
    addTask(e);
}

void StatisticsManager::addTask(const Event& event) {
    // Compact text with non-ASCII characters left as they are. The replace handler puts a
    // substitute character where a string holds invalid UTF-8; the default handler would throw
    // instead. This happens before the lock is taken, so the worker is not held up by it.
    std::string text = event.dump(-1, ' ', false, Event::error_handler_t::replace);
    queue.locked([&](std::deque<std::string>& items) {
        if (items.size() >= MAX_QUEUED_EVENTS) {
            // The event being delivered stays; the oldest of those waiting behind it goes.
            const std::size_t oldestWaiting = delivering ? 1 : 0;
            // With a delivery running, index 0 is the text being posted and index 1 goes. Removing
            // index 0 would make run() pop a different event, one that was never sent, once the
            // post succeeds.
            if (items.size() > oldestWaiting) items.erase(items.begin() + static_cast<long>(oldestWaiting));
            engine::log("StatisticsManager: %zu events waiting, the oldest was dropped", MAX_QUEUED_EVENTS);
        }
        items.push_back(std::move(text));
        // The flag is cleared under this same lock when the worker finds nothing to do, so a true
        // value means it will still look at the queue again or is being stopped.
        if (workerRunning) return;
        // Joining with the mutex held cannot deadlock: clearing workerRunning is the last thing
        // the worker does under that mutex. The join is needed because assigning to a joinable
        // std::thread terminates the program.
        if (worker.joinable()) worker.join();  // a worker that has just ended by itself
        workerRunning = true;
        // libcurl's process-wide set-up (and the TLS library's with it) on this thread, never lazily on the worker.
        HttpTransfer::globalInit();
        // The new thread blocks on its first queue access until this lock is released, so it
        // starts with the text already queued.
        worker = std::thread([this] { runThread(this); });
    });
}

void* StatisticsManager::runThread(void* self) {
    static_cast<StatisticsManager*>(self)->run();
    return nullptr;
}

// The worker's loop, one event per round. It ends when the queue is empty or a stop is requested,
// and in both cases clears the flags under the queue's mutex so that addTask() knows to start
// another thread.
void StatisticsManager::run() {
    for (;;) {
        std::string text;
        const bool have = queue.locked([&](std::deque<std::string>& items) {
            if (items.empty() || stopping) {
                workerRunning = false;
                delivering = false;
                return false;
            }
            // Copied, not removed: the event keeps its place until it is delivered, so a stop
            // during the retries does not lose it.
            text = items.front();
            delivering = true;
            return true;
        });
        if (!have) return;
        // Each event begins again with the shortest pause, however long the previous one took.
        retryIndex = 0;
        while (!postRequest(text)) {
            const int gap = RETRY_GAPIES[retryIndex];
            engine::log("StatisticsManager: delivery failed, next try in %d s", gap);
            // False means a stop was requested. The event stays at the front and is the first one
            // the next worker posts.
            if (!waitUntil(engine::Clock::get().nowMillis() + gap * kMillisPerSecond)) {
                queue.locked([&](std::deque<std::string>&) {
                    workerRunning = false;
                    delivering = false;
                });
                return;
            }
            // Successive failures wait 30, 120, 600, 600 seconds and so on, as the index stays at
            // 2.
            if (retryIndex < kLastRetryIndex) ++retryIndex;
        }
        queue.locked([&](std::deque<std::string>& items) {
            // The front is still the text just posted, because addTask() and discardQueued() both
            // spare it while delivering is set.
            if (!items.empty()) items.pop_front();
            delivering = false;
        });
    }
}

bool StatisticsManager::waitUntil(long long dueMillis) {
    // wait_for() gives the mutex up while it sleeps, which lets stop() set the flag. An early
    // wake-up is harmless, as the loop checks the flag and the clock again.
    std::unique_lock<std::mutex> lock(waitMutex);
    while (!stopping) {
        if (engine::Clock::get().nowMillis() >= dueMillis) return true;
        wake.wait_for(lock, kClockPoll);
    }
    return false;
}

bool StatisticsManager::postRequest(const std::string& body) {
    HttpTransfer transfer(HttpTransfer::Profile::Statistics, url);
    transfer.setBody(body);
    const int res = transfer.perform();
    if (res != 0) engine::log("StatisticsManager: curl error, res:%d (%s)", res, HttpTransfer::describe(res));
    return res == 0;
}

void StatisticsManager::stop() {
    {
        // Setting the flag under waitMutex keeps it from falling between the worker's check and
        // its wait, where the notification would be missed.
        std::lock_guard<std::mutex> lock(waitMutex);
        stopping = true;
    }
    wake.notify_all();
    // Not under the queue's mutex: the worker takes it on its way out.
    std::thread ending;
    // The handle is moved out under the mutex because addTask() also joins and assigns it there;
    // afterwards only this call can join that thread.
    queue.locked([&](std::deque<std::string>&) { ending = std::move(worker); });
    if (ending.joinable()) ending.join();
    // Cleared only after the join. Earlier, the worker could miss the request and carry on; left
    // set, each later worker would end at once.
    stopping = false;
}

// Includes the event being delivered, since that one is removed only after success.
std::size_t StatisticsManager::getQueuedCount() const { return queue.size(); }

// With five events queued and the first being posted, one remains; with no delivery running, none
// do.
void StatisticsManager::discardQueued() {
    queue.locked([this](std::deque<std::string>& items) {
        // An event being delivered stays: the worker removes it when done.
        items.erase(items.begin() + (delivering && !items.empty() ? 1 : 0), items.end());
    });
}

// Stays true during the pause between two tries.
bool StatisticsManager::getIsWorkerRunning() const {
    return queue.locked([this](std::deque<std::string>&) { return workerRunning; });
}
