#pragma once

#include <string>
#include <string_view>

namespace engine {

// RSA signatures over SHA-256 (PKCS #1 v1.5), as stores sign purchase data: the signature travels as Base64.
// Keys are PEM texts (a private key to sign, a public key to verify).
class Signature {
public:
    // The Base64 signature of `data`; "" when the key cannot be read or signing fails.
    static std::string signBase64(std::string_view privateKeyPem, std::string_view data);
    // Whether `signatureBase64` is a valid signature of exactly `data` by the key's owner. False for a key that
    // cannot be read, text that is not Base64, or any other failure.
    static bool verifyBase64(std::string_view publicKeyPem, std::string_view data, std::string_view signatureBase64);
};

}  // namespace engine
