#include "server/ServerSchema.h"

#include "server/SqliteDb.h"

namespace {
const char* const SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  reg_type TEXT NOT NULL DEFAULT 'local',
  fb_id TEXT UNIQUE,
  pw_salt TEXT NOT NULL,
  pw_hash TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT 'guest',
  lv INTEGER NOT NULL DEFAULT 1,
  exp INTEGER NOT NULL DEFAULT 0,
  money INTEGER NOT NULL DEFAULT 5000,
  crystal INTEGER NOT NULL DEFAULT 10,
  honey INTEGER NOT NULL DEFAULT 5,
  pet INTEGER NOT NULL DEFAULT 1000,
  highest_score INTEGER NOT NULL DEFAULT 0,
  last_score INTEGER NOT NULL DEFAULT 0,
  recovery_st INTEGER NOT NULL DEFAULT 0,
  trigger_time INTEGER NOT NULL DEFAULT 0,
  trigger_num INTEGER NOT NULL DEFAULT 0,
  last_login INTEGER NOT NULL DEFAULT 0,
  login_time INTEGER NOT NULL DEFAULT 0,
  login_day INTEGER NOT NULL DEFAULT 0,
  last_week_seen INTEGER NOT NULL DEFAULT -1,
  reward_day INTEGER NOT NULL DEFAULT -1,
  device_id TEXT NOT NULL DEFAULT '',
  device_type TEXT NOT NULL DEFAULT '',
  os_version TEXT NOT NULL DEFAULT '',
  locale TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS sessions (
  token TEXT PRIMARY KEY,
  owner INTEGER NOT NULL UNIQUE,
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS pets (
  owner INTEGER NOT NULL, pet_id INTEGER NOT NULL, level INTEGER NOT NULL,
  PRIMARY KEY (owner, pet_id)
);
CREATE TABLE IF NOT EXISTS buffers (
  owner INTEGER NOT NULL, buffer_id INTEGER NOT NULL, num INTEGER NOT NULL,
  PRIMARY KEY (owner, buffer_id)
);
CREATE TABLE IF NOT EXISTS quests (
  owner INTEGER NOT NULL, quest_id INTEGER NOT NULL, day INTEGER NOT NULL, achieve INTEGER NOT NULL,
  PRIMARY KEY (owner, quest_id)
);
CREATE TABLE IF NOT EXISTS friends (
  a INTEGER NOT NULL, b INTEGER NOT NULL, since INTEGER NOT NULL,
  PRIMARY KEY (a, b)
);
CREATE TABLE IF NOT EXISTS friend_requests (
  rno INTEGER PRIMARY KEY,
  sender INTEGER NOT NULL, receiver INTEGER NOT NULL,
  created INTEGER NOT NULL, expires INTEGER NOT NULL,
  state INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS friend_requests_receiver ON friend_requests (receiver, state);
CREATE TABLE IF NOT EXISTS gifts (
  gid INTEGER PRIMARY KEY,
  sender TEXT NOT NULL, receiver INTEGER NOT NULL,
  g_type TEXT NOT NULL, amount INTEGER NOT NULL,
  created INTEGER NOT NULL, expires INTEGER NOT NULL,
  accepted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS gifts_receiver ON gifts (receiver, accepted);
CREATE INDEX IF NOT EXISTS gifts_sender ON gifts (sender, receiver, created);
CREATE TABLE IF NOT EXISTS week_scores (
  owner INTEGER NOT NULL, week_index INTEGER NOT NULL,
  score INTEGER NOT NULL, last_update INTEGER NOT NULL,
  PRIMARY KEY (owner, week_index)
);
CREATE TABLE IF NOT EXISTS rank_rewards (
  owner INTEGER NOT NULL, week_index INTEGER NOT NULL,
  place INTEGER NOT NULL, g_type TEXT NOT NULL, amount INTEGER NOT NULL,
  PRIMARY KEY (owner, week_index)
);
CREATE TABLE IF NOT EXISTS purchases (
  token TEXT PRIMARY KEY,
  owner INTEGER NOT NULL, product_id TEXT NOT NULL,
  crystal_added INTEGER NOT NULL, crystal_total INTEGER NOT NULL, price INTEGER NOT NULL,
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS photos (
  owner TEXT PRIMARY KEY, data BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS activities (
  type INTEGER NOT NULL, amount INTEGER NOT NULL,
  start_time INTEGER NOT NULL, end_time INTEGER NOT NULL,
  name TEXT NOT NULL DEFAULT '', describe TEXT NOT NULL DEFAULT ''
);
)sql";
}  // namespace

bool ServerSchema::apply(SqliteDb& db) {
    // WAL with NORMAL sync keeps a commit per batch cheap while staying crash-safe for the database file.
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    db.exec("PRAGMA foreign_keys=ON");
    return db.exec(SCHEMA);
}
