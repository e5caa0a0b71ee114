/*
 * Signs and verifies data with PEM keys and SHA-256, carrying the signature as Base64. Both
 * directions load the key through readKey() and run a one-shot digest operation on a fresh
 * context. The libcrypto objects sit in unique_ptrs, so an early return on failure frees whatever
 * was already made.
 */
#include "engine/base/Signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <vector>

#include "engine/base/Base64.h"

namespace engine {

namespace {
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

Key readKey(std::string_view pem, bool isPrivate) {
    // The cap of 65536 bytes also keeps the cast to int below from overflowing.
    if (pem.empty() || pem.size() > 1 << 16) return nullptr;
    // The BIO reads the caller's bytes in place, with an explicit length, so the view needs no
    // terminating zero but must outlive the BIO.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                              : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    return Key(key);
}
}  // namespace

std::string Signature::signBase64(std::string_view privateKeyPem, std::string_view data) {
    Key key = readKey(privateKeyPem, true);
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return "";
    size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // With no output buffer this call only reports the largest size the signature can have; the
    // second call writes it and sets length to the bytes really used.
    if (EVP_DigestSign(ctx.get(), nullptr, &length, bytes, data.size()) != 1) return "";
    std::vector<unsigned char> signature(length);
    if (EVP_DigestSign(ctx.get(), signature.data(), &length, bytes, data.size()) != 1) return "";
    return Base64::encode(std::string_view(reinterpret_cast<const char*>(signature.data()), length));
}

bool Signature::verifyBase64(std::string_view publicKeyPem, std::string_view data, std::string_view signatureBase64) {
    std::vector<uint8_t> signature;
    if (signatureBase64.empty() || !Base64::decode(signatureBase64, signature) || signature.empty()) return false;
    Key key = readKey(publicKeyPem, false);
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    // Compared with 1 because a mismatch gives 0 and other errors may give a negative value, which
    // would count as true.
    return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace engine
