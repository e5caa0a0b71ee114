#pragma once

#include "server/GameServer.h"
#include "server/ServerLog.h"

#include "PgTestCluster.h"
#include "engine/base/Signature.h"
#include "platform/desktop/bridge/DevStoreSigningKey.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <strings.h>

// The store a test's server runs on.
enum class StoreBackend { Sqlite, Postgres };
inline void PrintTo(StoreBackend b, std::ostream* out) { *out << (b == StoreBackend::Sqlite ? "SQLite" : "PostgreSQL"); }

// Starts an in-process server on a free port with a fixed clock and talks to it with real libcurl. The store
// is an in-memory SQLite one, or with backend() Postgres a new database of the PostgreSQL test cluster (the
// test is skipped when there is no cluster).
class ServerFixture : public ::testing::Test {
protected:
    using json = nlohmann::json;

    // Wednesday 23 December 2026, 12:00 UTC: the week began on Monday 21 December 00:00.
    static constexpr std::int64_t NOW = 1798027200;
    static constexpr std::int64_t WEEK_START = 1797811200;
    static constexpr std::int64_t NEXT_WEEK = 1798416000;

    struct Http {
        CURLcode code = CURLE_OK;
        long status = 0;
        std::string body;
        std::string contentEncoding;
    };

    struct Player {
        std::string id, password, session;
    };

    void SetUp() override {
        ServerLog::setQuiet(true);
        GameServerOptions options;
        options.statsPort = 0;
        if (backend() == StoreBackend::Postgres) {
            std::string why;
            pgDatabase = PgTestCluster::createDatabase(why);
            if (pgDatabase.empty()) GTEST_SKIP() << "PostgreSQL: " << why;
            options.dbPath = pgDatabase;
        }
        configure(options);
        server = std::make_unique<GameServer>(options);
        server->setClock([this] { return now.load(); });
        port = server->start();
        ASSERT_GT(port, 0) << server->lastError();
    }

    void TearDown() override {
        server.reset();
        if (!pgDatabase.empty()) PgTestCluster::dropDatabase(pgDatabase);
    }

    virtual StoreBackend backend() const { return StoreBackend::Sqlite; }
    virtual void configure(GameServerOptions&) {}

    std::string url(const std::string& path, int onPort = 0) const {
        return "127.0.0.1:" + std::to_string(onPort ? onPort : port) + path;
    }

    // One transfer; `decode` offers every encoding and decodes (as the client does), otherwise bytes stay raw.
    Http request(const std::string& target, const std::string* body, bool decode = true, long timeoutMs = 5000) const {
        Http out;
        CURL* h = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(h, CURLOPT_URL, target.c_str());
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
        if (decode) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
        else curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        if (body) {
            curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
        }
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* u) {
            static_cast<std::string*>(u)->append(p, s * n);
            return s * n;
        });
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &out.body);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, +[](char* p, size_t s, size_t n, void* u) {
            std::string line(p, s * n);
            if (line.size() > 17 && strncasecmp(line.c_str(), "Content-Encoding:", 17) == 0) {
                std::string v = line.substr(17);
                while (!v.empty() && (v.front() == ' ')) v.erase(0, 1);
                while (!v.empty() && (v.back() == '\r' || v.back() == '\n')) v.pop_back();
                *static_cast<std::string*>(u) = v;
            }
            return s * n;
        });
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &out.contentEncoding);
        out.code = curl_easy_perform(h);
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &out.status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(h);
        return out;
    }

    Http post(const std::string& body) const { return request(url("/bubble/index.php"), &body); }

    // Posts one envelope and returns the parsed answer (a discarded value when it is not JSON).
    json batch(const std::string& userId, const std::string& session, const json& cmds) const {
        return batchOn(port, userId, session, cmds);
    }

    // The same to the server on `onPort` (another server process on the same store).
    json batchOn(int onPort, const std::string& userId, const std::string& session, const json& cmds) const {
        json envelope = {{"app version", "7"}, {"sessionid", session}, {"userid", userId}, {"key", "k-1"}, {"cmds", cmds}};
        const std::string body = envelope.dump();
        const Http r = request(url("/bubble/index.php", onPort), &body);
        EXPECT_EQ(r.code, CURLE_OK);
        return json::parse(r.body, nullptr, false);
    }

    // Sends one command as `p` and returns its result object.
    json call(const Player& p, const json& cmd) const {
        const json answer = batch(p.id, p.session, json::array({cmd}));
        EXPECT_EQ(answer.value("errno", -1), 0) << answer.dump();
        if (!answer.contains("results") || answer["results"].empty()) return json::object();
        return answer["results"][0];
    }

    // A new local player, registered and logged in.
    Player newPlayer() const {
        Player p;
        const json reg = batch("", "", json::array({{{"cmd", "register"}, {"reg_type", "local"}, {"fb_token", ""},
                                                     {"Device ID", "dev"}, {"Device Type", "phone"},
                                                     {"OS Version", "4.4"}, {"locale", "en_US"}}}));
        p.id = reg["results"][0].value("Player ID", "");
        p.password = reg["results"][0].value("Password", "");
        const json login = batch(p.id, "", json::array({loginCmd(p.password)}));
        p.session = login["results"][0].value("sessionid", "");
        EXPECT_FALSE(p.session.empty()) << login.dump();
        return p;
    }

    // A fresh access token of a test user from the development identity provider ("" when refused).
    std::string fbToken(const std::string& user) const {
        const std::string body = json{{"user", user}}.dump();
        const Http r = request(url("/dev/facebook/login"), &body);
        const json answer = json::parse(r.body, nullptr, false);
        return answer.is_object() ? answer.value("token", "") : "";
    }

    static json loginCmd(const std::string& password, const std::string& loginCommand = "") {
        return {{"cmd", "login"},           {"Password", password}, {"login_cmd", loginCommand},
                {"Device ID", "dev"},       {"Device Type", "phone"}, {"OS Version", "4.4"},
                {"locale", "en_US"},        {"Current Data Version", "19"}};
    }

    // The round result the client uploads; `extra` overrides fields.
    static json upload(int lastScore, json extra = json::object()) {
        json cmd = {{"cmd", "uploadPlayerInfo"}, {"lv", 3},          {"exp", 1300},       {"money", 7000},
                    {"crystal", 12},            {"pet", 1000},      {"honey", 4},        {"last_score", lastScore},
                    {"higest_score", lastScore}, {"rank_num", 1},   {"recovery_st", 55}, {"trigger_time", 66},
                    {"trigger_num", 2},          {"dt_3001", 10},   {"dt_3004", 0},      {"dt_3012", 250},
                    {"dt_3011", 1},              {"dt_3010", 3},    {"dt_3013", 0},      {"dt_3014", -1}};
        for (auto& [k, v] : extra.items()) cmd[k] = v;
        return cmd;
    }

    // A "verifyPurchase" of `product` as the development test store signs it.
    static json signedPurchase(const std::string& product, const std::string& token) {
        const std::string data = json{{"orderId", "GPA.1"}, {"packageName", "com.lumo.bubble"}, {"productId", product},
                                      {"purchaseTime", 1}, {"purchaseState", 0}, {"purchaseToken", token}}
                                     .dump();
        return {{"cmd", "verifyPurchase"},
                {"Signature", engine::Signature::signBase64(DEV_STORE_SIGNING_KEY, data)},
                {"SignedData", data}};
    }

    // Every member of `expected` has that value in `actual`.
    static void expectFields(const json& actual, const json& expected, const std::string& why = "") {
        for (const auto& [key, value] : expected.items()) EXPECT_EQ(actual.value(key, json()), value) << why << " " << key;
    }

    void befriend(const Player& a, const Player& b) const {
        ASSERT_EQ(call(a, {{"cmd", "addFriend"}, {"targetid", b.id}})["errno"], 0);
        ASSERT_EQ(call(b, {{"cmd", "addFriend"}, {"targetid", a.id}})["errno"], 0);
    }

    std::unique_ptr<GameServer> server;
    std::string pgDatabase;  // the test's PostgreSQL database, "" on SQLite
    std::atomic<std::int64_t> now{NOW};
    int port = -1;
};

// A server test run once on each backend, from the same cases: derive the fixture from this, write TEST_P and
// add SERVER_TEST_ON_EVERY_BACKEND(Fixture).
class EveryBackendTest : public ServerFixture, public ::testing::WithParamInterface<StoreBackend> {
protected:
    StoreBackend backend() const override { return GetParam(); }
};

#define SERVER_TEST_ON_EVERY_BACKEND(fixture)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Store, fixture, ::testing::Values(StoreBackend::Sqlite, StoreBackend::Postgres), \
                             [](const ::testing::TestParamInfo<StoreBackend>& info) {                          \
                                 return std::string(info.param == StoreBackend::Sqlite ? "Sqlite" : "Postgres"); \
                             })
