#pragma once

#include "server/PostgresConnection.h"
#include "server/Store.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// The PostgreSQL store: a pool of connections of a set size; batches run side by side, each on its own
// connection and in its own transaction. Several server processes may share one database.
class PostgresStore : public Store {
public:
    bool open(const std::string& target, int poolSize, std::string& error);
    Lease acquire() override;

protected:
    void giveBack(StoreConnection* connection) override;

private:
    std::vector<std::unique_ptr<PostgresConnection>> connections_;
    std::vector<PostgresConnection*> free_;
    std::mutex mutex_;
    std::condition_variable available_;
};
