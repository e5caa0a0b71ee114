#pragma once

#include "Classes/Net/BatchState.h"
#include "Classes/Net/GuardedString.h"
#include "Classes/Net/HttpConnection.h"
#include "Classes/Net/NetEnvironment.h"
#include "engine/base/Ref.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Net/Cmds/AddFriendCmd.h"
#include "Classes/Net/Cmds/BindFacebookCmd.h"
#include "Classes/Net/Cmds/BuyBeeCmd.h"
#include "Classes/Net/Cmds/BuyBeeGoodsCmd.h"
#include "Classes/Net/Cmds/BuyCrystalCmd.h"
#include "Classes/Net/Cmds/BuyCrystalOrMoneyCmd.h"
#include "Classes/Net/Cmds/BuyMoneyCmd.h"
#include "Classes/Net/Cmds/ChangeNameCmd.h"
#include "Classes/Net/Cmds/CheckDataVersionCmd.h"
#include "Classes/Net/Cmds/DealFriendRequestCmd.h"
#include "Classes/Net/Cmds/DeleteFriendCmd.h"
#include "Classes/Net/Cmds/EquipPetCmd.h"
#include "Classes/Net/Cmds/GetBuffersCmd.h"
#include "Classes/Net/Cmds/GetDailyLoginRewardCmd.h"
#include "Classes/Net/Cmds/GetFriendsCmd.h"
#include "Classes/Net/Cmds/GetGiftCmd.h"
#include "Classes/Net/Cmds/GetLastWeekRankCmd.h"
#include "Classes/Net/Cmds/GetMessageCmd.h"
#include "Classes/Net/Cmds/GetPetDetailCmd.h"
#include "Classes/Net/Cmds/GetPetsCmd.h"
#include "Classes/Net/Cmds/GetPlayerAllInfoCmd.h"
#include "Classes/Net/Cmds/GetPlayerInfoCmd.h"
#include "Classes/Net/Cmds/GetTodayActivityCmd.h"
#include "Classes/Net/Cmds/GetUnregisterFriendsCmd.h"
#include "Classes/Net/Cmds/GetWeeklyRankCmd.h"
#include "Classes/Net/Cmds/InviteFriendCmd.h"
#include "Classes/Net/Cmds/LoginCmd.h"
#include "Classes/Net/Cmds/PickDailyQuestCmd.h"
#include "Classes/Net/Cmds/PingCmd.h"
#include "Classes/Net/Cmds/PopPingCmd.h"
#include "Classes/Net/Cmds/ReceiveAllFriendCmd.h"
#include "Classes/Net/Cmds/ReceiveAllGiftCmd.h"
#include "Classes/Net/Cmds/ReceiveGiftCmd.h"
#include "Classes/Net/Cmds/RegisterCmd.h"
#include "Classes/Net/Cmds/SendGiftCmd.h"
#include "Classes/Net/Cmds/UnequipPetCmd.h"
#include "Classes/Net/Cmds/UnlockPetCmd.h"
#include "Classes/Net/Cmds/UpdateBuffersCmd.h"
#include "Classes/Net/Cmds/UpdatePetInfoCmd.h"
#include "Classes/Net/Cmds/UpdateRecordCmd.h"
#include "Classes/Net/Cmds/UpgradePetCmd.h"
#include "Classes/Net/Cmds/UploadPlayerAllInfoCmd.h"
#include "Classes/Net/Cmds/UploadPlayerInfoCmd.h"
#include "Classes/Net/Cmds/VerifyPurchaseCmd.h"

// Sends command batches to the game server: wraps each batch in its envelope and posts it on the batch worker, one
// batch at a time (one thread for the program's life, started with the first batch, with one kept connection);
// downloads friends' photos on threads of their own. Builders make every command kind.
class CmdSender : public engine::Ref {
public:
    static CmdSender* getInstance();
    ~CmdSender() override;

    // Endpoints (settings): the host-name endpoint, its numeric-address fallback, and the endpoint in use, which
    // switches to the fallback for good after a failed transfer.
    static std::string ONLINE_SERVER_URL;
    static std::string IP_ONLINE_SERVER_URL;
    static GuardedString USED_SERVER_URL;
    // Points the channel at one endpoint (host:port/path, optionally with a scheme): the host-name endpoint, the
    // fallback and the one in use all become `url`. False (nothing changed) for an empty one. Safe while a batch
    // is in flight: that batch keeps the endpoint it was sent to, later ones use the new one.
    static bool setServerEndpoint(const std::string& url);
    // The same with a distinct numeric-address fallback.
    static bool setServerEndpoints(const std::string& primary, const std::string& fallback);
    // The fallback endpoint, read under the same lock the setters write it with.
    static std::string getFallbackEndpoint();

    // The channel's state and its readable flags: in flight, and done awaiting the frame loop.
    static BatchState s_batchState;
    static const BatchState::FlagView s_bIsProcessingCommand;
    static const BatchState::FlagView s_bIsRespHandled;
    // Raised by every photo thread when it has finished its list.
    static std::atomic<bool> s_bIsPicDownloaded;
    static std::atomic<bool> s_bOutputNetWorkLog;

    // Sends a batch. Refused (false, nothing sent, the commands stay the caller's) unless the channel is idle
    // and the batch holds a command.
    // Once accepted the batch is answered exactly once through NetworkUpdater::update; commands without a
    // callback are deleted there.
    bool sendCommands(std::vector<Cmd*>& cmds);
    // The same for `count` commands given as arguments; null pointers are skipped.
    template <class... Cmds>
    bool sendCommands(int count, Cmds*... cmds) {
        std::vector<Cmd*> list;
        Cmd* given[] = {static_cast<Cmd*>(cmds)..., nullptr};
        for (int i = 0; i < count && i < static_cast<int>(sizeof...(Cmds)); ++i) {
            if (given[i]) list.push_back(given[i]);
        }
        return sendCommands(list);
    }
    // Sends the pending batch again with a fresh envelope ("key", session id and user id of now).
    bool resend();

    // The commands of the last accepted batch, in send order.
    const std::vector<Cmd*>& getPending() const { return pending; }
    // Hands the pending list over to the caller and forgets it (the session driver).
    std::vector<Cmd*> takePending();
    // The last envelope sent, as serialised on the wire.
    const std::string& getLastRequestBody() const { return lastRequestBody; }
    // Builds the envelope of a batch (no side effects besides asking for a fresh "key").
    nlohmann::ordered_json buildEnvelope(const std::vector<Cmd*>& cmds) const;

    // Whether a batch of these commands shows the waiting pane ("login", "register", "getPlayerInfo" and
    // "bindFacebook" are quiet).
    static bool isQuietBatch(const std::vector<Cmd*>& cmds);

    void setEnvironment(NetEnvironment env);
    const NetEnvironment& getEnvironment() const { return environment; }
    // Overrides the batch time-outs in seconds (0 keeps 8 s connect, 50 s total).
    void setBatchTimeouts(long connectSeconds, long totalSeconds);
    void setPhotoTimeouts(long connectSeconds, long totalSeconds);
    // Waits until the batch in flight (if any) has been answered and every photo thread has ended (between frames of
    // deterministic runs, shutdown and tests). The batch worker stays for the next batch.
    void joinWorkers();
    // Ends the batch worker after the batch in flight and closes its connection; the next batch starts a new one.
    void stopWorker();
    // The batch worker's thread (a default id when none runs).
    std::thread::id getWorkerId() const;
    // Connections the last batch's transfer opened (0 when it went over the kept one).
    long getLastBatchNewConnections() const { return lastBatchNewConnections.load(); }

    // Worker side: the worker's loop and one batch.
    static void* startThread(void* sender);
    void threadFunc();

    // Photo downloads into the photo directory, one thread per call; nothing happens without a network.
    void getPhoto(std::vector<std::string> ids);
    void getPhoto(std::string id);
    static void* startGetPhotoThread(void* ids);
    void getPhotoThreadFunc(void* ids);
    // Directory the photos are written to (default: the profile's photo directory), ending in a slash.
    void setPhotoDirectory(std::string dir);
    std::string getPhotoDirectory() const;
    // The photo URL of a user on the server of a command endpoint.
    static std::string photoUrlFor(const std::string& endpoint, const std::string& id);
    // A user id names a photo file and a URL path only when it matches [A-Za-z0-9_-]{1,64}.
    static bool isValidPhotoId(const std::string& id);
    // The cached photo file of a user ("" for an id that is not valid), as the screens look it up.
    std::string getPhotoPath(const std::string& id) const;

    // Builders, one per command kind; each returns a new command whose request object is complete.
    RegisterCmd* getRegisterCmd(const std::string& registerType, const std::string& token);
    BindFacebookCmd* getBindFacebookCmd(const std::string& token);
    LoginCmd* getLoginCmd(const std::string& loginCmd, const std::string& dataVersion);
    GetTodayActivityCmd* getGetTodayActivityCmd();
    UploadPlayerInfoCmd* getUploadPlayerInfoCmd();
    UploadPlayerAllInfoCmd* getUploadPlayerAllInfoCmd();
    GetWeeklyRankCmd* getGetWeeklyRankCmd();
    GetDailyLoginRewardCmd* getGetDailyLoginRewardCmd(int money, int crystal, const std::string& deviceId);
    GetPlayerInfoCmd* getGetPlayerInfoCmd();
    GetPlayerAllInfoCmd* getGetPlayerAllInfoCmd();
    ChangeNameCmd* getChangeNameCmd(const std::string& name);
    GetPetsCmd* getGetPetsCmd();
    GetFriendsCmd* getGetFriendsCmd();
    GetUnregisterFriendsCmd* getGetUnregisterFriendsCmd();
    InviteFriendCmd* getInviteFriendCmd(const std::string& friendEmail);
    GetLastWeekRankCmd* getGetLastWeekRankCmd();
    UpdateRecordCmd* getGetUpdateRecordCmd(int money, int crystal, int exp, int score);
    UpdateBuffersCmd* getUpdateBuffersCmd(const std::vector<BufferInfo>& buffers);
    GetBuffersCmd* getGetBuffersCmd();
    GetPetDetailCmd* getGetPetDetailCmd();
    UnlockPetCmd* getUnlockPetCmd(int petType, int unlockType);
    UpgradePetCmd* getUpgradePetCmd(int petType, int unlockType);
    GetGiftCmd* getGetGiftCmd();
    GetMessageCmd* getGetMessageCmd();
    SendGiftCmd* getSendGiftCmd(const std::string& receiver, const std::string& giftType, int amount);
    ReceiveGiftCmd* getReceiveGiftCmd(const std::string& giftId);
    ReceiveAllGiftCmd* getReceiveAllGiftCmd();
    ReceiveAllFriendCmd* getReceiveAllFriend();
    CheckDataVersionCmd* getCheckDataVersionCmd();
    BuyMoneyCmd* getBuyMoneyCmd(const std::string& goodsId);
    BuyCrystalCmd* getBuyCrystalCmd(const std::string& goodsId);
    BuyBeeGoodsCmd* getBuyBeeCmd(const std::string& goodsId);
    PingCmd* getPingCmd();
    PopPingCmd* getPopPingCmd();
    AddFriendCmd* getAddFriendCmd(const std::string& userId);
    DeleteFriendCmd* getDeleteFriendCmd(const std::string& userId);
    DealFriendRequestCmd* getDealFriendRequestCmd(const std::string& requestId, const std::string& action);
    PickDailyQuestCmd* getPickDailyQuestCmd(int money, int crystal, int questId);
    BuyCrystalOrMoneyCmd* getBuyCrystalOrMoneyCmd(int money, int crystal);
    BuyBeeCmd* getBuyBeeCmd(int money, int crystal, int honey);
    UpdatePetInfoCmd* getUpdatePetInfoCmd(int money, int crystal, int petId, int petLevel, bool selected);
    EquipPetCmd* getEquipPetCmd(int petId);
    UnequipPetCmd* getUnequipPetCmd();
    VerifyPurchaseCmd* getVerifyPurchaseCmd(const std::string& signature, const std::string& signedData);

private:
    CmdSender();
    void reapPhotoThreads(bool all);
    void workerLoop();
    void waitWorkerIdle();

    NetEnvironment environment;
    nlohmann::ordered_json envelope;
    std::vector<Cmd*> pending;
    std::string lastRequestBody;
    // Only the worker touches these while a batch is in flight.
    std::string requestBody;
    std::string response;
    std::string targetUrl;
    long batchConnectTimeout = 0;
    long batchTotalTimeout = 0;
    std::thread worker;
    // The worker's hand-over: a batch queued, one being sent, a stop asked for; guarded by workerMutex.
    mutable std::mutex workerMutex;
    std::condition_variable workerWake;
    std::condition_variable workerIdle;
    bool batchQueued = false;
    bool batchRunning = false;
    bool workerStopping = false;
    // Only the worker uses the connection.
    HttpConnection batchConnection;
    std::atomic<long> lastBatchNewConnections{0};

    struct PhotoThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::vector<PhotoThread> photoThreads;
    mutable std::mutex photoMutex;  // guards photoDirectory and the photo time-outs
    std::string photoDirectory;
    long photoConnectTimeout = 0;
    long photoTotalTimeout = 0;
};
