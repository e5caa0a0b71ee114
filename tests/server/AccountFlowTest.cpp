/*
 * Drives the game server's account handling through batches of JSON commands. Registering yields
 * an id and a password, logging in turns these into a session, and later commands carry that
 * session. Refusals come in two places: a bad session fails the whole batch, while a refused
 * login, register or bind puts an error code in its own result. Tests about expiry move the shared
 * clock now forward and do not wait. The last fixture keeps its database in a file, so that the
 * stored rows can be read directly with SQLite.
 */
#include "ServerFixture.h"

#include "engine/base/Base64.h"

#include <sqlite3.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using json = nlohmann::json;

class AccountFlowTest : public EveryBackendTest {};
SERVER_TEST_ON_EVERY_BACKEND(AccountFlowTest);

TEST_P(AccountFlowTest, RegisterLoginUploadAndReadBack) {
    // User id and session are both empty, because the account does not exist until this answer.
    const json reg = batch("", "", json::array({{{"cmd", "register"}, {"reg_type", "local"}, {"fb_token", ""},
                                                 {"Device ID", "d"}, {"Device Type", "t"}, {"OS Version", "o"}, {"locale", "en"}}}));
    ASSERT_EQ(reg["errno"], 0);
    const json& r = reg["results"][0];
    EXPECT_EQ(r["cmd"], "register");
    EXPECT_EQ(r["errno"], 0);
    ASSERT_TRUE(r["Player ID"].is_string());
    ASSERT_TRUE(r["Password"].is_string());
    EXPECT_EQ(r["Password"].get<std::string>().size(), 32u);
    EXPECT_EQ(r["is_rebind"], 0);

    // The session stays empty until the login below fills it in; call needs it from then on.
    Player p{r["Player ID"], r["Password"], ""};
    const json login = batch(p.id, "", json::array({loginCmd(p.password)}));
    // The command from loginCmd brings two follow-ups with it, so one login is answered by three
    // results in a fixed order.
    ASSERT_EQ(login["results"].size(), 3u) << login.dump();
    EXPECT_EQ(login["results"][0]["cmd"], "login");
    EXPECT_EQ(login["results"][1]["cmd"], "getPlayerInfo");
    EXPECT_EQ(login["results"][2]["cmd"], "getTodayActivity");
    p.session = login["results"][0]["sessionid"];
    EXPECT_EQ(p.session.size(), 32u);
    EXPECT_EQ(login["results"][0]["utype"], "local");
    const json& info = login["results"][1];
    EXPECT_EQ(info["id"], p.id);
    // The login batch returns the password with the player info; a later getPlayerInfo on its own
    // returns an empty one.
    EXPECT_EQ(info["pwd"], p.password);
    EXPECT_EQ(info["name"], engine::Base64::encode("guest"));
    EXPECT_EQ(info["type"], "local");
    EXPECT_TRUE(login["results"][2]["activity"].is_array());

    const json fresh = call(p, {{"cmd", "getPlayerInfo"}});
    // The starting values of a new account, read before the upload changes them.
    expectFields(fresh, {{"lv", 1}, {"exp", 0}, {"money", 5000}, {"crystal", 10}, {"honey", 5}, {"pet", 1000},
                         {"higest_score", 0}, {"pet_1001", 0}, {"pet_1012", 0}});
    EXPECT_EQ(fresh["pwd"], "");

    const json up = call(p, upload(4321));
    EXPECT_EQ(up["errno"], 0) << up.dump();
    // The only player is first in the ranking, and with nobody ahead the next owner has an empty
    // id and a score of 0.
    EXPECT_EQ(up["owner_rank"], 1);
    EXPECT_EQ(up["next_owner_id"], "");
    EXPECT_EQ(up["next_owner_score"], 0);

    const json after = call(p, {{"cmd", "getPlayerInfo"}});
    expectFields(after, {{"lv", 3}, {"exp", 1300}, {"money", 7000}, {"crystal", 12}, {"honey", 4},
                         {"last_score", 4321}, {"higest_score", 4321}, {"recovery_st", 55}, {"trigger_time", 66},
                         {"trigger_num", 2}});
    // Turns the list into an object keyed by quest id, so the comparison does not depend on the
    // order the server lists the quests in.
    json quests = json::object();
    for (const auto& q : after["daily_info"]) quests[std::to_string(q["dt_id"].get<int>())] = q["dt_achieve"];
    EXPECT_EQ(quests, (json{{"3001", 10}, {"3004", 0}, {"3010", 3}, {"3011", 1}, {"3012", 250}, {"3013", 0}, {"3014", -1}}));

    // A lower score later in the week keeps the best week score and the all-time high.
    call(p, upload(100));
    const json again = call(p, {{"cmd", "getPlayerInfo"}});
    // Only the last score follows the lower upload of 100.
    EXPECT_EQ(again["last_score"], 100);
    EXPECT_EQ(again["higest_score"], 4321);
    const json rank = call(p, {{"cmd", "getWeeklyRank"}});
    EXPECT_EQ(rank["data"][0]["week_score"], 4321);
}

TEST_P(AccountFlowTest, LoginRefusals) {
    const Player p = newPlayer();
    struct Case {
        std::string userId, password, why;
    } cases[] = {
        {p.id, "wrong", "wrong password"},
        {p.id, "", "empty password"},
        {"99999999", p.password, "unknown account"},
        {"", p.password, "no user id"},
        {"' OR 1=1 --", p.password, "injection in the user id"},
    };
    // All five cases get the same code, so the answer does not say whether the id or the password
    // was wrong.
    for (const Case& c : cases) {
        const json a = batch(c.userId, "", json::array({loginCmd(c.password)}));
        // A refused login stops its follow-ups: one result comes back and not three.
        ASSERT_EQ(a["results"].size(), 1u) << c.why;
        EXPECT_EQ(a["results"][0]["errno"], 806) << c.why;
        EXPECT_FALSE(a["results"][0].contains("sessionid")) << c.why;
    }
}

TEST_P(AccountFlowTest, MissingOrForeignSessionsGet406) {
    const Player p = newPlayer(), q = newPlayer();
    struct Case {
        std::string userId, session, why;
    } cases[] = {
        {p.id, "", "no session"},
        {p.id, "0123456789abcdef0123456789abcdef", "unknown session"},
        {p.id, q.session, "another player's session"},
        {"", p.session, "no user id"},
    };
    for (const Case& c : cases) {
        // Here the session is checked for the batch as a whole, so the code stands at the top and
        // no command is answered.
        const json a = batch(c.userId, c.session, json::array({{{"cmd", "getWeeklyRank"}}}));
        EXPECT_EQ(a["errno"], 406) << c.why;
        EXPECT_TRUE(a["results"].empty()) << c.why;
    }
    // A new login ends the previous session.
    const json relogin = batch(p.id, "", json::array({loginCmd(p.password)}));
    // The same account with its old session; the next line shows that only the new one is
    // accepted.
    EXPECT_EQ(batch(p.id, p.session, json::array({{{"cmd", "ping"}}}))["errno"], 406);
    EXPECT_EQ(batch(p.id, relogin["results"][0]["sessionid"], json::array({{{"cmd", "ping"}}}))["errno"], 0);
}

TEST_P(AccountFlowTest, FacebookRegisterBindAndRebind) {
    // Returns a copy of the first result. The batch answer is a temporary, so a reference into it
    // would not outlive the call.
    auto reg = [&](const std::string& token) {
        return batch("", "", json::array({{{"cmd", "register"}, {"reg_type", "facebook"}, {"fb_token", token}}}))["results"][0];
    };
    // Sends no session, so the password is the only proof of ownership. The key is left out when
    // the password is empty, which gives a request without any proof.
    auto bind = [&](const Player& p, const std::string& token, const std::string& password) {
        json cmd = {{"cmd", "bindFacebook"}, {"fb_token", token}};
        if (!password.empty()) cmd["Password"] = password;
        return batch(p.id, "", json::array({cmd}))["results"][0];
    };
    const json first = reg(fbToken("dev_alice"));
    ASSERT_EQ(first["errno"], 0) << first.dump();
    EXPECT_EQ(first["is_rebind"], 0);
    // The same Facebook user on another device gets the same account with fresh credentials.
    const json second = reg(fbToken("dev_alice"));
    EXPECT_EQ(second["Player ID"], first["Player ID"]);
    EXPECT_EQ(second["is_rebind"], 1);
    EXPECT_NE(second["Password"], first["Password"]);
    // Registering again replaced the password, so the one from the first device no longer logs in.
    EXPECT_EQ(batch(first["Player ID"], "", json::array({loginCmd(first["Password"])}))["results"][0]["errno"], 806);
    const json login = batch(second["Player ID"], "", json::array({loginCmd(second["Password"], "getPlayerInfo")}));
    EXPECT_EQ(login["results"][0]["utype"], "facebook");
    EXPECT_EQ(login["results"][1]["type"], "facebook");
    // An empty token gets the same code as a failed login.
    EXPECT_EQ(reg("")["errno"], 806);

    // A local account binds a new Facebook user (proved by its password) and becomes a Facebook account.
    const Player local = newPlayer();
    const json bound = bind(local, fbToken("dev_bob"), local.password);
    EXPECT_EQ(bound["errno"], 0) << bound.dump();
    EXPECT_EQ(bound["Player ID"], local.id);
    EXPECT_EQ(bound["is_rebind"], 0);
    // Binding hands out a new password, and it is this one that must log in, now with the type
    // facebook.
    EXPECT_EQ(batch(local.id, "", json::array({loginCmd(bound["Password"])}))["results"][0]["utype"], "facebook");

    // Another local account binding a Facebook user that has an account is sent to that account.
    const Player other = newPlayer();
    const json rebind = bind(other, fbToken("dev_alice"), other.password);
    // The answer carries the id of the account that already exists, not of the one that asked.
    EXPECT_EQ(rebind["is_rebind"], 1);
    EXPECT_EQ(rebind["Player ID"], first["Player ID"]);
    // With the account's own session instead of the password.
    const Player third = newPlayer();
    const json bySession = batch(third.id, third.session,
                                 json::array({{{"cmd", "bindFacebook"}, {"fb_token", fbToken("dev_carol")}}}))["results"][0];
    EXPECT_EQ(bySession["errno"], 0) << bySession.dump();
    // An account id that does not exist has its own code, 408, apart from the 806 for a missing
    // proof.
    EXPECT_EQ(bind(Player{"123", "", ""}, fbToken("dev_dave"), "x")["errno"], 408);
}

// Attempts to take over somebody else's account: each is refused with its code, and the victim's own login
// still works afterwards.
TEST_P(AccountFlowTest, AccountTakeoverAttemptsAreRefused) {
    const Player victim = newPlayer();
    const Player attacker = newPlayer();
    const std::string attackerToken = fbToken("dev_dave");
    // One request with the refusal it must get. batchLevel tells where the code is expected: at
    // the top of the answer, or in the single result of the command.
    struct Attempt {
        std::string userId, session;
        json cmd;
        int errnoExpected;
        bool batchLevel;
        const char* why;
    };
    const Attempt attempts[] = {
        {victim.id, "", {{"cmd", "bindFacebook"}, {"fb_token", attackerToken}}, 806, false, "bind without proof"},
        {victim.id, attacker.session, {{"cmd", "bindFacebook"}, {"fb_token", attackerToken}}, 806, false,
         "bind with another account's session"},
        {victim.id, "", {{"cmd", "bindFacebook"}, {"fb_token", attackerToken}, {"Password", "guessed"}}, 806, false,
         "bind with a wrong password"},
        {victim.id, "", {{"cmd", "bindFacebook"}, {"fb_token", "100000000000004"}, {"Password", victim.password}},
         806, false, "bind with a Facebook id for a token"},
        {"", "", {{"cmd", "register"}, {"reg_type", "facebook"}, {"fb_token", "100000000000001"}}, 806, false,
         "register with a forged Facebook id"},
        {"", "", {{"cmd", "register"}, {"reg_type", "facebook"}, {"fb_token", "100000000000001:anything"}}, 806,
         false, "register with a forged token"},
        {victim.id, attacker.session, {{"cmd", "getPlayerInfo"}}, 406, true, "another account's session"},
    };
    for (const Attempt& a : attempts) {
        const json answer = batch(a.userId, a.session, json::array({a.cmd}));
        if (a.batchLevel) {
            EXPECT_EQ(answer["errno"], a.errnoExpected) << a.why;
        } else {
            ASSERT_EQ(answer["results"].size(), 1u) << a.why << answer.dump();
            EXPECT_EQ(answer["results"][0]["errno"], a.errnoExpected) << a.why;
            // A refusal must not carry credentials, whatever its code.
            EXPECT_FALSE(answer["results"][0].contains("Password")) << a.why;
        }
    }
    const json login = batch(victim.id, "", json::array({loginCmd(victim.password)}));
    EXPECT_EQ(login["results"][0]["errno"], 0) << "the victim still logs in";
    // The type is still local, so none of the bind requests above has taken effect.
    EXPECT_EQ(login["results"][0]["utype"], "local");
}

TEST_P(AccountFlowTest, SessionsExpireAfterTheIdleTime) {
    const Player p = newPlayer();
    // Read from the default options, so the test follows the setting if it changes.
    const std::int64_t idle = GameServerOptions().sessionIdleSeconds;
    // Each use keeps the session alive for another idle time.
    now += idle - 10;
    // After the second ping the clock is 2 * idle - 20 past the login, which is only accepted if
    // each ping restarts the idle time.
    EXPECT_EQ(batch(p.id, p.session, json::array({{{"cmd", "ping"}}}))["errno"], 0);
    now += idle - 10;
    EXPECT_EQ(batch(p.id, p.session, json::array({{{"cmd", "ping"}}}))["errno"], 0);
    // One second more than the idle time, counted from the last ping.
    now += idle + 1;
    const json expired = batch(p.id, p.session, json::array({{{"cmd", "getPlayerInfo"}}}));
    EXPECT_EQ(expired["errno"], 406) << expired.dump();
    // The player logs in again and plays on.
    const json relogin = batch(p.id, "", json::array({loginCmd(p.password)}));
    ASSERT_EQ(relogin["results"][0]["errno"], 0);
    EXPECT_EQ(batch(p.id, relogin["results"][0]["sessionid"], json::array({{{"cmd", "ping"}}}))["errno"], 0);
}

TEST_P(AccountFlowTest, TheIdentityProviderKnowsOnlyItsTestUsers) {
    const std::string body = R"({"user":"mallory"})";
    // A well-formed request for an unknown user gets 404; the body below that is not JSON gets
    // 400.
    EXPECT_EQ(request(url("/dev/facebook/login"), &body).status, 404);
    const std::string bad = "not json";
    EXPECT_EQ(request(url("/dev/facebook/login"), &bad).status, 400);
    // Parsing with exceptions turned off: a malformed body gives a discarded value, which then
    // fails the is_array check.
    const json users = json::parse(request(url("/dev/facebook/users"), nullptr).body, nullptr, false);
    ASSERT_TRUE(users.is_array());
    EXPECT_GE(users.size(), 3u);
    EXPECT_EQ(users[0]["user"], "dev_alice");
    // A token is good for a while, then no more.
    const std::string token = fbToken("dev_bob");
    // Moves the clock three hours ahead, 10800 seconds, with a token that was issued just before.
    now += 3 * 3600;
    const json late = batch("", "", json::array({{{"cmd", "register"}, {"reg_type", "facebook"}, {"fb_token", token}}}));
    EXPECT_EQ(late["results"][0]["errno"], 806);
}

TEST_P(AccountFlowTest, NamesWithSqlStayData) {
    const Player p = newPlayer();
    // Quotes and comment signs, characters outside ASCII, and the wildcards and escape sign of
    // LIKE.
    const std::string names[] = {"Robert'); DROP TABLE accounts;--", "x\" OR \"1\"=\"1", "名字 ✓", "a%_\\"};
    for (const std::string& name : names) {
        // Names travel as Base64 both ways, so what a player sets comes back as it was.
        EXPECT_EQ(call(p, {{"cmd", "changeName"}, {"name", engine::Base64::encode(name)}})["errno"], 0) << name;
        EXPECT_EQ(call(p, {{"cmd", "getPlayerInfo"}})["name"], engine::Base64::encode(name)) << name;
    }
    const Player q = newPlayer();
    // An id with text after it is refused as a whole; the leading digits are not picked out and
    // used.
    EXPECT_EQ(call(q, {{"cmd", "addFriend"}, {"targetid", p.id + " OR 1=1"}})["errno"], 422);
    // The name changes above belong to p alone, so a second player still has the default name.
    EXPECT_EQ(call(q, {{"cmd", "getPlayerInfo"}})["name"], engine::Base64::encode("guest"));
    // Refused in turn: an empty name, one of 65 characters, text that is not Base64, and a name
    // with a control character.
    const std::string refused[] = {"", engine::Base64::encode(std::string(65, 'a')), "not base64!",
                                   engine::Base64::encode("tab\there")};
    for (const std::string& name : refused)
        EXPECT_EQ(call(p, {{"cmd", "changeName"}, {"name", name}})["errno"], 422) << name;
    // The last accepted name is still there, so a refused change leaves the stored one untouched.
    EXPECT_EQ(call(p, {{"cmd", "getPlayerInfo"}})["name"], engine::Base64::encode(names[3]));
}

// Built on the plain fixture and not run for every backend, because it opens the SQLite file
// itself.
class StoredSecretsTest : public ServerFixture {
protected:
    void configure(GameServerOptions& o) override {
        // The process id in the name keeps test processes that run at the same time from sharing
        // one database.
        path = "/tmp/bubble-server-secrets-" + std::to_string(::getpid()) + ".db";
        // Removes a file left by an earlier run with the same process id; its accounts would upset
        // the counts in the test.
        std::remove(path.c_str());
        o.dbPath = path;
    }
    void TearDown() override {
        // The base class goes first, so that the server is done with the database before the files
        // are deleted. The two suffixes are the side files SQLite keeps in write-ahead mode.
        ServerFixture::TearDown();
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    }
    std::string path;
};

TEST_F(StoredSecretsTest, PasswordsAndSessionsAreStoredAsDigests) {
    const Player a = newPlayer(), b = newPlayer();
    sqlite3* db = nullptr;
    // A second, read-only connection next to the running server, so the test cannot change what it
    // inspects.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT pw_salt, pw_hash FROM accounts ORDER BY id", -1, &s, nullptr), SQLITE_OK);
    std::vector<std::string> salts, hashes;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The text pointer is only valid until the next step or the finalize, so each value is
        // copied into a string at once.
        salts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        hashes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    }
    sqlite3_finalize(s);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT token FROM sessions", -1, &s, nullptr), SQLITE_OK);
    int sessions = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Neither session may appear in the table in the form the client holds it.
        EXPECT_NE(stored, a.session);
        EXPECT_NE(stored, b.session);
        ++sessions;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    // One row for each player's login. The count also makes sure the loop above had rows to
    // compare.
    EXPECT_EQ(sessions, 2);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(hashes.size(), 2u);
    // Each account has its own salt, so equal passwords would still be stored as different
    // digests.
    EXPECT_NE(salts[0], salts[1]);
    EXPECT_EQ(hashes[0].size(), 64u);
    for (const std::string& h : hashes) {
        EXPECT_NE(h, a.password);
        EXPECT_NE(h, b.password);
    }
    // The password still logs in although only its digest is stored, so the server can check one
    // against the other.
    EXPECT_EQ(batch(a.id, "", json::array({loginCmd(a.password)}))["results"][0]["errno"], 0);
}
}  // namespace
