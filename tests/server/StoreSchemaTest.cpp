// The store's schema: a new store is created at the latest version, an older store (also one from before the
// schema had versions) is migrated in place keeping its rows, and a store newer than the server is refused.
#include "server/ServerLog.h"
#include "server/Store.h"
#include "server/StoreSchema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {
class StoreSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerLog::setQuiet(true);
        char pattern[] = "/tmp/bubble-schema-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/server.db";
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ServerLog::setQuiet(false);
    }

    // Runs fixed SQL on the file directly, as another program would.
    void sql(const std::string& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    std::int64_t number(const char* query) {
        std::unique_ptr<Store> store = Store::open(path, 1, why);
        if (!store) return -1;
        Store::Lease db = store->acquire();
        auto* s = db->prepare(query);
        if (!s || !s->step()) return -1;
        const std::int64_t v = s->columnInt(0);
        s->reset();
        return v;
    }

    std::string dir, path, why;
};

TEST_F(StoreSchemaTest, ANewStoreIsCreatedAtTheLatestVersion) {
    EXPECT_EQ(number("SELECT version FROM schema_version"), StoreSchema::latestVersion()) << why;
    // Opening it again changes nothing.
    EXPECT_EQ(number("SELECT COUNT(*) FROM schema_version"), 1);
}

TEST_F(StoreSchemaTest, AStoreFromBeforeVersionsIsMigratedKeepingItsRows) {
    // The first schema's tables with a player and a heart, and no version table.
    sql("CREATE TABLE accounts (id INTEGER PRIMARY KEY, reg_type TEXT NOT NULL DEFAULT 'local', fb_id TEXT UNIQUE,"
        " pw_salt TEXT NOT NULL, pw_hash TEXT NOT NULL, name TEXT NOT NULL DEFAULT 'guest', lv INTEGER NOT NULL DEFAULT 1,"
        " exp INTEGER NOT NULL DEFAULT 0, money INTEGER NOT NULL DEFAULT 5000, crystal INTEGER NOT NULL DEFAULT 10,"
        " honey INTEGER NOT NULL DEFAULT 5, pet INTEGER NOT NULL DEFAULT 1000, highest_score INTEGER NOT NULL DEFAULT 0,"
        " last_score INTEGER NOT NULL DEFAULT 0, recovery_st INTEGER NOT NULL DEFAULT 0, trigger_time INTEGER NOT NULL"
        " DEFAULT 0, trigger_num INTEGER NOT NULL DEFAULT 0, last_login INTEGER NOT NULL DEFAULT 0, login_time INTEGER"
        " NOT NULL DEFAULT 0, login_day INTEGER NOT NULL DEFAULT 0, last_week_seen INTEGER NOT NULL DEFAULT -1,"
        " reward_day INTEGER NOT NULL DEFAULT -1, device_id TEXT NOT NULL DEFAULT '', device_type TEXT NOT NULL DEFAULT"
        " '', os_version TEXT NOT NULL DEFAULT '', locale TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE sessions (token TEXT PRIMARY KEY, owner INTEGER NOT NULL UNIQUE, created INTEGER NOT NULL);"
        "CREATE TABLE gifts (gid INTEGER PRIMARY KEY, sender TEXT NOT NULL, receiver INTEGER NOT NULL, g_type TEXT NOT"
        " NULL, amount INTEGER NOT NULL, created INTEGER NOT NULL, expires INTEGER NOT NULL, accepted INTEGER NOT NULL"
        " DEFAULT 0);"
        "INSERT INTO accounts (id, pw_salt, pw_hash, money) VALUES (10000001, 's', 'h', 4321);"
        "INSERT INTO gifts (sender, receiver, g_type, amount, created, expires) VALUES ('10000002', 10000001, 'honey',"
        " 1, 86400 * 3 + 10, 86400 * 10);");
    EXPECT_EQ(number("SELECT version FROM schema_version"), StoreSchema::latestVersion()) << why;
    EXPECT_EQ(number("SELECT money FROM accounts WHERE id = 10000001"), 4321);
    // The heart already sent counts for its day: another one that day is refused by the store's key.
    EXPECT_EQ(number("SELECT send_day FROM gifts"), 3);
    EXPECT_EQ(number("SELECT COUNT(*) FROM sessions"), 0);
}

TEST_F(StoreSchemaTest, AStoreNewerThanTheServerIsRefused) {
    ASSERT_NE(Store::open(path, 1, why), nullptr) << why;
    sql("UPDATE schema_version SET version = version + 1");
    EXPECT_EQ(Store::open(path, 1, why), nullptr);
    EXPECT_NE(why.find("newer than this server"), std::string::npos) << why;
}

TEST(StoreTargetTest, PasswordsOfConnectionStringsAreNeverShown) {
    const struct {
        const char* target;
        const char* shown;
    } cases[] = {
        {"postgresql://bubble:pw-1@db.example:5432/game", "postgresql://bubble:***@db.example:5432/game"},
        {"postgres://bubble@db/game?password=pw-2&sslmode=require", "postgres://bubble@db/game?password=***&sslmode=require"},
        {"postgresql:///game?host=/run/pg&user=bubble", "postgresql:///game?host=/run/pg&user=bubble"},
        {"/var/lib/bubble/server.db", "/var/lib/bubble/server.db"},
    };
    for (const auto& c : cases) EXPECT_EQ(Store::redacted(c.target), c.shown) << c.target;
    EXPECT_TRUE(Store::isPostgresTarget("postgresql://x"));
    EXPECT_FALSE(Store::isPostgresTarget("postgresql.db"));
}
}  // namespace
