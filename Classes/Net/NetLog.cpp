#include "Classes/Net/NetLog.h"

#include "engine/platform/Log.h"

#include <array>
#include <string_view>

namespace {
constexpr std::size_t LOG_LIMIT = 16384;

void maskInPlace(nlohmann::ordered_json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (NetLog::isSecretKey(it.key())) {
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
    std::string text = masked(envelope).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.size() > LOG_LIMIT) text.resize(LOG_LIMIT - 1);
    return text;
}

std::string NetLog::responseText(const std::string& body) {
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(body, nullptr, false);
    if (document.is_discarded()) return "<not JSON, " + std::to_string(body.size()) + " bytes>";
    std::string text = masked(document).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.size() > LOG_LIMIT) {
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
