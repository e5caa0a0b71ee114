#include "Classes/Platform/StatisticsManager.h"

#include "engine/platform/Log.h"

const char* const StatisticsManager::DEFAULT_URL = "http://127.0.0.1:8888/stat";

StatisticsManager* StatisticsManager::getInstance() {
    static StatisticsManager instance;
    return &instance;
}

StatisticsManager::StatisticsManager() : url(DEFAULT_URL) {}

void StatisticsManager::init(const char* endpoint) {
    if (!endpoint || !*endpoint) {
        engine::log("StatisticsManager::init: empty endpoint, keeping %s", url.c_str());
        return;
    }
    url = endpoint;
}
