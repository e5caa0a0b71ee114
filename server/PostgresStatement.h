#pragma once

#include "server/StoreStatement.h"

#include <optional>
#include <string>
#include <vector>

class PostgresConnection;
struct pg_result;

// A statement prepared on one PostgreSQL connection. The portable "?N" placeholders become "$N"; values travel
// as parameters (text, bytes for blobs), never inside the SQL. Owned by PostgresConnection's cache.
class PostgresStatement : public StoreStatement {
public:
    PostgresStatement(PostgresConnection& connection, std::string name, int parameters);
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

    // The SQL with "?N" turned into "$N" (quoted text left alone); `parameters` gets the highest N.
    static std::string translate(const char* sql, int& parameters);

    StoreStatement& bind(int index, std::int64_t value) override;
    StoreStatement& bind(int index, std::string_view text) override;
    StoreStatement& bindBlob(int index, std::string_view bytes) override;
    StoreStatement& bindNull(int index) override;

    bool step() override;
    bool run() override;

    std::int64_t columnInt(int column) const override;
    std::string columnText(int column) const override;
    std::string columnBlob(int column) const override;
    bool columnIsNull(int column) const override;

    bool failed() const override { return failed_; }
    void reset() override;

private:
    bool execute();
    void setParameter(int index, std::optional<std::string> value, bool binary);

    PostgresConnection& connection_;
    std::string name_;
    std::vector<std::optional<std::string>> values_;
    std::vector<int> binary_;
    pg_result* result_ = nullptr;
    int row_ = -1;
    bool executed_ = false;
    bool failed_ = false;
};
