#pragma once

#include "server/SqliteStatement.h"

#include <map>
#include <memory>
#include <string>

struct sqlite3;

// One SQLite connection with a cache of prepared statements. Not thread-safe: the caller serialises use.
class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Opens (creating) the file; "" or ":memory:" opens a private in-memory store.
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs fixed SQL text (schema, pragmas, transactions); never used with outside input.
    bool exec(const char* sql);
    // The cached statement for `sql`, reset and cleared; null when it does not compile.
    SqliteStatement* prepare(const char* sql);

    std::int64_t lastInsertId() const;
    int changes() const;
    std::string lastError() const;

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>> cache_;
};
