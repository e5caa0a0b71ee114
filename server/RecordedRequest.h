#pragma once

#include <string>
#include <utility>
#include <vector>

// One request as it arrived: method, path, headers and the exact body bytes.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    // Case-insensitive header lookup; "" when absent.
    std::string header(const std::string& name) const;
};
