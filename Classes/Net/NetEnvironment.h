#pragma once

#include <functional>
#include <string>

// Where the command channel takes the facts it sends: device facts from the Java side and the profile's account.
// The default reads the device bridge and the player profile; tests install fixed values.
class NetEnvironment {
public:
    std::function<std::string()> appVersion;
    std::function<std::string()> newGuid;
    std::function<std::string()> deviceId;
    std::function<std::string()> deviceType;
    std::function<std::string()> osVersion;
    std::function<std::string()> locale;
    std::function<bool()> hasNetwork;
    // The profile's account.
    std::function<std::string()> userId;
    std::function<std::string()> sessionId;
    std::function<std::string()> password;

    // Backed by the device bridge and the player profile.
    static NetEnvironment fromDevice();
};
