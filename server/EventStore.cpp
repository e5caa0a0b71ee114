/*
 * Appends analytics events to a table and prints them back in id order, through statements
 * prepared on the caller's connection.
 */
#include "server/EventStore.h"

#include "server/StoreConnection.h"

#include <nlohmann/json.hpp>

bool EventStore::add(StoreConnection& db, std::int64_t received, const std::string& verdict, const std::string& body) {
    // A body of exactly 65536 bytes is still kept.
    if (body.size() > MAX_EVENT_BYTES) return false;
    auto* s = db.prepare("INSERT INTO analytics_events (received, verdict, body) VALUES (?1, ?2, ?3)");
    return s && s->bind(1, received).bind(2, verdict).bind(3, body).run();
}

long EventStore::print(StoreConnection& db, std::FILE* out) {
    auto* s = db.prepare("SELECT id, received, verdict, body FROM analytics_events ORDER BY id");
    if (!s) return -1;
    long n = 0;
    // step() returns false both at the end and on an error; failed() below tells them apart, so -1
    // can follow lines already written.
    while (s->step()) {
        nlohmann::ordered_json line;
        line["id"] = s->columnInt(0);
        line["received"] = s->columnInt(1);
        line["verdict"] = s->columnText(2);
        const std::string body = s->columnText(3);
        nlohmann::ordered_json event = nlohmann::ordered_json::parse(body, nullptr, false);
        // A body that is not JSON is shown as the text it was.
        if (event.is_discarded()) line["event"] = body;
        else line["event"] = std::move(event);
        // A stored body may hold invalid UTF-8; the replace handler substitutes such bytes where
        // dump() would otherwise throw.
        std::fprintf(out, "%s\n", line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
        ++n;
    }
    return s->failed() ? -1 : n;
}
