#pragma once

#include "server/StoreConnection.h"

#include <memory>
#include <string>

// The game store: where every account, session and record lives. `open` picks the backend from the target:
// a "postgresql://" or "postgres://" connection string opens a pool of PostgreSQL connections, anything else
// is an SQLite file ("" or ":memory:" a private in-memory store). Both create and migrate their schema.
class Store {
public:
    // A connection lent for one batch; given back when the lease ends.
    class Lease {
    public:
        Lease(Store* store, StoreConnection* connection) : store_(store), connection_(connection) {}
        Lease(Lease&& other) noexcept : store_(other.store_), connection_(other.connection_) { other.store_ = nullptr; }
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (store_) store_->giveBack(connection_);
        }
        explicit operator bool() const { return connection_ != nullptr; }
        StoreConnection& operator*() const { return *connection_; }
        StoreConnection* operator->() const { return connection_; }

    private:
        Store* store_;
        StoreConnection* connection_;
    };

    virtual ~Store() = default;

    // `poolSize` is the number of PostgreSQL connections (SQLite has one writer). Null with `error` set on
    // failure; `error` never holds the target's password.
    static std::unique_ptr<Store> open(const std::string& target, int poolSize, std::string& error);
    static bool isPostgresTarget(const std::string& target);
    // The target as it may be logged: a connection string without its password.
    static std::string redacted(const std::string& target);

    // Waits for a free connection; an empty lease when none can be had (the store is unreachable).
    virtual Lease acquire() = 0;

protected:
    virtual void giveBack(StoreConnection* connection) = 0;
};
