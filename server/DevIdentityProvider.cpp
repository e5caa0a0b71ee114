/*
 * Issues and checks login tokens for a fixed list of test users. answerLogin turns a request into
 * a user and has login store a token's digest with the Facebook id; check later hashes a presented
 * token and looks that digest up. Both methods use the same lifetime, measured from the time the
 * caller passes in.
 */
#include "server/DevIdentityProvider.h"

#include "engine/base/SecureRandom.h"
#include "engine/base/Sha256.h"
#include "server/DevFacebookUsers.h"
#include "server/StoreConnection.h"

namespace {
constexpr std::size_t TOKEN_MAX = 4096;

// The table holds this digest instead of the token, so login's return value is the only copy of
// the token itself.
std::string digest(const std::string& token) { return engine::Sha256::toHex(engine::Sha256::hash(token)); }

std::pair<int, std::string> error(int status, const char* text) {
    return {status, nlohmann::ordered_json{{"errno", status}, {"error", text}}.dump()};
}
}  // namespace

const DevFacebookUser* DevIdentityProvider::findUser(const std::string& user) {
    for (const DevFacebookUser& u : DEV_FACEBOOK_USERS) {
        if (user == u.user) return &u;
    }
    return nullptr;
}

std::string DevIdentityProvider::login(StoreConnection& db, const DevFacebookUser& user, std::int64_t now) {
    const std::string token = engine::SecureRandom::hex(24);
    if (token.empty()) return "";
    // Expired rows are cleared at each login. A failure here is ignored, since check tests the age
    // itself.
    auto* old = db.prepare("DELETE FROM identity_tokens WHERE created<?1");
    if (old) old->bind(1, now - TOKEN_LIFETIME_SECONDS).run();
    auto* s = db.prepare("INSERT INTO identity_tokens (token, fb_id, created) VALUES (?1, ?2, ?3)");
    if (!s || !s->bind(1, digest(token)).bind(2, std::string(user.fbId)).bind(3, now).run()) return "";
    return token;
}

std::string DevIdentityProvider::check(StoreConnection& db, const std::string& token, std::int64_t now) {
    // Bounds the length before any hashing or database work.
    if (token.empty() || token.size() > TOKEN_MAX) return "";
    // A token exactly as old as the lifetime still passes, matching the strict comparison in
    // login's DELETE.
    auto* s = db.prepare("SELECT fb_id FROM identity_tokens WHERE token=?1 AND created>=?2");
    if (!s || !s->bind(1, digest(token)).bind(2, now - TOKEN_LIFETIME_SECONDS).step()) return "";
    // The text is taken before the reset, which ends the row it is read from.
    std::string fbId = s->columnText(0);
    s->reset();
    return fbId;
}

std::pair<int, std::string> DevIdentityProvider::answerLogin(StoreConnection& db, const std::string& body,
                                                              std::int64_t now) {
    // Parsing without exceptions yields a discarded value for bad JSON, which is not an object and
    // so gets the 400 answer.
    const auto request = nlohmann::json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("user") || !request["user"].is_string())
        return error(400, "body must be {\"user\": NAME}");
    const DevFacebookUser* user = findUser(request["user"].get<std::string>());
    if (!user) return error(404, "no such test user");
    const std::string token = login(db, *user, now);
    if (token.empty()) return error(500, "token could not be issued");
    return {200, nlohmann::ordered_json{{"errno", 0}, {"token", token}, {"fb_id", user->fbId}, {"name", user->name}}.dump()};
}

std::string DevIdentityProvider::answerUsers() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DevFacebookUser& u : DEV_FACEBOOK_USERS)
        list.push_back({{"user", u.user}, {"fb_id", u.fbId}, {"name", u.name}});
    return list.dump();
}
