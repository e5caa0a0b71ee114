#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// Typed reads of a command's request fields. The first bad field writes errno 422 and a text naming the
// field into the result; later reads then fail at once, so a handler checks ok() once after its reads.
class FieldReader {
public:
    static constexpr std::int64_t MAX_AMOUNT = 2147483647;

    FieldReader(const nlohmann::ordered_json& request, nlohmann::ordered_json& result) : request_(request), result_(result) {}

    bool integer(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out);
    bool optionalInteger(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out);
    bool text(const char* key, std::size_t maxBytes, std::string& out);
    bool optionalText(const char* key, std::size_t maxBytes, std::string& out);
    bool boolean(const char* key, bool& out);
    // A decimal account number given as a string (user ids travel as strings).
    bool accountId(const char* key, std::int64_t& out);
    // A row id (a gift, a friend request): a positive whole number, or a decimal string as the client sends it.
    bool recordId(const char* key, std::int64_t& out);
    // A balance: a whole number 0 … MAX_AMOUNT.
    bool amount(const char* key, std::int64_t& out) { return integer(key, 0, MAX_AMOUNT, out); }

    bool ok() const { return ok_; }
    bool has(const char* key) const { return request_.contains(key); }

private:
    bool fail(const char* key, const char* what);

    const nlohmann::ordered_json& request_;
    nlohmann::ordered_json& result_;
    bool ok_ = true;
};
