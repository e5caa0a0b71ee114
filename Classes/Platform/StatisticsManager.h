#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Classes/Platform/ConcurrentQueue.h"

// Reports player events to the analytics endpoint: each event is one JSON object posted on its own. Events queue
// in memory; one worker delivers them in order and retries a failed delivery without end, after 30, 120 and then
// 600 s (read from the injectable engine clock). Nothing comes back; no game behaviour depends on delivery.
class StatisticsManager {
public:
    using Event = nlohmann::ordered_json;

    static StatisticsManager* getInstance();
    ~StatisticsManager();

    // Sets the endpoint URL (a URL on port 8888). Call at start-up, before events are raised.
    void init(const char* url);
    const std::string& getUrl() const { return url; }

    // Session events: the player's money as "cash", crystal as "gold".
    void onStart(const std::string& deviceId, const std::string& referer, int dataVersion, const std::string& userId,
                 bool isFacebook, int level, int cash, int gold);
    void onRegister(const std::string& deviceId, int dataVersion, const std::string& userId, bool isFacebook,
                    int level, int cash, int gold);
    void onBindFacebook(const std::string& deviceId, int dataVersion, const std::string& userId, bool isFacebook,
                        int level, int cash, int gold);
    void onLogoutFacebook(const std::string& deviceId, int dataVersion, const std::string& userId, bool isFacebook,
                          int level, int cash, int gold);
    // Game events: the common values, then the event's fields in their order on the wire.
    void onGetPlayerUpgrade(const std::string& deviceId, int dataVersion, const std::string& userId, bool isFacebook,
                            int level, int petId, int petLevel, int cash, int gold);
    void onGetPlayerHighScore(const std::string& deviceId, int dataVersion, const std::string& userId,
                              bool isFacebook, int level, int petId, int petLevel, int highScore, int cash, int gold);
    void onBuyBuffSpecial(const std::string& deviceId, int dataVersion, const std::string& userId, bool isFacebook,
                          int level, int itemId, bool useGold, int cash, int gold);
    // Items 1 ... 7 of the pre-round screen.
    void onBuyBuff(const std::string& deviceId, int dataVersion, const std::string& userId, bool isFacebook,
                   int level, const std::array<int, 7>& itemIds, const std::array<bool, 7>& useGold, int cash,
                   int gold);
    void onUpgradePet(const std::string& deviceId, int dataVersion, const std::string& userId, bool isFacebook,
                      int level, int petIndex, int petLevel, bool useGold, int cash, int gold);
    void onUnlockPet(const std::string& deviceId, int dataVersion, const std::string& userId, bool isFacebook,
                     int level, int petIndex, bool useGold, int cash, int gold);
    void onBuyBee(const std::string& deviceId, int dataVersion, const std::string& userId, bool isFacebook,
                  int level, int beeNum, bool useGold, int cash, int gold);
    // A consumed store purchase: the product, its item count and the price in cents come first.
    void onPaid(const std::string& productId, int productAmount, int paidMoney, const std::string& deviceId,
                const std::string& referer, int dataVersion, const std::string& userId, bool isFacebook, int level);

    // The members every event begins with.
    void genDeviceParams(Event& event);
    void genCommonParams(Event& event, const std::string& deviceId, const std::string& referer, int dataVersion,
                         const std::string& userId, bool isFacebook, int level);
    // Serialises the event and queues it; starts the worker when none runs.
    void addTask(const Event& event);

    // One delivery: true when libcurl reports success (any HTTP status counts).
    bool postRequest(const std::string& body);
    void run();
    static void* runThread(void* self);

    // Ends the worker: a waiting retry is abandoned at once, a delivery in progress ends within its time-outs.
    // Queued events stay; the next event starts a worker again. Also done at destruction, so the worker never
    // outlives the objects it uses.
    void stop();
    std::size_t getQueuedCount() const;
    // Forgets every queued event (tests).
    void discardQueued();
    bool getIsWorkerRunning() const;

    // Pauses after a failed delivery, in seconds.
    static const int RETRY_GAPIES[3];
    // Events kept waiting at most; a further one drops the oldest waiting event.
    static constexpr std::size_t MAX_QUEUED_EVENTS = 1000;
    static constexpr const char* PACKAGE_ID = "com.lumo.bubble";
    static const char* const DEFAULT_URL;

private:
    StatisticsManager();
    // Waits until the injected clock reaches `dueMillis`; false when stopped meanwhile.
    bool waitUntil(long long dueMillis);
    void addSessionEvent(const char* cmd, const std::string& deviceId, const std::string& referer, int dataVersion,
                         const std::string& userId, bool isFacebook, int level, int cash, int gold);

    mutable ConcurrentQueue<std::string> queue;
    // Under the queue's mutex.
    bool workerRunning = false;
    bool delivering = false;  // the front element is being delivered
    std::thread worker;
    int retryIndex = 0;
    std::string url;

    std::mutex waitMutex;
    std::condition_variable wake;
    std::atomic<bool> stopping{false};
};
