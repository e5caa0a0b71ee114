/*
 * Handles round uploads, daily rewards and shop purchases for the account in ctx.userId. Handlers
 * that take fields check them through FieldReader first and write to Accounts, Ranking or the
 * quests table only once they hold. Uploads store the totals the client sends, whereas pack
 * purchases change the stored balance by prices kept here. Errors go into `result`, and a handler
 * whose later write fails undoes none of its earlier ones itself.
 */
#include "server/ProfileCommands.h"

#include "server/Accounts.h"
#include "server/CommandErrors.h"
#include "server/FieldReader.h"
#include "server/Ranking.h"
#include "server/ServerCalendar.h"
#include "server/StoreConnection.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {
using json = nlohmann::ordered_json;
using Column = Accounts::Column;
constexpr std::int64_t MAX = FieldReader::MAX_AMOUNT;

// Ties a request field to the account column it is stored in; lo and hi are the bounds FieldReader
// checks it against.
struct IntField {
    const char* key;
    Column column;
    std::int64_t lo, hi;
};

// Reads every listed field first, then stores them, so a bad field changes nothing.
bool storeFields(CommandContext& ctx, FieldReader& in, const std::vector<IntField>& fields, json& result) {
    std::vector<std::int64_t> values(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) in.integer(fields[i].key, fields[i].lo, fields[i].hi, values[i]);
    // `in` is the caller's reader, so a bad field the caller read before this call stops the
    // writes too.
    if (!in.ok()) return false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!Accounts::setInt(ctx.db, ctx.userId, fields[i].column, values[i])) {
            CommandErrors::set(result, CommandErrors::STORAGE, "profile could not be stored");
            return false;
        }
    }
    return true;
}

// The "dt_<quest id>" fields: today's progress of each quest.
bool readQuests(const json& request, json& result, std::vector<std::pair<int, std::int64_t>>& out) {
    for (auto it = request.begin(); it != request.end(); ++it) {
        const std::string& key = it.key();
        // Other keys belong to the profile fields and are read elsewhere.
        if (key.rfind("dt_", 0) != 0) continue;
        const std::string digits = key.substr(3);
        // Four digits at most keep std::stoi from overflowing. "dt_" and "dt_12x" are not numeric
        // and become quest 0.
        const bool numeric = !digits.empty() && digits.size() <= 4 &&
                             std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int quest = numeric ? std::stoi(digits) : 0;
        if (quest < ProfileCommands::FIRST_QUEST || quest > ProfileCommands::LAST_QUEST) {
            CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"" + key + "\" names no daily quest");
            return false;
        }
        // The type is tested first because get would throw on a string. The range starts at -2
        // since that value marks a collected reward.
        if (!it->is_number_integer() || it->get<std::int64_t>() < -2 || it->get<std::int64_t>() > MAX) {
            CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"" + key + "\" is not a quest progress");
            return false;
        }
        out.emplace_back(quest, it->get<std::int64_t>());
    }
    return true;
}

// Stores today's progress of a quest; a reward collected today (-2) stays collected whatever a later upload says.
bool storeQuest(StoreConnection& db, std::int64_t owner, int quest, std::int64_t day, std::int64_t achieve) {
    // There is one row per owner and quest, so a new day overwrites the old one. If the row holds
    // day 10 with -2, an upload of 3 on day 10 leaves -2 in place, while the same upload on day 11
    // stores 3. "quests" is the row already there and "excluded" the one being offered.
    auto* s = db.prepare(
        "INSERT INTO quests (owner, quest_id, day, achieve) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT (owner, quest_id) DO UPDATE SET day=excluded.day, achieve ="
        " CASE WHEN quests.day = excluded.day AND quests.achieve = -2 THEN -2 ELSE excluded.achieve END");
    return s && s->bind(1, owner).bind(2, std::int64_t(quest)).bind(3, day).bind(4, achieve).run();
}

bool storeQuests(CommandContext& ctx, const std::vector<std::pair<int, std::int64_t>>& quests) {
    // The day is worked out once, so the quests of one upload share it even around midnight.
    const std::int64_t day = ServerCalendar::dayIndex(ctx.now);
    for (const auto& [quest, achieve] : quests) {
        if (!storeQuest(ctx.db, ctx.userId, quest, day, achieve)) return false;
    }
    return true;
}

// Marks today's reward of a quest collected; false with `collected` set when it already was today.
bool collectQuest(StoreConnection& db, std::int64_t owner, int quest, std::int64_t day, bool& collected) {
    // The check and the mark are one statement, so two requests for the same reward can't both
    // find it uncollected.
    auto* s = db.prepare(
        "INSERT INTO quests (owner, quest_id, day, achieve) VALUES (?1, ?2, ?3, -2)"
        " ON CONFLICT (owner, quest_id) DO UPDATE SET day=excluded.day, achieve=-2"
        " WHERE NOT (quests.day = excluded.day AND quests.achieve = -2)");
    collected = false;
    if (!s || !s->bind(1, owner).bind(2, std::int64_t(quest)).bind(3, day).run()) return false;
    // A new row or an update counts as one change; the WHERE clause leaves none when the reward
    // was already taken today. A storage failure returns earlier with `collected` still false,
    // which is how pickDailyQuest chooses its error.
    collected = db.changes() == 0;
    return !collected;
}

// "goods_id" as the index of a shop pack: a whole number or a decimal string.
bool goodsIndex(const json& request, json& result, std::size_t count, std::size_t& out) {
    auto it = request.find("goods_id");
    // -1 stays when the field is missing or has the wrong form, and the range check below then
    // refuses it.
    std::int64_t v = -1;
    if (it != request.end() && it->is_number_integer()) v = it->get<std::int64_t>();
    else if (it != request.end() && it->is_string() && !it->get_ref<const std::string&>().empty() &&
             it->get_ref<const std::string&>().size() < 4 &&
             std::all_of(it->get_ref<const std::string&>().begin(), it->get_ref<const std::string&>().end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
        v = std::stoll(it->get<std::string>());
    // With four packs the valid indexes are 0 to 3. The sign is tested first, because a negative
    // value cast to size_t would turn into a huge one.
    if (v < 0 || std::size_t(v) >= count) {
        CommandErrors::set(result, CommandErrors::BAD_FIELD, "field \"goods_id\" names no pack");
        return false;
    }
    out = std::size_t(v);
    return true;
}
// Takes a pack's price in diamonds; false with the error set when the player has too few.
bool spendDiamonds(CommandContext& ctx, std::int64_t price, std::int64_t& crystal, json& result) {
    // A `crystal` of -1 after a failed spend means too few diamonds; other failures are reported
    // as storage errors. Callers start it at 0 so the two stay distinct.
    if (Accounts::spend(ctx.db, ctx.userId, Accounts::Balance::Crystal, price, crystal)) return true;
    if (crystal == -1) CommandErrors::set(result, CommandErrors::REFUSED, "not enough diamonds");
    else CommandErrors::set(result, CommandErrors::STORAGE, "purchase could not be stored");
    return false;
}
}  // namespace

// Stores a finished round, then answers with the player's place this week and, if there is one,
// the player just passed. The score is recorded before the ranking is loaded, so the place already
// counts this round.
void ProfileCommands::uploadPlayerInfo(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    // A rankNum of 1 means nobody can be reported as passed, since no place lies above the first.
    std::int64_t lastScore = 0, highest = 0, rankNum = 1;
    in.amount("last_score", lastScore);
    in.amount("higest_score", highest);
    in.optionalInteger("rank_num", 0, MAX, rankNum);
    std::vector<std::pair<int, std::int64_t>> quests;
    // Quests are parsed before storeFields writes, so a bad "dt_" field leaves the profile
    // untouched.
    if (!in.ok() || !readQuests(request, result, quests)) return;
    // Pet 1000 is accepted here although levels exist only for 1001 to 1012. Up to 1 << 53 a
    // double holds every whole number exactly, so clients that read JSON numbers as doubles lose
    // nothing.
    const std::vector<IntField> fields = {
        {"lv", Column::Lv, 1, MAX},          {"exp", Column::Exp, 0, MAX},
        {"money", Column::Money, 0, MAX},    {"crystal", Column::Crystal, 0, MAX},
        {"pet", Column::Pet, 1000, 1012},    {"honey", Column::Honey, 0, MAX},
        {"recovery_st", Column::RecoverySt, 0, std::int64_t(1) << 53},
        {"trigger_time", Column::TriggerTime, 0, std::int64_t(1) << 53},
        {"trigger_num", Column::TriggerNum, 0, MAX}};
    if (!storeFields(ctx, in, fields, result)) return;
    const std::int64_t week = ServerCalendar::weekIndex(ctx.now);
    // The round's own score can raise the best one: with a sent best of 800 and a last score of
    // 950, 950 is offered. The chain stops at the first failure, so the writes after it are not
    // tried.
    if (!Accounts::setInt(ctx.db, ctx.userId, Column::LastScore, lastScore) ||
        !Accounts::raiseHighestScore(ctx.db, ctx.userId, std::max(highest, lastScore)) ||
        !Ranking::recordScore(ctx.db, ctx.userId, week, lastScore, ctx.now) || !storeQuests(ctx, quests))
        return CommandErrors::set(result, CommandErrors::STORAGE, "round result could not be stored");

    std::vector<Ranking::Row> rows;
    if (!Ranking::load(ctx.db, ctx.userId, week, ctx.now, rows))
        return CommandErrors::set(result, CommandErrors::STORAGE, "ranking could not be read");
    // Places count from 1 while rows count from 0, so rows[place] is the player right below.
    // Moving from place 5 to 3 among ten rows reports rows[3], the fourth. In last place there is
    // no such row, and a place of 0 or less reports nobody.
    const int place = Ranking::placeOf(rows, ctx.userId);
    result["owner_rank"] = place;
    // The player just below is the one passed, when the player climbed above the place held before.
    const bool passed = place > 0 && place < rankNum && std::size_t(place) < rows.size();
    // An empty row for `next` to refer to when nobody was passed, so no index outside `rows` is
    // read.
    const Ranking::Row none;
    const Ranking::Row& next = passed ? rows[std::size_t(place)] : none;
    // The name is taken from the ranking's own JSON, so it has the same form here as there.
    const json nextJson = Ranking::toJson(next, "higest_score");
    result["next_owner_id"] = passed ? std::to_string(next.owner) : std::string();
    result["next_owner_name"] = passed ? nextJson["owner_name"] : json("");
    result["next_owner_score"] = passed ? next.weekScore : 0;
    result["next_owner_pic"] = passed ? next.pic : 0;
}

// Stores a whole profile, including pet levels and last_login. Unlike uploadPlayerInfo it records
// no weekly score and sends no ranking back.
void ProfileCommands::uploadPlayerAllInfo(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::int64_t lastScore = 0, highest = 0;
    std::array<std::int64_t, 12> pets{};
    in.amount("last_score", lastScore);
    in.amount("higest_score", highest);
    // pet_1001 fills pets[0] and pet_1012 fills pets[11]. The upper bound of 10 equals
    // PetCommands::MAX_LEVEL, and the two have to change together.
    for (int i = 0; i < 12; ++i) in.integer(("pet_" + std::to_string(1001 + i)).c_str(), 0, 10, pets[std::size_t(i)]);
    std::vector<std::pair<int, std::int64_t>> quests;
    if (!in.ok() || !readQuests(request, result, quests)) return;
    const std::vector<IntField> fields = {
        {"lv", Column::Lv, 1, MAX},       {"exp", Column::Exp, 0, MAX},     {"money", Column::Money, 0, MAX},
        {"crystal", Column::Crystal, 0, MAX}, {"pet", Column::Pet, 1000, 1012}, {"honey", Column::Honey, 0, MAX},
        {"recovery_st", Column::RecoverySt, 0, std::int64_t(1) << 53},
        {"last_login", Column::LastLogin, 0, std::int64_t(1) << 53}};
    if (!storeFields(ctx, in, fields, result)) return;
    // `stored` carries the first failure into the pet loop, which then doesn't run or stops early,
    // so one error answer covers all these writes.
    bool stored = Accounts::setInt(ctx.db, ctx.userId, Column::LastScore, lastScore) &&
                  Accounts::raiseHighestScore(ctx.db, ctx.userId, std::max(highest, lastScore)) &&
                  storeQuests(ctx, quests);
    for (int i = 0; i < 12 && stored; ++i) stored = Accounts::setPetLevel(ctx.db, ctx.userId, 1001 + i, int(pets[std::size_t(i)]));
    if (!stored) CommandErrors::set(result, CommandErrors::STORAGE, "profile could not be stored");
}

// Stores the balances and the score of a round without quests or a ranking answer. The score
// counts as the last one, as a candidate for the best and for the current week.
void ProfileCommands::updateRecord(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::int64_t score = 0;
    in.amount("score", score);
    if (!in.ok()) return;
    const std::vector<IntField> fields = {{"money", Column::Money, 0, MAX},
                                          {"crystal", Column::Crystal, 0, MAX},
                                          {"exp", Column::Exp, 0, MAX}};
    if (!storeFields(ctx, in, fields, result)) return;
    if (!Accounts::setInt(ctx.db, ctx.userId, Column::LastScore, score) ||
        !Accounts::raiseHighestScore(ctx.db, ctx.userId, score) ||
        !Ranking::recordScore(ctx.db, ctx.userId, ServerCalendar::weekIndex(ctx.now), score, ctx.now))
        CommandErrors::set(result, CommandErrors::STORAGE, "record could not be stored");
}

// The client sends the totals it wants after the reward, and they are stored only if today hasn't
// been paid yet. Otherwise the stored balances stay as they are.
void ProfileCommands::getDailyLoginReward(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::string deviceId;
    std::int64_t money = 0, crystal = 0, loginDay = 0, loginTime = 0;
    in.optionalText("deviceid", 256, deviceId);
    in.amount("money", money);
    in.amount("crystal", crystal);
    in.integer("login_day", 0, 7, loginDay);
    in.integer("login_time", 0, std::int64_t(1) << 53, loginTime);
    if (!in.ok()) return;
    // The day is judged by the server's own clock, so a device clock set back cannot collect twice.
    // One conditional update: of batches collecting at the same moment exactly one finds the day not yet paid.
    const std::int64_t today = ServerCalendar::dayIndex(ctx.now);
    // ?1 is both the new reward_day and the value compared with the old one, so the update itself
    // closes the day: repeated on the same day, it matches no row.
    auto* u = ctx.db.prepare(
        "UPDATE accounts SET reward_day=?1, money=?2, crystal=?3, login_day=?4, login_time=?5"
        " WHERE id=?6 AND reward_day <> ?1");
    if (!u || !u->bind(1, today).bind(2, money).bind(3, crystal).bind(4, loginDay).bind(5, loginTime).bind(6, ctx.userId).run())
        return CommandErrors::set(result, CommandErrors::STORAGE, "reward could not be stored");
    // No changed row has two possible causes, a missing account or a reward already paid; exists
    // tells them apart.
    if (ctx.db.changes() == 0) {
        if (!Accounts::exists(ctx.db, ctx.userId)) return CommandErrors::set(result, CommandErrors::NOT_FOUND, "no such player");
        result["isPicked"] = "true";
        return;
    }
    // isPicked says whether the reward had been taken before this call, so "false" means this call
    // stored it. Both values are sent as strings, not as JSON booleans.
    result["isPicked"] = "false";
}

// The quest is marked before the balances are written, so a second request on the same day is
// refused without touching money or crystal.
void ProfileCommands::pickDailyQuest(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::int64_t money = 0, crystal = 0, quest = 0;
    in.amount("money", money);
    in.amount("crystal", crystal);
    in.integer("dt_id", FIRST_QUEST, LAST_QUEST, quest);
    if (!in.ok()) return;
    bool collected = false;
    if (!collectQuest(ctx.db, ctx.userId, int(quest), ServerCalendar::dayIndex(ctx.now), collected)) {
        if (collected) return CommandErrors::set(result, CommandErrors::REFUSED, "quest reward already collected today");
        return CommandErrors::set(result, CommandErrors::STORAGE, "quest could not be stored");
    }
    if (!Accounts::setInt(ctx.db, ctx.userId, Column::Money, money) ||
        !Accounts::setInt(ctx.db, ctx.userId, Column::Crystal, crystal))
        CommandErrors::set(result, CommandErrors::STORAGE, "quest could not be stored");
}

// Stores both totals as the client reckoned them; storeFields has already put any error into
// `result`, so its return value isn't needed.
void ProfileCommands::buyCrystalOrMoney(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    storeFields(ctx, in, {{"money", Column::Money, 0, MAX}, {"crystal", Column::Crystal, 0, MAX}}, result);
}

// Serves two request forms. Without goods_id the client sends its totals after the purchase and
// they are stored; with it, price and amount come from PACKS and the stored balances are changed.
void ProfileCommands::buyBee(CommandContext& ctx, const json& request, json& result) {
    if (!request.contains("goods_id")) {
        FieldReader in(request, result);
        storeFields(ctx, in,
                    {{"money", Column::Money, 0, MAX}, {"crystal", Column::Crystal, 0, MAX}, {"honey", Column::Honey, 0, MAX}},
                    result);
        return;
    }
    // The hearts shop's packs: hearts for diamonds.
    static constexpr std::array<std::pair<int, int>, 4> PACKS = {{{5, 5}, {20, 15}, {50, 30}, {100, 50}}};
    std::size_t index = 0;
    if (!goodsIndex(request, result, PACKS.size(), index)) return;
    std::int64_t crystal = 0, honey = 0;
    // Diamonds are taken before hearts are given, so a player with too few gets none. In a pack
    // the first number is the amount and the second the price: goods_id 1 costs 15 diamonds and
    // gives 20 hearts.
    if (!spendDiamonds(ctx, PACKS[index].second, crystal, result)) return;
    if (!Accounts::credit(ctx.db, ctx.userId, Accounts::Balance::Honey, PACKS[index].first, honey))
        return CommandErrors::set(result, CommandErrors::STORAGE, "purchase could not be stored");
    result["crystal"] = crystal;
    result["honey"] = honey;
}

// Works like the pack form of buyBee and has no form with client totals, so goods_id is required.
// A goods_id of 2 or "2" takes 100 diamonds and credits 25000 coins.
void ProfileCommands::buyMoney(CommandContext& ctx, const json& request, json& result) {
    // Coin packs: coins for diamonds.
    static constexpr std::array<std::pair<int, int>, 4> PACKS = {{{2000, 10}, {10000, 45}, {25000, 100}, {55000, 200}}};
    std::size_t index = 0;
    if (!goodsIndex(request, result, PACKS.size(), index)) return;
    std::int64_t crystal = 0, money = 0;
    // spendDiamonds has set the error when it returns false, so leaving here is enough and no
    // coins are credited.
    if (!spendDiamonds(ctx, PACKS[index].second, crystal, result)) return;
    if (!Accounts::credit(ctx.db, ctx.userId, Accounts::Balance::Money, PACKS[index].first, money))
        return CommandErrors::set(result, CommandErrors::STORAGE, "purchase could not be stored");
    result["crystal"] = crystal;
    result["money"] = money;
}

// Sells nothing: the answer is a refusal that also carries the crystal balance, and the stored
// account isn't changed.
void ProfileCommands::buyCrystal(CommandContext& ctx, const json&, json& result) {
    PlayerProfile p;
    Accounts::load(ctx.db, ctx.userId, p);
    result["crystal"] = p.crystal;
    CommandErrors::set(result, CommandErrors::REFUSED, "diamonds are sold through the store (verifyPurchase)");
}
