#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class StoreConnection;

// The analytics events the statistics port received, kept in the store with the time and the checker's verdict.
class EventStore {
public:
    // Bodies longer than this are not kept (an event is a few hundred bytes).
    static constexpr std::size_t MAX_EVENT_BYTES = 64 * 1024;

    static bool add(StoreConnection& db, std::int64_t received, const std::string& verdict, const std::string& body);
    // Writes every stored event as one JSON line {"id","received","verdict","event"}, oldest first; the number
    // written, or -1 when the store cannot be read.
    static long print(StoreConnection& db, std::FILE* out);
};
