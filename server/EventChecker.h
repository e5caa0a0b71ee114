#pragma once

#include <string>

// Checks one analytics event: a JSON object whose "checksum" is the package id, the IMEI, the Android id and
// the service key concatenated.
class EventChecker {
public:
    enum class Verdict { Valid, NotJson, BadChecksum };
    static Verdict check(const std::string& body, const std::string& key);
};
