#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class StoreConnection;
struct DevFacebookUser;

// The development identity provider: logs a test user in (a fresh random access token, kept only as a digest)
// and tells which Facebook id a token stands for. "register" and "bindFacebook" take the Facebook identity from
// here, never from the client's word.
class DevIdentityProvider {
public:
    // How long a token is accepted.
    static constexpr std::int64_t TOKEN_LIFETIME_SECONDS = 2 * 3600;
    static constexpr const char* LOGIN_PATH = "/dev/facebook/login";
    static constexpr const char* USERS_PATH = "/dev/facebook/users";

    static const DevFacebookUser* findUser(const std::string& user);
    // A new token for the test user; "" when the user is unknown or the store fails.
    static std::string login(StoreConnection& db, const DevFacebookUser& user, std::int64_t now);
    // The Facebook id of a live token, "" for anything else.
    static std::string check(StoreConnection& db, const std::string& token, std::int64_t now);

    // The HTTP side: the answer to a login body {"user": NAME} and the list of test users.
    static std::pair<int, std::string> answerLogin(StoreConnection& db, const std::string& body, std::int64_t now);
    static std::string answerUsers();
};
