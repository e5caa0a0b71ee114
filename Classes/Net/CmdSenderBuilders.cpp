/*
 * Builds the command objects CmdSender hands out: a builder allocates one command, fills its JSON
 * request and returns a raw pointer without sending it. Short requests go through withFields;
 * login and the two profile uploads write into the request directly, and blocks of fields that
 * several requests have in common come from addRecords, addDailyQuests and addDeviceFacts. Values
 * come from the arguments, the Player singleton, the server clock or the environment callbacks.
 * They are read while the command is built, so a later change in the player does not reach a
 * command that already exists.
 */
#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "framework/Utils/TimeUtils.h"
#include "framework/Utils/Utils.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace {
// Calling an empty std::function throws, so an unset callback yields an empty string instead and
// its key still appears in the request.
std::string callOr(const std::function<std::string()>& f) { return f ? f() : std::string(); }

// The seven daily-quest fields "dt_<type>" = achieved count, in the profile's quest-slot order.
void addDailyQuests(nlohmann::ordered_json& request) {
    Player* player = Player::getInstance();
    for (int slot = 0; slot < 7; ++slot) {
        // The key comes from the quest type, not the slot: type 3 in slot 0 with a count of 5
        // gives "dt_3": 5. Two slots of the same type would share one key.
        const int type = player->getDailyQuestType(slot);
        request["dt_" + std::to_string(type)] = player->getDailyQuestAchieveById(type);
    }
}

// The records both profile uploads begin with, in this order.
void addRecords(nlohmann::ordered_json& r, Player* p) {
    // ordered_json keeps insertion order, so moving one of these lines moves the key in both
    // uploads.
    r["lv"] = p->getRecLevel();
    r["exp"] = p->getRecExp();
    r["money"] = p->getRecMoney();
    r["crystal"] = p->getRecCrystal();
    r["pet"] = p->getRecSelectedPet();
    r["honey"] = p->getRecHoney();
}

// Appends four fields after whatever the request already holds, so the place of this call in a
// builder decides where they appear.
void addDeviceFacts(nlohmann::ordered_json& request, const NetEnvironment& env) {
    request["Device ID"] = callOr(env.deviceId);
    request["Device Type"] = callOr(env.deviceType);
    request["OS Version"] = callOr(env.osVersion);
    request["locale"] = callOr(env.locale);
}

using Fields = std::initializer_list<std::pair<const char*, nlohmann::ordered_json>>;

// A new command whose request holds the given fields, in the order given (the order they go on the wire).
template <class C>
C* withFields(Fields fields) {
    auto* cmd = new C();
    auto& request = cmd->getRequest();
    // Assigning through the key means a repeated key overwrites the earlier value in its first
    // position. The values are copied, because the elements of an initializer_list are const.
    for (const auto& [key, value] : fields) request[key] = value;
    return cmd;
}
}  // namespace

// The order is reg_type, fb_token, then the device fields. An empty token is still sent, as an
// empty string.
RegisterCmd* CmdSender::getRegisterCmd(const std::string& registerType, const std::string& token) {
    auto* cmd = withFields<RegisterCmd>({{"reg_type", registerType}, {"fb_token", token}});
    addDeviceFacts(cmd->getRequest(), environment);
    return cmd;
}

BindFacebookCmd* CmdSender::getBindFacebookCmd(const std::string& token) {
    // The account's password proves that its owner binds it: the binding runs after the session was cleared.
    // "Password" is masked in the log like the login's.
    return withFields<BindFacebookCmd>({{"fb_token", token}, {"Password", callOr(environment.password)}});
}

// Filled by hand because the device fields sit between login_cmd and the data version.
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

// Like the other one-line builders here, this adds no fields: the command's type alone says what
// is asked.
GetTodayActivityCmd* CmdSender::getGetTodayActivityCmd() { return new GetTodayActivityCmd(); }

// Sends rank_num, trigger_time and trigger_num, which the all-info upload lacks. The shared field
// recovery_st comes after the scores here but before them there, so it can't simply move into
// addRecords.
UploadPlayerInfoCmd* CmdSender::getUploadPlayerInfoCmd() {
    auto* cmd = new UploadPlayerInfoCmd();
    auto& r = cmd->getRequest();
    Player* p = Player::getInstance();
    addRecords(r, p);
    r["last_score"] = p->getLastScore();
    r["higest_score"] = p->getHighestScore();
    r["rank_num"] = p->getPlayerRankNum();
    r["recovery_st"] = p->getRecRecoverySt();
    r["trigger_time"] = p->getGoldTriggerTime();
    r["trigger_num"] = p->getGameAttempt();
    addDailyQuests(r);
    return cmd;
}

// Adds the last login time and the pet levels to the shared records, and ends with the daily
// quests as the other upload does.
UploadPlayerAllInfoCmd* CmdSender::getUploadPlayerAllInfoCmd() {
    auto* cmd = new UploadPlayerAllInfoCmd();
    auto& r = cmd->getRequest();
    Player* p = Player::getInstance();
    addRecords(r, p);
    r["recovery_st"] = p->getRecRecoverySt();
    r["last_login"] = p->getLastLoginTime();
    r["last_score"] = p->getLastScore();
    r["higest_score"] = p->getHighestScore();
    // Both ends are included, giving twelve keys from pet_1001 to pet_1012. A pet with an id
    // outside this range is not uploaded until the bounds change.
    for (int id = 1001; id <= 1012; ++id) r["pet_" + std::to_string(id)] = p->getPetLevelById(id);
    addDailyQuests(r);
    return cmd;
}

GetWeeklyRankCmd* CmdSender::getGetWeeklyRankCmd() { return new GetWeeklyRankCmd(); }

// The deviceid key is present either way: it holds the argument while the user id is empty, which
// includes an unset userId callback, and an empty string otherwise. login_day is one more than the
// stored consecutive count, so a count of 2 sends 3. money and crystal are sent as the caller
// gives them.
GetDailyLoginRewardCmd* CmdSender::getGetDailyLoginRewardCmd(int money, int crystal, const std::string& deviceId) {
    // The device id identifies only a player who has no account yet.
    return withFields<GetDailyLoginRewardCmd>({
        {"deviceid", callOr(environment.userId).empty() ? deviceId : std::string()},
        {"money", money},
        {"crystal", crystal},
        {"login_day", Player::getInstance()->getConsecutiveCount() + 1},
        {"login_time", TimeUtils::getServerCurTime()},
    });
}

GetPlayerInfoCmd* CmdSender::getGetPlayerInfoCmd() { return new GetPlayerInfoCmd(); }
GetPlayerAllInfoCmd* CmdSender::getGetPlayerAllInfoCmd() { return new GetPlayerAllInfoCmd(); }

// The field carries the result of Utf8ToBase64, not the typed characters, so whatever reads the
// name has to decode it.
ChangeNameCmd* CmdSender::getChangeNameCmd(const std::string& name) {
    return withFields<ChangeNameCmd>({{"name", Utils::Utf8ToBase64(name)}});
}

GetPetsCmd* CmdSender::getGetPetsCmd() { return new GetPetsCmd(); }
GetFriendsCmd* CmdSender::getGetFriendsCmd() { return new GetFriendsCmd(); }
GetUnregisterFriendsCmd* CmdSender::getGetUnregisterFriendsCmd() { return new GetUnregisterFriendsCmd(); }

InviteFriendCmd* CmdSender::getInviteFriendCmd(const std::string& friendEmail) {
    return withFields<InviteFriendCmd>({{"friend_email", friendEmail}});
}

GetLastWeekRankCmd* CmdSender::getGetLastWeekRankCmd() { return new GetLastWeekRankCmd(); }

// Unlike the profile uploads, this reads nothing from Player: the caller supplies all four
// numbers.
UpdateRecordCmd* CmdSender::getGetUpdateRecordCmd(int money, int crystal, int exp, int score) {
    return withFields<UpdateRecordCmd>({{"money", money}, {"crystal", crystal}, {"exp", exp}, {"score", score}});
}

UpdateBuffersCmd* CmdSender::getUpdateBuffersCmd(const std::vector<BufferInfo>& buffers) {
    // Starting from an explicit array makes an empty buffer list go out as [] rather than null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The inner lists are pairs that start with a string, so nlohmann builds one object from them:
    // id 3 with number 2 appends {"buffer_id": 3, "buffer_num": 2}.
    for (const BufferInfo& b : buffers) list.push_back({{"buffer_id", b.bufferId}, {"buffer_num", b.bufferNum}});
    return withFields<UpdateBuffersCmd>({{"buffers", std::move(list)}});
}

GetBuffersCmd* CmdSender::getGetBuffersCmd() { return new GetBuffersCmd(); }
GetPetDetailCmd* CmdSender::getGetPetDetailCmd() { return new GetPetDetailCmd(); }

UnlockPetCmd* CmdSender::getUnlockPetCmd(int petType, int unlockType) {
    return withFields<UnlockPetCmd>({{"pet_type", petType}, {"unlock_type", unlockType}});
}

// Has the same fields as the unlock request, so only the command type tells the two apart.
UpgradePetCmd* CmdSender::getUpgradePetCmd(int petType, int unlockType) {
    return withFields<UpgradePetCmd>({{"pet_type", petType}, {"unlock_type", unlockType}});
}

GetGiftCmd* CmdSender::getGetGiftCmd() { return new GetGiftCmd(); }
GetMessageCmd* CmdSender::getGetMessageCmd() { return new GetMessageCmd(); }

SendGiftCmd* CmdSender::getSendGiftCmd(const std::string& receiver, const std::string& giftType, int amount) {
    return withFields<SendGiftCmd>({{"receiver", receiver}, {"g_type", giftType}, {"amount", amount}});
}

ReceiveGiftCmd* CmdSender::getReceiveGiftCmd(const std::string& giftId) {
    return withFields<ReceiveGiftCmd>({{"gid", giftId}});
}

ReceiveAllGiftCmd* CmdSender::getReceiveAllGiftCmd() { return new ReceiveAllGiftCmd(); }
ReceiveAllFriendCmd* CmdSender::getReceiveAllFriend() { return new ReceiveAllFriendCmd(); }
CheckDataVersionCmd* CmdSender::getCheckDataVersionCmd() { return new CheckDataVersionCmd(); }

BuyMoneyCmd* CmdSender::getBuyMoneyCmd(const std::string& goodsId) {
    return withFields<BuyMoneyCmd>({{"goods_id", goodsId}});
}

BuyCrystalCmd* CmdSender::getBuyCrystalCmd(const std::string& goodsId) {
    return withFields<BuyCrystalCmd>({{"goods_id", goodsId}});
}

// Overload chosen by a goods id. It returns a BuyBeeGoodsCmd, while the overload with three ints
// returns a BuyBeeCmd; both use the same command name and differ in their fields.
BuyBeeGoodsCmd* CmdSender::getBuyBeeCmd(const std::string& goodsId) {
    return withFields<BuyBeeGoodsCmd>({{"goods_id", goodsId}});
}

PingCmd* CmdSender::getPingCmd() { return new PingCmd(); }
PopPingCmd* CmdSender::getPopPingCmd() { return new PopPingCmd(); }

AddFriendCmd* CmdSender::getAddFriendCmd(const std::string& userId) {
    return withFields<AddFriendCmd>({{"targetid", userId}});
}

DeleteFriendCmd* CmdSender::getDeleteFriendCmd(const std::string& userId) {
    return withFields<DeleteFriendCmd>({{"targetid", userId}});
}

// The action text is passed on unchecked, so the caller must use a word the server knows.
DealFriendRequestCmd* CmdSender::getDealFriendRequestCmd(const std::string& requestId, const std::string& action) {
    return withFields<DealFriendRequestCmd>({{"rno", requestId}, {"action", action}});
}

PickDailyQuestCmd* CmdSender::getPickDailyQuestCmd(int money, int crystal, int questId) {
    return withFields<PickDailyQuestCmd>({{"money", money}, {"crystal", crystal}, {"dt_id", questId}});
}

BuyCrystalOrMoneyCmd* CmdSender::getBuyCrystalOrMoneyCmd(int money, int crystal) {
    return withFields<BuyCrystalOrMoneyCmd>({{"money", money}, {"crystal", crystal}});
}

BuyBeeCmd* CmdSender::getBuyBeeCmd(int money, int crystal, int honey) {
    return withFields<BuyBeeCmd>({{"money", money}, {"crystal", crystal}, {"honey", honey}});
}

// The selected flag is sent as a JSON true or false, not as 1 or 0.
UpdatePetInfoCmd* CmdSender::getUpdatePetInfoCmd(int money, int crystal, int petId, int petLevel, bool selected) {
    return withFields<UpdatePetInfoCmd>({
        {"money", money},
        {"crystal", crystal},
        {"pet_id", petId},
        {"pet_level", petLevel},
        {"pet_selected", selected},
    });
}

EquipPetCmd* CmdSender::getEquipPetCmd(int petId) {
    return withFields<EquipPetCmd>({{"pet_id", petId}});
}

// Takes no pet id, unlike getEquipPetCmd.
UnequipPetCmd* CmdSender::getUnequipPetCmd() { return new UnequipPetCmd(); }

// Both strings go in unchanged, because a signature matches only the exact text that was signed.
VerifyPurchaseCmd* CmdSender::getVerifyPurchaseCmd(const std::string& signature, const std::string& signedData) {
    return withFields<VerifyPurchaseCmd>({{"Signature", signature}, {"SignedData", signedData}});
}
