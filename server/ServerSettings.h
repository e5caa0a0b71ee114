#pragma once

#include <cstdint>
#include <string>

class StoreConnection;

// Server-wide settings kept in the store (table server_settings), so every server process on one store sees
// the same value: e.g. the clock fixed by scripted tests.
class ServerSettings {
public:
    static constexpr const char* TEST_CLOCK = "test_clock";  // Unix seconds set through "/_test/clock"

    // The value of `name`; false when it is not set or cannot be read.
    static bool get(StoreConnection& db, const char* name, std::string& value);
    static bool set(StoreConnection& db, const char* name, const std::string& value);
    static bool erase(StoreConnection& db, const char* name);
};
