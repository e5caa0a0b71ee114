/*
 * Implements the lenient reads on a parsed property-list node. The factories fill several views of
 * a number at once, so asDouble can read integers, reals and booleans from the same field, and
 * asFloat and asInt build on it and then clamp. A type that cannot be converted yields the
 * caller's fallback.
 */
#include "engine/textures/PlistValue.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {
// Accepts a leading number and ignores what follows, so "12px" gives 12. errno is cleared first
// because strtod sets it only on error; `out` is untouched on failure.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(d)) return false;
    out = d;
    return true;
}
}  // namespace

// Casting a double outside the int64_t range is undefined, so the limits sit just below 2^63
// (about 9.223e18). In between, the integer view truncates towards zero: 2.9 gives 2.
PlistValue PlistValue::makeReal(double d) {
    PlistValue v;
    v.type = Type::Real;
    v.real = std::isfinite(d) ? d : 0.0;
    if (v.real >= 9.2e18) v.integer = INT64_MAX;
    else if (v.real <= -9.2e18) v.integer = INT64_MIN;
    else v.integer = static_cast<int64_t>(v.real);
    return v;
}

// The limit is slightly below the largest float, which keeps the narrowing cast in range.
float PlistValue::asFloat(float fallback) const {
    double d = asDouble(static_cast<double>(fallback));
    if (d > 3.4e38) return 3.4e38f;
    if (d < -3.4e38) return -3.4e38f;
    return static_cast<float>(d);
}

// Never inserts, and returns a shared null for a missing key or a non-dictionary, so chains such
// as root["metadata"]["format"] need no checks. A found member is returned by reference and lives
// only as long as its tree.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    static const PlistValue null;
    if (type != Type::Dict) return null;
    auto it = dict.find(key);
    return it == dict.end() ? null : it->second;
}

// Reals are printed with six decimals, so 0.5 reads as "0.500000".
std::string PlistValue::asString(const std::string& fallback) const {
    switch (type) {
        case Type::String: return text;
        case Type::Integer: return std::to_string(integer);
        case Type::Real: return std::to_string(real);
        case Type::Bool: return boolean ? "true" : "false";
        default: return fallback;
    }
}

double PlistValue::asDouble(double fallback) const {
    switch (type) {
        case Type::Integer:
        case Type::Real:
        case Type::Bool: return real;
        case Type::String: {
            double d;
            return parseNumber(text, d) ? d : fallback;
        }
        default: return fallback;
    }
}

// Fractions are cut towards zero and large values saturate: 3000000000 gives 2147483647.
int PlistValue::asInt(int fallback) const {
    double d = asDouble(static_cast<double>(fallback));
    if (type == Type::Integer) d = static_cast<double>(integer);
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(d);
}

bool PlistValue::asBool(bool fallback) const {
    switch (type) {
        case Type::Bool: return boolean;
        case Type::Integer: return integer != 0;
        case Type::Real: return real != 0.0;
        // Matching is exact and case-sensitive; "True" or "yes" gives the fallback.
        case Type::String:
            if (text == "true" || text == "YES" || text == "1") return true;
            if (text == "false" || text == "NO" || text == "0") return false;
            return fallback;
        default: return fallback;
    }
}

}  // namespace engine
