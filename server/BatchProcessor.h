#pragma once

#include "server/GameServerOptions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>

class Store;
class StoreConnection;

// Turns one batch body into its answer: envelope checks, the session, one result per command in order
// (a lone "login" answered with its three results), each command atomic, never an exception out.
class BatchProcessor {
public:
    explicit BatchProcessor(const GameServerOptions& options) : options_(options) {}

    // The HTTP status and the answer body. The batch is one transaction on a connection of `store`; one the
    // database gave up for concurrency's sake runs again from the start.
    std::pair<int, std::string> process(Store& store, const std::string& body, std::int64_t now);

private:
    enum class Outcome { Done, Retry };
    Outcome run(StoreConnection& db, const nlohmann::ordered_json& envelope, std::int64_t now,
                std::pair<int, std::string>& answer);

    const GameServerOptions& options_;
};
