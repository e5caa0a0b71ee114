/*
 * Converts between numbers, text and Base64. The number formatting and the Base64 work are
 * delegated; only parseLong has logic of its own, checking the form of the text before it
 * converts.
 */
#include "framework/Utils/Utils.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/base/Base64.h"

std::string Utils::itoa(int value) { return std::to_string(value); }

std::string Utils::ltoa(long value) { return std::to_string(value); }

std::string Utils::Utf8ToBase64(const std::string& text) { return engine::Base64::encode(text); }

std::string Utils::base64ToUtf8(std::string_view text) {
    std::string out;
    engine::Base64::decode(text, out);  // a bad character ends the data; the bytes before it are the answer
    return out;
}

// On failure out keeps its former value, since it is written only after the last check.
bool Utils::parseLong(const std::string& text, long long& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // Empty and all-space text ends here, which also makes body[0] below a valid read.
    if (b == e) return false;
    std::string body = text.substr(b, e - b);
    size_t digits = (body[0] == '-' || body[0] == '+') ? 1 : 0;
    if (digits == body.size()) return false;
    for (size_t i = digits; i < body.size(); ++i) {
        // The cast matters because isdigit is undefined for negative char values. Text such as
        // "12.5" or "1e3" is refused here.
        if (!std::isdigit(static_cast<unsigned char>(body[i]))) return false;
    }
    // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
    // would otherwise look like a new one.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(body.c_str(), &end, 10);
    if (errno == ERANGE || end != body.c_str() + body.size()) return false;
    out = v;
    return true;
}
