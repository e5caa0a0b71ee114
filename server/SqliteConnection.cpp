#include "server/SqliteConnection.h"

#include "server/ServerLog.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

SqliteConnection::~SqliteConnection() { close(); }

bool SqliteConnection::open(const std::string& path, std::string& error) {
    close();
    const std::string target = path.empty() ? std::string(":memory:") : path;
    const bool created = target != ":memory:" && ::access(target.c_str(), F_OK) != 0;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(target.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    // A new store holds password digests and sessions: readable by its owner only.
    if (created) ::chmod(target.c_str(), 0600);
    return true;
}

void SqliteConnection::close() {
    cache_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteConnection::exec(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

StoreStatement* SqliteConnection::prepare(const char* sql) {
    if (!db_) return nullptr;
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            ServerLog::line("store: statement does not compile: %s: %s", sqlite3_errmsg(db_), sql);
            return nullptr;
        }
        it = cache_.emplace(sql, std::make_unique<SqliteStatement>(stmt)).first;
    }
    it->second->reset();
    return it->second.get();
}

std::int64_t SqliteConnection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

std::string SqliteConnection::lastError() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }
