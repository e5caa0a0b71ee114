/*
 * Lends pooled connections: acquire takes one out or waits until one is free, and giveBack returns
 * it and wakes one waiter. connections_ owns them, while free_ lists those not lent and is guarded
 * by mutex_.
 */
#include "server/PostgresStore.h"

#include "server/StoreSchema.h"

bool PostgresStore::open(const std::string& target, int poolSize, std::string& error) {
    for (int i = 0; i < (poolSize > 0 ? poolSize : 1); ++i) {
        auto c = std::make_unique<PostgresConnection>();
        if (!c->open(target, error)) return false;
        // Only the first connection brings the schema up to date, before the others are opened.
        if (i == 0 && !StoreSchema::migrate(*c, error)) return false;
        free_.push_back(c.get());
        connections_.push_back(std::move(c));
    }
    return true;
}

Store::Lease PostgresStore::acquire() {
    PostgresConnection* c = nullptr;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        available_.wait(lock, [this] { return !free_.empty(); });
        c = free_.back();
        free_.pop_back();
    }
    // A connection the server lost (a database restart) is made again before it is lent.
    if (!c->healthy() && !c->reopen()) {
        // The broken connection goes back into the pool, so a later acquire can try again; this
        // caller gets an empty lease.
        giveBack(c);
        return Lease(nullptr, nullptr);
    }
    return Lease(this, c);
}

void PostgresStore::giveBack(StoreConnection* connection) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(static_cast<PostgresConnection*>(connection));
    }
    available_.notify_one();
}
