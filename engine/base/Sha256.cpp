/*
 * Runs SHA-256 on one libcrypto context, owned from construction to destruction: update() feeds it
 * and finish() reads the result, while hash() does both on a local object.
 */
#include "engine/base/Sha256.h"

#include <openssl/evp.h>

namespace engine {

Sha256::Sha256() : ctx(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr); }

Sha256::~Sha256() { EVP_MD_CTX_free(ctx); }

void Sha256::update(const void* data, std::size_t size) { EVP_DigestUpdate(ctx, data, size); }

Sha256::Digest Sha256::finish() {
    Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, digest.data(), &length);
    // A finalised context takes no more data until it is initialised again; this lets update()
    // follow finish().
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    return digest;
}

Sha256::Digest Sha256::hash(std::string_view data) {
    Sha256 h;
    h.update(data);
    return h.finish();
}

std::string Sha256::toHex(const Digest& digest) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(digest.size() * 2);
    for (std::uint8_t c : digest) {
        s.push_back(digits[c >> 4]);
        s.push_back(digits[c & 15]);
    }
    return s;
}

}  // namespace engine
