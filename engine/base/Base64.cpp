/*
 * Turns bytes into Base64 text and back through a single alphabet string. The encoder indexes that
 * string, and the decoder uses a 256-entry table built from it at compile time, so the two
 * directions stay in step. Both decode overloads run one template, which takes clean text in
 * groups of four and leaves the rest to a slower loop.
 */
#include "engine/base/Base64.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every byte's meaning to the decoder, looked up once per character: its sextet (0-63), or one of these.
constexpr int8_t kInvalid = -1;
constexpr int8_t kSpace = -2;    // " \t\n\v\f\r": skipped
constexpr int8_t kPadding = -3;  // '=': the end of the data

struct DecodeTable {
    int8_t value[256];
    // Order matters: entries start as invalid and the known characters then overwrite them. The
    // loop stops at 64, so the alphabet's terminating NUL stays invalid.
    constexpr DecodeTable() : value() {
        for (int c = 0; c < 256; ++c) value[c] = kInvalid;
        for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
        for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) value[c] = kSpace;
        value[static_cast<unsigned char>('=')] = kPadding;
    }
};

template <class Bytes>
bool decodeInto(std::string_view text, Bytes& out) {
    static constexpr DecodeTable table;
    // Whole groups of four alphabet characters go three bytes at a time into room made beforehand; whatever else
    // (spaces, padding, a bad character, a short tail) takes the character-by-character way below.
    const std::size_t start = out.size();
    // Room for the most the group loop can write: 10 characters hold two whole groups, so 6 bytes.
    // The tail loop appends its own.
    out.resize(start + text.size() / 4 * 3);
    std::size_t written = start;
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        const int a = table.value[static_cast<unsigned char>(text[i])];
        const int b = table.value[static_cast<unsigned char>(text[i + 1])];
        const int c = table.value[static_cast<unsigned char>(text[i + 2])];
        const int d = table.value[static_cast<unsigned char>(text[i + 3])];
        // The special codes are negative, and OR keeps a sign bit from any of the four, so one
        // test covers them. Nothing of the group is written yet, so the slow loop can start at its
        // first character.
        if ((a | b | c | d) < 0) break;
        // "TWFu" gives 19, 22, 5 and 46, which pack into 0x4D616E, the bytes of "Man".
        const uint32_t n = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
        out[written++] = static_cast<typename Bytes::value_type>(n >> 16);
        out[written++] = static_cast<typename Bytes::value_type>((n >> 8) & 0xFF);
        out[written++] = static_cast<typename Bytes::value_type>(n & 0xFF);
    }
    // Unused room must go before the tail loop calls push_back, or its bytes would land after a
    // run of zeros.
    out.resize(written);
    text.remove_prefix(i);
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : text) {
        const int v = table.value[c];
        if (v < 0) {
            if (v == kSpace) continue;
            return v == kPadding;
        }
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // A byte leaves as soon as eight bits are waiting. In "TWE=" W completes "M" and leaves 4
        // bits, E completes "a" and leaves 2, which are dropped at the padding.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<typename Bytes::value_type>((acc >> bits) & 0xFF));
        }
        acc &= (1u << bits) - 1;
    }
    return true;
}

}  // namespace

std::string Base64::encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // char may be signed; without the uint8_t casts a byte from 0x80 up would spread its sign
        // over the other bits.
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                     uint8_t(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // One byte fills a character and two bits of the next, the rest being zero: "M" becomes
    // "TQ==".
    if (rest == 1) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

bool Base64::decode(std::string_view text, std::string& out) { return decodeInto(text, out); }

bool Base64::decode(std::string_view text, std::vector<uint8_t>& out) { return decodeInto(text, out); }

}  // namespace engine
