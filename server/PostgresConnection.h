#pragma once

#include "server/PostgresStatement.h"
#include "server/StoreConnection.h"

#include <map>
#include <memory>
#include <string>

struct pg_conn;
struct pg_result;

// One PostgreSQL connection (libpq) with its prepared statements. Used by one batch at a time.
class PostgresConnection : public StoreConnection {
public:
    PostgresConnection() = default;
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Connects with a libpq connection string; `error` never holds its password.
    bool open(const std::string& target, std::string& error);
    // Connects again after the connection was lost; the prepared statements are made anew.
    bool reopen();

    Dialect dialect() const override { return Dialect::Postgres; }
    StoreStatement* prepare(const char* sql) override;
    bool exec(const char* sql) override;
    std::int64_t changes() const override { return changes_; }
    std::string lastError() const override { return error_; }
    bool begin() override { return exec("BEGIN ISOLATION LEVEL READ COMMITTED"); }
    bool mustRetry() const override;
    bool healthy() const override;

    pg_conn* handle() const { return conn_; }
    // Records the outcome of a statement: its row count, or its failure. True when it succeeded.
    bool note(pg_result* result);

private:
    pg_conn* conn_ = nullptr;
    std::map<std::string, std::unique_ptr<PostgresStatement>> cache_;
    std::int64_t changes_ = 0;
    std::string error_, sqlState_;
};
