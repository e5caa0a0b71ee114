/*
 * Turns stored rows into answer fields: one function copies an account's profile and its quest
 * progress of the day, the other lists the activities running at a given moment. Both take the
 * time from the caller and write straight into `result`. They return false when a read fails, and
 * by then `result` may already hold some of the fields.
 */
#include "server/PlayerInfoAnswer.h"

#include "server/Accounts.h"
#include "engine/base/Base64.h"
#include "server/ServerCalendar.h"
#include "server/StoreConnection.h"

using json = nlohmann::ordered_json;

bool PlayerInfoAnswer::fillProfile(StoreConnection& db, std::int64_t id, const std::string& password, std::int64_t now,
                                   json& result) {
    PlayerProfile p;
    if (!Accounts::load(db, id, p)) return false;
    result["id"] = Accounts::toId(id);
    result["lv"] = p.lv;
    result["exp"] = p.exp;
    result["pwd"] = password;
    // Base64 keeps the answer plain ASCII whatever characters the name holds; the reader has to
    // decode it.
    result["name"] = engine::Base64::encode(p.name);
    result["money"] = p.money;
    result["crystal"] = p.crystal;
    result["pet"] = p.pet;
    result["type"] = p.regType;
    result["honey"] = p.honey;
    result["higest_score"] = p.highestScore;
    result["last_score"] = p.lastScore;
    result["recovery_st"] = p.recoverySt;
    result["trigger_time"] = p.triggerTime;
    result["trigger_num"] = p.triggerNum;
    result["login_time"] = p.loginTime;
    result["login_day"] = p.loginDay;
    for (int i = 0; i < 12; ++i) result["pet_" + std::to_string(1001 + i)] = p.petLevels[std::size_t(i)];
    json daily = json::array();
    auto* s = db.prepare("SELECT quest_id, achieve FROM quests WHERE owner=?1 AND day=?2 ORDER BY quest_id");
    if (!s) return false;
    // Rows of an earlier day don't match, so a quest without progress today is left out of the
    // list, not sent as zero.
    s->bind(1, id).bind(2, ServerCalendar::dayIndex(now));
    while (s->step()) daily.push_back({{"dt_id", s->columnInt(0)}, {"dt_achieve", s->columnInt(1)}});
    result["daily_info"] = std::move(daily);
    // step() returns false both after the last row and on an error; failed() tells the two apart.
    return !s->failed();
}

bool PlayerInfoAnswer::fillActivities(StoreConnection& db, std::int64_t now, json& result) {
    json list = json::array();
    // The start counts and the end doesn't: an activity from 100 to 200 is listed at 100 and at
    // 199, but not at 200.
    auto* s = db.prepare(
        "SELECT type, amount, start_time, end_time, name, describe FROM activities"
        " WHERE start_time <= ?1 AND end_time > ?1 ORDER BY type");
    if (!s) return false;
    s->bind(1, now);
    while (s->step()) {
        list.push_back({{"type", s->columnInt(0)}, {"amount", s->columnInt(1)}, {"start_time", s->columnInt(2)},
                        {"end_time", s->columnInt(3)}, {"name", s->columnText(4)}, {"describe", s->columnText(5)}});
    }
    result["activity"] = std::move(list);
    return !s->failed();
}
