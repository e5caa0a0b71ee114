/*
 * Runs SQL over one libpq connection and keeps the statements prepared on it for reuse. The
 * results of exec, prepare and PostgresStatement pass through note, which sets the row count,
 * error text and SQLSTATE that changes, lastError and mustRetry report. Prepared statements belong
 * to the server session, so the cache is emptied whenever that session ends.
 */
#include "server/PostgresConnection.h"

#include "server/ServerLog.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace {
void quiet(void*, const char*) {}  // notices such as "relation already exists, skipping"
}  // namespace

PostgresConnection::~PostgresConnection() {
    cache_.clear();
    if (conn_) PQfinish(conn_);
}

bool PostgresConnection::open(const std::string& target, std::string& error) {
    conn_ = PQconnectdb(target.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // libpq's message names the host and the reason, never the password.
        error = conn_ ? PQerrorMessage(conn_) : "out of memory";
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        // A failed handle stays in conn_, and the destructor frees it.
        return false;
    }
    PQsetNoticeProcessor(conn_, quiet, nullptr);
    return exec("SET client_min_messages = warning");
}

bool PostgresConnection::reopen() {
    if (!conn_) return false;
    // The new session doesn't know the old statement names. Clearing also destroys the statements,
    // so pointers from earlier prepare calls must not be used again.
    cache_.clear();
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) return false;
    ServerLog::line("store: connection to PostgreSQL made again");
    // Session settings are lost with the old session and have to be sent again.
    return exec("SET client_min_messages = warning");
}

bool PostgresConnection::note(pg_result* result) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        // PQcmdTuples gives text, which is empty for commands without a row count such as BEGIN;
        // those count as 0 changes.
        const char* n = PQcmdTuples(result);
        changes_ = n && *n ? std::strtoll(n, nullptr, 10) : 0;
        sqlState_.clear();
        return true;
    }
    // Errors raised by libpq itself, such as a lost connection, carry no SQLSTATE, so mustRetry is
    // false for them.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    sqlState_ = state ? state : "";
    error_ = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    while (!error_.empty() && (error_.back() == '\n' || error_.back() == ' ')) error_.pop_back();
    changes_ = 0;
    return false;
}

StoreStatement* PostgresConnection::prepare(const char* sql) {
    if (!conn_) return nullptr;
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        int parameters = 0;
        const std::string text = PostgresStatement::translate(sql, parameters);
        // Entries are never removed singly, so size + 1 is a free name: with two cached statements
        // the next is "s3".
        const std::string name = "s" + std::to_string(cache_.size() + 1);
        PGresult* r = PQprepare(conn_, name.c_str(), text.c_str(), parameters, nullptr);
        const bool ok = note(r);
        PQclear(r);
        if (!ok) {
            ServerLog::line("store: statement does not compile: %s: %s", error_.c_str(), sql);
            return nullptr;
        }
        it = cache_.emplace(sql, std::make_unique<PostgresStatement>(*this, name, parameters)).first;
    }
    // The same SQL text yields the same object, so a second prepare wipes the bindings and rows of
    // the first use.
    it->second->reset();
    return it->second.get();
}

bool PostgresConnection::exec(const char* sql) {
    if (!conn_) return false;
    PGresult* r = PQexec(conn_, sql);
    const bool ok = note(r);
    PQclear(r);
    return ok;
}

// Serialization failure and deadlock: the database undid the transaction so another could go on.
bool PostgresConnection::mustRetry() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }

bool PostgresConnection::healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }
