#pragma once

#include <string>
#include <utility>
#include <vector>

// One HTTP request as the HTTP layer hands it to its handler: complete, with its exact body bytes.
struct HttpRequest {
    std::string method;
    std::string path;  // without the query string
    std::string body;
    std::string remoteAddress;
    std::vector<std::pair<std::string, std::string>> headers;

    // Case-insensitive header lookup; "" when absent.
    std::string header(const std::string& name) const;
};
