#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Unpredictable random bytes from OpenSSL's libcrypto (seeded by the operating system): session tokens, passwords,
// salts and GUIDs. Not the game's seeded streams, which must repeat.
class SecureRandom {
public:
    // Fills `out` with `size` random bytes; false (and `out` empty) when the generator fails.
    static bool bytes(std::string& out, std::size_t size);
    // `size` random bytes as lower-case hex (2 * size characters); "" on failure.
    static std::string hex(std::size_t size);
    // A random version-4 UUID in its 8-4-4-4-12 lower-case form; "" on failure.
    static std::string uuidV4();
};

}  // namespace engine
