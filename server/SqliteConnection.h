#pragma once

#include "server/SqliteStatement.h"
#include "server/StoreConnection.h"

#include <map>
#include <memory>
#include <string>

struct sqlite3;

// One SQLite connection with a cache of prepared statements. Not thread-safe: SqliteStore serialises use.
class SqliteConnection : public StoreConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens (creating) the file; "" or ":memory:" opens a private in-memory store.
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    Dialect dialect() const override { return Dialect::Sqlite; }
    StoreStatement* prepare(const char* sql) override;
    bool exec(const char* sql) override;
    std::int64_t changes() const override;
    std::string lastError() const override;
    bool begin() override { return exec("BEGIN IMMEDIATE"); }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>> cache_;
};
