#pragma once

#include "server/StoreStatement.h"

#include <cstdint>
#include <string>

// One connection of the game store, used by one batch at a time. SQL is written once for both backends in
// their common dialect: "?1", "?2" … placeholders, ON CONFLICT instead of INSERT OR IGNORE, RETURNING for new
// ids, CASE instead of the two-argument MIN / MAX, and each placeholder used with one type only.
class StoreConnection {
public:
    enum class Dialect { Sqlite, Postgres };

    virtual ~StoreConnection() = default;

    virtual Dialect dialect() const = 0;
    // The cached statement for `sql` (fixed text, never outside input), reset; null when it does not compile.
    virtual StoreStatement* prepare(const char* sql) = 0;
    // Runs fixed SQL text without parameters (schema, savepoints); never used with outside input.
    virtual bool exec(const char* sql) = 0;
    // Rows inserted, updated or deleted by the last statement run.
    virtual std::int64_t changes() const = 0;
    virtual std::string lastError() const = 0;

    // One transaction per batch: SQLite takes the write lock at once; PostgreSQL runs READ COMMITTED, so the
    // rules that matter are kept by constraints and conditional updates (see docs/server.md).
    virtual bool begin() = 0;
    bool commit() { return exec("COMMIT"); }
    bool rollback() { return exec("ROLLBACK"); }

    // True when the last failure was the database giving up on the transaction for concurrency's sake
    // (deadlock, serialization): the whole batch is then run again.
    virtual bool mustRetry() const { return false; }
    // False once the connection is lost; the pool then opens a new one.
    virtual bool healthy() const { return true; }
};
