#pragma once

#include "server/SqliteConnection.h"
#include "server/Store.h"

#include <mutex>

// The SQLite store: one file, one connection, one writer; batches take turns.
class SqliteStore : public Store {
public:
    bool open(const std::string& path, std::string& error);
    Lease acquire() override;

protected:
    void giveBack(StoreConnection* connection) override;

private:
    SqliteConnection connection_;
    std::mutex turn_;
};
