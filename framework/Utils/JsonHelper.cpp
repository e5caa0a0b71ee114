/*
 * Looks up members of parsed JSON and falls back when a value is unusable. A typed getter finds
 * the key with member, then converts the value, and failure at either step ends in a default. The
 * node getters return references, either into the caller's document or to a static empty value, so
 * lookups can be chained without a check in between.
 */
#include "framework/Utils/JsonHelper.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/Utils/Utils.h"

using nlohmann::json;

namespace {
const json& emptyNode() {
    static const json node;
    return node;
}

const json& emptyArray() {
    static const json node = json::array();
    return node;
}

// The pointer refers into node, so it is valid only while that document lives unchanged. Null
// covers both a missing key and a node that is not an object.
const json* member(const json& node, const std::string& key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    return &*it;
}

// The member as a whole number when it is one (or a decimal integer text); false otherwise.
bool asInteger(const json& v, long long& out) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<unsigned long long>();
            // An unsigned value above 9223372036854775807 has no long long form; it is refused
            // rather than turned negative by the cast.
            if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
            out = static_cast<long long>(u);
        } else {
            out = v.get<long long>();
        }
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Casting a double outside the range of long long is undefined, so the bound sits just
        // inside 2^63 (about 9.223e18). What passes is cut toward zero: 2.9 gives 2 and -2.9 gives
        // -2.
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return false;
        out = static_cast<long long>(d);
        return true;
    }
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    if (v.is_string()) return Utils::parseLong(v.get_ref<const std::string&>(), out);
    return false;
}

bool asDouble(const json& v, double& out) {
    if (v.is_number()) {
        out = v.get<double>();
        return true;
    }
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1.0 : 0.0;
        return true;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return false;
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // The end check refuses text with a tail such as "12abc"; isfinite refuses "inf", "nan"
        // and an overflow such as "1e999".
        if (end != s.c_str() + s.size() || !std::isfinite(d)) return false;
        out = d;
        return true;
    }
    return false;
}

template <typename T>
T clampTo(long long v) {
    if (v < static_cast<long long>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v > static_cast<long long>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}
}  // namespace

int JsonHelper::optInt(const json& node, const std::string& key, int defaultValue) {
    const json* v = member(node, key);
    long long n = 0;
    if (!v || !asInteger(*v, n)) return defaultValue;
    // Out-of-range values stop at the limit: with a 32-bit int, 3000000000 gives 2147483647.
    return clampTo<int>(n);
}

long JsonHelper::optLong(const json& node, const std::string& key, long defaultValue) {
    const json* v = member(node, key);
    long long n = 0;
    if (!v || !asInteger(*v, n)) return defaultValue;
    return clampTo<long>(n);
}

bool JsonHelper::optBool(const json& node, const std::string& key, bool defaultValue) {
    const json* v = member(node, key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    long long n = 0;
    // Text such as "1" also arrives here and reads as true, while "yes" fails to parse and gives
    // the default. A float is cut first, so 0.5 is false.
    if (asInteger(*v, n)) return n != 0;
    return defaultValue;
}

float JsonHelper::optFloat(const json& node, const std::string& key, float defaultValue) {
    const json* v = member(node, key);
    double d = 0;
    if (!v || !asDouble(*v, d)) return defaultValue;
    return static_cast<float>(d);
}

std::string JsonHelper::optString(const json& node, const std::string& key) {
    const json* v = member(node, key);
    if (!v || v->is_null()) return "";
    // dump() would put quotes around a string, so text is taken with get instead.
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number() || v->is_boolean()) return v->dump();
    return "";
}

const json& JsonHelper::optNode(const json& node, const std::string& key) {
    const json* v = member(node, key);
    return v ? *v : emptyNode();
}

const json& JsonHelper::optArray(const json& node, const std::string& key) {
    const json* v = member(node, key);
    return (v && v->is_array()) ? *v : emptyArray();
}

// A member whose value is null still counts as existing.
bool JsonHelper::optExist(const json& node, const std::string& key) { return member(node, key) != nullptr; }

const json& JsonHelper::optFirstJSONNode(const json& node) {
    // nlohmann::json keeps object keys sorted, so for an object this is the smallest key, not the
    // first one written: {"b":1,"a":2} gives 2.
    if ((node.is_object() || node.is_array()) && !node.empty()) return *node.begin();
    return emptyNode();
}
