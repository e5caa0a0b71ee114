/*
 * Keeps gifts as rows of the gifts table and turns an accepted row into balance credit. sendGift
 * and give insert rows that carry their own expiry time; getGift and pendingGifts read the rows
 * still open, meaning accepted=0 and expires later than now. receiveGift and receiveAllGift first
 * flip accepted in one UPDATE with the same conditions, then pass the returned type and amount to
 * credit.
 */
#include "server/GiftCommands.h"

#include "server/Accounts.h"
#include "server/CommandErrors.h"
#include "server/FieldReader.h"
#include "server/Ranking.h"
#include "server/ServerCalendar.h"
#include "server/SocialCommands.h"
#include "server/StoreConnection.h"

#include <algorithm>
#include <vector>

namespace {
using json = nlohmann::ordered_json;

struct Gift {
    std::int64_t gid = 0;
    std::string type;
    std::int64_t amount = 0;
};

Accounts::Balance balanceOf(const std::string& type) {
    if (type == "money") return Accounts::Balance::Money;
    if (type == "crystal") return Accounts::Balance::Crystal;
    return Accounts::Balance::Honey;
}

// Adds an accepted gift to the receiver's balance of its kind.
bool credit(StoreConnection& db, std::int64_t owner, const Gift& g) {
    // Other kinds count as accepted without touching a balance. This check also keeps balanceOf
    // correct, because its last line maps whatever is not money or crystal to honey.
    if (g.type != "money" && g.type != "crystal" && g.type != "honey") return true;
    std::int64_t total = 0;
    return Accounts::credit(db, owner, balanceOf(g.type), g.amount, total);
}
}  // namespace

bool GiftCommands::give(StoreConnection& db, const std::string& sender, std::int64_t receiver, const std::string& type,
                        std::int64_t amount, std::int64_t now) {
    auto* s = db.prepare(
        "INSERT INTO gifts (sender, receiver, g_type, amount, created, expires) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // A gift made at now=1000 gets expires=1000+604800=605800. Readers ask for expires>now, so it
    // is open at 605799 and gone at 605800.
    return s && s->bind(1, sender).bind(2, receiver).bind(3, type).bind(4, amount).bind(5, now).bind(6, now + GIFT_LIFETIME).run();
}

int GiftCommands::pendingGifts(StoreConnection& db, std::int64_t receiver, std::int64_t now) {
    auto* s = db.prepare("SELECT COUNT(*) FROM gifts WHERE receiver=?1 AND accepted=0 AND expires>?2");
    // A failed query counts as no gifts, so the caller cannot tell an error from 0.
    if (!s || !s->bind(1, receiver).bind(2, now).step()) return 0;
    const int n = int(s->columnInt(0));
    s->reset();
    return n;
}

void GiftCommands::sendGift(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::int64_t receiver = 0, amount = 0;
    std::string type;
    in.accountId("receiver", receiver);
    in.text("g_type", 16, type);
    in.integer("amount", 1, 1, amount);
    if (!in.ok()) return;
    // Players give one heart; coins and diamonds come only from the system.
    if (type != "honey") return CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"g_type\" must be \"honey\"");
    if (receiver == ctx.userId) return CommandErrors::set(result, CommandErrors::REFUSED, "cannot send a gift to oneself");
    if (!Accounts::exists(ctx.db, receiver)) return CommandErrors::set(result, CommandErrors::NOT_FOUND, "no such player");
    if (!SocialCommands::areFriends(ctx.db, ctx.userId, receiver))
        return CommandErrors::set(result, CommandErrors::REFUSED, "not a friend");
    // The store's unique key on (sender, receiver, day) lets exactly one heart a day through.
    auto* s = ctx.db.prepare(
        "INSERT INTO gifts (sender, receiver, g_type, amount, created, expires, send_day) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"
        " ON CONFLICT (sender, receiver, send_day) DO NOTHING");
    if (!s || !s->bind(1, std::to_string(ctx.userId)).bind(2, receiver).bind(3, type).bind(4, amount).bind(5, ctx.now)
                   .bind(6, ctx.now + GIFT_LIFETIME).bind(7, ServerCalendar::dayIndex(ctx.now)).run())
        return CommandErrors::set(result, CommandErrors::STORAGE, "gift could not be stored");
    // run succeeds even when the conflict clause skips the insert, so the changed-row count is
    // what tells a second heart on the same day from a stored one.
    if (ctx.db.changes() == 0) CommandErrors::set(result, CommandErrors::REFUSED, "a heart was already sent today");
}

void GiftCommands::getGift(CommandContext& ctx, const json&, json& result) {
    json data = json::array();
    auto* s = ctx.db.prepare(
        "SELECT gid, sender, g_type, amount, created, expires, accepted,"
        " EXISTS (SELECT 1 FROM photos p WHERE p.owner = gifts.sender)"
        " FROM gifts WHERE receiver=?1 AND accepted=0 AND expires>?2 ORDER BY gid");
    if (!s) return CommandErrors::set(result, CommandErrors::STORAGE, "gifts could not be read");
    s->bind(1, ctx.userId).bind(2, ctx.now);
    while (s->step()) {
        // The photo flag in column 7 becomes pic: -1 when the sender has a photo row, 0 otherwise.
        // gid goes out as a string, while the times and the amount stay numbers.
        data.push_back({{"gid", std::to_string(s->columnInt(0))}, {"pic", s->columnInt(7) ? -1 : 0},
                        {"sender", s->columnText(1)}, {"g_type", s->columnText(2)}, {"amount", s->columnInt(3)},
                        {"when", s->columnInt(4)}, {"when_expire", s->columnInt(5)}, {"accepted", s->columnInt(6)}});
    }
    // step returns false both at the end of the rows and on an error, so failed decides here.
    // result gets the list only afterwards, so a broken read leaves no partial data in it.
    if (s->failed()) return CommandErrors::set(result, CommandErrors::STORAGE, "gifts could not be read");
    result["data"] = std::move(data);
}

void GiftCommands::receiveGift(CommandContext& ctx, const json& request, json& result) {
    std::int64_t gid = 0;
    if (!FieldReader(request, result).recordId("gid", gid)) return;
    // Accepting is one conditional update: of batches accepting the same gift at once exactly one gets it.
    auto* s = ctx.db.prepare(
        "UPDATE gifts SET accepted=1 WHERE gid=?1 AND receiver=?2 AND accepted=0 AND expires>?3 RETURNING g_type, amount");
    if (!s) return CommandErrors::set(result, CommandErrors::STORAGE, "gift could not be stored");
    // No returned row means either a storage error or that no open gift matched, so the error is
    // ruled out first and a second query then finds the reason.
    if (!s->bind(1, gid).bind(2, ctx.userId).bind(3, ctx.now).step()) {
        if (s->failed()) return CommandErrors::set(result, CommandErrors::STORAGE, "gift could not be stored");
        auto* q = ctx.db.prepare("SELECT accepted FROM gifts WHERE gid=?1 AND receiver=?2");
        if (!q || !q->bind(1, gid).bind(2, ctx.userId).step()) return CommandErrors::set(result, CommandErrors::NOT_FOUND, "no such gift");
        const bool accepted = q->columnInt(0) != 0;
        q->reset();
        // The gift exists for this receiver but the update skipped it, so accepted=0 leaves expiry
        // as the only remaining reason.
        return CommandErrors::set(result, CommandErrors::REFUSED, accepted ? "gift already accepted" : "gift has expired");
    }
    // The row is copied out before reset, since its columns belong to the running statement;
    // credit then does its own store work.
    Gift g{gid, s->columnText(0), s->columnInt(1)};
    s->reset();
    if (!credit(ctx.db, ctx.userId, g)) return CommandErrors::set(result, CommandErrors::STORAGE, "gift could not be stored");
    result["g_type"] = g.type;
    result["amount"] = g.amount;
}

void GiftCommands::receiveAllGift(CommandContext& ctx, const json&, json& result) {
    std::vector<Gift> gifts;
    auto* s = ctx.db.prepare(
        "UPDATE gifts SET accepted=1 WHERE receiver=?1 AND accepted=0 AND expires>?2 RETURNING gid, g_type, amount");
    if (!s) return CommandErrors::set(result, CommandErrors::STORAGE, "gifts could not be stored");
    s->bind(1, ctx.userId).bind(2, ctx.now);
    while (s->step()) gifts.push_back({s->columnInt(0), s->columnText(1), s->columnInt(2)});
    if (s->failed()) return CommandErrors::set(result, CommandErrors::STORAGE, "gifts could not be stored");
    s->reset();
    // Sums per kind for the reply: two hearts of 1 and one money gift of 500 give money=500,
    // crystal=0, honey=2. With no open gifts the three stay 0.
    std::int64_t money = 0, crystal = 0, honey = 0;
    for (const Gift& g : gifts) {
        if (!credit(ctx.db, ctx.userId, g)) return CommandErrors::set(result, CommandErrors::STORAGE, "gift could not be stored");
        if (g.type == "money") money += g.amount;
        else if (g.type == "crystal") crystal += g.amount;
        else if (g.type == "honey") honey += g.amount;
    }
    result["money"] = money;
    result["crystal"] = crystal;
    result["honey"] = honey;
}
