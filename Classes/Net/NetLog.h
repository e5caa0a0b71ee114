#pragma once

#include <nlohmann/json.hpp>

#include <string>

// What the command channel writes to the log: request and answer documents with every secret masked.
class NetLog {
public:
    // Members whose values never reach the log, at any depth.
    static bool isSecretKey(const std::string& key);
    // A copy of the document with the value of every secret member replaced by "***".
    static nlohmann::ordered_json masked(const nlohmann::ordered_json& document);

    // The serialised request as logged: masked, and cut to 16383 characters when longer than 16384.
    static std::string requestText(const nlohmann::ordered_json& envelope);
    // The answer as logged: masked and cut to 16374 characters plus "..." when longer than 16384. A body that is
    // not JSON is described by its size only (it may hold anything, secrets included).
    static std::string responseText(const std::string& body);

    static void logRequest(const nlohmann::ordered_json& envelope);
    static void logResponse(const std::string& body);
};
