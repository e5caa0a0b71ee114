/*
 * Reads and range-checks request fields one by one, writing an output only when its field is good.
 * The readers share one flag that the first failure clears for the reader's lifetime.
 */
#include "server/FieldReader.h"

#include "server/CommandErrors.h"

bool FieldReader::fail(const char* key, const char* what) {
    // Only the first failure is written, so the result names the field that stopped the reading.
    if (ok_) CommandErrors::set(result_, CommandErrors::BAD_FIELD, std::string("field \"") + key + "\" " + what);
    ok_ = false;
    return false;
}

bool FieldReader::integer(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (!ok_) return false;
    auto it = request_.find(key);
    if (it == request_.end()) return fail(key, "is missing");
    if (it->is_number_integer()) {
        // Compared unsigned first, because 18446744073709551615 would turn into -1 as a signed
        // value. The cast needs hi to be non-negative.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(hi)) return fail(key, "is out of range");
        const std::int64_t v = it->get<std::int64_t>();
        if (v < lo || v > hi) return fail(key, "is out of range");
        out = v;
        return true;
    }
    return fail(key, "is not an integer");
}

bool FieldReader::optionalInteger(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (!ok_) return false;
    // Only absence is optional: a key present with null still goes through integer() and fails.
    return !request_.contains(key) || integer(key, lo, hi, out);
}

bool FieldReader::text(const char* key, std::size_t maxBytes, std::string& out) {
    if (!ok_) return false;
    auto it = request_.find(key);
    if (it == request_.end()) return fail(key, "is missing");
    if (!it->is_string()) return fail(key, "is not a string");
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > maxBytes) return fail(key, "is too long");
    out = s;
    return true;
}

bool FieldReader::optionalText(const char* key, std::size_t maxBytes, std::string& out) {
    if (!ok_) return false;
    return !request_.contains(key) || text(key, maxBytes, out);
}

bool FieldReader::boolean(const char* key, bool& out) {
    if (!ok_) return false;
    auto it = request_.find(key);
    if (it == request_.end()) return fail(key, "is missing");
    if (!it->is_boolean()) return fail(key, "is not a boolean");
    out = it->get<bool>();
    return true;
}

bool FieldReader::recordId(const char* key, std::int64_t& out) {
    auto it = request_.find(key);
    // Zero and negative numbers fall through to accountId(), which refuses them as not being
    // strings.
    if (ok_ && it != request_.end() && it->is_number_integer() && it->get<std::int64_t>() > 0) {
        out = it->get<std::int64_t>();
        return true;
    }
    return accountId(key, out);
}

bool FieldReader::accountId(const char* key, std::int64_t& out) {
    std::string s;
    // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so the loop below
    // needs no overflow check. Leading zeros are accepted: "0042" gives 42.
    if (!text(key, 18, s)) return false;
    if (s.empty()) return fail(key, "is empty");
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return fail(key, "is not an account number");
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}
