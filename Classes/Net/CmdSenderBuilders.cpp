#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "framework/Utils/TimeUtils.h"
#include "framework/Utils/Utils.h"

#include <string>

namespace {
std::string callOr(const std::function<std::string()>& f) { return f ? f() : std::string(); }

// The seven daily-quest fields "dt_<type>" = achieved count, in the profile's quest-slot order.
void addDailyQuests(nlohmann::ordered_json& request) {
    Player* player = Player::getInstance();
    for (int slot = 0; slot < 7; ++slot) {
        const int type = player->getDailyQuestType(slot);
        request["dt_" + std::to_string(type)] = player->getDailyQuestAchieveById(type);
    }
}

void addDeviceFacts(nlohmann::ordered_json& request, const NetEnvironment& env) {
    request["Device ID"] = callOr(env.deviceId);
    request["Device Type"] = callOr(env.deviceType);
    request["OS Version"] = callOr(env.osVersion);
    request["locale"] = callOr(env.locale);
}
}  // namespace

RegisterCmd* CmdSender::getRegisterCmd(const std::string& registerType, const std::string& token) {
    auto* cmd = new RegisterCmd();
    auto& r = cmd->getRequest();
    r["reg_type"] = registerType;
    r["fb_token"] = token;
    addDeviceFacts(r, environment);
    return cmd;
}

BindFacebookCmd* CmdSender::getBindFacebookCmd(const std::string& token) {
    auto* cmd = new BindFacebookCmd();
    cmd->getRequest()["fb_token"] = token;
    return cmd;
}

LoginCmd* CmdSender::getLoginCmd(const std::string& loginCmd, const std::string& dataVersion) {
    auto* cmd = new LoginCmd();
    auto& r = cmd->getRequest();
    r["Password"] = callOr(environment.password);
    r["login_cmd"] = loginCmd;
    addDeviceFacts(r, environment);
    // The server compares the version as text.
    r["Current Data Version"] = dataVersion;
    return cmd;
}

GetTodayActivityCmd* CmdSender::getGetTodayActivityCmd() { return new GetTodayActivityCmd(); }

UploadPlayerInfoCmd* CmdSender::getUploadPlayerInfoCmd() {
    auto* cmd = new UploadPlayerInfoCmd();
    auto& r = cmd->getRequest();
    Player* p = Player::getInstance();
    r["lv"] = p->getRecLevel();
    r["exp"] = p->getRecExp();
    r["money"] = p->getRecMoney();
    r["crystal"] = p->getRecCrystal();
    r["pet"] = p->getRecSelectedPet();
    r["honey"] = p->getRecHoney();
    r["last_score"] = p->getLastScore();
    r["higest_score"] = p->getHighestScore();
    r["rank_num"] = p->getPlayerRankNum();
    r["recovery_st"] = p->getRecRecoverySt();
    r["trigger_time"] = p->getGoldTriggerTime();
    r["trigger_num"] = p->getGameAttempt();
    addDailyQuests(r);
    return cmd;
}

UploadPlayerAllInfoCmd* CmdSender::getUploadPlayerAllInfoCmd() {
    auto* cmd = new UploadPlayerAllInfoCmd();
    auto& r = cmd->getRequest();
    Player* p = Player::getInstance();
    r["lv"] = p->getRecLevel();
    r["exp"] = p->getRecExp();
    r["money"] = p->getRecMoney();
    r["crystal"] = p->getRecCrystal();
    r["pet"] = p->getRecSelectedPet();
    r["honey"] = p->getRecHoney();
    r["recovery_st"] = p->getRecRecoverySt();
    r["last_login"] = p->getLastLoginTime();
    r["last_score"] = p->getLastScore();
    r["higest_score"] = p->getHighestScore();
    for (int id = 1001; id <= 1012; ++id) r["pet_" + std::to_string(id)] = p->getPetLevelById(id);
    addDailyQuests(r);
    return cmd;
}

GetWeeklyRankCmd* CmdSender::getGetWeeklyRankCmd() { return new GetWeeklyRankCmd(); }

GetDailyLoginRewardCmd* CmdSender::getGetDailyLoginRewardCmd(int money, int crystal, const std::string& deviceId) {
    auto* cmd = new GetDailyLoginRewardCmd();
    auto& r = cmd->getRequest();
    // The device id identifies only a player who has no account yet.
    r["deviceid"] = callOr(environment.userId).empty() ? deviceId : std::string();
    r["money"] = money;
    r["crystal"] = crystal;
    r["login_day"] = Player::getInstance()->getConsecutiveCount() + 1;
    r["login_time"] = TimeUtils::getServerCurTime();
    return cmd;
}

GetPlayerInfoCmd* CmdSender::getGetPlayerInfoCmd() { return new GetPlayerInfoCmd(); }
GetPlayerAllInfoCmd* CmdSender::getGetPlayerAllInfoCmd() { return new GetPlayerAllInfoCmd(); }

ChangeNameCmd* CmdSender::getChangeNameCmd(const std::string& name) {
    auto* cmd = new ChangeNameCmd();
    cmd->getRequest()["name"] = Utils::Utf8ToBase64(name);
    return cmd;
}

GetPetsCmd* CmdSender::getGetPetsCmd() { return new GetPetsCmd(); }
GetFriendsCmd* CmdSender::getGetFriendsCmd() { return new GetFriendsCmd(); }
GetUnregisterFriendsCmd* CmdSender::getGetUnregisterFriendsCmd() { return new GetUnregisterFriendsCmd(); }

InviteFriendCmd* CmdSender::getInviteFriendCmd(const std::string& friendEmail) {
    auto* cmd = new InviteFriendCmd();
    cmd->getRequest()["friend_email"] = friendEmail;
    return cmd;
}

GetLastWeekRankCmd* CmdSender::getGetLastWeekRankCmd() { return new GetLastWeekRankCmd(); }

UpdateRecordCmd* CmdSender::getGetUpdateRecordCmd(int money, int crystal, int exp, int score) {
    auto* cmd = new UpdateRecordCmd();
    auto& r = cmd->getRequest();
    r["money"] = money;
    r["crystal"] = crystal;
    r["exp"] = exp;
    r["score"] = score;
    return cmd;
}

UpdateBuffersCmd* CmdSender::getUpdateBuffersCmd(const std::vector<BufferInfo>& buffers) {
    auto* cmd = new UpdateBuffersCmd();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BufferInfo& b : buffers) list.push_back({{"buffer_id", b.bufferId}, {"buffer_num", b.bufferNum}});
    cmd->getRequest()["buffers"] = std::move(list);
    return cmd;
}

GetBuffersCmd* CmdSender::getGetBuffersCmd() { return new GetBuffersCmd(); }
GetPetDetailCmd* CmdSender::getGetPetDetailCmd() { return new GetPetDetailCmd(); }

UnlockPetCmd* CmdSender::getUnlockPetCmd(int petType, int unlockType) {
    auto* cmd = new UnlockPetCmd();
    cmd->getRequest()["pet_type"] = petType;
    cmd->getRequest()["unlock_type"] = unlockType;
    return cmd;
}

UpgradePetCmd* CmdSender::getUpgradePetCmd(int petType, int unlockType) {
    auto* cmd = new UpgradePetCmd();
    cmd->getRequest()["pet_type"] = petType;
    cmd->getRequest()["unlock_type"] = unlockType;
    return cmd;
}

GetGiftCmd* CmdSender::getGetGiftCmd() { return new GetGiftCmd(); }
GetMessageCmd* CmdSender::getGetMessageCmd() { return new GetMessageCmd(); }

SendGiftCmd* CmdSender::getSendGiftCmd(const std::string& receiver, const std::string& giftType, int amount) {
    auto* cmd = new SendGiftCmd();
    auto& r = cmd->getRequest();
    r["receiver"] = receiver;
    r["g_type"] = giftType;
    r["amount"] = amount;
    return cmd;
}

ReceiveGiftCmd* CmdSender::getReceiveGiftCmd(const std::string& giftId) {
    auto* cmd = new ReceiveGiftCmd();
    cmd->getRequest()["gid"] = giftId;
    return cmd;
}

ReceiveAllGiftCmd* CmdSender::getReceiveAllGiftCmd() { return new ReceiveAllGiftCmd(); }
ReceiveAllFriendCmd* CmdSender::getReceiveAllFriend() { return new ReceiveAllFriendCmd(); }
CheckDataVersionCmd* CmdSender::getCheckDataVersionCmd() { return new CheckDataVersionCmd(); }

BuyMoneyCmd* CmdSender::getBuyMoneyCmd(const std::string& goodsId) {
    auto* cmd = new BuyMoneyCmd();
    cmd->getRequest()["goods_id"] = goodsId;
    return cmd;
}

BuyCrystalCmd* CmdSender::getBuyCrystalCmd(const std::string& goodsId) {
    auto* cmd = new BuyCrystalCmd();
    cmd->getRequest()["goods_id"] = goodsId;
    return cmd;
}

BuyBeeGoodsCmd* CmdSender::getBuyBeeCmd(const std::string& goodsId) {
    auto* cmd = new BuyBeeGoodsCmd();
    cmd->getRequest()["goods_id"] = goodsId;
    return cmd;
}

PingCmd* CmdSender::getPingCmd() { return new PingCmd(); }
PopPingCmd* CmdSender::getPopPingCmd() { return new PopPingCmd(); }

AddFriendCmd* CmdSender::getAddFriendCmd(const std::string& userId) {
    auto* cmd = new AddFriendCmd();
    cmd->getRequest()["targetid"] = userId;
    return cmd;
}

DeleteFriendCmd* CmdSender::getDeleteFriendCmd(const std::string& userId) {
    auto* cmd = new DeleteFriendCmd();
    cmd->getRequest()["targetid"] = userId;
    return cmd;
}

DealFriendRequestCmd* CmdSender::getDealFriendRequestCmd(const std::string& requestId, const std::string& action) {
    auto* cmd = new DealFriendRequestCmd();
    cmd->getRequest()["rno"] = requestId;
    cmd->getRequest()["action"] = action;
    return cmd;
}

PickDailyQuestCmd* CmdSender::getPickDailyQuestCmd(int money, int crystal, int questId) {
    auto* cmd = new PickDailyQuestCmd();
    auto& r = cmd->getRequest();
    r["money"] = money;
    r["crystal"] = crystal;
    r["dt_id"] = questId;
    return cmd;
}

BuyCrystalOrMoneyCmd* CmdSender::getBuyCrystalOrMoneyCmd(int money, int crystal) {
    auto* cmd = new BuyCrystalOrMoneyCmd();
    cmd->getRequest()["money"] = money;
    cmd->getRequest()["crystal"] = crystal;
    return cmd;
}

BuyBeeCmd* CmdSender::getBuyBeeCmd(int money, int crystal, int honey) {
    auto* cmd = new BuyBeeCmd();
    auto& r = cmd->getRequest();
    r["money"] = money;
    r["crystal"] = crystal;
    r["honey"] = honey;
    return cmd;
}

UpdatePetInfoCmd* CmdSender::getUpdatePetInfoCmd(int money, int crystal, int petId, int petLevel, bool selected) {
    auto* cmd = new UpdatePetInfoCmd();
    auto& r = cmd->getRequest();
    r["money"] = money;
    r["crystal"] = crystal;
    r["pet_id"] = petId;
    r["pet_level"] = petLevel;
    r["pet_selected"] = selected;
    return cmd;
}

EquipPetCmd* CmdSender::getEquipPetCmd(int petId) {
    auto* cmd = new EquipPetCmd();
    cmd->getRequest()["pet_id"] = petId;
    return cmd;
}

UnequipPetCmd* CmdSender::getUnequipPetCmd() { return new UnequipPetCmd(); }

VerifyPurchaseCmd* CmdSender::getVerifyPurchaseCmd(const std::string& signature, const std::string& signedData) {
    auto* cmd = new VerifyPurchaseCmd();
    cmd->getRequest()["Signature"] = signature;
    cmd->getRequest()["SignedData"] = signedData;
    return cmd;
}
