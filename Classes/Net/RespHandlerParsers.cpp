/*
 * Copies the result objects of a server answer into the typed output records of the commands. Each
 * command handler first calls readErrorPair, which fills the record's error and the handler's
 * shared last error code, and goes on to the fields only when the code is 0, so a refused command
 * leaves its payload fields as they were. Lists pass through forEachObject, and the three player
 * lists share readRankInfo. Records are filled here without touching game state; applyServerTimes
 * is the separate step that hands the parsed clock on.
 */
#include "Classes/Net/AnswerReader.h"
#include "Classes/Net/RespHandler.h"
#include "framework/Utils/TimeUtils.h"
#include "engine/platform/Log.h"

namespace {
using R = AnswerReader;

// The key of the highest score is a parameter because the answers spell it in two ways: the weekly
// ranking sends "highest_score", while last week's ranking and the friends list use
// "higest_score". Both spellings are wire keys, so tidying one here would look up a field under
// another name. The pet falls back to 1000, just below the first pet id 1001, and the level to 1.
PlayerRankInfo readRankInfo(const AnswerValue& e, const char* highestScoreKey) {
    PlayerRankInfo p;
    p.owner = R::optString(e, "owner");
    p.weekIndex = R::optInt(e, "week_index", 0);
    p.lastUpdate = R::optInt(e, "last_update", 0);
    p.weekScore = R::optInt(e, "week_score", 0);
    p.highestScore = R::optInt(e, highestScoreKey, 0);
    // Names are read through the Base64 reader, while ids such as "owner" are read as plain text.
    // The same split holds for the player's own name and the next owner's name further down.
    p.ownerName = R::optBase64String(e, "owner_name");
    p.pet = R::optInt(e, "pet", 1000);
    p.level = R::optInt(e, "level", 1);
    p.isSend = R::optInt(e, "is_send", 0);
    p.pic = R::optInt(e, "pic", 0);
    return p;
}

// List fields hold objects; anything else in them is skipped.
template <class F>
void forEachObject(const AnswerValue& list, F&& f) {
    // The callback runs inside this loop and is not stored, so the lambdas below need their
    // captured output pointer only for the length of the call. A list of five entries with one
    // bare number among them gives four calls.
    for (const AnswerValue e : list) {
        if (e.isObject()) f(e);
    }
}
}  // namespace

// Gate of every command handler. The shared code is overwritten on each call, also with 0, and
// setLastErrorNO clears the transport flag too. After several results in a row it therefore
// reflects the latest one read; the error of a particular command has to be taken from its own
// output.
bool RespHandler::readErrorPair(const AnswerValue& r, CmdOutput* o) {
    o->errorInfo.errorNo = R::optErrno(r);
    o->errorInfo.error = R::optString(r, "error");
    setLastErrorNO(o->errorInfo.errorNo);
    return o->errorInfo.errorNo == 0;
}

// For commands without a payload. The log line appears on success; on an error the code and text
// are left in the output and nothing is logged here.
void RespHandler::handleAckCmdResp(const AnswerValue& r, CmdOutput* o, const std::string& kind) {
    if (readErrorPair(r, o)) engine::log("=====%s respHandler=====", kind.c_str());
}

void RespHandler::handleJustLoginCmdResp(const AnswerValue& r, JustLoginCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    o->sessionId = R::optString(r, "sessionid");
    // Read only when the key is present, so an answer without "utype" keeps the value the record
    // already had instead of getting a fallback.
    if (R::optExist(r, "utype")) o->userType = R::optString(r, "utype");
    engine::log("=====login respHandler=====");
}

void RespHandler::handleRegisterCmdResp(const AnswerValue& r, RegisterCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    // The keys contain a space and capitals and must match the wire exactly. The bindFacebook
    // answer carries the same three fields, so a change of format here concerns both handlers.
    o->playerId = R::optString(r, "Player ID");
    o->password = R::optString(r, "Password");
    o->isRebind = R::optInt(r, "is_rebind", 0);
    engine::log("=====register respHandler=====");
}

void RespHandler::handleBindFacebookCmdResp(const AnswerValue& r, BindFacebookCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    o->playerId = R::optString(r, "Player ID");
    o->password = R::optString(r, "Password");
    o->isRebind = R::optInt(r, "is_rebind", 0);
    engine::log("=====bindFacebook respHandler=====");
}

void RespHandler::handleGetTodayActivityCmdResp(const AnswerValue& r, GetTodayActivityCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    // Entries are appended to the list and the list is not cleared first, here and in the other
    // list handlers. Parsing twice into one output would double the entries, so each answer needs
    // a fresh record.
    forEachObject(R::optArray(r, "activity"), [o](const AnswerValue& e) {
        ActivityInfo a;
        a.type = R::optInt(e, "type", 2000);
        a.amount = R::optInt(e, "amount", 0);
        a.startTime = R::optInt(e, "start_time", 0);
        a.endTime = R::optInt(e, "end_time", 0);
        a.name = R::optString(e, "name");
        a.description = R::optString(e, "describe");
        o->activities.push_back(std::move(a));
    });
    engine::log("=====getTodayActivity respHandler=====");
}

void RespHandler::handleGetPlayerInfoCmdResp(const AnswerValue& r, GetPlayerInfoCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    o->id = R::optString(r, "id");
    o->level = R::optInt(r, "lv", 0);
    o->experience = R::optInt(r, "exp", 0);
    o->password = R::optString(r, "pwd");
    o->name = R::optBase64String(r, "name");
    o->money = R::optInt(r, "money", 0);
    o->crystal = R::optInt(r, "crystal", 0);
    o->selectedPet = R::optInt(r, "pet", 1000);
    // As with "utype" at login, a missing "type" leaves the record's own default in place.
    if (R::optExist(r, "type")) o->registerType = R::optString(r, "type");
    o->honey = R::optInt(r, "honey", 0);
    // "higest_score" is the key as sent; the spelling has to stay.
    o->highestScore = R::optInt(r, "higest_score", 0);
    o->lastScore = R::optInt(r, "last_score", 0);
    o->recoveryStart = R::optInt(r, "recovery_st", 0);
    o->goldTriggerTime = R::optInt(r, "trigger_time", 0);
    o->goldTriggerCount = R::optInt(r, "trigger_num", 0);
    o->loginRewardTime = R::optInt(r, "login_time", 0);
    o->loginDays = R::optInt(r, "login_day", 0);
    // Pet levels arrive as separate fields rather than a list, and the key is built from the
    // index: i = 0 reads "pet_1001" and i = 2 reads "pet_1003". Slot i therefore belongs to pet
    // 1001 + i, and a pet without a field gets level 0.
    for (int i = 0; i < GetPlayerInfoCmdOutput::PET_LEVEL_COUNT; ++i) {
        const std::string key = "pet_" + std::to_string(1001 + i);
        o->petLevels[static_cast<std::size_t>(i)] = R::optInt(r, key.c_str(), 0);
    }
    forEachObject(R::optArray(r, "daily_info"), [o](const AnswerValue& e) {
        // The entry is filled by position, quest id first and progress second, so the order of the
        // struct's members matters. Pets and buffers below are built in the same way.
        o->dailyQuests.push_back({R::optInt(e, "dt_id", 0), R::optInt(e, "dt_achieve", 0)});
    });
    engine::log("=====getPlayerInfo respHandler=====");
}

// Holds the player's rank and the details of the next owner. Only the name is Base64; the id is
// plain text.
void RespHandler::handleUploadPlayerInfoCmdResp(const AnswerValue& r, UploadPlayerInfoCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    o->ownerRank = R::optInt(r, "owner_rank", 0);
    o->nextOwnerId = R::optString(r, "next_owner_id");
    o->nextOwnerName = R::optBase64String(r, "next_owner_name");
    o->nextOwnerScore = R::optInt(r, "next_owner_score", 0);
    o->nextOwnerPic = R::optInt(r, "next_owner_pic", 0);
    engine::log("=====uploadPlayerInfo respHandler=====");
}

void RespHandler::handleGetWeeklyRankCmdResp(const AnswerValue& r, GetWeeklyRankCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    const AnswerValue list = R::optArray(r, "data");
    // The size is an upper bound, since entries that are not objects are skipped afterwards.
    o->players.reserve(list.size());
    forEachObject(list, [o](const AnswerValue& e) { o->players.push_back(readRankInfo(e, "highest_score")); });
    // "time_now" decides for both times. Without it hasTimes is not set and applyServerTimes
    // leaves the clock alone; with it, a missing "time_next" is stored as 0.
    if (R::optExist(r, "time_now")) {
        o->hasTimes = true;
        o->timeNow = R::optInt(r, "time_now", 0);
        o->timeNext = R::optInt(r, "time_next", 0);
    }
    o->msgNum = R::optInt(r, "msg_num", 0);
    o->giftNum = R::optInt(r, "gift_num", 0);
    o->showLastWeek = R::optBool(r, "show_last_week", false);
    engine::log("=====getWeeklyRank respHandler=====");
}

void RespHandler::handleGetLastWeekRankCmdResp(const AnswerValue& r, GetLastWeekRankCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    // Uses the "higest_score" spelling, unlike the weekly ranking above. The player's own rank and
    // reward are fields beside the list, so they are read even when the list is empty.
    forEachObject(R::optArray(r, "data"), [o](const AnswerValue& e) { o->players.push_back(readRankInfo(e, "higest_score")); });
    o->rank = R::optInt(r, "rank", 0);
    o->rewardType = R::optString(r, "g_type");
    o->rewardAmount = R::optInt(r, "amount", 0);
    engine::log("=====getLastWeekRank respHandler=====");
}

void RespHandler::handleGetFriendsCmdResp(const AnswerValue& r, GetFriendsCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    forEachObject(R::optArray(r, "data"), [o](const AnswerValue& e) { o->friends.push_back(readRankInfo(e, "higest_score")); });
    engine::log("=====getFriends respHandler=====");
}

void RespHandler::handleGetPetsCmdResp(const AnswerValue& r, GetPetsCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    forEachObject(R::optArray(r, "data"), [o](const AnswerValue& e) {
        o->pets.push_back({R::optInt(e, "pet_type", 0), R::optInt(e, "level", 0)});
    });
    engine::log("=====getPets respHandler=====");
}

void RespHandler::handleGetBuffersCmdResp(const AnswerValue& r, GetBuffersCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    forEachObject(R::optArray(r, "data"), [o](const AnswerValue& e) {
        o->buffers.push_back({R::optInt(e, "buffer_id", 0), R::optInt(e, "buffer_num", 0)});
    });
    engine::log("=====getBuffers respHandler=====");
}

// The new level and the two currency values come back in one answer, so the record holds them
// together or, after an error, none of them.
void RespHandler::handleUpgradePetCmdResp(const AnswerValue& r, UpgradePetCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    o->petType = R::optInt(r, "pet_type", 0);
    o->level = R::optInt(r, "level", 0);
    o->money = R::optInt(r, "money", 0);
    o->crystal = R::optInt(r, "crystal", 0);
    engine::log("=====upgradePet respHandler=====");
}

void RespHandler::handleGetGiftCmdResp(const AnswerValue& r, GetGiftCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    forEachObject(R::optArray(r, "data"), [o](const AnswerValue& e) {
        GiftInfo g;
        g.gid = R::optString(e, "gid");
        g.pic = R::optInt(e, "pic", 0);
        g.sender = R::optString(e, "sender");
        // "g_type" is text, not a number, in gifts, messages and rewards alike.
        g.giftType = R::optString(e, "g_type");
        g.amount = R::optInt(e, "amount", 0);
        g.when = R::optInt(e, "when", 0);
        g.whenExpire = R::optInt(e, "when_expire", 0);
        g.accepted = R::optInt(e, "accepted", 0);
        o->gifts.push_back(std::move(g));
    });
    engine::log("=====getGift respHandler=====");
}

void RespHandler::handleGetMessageCmdResp(const AnswerValue& r, GetMessageCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    forEachObject(R::optArray(r, "data"), [o](const AnswerValue& e) {
        MessageInfo m;
        m.gid = R::optString(e, "gid");
        m.sender = R::optString(e, "sender");
        // Messages share the gift's wire key "g_type" but store it as messageType; they have no
        // picture field.
        m.messageType = R::optString(e, "g_type");
        m.amount = R::optInt(e, "amount", 0);
        m.when = R::optInt(e, "when", 0);
        m.whenExpire = R::optInt(e, "when_expire", 0);
        m.accepted = R::optInt(e, "accepted", 0);
        o->messages.push_back(std::move(m));
    });
    engine::log("=====getMessage respHandler=====");
}

void RespHandler::handleReceiveGiftCmdResp(const AnswerValue& r, ReceiveGiftCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    o->giftType = R::optString(r, "g_type");
    o->amount = R::optInt(r, "amount", 0);
    engine::log("=====receiveGift respHandler=====");
}

void RespHandler::handleReceiveAllGiftCmdResp(const AnswerValue& r, ReceiveAllGiftCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    o->money = R::optInt(r, "money", 0);
    o->crystal = R::optInt(r, "crystal", 0);
    o->honey = R::optInt(r, "honey", 0);
    engine::log("=====receiveAllGift respHandler=====");
}

void RespHandler::handleGetDailyLoginRewardCmdResp(const AnswerValue& r, GetDailyLoginRewardCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    // Only the exact text "true" counts.
    const AnswerValue v = r.find("isPicked");
    // The type is tested first, so text() is compared only for a string. A JSON boolean true is
    // not a string and gives false.
    o->isPicked = v.isString() && v.text() == "true";
    engine::log("=====getDailyLoginReward respHandler=====");
}

void RespHandler::handleBuyMoneyCmdResp(const AnswerValue& r, BuyMoneyCmdOutput* o) {
    if (!readErrorPair(r, o)) return;
    o->crystal = R::optInt(r, "crystal", 0);
    o->money = R::optInt(r, "money", 0);
    engine::log("=====buyMoney respHandler=====");
}

// Unlike the other handlers this one also writes a payload field on failure: state takes over the
// error code, which cannot be 0 on that path.
void RespHandler::handleVerifyPurchaseCmdResp(const AnswerValue& r, VerifyPurchaseCmdOutput* o) {
    if (!readErrorPair(r, o)) {
        o->state = o->errorInfo.errorNo;
        return;
    }
    const AnswerValue data = R::optNode(r, "PurchaseData");
    // State becomes 1 only when the answer contains purchase data. A success without it leaves
    // state and the product fields as the record was created.
    if (!data.empty()) {
        o->state = 1;
        o->productId = R::optString(data, "productId");
        o->crystal = R::optInt(data, "crystal", 0);
        o->price = R::optInt(data, "price", 0);
        o->token = R::optString(data, "token");
    }
    engine::log("=====verifyPurchase respHandler=====");
}

// Kept apart from the parser because parsing runs on the batch worker, while the clock is set on
// the frame loop. Both times are passed together, and an output with an error or without times
// changes nothing.
void RespHandler::applyServerTimes(const GetWeeklyRankCmdOutput& output) {
    if (output.isOk() && output.hasTimes) TimeUtils::setServerTime(output.timeNow, output.timeNext);
}
