#pragma once

#include "server/GameServerOptions.h"

#include <cstdint>
#include <string>
#include <utility>

class SqliteDb;

// Turns one batch body into its answer: envelope checks, the session, one result per command in order
// (a lone "login" answered with its three results), each command atomic, never an exception out.
class BatchProcessor {
public:
    BatchProcessor(SqliteDb& db, const GameServerOptions& options) : db_(db), options_(options) {}

    // The HTTP status and the answer body.
    std::pair<int, std::string> process(const std::string& body, std::int64_t now);

private:
    SqliteDb& db_;
    const GameServerOptions& options_;
};
