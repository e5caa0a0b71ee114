#include "platform/desktop/bridge/SqliteKeyValueStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/Log.h"

namespace {
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL)";
const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// Creates the file owner-only before SQLite opens it; SQLite gives its WAL and shared-memory files the same mode.
bool createOwnerOnlyFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        engine::log("SqliteKeyValueStore: \"%s\" failed: %s", sql, err ? err : "?");
        sqlite3_free(err);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& path) {
    if (!createOwnerOnlyFile(path)) {
        const int reason = errno;
        engine::log("SqliteKeyValueStore: cannot create %s: %s", path.c_str(), std::strerror(reason));
        return nullptr;
    }
    return openPath(path);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::openInMemory() {
    return openPath(":memory:");
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::openPath(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        engine::log("SqliteKeyValueStore: cannot open %s: %s", path.c_str(), db ? sqlite3_errmsg(db) : "?");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, path));
    if (!exec(db, "PRAGMA journal_mode=WAL") || !exec(db, "PRAGMA synchronous=NORMAL") || !exec(db, kSchema) ||
        !store->prepare()) {
        return nullptr;
    }
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* database, std::string p) : db(database), path(std::move(p)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    sqlite3_finalize(selectStmt);
    sqlite3_finalize(upsertStmt);
    sqlite3_finalize(deleteStmt);
    sqlite3_close(db);
}

bool SqliteKeyValueStore::prepare() {
    if (sqlite3_prepare_v2(db, kSelect, -1, &selectStmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, kUpsert, -1, &upsertStmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, kDelete, -1, &deleteStmt, nullptr) != SQLITE_OK) {
        engine::log("SqliteKeyValueStore: cannot prepare statements: %s", sqlite3_errmsg(db));
        return false;
    }
    return true;
}

std::optional<std::string> SqliteKeyValueStore::read(const std::string& key, char* typeOut) {
    if (auto known = cache.find(key); known != cache.end()) {
        if (!known->second) return std::nullopt;
        if (typeOut) *typeOut = known->second->type;
        return known->second->value;
    }
    sqlite3_reset(selectStmt);
    sqlite3_clear_bindings(selectStmt);
    sqlite3_bind_text(selectStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> result;
    int rc = sqlite3_step(selectStmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* type = sqlite3_column_text(selectStmt, 0);
        const unsigned char* value = sqlite3_column_text(selectStmt, 1);
        int len = sqlite3_column_bytes(selectStmt, 1);
        const char tag = (type && type[0]) ? static_cast<char>(type[0]) : 's';
        if (typeOut) *typeOut = tag;
        result = std::string(value ? reinterpret_cast<const char*>(value) : "", static_cast<size_t>(len));
        cache[key] = Stored{tag, *result};
    } else if (rc == SQLITE_DONE) {
        cache[key] = std::nullopt;
    } else {
        // Not remembered: the next read asks the file again.
        engine::log("SqliteKeyValueStore: read failed: %s", sqlite3_errmsg(db));
    }
    sqlite3_reset(selectStmt);
    return result;
}

bool SqliteKeyValueStore::write(const std::string& key, char type, const std::string& value) {
    sqlite3_reset(upsertStmt);
    sqlite3_clear_bindings(upsertStmt);
    char typeText[2] = {type, '\0'};
    sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsertStmt, 2, typeText, 1, SQLITE_TRANSIENT);
    sqlite3_bind_text(upsertStmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(upsertStmt);
    sqlite3_reset(upsertStmt);
    if (rc != SQLITE_DONE) {
        // The key is named, the value is not: it may be a secret.
        engine::log("SqliteKeyValueStore: write of \"%s\" failed: %s", key.c_str(), sqlite3_errmsg(db));
        // What the file holds now is read again rather than guessed.
        cache.erase(key);
        return false;
    }
    cache[key] = Stored{type, value};
    return true;
}

bool SqliteKeyValueStore::remove(const std::string& key) {
    sqlite3_reset(deleteStmt);
    sqlite3_clear_bindings(deleteStmt);
    sqlite3_bind_text(deleteStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(deleteStmt);
    sqlite3_reset(deleteStmt);
    if (rc != SQLITE_DONE) {
        cache.erase(key);
        return false;
    }
    cache[key] = std::nullopt;
    return true;
}
