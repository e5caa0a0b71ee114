#pragma once

#include "server/GameServerOptions.h"
#include "server/RecordedRequest.h"
#include "server/ScriptedAnswer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The reference game server: the batch endpoint "/bubble/index.php", friend photos under "/photo/", and the
// analytics endpoint on its own port. Stateful over SQLite; in scripted mode canned answers queued by tests
// take precedence, and every raw request is recorded. All members are thread-safe.
class GameServer {
public:
    explicit GameServer(GameServerOptions options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the store and starts listening; `port` 0 picks a free port (a non-zero `port` overrides the
    // options). Returns the batch port once both ports accept connections, or -1 (see lastError()).
    int start(int port = 0);
    void stop();
    bool isRunning() const;
    int port() const;
    int statsPort() const;
    std::string lastError() const;

    // Scripted answers: the batch endpoint's queue and the analytics endpoint's queue, oldest first.
    void enqueueScripted(ScriptedAnswer answer);
    void enqueueScriptedStats(ScriptedAnswer answer);
    std::size_t scriptedPending() const;

    // Raw requests of the batch/photo port and of the analytics port, in arrival order.
    std::vector<RecordedRequest> recordedRequests() const;
    std::vector<RecordedRequest> recordedEvents() const;
    void clearRecorded();

    // Stores the JPEG served at "/photo/<userId>".
    void setPhoto(const std::string& userId, const std::string& jpegBytes);
    // Replaces the wall clock (Unix seconds) used for rankings, days and gifts.
    void setClock(std::function<std::int64_t()> now);

    // Processes one batch body directly (no HTTP): the HTTP status and the answer body.
    std::pair<int, std::string> handleBatch(const std::string& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
