/*
 * Checks the text the client sends: first the request objects of single commands, then the
 * envelope a batch puts around them, then whether sending shows a waiting pane. SetUp fills Player
 * with fixed values, and the builders of CmdSender combine them with their arguments and the
 * fixture's device facts and clock, so the expected JSON can be written out literally. Commands
 * that are built but not sent are deleted by the test. Tests that send first set online to false:
 * sendCommands still builds the body and keeps the batch pending, so it can be inspected without a
 * server.
 */
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "NetFixture.h"

namespace {

// Gives the tests a registered player whose numbers differ from field to field, so a builder that
// swapped two of them, such as money 1234 and crystal 56, would yield a different string.
class EnvelopeTest : public NetFixture {
protected:
    // The base SetUp has to run first, since it installs the fixed clock and initialises Player;
    // the setters below then write on top of that fresh state.
    void SetUp() override {
        NetFixture::SetUp();
        // The quest slots follow from the date, so the time zone is pinned to keep the expected
        // ids the same on every machine. The C library takes up the new TZ value at tzset.
        setenv("TZ", "UTC", 1);
        tzset();
        // Tuesday 2023-11-14 22:13:20 UTC: daily-quest slots 0 and 1 are 3003 and 3004.
        Player* p = Player::getInstance();
        p->setPlayerUserId("1000001");
        p->setPassword("pw-secret");
        p->setSessionId("sess-1");
        p->setRecMoney(1234);
        p->setRecCrystal(56);
        p->setRecLevel(7);
        p->setRecExp(890);
        // No level is passed here, yet the full upload below expects "pet_1003":1 while the other
        // eleven pets stay at 0.
        p->setPetLevelById(1003);
        p->setRecSelectedPet(1003);
        p->setRecHoney(3);
        p->setLastScore(4321);
        p->setHighestScore(9999);
        p->setRecRecoverySt(111);
        p->setGoldTriggerTime(222);
        p->setGameAttempt(5);
        // Progress 2 on quest 3003 gives "dt_3003":2 in the upload rows; the other six quest
        // fields remain 0.
        p->setDailyQuestAchieveById(3003, 2);
    }
    // TZ belongs to the whole process, so it is removed and read again before the base class takes
    // its own state down; otherwise later tests would still run in UTC.
    void TearDown() override {
        unsetenv("TZ");
        tzset();
        NetFixture::TearDown();
    }
};

// Comparing serialised text instead of parsed objects makes member order count, as well as the
// difference between the number 19 and the string "19".
std::string dump(const Cmd* cmd) { return cmd->getRequest().dump(); }

// One table row covers one builder call. Changing a field's name, type or position in a builder
// therefore needs the same change in its row.
TEST_F(EnvelopeTest, EveryBuilderMakesItsRequestObjectByteForByte) {
    CmdSender* s = CmdSender::getInstance();
    const std::string dev = R"("Device ID":"dev-1","Device Type":"desktop","OS Version":"os-1","locale":"en_US")";
    // The ids stand in slot order, not in numeric order: 3012 comes before 3011 and 3010.
    const std::string quests = R"("dt_3003":2,"dt_3004":0,"dt_3012":0,"dt_3011":0,"dt_3010":0,"dt_3013":0,"dt_3014":0)";
    struct Row {
        // Building is deferred to a function, so a command comes into being only when the loop
        // reaches its row and no row leaves one behind undeleted.
        std::function<Cmd*()> build;
        std::string expected;
    };
    // Some rows pin down less obvious results. The all-info builder asks for the same
    // "getPlayerInfo" as the plain one, and both ping builders give an identical request.
    // SignedData stays a string, so its inner quotes appear escaped. The changed name travels in
    // Base64: the bytes of "Ann" become "QW5u". The explicit std::string in the second
    // getBuyBeeCmd row selects the overload that takes a goods id instead of balances. The login
    // time 1700000000 is the fixture's clock in seconds.
    const std::vector<Row> rows = {
        {[&] { return s->getRegisterCmd("local", "pw-secret"); },
         R"({"cmd":"register","reg_type":"local","fb_token":"pw-secret",)" + dev + "}"},
        {[&] { return s->getRegisterCmd("facebook", "fb:tok"); },
         R"({"cmd":"register","reg_type":"facebook","fb_token":"fb:tok",)" + dev + "}"},
        {[&] { return s->getBindFacebookCmd("fb:tok"); }, R"({"cmd":"bindFacebook","fb_token":"fb:tok","Password":"pw-secret"})"},
        // The data version travels as text.
        {[&] { return s->getLoginCmd("getPlayerInfo", "19"); },
         R"({"cmd":"login","Password":"pw-secret","login_cmd":"getPlayerInfo",)" + dev +
             R"(,"Current Data Version":"19"})"},
        {[&] { return s->getGetTodayActivityCmd(); }, R"({"cmd":"getTodayActivity"})"},
        // Absolute balances, the misspelt "higest_score", and seven quest fields in slot order.
        {[&] { return s->getUploadPlayerInfoCmd(); },
         R"({"cmd":"uploadPlayerInfo","lv":7,"exp":890,"money":1234,"crystal":56,"pet":1003,"honey":3,)"
         R"("last_score":4321,"higest_score":9999,"rank_num":1,"recovery_st":111,"trigger_time":222,"trigger_num":5,)" +
             quests + "}"},
        {[&] { return s->getUploadPlayerAllInfoCmd(); },
         R"({"cmd":"uploadPlayerAllInfo","lv":7,"exp":890,"money":1234,"crystal":56,"pet":1003,"honey":3,)"
         R"("recovery_st":111,"last_login":60,"last_score":4321,"higest_score":9999,"pet_1001":0,"pet_1002":0,)"
         R"("pet_1003":1,"pet_1004":0,"pet_1005":0,"pet_1006":0,"pet_1007":0,"pet_1008":0,"pet_1009":0,)"
         R"("pet_1010":0,"pet_1011":0,"pet_1012":0,)" +
             quests + "}"},
        {[&] { return s->getGetWeeklyRankCmd(); }, R"({"cmd":"getWeeklyRank"})"},
        // A registered player sends no device id.
        {[&] { return s->getGetDailyLoginRewardCmd(1334, 56, "dev-1"); },
         R"({"cmd":"getDailyLoginReward","deviceid":"","money":1334,"crystal":56,"login_day":1,"login_time":1700000000})"},
        {[&] { return s->getGetPlayerInfoCmd(); }, R"({"cmd":"getPlayerInfo"})"},
        {[&] { return s->getGetPlayerAllInfoCmd(); }, R"({"cmd":"getPlayerInfo"})"},
        {[&] { return s->getGetLastWeekRankCmd(); }, R"({"cmd":"getLastWeekRank"})"},
        {[&] { return s->getSendGiftCmd("1000002", "honey", 1); },
         R"({"cmd":"sendGift","receiver":"1000002","g_type":"honey","amount":1})"},
        {[&] { return s->getGetGiftCmd(); }, R"({"cmd":"getGift"})"},
        {[&] { return s->getReceiveGiftCmd("g-7"); }, R"({"cmd":"receiveGift","gid":"g-7"})"},
        {[&] { return s->getReceiveAllGiftCmd(); }, R"({"cmd":"receiveAllGift"})"},
        {[&] { return s->getGetMessageCmd(); }, R"({"cmd":"getMessage"})"},
        {[&] { return s->getDealFriendRequestCmd("r-3", "accept"); },
         R"({"cmd":"dealFriendRequest","rno":"r-3","action":"accept"})"},
        {[&] { return s->getReceiveAllFriend(); }, R"({"cmd":"receiveAllFriend"})"},
        {[&] { return s->getAddFriendCmd("1000009"); }, R"({"cmd":"addFriend","targetid":"1000009"})"},
        {[&] { return s->getDeleteFriendCmd("1000009"); }, R"({"cmd":"deleteFriend","targetid":"1000009"})"},
        {[&] { return s->getPickDailyQuestCmd(1300, 56, 3003); },
         R"({"cmd":"pickDailyQuest","money":1300,"crystal":56,"dt_id":3003})"},
        {[&] { return s->getBuyCrystalOrMoneyCmd(2000, 40); }, R"({"cmd":"buyCrystalOrMoney","money":2000,"crystal":40})"},
        {[&] { return s->getBuyBeeCmd(1234, 50, 5); }, R"({"cmd":"buyBee","money":1234,"crystal":50,"honey":5})"},
        {[&] { return s->getUpdatePetInfoCmd(1234, 20, 1004, 2, true); },
         R"({"cmd":"updatePetInfo","money":1234,"crystal":20,"pet_id":1004,"pet_level":2,"pet_selected":true})"},
        {[&] { return s->getEquipPetCmd(1004); }, R"({"cmd":"equipPet","pet_id":1004})"},
        {[&] { return s->getUnequipPetCmd(); }, R"({"cmd":"unequipPet"})"},
        {[&] { return s->getVerifyPurchaseCmd("sig==", R"({"productId":"diamond20"})"); },
         R"({"cmd":"verifyPurchase","Signature":"sig==","SignedData":"{\"productId\":\"diamond20\"}"})"},
        {[&] { return s->getCheckDataVersionCmd(); }, R"({"cmd":"checkDataVersion"})"},
        {[&] { return s->getGetPetsCmd(); }, R"({"cmd":"getPets"})"},
        {[&] { return s->getGetFriendsCmd(); }, R"({"cmd":"getFriends"})"},
        {[&] { return s->getGetUnregisterFriendsCmd(); }, R"({"cmd":"getUnregisterFriends"})"},
        {[&] { return s->getGetBuffersCmd(); }, R"({"cmd":"getBuffers"})"},
        {[&] { return s->getGetPetDetailCmd(); }, R"({"cmd":"getPetDetail"})"},
        {[&] { return s->getUpdateBuffersCmd({{1, 3}, {4, 0}}); },
         R"({"cmd":"updateBuffers","buffers":[{"buffer_id":1,"buffer_num":3},{"buffer_id":4,"buffer_num":0}]})"},
        {[&] { return s->getChangeNameCmd("Ann"); }, R"({"cmd":"changeName","name":"QW5u"})"},
        {[&] { return s->getInviteFriendCmd("a@b.c"); }, R"({"cmd":"inviteFriend","friend_email":"a@b.c"})"},
        {[&] { return s->getGetUpdateRecordCmd(1, 2, 3, 4); },
         R"({"cmd":"updateRecord","money":1,"crystal":2,"exp":3,"score":4})"},
        {[&] { return s->getUnlockPetCmd(31, 1); }, R"({"cmd":"unlockPet","pet_type":31,"unlock_type":1})"},
        {[&] { return s->getUpgradePetCmd(31, 0); }, R"({"cmd":"upgradePet","pet_type":31,"unlock_type":0})"},
        {[&] { return s->getBuyMoneyCmd("m1"); }, R"({"cmd":"buyMoney","goods_id":"m1"})"},
        {[&] { return s->getBuyCrystalCmd("c1"); }, R"({"cmd":"buyCrystal","goods_id":"c1"})"},
        {[&] { return s->getBuyBeeCmd(std::string("b1")); }, R"({"cmd":"buyBee","goods_id":"b1"})"},
        {[&] { return s->getPingCmd(); }, R"({"cmd":"ping"})"},
        {[&] { return s->getPopPingCmd(); }, R"({"cmd":"ping"})"},
    };
    for (const Row& row : rows) {
        Cmd* cmd = row.build();
        // A non-fatal check, so one wrong row does not hide the rows after it and the delete below
        // still runs.
        EXPECT_EQ(dump(cmd), row.expected);
        delete cmd;
    }
}

// Counterpart to the registered player's rows: with the user id cleared, the daily reward request
// carries the device id passed in, where the table expects an empty "deviceid".
TEST_F(EnvelopeTest, NewPlayerRegistersWithStoredPasswordAndAskedDeviceForDailyReward) {
    Player* p = Player::getInstance();
    p->setPlayerUserId("");
    p->setPassword("");
    CmdSender* s = CmdSender::getInstance();
    Cmd* reg = s->getRegisterCmd(Player::REGISTER_TYPE_DEFAULT, p->getPassword());
    EXPECT_EQ(reg->getRequest()["fb_token"], "");
    // Ties the constant REGISTER_TYPE_DEFAULT to the text "local" that goes out in the request.
    EXPECT_EQ(reg->getRequest()["reg_type"], "local");
    Cmd* reward = s->getGetDailyLoginRewardCmd(100, 1, "dev-1");
    EXPECT_EQ(reward->getRequest()["deviceid"], "dev-1");
    delete reg;
    delete reward;
}

// The session id and key are read when an envelope is built, not when the command is created. A
// retry therefore wraps the same command in a new envelope with the current session and the next
// key.
TEST_F(EnvelopeTest, EnvelopeHasItsMembersInOrderAndAFreshKeyPerBatchAndResend) {
    CmdSender* s = CmdSender::getInstance();
    online = false;  // the envelope is built and logged; no transfer starts
    Cmd* gift = s->getSendGiftCmd("1000002", "honey", 1);
    ASSERT_TRUE(s->sendCommands(1, gift));
    // The fixture object is new for this test and its guidCount starts at 0, so the first envelope
    // gets "key-1".
    EXPECT_EQ(s->getLastRequestBody(),
              R"({"app version":"19","sessionid":"sess-1","userid":"1000001","key":"key-1","cmds":[)"
              R"({"cmd":"sendGift","receiver":"1000002","g_type":"honey","amount":1}]})");
    pump();  // the -2 dialog; the batch stays for a retry
    // Changing the session between the two sends shows that the retry builds its body again:
    // "sess-1" with "key-1" becomes "sess-2" with "key-2", while the "cmds" array stays the same.
    Player::getInstance()->setSessionId("sess-2");
    NetworkUpdater::getInstance()->networkRetry();
    EXPECT_EQ(s->getLastRequestBody(),
              R"({"app version":"19","sessionid":"sess-2","userid":"1000001","key":"key-2","cmds":[)"
              R"({"cmd":"sendGift","receiver":"1000002","g_type":"honey","amount":1}]})");
}

TEST_F(EnvelopeTest, BatchOfSeveralCommandsKeepsTheirOrderAndSkipsNulls) {
    CmdSender* s = CmdSender::getInstance();
    online = false;
    Cmd* a = s->getGetGiftCmd();
    Cmd* b = s->getGetMessageCmd();
    // The count includes the null: three arguments are announced, and two commands end up in the
    // batch.
    ASSERT_TRUE(s->sendCommands(3, a, static_cast<Cmd*>(nullptr), b));
    const nlohmann::json sent = nlohmann::json::parse(s->getLastRequestBody());
    ASSERT_EQ(sent["cmds"].size(), 2u);
    EXPECT_EQ(sent["cmds"][0]["cmd"], "getGift");
    EXPECT_EQ(sent["cmds"][1]["cmd"], "getMessage");
    // Pending holds the very pointers that were passed in, in sending order and without the null.
    EXPECT_EQ(s->getPending(), (std::vector<Cmd*>{a, b}));
    // The first batch is still pending without a network, so the channel must be idle again before
    // the refusal below can be put down to the empty batch alone.
    resetChannel();
    EXPECT_FALSE(s->sendCommands(1, static_cast<Cmd*>(nullptr))) << "an empty batch is not sent";
    // A refused batch must not leave the channel marked as busy.
    EXPECT_FALSE(CmdSender::s_bIsProcessingCommand);
}

// Login, registration, Facebook binding and player info run without a pane; sending a gift and
// fetching the weekly rank stand for the commands that show one.
TEST_F(EnvelopeTest, QuietBatchesShowNoWaitingPane) {
    CmdSender* s = CmdSender::getInstance();
    online = false;
    struct Row {
        std::function<Cmd*()> build;
        bool pane;
    };
    const std::vector<Row> rows = {
        {[&] { return s->getLoginCmd("", "19"); }, false},
        {[&] { return s->getRegisterCmd("local", ""); }, false},
        {[&] { return s->getBindFacebookCmd("t"); }, false},
        {[&] { return s->getGetPlayerInfoCmd(); }, false},
        {[&] { return s->getSendGiftCmd("1", "honey", 1); }, true},
        {[&] { return s->getGetWeeklyRankCmd(); }, true},
    };
    for (const Row& row : rows) {
        Cmd* cmd = row.build();
        ASSERT_TRUE(s->sendCommands(1, cmd));
        // The pane is checked right after sending, before any pump, so it is sendCommands itself
        // that must have put it up.
        EXPECT_EQ(NetworkUpdater::getInstance()->getWaitingPane() != nullptr, row.pane) << cmd->getName();
        // Removes the pane and the pending batch before the next row. Without this, the pane of
        // the gift row would still be there and the weekly rank row would pass on it.
        resetChannel();
    }
}

}  // namespace
