#pragma once

#include "server/StoreStatement.h"

struct sqlite3_stmt;

// A prepared SQLite statement. Owned by SqliteConnection's cache.
class SqliteStatement : public StoreStatement {
public:
    explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    StoreStatement& bind(int index, std::int64_t value) override;
    StoreStatement& bind(int index, std::string_view text) override;
    StoreStatement& bindBlob(int index, std::string_view bytes) override;
    StoreStatement& bindNull(int index) override;

    bool step() override;
    bool run() override;

    std::int64_t columnInt(int column) const override;
    std::string columnText(int column) const override;
    std::string columnBlob(int column) const override { return columnText(column); }
    bool columnIsNull(int column) const override;

    bool failed() const override { return failed_; }
    void reset() override;

private:
    sqlite3_stmt* stmt_;
    bool failed_ = false;
};
