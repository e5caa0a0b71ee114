/*
 * Checks a batch body, runs its commands in order inside one database transaction and serialises
 * their results. process turns down a bad envelope before it takes a connection, then calls run
 * again for as long as run reports Retry, up to a fixed number of attempts. run settles the
 * caller's session, puts a savepoint around each handler call and commits at the end, so a failed
 * command loses its own writes while a failed commit loses the whole batch. Handlers share one
 * CommandContext by reference, so what one changes there the next one sees.
 */
#include "server/BatchProcessor.h"

#include "server/Accounts.h"
#include "server/CommandErrors.h"
#include "server/CommandRegistry.h"
#include "server/PlayerInfoAnswer.h"
#include "server/ServerLog.h"
#include "server/Store.h"

#include <exception>

using json = nlohmann::ordered_json;

namespace {
// Refuses the batch as a whole: the results array is present but empty, and the HTTP status is
// separate from the errno in the body.
std::pair<int, std::string> batchError(int httpStatus, int code, const std::string& text) {
    json answer = {{"errno", code}, {"error", text}, {"results", json::array()}};
    return {httpStatus, answer.dump()};
}

// Accepts digits only, so signs, spaces and JSON numbers give 0, the value for no user. The limit
// of 18 digits keeps std::stoll within 64 bits, whose largest value has 19 digits, so it cannot
// throw here.
std::int64_t parseUserId(const json& envelope) {
    auto it = envelope.find("userid");
    if (it == envelope.end() || !it->is_string()) return 0;
    const auto& s = it->get_ref<const std::string&>();
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoll(s);
}

std::string commandName(const json& cmd) {
    if (!cmd.is_object()) return "";
    auto it = cmd.find("cmd");
    return it != cmd.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::pair<int, std::string> BatchProcessor::process(Store& store, const std::string& body, std::int64_t now) {
    // The size is tested before parsing, so an oversized body costs no parse.
    if (body.size() > options_.maxBodyBytes) return batchError(413, CommandErrors::TOO_LARGE, "batch too large");
    const json envelope = json::parse(body, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) return batchError(200, CommandErrors::BAD_BATCH, "batch is not a JSON object");
    auto cmdsIt = envelope.find("cmds");
    if (cmdsIt == envelope.end() || !cmdsIt->is_array() || cmdsIt->empty())
        return batchError(200, CommandErrors::BAD_BATCH, "\"cmds\" missing or empty");
    if (cmdsIt->size() > options_.maxCommands) return batchError(413, CommandErrors::TOO_LARGE, "too many commands");

    constexpr int ATTEMPTS = 8;
    std::pair<int, std::string> answer;
    // The lease lives for one attempt, so a retry acquires again. The parsed envelope is const and
    // each run builds its own context and results, so nothing carries over from an abandoned
    // attempt.
    for (int attempt = 1; attempt <= ATTEMPTS; ++attempt) {
        Store::Lease db = store.acquire();
        if (!db) return batchError(200, CommandErrors::STORAGE, "storage unavailable");
        if (run(*db, envelope, now, answer) == Outcome::Done) return answer;
    }
    ServerLog::line("batch: given up after %d attempts that met concurrent batches", ATTEMPTS);
    return batchError(200, CommandErrors::STORAGE, "storage busy");
}

BatchProcessor::Outcome BatchProcessor::run(StoreConnection& db, const json& envelope, std::int64_t now,
                                            std::pair<int, std::string>& answer) {
    const json& cmds = envelope["cmds"];
    if (!db.begin()) {
        ServerLog::line("batch: cannot begin a transaction: %s", db.lastError().c_str());
        answer = batchError(200, CommandErrors::STORAGE, "storage unavailable");
        return Outcome::Done;
    }
    // Common exit for storage trouble once the transaction is open. The retry flag and the error
    // text are read before the rollback, so they describe the failure itself. A retry is not
    // logged here, and its answer is overwritten by the next attempt or replaced by "storage
    // busy".
    auto abandon = [&](const char* why, const char* text) {
        const bool retry = db.mustRetry();
        if (!retry) ServerLog::line("batch: %s: %s", why, db.lastError().c_str());
        db.rollback();
        answer = batchError(200, CommandErrors::STORAGE, text);
        return retry ? Outcome::Retry : Outcome::Done;
    };

    CommandContext ctx{db, options_, now, parseUserId(envelope), false, "", envelope};
    if (auto it = envelope.find("sessionid"); it != envelope.end() && it->is_string()) ctx.sessionId = it->get<std::string>();
    if (ctx.userId != 0 && !ctx.sessionId.empty()) ctx.authenticated =
        Accounts::sessionOwner(db, ctx.sessionId, now, options_.sessionIdleSeconds) == ctx.userId;

    // A command that needs a session before any "login" of the batch needs the envelope's session.
    for (const json& cmd : cmds) {
        // The scan stops at the first login or the first command that needs a session. Without a
        // valid session, "ping" then "login" refuses the whole batch with 406, while "login" then
        // "ping" passes and "ping" is judged at its turn below. Unknown names are skipped here and
        // get their own error later.
        const std::string name = commandName(cmd);
        if (name == "login") break;
        const auto* entry = CommandRegistry::find(name);
        if (entry && entry->needsSession) {
            if (!ctx.authenticated) {
                db.rollback();
                answer = batchError(200, CommandErrors::NO_SESSION, "session missing or unknown");
                return Outcome::Done;
            }
            break;
        }
    }

    json results = json::array();
    for (const json& cmd : cmds) {
        const std::string name = commandName(cmd);
        json result = {{"cmd", name}, {"errno", 0}, {"error", ""}};
        const auto* entry = CommandRegistry::find(name);
        // Tested before the lookup result, because a non-object has an empty name and would
        // otherwise be reported as an unknown command.
        if (!cmd.is_object()) {
            CommandErrors::set(result, CommandErrors::BAD_FIELD, "command is not an object");
        } else if (!entry) {
            CommandErrors::set(result, CommandErrors::UNKNOWN_COMMAND, name.empty() ? "command name missing" : "unknown command");
        } else if (entry->needsSession && !ctx.authenticated) {
            CommandErrors::set(result, CommandErrors::NO_SESSION, "session missing or unknown");
        } else {
            // Each command is all or nothing: a failure part-way undoes what it had written.
            if (!db.exec("SAVEPOINT cmd")) return abandon("cannot set a savepoint", "storage failure");
            try {
                entry->handler(ctx, cmd, result);
            } catch (const std::exception& e) {
                ServerLog::line("command %s failed: %s", name.c_str(), e.what());
                // The handler may have filled part of the result before it threw, so the result is
                // rebuilt; the errno set next also triggers the rollback to the savepoint.
                result = {{"cmd", name}};
                CommandErrors::set(result, CommandErrors::STORAGE, "internal error");
            }
            // Comes before the savepoint is handled, since a retry throws away the whole
            // transaction whatever this command answered.
            if (db.mustRetry()) return abandon("concurrent batch", "storage busy");
            // ROLLBACK TO undoes the writes but leaves the savepoint in place, so RELEASE follows
            // for failed commands as well as successful ones.
            if (CommandErrors::failed(result) && !db.exec("ROLLBACK TO cmd")) return abandon("cannot roll back a command", "storage failure");
            if (!db.exec("RELEASE cmd")) return abandon("cannot release a savepoint", "storage failure");
        }
        results.push_back(std::move(result));
    }
    // A batch of one "login" is answered with the login, the profile and today's activities.
    if (cmds.size() == 1 && results[0]["cmd"] == "login" && !CommandErrors::failed(results[0])) {
        json info = {{"cmd", "getPlayerInfo"}, {"errno", 0}, {"error", ""}};
        const std::string password = cmds[0].value("Password", std::string());
        if (!PlayerInfoAnswer::fillProfile(db, ctx.userId, password, now, info))
            CommandErrors::set(info, CommandErrors::STORAGE, "profile could not be read");
        json activity = {{"cmd", "getTodayActivity"}, {"errno", 0}, {"error", ""}};
        if (!PlayerInfoAnswer::fillActivities(db, now, activity))
            CommandErrors::set(activity, CommandErrors::STORAGE, "activities could not be read");
        if (db.mustRetry()) return abandon("concurrent batch", "storage busy");
        results.push_back(std::move(info));
        results.push_back(std::move(activity));
    }
    // The success answer is built only after the commit, so a client is not told of results that
    // were then lost.
    if (!db.commit()) return abandon("commit failed", "storage failure");
    json out = {{"errno", 0}, {"results", std::move(results)}};
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw from dump.
    answer = {200, out.dump(-1, ' ', false, json::error_handler_t::replace)};
    return Outcome::Done;
}
