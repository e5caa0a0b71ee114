/*
 * Carries one command from the frame loop to the server and back. The constructor puts the wire
 * name into the request, a builder adds its fields, and CmdSender::buildEnvelope copies the
 * finished request into the batch's "cmds" array. When a body arrives, the batch worker passes the
 * pending commands to RespHandler::handleResponse before BatchState::finish publishes the
 * exchange. A command must therefore stay alive while its batch is in flight, and its output is
 * ready for the frame loop only once the batch is done.
 */
#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "engine/base/Ref.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// One server command: its wire name, its request object, the receiver of its completion callback and the output
// record the answer parser fills. Builders of CmdSender make them; whoever receives the callback owns the command
// and deletes it. While a callback is set its target is retained, so a screen closed during the exchange stays
// alive until its callback ran or the command was deleted.
class Cmd {
public:
    using CallBack = void (engine::Ref::*)(Cmd*);

    // Wire names of the protocol's vocabulary.
    static constexpr const char* REGISTER_CMD_NAME = "register";
    static constexpr const char* BIND_FACEBOOK_CMD_NAME = "bindFacebook";
    // One of the four names CmdSender::isQuietBatch looks for. A single match silences the whole
    // batch: "login" sent together with "getPets" creates no waiting pane.
    static constexpr const char* LOGIN_CMD_NAME = "login";
    static constexpr const char* GET_TODAY_ACTIVITY_CMD_NAME = "getTodayActivity";
    static constexpr const char* UPLOAD_PLAYER_INFO_CMD_NAME = "uploadPlayerInfo";
    static constexpr const char* UPLOAD_PLAYER_ALL_INFO_CMD_NAME = "uploadPlayerAllInfo";
    static constexpr const char* GET_WEEKLY_RANK_CMD_NAME = "getWeeklyRank";
    static constexpr const char* GET_DAILY_LOGIN_REWARD_CMD_NAME = "getDailyLoginReward";
    static constexpr const char* GET_PLAYER_INFO_CMD_NAME = "getPlayerInfo";
    static constexpr const char* CHANGE_NAME_CMD_NAME = "changeName";
    static constexpr const char* GET_PETS_CMD_NAME = "getPets";
    static constexpr const char* GET_FRIENDS_CMD_NAME = "getFriends";
    static constexpr const char* GET_UNREGISTER_FRIENDS_CMD_NAME = "getUnregisterFriends";
    static constexpr const char* INVITE_FRIEND_CMD_NAME = "inviteFriend";
    static constexpr const char* GET_LAST_WEEK_RANK_CMD_NAME = "getLastWeekRank";
    static constexpr const char* UPDATE_RECORD_CMD_NAME = "updateRecord";
    static constexpr const char* UPDATE_BUFFERS_CMD_NAME = "updateBuffers";
    static constexpr const char* GET_BUFFERS_CMD_NAME = "getBuffers";
    static constexpr const char* GET_PET_DETAIL_CMD_NAME = "getPetDetail";
    static constexpr const char* UNLOCK_PET_CMD_NAME = "unlockPet";
    static constexpr const char* UPGRADE_PET_CMD_NAME = "upgradePet";
    static constexpr const char* GET_GIFT_CMD_NAME = "getGift";
    static constexpr const char* GET_MESSAGE_CMD_NAME = "getMessage";
    static constexpr const char* SEND_GIFT_CMD_NAME = "sendGift";
    static constexpr const char* RECEIVE_GIFT_CMD_NAME = "receiveGift";
    static constexpr const char* RECEIVE_ALL_GIFT_CMD_NAME = "receiveAllGift";
    static constexpr const char* RECCEIVE_ALL_FRIEND_CMD_NAME = "receiveAllFriend";
    static constexpr const char* CHECK_DATA_VERSION_CMD_NAME = "checkDataVersion";
    static constexpr const char* BUY_MONEY_CMD_NAME = "buyMoney";
    static constexpr const char* BUY_CRYSTAL_CMD_NAME = "buyCrystal";
    static constexpr const char* PING_CMD_NAME = "ping";
    static constexpr const char* ADD_FRIEND_CMD_NAME = "addFriend";
    static constexpr const char* DELETE_FRIEND_CMD_NAME = "deleteFriend";
    static constexpr const char* DEAL_FRIEND_REQUEST_CMD_NAME = "dealFriendRequest";
    // This exact spelling is the wire text, so changing it changes what the server receives.
    static constexpr const char* SUMARISE_CMD_NAME = "sumarise";
    // Same text as ADD_FRIEND_CMD_NAME, so a comparison by name cannot tell the two apart.
    static constexpr const char* ADD_FRIEND_REQUEST_CMD_NAME = "addFriend";
    static constexpr const char* GET_ALL_REQUESTS_CMD_NAME = "getAllRequests";
    static constexpr const char* SEARCH_FRIEND_CMD_NAME = "searchFriend";
    static constexpr const char* SEND_MAIL_CMD_NAME = "sendMail";
    static constexpr const char* GET_MAILS_CMD_NAME = "getMails";
    static constexpr const char* DELETE_MAIL_CMD_NAME = "deleteMail";
    static constexpr const char* MARK_READ_CMD_NAME = "markRead";
    static constexpr const char* SELECT_GUN_CMD_NAME = "selectGun";
    static constexpr const char* BUY_AMMO_CMD_NAME = "buyAmmo";
    static constexpr const char* UPGRADE_GUN_CMD_NAME = "upgradeGun";
    static constexpr const char* UNLOCK_GUN_CMD_NAME = "unlockGun";
    static constexpr const char* COOL_DOWN_CMD_NAME = "coolDown";
    static constexpr const char* UPGRADE_ARMOR_CMD_NAME = "upgradeArmor";
    static constexpr const char* REPAIR_ARMOR_CMD_NAME = "repairArmor";
    static constexpr const char* UNLOCK_BUF_SLOT_CMD_NAME = "unlockBufSlot";
    static constexpr const char* EQUIP_BUF_CMD_NAME = "equipBuf";
    static constexpr const char* UNEQUIP_BUF_CMD_NAME = "unequipBuf";
    static constexpr const char* BUY_ITEM_CMD_NAME = "buyItem";
    static constexpr const char* UNLOCK_GUN_SLOT_CMD_NAME = "unlockGunSlot";
    static constexpr const char* PICK_LAST_WEEK_RANK_CMD_NAME = "pickLastWeekRank";
    static constexpr const char* GET_LAST_WEEK_WORLD_RANK_CMD_NAME = "getLastWeekWorldRank";
    static constexpr const char* PICK_LAST_WEEK_WORLD_RANK_CMD_NAME = "pickLastWeekWorldRank";
    static constexpr const char* REWARD_ACHIEVEMENT_CMD_NAME = "rewardAchievement";
    static constexpr const char* REWARD_DAILY_TASK_CMD_NAME = "rewardDailyTask";
    static constexpr const char* GET_HISTORY_RANK_CMD_NAME = "getHistoryRank";
    static constexpr const char* GET_NEWS_CMD_NAME = "getNews";
    static constexpr const char* GET_EXT_INFO_CMD_NAME = "getExtInfo";
    static constexpr const char* GET_ACHIEVEMENT_CMD_NAME = "getAchievement";
    static constexpr const char* GET_GUNS_CMD_NAME = "getGuns";
    static constexpr const char* GET_ITEMS_CMD_NAME = "getItems";
    static constexpr const char* PLAYER_CONSUME_CMD_NAME = "playerConsume";
    static constexpr const char* CLIENT_REWARD_CMD_NAME = "clientReward";
    static constexpr const char* LEVEL_REWARD_CMD_NAME = "levelReward";
    // Same text as PING_CMD_NAME; code that must distinguish the two kinds needs more than
    // getName().
    static constexpr const char* POP_PING_CMD_NAME = "ping";
    static constexpr const char* PICK_DAILY_QUEST_CMD_NAME = "pickDailyQuest";
    static constexpr const char* BUY_CRYSTAL_OR_MONEY_CMD_NAME = "buyCrystalOrMoney";
    static constexpr const char* BUY_BEE_CMD_NAME = "buyBee";
    static constexpr const char* UPDATE_PET_INFO_CMD_NAME = "updatePetInfo";
    static constexpr const char* EQUIP_PET_CMD_NAME = "equipPet";
    static constexpr const char* UNEQUIP_PET_CMD_NAME = "unequipPet";
    static constexpr const char* VERIFY_PRUCHASE_CMD_NAME = "verifyPurchase";
    Cmd(const char* name, std::unique_ptr<CmdOutput> output);
    // Virtual because CmdSender deletes leftover commands through a Cmd pointer, which must also
    // destroy the derived part.
    virtual ~Cmd();
    // A command is identified by its address: on a retry, sendCommands compares pointers to decide
    // which pending commands to keep and which to delete.
    Cmd(const Cmd&) = delete;
    Cmd& operator=(const Cmd&) = delete;

    // Compare the result as text, as isQuietBatch does; the string is the command's own copy, not
    // the constant's pointer.
    const std::string& getName() const { return name; }
    // The request object: "cmd" first, then the command's fields in the order the builder added them.
    const nlohmann::ordered_json& getRequest() const { return request; }
    // Fields have to be added before sendCommands, which serialises a copy of this object. A later
    // change misses the batch in flight but does go out with CmdSender::resend, which builds the
    // envelope again from the pending commands.
    nlohmann::ordered_json& getRequest() { return request; }

    // Stores the completion receiver (retaining it); a null target or callback clears both.
    void setCallBackParams(engine::Ref* target, CallBack callback);
    // Lets a screen pass its own member function without casting. T must derive from engine::Ref,
    // otherwise the casts do not compile.
    template <class T>
    void setCallBackParams(T* target, void (T::*callback)(Cmd*)) {
        // The member pointer is converted down to the base class, which is valid to call only on
        // an object that really is a T; storing it together with this same target keeps that true.
        // With both arguments now of the base types, overload resolution picks the non-template
        // version, so this does not call itself.
        setCallBackParams(static_cast<engine::Ref*>(target), static_cast<CallBack>(callback));
    }
    // Borrowed pointer: the command keeps its reference, so a caller that needs the target after
    // deleting the command must retain it first.
    engine::Ref* getTarget() const { return target.get(); }
    CallBack getCallBack() const { return callback; }
    // False means nobody takes the command over, and NetworkUpdater::update deletes it once the
    // batch is answered.
    bool hasCallBack() const { return target && callback; }

    // Still owned by the command, so the pointer is dead once the command is deleted.
    CmdOutput* getOutput() const { return output.get(); }

private:
    std::string name;
    // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys, and
    // "cmd" would no longer be sure to come first.
    nlohmann::ordered_json request;
    // Releases its reference when replaced, reset or destroyed with the command.
    engine::RefPtr<engine::Ref> target;
    CallBack callback = nullptr;
    std::unique_ptr<CmdOutput> output;
};
