#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <simdjson.h>

#include <memory>
#include <string>
#include <thread>
#include <tuple>

#include "Classes/Net/AnswerDocument.h"
#include "Classes/Net/CmdSender.h"
#include "Classes/Net/HttpConnection.h"
#include "Classes/Net/HttpTransfer.h"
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

// The answer reader's parse alone: simdjson's pass over the text and the tree of values.
void BM_ParseWeeklyRank500DocumentOnly(benchmark::State& state) {
    const std::string body = weeklyRankAnswer(500);
    AnswerDocument doc;
    for (auto _ : state) benchmark::DoNotOptimize(doc.parse(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseWeeklyRank500DocumentOnly)->Unit(benchmark::kMicrosecond);

// Peers: simdjson alone on the same answer, each field the ranking parser reads looked up by name as the server
// writes them. "Alone" reads each field once in its type and sums them; "Records" fills the same output record
// with the same conversions (Base64 names included) as the game's parser, so it is the same work without the
// reader's tree; "Dom" is "Alone" on simdjson's DOM parser.
namespace ondemand = simdjson::ondemand;

ondemand::object asObject(simdjson::simdjson_result<ondemand::value> v) { return v.get_object(); }
simdjson::dom::object asObject(simdjson::dom::element v) { return v.get_object(); }

// The same reads on either parser's objects.
template <class Document>
int64_t touchRank(Document& doc) {
    int64_t sum = int64_t(doc["errno"]);
    for (auto result : doc["results"]) {
        auto r = asObject(result);
        sum += std::string_view(r["cmd"]).size() + int64_t(r["errno"]) + std::string_view(r["error"]).size();
        for (auto player : r["data"]) {
            auto p = asObject(player);
            sum += std::string_view(p["owner"]).size();
            sum += int64_t(p["week_index"]) + int64_t(p["last_update"]) + int64_t(p["week_score"]);
            sum += int64_t(p["highest_score"]);
            sum += std::string_view(p["owner_name"]).size();
            sum += int64_t(p["pet"]) + int64_t(p["level"]) + int64_t(p["is_send"]) + int64_t(p["pic"]);
        }
        sum += int64_t(r["time_now"]) + int64_t(r["time_next"]) + int64_t(r["msg_num"]) + int64_t(r["gift_num"]);
        sum += bool(r["show_last_week"]);
    }
    return sum;
}

void BM_ParseWeeklyRank500SimdjsonAlone(benchmark::State& state) {
    const std::string body = weeklyRankAnswer(500);
    ondemand::parser parser;
    for (auto _ : state) {
        const simdjson::padded_string padded(body);
        ondemand::document doc = parser.iterate(padded);
        benchmark::DoNotOptimize(touchRank(doc));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseWeeklyRank500SimdjsonAlone)->Unit(benchmark::kMicrosecond);

void rankRecords(ondemand::document& doc, GetWeeklyRankCmdOutput& out) {
    if (int64_t(doc["errno"]) > 0) return;
    for (auto result : doc["results"]) {
        ondemand::object r = result.get_object();
        if (std::string_view(r["cmd"]) != Cmd::GET_WEEKLY_RANK_CMD_NAME) continue;
        out.errorInfo.errorNo = int(int64_t(r["errno"]));
        out.errorInfo.error = std::string(std::string_view(r["error"]));
        for (auto player : r["data"]) {
            ondemand::object p = player.get_object();
            PlayerRankInfo info;
            info.owner = std::string(std::string_view(p["owner"]));
            info.weekIndex = int(int64_t(p["week_index"]));
            info.lastUpdate = int(int64_t(p["last_update"]));
            info.weekScore = int(int64_t(p["week_score"]));
            info.highestScore = int(int64_t(p["highest_score"]));
            info.ownerName = Utils::base64ToUtf8(std::string_view(p["owner_name"]));
            info.pet = int(int64_t(p["pet"]));
            info.level = int(int64_t(p["level"]));
            info.isSend = int(int64_t(p["is_send"]));
            info.pic = int(int64_t(p["pic"]));
            out.players.push_back(std::move(info));
        }
        out.hasTimes = true;
        out.timeNow = int(int64_t(r["time_now"]));
        out.timeNext = int(int64_t(r["time_next"]));
        out.msgNum = int(int64_t(r["msg_num"]));
        out.giftNum = int(int64_t(r["gift_num"]));
        out.showLastWeek = bool(r["show_last_week"]);
    }
}

bool sameRecords(const GetWeeklyRankCmdOutput& a, const GetWeeklyRankCmdOutput& b) {
    auto key = [](const PlayerRankInfo& p) {
        return std::tie(p.owner, p.weekIndex, p.lastUpdate, p.weekScore, p.highestScore, p.ownerName, p.pet,
                        p.level, p.isSend, p.pic);
    };
    if (a.players.size() != b.players.size() || a.msgNum != b.msgNum || a.giftNum != b.giftNum ||
        a.timeNow != b.timeNow || a.timeNext != b.timeNext || a.showLastWeek != b.showLastWeek) {
        return false;
    }
    for (std::size_t i = 0; i < a.players.size(); ++i) {
        if (key(a.players[i]) != key(b.players[i])) return false;
    }
    return true;
}

void BM_ParseWeeklyRank500SimdjsonRecords(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::string body = weeklyRankAnswer(500);
    ondemand::parser parser;
    {
        // Equal work: the peer's records are the game parser's records.
        GetWeeklyRankCmd cmd;
        RespHandler::getInstance()->handleResponse(body, {&cmd});
        const simdjson::padded_string padded(body);
        ondemand::document doc = parser.iterate(padded);
        GetWeeklyRankCmdOutput out;
        rankRecords(doc, out);
        if (out.players.size() != 500 || !sameRecords(out, *cmd.getOutput())) state.SkipWithError("records differ");
    }
    for (auto _ : state) {
        GetWeeklyRankCmd cmd;
        const simdjson::padded_string padded(body);
        ondemand::document doc = parser.iterate(padded);
        rankRecords(doc, *cmd.getOutput());
        benchmark::DoNotOptimize(cmd.getOutput()->players.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseWeeklyRank500SimdjsonRecords)->Unit(benchmark::kMicrosecond);

void BM_ParseWeeklyRank500SimdjsonDom(benchmark::State& state) {
    const std::string body = weeklyRankAnswer(500);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        const simdjson::padded_string padded(body);
        simdjson::dom::element doc = parser.parse(padded);
        const int64_t sum = touchRank(doc);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseWeeklyRank500SimdjsonDom)->Unit(benchmark::kMicrosecond);

// A server with a registered, logged-in account, and the envelope of a "getGift" batch of that session.
struct LoopbackSession {
    GameServer server;
    std::string endpoint;
    std::string session, user;
    std::string giftBody;

    // Opens the session with the logs quiet, as every benchmark of it measures; false (the benchmark told to skip)
    // when the server did not start.
    bool openFor(benchmark::State& state) {
        engine::setLogToStderr(false);
        CmdSender::s_bOutputNetWorkLog.store(false);
        if (open()) return true;
        state.SkipWithError("server did not start");
        return false;
    }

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

// The frame loop's way of taking an answer: it looks at the channel's flag every frame and never sleeps on the
// worker. Here frames follow each other as fast as they can, so the answer is taken the moment it is published.
void takeAnswerLikeTheFrameLoop() {
    while (CmdSender::s_batchState.load() != BatchState::Done) std::this_thread::yield();
    NetworkUpdater::getInstance()->update();
}

// One batch through the whole channel: builder, envelope, the batch worker, libcurl on the kept loopback
// connection, the stateful server, parsing on the worker, and the frame loop's hand-over (callbacks, the command
// deleted).
void BM_BatchRoundTrip(benchmark::State& state) {
    LoopbackSession loopback;
    if (!loopback.openFor(state)) return;
    CmdSender* sender = CmdSender::getInstance();
    for (auto _ : state) {
        GetGiftCmd* gift = sender->getGetGiftCmd();
        if (!sender->sendCommands(1, gift)) {
            delete gift;
            state.SkipWithError("the batch was refused");
            break;
        }
        takeAnswerLikeTheFrameLoop();
    }
    if (RespHandler::getInstance()->getLastErrorNO() != 0) state.SkipWithError("batch failed");
    // Both sides post the very same bytes.
    if (sender->getLastRequestBody() != loopback.giftBody) state.SkipWithError("the envelope differs from the peer's");
    state.counters["connects"] = static_cast<double>(sender->getLastBatchNewConnections());
    sender->stopWorker();
    loopback.server.stop();
}
BENCHMARK(BM_BatchRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The transfer alone on this thread over a kept connection: the channel's transport without the worker.
void BM_TransferKeptConnection(benchmark::State& state) {
    LoopbackSession loopback;
    if (!loopback.openFor(state)) return;
    CmdSender::getInstance()->stopWorker();
    HttpConnection connection;
    RespHandler* handler = RespHandler::getInstance();
    for (auto _ : state) {
        HttpTransfer transfer(HttpTransfer::Profile::CommandBatch, loopback.endpoint);
        transfer.setBody(loopback.giftBody);
        if (transfer.perform(&connection) != 0) state.SkipWithError("transfer failed");
        GetGiftCmd cmd;
        handler->handleResponse(transfer.getBody(), {&cmd});
        benchmark::DoNotOptimize(cmd.getOutput());
    }
    if (handler->getLastErrorNO() != 0) state.SkipWithError("batch failed");
    loopback.server.stop();
}
BENCHMARK(BM_TransferKeptConnection)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The peer: libcurl alone on this thread posting the same "getGift" envelope with the same headers, encodings and
// time-outs on one kept connection to the same server, and the answer parsed into a command as the worker does.
void BM_CurlKeptConnection(benchmark::State& state) {
    LoopbackSession loopback;
    if (!loopback.openFor(state)) return;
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
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 8L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 50L);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    });
    RespHandler* handler = RespHandler::getInstance();
    for (auto _ : state) {
        answer.clear();
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("transfer failed");
        GetGiftCmd cmd;
        handler->handleResponse(answer, {&cmd});
        benchmark::DoNotOptimize(cmd.getOutput());
    }
    if (handler->getLastErrorNO() != 0) state.SkipWithError("batch failed");
    long connects = 0;
    curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects);
    state.counters["connects"] = static_cast<double>(connects);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    loopback.server.stop();
}
BENCHMARK(BM_CurlKeptConnection)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
