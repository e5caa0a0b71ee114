#pragma once

#include <string>

// Settings of the network side: the game server's host name and numeric address, and the analytics service's key.
// Each has a built-in default and can be overridden by an environment variable of the process.
class NetSettings {
public:
    static constexpr int SERVER_PORT = 48083;
    static constexpr const char* SERVER_PATH = "/bubble/index.php";

    // BUBBLE_SERVER_HOST, default "localhost".
    static std::string serverHost();
    // BUBBLE_SERVER_ADDRESS (numeric IPv4), default "127.0.0.1".
    static std::string serverAddress();
    // host ":48083" "/bubble/index.php", no scheme (plain HTTP); a host given with "https://" keeps its scheme.
    static std::string endpointFor(const std::string& host);

    // The analytics service's fixed key (BUBBLE_STATISTICS_KEY): 32 lower-case hexadecimal characters, part of
    // every event's "checksum". Never logged.
    static std::string statisticsKey();
};
