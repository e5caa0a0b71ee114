#pragma once

#include <string>

#include "Classes/Platform/StatisticsManager.h"
#include "support/RefusingPort.h"

namespace testsupport {

// A test's analytics events go to its own server's analytics port (to a refusing port when it has none), never to
// the machine's port 8888, where a developer's server or another test program may listen.
inline void sendStatisticsTo(int statsPort) {
    const int port = statsPort > 0 ? statsPort : refusingPort();
    StatisticsManager::getInstance()->init(("http://127.0.0.1:" + std::to_string(port) + "/stat").c_str());
}

// Ends the delivery worker (it waits for retries on the test's clock) and forgets what it had queued, so nothing
// of this test is delivered or retried after it; the reporter points at its default again.
inline void endStatistics() {
    StatisticsManager* statistics = StatisticsManager::getInstance();
    statistics->stop();
    statistics->discardQueued();
    statistics->init(StatisticsManager::DEFAULT_URL);
}

}  // namespace testsupport
