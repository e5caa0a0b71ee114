/*
 * Brings a store's tables from the version they hold to the newest by running numbered SQL scripts
 * in one transaction. migrate reads the recorded version, runs each later table entry with its
 * column types filled in for the backend, then replaces the recorded number and commits. A failing
 * step rolls everything back, so the store keeps its former schema. A store whose number is above
 * the table's last entry is refused unchanged.
 */
#include "server/StoreSchema.h"

#include "server/ServerLog.h"
#include "server/StoreConnection.h"

#include <string>

namespace {
// The schema's history, oldest first; a store records the last version it holds. Written once for both
// backends: {ACCOUNT_ID}, {ID} and {BLOB} stand for the column types that differ.
struct Migration {
    // Has to rise from entry to entry: migrate runs the table in its written order, and
    // latestVersion takes the last entry's number as the highest.
    int version;
    // May hold several statements, run by one exec call. It is not valid SQL until forDialect has
    // replaced the names in braces.
    const char* sql;
};

// A store at version 2 runs only 3 and 4, so a change to an entry it has already recorded never
// reaches it. Later entries build on earlier ones: 4 alters the sessions table that 1 creates. In
// 2, the UPDATE gives send_day only to the lowest gid of each sender, receiver and day. Further
// hearts of that day keep null, which a unique index does not count as equal; with the day filled
// in for all of them, creating the index would fail on a store that holds two.
const Migration MIGRATIONS[] = {
    {1, R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id {ACCOUNT_ID},
  reg_type TEXT NOT NULL DEFAULT 'local',
  fb_id TEXT UNIQUE,
  pw_salt TEXT NOT NULL,
  pw_hash TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT 'guest',
  lv BIGINT NOT NULL DEFAULT 1,
  exp BIGINT NOT NULL DEFAULT 0,
  money BIGINT NOT NULL DEFAULT 5000,
  crystal BIGINT NOT NULL DEFAULT 10,
  honey BIGINT NOT NULL DEFAULT 5,
  pet BIGINT NOT NULL DEFAULT 1000,
  highest_score BIGINT NOT NULL DEFAULT 0,
  last_score BIGINT NOT NULL DEFAULT 0,
  recovery_st BIGINT NOT NULL DEFAULT 0,
  trigger_time BIGINT NOT NULL DEFAULT 0,
  trigger_num BIGINT NOT NULL DEFAULT 0,
  last_login BIGINT NOT NULL DEFAULT 0,
  login_time BIGINT NOT NULL DEFAULT 0,
  login_day BIGINT NOT NULL DEFAULT 0,
  last_week_seen BIGINT NOT NULL DEFAULT -1,
  reward_day BIGINT NOT NULL DEFAULT -1,
  device_id TEXT NOT NULL DEFAULT '',
  device_type TEXT NOT NULL DEFAULT '',
  os_version TEXT NOT NULL DEFAULT '',
  locale TEXT NOT NULL DEFAULT '',
  created BIGINT NOT NULL DEFAULT 0,
  CHECK (money >= 0 AND crystal >= 0 AND honey >= 0)
);
CREATE TABLE IF NOT EXISTS sessions (
  token TEXT PRIMARY KEY,
  owner BIGINT NOT NULL UNIQUE,
  created BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS pets (
  owner BIGINT NOT NULL, pet_id BIGINT NOT NULL, level BIGINT NOT NULL,
  PRIMARY KEY (owner, pet_id)
);
CREATE TABLE IF NOT EXISTS buffers (
  owner BIGINT NOT NULL, buffer_id BIGINT NOT NULL, num BIGINT NOT NULL,
  PRIMARY KEY (owner, buffer_id)
);
CREATE TABLE IF NOT EXISTS quests (
  owner BIGINT NOT NULL, quest_id BIGINT NOT NULL, day BIGINT NOT NULL, achieve BIGINT NOT NULL,
  PRIMARY KEY (owner, quest_id)
);
CREATE TABLE IF NOT EXISTS friends (
  a BIGINT NOT NULL, b BIGINT NOT NULL, since BIGINT NOT NULL,
  PRIMARY KEY (a, b)
);
CREATE TABLE IF NOT EXISTS friend_requests (
  rno {ID},
  sender BIGINT NOT NULL, receiver BIGINT NOT NULL,
  created BIGINT NOT NULL, expires BIGINT NOT NULL,
  state BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS friend_requests_receiver ON friend_requests (receiver, state);
CREATE TABLE IF NOT EXISTS gifts (
  gid {ID},
  sender TEXT NOT NULL, receiver BIGINT NOT NULL,
  g_type TEXT NOT NULL, amount BIGINT NOT NULL,
  created BIGINT NOT NULL, expires BIGINT NOT NULL,
  accepted BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS gifts_receiver ON gifts (receiver, accepted);
CREATE INDEX IF NOT EXISTS gifts_sender ON gifts (sender, receiver, created);
CREATE TABLE IF NOT EXISTS week_scores (
  owner BIGINT NOT NULL, week_index BIGINT NOT NULL,
  score BIGINT NOT NULL, last_update BIGINT NOT NULL,
  PRIMARY KEY (owner, week_index)
);
CREATE TABLE IF NOT EXISTS rank_rewards (
  owner BIGINT NOT NULL, week_index BIGINT NOT NULL,
  place BIGINT NOT NULL, g_type TEXT NOT NULL, amount BIGINT NOT NULL,
  PRIMARY KEY (owner, week_index)
);
CREATE TABLE IF NOT EXISTS purchases (
  token TEXT PRIMARY KEY,
  owner BIGINT NOT NULL, product_id TEXT NOT NULL,
  crystal_added BIGINT NOT NULL, crystal_total BIGINT NOT NULL, price BIGINT NOT NULL,
  created BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS photos (
  owner TEXT PRIMARY KEY, data {BLOB} NOT NULL
);
CREATE TABLE IF NOT EXISTS activities (
  type BIGINT NOT NULL, amount BIGINT NOT NULL,
  start_time BIGINT NOT NULL, end_time BIGINT NOT NULL,
  name TEXT NOT NULL DEFAULT '', describe TEXT NOT NULL DEFAULT ''
);
)sql"},
    // Hearts: one per sender, receiver and day, kept by a unique index (system gifts have no send day).
    // Server-wide settings every server process of the store shares.
    {2, R"sql(
ALTER TABLE gifts ADD COLUMN send_day BIGINT;
UPDATE gifts SET send_day = created / 86400 WHERE sender <> '111111111' AND gid IN
  (SELECT MIN(gid) FROM gifts WHERE sender <> '111111111' GROUP BY sender, receiver, created / 86400);
CREATE UNIQUE INDEX IF NOT EXISTS gifts_one_heart_a_day ON gifts (sender, receiver, send_day);
CREATE TABLE IF NOT EXISTS server_settings (
  name TEXT PRIMARY KEY, value TEXT NOT NULL
);
)sql"},
    // The accounts of the demo population (--demo), in creation order.
    {3, R"sql(
CREATE TABLE IF NOT EXISTS demo_accounts (
  owner BIGINT PRIMARY KEY, seq BIGINT NOT NULL
);
)sql"},
    // Every analytics event received; the development identity provider's tokens (by digest); sessions expire
    // after an idle time, counted from their last use.
    {4, R"sql(
CREATE TABLE IF NOT EXISTS analytics_events (
  id {ID},
  received BIGINT NOT NULL, verdict TEXT NOT NULL, body TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS identity_tokens (
  token TEXT PRIMARY KEY, fb_id TEXT NOT NULL, created BIGINT NOT NULL
);
ALTER TABLE sessions ADD COLUMN last_seen BIGINT NOT NULL DEFAULT 0;
UPDATE sessions SET last_seen = created;
)sql"},
};

// Replaces each placeholder wherever it occurs and leaves the rest of the text as it is.
std::string forDialect(const char* sql, StoreConnection::Dialect dialect) {
    const bool pg = dialect == StoreConnection::Dialect::Postgres;
    // The order of the pairs does not matter: "{ID}" includes its opening brace, so it does not
    // match inside "{ACCOUNT_ID}".
    const std::pair<const char*, const char*> types[] = {
        {"{ACCOUNT_ID}", pg ? "BIGINT GENERATED BY DEFAULT AS IDENTITY (START WITH 10000001) PRIMARY KEY"
                            : "INTEGER PRIMARY KEY"},
        {"{ID}", pg ? "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY" : "INTEGER PRIMARY KEY"},
        {"{BLOB}", pg ? "BYTEA" : "BLOB"},
    };
    std::string text = sql;
    for (const auto& [from, to] : types) {
        // The search resumes where the replacement begins. That ends only because no replacement
        // contains its own placeholder.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, std::string(from).size(), to);
    }
    return text;
}

// MAX over an empty table still gives one row, holding null. It is read as 0, which is below the
// first migration's number, so a new store runs them all.
int storedVersion(StoreConnection& db) {
    auto* s = db.prepare("SELECT MAX(version) FROM schema_version");
    if (!s || !s->step()) return 0;
    const int v = s->columnIsNull(0) ? 0 : int(s->columnInt(0));
    // Comes after the column is read, because a reset drops the current row. It also ends the read
    // of schema_version before migrate empties that table.
    s->reset();
    return v;
}
}  // namespace

// Read from the table, so appending a migration raises it with no second constant to change; now
// it is 4.
int StoreSchema::latestVersion() { return MIGRATIONS[std::size(MIGRATIONS) - 1].version; }

// On true the store is at latestVersion. Pass `error` in empty: the last failure branch fills it
// only when it has no text yet.
bool StoreSchema::migrate(StoreConnection& db, std::string& error) {
    const bool pg = db.dialect() == StoreConnection::Dialect::Postgres;
    if (!db.begin()) {
        error = "cannot begin the schema transaction: " + db.lastError();
        return false;
    }
    // Server processes starting together on one PostgreSQL database migrate one after the other.
    bool ok = !pg || db.exec("SELECT pg_advisory_xact_lock(7418190)");
    // From here on each step runs only while `ok` holds, so after a failure control falls through
    // to the one rollback at the end.
    ok = ok && db.exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    // Read after the lock is held: a process that waited sees the version its predecessor
    // committed and has nothing left to run.
    const int from = ok ? storedVersion(db) : 0;
    if (from > latestVersion()) {
        db.rollback();
        error = "the store's schema version " + std::to_string(from) + " is newer than this server's " +
                std::to_string(latestVersion());
        return false;
    }
    for (const Migration& m : MIGRATIONS) {
        // After a failure the remaining entries are skipped, so `error` keeps naming the version
        // that failed.
        if (!ok || m.version <= from) continue;
        ok = db.exec(forDialect(m.sql, db.dialect()).c_str());
        if (!ok) error = "schema version " + std::to_string(m.version) + ": " + db.lastError();
    }
    if (ok && from < latestVersion()) {
        // Clearing the table first leaves one row with the new number. A store already up to date
        // skips this write.
        ok = db.exec("DELETE FROM schema_version");
        auto* s = ok ? db.prepare("INSERT INTO schema_version (version) VALUES (?1)") : nullptr;
        ok = s && s->bind(1, std::int64_t(latestVersion())).run();
    }
    if (!ok || !db.commit()) {
        // The message is fetched before the rollback, which is a database call of its own and
        // could replace it.
        if (error.empty()) error = "schema: " + db.lastError();
        db.rollback();
        return false;
    }
    if (from != latestVersion()) ServerLog::line("store schema at version %d (was %d)", latestVersion(), from);
    return true;
}
