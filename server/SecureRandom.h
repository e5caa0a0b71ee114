#pragma once

#include <cstddef>
#include <string>

// Random bytes from /dev/urandom for session tokens, passwords and salts.
class SecureRandom {
public:
    // Fills `out` with `size` random bytes; false when the device cannot be read (nothing usable is returned).
    static bool bytes(std::string& out, std::size_t size);
    // `size` random bytes as lower-case hex (2 * size characters); "" on failure.
    static std::string hex(std::size_t size);
};
