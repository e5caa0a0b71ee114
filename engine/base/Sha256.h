#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace engine {

// SHA-256 through OpenSSL's libcrypto, whole or incremental. The game derives the desktop device id with it (so the
// machine id itself never leaves the machine); the server hashes salted passwords and session tokens.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(const void* data, std::size_t size);
    void update(std::string_view text) { update(text.data(), text.size()); }
    // The digest of everything updated so far; the object starts over afterwards.
    Digest finish();

    static Digest hash(std::string_view data);
    static std::string toHex(const Digest& digest);
    // 64 lower-case hex digits.
    static std::string hex(std::string_view data) { return toHex(hash(data)); }

private:
    evp_md_ctx_st* ctx;
};

}  // namespace engine
