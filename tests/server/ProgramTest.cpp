// The bubble-server program: options, the start-up line with the ports it bound, and clean stopping.
#ifdef BUBBLE_SERVER_PROGRAM

#include "ServerProcess.h"
#include "support/HttpFetch.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/GameServer.h"
#include "server/ServerLog.h"

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
TEST(ProgramTest, FreePortsAreAnnouncedAndServed) {
    ServerProcess c = ServerProcess::spawn({"--db", ":memory:", "--port", "0", "--stats-port", "0"});
    ASSERT_GT(c.pid, 0);
    const std::string line = ServerProcess::readLine(c.out);
    int port = 0, stats = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "listening on 127.0.0.1:%d stats %d", &port, &stats), 2) << line;
    EXPECT_GT(port, 0);
    EXPECT_GT(stats, 0);
    EXPECT_NE(port, stats);

    CURL* h = curl_easy_init();
    std::string body = R"({"cmds":[{"cmd":"register","reg_type":"local"}]})", answer;
    const std::string url = "127.0.0.1:" + std::to_string(port) + "/bubble/index.php";
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* u) {
        static_cast<std::string*>(u)->append(p, s * n);
        return s * n;
    });
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
    EXPECT_EQ(curl_easy_perform(h), CURLE_OK);
    curl_easy_cleanup(h);
    EXPECT_NE(answer.find("\"Player ID\""), std::string::npos) << answer;

    EXPECT_EQ(c.stop(SIGTERM), 0);
}

// A port in use is never shared: a second server (a stale one, or a second start by mistake) says why and exits
// with 1, and the first keeps serving.
TEST(ProgramTest, TakenPortIsRefused) {
    ServerProcess first = ServerProcess::start({"--db", ":memory:"});
    ASSERT_GT(first.pid, 0);
    const struct {
        std::vector<std::string> args;
        int takenPort;
    } cases[] = {
        {{"--db", ":memory:", "--port", std::to_string(first.port), "--stats-port", "0"}, first.port},
        {{"--db", ":memory:", "--port", "0", "--stats-port", std::to_string(first.statsPort)}, first.statsPort},
    };
    for (const auto& c : cases) {
        ServerProcess second = ServerProcess::spawn(c.args);
        ASSERT_GT(second.pid, 0);
        const std::string out = ServerProcess::readAll(second.out), err = ServerProcess::readAll(second.err);
        EXPECT_EQ(second.wait(), 1) << err;
        second.closePipes();
        EXPECT_EQ(out, "") << "a refused server announces nothing";
        EXPECT_NE(err.find("127.0.0.1:" + std::to_string(c.takenPort)), std::string::npos) << err;
        EXPECT_NE(err.find("Address already in use"), std::string::npos) << err;
    }
    EXPECT_EQ(kill(first.pid, 0), 0) << "the first server still runs";
    EXPECT_EQ(first.stop(SIGTERM), 0);
}

TEST(ProgramTest, OptionsAreChecked) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* why;
    } cases[] = {
        {{"--help"}, 0, "help"},
        {{"--port", "70000"}, 2, "port out of range"},
        {{"--port"}, 2, "missing value"},
        {{"--purchase-check", "maybe"}, 2, "unknown purchase mode"},
        {{"--store-key", "/nonexistent-dir/store.pem"}, 2, "unreadable store key"},
        {{"--session-idle-days", "0"}, 2, "no idle time"},
        {{"--db", "/nonexistent-dir/x/server.db", "--stats"}, 1, "--stats without a store"},
        {{"--frobnicate"}, 2, "unknown option"},
        {{"--db", "/nonexistent-dir/x/server.db", "--port", "0", "--stats-port", "0"}, 1, "unusable database"},
        {{"--db-pool", "0"}, 2, "pool size out of range"},
        {{"--max-body", "12"}, 2, "body limit below 1 KiB"},
        {{"--max-commands", "0"}, 2, "no commands"},
        {{"--max-connections-per-address", "0"}, 2, "no connections"},
        {{"--idle-timeout"}, 2, "time-out without a value"},
        {{"--header-timeout", "10s"}, 2, "not a whole number"},
        {{"--body-timeout", "99999999999999999999"}, 2, "beyond any number"},
        {{"--db", "postgresql://bubble:s3cret-pw@127.0.0.1:1/none?password=s3cret-pw", "--port", "0", "--stats-port", "0"}, 1,
         "unreachable PostgreSQL"},
    };
    for (const Case& c : cases) {
        ServerProcess child = ServerProcess::spawn(c.args);
        ASSERT_GT(child.pid, 0);
        const std::string errors = ServerProcess::readAll(child.err);
        EXPECT_EQ(child.wait(), c.exitCode) << c.why;
        // A connection string's password is never shown.
        EXPECT_EQ(errors.find("s3cret-pw"), std::string::npos) << errors;
        child.closePipes();
    }
}
// The HTTP layer's limits come from the command line, and --help names each of them with its default.
TEST(ProgramTest, HttpLimitsAreSetFromTheCommandLine) {
    ServerProcess help = ServerProcess::spawn({"--help"});
    ASSERT_GT(help.pid, 0);
    const std::string text = ServerProcess::readAll(help.out);
    EXPECT_EQ(help.wait(), 0);
    help.closePipes();
    for (const char* line : {"--max-body BYTES", "(default 1048576)", "--max-commands N", "--max-connections N",
                             "--max-connections-per-address N", "--max-requests-per-connection N", "--max-queued N",
                             "--idle-timeout S", "--header-timeout S", "--body-timeout S"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

    ServerProcess c = ServerProcess::start({"--db", ":memory:", "--max-body", "1024", "--max-commands", "2"});
    ASSERT_GT(c.pid, 0);
    const std::string url = "127.0.0.1:" + std::to_string(c.port) + "/bubble/index.php";
    const std::string padded = R"({"cmds":[{"cmd":"register","reg_type":"local","pad":")";
    struct Case {
        std::string body;
        long status;
        const char* answerHas;
        const char* why;
    } cases[] = {
        {R"({"cmds":[{"cmd":"register","reg_type":"local"}]})", 200, "\"Player ID\"", "within the limits"},
        {padded + std::string(2000, 'x') + "\"}]}", 413, "batch too large", "over --max-body: refused in the answer"},
        {padded + std::string(5000, 'x') + "\"}]}", 413, "", "over four times --max-body: not read"},
        {R"({"cmds":[{"cmd":"ping"},{"cmd":"ping"},{"cmd":"ping"}]})", 413, "too many commands", "over --max-commands"},
    };
    for (const Case& k : cases) {
        std::string answer;
        EXPECT_EQ(testsupport::httpFetch(url, &k.body, answer), k.status) << k.why;
        EXPECT_NE(answer.find(k.answerHas), std::string::npos) << k.why << ": " << answer;
    }
    EXPECT_EQ(c.stop(SIGTERM), 0);
}

// Events the statistics port received, printed by --stats one JSON line each, oldest first.
TEST(ProgramTest, StatsPrintsTheStoredEvents) {
    char dir[] = "/tmp/bubble-server-stats-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string db = std::string(dir) + "/server.db";
    {
        ServerLog::setQuiet(true);
        GameServerOptions o;
        o.dbPath = db;
        GameServer server(o);
        ASSERT_GT(server.start(0), 0) << server.lastError();
        const std::string url = "127.0.0.1:" + std::to_string(server.statsPort()) + "/stat";
        for (const std::string& body : {std::string(R"({"pkg":"p","imei":"","android_id":"","checksum":"nope","cmd":"login"})"),
                                       std::string("not json")}) {
            CURL* h = curl_easy_init();
            curl_easy_setopt(h, CURLOPT_URL, url.c_str());
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
            EXPECT_EQ(curl_easy_perform(h), CURLE_OK);
            curl_easy_cleanup(h);
        }
    }
    ServerProcess child = ServerProcess::spawn({"--db", db, "--stats"});
    ASSERT_GT(child.pid, 0);
    const nlohmann::json first = nlohmann::json::parse(ServerProcess::readLine(child.out), nullptr, false);
    const nlohmann::json second = nlohmann::json::parse(ServerProcess::readLine(child.out), nullptr, false);
    EXPECT_EQ(ServerProcess::readLine(child.out), "");
    EXPECT_EQ(child.wait(), 0);
    child.closePipes();
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["verdict"], "bad_checksum");
    EXPECT_EQ(first["event"]["cmd"], "login");
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["verdict"], "not_json");
    EXPECT_EQ(second["event"], "not json");
    std::filesystem::remove_all(dir);
}
}  // namespace

#endif
