#pragma once

#include <string>

// The analytics reporter's entry point: holds the endpoint URL that events are posted to.
class StatisticsManager {
public:
    static StatisticsManager* getInstance();

    // Sets the endpoint URL (a URL on port 8888).
    void init(const char* url);
    const std::string& getUrl() const { return url; }

    static const char* const DEFAULT_URL;

private:
    StatisticsManager();
    std::string url;
};
