#include "server/AccountCommands.h"

#include "engine/base/Base64.h"
#include "server/Accounts.h"
#include "server/DevIdentityProvider.h"
#include "server/ServerDemo.h"
#include "server/CommandErrors.h"
#include "server/FieldReader.h"
#include "server/PlayerInfoAnswer.h"

namespace {
constexpr std::size_t DEVICE_FIELD_MAX = 256;
constexpr std::size_t TOKEN_MAX = 4096;
constexpr std::size_t NAME_BYTES_MAX = 64;                            // bytes of UTF-8
constexpr std::size_t NAME_BASE64_MAX = (NAME_BYTES_MAX + 2) / 3 * 4;  // its Base64 text

bool readDevice(FieldReader& in, Accounts::Device& device) {
    in.optionalText("Device ID", DEVICE_FIELD_MAX, device.id);
    in.optionalText("Device Type", DEVICE_FIELD_MAX, device.type);
    in.optionalText("OS Version", DEVICE_FIELD_MAX, device.osVersion);
    in.optionalText("locale", DEVICE_FIELD_MAX, device.locale);
    return in.ok();
}

void answerCredentials(nlohmann::ordered_json& result, std::int64_t id, const std::string& password, int rebind) {
    result["Player ID"] = Accounts::toId(id);
    result["Password"] = password;
    result["is_rebind"] = rebind;
}
}  // namespace

std::string AccountCommands::facebookUser(CommandContext& ctx, const std::string& token) {
    return DevIdentityProvider::check(ctx.db, token, ctx.now);
}

void AccountCommands::registerAccount(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::string type, token;
    Accounts::Device device;
    in.text("reg_type", 16, type);
    in.optionalText("fb_token", TOKEN_MAX, token);
    if (!readDevice(in, device)) return;
    if (type != "local" && type != "facebook") {
        CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"reg_type\" must be \"local\" or \"facebook\"");
        return;
    }
    std::string password;
    if (type == "local") {
        // A local registration always makes a new account; the client's stored password is not reused because
        // only a server-made random password is stored (hashed).
        const std::int64_t id = Accounts::create(ctx.db, "local", "", device, ctx.now, password);
        if (id == 0) return CommandErrors::set(result, CommandErrors::STORAGE, "account could not be created");
        if (ctx.options.demo) ServerDemo::welcome(ctx.db, id, ctx.now);
        answerCredentials(result, id, password, 0);
        return;
    }
    const std::string fbUser = facebookUser(ctx, token);
    if (fbUser.empty()) return CommandErrors::set(result, CommandErrors::REFUSED, "Facebook token refused");
    if (const std::int64_t existing = Accounts::findByFacebook(ctx.db, fbUser)) {
        if (!Accounts::issuePassword(ctx.db, existing, password))
            return CommandErrors::set(result, CommandErrors::STORAGE, "password could not be issued");
        answerCredentials(result, existing, password, 1);
        return;
    }
    const std::int64_t id = Accounts::create(ctx.db, "facebook", fbUser, device, ctx.now, password);
    if (id == 0) return CommandErrors::set(result, CommandErrors::STORAGE, "account could not be created");
    if (ctx.options.demo) ServerDemo::welcome(ctx.db, id, ctx.now);
    answerCredentials(result, id, password, 0);
}

void AccountCommands::bindFacebook(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::string token;
    if (!in.text("fb_token", TOKEN_MAX, token)) return;
    const std::string fbUser = facebookUser(ctx, token);
    if (fbUser.empty()) return CommandErrors::set(result, CommandErrors::REFUSED, "Facebook token refused");
    if (ctx.userId == 0 || !Accounts::exists(ctx.db, ctx.userId))
        return CommandErrors::set(result, CommandErrors::NOT_FOUND, "no such player");
    // Only the account's owner binds it: with a live session of the account, or with its password in the request
    // (the client has cleared its session before it binds, and keeps the password).
    std::string proof;
    in.optionalText("Password", 256, proof);
    if (!in.ok()) return;
    const bool proved = ctx.authenticated || (!proof.empty() && Accounts::checkPassword(ctx.db, ctx.userId, proof));
    if (!proved) {
        return CommandErrors::set(result, CommandErrors::REFUSED,
                                  ctx.sessionId.empty() ? "binding needs the account's session or password"
                                                        : "session does not belong to the player");
    }
    std::string password;
    const std::int64_t existing = Accounts::findByFacebook(ctx.db, fbUser);
    if (existing != 0) {
        if (!Accounts::issuePassword(ctx.db, existing, password))
            return CommandErrors::set(result, CommandErrors::STORAGE, "password could not be issued");
        answerCredentials(result, existing, password, existing == ctx.userId ? 0 : 1);
        return;
    }
    if (Accounts::regType(ctx.db, ctx.userId) == "facebook")
        return CommandErrors::set(result, CommandErrors::REFUSED, "account is bound to another Facebook user");
    if (!Accounts::bindFacebook(ctx.db, ctx.userId, fbUser) || !Accounts::issuePassword(ctx.db, ctx.userId, password))
        return CommandErrors::set(result, CommandErrors::STORAGE, "account could not be bound");
    answerCredentials(result, ctx.userId, password, 0);
}

void AccountCommands::login(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::string password, loginCmd, dataVersion;
    Accounts::Device device;
    in.text("Password", 256, password);
    in.optionalText("login_cmd", 64, loginCmd);
    in.optionalText("Current Data Version", 32, dataVersion);
    if (!readDevice(in, device)) return;
    if (ctx.userId == 0 || !Accounts::checkPassword(ctx.db, ctx.userId, password))
        return CommandErrors::set(result, CommandErrors::REFUSED, "wrong user id or password");
    const std::string session = Accounts::startSession(ctx.db, ctx.userId, ctx.now);
    if (session.empty()) return CommandErrors::set(result, CommandErrors::STORAGE, "session could not be started");
    if (!device.id.empty() || !device.type.empty()) Accounts::setDevice(ctx.db, ctx.userId, device);
    Accounts::setInt(ctx.db, ctx.userId, Accounts::Column::LastLogin, ctx.now);
    // The rest of the batch runs in this new session.
    ctx.sessionId = session;
    ctx.authenticated = true;
    result["sessionid"] = session;
    result["utype"] = Accounts::regType(ctx.db, ctx.userId);
}

void AccountCommands::getPlayerInfo(CommandContext& ctx, const json&, json& result) {
    if (!PlayerInfoAnswer::fillProfile(ctx.db, ctx.userId, "", ctx.now, result))
        CommandErrors::set(result, CommandErrors::STORAGE, "profile could not be read");
}

void AccountCommands::getTodayActivity(CommandContext& ctx, const json&, json& result) {
    if (!PlayerInfoAnswer::fillActivities(ctx.db, ctx.now, result))
        CommandErrors::set(result, CommandErrors::STORAGE, "activities could not be read");
}

void AccountCommands::changeName(CommandContext& ctx, const json& request, json& result) {
    // The client sends the name as Base64 of its UTF-8 text, as answers carry it back.
    FieldReader in(request, result);
    std::string encoded, name;
    if (!in.text("name", NAME_BASE64_MAX, encoded)) return;
    if (!engine::Base64::decode(encoded, name))
        return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"name\" is not Base64");
    if (name.empty()) return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"name\" is empty");
    if (name.size() > NAME_BYTES_MAX)
        return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"name\" is longer than 64 bytes");
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f)
            return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"name\" holds control characters");
    }
    if (!Accounts::setName(ctx.db, ctx.userId, name))
        CommandErrors::set(result, CommandErrors::STORAGE, "name could not be stored");
}

void AccountCommands::checkDataVersion(CommandContext&, const json&, json& result) { result["data_version"] = "19"; }

void AccountCommands::ping(CommandContext&, const json&, json&) {}
