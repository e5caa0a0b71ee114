/*
 * Answers the two ranking commands from the rows that Ranking::load returns for the viewer and the
 * viewer's friends. The current week's answer also carries pending counts and a flag telling
 * whether last week's result still has to be shown. Asking for last week's ranking settles the
 * viewer's place, pays its reward once and stores the current week in LastWeekSeen, which turns
 * that flag off until the next week.
 */
#include "server/RankCommands.h"

#include "server/Accounts.h"
#include "server/CommandErrors.h"
#include "server/GiftCommands.h"
#include "server/Ranking.h"
#include "server/ServerCalendar.h"
#include "server/SocialCommands.h"
#include "server/StoreConnection.h"

#include <algorithm>
#include <vector>

using json = nlohmann::ordered_json;

// The default also catches 0 and negative places, so the caller has to make sure beforehand that
// the player earned a place.
RankCommands::Reward RankCommands::rewardFor(int place) {
    switch (place) {
    case 1: return {"crystal", 10};
    case 2: return {"crystal", 5};
    case 3: return {"crystal", 3};
    default: return {"money", 500};
    }
}

void RankCommands::getWeeklyRank(CommandContext& ctx, const json&, json& result) {
    const std::int64_t week = ServerCalendar::weekIndex(ctx.now);
    std::vector<Ranking::Row> rows, lastWeek;
    PlayerProfile me;
    // Both weeks are loaded because the flag at the end depends on last week's scores, while the
    // rows sent come from the current week only.
    if (!Ranking::load(ctx.db, ctx.userId, week, ctx.now, rows) ||
        !Ranking::load(ctx.db, ctx.userId, week - 1, ctx.now, lastWeek) || !Accounts::load(ctx.db, ctx.userId, me))
        return CommandErrors::set(result, CommandErrors::STORAGE, "ranking could not be read");
    json data = json::array();
    for (const auto& r : rows) data.push_back(Ranking::toJson(r, "highest_score"));
    result["data"] = std::move(data);
    result["time_now"] = ctx.now;
    result["time_next"] = ServerCalendar::nextWeekStart(ctx.now);
    result["msg_num"] = SocialCommands::pendingRequests(ctx.db, ctx.userId, ctx.now);
    result["gift_num"] = GiftCommands::pendingGifts(ctx.db, ctx.userId, ctx.now);
    // If nobody in the group scored last week there is nothing to show. Otherwise the stored week
    // decides: in week 2900 a player with lastWeekSeen 2899 gets true, and after getLastWeekRank
    // has stored 2900 the test 2900 < 2900 gives false.
    const bool anyScore = std::any_of(lastWeek.begin(), lastWeek.end(), [](const Ranking::Row& r) { return r.weekScore > 0; });
    result["show_last_week"] = anyScore && me.lastWeekSeen < week;
}

void RankCommands::getLastWeekRank(CommandContext& ctx, const json&, json& result) {
    const std::int64_t week = ServerCalendar::weekIndex(ctx.now);
    std::vector<Ranking::Row> rows;
    if (!Ranking::load(ctx.db, ctx.userId, week - 1, ctx.now, rows))
        return CommandErrors::set(result, CommandErrors::STORAGE, "ranking could not be read");
    json data = json::array();
    for (const auto& r : rows) data.push_back(Ranking::toJson(r, "higest_score"));
    result["data"] = std::move(data);

    // The place is decided once per week: the first batch to record it pays the reward (as a gift from the
    // system); every later one, concurrent or not, finds the record and pays nothing.
    int place = 0;
    Reward reward;
    const int at = Ranking::placeOf(rows, ctx.userId);
    // The viewer has a row even without having played, so a place alone does not earn a reward;
    // the score must be above 0. Places count from 1, hence the index at - 1.
    if (at > 0 && rows[std::size_t(at - 1)].weekScore > 0) {
        const Reward earned = rewardFor(at);
        auto* ins = ctx.db.prepare(
            "INSERT INTO rank_rewards (owner, week_index, place, g_type, amount) VALUES (?1, ?2, ?3, ?4, ?5)"
            " ON CONFLICT (owner, week_index) DO NOTHING");
        if (!ins || !ins->bind(1, ctx.userId).bind(2, week - 1).bind(3, std::int64_t(at)).bind(4, earned.type)
                         .bind(5, std::int64_t(earned.amount)).run())
            return CommandErrors::set(result, CommandErrors::STORAGE, "reward could not be stored");
        // Only the call that inserted the row sees one change and sends the gift. A repeated call
        // sees 0 and skips it.
        if (ctx.db.changes() == 1 &&
            !GiftCommands::give(ctx.db, GiftCommands::SYSTEM_SENDER, ctx.userId, earned.type, earned.amount, ctx.now))
            return CommandErrors::set(result, CommandErrors::STORAGE, "reward could not be stored");
    }
    // The answer comes from the stored row, not from the place just computed. If a friend list
    // changes later and the player moves from 2 to 1, the answer still says place 2 with 5
    // diamonds. Without a row it is place 0, an empty type and amount 0.
    auto* s = ctx.db.prepare("SELECT place, g_type, amount FROM rank_rewards WHERE owner=?1 AND week_index=?2");
    if (s && s->bind(1, ctx.userId).bind(2, week - 1).step()) {
        place = int(s->columnInt(0));
        reward = {s->columnText(1), int(s->columnInt(2))};
        s->reset();
    }
    result["rank"] = place;
    result["g_type"] = reward.type;
    result["amount"] = reward.amount;
    // Reached only when no earlier step returned an error, so a failed call leaves the week unseen
    // and the flag stays up.
    Accounts::setInt(ctx.db, ctx.userId, Accounts::Column::LastWeekSeen, week);
}
