#pragma once

#include <string>

// The desktop stand-in's way to Facebook: the game server's development identity provider, which logs a test
// user in and hands out an access token that "register" and "bindFacebook" accept.
class DevIdentityLogin {
public:
    static constexpr const char* LOGIN_PATH = "/dev/facebook/login";

    // The provider's login URL on the server of a batch endpoint ("127.0.0.1:48083/bubble/index.php" ->
    // "127.0.0.1:48083/dev/facebook/login"; a scheme is kept).
    static std::string loginUrlFor(const std::string& batchEndpoint);
    // Logs the test user in at the server the command channel uses now; the token, or "" (with a log line) when
    // the provider refuses or cannot be reached. Blocks: call it off the frame loop.
    static std::string login(const std::string& user);
};
