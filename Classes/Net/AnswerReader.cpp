/*
 * Reads members of a parsed answer leniently, accepting a number sent as a string or a boolean
 * sent as a number. Integer, boolean and errno reads share toInt, while the text reads share
 * textOf. A missing or unusable member gives the caller's fallback or an empty result instead of
 * an error.
 */
#include "Classes/Net/AnswerReader.h"

#include "framework/Utils/Utils.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {
bool fromDouble(double d, int& out) {
    // The range is checked before the cast, since converting an infinity, a NaN or an oversized
    // double to int is undefined. Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(d) || d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) return false;
    out = static_cast<int>(d);
    return true;
}

bool fromText(std::string_view s, int& out) {
    if (s.empty()) return false;
    long long v = 0;
    // The whole text must be a number: "12" passes here, "12.7" stops at the point and is read
    // again as a double to give 12, and "12a" or " 12" fails both ways.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && p == s.data() + s.size()) {
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    double d = 0;
    auto [q, ed] = std::from_chars(s.data(), s.data() + s.size(), d);
    return ed == std::errc() && q == s.data() + s.size() && fromDouble(d, out);
}
}  // namespace

bool AnswerReader::toInt(const AnswerValue& v, int& out) {
    switch (v.type()) {
    case AnswerValue::Type::Number:
        if (v.isInteger()) {
            const int64_t n = v.asInteger();
            if (n < INT_MIN || n > INT_MAX) return false;
            out = static_cast<int>(n);
            return true;
        }
        return fromDouble(v.asDouble(), out);
    case AnswerValue::Type::String: return fromText(v.text(), out);
    case AnswerValue::Type::Bool: out = v.asBool() ? 1 : 0; return true;
    default: return false;
    }
}

int AnswerReader::optInt(const AnswerValue& node, std::string_view key, int fallback) {
    int out = fallback;
    return toInt(node.find(key), out) ? out : fallback;
}

bool AnswerReader::optBool(const AnswerValue& node, std::string_view key, bool fallback) {
    const AnswerValue v = node.find(key);
    if (v.isBool()) return v.asBool();
    if (v.isString()) {
        if (v.text() == "true") return true;
        if (v.text() == "false") return false;
    }
    int n = 0;
    // Numbers pass through int first, so 2 and "2" are true, but 0.5 is cut to 0 and reads as
    // false.
    if ((v.isNumber() || v.isString()) && toInt(v, n)) return n != 0;
    return fallback;
}

std::string_view AnswerReader::textOf(const AnswerValue& v) {
    switch (v.type()) {
    case AnswerValue::Type::String:
    case AnswerValue::Type::Number: return v.text();
    case AnswerValue::Type::Bool: return v.asBool() ? "true" : "false";
    default: return {};
    }
}

std::string AnswerReader::optString(const AnswerValue& node, std::string_view key) {
    return std::string(textOf(node.find(key)));
}

AnswerValue AnswerReader::optArray(const AnswerValue& node, std::string_view key) {
    const AnswerValue v = node.find(key);
    return v.isArray() ? v : AnswerValue();
}

AnswerValue AnswerReader::optNode(const AnswerValue& node, std::string_view key) {
    const AnswerValue v = node.find(key);
    return (v.isArray() || v.isObject()) ? v : AnswerValue();
}

bool AnswerReader::optExist(const AnswerValue& node, std::string_view key) { return node.find(key).exists(); }

std::string AnswerReader::optBase64String(const AnswerValue& node, std::string_view key) {
    return Utils::base64ToUtf8(textOf(node.find(key)));
}

int AnswerReader::optErrno(const AnswerValue& node) {
    const AnswerValue v = node.find("errno");
    // An absent or null errno counts as 0, but one that cannot be read, such as "abc", gives -1 so
    // that it is not mistaken for 0.
    if (!v.exists() || v.isNull()) return 0;
    int out = 0;
    return toInt(v, out) ? out : -1;
}
