/*
 * Draws bytes from libcrypto and writes them as hex or as a UUID; both text forms go through
 * bytes() and come out empty when it fails.
 */
#include "engine/base/SecureRandom.h"

#include <openssl/rand.h>

namespace engine {

namespace {
std::string toHex(const std::string& raw) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(raw.size() * 2);
    // Unsigned, so that c >> 4 stays within 0 to 15; a negative char would index before the table.
    for (unsigned char c : raw) {
        s.push_back(digits[c >> 4]);
        s.push_back(digits[c & 15]);
    }
    return s;
}
}  // namespace

bool SecureRandom::bytes(std::string& out, std::size_t size) {
    out.assign(size, '\0');
    if (size > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(size)) != 1) {
        out.clear();
        return false;
    }
    return true;
}

std::string SecureRandom::hex(std::size_t size) {
    std::string raw;
    return bytes(raw, size) ? toHex(raw) : "";
}

std::string SecureRandom::uuidV4() {
    std::string raw;
    if (!bytes(raw, 16)) return "";
    // Replaces the top four bits and keeps the low four: 0xab becomes 0x4b.
    raw[6] = static_cast<char>((raw[6] & 0x0f) | 0x40);  // version 4
    raw[8] = static_cast<char>((raw[8] & 0x3f) | 0x80);  // variant 1
    const std::string h = toHex(raw);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

}  // namespace engine
