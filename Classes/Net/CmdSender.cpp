#include "Classes/Net/CmdSender.h"

#include "Classes/Net/HttpTransfer.h"
#include "Classes/Net/NetLog.h"
#include "Classes/Net/NetSettings.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Net/RespHandler.h"
#include "engine/platform/Log.h"

std::string CmdSender::ONLINE_SERVER_URL = NetSettings::endpointFor(NetSettings::serverHost());
std::string CmdSender::IP_ONLINE_SERVER_URL = NetSettings::endpointFor(NetSettings::serverAddress());
GuardedString CmdSender::USED_SERVER_URL{CmdSender::ONLINE_SERVER_URL};
BatchState CmdSender::s_batchState;
const BatchState::FlagView CmdSender::s_bIsProcessingCommand{CmdSender::s_batchState, BatchState::InFlight};
const BatchState::FlagView CmdSender::s_bIsRespHandled{CmdSender::s_batchState, BatchState::Done};
std::atomic<bool> CmdSender::s_bIsPicDownloaded{false};
std::atomic<bool> CmdSender::s_bOutputNetWorkLog{true};

namespace {
// Guards ONLINE_SERVER_URL and IP_ONLINE_SERVER_URL against the worker's switch to the fallback; USED_SERVER_URL is
// also written under it, so the three never disagree half-way through a change.
std::mutex& endpointMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

bool CmdSender::setServerEndpoints(const std::string& primary, const std::string& fallback) {
    if (primary.empty() || fallback.empty()) return false;
    std::lock_guard<std::mutex> lock(endpointMutex());
    ONLINE_SERVER_URL = primary;
    IP_ONLINE_SERVER_URL = fallback;
    USED_SERVER_URL.set(primary);
    return true;
}

bool CmdSender::setServerEndpoint(const std::string& url) { return setServerEndpoints(url, url); }

std::string CmdSender::getFallbackEndpoint() {
    std::lock_guard<std::mutex> lock(endpointMutex());
    return IP_ONLINE_SERVER_URL;
}

CmdSender* CmdSender::getInstance() {
    static CmdSender* instance = [] {
        // The launch has normally done it already (a repeated call does nothing); kept for programs and tests
        // that send without the application's launch.
        HttpTransfer::globalInit();
        return new CmdSender();
    }();
    return instance;
}

CmdSender::CmdSender() : environment(NetEnvironment::fromDevice()) {}

CmdSender::~CmdSender() {
    stopWorker();
    reapPhotoThreads(true);
}

void CmdSender::setEnvironment(NetEnvironment env) { environment = std::move(env); }

void CmdSender::setBatchTimeouts(long connectSeconds, long totalSeconds) {
    batchConnectTimeout = connectSeconds;
    batchTotalTimeout = totalSeconds;
}

void CmdSender::setPhotoTimeouts(long connectSeconds, long totalSeconds) {
    std::lock_guard<std::mutex> lock(photoMutex);
    photoConnectTimeout = connectSeconds;
    photoTotalTimeout = totalSeconds;
}

void CmdSender::joinWorkers() {
    waitWorkerIdle();
    reapPhotoThreads(true);
}

void CmdSender::waitWorkerIdle() {
    std::unique_lock<std::mutex> lock(workerMutex);
    workerIdle.wait(lock, [this] { return !batchQueued && !batchRunning; });
}

void CmdSender::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(workerMutex);
        workerStopping = true;
    }
    workerWake.notify_all();
    if (worker.joinable()) worker.join();
    std::lock_guard<std::mutex> lock(workerMutex);
    workerStopping = false;
}

std::thread::id CmdSender::getWorkerId() const {
    std::lock_guard<std::mutex> lock(workerMutex);
    return worker.get_id();
}

bool CmdSender::isQuietBatch(const std::vector<Cmd*>& cmds) {
    for (const Cmd* cmd : cmds) {
        if (!cmd) continue;
        const std::string& n = cmd->getName();
        if (n == Cmd::LOGIN_CMD_NAME || n == Cmd::REGISTER_CMD_NAME || n == Cmd::GET_PLAYER_INFO_CMD_NAME ||
            n == Cmd::BIND_FACEBOOK_CMD_NAME) {
            return true;
        }
    }
    return false;
}

namespace {
std::string callOr(const std::function<std::string()>& f) { return f ? f() : std::string(); }
}  // namespace

nlohmann::ordered_json CmdSender::buildEnvelope(const std::vector<Cmd*>& cmds) const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["app version"] = callOr(environment.appVersion);
    doc["sessionid"] = callOr(environment.sessionId);
    doc["userid"] = callOr(environment.userId);
    doc["key"] = callOr(environment.newGuid);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Cmd* cmd : cmds) {
        if (cmd) list.push_back(cmd->getRequest());
    }
    doc["cmds"] = std::move(list);
    return doc;
}

std::vector<Cmd*> CmdSender::takePending() {
    std::vector<Cmd*> taken;
    taken.swap(pending);
    return taken;
}

bool CmdSender::sendCommands(std::vector<Cmd*>& cmds) {
    bool any = false;
    for (Cmd* cmd : cmds) any = any || cmd;
    if (!any) {
        engine::log("CmdSender::sendCommands refused: the batch holds no command");
        return false;
    }
    if (!s_batchState.tryBegin()) {
        engine::log("CmdSender::sendCommands refused: a batch is still being handled");
        return false;
    }
    // The previous batch has published its result: the worker touches nothing of it any more and at most goes back
    // to waiting, where it finds this batch queued. Not waiting for it here spares the frame loop a wake-up.
    std::vector<Cmd*> batch;
    for (Cmd* cmd : cmds) {
        if (cmd) batch.push_back(cmd);
    }
    // A batch left behind by a dialog without retry is never answered: its commands go now, except those sent
    // again in this batch (a retry).
    for (Cmd* old : pending) {
        bool again = false;
        for (Cmd* c : batch) again = again || c == old;
        if (!again) delete old;
    }
    pending = batch;

    envelope = buildEnvelope(batch);
    if (!isQuietBatch(batch)) NetworkUpdater::getInstance()->createWaitingPane();
    if (s_bOutputNetWorkLog.load()) NetLog::logRequest(envelope);

    requestBody.clear();
    requestBody.reserve(4096);
    requestBody = envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    lastRequestBody = requestBody;

    const bool online = environment.hasNetwork ? environment.hasNetwork() : true;
    if (!online) {
        RespHandler::getInstance()->setLastErrorNO(-2);
        s_batchState.finish();
        return true;
    }
    targetUrl = USED_SERVER_URL.get();
    {
        std::lock_guard<std::mutex> lock(workerMutex);
        if (!worker.joinable()) worker = std::thread([this] { startThread(this); });
        batchQueued = true;
    }
    workerWake.notify_one();
    return true;
}

bool CmdSender::resend() {
    std::vector<Cmd*> copy = pending;
    return sendCommands(copy);
}

void* CmdSender::startThread(void* sender) {
    static_cast<CmdSender*>(sender)->workerLoop();
    return nullptr;
}

void CmdSender::workerLoop() {
    std::unique_lock<std::mutex> lock(workerMutex);
    for (;;) {
        workerWake.wait(lock, [this] { return batchQueued || workerStopping; });
        // A stop waits for a queued batch: it is sent and answered first.
        if (!batchQueued) break;
        batchQueued = false;
        batchRunning = true;
        lock.unlock();
        threadFunc();
        lock.lock();
        batchRunning = false;
        workerIdle.notify_all();
    }
    lock.unlock();
    batchConnection.close();
}

void CmdSender::threadFunc() {
    RespHandler* handler = RespHandler::getInstance();
    response.clear();
    // The batch's own copies: nothing else reads them once the transfer has them.
    HttpTransfer transfer(HttpTransfer::Profile::CommandBatch, std::move(targetUrl));
    transfer.setTimeouts(batchConnectTimeout, batchTotalTimeout);
    transfer.setBody(std::move(requestBody));
    const int res = transfer.perform(&batchConnection);
    lastBatchNewConnections = transfer.getNewConnections();
    if (!transfer.getHadHandle()) {
        handler->setTransportError(HttpTransfer::NO_HANDLE);
    } else if (res != 0) {
        // Every later batch and photo download of this process goes to the numeric address.
        {
            std::lock_guard<std::mutex> lock(endpointMutex());
            USED_SERVER_URL.set(IP_ONLINE_SERVER_URL);
        }
        engine::log("curl error, res:%d (%s)", res, HttpTransfer::describe(res));
        handler->setTransportError(res);
    } else {
        response = transfer.takeBody();
        if (s_bOutputNetWorkLog.load()) NetLog::logResponse(response);
        // The HTTP status is not examined: whatever body arrived is parsed.
        handler->handleResponse(response, pending);
    }
    s_batchState.finish();
}
