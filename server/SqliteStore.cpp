#include "server/SqliteStore.h"

#include "server/StoreSchema.h"

bool SqliteStore::open(const std::string& path, std::string& error) {
    if (!connection_.open(path, error)) return false;
    // WAL with NORMAL sync keeps a commit per batch cheap while staying crash-safe for the database file.
    connection_.exec("PRAGMA journal_mode=WAL");
    connection_.exec("PRAGMA synchronous=NORMAL");
    connection_.exec("PRAGMA foreign_keys=ON");
    if (!StoreSchema::migrate(connection_, error)) {
        connection_.close();
        return false;
    }
    return true;
}

Store::Lease SqliteStore::acquire() {
    turn_.lock();
    return Lease(this, &connection_);
}

void SqliteStore::giveBack(StoreConnection*) { turn_.unlock(); }
