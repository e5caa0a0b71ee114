#include "ServerFixture.h"

namespace {
using json = nlohmann::json;

class MalformedInputTest : public EveryBackendTest {};
SERVER_TEST_ON_EVERY_BACKEND(MalformedInputTest);

TEST_P(MalformedInputTest, BadBatchesGetABatchError) {
    struct Case {
        std::string body;
        long status;
        int errnoExpected;
        const char* why;
    } cases[] = {
        {"", 200, 400, "empty body"},
        {"not json at all", 200, 400, "not JSON"},
        {"[1,2,3]", 200, 400, "an array"},
        {"{}", 200, 400, "no cmds"},
        {R"({"cmds":{}})", 200, 400, "cmds not an array"},
        {R"({"cmds":[]})", 200, 400, "no commands"},
        {R"({"cmds":[{"cmd":"ping"}] )", 200, 400, "truncated"},
        {"{\"cmds\":[{\"cmd\":\"\xff\xfe\"}]}", 200, 400, "invalid UTF-8"},
        {std::string(200000, '[') + std::string(200000, ']'), 200, 400, "deep nesting"},
        {std::string((1 << 20) + 10, ' '), 413, 413, "over the size limit"},
    };
    for (const Case& c : cases) {
        const Http r = post(c.body);
        ASSERT_EQ(r.code, CURLE_OK) << c.why;
        EXPECT_EQ(r.status, c.status) << c.why;
        const json a = json::parse(r.body, nullptr, false);
        ASSERT_TRUE(a.is_object()) << c.why << ": " << r.body;
        EXPECT_EQ(a["errno"], c.errnoExpected) << c.why;
        EXPECT_TRUE(a["error"].is_string()) << c.why;
        EXPECT_TRUE(a["results"].empty()) << c.why;
    }
    json many = json::array();
    for (int i = 0; i < 65; ++i) many.push_back({{"cmd", "register"}, {"reg_type", "local"}});
    EXPECT_EQ(batch("", "", many)["errno"], 413);
    // Still serving.
    EXPECT_FALSE(newPlayer().session.empty());
}

TEST_P(MalformedInputTest, BadCommandsGetAnErrorResultInTheirPlace) {
    const Player p = newPlayer();
    struct Case {
        json cmd;
        int errnoExpected;
        const char* why;
    } cases[] = {
        {{{"cmd", "fireTheLaser"}}, 404, "unknown command"},
        {{{"cmd", "selectGun"}}, 404, "another game's command"},
        {{{"nocmd", 1}}, 404, "no name"},
        {{{"cmd", 17}}, 404, "name not a string"},
        {json(5), 422, "command not an object"},
        {json("ping"), 422, "command a string"},
        {{{"cmd", "uploadPlayerInfo"}}, 422, "fields missing"},
        {upload(10, {{"money", "lots"}}), 422, "balance as text"},
        {upload(10, {{"dt_9999", 3}}), 422, "unknown quest"},
        {upload(10, {{"dt_3001", "3"}}), 422, "quest progress as text"},
        {upload(10, {{"pet", 2000}}), 422, "unknown pet"},
        {{{"cmd", "receiveGift"}, {"gid", json::array()}}, 422, "gift id an array"},
        {{{"cmd", "dealFriendRequest"}, {"rno", nullptr}, {"action", "accept"}}, 422, "request id null"},
        {{{"cmd", "updateBuffers"}, {"buffers", "all of them"}}, 422, "buffers as text"},
        {{{"cmd", "getDailyLoginReward"}, {"money", 1}, {"crystal", 1}, {"login_day", 99}, {"login_time", 1}}, 422, "login day"},
    };
    json cmds = json::array();
    for (const Case& c : cases) cmds.push_back(c.cmd);
    cmds.push_back({{"cmd", "ping"}});
    const json a = batch(p.id, p.session, cmds);
    ASSERT_EQ(a["errno"], 0);
    ASSERT_EQ(a["results"].size(), cmds.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const json& r = a["results"][i];
        EXPECT_EQ(r["errno"], cases[i].errnoExpected) << cases[i].why;
        EXPECT_FALSE(r["error"].get<std::string>().empty()) << cases[i].why;
    }
    EXPECT_EQ(a["results"].back()["errno"], 0);
    // Nothing of the refused upload reached the profile.
    EXPECT_EQ(call(p, {{"cmd", "getPlayerInfo"}})["money"], 5000);
}

TEST_P(MalformedInputTest, RegisterFieldTypes) {
    struct Case {
        json cmd;
        int errnoExpected;
        const char* why;
    } cases[] = {
        {{{"cmd", "register"}, {"reg_type", 5}}, 422, "type as number"},
        {{{"cmd", "register"}, {"reg_type", "guest"}}, 422, "unknown type"},
        {{{"cmd", "register"}, {"reg_type", "local"}, {"Device ID", 12}}, 422, "device id as number"},
        {{{"cmd", "register"}, {"reg_type", "local"}, {"fb_token", std::string(5000, 'x')}}, 422, "token too long"},
        {{{"cmd", "login"}, {"Password", 1234}}, 422, "password as number"},
        {{{"cmd", "login"}, {"Password", "x"}, {"Current Data Version", 19}}, 422, "data version as number"},
    };
    for (const Case& c : cases) {
        const json a = batch("", "", json::array({c.cmd}));
        ASSERT_EQ(a["results"].size(), 1u) << c.why;
        EXPECT_EQ(a["results"][0]["errno"], c.errnoExpected) << c.why;
    }
}
}  // namespace
