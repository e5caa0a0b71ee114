/*
 * Turns request and answer documents into masked log text of bounded length. A request arrives as
 * a JSON document and is masked and serialised directly. An answer arrives as raw bytes and first
 * passes the limit scan and the parse; if either rejects it, only its size is logged. Masking
 * works on a copy, so the caller's document stays unchanged.
 */
#include "Classes/Net/NetLog.h"

#include "Classes/Net/AnswerDocument.h"
#include "engine/platform/Log.h"

#include <array>
#include <string_view>

namespace {
constexpr std::size_t LOG_LIMIT = 16384;

// Whether the answer stays inside the reader's limits (nesting depth, number of values), found by one pass over
// the bytes without building anything: the masking copy and the serialiser recurse, so a deeper document must
// never reach them.
bool withinAnswerLimits(std::string_view body) {
    int depth = 0;
    std::size_t values = 0;
    bool inString = false, escaped = false, inScalar = false;
    for (char c : body) {
        // Brackets and commas inside a string are not structure, and an escaped quote does not end
        // the string.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        const bool scalarChar = c != '"' && c != '[' && c != ']' && c != '{' && c != '}' && c != ',' && c != ':' &&
                                c != ' ' && c != '\t' && c != '\n' && c != '\r';
        // Counts a run of scalar characters once, at its start: [12,true] gives 3 values, one for
        // the array and one for each scalar. Member names count too, so {"a":1} also gives 3.
        if (scalarChar && !inScalar) ++values;
        inScalar = scalarChar;
        if (c == '"') {
            inString = true;
            ++values;
        } else if (c == '[' || c == '{') {
            ++values;
            // A depth of exactly MAX_DEPTH still passes; only the next level is refused.
            if (++depth > AnswerDocument::MAX_DEPTH) return false;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take the depth below zero; the parse in responseText()
            // then rejects the body.
            --depth;
        }
        if (values > AnswerDocument::MAX_NODES) return false;
    }
    return true;
}

void maskInPlace(nlohmann::ordered_json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (NetLog::isSecretKey(it.key())) {
                // Replaces the whole value, even an object or array, so nothing beneath a secret
                // key is visited or kept.
                it.value() = "***";
            } else {
                maskInPlace(it.value());
            }
        }
    } else if (node.is_array()) {
        for (auto& element : node) maskInPlace(element);
    }
}
}  // namespace

bool NetLog::isSecretKey(const std::string& key) {
    // Names are compared exactly, including case, so each spelling needs its own entry.
    static constexpr std::array<std::string_view, 8> secrets = {"Password", "pwd",       "fb_token",   "sessionid",
                                                                "token",    "Signature", "SignedData", "checksum"};
    for (std::string_view s : secrets) {
        if (key == s) return true;
    }
    return false;
}

nlohmann::ordered_json NetLog::masked(const nlohmann::ordered_json& document) {
    nlohmann::ordered_json copy = document;
    maskInPlace(copy);
    return copy;
}

std::string NetLog::requestText(const nlohmann::ordered_json& envelope) {
    // The replace handler substitutes invalid UTF-8; with the default strict handler dump() would
    // throw.
    std::string text = masked(envelope).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.size() > LOG_LIMIT) text.resize(LOG_LIMIT - 1);
    return text;
}

std::string NetLog::responseText(const std::string& body) {
    if (!withinAnswerLimits(body)) return "<over the answer limits, " + std::to_string(body.size()) + " bytes>";
    // With exceptions turned off, malformed input yields a discarded value, which the next check
    // catches.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(body, nullptr, false);
    if (document.is_discarded()) return "<not JSON, " + std::to_string(body.size()) + " bytes>";
    std::string text = masked(document).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.size() > LOG_LIMIT) {
        // A cut text ends up 16374 + 3 = 16377 bytes long, below the limit.
        text.resize(LOG_LIMIT - 10);
        text += "...";
    }
    return text;
}

void NetLog::logRequest(const nlohmann::ordered_json& envelope) {
    engine::log("Request Command ----------------->");
    engine::log("m_commandNode:%s", requestText(envelope).c_str());
}

void NetLog::logResponse(const std::string& body) {
    engine::log("-----------------> Response Stream");
    engine::log("server response:%s", responseText(body).c_str());
}
