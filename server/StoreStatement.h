#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A prepared statement of a store connection: parameters bound by 1-based index (never SQL built from input),
// rows read one at a time. Owned by its connection's cache; StoreConnection::prepare hands it out reset.
class StoreStatement {
public:
    virtual ~StoreStatement() = default;

    virtual StoreStatement& bind(int index, std::int64_t value) = 0;
    virtual StoreStatement& bind(int index, std::string_view text) = 0;
    virtual StoreStatement& bindBlob(int index, std::string_view bytes) = 0;
    virtual StoreStatement& bindNull(int index) = 0;

    // Advances; true while a row is available. A failure sets failed() and returns false.
    virtual bool step() = 0;
    // Runs a statement whose rows are not read; false on failure. StoreConnection::changes() tells the rows
    // it inserted, updated or deleted.
    virtual bool run() = 0;

    // Columns of the current row, 0-based. A boolean column reads as 1 / 0.
    virtual std::int64_t columnInt(int column) const = 0;
    virtual std::string columnText(int column) const = 0;
    virtual std::string columnBlob(int column) const = 0;
    virtual bool columnIsNull(int column) const = 0;

    virtual bool failed() const = 0;
    // Ends the current use (the rows not read are dropped) and clears the bindings.
    virtual void reset() = 0;
};
