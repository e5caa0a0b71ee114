#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Net/RespHandler.h"
#include "engine/platform/Log.h"
#include "framework/Utils/Utils.h"
#include "server/GameServer.h"

namespace {

NetEnvironment fixedEnvironment(std::string* session, std::string* user) {
    NetEnvironment env;
    env.appVersion = [] { return std::string("19"); };
    env.newGuid = [] { return std::string("0f8fad5b-d9cb-469f-a165-70867728950e"); };
    env.deviceId = [] { return std::string("dev-1"); };
    env.deviceType = [] { return std::string("desktop"); };
    env.osVersion = [] { return std::string("os-1"); };
    env.locale = [] { return std::string("en_US"); };
    env.hasNetwork = [] { return true; };
    env.userId = [user] { return *user; };
    env.sessionId = [session] { return *session; };
    env.password = [] { return std::string("pw"); };
    return env;
}

// The largest answer the game receives: a friends ranking of 500 players.
std::string weeklyRankAnswer(int players) {
    std::string body = R"({"errno":0,"results":[{"cmd":"getWeeklyRank","errno":0,"error":"","data":[)";
    const std::string name = Utils::Utf8ToBase64("Player with a long name");
    for (int i = 0; i < players; ++i) {
        if (i) body += ",";
        body += R"({"owner":")" + std::to_string(1000000 + i) + R"(","week_index":2890,"last_update":1700000000,)"
                R"("week_score":)" + std::to_string(100000 - i) + R"(,"highest_score":)" + std::to_string(200000 - i) +
                R"(,"owner_name":")" + name + R"(","pet":1004,"level":12,"is_send":0,"pic":-1})";
    }
    body += R"(],"time_now":1700000000,"time_next":1700438400,"msg_num":3,"gift_num":4,"show_last_week":false}]})";
    return body;
}

void BM_BuildEnvelope(benchmark::State& state) {
    engine::setLogToStderr(false);
    std::string session = "sess-1", user = "1000001";
    CmdSender* sender = CmdSender::getInstance();
    sender->setEnvironment(fixedEnvironment(&session, &user));
    for (auto _ : state) {
        Cmd* cmd = sender->getLoginCmd("", "19");
        std::vector<Cmd*> batch{cmd};
        const std::string body = sender->buildEnvelope(batch).dump();
        benchmark::DoNotOptimize(body.data());
        delete cmd;
    }
}
BENCHMARK(BM_BuildEnvelope)->Unit(benchmark::kMicrosecond);

void BM_ParseWeeklyRank500(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::string body = weeklyRankAnswer(500);
    for (auto _ : state) {
        GetWeeklyRankCmd cmd;
        RespHandler::getInstance()->handleResponse(body, {&cmd});
        benchmark::DoNotOptimize(cmd.getOutput()->players.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseWeeklyRank500)->Unit(benchmark::kMicrosecond);

// A server with a registered, logged-in account, and the envelope of a "getGift" batch of that session.
struct LoopbackSession {
    GameServer server;
    std::string endpoint;
    std::string session, user;
    std::string giftBody;

    bool open() {
        const int port = server.start(0);
        if (port <= 0) return false;
        endpoint = "127.0.0.1:" + std::to_string(port) + "/bubble/index.php";
        CmdSender::setServerEndpoint(endpoint);
        CmdSender* sender = CmdSender::getInstance();
        sender->setEnvironment(fixedEnvironment(&session, &user));
        RegisterCmd* reg = sender->getRegisterCmd("local", "");
        sender->sendCommands(1, reg);
        sender->joinWorkers();
        user = reg->getOutput()->playerId;
        LoginCmd* login = sender->getLoginCmd("", "19");
        login->getRequest()["Password"] = reg->getOutput()->password;
        CmdSender::s_batchState.tryConsume();
        (void)sender->takePending();
        delete reg;
        sender->sendCommands(1, login);
        sender->joinWorkers();
        session = login->getOutput()->session.sessionId;
        CmdSender::s_batchState.tryConsume();
        (void)sender->takePending();
        delete login;
        GetGiftCmd* gift = sender->getGetGiftCmd();
        std::vector<Cmd*> batch{gift};
        giftBody = sender->buildEnvelope(batch).dump();
        delete gift;
        return !session.empty();
    }
};

// One batch through the whole channel: envelope, worker thread, libcurl on loopback, the stateful server,
// parsing, and the frame loop's hand-over.
void BM_BatchRoundTrip(benchmark::State& state) {
    engine::setLogToStderr(false);
    CmdSender::s_bOutputNetWorkLog.store(false);
    LoopbackSession loopback;
    if (!loopback.open()) {
        state.SkipWithError("server did not start");
        return;
    }
    CmdSender* sender = CmdSender::getInstance();
    for (auto _ : state) {
        sender->sendCommands(1, sender->getGetGiftCmd());
        sender->joinWorkers();
        NetworkUpdater::getInstance()->update();
    }
    if (RespHandler::getInstance()->getLastErrorNO() != 0) state.SkipWithError("batch failed");
    sender->stopWorker();
    loopback.server.stop();
}
BENCHMARK(BM_BatchRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The peer: libcurl alone posting the same "getGift" envelope on one kept connection to the same server.
void BM_CurlKeptConnection(benchmark::State& state) {
    engine::setLogToStderr(false);
    CmdSender::s_bOutputNetWorkLog.store(false);
    LoopbackSession loopback;
    if (!loopback.open()) {
        state.SkipWithError("server did not start");
        return;
    }
    CmdSender::getInstance()->stopWorker();
    CURL* curl = curl_easy_init();
    std::string answer;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, ("http://" + loopback.endpoint).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, loopback.giftBody.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(loopback.giftBody.size()));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    });
    for (auto _ : state) {
        answer.clear();
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("transfer failed");
        benchmark::DoNotOptimize(answer.data());
    }
    if (answer.find("\"errno\":0") == std::string::npos) state.SkipWithError("batch failed");
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    loopback.server.stop();
}
BENCHMARK(BM_CurlKeptConnection)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
