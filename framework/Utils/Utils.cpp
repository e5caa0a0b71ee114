#include "framework/Utils/Utils.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Utils::itoa(int value) { return std::to_string(value); }

std::string Utils::ltoa(long value) { return std::to_string(value); }

std::string Utils::Utf8ToBase64(const std::string& text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        uint32_t n = (uint32_t(uint8_t(text[i])) << 16) | (uint32_t(uint8_t(text[i + 1])) << 8) | uint8_t(text[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = text.size() - i;
    if (rest == 1) {
        uint32_t n = uint32_t(uint8_t(text[i])) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t n = (uint32_t(uint8_t(text[i])) << 16) | (uint32_t(uint8_t(text[i + 1])) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Utils::base64ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : text) {
        if (std::isspace(c)) continue;
        int v = sextet(c);
        if (v < 0) break;  // padding or a character outside the alphabet ends the data
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
        acc &= (1u << bits) - 1;
    }
    return out;
}

bool Utils::parseLong(const std::string& text, long long& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return false;
    std::string body = text.substr(b, e - b);
    size_t digits = (body[0] == '-' || body[0] == '+') ? 1 : 0;
    if (digits == body.size()) return false;
    for (size_t i = digits; i < body.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(body[i]))) return false;
    }
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(body.c_str(), &end, 10);
    if (errno == ERANGE || end != body.c_str() + body.size()) return false;
    out = v;
    return true;
}
