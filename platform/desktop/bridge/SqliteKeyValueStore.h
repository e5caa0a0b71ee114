#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// The key/value store of the desktop build: one table in an SQLite file. Every write is its own transaction in WAL
// mode, so a process killed after a write returns loses nothing (the commit is in the log before the call returns;
// only a power loss can take back the last commits, never corrupt the file). All SQL uses bound parameters.
// The file is created owner-only (0600) in an owner-only directory (0700). Not thread-safe; main thread only.
// Reads are answered from memory once a key has been read or written (the game reads its switches and wealth many
// times a frame); the file belongs to the one program that has it open, so the memory copy cannot go stale.
class SqliteKeyValueStore {
public:
    // Opens (creating when needed) the store at `path`; null with a log line when it cannot be opened.
    static std::unique_ptr<SqliteKeyValueStore> open(const std::string& path);
    // A store that lives in memory only and is gone with the object (a made-up profile that must not be kept).
    static std::unique_ptr<SqliteKeyValueStore> openInMemory();
    ~SqliteKeyValueStore();
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // Values are kept as text with a type tag ('b', 'i', 'f', 's'); a read of another type than was written
    // converts when the text allows it, else gives nothing.
    std::optional<std::string> read(const std::string& key, char* typeOut = nullptr);
    bool write(const std::string& key, char type, const std::string& value);
    bool remove(const std::string& key);

    const std::string& getPath() const { return path; }

private:
    SqliteKeyValueStore(sqlite3* db, std::string path);
    static std::unique_ptr<SqliteKeyValueStore> openPath(const std::string& path);
    bool prepare();

    // A stored value with its type tag; an empty optional in `cache` remembers that the key is absent.
    struct Stored {
        char type;
        std::string value;
    };

    sqlite3* db = nullptr;
    std::unordered_map<std::string, std::optional<Stored>> cache;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    std::string path;
};
