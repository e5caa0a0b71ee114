#pragma once

#include <string>

// SHA-256 of a byte string, as 64 lower-case hex digits (used to derive the device id from the machine id, so the
// machine id itself never leaves the machine).
class Sha256 {
public:
    static std::string hex(const std::string& data);
};
