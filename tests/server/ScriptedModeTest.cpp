#include "ServerFixture.h"

#include "server/Gzip.h"

namespace {
using json = nlohmann::json;

class ScriptedModeTest : public ServerFixture {};

TEST_F(ScriptedModeTest, CannedStatusAndBodyThenBackToTheStatefulServer) {
    server->enqueueScripted({.body = R"({"errno":406,"results":[]})", .status = 200});
    server->enqueueScripted({.body = "<html>bad gateway</html>", .status = 502});
    EXPECT_EQ(server->scriptedPending(), 2u);
    const std::string sent = R"({"app version":"7","sessionid":"","userid":"","key":"k","cmds":[{"cmd":"ping"}]})";
    const Http first = post(sent);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, R"({"errno":406,"results":[]})");
    const Http second = post(sent);
    EXPECT_EQ(second.status, 502);
    EXPECT_EQ(second.body, "<html>bad gateway</html>");
    EXPECT_EQ(server->scriptedPending(), 0u);
    EXPECT_EQ(json::parse(post(sent).body)["errno"], 406);  // the stateful server: no session

    const auto recorded = server->recordedRequests();
    ASSERT_EQ(recorded.size(), 3u);
    for (const auto& r : recorded) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/bubble/index.php");
        EXPECT_EQ(r.body, sent);
        EXPECT_EQ(r.header("content-type"), "application/json");
    }
    server->clearRecorded();
    EXPECT_TRUE(server->recordedRequests().empty());
}

TEST_F(ScriptedModeTest, GzipDelayAndClosedConnection) {
    const std::string body = R"({"errno":0,"results":[{"cmd":"ping","errno":0,"error":""}]})";
    server->enqueueScripted({.body = body, .gzip = true});
    const Http raw = request(url("/bubble/index.php"), &body, /*decode=*/false);
    EXPECT_EQ(raw.contentEncoding, "gzip");
    std::string unpacked;
    ASSERT_TRUE(Gzip::decompress(raw.body, unpacked));
    EXPECT_EQ(unpacked, body);
    server->enqueueScripted({.body = body, .gzip = true});
    EXPECT_EQ(post(body).body, body);

    server->enqueueScripted({.body = body, .delayMs = 400});
    EXPECT_EQ(request(url("/bubble/index.php"), &body, true, /*timeoutMs=*/100).code, CURLE_OPERATION_TIMEDOUT);

    ScriptedAnswer close;
    close.closeWithoutAnswer = true;
    server->enqueueScripted(close);
    const Http closed = post(body);
    EXPECT_EQ(closed.code, CURLE_GOT_NOTHING);
    EXPECT_TRUE(closed.body.empty());
    // The server goes on answering afterwards (this body holds no "cmds").
    EXPECT_EQ(json::parse(post(body).body)["errno"], 400);
}

TEST_F(ScriptedModeTest, AnAnswerKeptForACommandLetsEarlierBatchesPass) {
    ScriptedAnswer upload;
    upload.when = "uploadPlayerInfo";
    upload.closeWithoutAnswer = true;
    server->enqueueScripted(upload);
    const std::string ping = R"({"app version":"7","sessionid":"","userid":"","key":"k","cmds":[{"cmd":"ping"}]})";
    EXPECT_EQ(json::parse(post(ping).body)["errno"], 406) << "the stateful server answered";
    EXPECT_EQ(server->scriptedPending(), 1u) << "still kept for the upload";
    const std::string uploadBatch =
        R"({"app version":"7","sessionid":"","userid":"","key":"k","cmds":[{"cmd":"uploadPlayerInfo"}]})";
    EXPECT_EQ(post(uploadBatch).code, CURLE_GOT_NOTHING);
    EXPECT_EQ(server->scriptedPending(), 0u);
    EXPECT_EQ(json::parse(post(uploadBatch).body)["errno"], 406) << "then the stateful server again";
}

TEST_F(ScriptedModeTest, AnalyticsEventsAreCheckedAndRecorded) {
    const int stats = server->statsPort();
    ASSERT_GT(stats, 0);
    const std::string key = GameServerOptions::DEFAULT_CHECKSUM_KEY;
    const json good = {{"pkg", "com.lumo.bubble"}, {"imei", "3571"}, {"android_id", "a1"},
                       {"checksum", "com.lumo.bubble3571a1" + key}, {"event", "login"}};
    json bad = good;
    bad["checksum"] = "com.lumo.bubble3571a1" + std::string(32, '0');
    json noDevice = good;
    noDevice["imei"] = "";
    noDevice["android_id"] = "";
    noDevice["checksum"] = "com.lumo.bubble" + key;
    struct Case {
        std::string body;
        long status;
        const char* why;
    } cases[] = {
        {good.dump(), 200, "valid"},
        {noDevice.dump(), 200, "empty IMEI and Android id"},
        {bad.dump(), 403, "wrong key"},
        {"{oops", 400, "not JSON"},
    };
    for (const Case& c : cases) EXPECT_EQ(request(url("/stat", stats), &c.body).status, c.status) << c.why;
    server->enqueueScriptedStats({.body = "down", .status = 500});
    const std::string again = good.dump();
    EXPECT_EQ(request(url("/stat", stats), &again).status, 500);

    const auto events = server->recordedEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].body, good.dump());
    EXPECT_EQ(events[3].body, "{oops");
    EXPECT_TRUE(server->recordedRequests().empty());
}

class ControlEndpointsTest : public ServerFixture {
protected:
    void configure(GameServerOptions& o) override { o.controlEndpoints = true; }
};

TEST_F(ControlEndpointsTest, QueueAndRecordOverHttp) {
    const std::string canned = json{{"body", "canned"}, {"status", 418}}.dump();
    EXPECT_EQ(request(url("/_test/enqueue"), &canned).status, 200);
    const std::string bad = R"({"status":"teapot"})";
    EXPECT_EQ(request(url("/_test/enqueue"), &bad).status, 400);
    const std::string sent = "{\"cmds\":[]}";
    const Http r = post(sent);
    EXPECT_EQ(r.status, 418);
    EXPECT_EQ(r.body, "canned");
    const json recorded = json::parse(request(url("/_test/requests"), nullptr).body);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["body"], sent);
    const std::string empty;
    EXPECT_EQ(request(url("/_test/reset"), &empty).status, 200);
    EXPECT_TRUE(json::parse(request(url("/_test/requests"), nullptr).body).empty());
}
}  // namespace

// With the clock fixed through "/_test/clock" (kept in the store), a Facebook test login must not wait for a
// store lease it already holds.
TEST_F(ControlEndpointsTest, IdentityLoginUnderTheStoredClock) {
    server->setClock(nullptr);
    const std::string fixed = R"({"now": 1798027200})", user = R"({"user": "dev_alice"})";
    ASSERT_EQ(request(url("/_test/clock"), &fixed).status, 200);
    const Http login = request(url("/dev/facebook/login"), &user, true, 5000);
    EXPECT_EQ(login.code, CURLE_OK);
    EXPECT_EQ(login.status, 200);
    EXPECT_FALSE(json::parse(login.body, nullptr, false).value("token", "").empty()) << login.body;
}
