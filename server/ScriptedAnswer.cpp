/*
 * Turns a JSON text into a ScriptedAnswer, checking every field before assigning one, so a refused
 * body leaves `out` untouched.
 */
#include "server/ScriptedAnswer.h"

#include <nlohmann/json.hpp>

#include <cstdint>

using json = nlohmann::ordered_json;

bool ScriptedAnswer::parse(const std::string& body, ScriptedAnswer& out) {
    const json j = json::parse(body, nullptr, false);
    if (!j.is_object()) return false;
    // Absent keys are fine, but a present key of the wrong type, null included, is refused here
    // because value() would throw on it.
    if (j.contains("body") && !j["body"].is_string()) return false;
    if (j.contains("status") && !j["status"].is_number_integer()) return false;
    if (j.contains("delay_ms") && !j["delay_ms"].is_number_integer()) return false;
    if (j.contains("gzip") && !j["gzip"].is_boolean()) return false;
    if (j.contains("close") && !j["close"].is_boolean()) return false;
    if (j.contains("when") && !j["when"].is_string()) return false;
    // Read wide, then range-checked, so a huge number cannot wrap into an accepted one.
    const std::int64_t status = j.value("status", std::int64_t(200)), delay = j.value("delay_ms", std::int64_t(0));
    if (status < 100 || status > 599 || delay < 0 || delay > 60000) return false;
    // Absent keys overwrite old contents with defaults, so a reused `out` keeps nothing but its
    // contentType.
    out.body = j.value("body", std::string());
    out.status = static_cast<int>(status);
    out.delayMs = static_cast<int>(delay);
    out.gzip = j.value("gzip", false);
    out.closeWithoutAnswer = j.value("close", false);
    out.when = j.value("when", std::string());
    return true;
}
