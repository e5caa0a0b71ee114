/*
 * Parses an event body without exceptions and compares its checksum, exactly and case-sensitively,
 * with text built from its own fields and the key.
 */
#include "server/EventChecker.h"

#include <nlohmann/json.hpp>

EventChecker::Verdict EventChecker::check(const std::string& body, const std::string& key) {
    const auto event = nlohmann::json::parse(body, nullptr, false);
    if (event.is_discarded() || !event.is_object()) return Verdict::NotJson;
    // A missing or non-string field adds nothing to the expected text.
    auto text = [&](const char* k) {
        auto it = event.find(k);
        return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto it = event.find("checksum");
    if (it == event.end() || !it->is_string()) return Verdict::BadChecksum;
    const std::string expected = text("pkg") + text("imei") + text("android_id") + key;
    return it->get<std::string>() == expected ? Verdict::Valid : Verdict::BadChecksum;
}
