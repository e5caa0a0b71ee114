#pragma once

#include <string>

namespace engine {

// SHA-256 of a byte string, as 64 lower-case hex digits (the desktop derives the device id from the machine id
// with it, so the machine id itself never leaves the machine).
class Sha256 {
public:
    static std::string hex(const std::string& data);
};

}  // namespace engine
