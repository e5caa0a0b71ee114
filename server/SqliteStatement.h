#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

// A prepared statement with bound parameters (never string-built SQL). Owned by SqliteDb's cache; a use
// starts with reset() (done by SqliteDb::prepare) and binds parameters by 1-based index.
class SqliteStatement {
public:
    explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bindBlob(int index, std::string_view bytes);
    SqliteStatement& bindNull(int index);

    // Advances; true while a row is available. A failure sets failed() and returns false.
    bool step();
    // Runs a statement that returns no rows; false on failure.
    bool run();

    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;
    bool columnIsNull(int column) const;

    bool failed() const { return failed_; }
    void reset();

private:
    sqlite3_stmt* stmt_;
    bool failed_ = false;
};
