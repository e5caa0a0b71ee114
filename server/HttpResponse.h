#pragma once

#include <string>
#include <utility>
#include <vector>

// The answer a handler gives to one HttpRequest.
struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    bool dropConnection = false;  // close the connection without sending anything

    void setContent(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }
};
