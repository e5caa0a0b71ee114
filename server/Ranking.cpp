/*
 * Reads and writes the weekly scores behind the friend rankings. Scores go in through recordScore,
 * one row per player and week; load joins them with accounts, friends, gifts and photos into
 * sorted rows. The order of those rows is the ranking itself: placeOf just counts positions, so a
 * caller must not reorder them first.
 */
#include "server/Ranking.h"

#include "engine/base/Base64.h"
#include "server/ServerCalendar.h"
#include "server/StoreConnection.h"

// The left join keeps players without a score for the week, with 0 for score and time. Rows sort
// by week score, then highest score, then lower id, so two players at 700 are split by their best
// score and no two places depend on chance. On failure `out` may hold part of the rows.
bool Ranking::load(StoreConnection& db, std::int64_t viewer, std::int64_t week, std::int64_t now, std::vector<Row>& out) {
    out.clear();
    auto* s = db.prepare(
        "SELECT a.id, COALESCE(w.score, 0), COALESCE(w.last_update, 0), a.highest_score, a.name, a.pet, a.lv,"
        " EXISTS (SELECT 1 FROM gifts g WHERE g.sender = ?4 AND g.receiver = a.id AND g.created >= ?3),"
        " EXISTS (SELECT 1 FROM photos p WHERE p.owner = CAST(a.id AS TEXT))"
        " FROM accounts a LEFT JOIN week_scores w ON w.owner = a.id AND w.week_index = ?2"
        " WHERE a.id = ?1 OR a.id IN (SELECT b FROM friends WHERE a = ?1)"
        " ORDER BY 2 DESC, 4 DESC, 1 ASC");
    if (!s) return false;
    // ?3 is the start of the current UTC day: now = 90000 gives day 1 and 86400. The viewer is
    // bound a second time as text because gifts.sender holds ids as text.
    s->bind(1, viewer).bind(2, week).bind(3, ServerCalendar::dayIndex(now) * ServerCalendar::DAY).bind(4, std::to_string(viewer));
    while (s->step()) {
        Row r;
        r.owner = s->columnInt(0);
        r.weekIndex = week;
        r.weekScore = s->columnInt(1);
        r.lastUpdate = s->columnInt(2);
        r.highestScore = s->columnInt(3);
        r.name = s->columnText(4);
        r.pet = s->columnInt(5);
        r.level = s->columnInt(6);
        r.isSend = r.owner != viewer && s->columnInt(7) != 0 ? 1 : 0;
        r.pic = s->columnInt(8) != 0 ? -1 : 0;
        out.push_back(std::move(r));
    }
    // step() returns false both at the end of the rows and on an error; failed() tells the two
    // apart.
    return !s->failed();
}

// A lower or equal score changes neither column, so last_update stays the time of the best score.
// With 300 stored, 250 is ignored, while 400 replaces both score and time.
bool Ranking::recordScore(StoreConnection& db, std::int64_t owner, std::int64_t week, std::int64_t score, std::int64_t now) {
    auto* s = db.prepare(
        "INSERT INTO week_scores (owner, week_index, score, last_update) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT (owner, week_index) DO UPDATE SET"
        " score = CASE WHEN excluded.score > week_scores.score THEN excluded.score ELSE week_scores.score END,"
        " last_update = CASE WHEN excluded.score > week_scores.score THEN excluded.last_update"
        " ELSE week_scores.last_update END");
    return s && s->bind(1, owner).bind(2, week).bind(3, score).bind(4, now).run();
}

int Ranking::placeOf(const std::vector<Row>& rows, std::int64_t owner) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].owner == owner) return int(i) + 1;
    }
    return 0;
}

// Base64 leaves only ASCII in the name field, whatever bytes the player's name contains.
nlohmann::ordered_json Ranking::toJson(const Row& r, const char* highestKey) {
    return {{"owner", std::to_string(r.owner)}, {"week_index", r.weekIndex}, {"last_update", r.lastUpdate},
            {"week_score", r.weekScore},        {highestKey, r.highestScore},  {"owner_name", engine::Base64::encode(r.name)},
            {"pet", r.pet},                     {"level", r.level},            {"is_send", r.isSend},
            {"pic", r.pic}};
}

// A statement that cannot be prepared also counts as no photo. The reset is needed because step()
// stops on the first row.
int Ranking::photoState(StoreConnection& db, std::int64_t owner) {
    auto* s = db.prepare("SELECT 1 FROM photos WHERE owner = ?1");
    const bool has = s && s->bind(1, std::to_string(owner)).step();
    if (s) s->reset();
    return has ? -1 : 0;
}
