#include "server/SocialCommands.h"

#include "server/Accounts.h"
#include "server/CommandErrors.h"
#include "server/FieldReader.h"
#include "server/Ranking.h"
#include "server/ServerCalendar.h"
#include "server/StoreConnection.h"

#include <vector>

namespace {
using json = nlohmann::ordered_json;

int friendCount(StoreConnection& db, std::int64_t a) {
    auto* s = db.prepare("SELECT COUNT(*) FROM friends WHERE a=?1");
    if (!s || !s->bind(1, a).step()) return 0;
    const int n = int(s->columnInt(0));
    s->reset();
    return n;
}

bool setRequestState(StoreConnection& db, std::int64_t rno, int state) {
    auto* s = db.prepare("UPDATE friend_requests SET state=?1 WHERE rno=?2");
    return s && s->bind(1, std::int64_t(state)).bind(2, rno).run();
}

// Accepts request `rno` from `sender` to `receiver`: both become friends unless a list is full.
int acceptRequest(StoreConnection& db, std::int64_t rno, std::int64_t sender, std::int64_t receiver, std::int64_t now) {
    if (!SocialCommands::areFriends(db, sender, receiver) &&
        (friendCount(db, sender) >= SocialCommands::MAX_FRIENDS || friendCount(db, receiver) >= SocialCommands::MAX_FRIENDS))
        return CommandErrors::REFUSED;
    if (!SocialCommands::befriend(db, sender, receiver, now) || !setRequestState(db, rno, 1)) return CommandErrors::STORAGE;
    return 0;
}
}  // namespace

bool SocialCommands::befriend(StoreConnection& db, std::int64_t a, std::int64_t b, std::int64_t now) {
    auto* s = db.prepare("INSERT INTO friends (a, b, since) VALUES (?1, ?2, ?3) ON CONFLICT (a, b) DO NOTHING");
    if (!s || !s->bind(1, a).bind(2, b).bind(3, now).run()) return false;
    s = db.prepare("INSERT INTO friends (a, b, since) VALUES (?1, ?2, ?3) ON CONFLICT (a, b) DO NOTHING");
    return s && s->bind(1, b).bind(2, a).bind(3, now).run();
}

bool SocialCommands::areFriends(StoreConnection& db, std::int64_t a, std::int64_t b) {
    auto* s = db.prepare("SELECT 1 FROM friends WHERE a=?1 AND b=?2");
    const bool yes = s && s->bind(1, a).bind(2, b).step();
    if (s) s->reset();
    return yes;
}

int SocialCommands::pendingRequests(StoreConnection& db, std::int64_t receiver, std::int64_t now) {
    auto* s = db.prepare("SELECT COUNT(*) FROM friend_requests WHERE receiver=?1 AND state=0 AND expires>?2");
    if (!s || !s->bind(1, receiver).bind(2, now).step()) return 0;
    const int n = int(s->columnInt(0));
    s->reset();
    return n;
}

void SocialCommands::getFriends(CommandContext& ctx, const json&, json& result) {
    std::vector<Ranking::Row> rows;
    if (!Ranking::load(ctx.db, ctx.userId, ServerCalendar::weekIndex(ctx.now), ctx.now, rows))
        return CommandErrors::set(result, CommandErrors::STORAGE, "friends could not be read");
    json data = json::array();
    for (const auto& r : rows) {
        if (r.owner == ctx.userId) continue;
        json e = Ranking::toJson(r, "higest_score");
        data.push_back({{"owner", e["owner"]}, {"week_index", r.weekIndex}, {"last_update", r.lastUpdate},
                        {"higest_score", r.highestScore}, {"owner_name", e["owner_name"]}, {"pet", r.pet}});
    }
    result["data"] = std::move(data);
}

void SocialCommands::getUnregisterFriends(CommandContext&, const json&, json& result) { result["data"] = json::array(); }

void SocialCommands::inviteFriend(CommandContext&, const json& request, json& result) {
    // No mail is sent from here; the address is checked and the invitation acknowledged.
    FieldReader in(request, result);
    std::string email;
    if (!in.text("friend_email", 256, email)) return;
    if (email.find('@') == std::string::npos)
        CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"friend_email\" is not an address");
}

void SocialCommands::addFriend(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::int64_t target = 0;
    if (!in.accountId("targetid", target)) return;
    if (target == ctx.userId) return CommandErrors::set(result, CommandErrors::REFUSED, "cannot befriend oneself");
    if (!Accounts::exists(ctx.db, target)) return CommandErrors::set(result, CommandErrors::NOT_FOUND, "no such player");
    if (areFriends(ctx.db, ctx.userId, target)) return CommandErrors::set(result, CommandErrors::REFUSED, "already friends");
    // A request the target already sent is answered by this one: both become friends at once.
    auto* s = ctx.db.prepare(
        "SELECT rno FROM friend_requests WHERE sender=?1 AND receiver=?2 AND state=0 AND expires>?3 LIMIT 1");
    if (s && s->bind(1, target).bind(2, ctx.userId).bind(3, ctx.now).step()) {
        const std::int64_t rno = s->columnInt(0);
        s->reset();
        const int rc = acceptRequest(ctx.db, rno, target, ctx.userId, ctx.now);
        if (rc != 0) CommandErrors::set(result, rc, rc == CommandErrors::REFUSED ? "friend list is full" : "friendship could not be stored");
        return;
    }
    s = ctx.db.prepare("SELECT 1 FROM friend_requests WHERE sender=?1 AND receiver=?2 AND state=0 AND expires>?3");
    const bool pending = s && s->bind(1, ctx.userId).bind(2, target).bind(3, ctx.now).step();
    if (s) s->reset();
    if (pending) return CommandErrors::set(result, CommandErrors::REFUSED, "request already sent");
    s = ctx.db.prepare("INSERT INTO friend_requests (sender, receiver, created, expires) VALUES (?1, ?2, ?3, ?4)");
    if (!s || !s->bind(1, ctx.userId).bind(2, target).bind(3, ctx.now).bind(4, ctx.now + REQUEST_LIFETIME).run())
        CommandErrors::set(result, CommandErrors::STORAGE, "request could not be stored");
}

void SocialCommands::deleteFriend(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::int64_t target = 0;
    if (!in.accountId("targetid", target)) return;
    if (!areFriends(ctx.db, ctx.userId, target)) return CommandErrors::set(result, CommandErrors::NOT_FOUND, "not a friend");
    auto* s = ctx.db.prepare("DELETE FROM friends WHERE (a=?1 AND b=?2) OR (a=?2 AND b=?1)");
    if (!s || !s->bind(1, ctx.userId).bind(2, target).run())
        CommandErrors::set(result, CommandErrors::STORAGE, "friendship could not be removed");
}

void SocialCommands::getMessage(CommandContext& ctx, const json&, json& result) {
    json data = json::array();
    auto* s = ctx.db.prepare(
        "SELECT rno, sender, created, expires FROM friend_requests WHERE receiver=?1 AND state=0 AND expires>?2"
        " ORDER BY rno");
    if (!s) return CommandErrors::set(result, CommandErrors::STORAGE, "messages could not be read");
    s->bind(1, ctx.userId).bind(2, ctx.now);
    while (s->step()) {
        data.push_back({{"gid", std::to_string(s->columnInt(0))}, {"sender", std::to_string(s->columnInt(1))},
                        {"g_type", "friend"}, {"amount", 0}, {"when", s->columnInt(2)},
                        {"when_expire", s->columnInt(3)}, {"accepted", 0}});
    }
    if (s->failed()) return CommandErrors::set(result, CommandErrors::STORAGE, "messages could not be read");
    result["data"] = std::move(data);
}

void SocialCommands::dealFriendRequest(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::int64_t rno = 0;
    if (!in.recordId("rno", rno)) return;
    std::string action;
    if (!in.text("action", 16, action)) return;
    if (action != "accept" && action != "reject")
        return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"action\" must be \"accept\" or \"reject\"");
    auto* s = ctx.db.prepare("SELECT sender FROM friend_requests WHERE rno=?1 AND receiver=?2 AND state=0 AND expires>?3");
    if (!s || !s->bind(1, rno).bind(2, ctx.userId).bind(3, ctx.now).step())
        return CommandErrors::set(result, CommandErrors::NOT_FOUND, "no such request");
    const std::int64_t sender = s->columnInt(0);
    s->reset();
    if (action == "reject") {
        if (!setRequestState(ctx.db, rno, 2)) CommandErrors::set(result, CommandErrors::STORAGE, "request could not be stored");
        return;
    }
    const int rc = acceptRequest(ctx.db, rno, sender, ctx.userId, ctx.now);
    if (rc != 0) CommandErrors::set(result, rc, rc == CommandErrors::REFUSED ? "friend list is full" : "friendship could not be stored");
}

void SocialCommands::receiveAllFriend(CommandContext& ctx, const json&, json& result) {
    std::vector<std::pair<std::int64_t, std::int64_t>> pending;
    auto* s = ctx.db.prepare("SELECT rno, sender FROM friend_requests WHERE receiver=?1 AND state=0 AND expires>?2 ORDER BY rno");
    if (!s) return CommandErrors::set(result, CommandErrors::STORAGE, "requests could not be read");
    s->bind(1, ctx.userId).bind(2, ctx.now);
    while (s->step()) pending.emplace_back(s->columnInt(0), s->columnInt(1));
    for (const auto& [rno, sender] : pending) {
        const int rc = acceptRequest(ctx.db, rno, sender, ctx.userId, ctx.now);
        if (rc == CommandErrors::STORAGE) return CommandErrors::set(result, rc, "friendship could not be stored");
        if (rc == CommandErrors::REFUSED) return CommandErrors::set(result, rc, "friend list is full");
    }
}
