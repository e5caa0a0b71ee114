/*
 * Reads each setting from the environment at every call, using the built-in default when the
 * variable is unset or empty. endpointFor() only joins strings: "localhost" becomes
 * "localhost:48083/bubble/index.php".
 */
#include "Classes/Net/NetSettings.h"

#include <cstdlib>

namespace {
std::string fromEnvironment(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : std::string(fallback);
}
}  // namespace

std::string NetSettings::serverHost() { return fromEnvironment("BUBBLE_SERVER_HOST", "localhost"); }

std::string NetSettings::serverAddress() { return fromEnvironment("BUBBLE_SERVER_ADDRESS", "127.0.0.1"); }

std::string NetSettings::endpointFor(const std::string& host) {
    return host + ":" + std::to_string(SERVER_PORT) + SERVER_PATH;
}

std::string NetSettings::statisticsKey() {
    return fromEnvironment("BUBBLE_STATISTICS_KEY", "3f9a2c7e81d04b6a95e2c1d8f7a6b5c4");
}
