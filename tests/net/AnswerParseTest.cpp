/*
 * Hands response bodies to RespHandler together with the commands they answer, then checks each
 * command's output and the handler's last error code. A batch is matched to its results by
 * position and name, while a lone login or player-info command picks its results by name. An error
 * is either the server's own number or -1 when the answer does not fit the commands. The last
 * error belongs to the shared handler and outlives a command, so the table tests set it to 0
 * before each row. The tests delete the commands they get from CmdSender, after the last look at
 * their outputs.
 */
#include <string>
#include <vector>

#include "NetFixture.h"
#include "framework/Utils/Utils.h"

namespace {

class AnswerParseTest : public NetFixture {
protected:
    // Parses a body against a batch, as the worker does.
    void parse(const std::string& body, const std::vector<Cmd*>& batch) {
        // Called directly on the test's own thread, so the outputs can be read as soon as this
        // returns.
        RespHandler::getInstance()->handleResponse(body, batch);
    }
    // One code for the whole handler, not one per command. It keeps its value until another answer
    // is handled or a test sets it.
    int lastError() const { return RespHandler::getInstance()->getLastErrorNO(); }
    CmdSender* s = CmdSender::getInstance();
};

// Player names travel as Base64 of their UTF-8 bytes, and the outputs hold them decoded. The
// activity's name and description in the login test are plain text.
std::string b64(const std::string& s) { return Utils::Utf8ToBase64(s); }

TEST_F(AnswerParseTest, LoneLoginFillsSessionPlayerAndActivities) {
    LoginCmd* login = s->getLoginCmd("getPlayerInfo", "19");
    // One command takes in three results here: login fills session, getPlayerInfo fills playerInfo
    // and getTodayActivity fills activity. The batch has a single command, so these cannot be
    // matched by position.
    parse(R"({"errno":0,"results":[)"
          R"({"cmd":"login","errno":0,"error":"","sessionid":"s-9","utype":"facebook"},)"
          R"({"cmd":"getPlayerInfo","errno":0,"id":"1000001","lv":"4","exp":77,"pwd":"p","name":")" + b64("Zoë") +
              R"(","money":300,"crystal":2,"pet":1005,"type":"facebook","honey":4,"higest_score":900,"last_score":12,)"
              R"("recovery_st":5,"trigger_time":6,"trigger_num":7,"login_time":8,"login_day":3,"pet_1001":2,"pet_1012":9,)"
              R"("daily_info":[{"dt_id":3003,"dt_achieve":1},"junk",{"dt_id":3014,"dt_achieve":4}]},)"
              R"({"cmd":"getTodayActivity","errno":0,"activity":[{"type":2003,"amount":20,"start_time":1,"end_time":2,)"
              R"("name":"Sale","describe":"Half price"}]},)"
              R"({"cmd":"somethingElse","errno":5}]})",
          {login});
    const LoginCmdOutput* o = login->getOutput();
    EXPECT_EQ(o->getErrorNo(), 0);
    EXPECT_EQ(o->session.sessionId, "s-9");
    EXPECT_EQ(o->session.userType, "facebook");
    EXPECT_EQ(o->playerInfo.id, "1000001");
    EXPECT_EQ(o->playerInfo.level, 4);  // a number sent as text
    EXPECT_EQ(o->playerInfo.name, "Zoë");
    EXPECT_EQ(o->playerInfo.selectedPet, 1005);
    // In a player result the score is read from the misspelt "higest_score". The weekly ranking
    // uses the correct spelling, so the two readers cannot share one member name.
    EXPECT_EQ(o->playerInfo.highestScore, 900);
    EXPECT_EQ(o->playerInfo.goldTriggerCount, 7);
    // The index is the pet's number less 1001: pet_1001 lands at 0 and pet_1012 at 11.
    EXPECT_EQ(o->playerInfo.petLevels[0], 2);
    EXPECT_EQ(o->playerInfo.petLevels[11], 9);
    // The list was sent with three entries. The text "junk" is skipped without leaving a gap, so
    // quest 3014 is at index 1.
    ASSERT_EQ(o->playerInfo.dailyQuests.size(), 2u);
    EXPECT_EQ(o->playerInfo.dailyQuests[1].questId, 3014);
    EXPECT_EQ(o->playerInfo.dailyQuests[1].achieve, 4);
    ASSERT_EQ(o->activity.activities.size(), 1u);
    EXPECT_EQ(o->activity.activities[0].type, 2003);
    EXPECT_EQ(o->activity.activities[0].description, "Half price");
    EXPECT_EQ(lastError(), 0);  // results of other names are ignored
    // The pointer o was obtained from this command, so every check on it has to come before the
    // delete.
    delete login;
}

TEST_F(AnswerParseTest, LoginWhoseOwnResultFailedIsAFailure) {
    struct Row {
        std::string body;
        int expectedErrno;
        int expectedLastError;
        const char* why;
    };
    // The batch errno is 0 in every row, so the failure must be found in the login result or in
    // its absence. A refusal keeps the server's 806, while an answer without a usable login result
    // becomes -1.
    const std::vector<Row> rows = {
        {R"({"errno":0,"results":[{"cmd":"login","errno":806,"error":"wrong password"}]})", 806, 806,
         "the server refused"},
        {R"({"errno":0,"results":[{"cmd":"getPlayerInfo","errno":0,"id":"1"}]})", -1, -1, "no login result at all"},
        {R"({"errno":0,"results":[]})", -1, -1, "an empty result list"},
        {R"({"errno":0})", -1, -1, "no result list"},
        {R"({"errno":0,"results":{"cmd":"login"}})", -1, -1, "results not a list"},
    };
    for (const Row& row : rows) {
        LoginCmd* login = s->getLoginCmd("", "19");
        // Several rows expect the same -1, and without the reset a code left by the row before
        // could make the next one pass.
        RespHandler::getInstance()->setLastErrorNO(0);
        parse(row.body, {login});
        EXPECT_EQ(login->getOutput()->getErrorNo(), row.expectedErrno) << row.why;
        EXPECT_EQ(lastError(), row.expectedLastError) << row.why;
        // A failed login must leave no session id behind, whichever way it failed.
        EXPECT_EQ(login->getOutput()->session.sessionId, "") << row.why;
        delete login;
    }
}

TEST_F(AnswerParseTest, BodiesThatAreNotJsonObjectsAreErrorMinusOne) {
    // The last two bodies are valid JSON, but the top of an answer has to be an object, so they
    // fail in the same way as broken text.
    const std::vector<std::string> bodies = {
        "<html><body>502 Bad Gateway</body></html>",
        R"({"errno":0,"results":[{"cmd":"getGift","errno":0,"data":[)",  // truncated
        "",
        "[1,2,3]",
        "\"just text\"",
    };
    for (const std::string& body : bodies) {
        GetGiftCmd* gift = s->getGetGiftCmd();
        RespHandler::getInstance()->setLastErrorNO(0);
        parse(body, {gift});
        EXPECT_EQ(lastError(), -1) << body;
        // The command's own output is marked as well as the handler, so whoever waits for this
        // command sees the failure without asking for the last error.
        EXPECT_EQ(gift->getOutput()->getErrorNo(), -1) << body;
        delete gift;
    }
}

TEST_F(AnswerParseTest, BatchLevelErrorTouchesNoFieldsButMarksEveryOutput) {
    GetGiftCmd* gift = s->getGetGiftCmd();
    SendGiftCmd* send = s->getSendGiftCmd("1", "honey", 1);
    // The getGift result looks successful and carries an entry, yet the batch errno 406 decides
    // first and no result is read. That is why gifts stays empty.
    parse(R"({"errno":406,"error":"session","results":[{"cmd":"getGift","errno":0,"data":[{"gid":"g"}]}]})",
          {gift, send});
    EXPECT_EQ(lastError(), 406);
    EXPECT_TRUE(gift->getOutput()->gifts.empty());
    EXPECT_EQ(gift->getOutput()->getErrorNo(), 406);
    // No result was sent for this command at all. It still gets the batch's code, not the -1 of a
    // missing result.
    EXPECT_EQ(send->getOutput()->getErrorNo(), 406);
    // "errno" as decimal text is read as the number.
    parse(R"({"errno":"808","results":[]})", {gift});
    // The text "808" is converted, so a server that quotes its numbers is not mistaken for one
    // that reports success.
    EXPECT_EQ(lastError(), 808);
    delete gift;
    delete send;
}

TEST_F(AnswerParseTest, TwoCommandsTwoResultsAndTheLastCodeWins) {
    SendGiftCmd* send = s->getSendGiftCmd("1000002", "honey", 1);
    GetWeeklyRankCmd* rank = s->getGetWeeklyRankCmd();
    parse(R"({"errno":0,"results":[{"cmd":"sendGift","errno":808,"error":"already"},)"
          R"({"cmd":"getWeeklyRank","errno":0,"data":[{"owner":"1000002","week_score":50,"highest_score":70,)"
          R"("higest_score":1,"owner_name":")" + b64("Bo") +
              R"(","pet":1002,"level":3,"is_send":1,"pic":-1},{"owner":"1000003"}],)"
              R"("time_now":1699990000,"time_next":1700100000,"msg_num":2,"gift_num":"3","show_last_week":true}]})",
          {send, rank});
    // One command's failure does not spread: this output holds 808 while the ranking beside it was
    // read in full.
    EXPECT_EQ(send->getOutput()->getErrorNo(), 808);
    EXPECT_EQ(send->getOutput()->errorInfo.error, "already");
    const GetWeeklyRankCmdOutput* o = rank->getOutput();
    EXPECT_EQ(o->getErrorNo(), 0);
    ASSERT_EQ(o->players.size(), 2u);
    // Both spellings were sent, 70 under the correct one and 1 under the other, so a reader using
    // the wrong member would show up as 1.
    EXPECT_EQ(o->players[0].highestScore, 70);  // the weekly ranking's spelling
    EXPECT_EQ(o->players[0].ownerName, "Bo");
    EXPECT_EQ(o->players[0].pic, -1);
    // The second entry carries only its owner. It is kept in the list with the defaults, pet 1000
    // and level 1, rather than dropped.
    EXPECT_EQ(o->players[1].pet, 1000);  // defaults for missing members
    EXPECT_EQ(o->players[1].level, 1);
    EXPECT_EQ(o->giftNum, 3);
    EXPECT_TRUE(o->showLastWeek);
    EXPECT_TRUE(o->hasTimes);
    // The first command failed with 808, but the second result's 0 came later and replaced it. The
    // last error therefore cannot show that a batch went through; each output has to be asked.
    EXPECT_EQ(lastError(), 0);
    // The server clock reaches TimeUtils on the frame loop.
    RespHandler::applyServerTimes(*o);
    EXPECT_EQ(TimeUtils::s_serverTimeNow, 1699990000);
    EXPECT_EQ(TimeUtils::s_phoneServerTimeDiff, 10000);
    EXPECT_EQ(TimeUtils::s_nextCalcRankTime, 1700100000);
    delete send;
    delete rank;
}

TEST_F(AnswerParseTest, ResultsThatDoNotMatchTheCommandsFailThoseCommands) {
    struct Row {
        std::string results;
        int giftErrno;
        int messageErrno;
        const char* why;
    };
    // Results are paired with commands by position, and the name then has to agree. In the third
    // row the first result has no name and fails getGift, but the second still meets getMessage,
    // so one bad result does not shift the others.
    const std::vector<Row> rows = {
        {R"([{"cmd":"getGift","errno":0},{"cmd":"getGift","errno":0}])", 0, -1, "the second result names another command"},
        {R"([{"cmd":"getGift","errno":0}])", 0, -1, "a result list shorter than the batch"},
        {R"([{"errno":0},{"cmd":"getMessage","errno":0}])", -1, 0, "a result without a name"},
        {R"([{"cmd":"getGift","errno":0},{"cmd":"getMessage","errno":0},{"cmd":"getMessage","errno":0,"data":[{"gid":"m"}]}])",
         0, 0, "a surplus result goes with the last command"},
    };
    for (const Row& row : rows) {
        GetGiftCmd* gift = s->getGetGiftCmd();
        GetMessageCmd* msg = s->getGetMessageCmd();
        RespHandler::getInstance()->setLastErrorNO(0);
        parse(R"({"errno":0,"results":)" + row.results + "}", {gift, msg});
        EXPECT_EQ(gift->getOutput()->getErrorNo(), row.giftErrno) << row.why;
        EXPECT_EQ(msg->getOutput()->getErrorNo(), row.messageErrno) << row.why;
        // A mismatch is not wiped out by a later success: the third row ends with a good
        // getMessage and still leaves -1. This differs from a server code such as 808, which the
        // next result's 0 replaces.
        EXPECT_EQ(lastError(), (row.giftErrno || row.messageErrno) ? -1 : 0) << row.why;
        delete gift;
        delete msg;
    }
    // Checked once after the loop, so it proves that the message was logged for at least one row,
    // not for each.
    EXPECT_TRUE(logged("response and cmd not matching!!!"));
}

TEST_F(AnswerParseTest, EachKindReadsItsFieldsAndToleratesWrongTypes) {
    // Register: ids and the re-bind mark.
    RegisterCmd* reg = s->getRegisterCmd("local", "");
    // The bodies in this test leave out the batch errno, and a missing one counts as 0, so the
    // results are read.
    parse(R"({"results":[{"cmd":"register","errno":0,"Player ID":1000004,"Password":"x","is_rebind":"1"}]})", {reg});
    EXPECT_EQ(reg->getOutput()->playerId, "1000004");  // a number read as text
    // Sent as the text "1" and read as a number, the opposite conversion to the player id above.
    EXPECT_EQ(reg->getOutput()->isRebind, 1);
    delete reg;

    // Upload: the next player above.
    UploadPlayerInfoCmd* up = s->getUploadPlayerInfoCmd();
    parse(R"({"results":[{"cmd":"uploadPlayerInfo","errno":0,"owner_rank":2,"next_owner_id":"9","next_owner_name":")" +
              b64("Ann") + R"(","next_owner_score":{"oops":1},"next_owner_pic":-1}]})",
          {up});
    EXPECT_EQ(up->getOutput()->ownerRank, 2);
    EXPECT_EQ(up->getOutput()->nextOwnerName, "Ann");
    // The wrong type costs only this one field, which falls back to 0. The name before it and the
    // picture after it are still read.
    EXPECT_EQ(up->getOutput()->nextOwnerScore, 0);  // an object where a number belongs
    EXPECT_EQ(up->getOutput()->nextOwnerPic, -1);
    delete up;

    // Last week: the misspelt highest score, the reward.
    GetLastWeekRankCmd* last = s->getGetLastWeekRankCmd();
    parse(R"({"results":[{"cmd":"getLastWeekRank","errno":0,"data":[{"owner":"1","higest_score":44}],"rank":1,)"
          R"("g_type":"crystal","amount":10}]})",
          {last});
    // Here the misspelt member is the one that counts, unlike in the weekly ranking. Using at(0)
    // makes an empty list throw and fail the test instead of reading past its end.
    EXPECT_EQ(last->getOutput()->players.at(0).highestScore, 44);
    EXPECT_EQ(last->getOutput()->rewardType, "crystal");
    EXPECT_EQ(last->getOutput()->rewardAmount, 10);
    delete last;

    // Gifts and messages.
    GetGiftCmd* gifts = s->getGetGiftCmd();
    parse(R"({"results":[{"cmd":"getGift","errno":0,"data":[{"gid":"g1","pic":-1,"sender":"5","g_type":"honey",)"
          R"("amount":1,"when":10,"when_expire":20,"accepted":0}]}]})",
          {gifts});
    ASSERT_EQ(gifts->getOutput()->gifts.size(), 1u);
    EXPECT_EQ(gifts->getOutput()->gifts[0].giftType, "honey");
    EXPECT_EQ(gifts->getOutput()->gifts[0].whenExpire, 20);
    // No sender name was sent, so the field is empty and the entry is still kept.
    EXPECT_EQ(gifts->getOutput()->gifts[0].senderName, "");
    delete gifts;
    GetMessageCmd* msgs = s->getGetMessageCmd();
    parse(R"({"results":[{"cmd":"getMessage","errno":0,"data":[{"gid":"r1","sender":"6","g_type":"friend"}]}]})", {msgs});
    // The member is called "g_type" as in a gift, but for a message it fills messageType.
    EXPECT_EQ(msgs->getOutput()->messages.at(0).messageType, "friend");
    delete msgs;

    // Receiving.
    ReceiveGiftCmd* one = s->getReceiveGiftCmd("g1");
    parse(R"({"results":[{"cmd":"receiveGift","errno":0,"g_type":"money","amount":500}]})", {one});
    EXPECT_EQ(one->getOutput()->giftType, "money");
    EXPECT_EQ(one->getOutput()->amount, 500);
    delete one;
    ReceiveAllGiftCmd* all = s->getReceiveAllGiftCmd();
    parse(R"({"results":[{"cmd":"receiveAllGift","errno":0,"money":500,"crystal":10,"honey":2}]})", {all});
    EXPECT_EQ(all->getOutput()->money, 500);
    EXPECT_EQ(all->getOutput()->honey, 2);
    delete all;

    // Only the exact text "true" counts as picked.
    for (const auto& [value, picked] : std::vector<std::pair<std::string, bool>>{
             {R"("true")", true}, {R"("TRUE")", false}, {"true", false}, {"1", false}}) {
        GetDailyLoginRewardCmd* daily = s->getGetDailyLoginRewardCmd(0, 0, "");
        parse(R"({"results":[{"cmd":"getDailyLoginReward","errno":0,"isPicked":)" + value + "}]}", {daily});
        EXPECT_EQ(daily->getOutput()->isPicked, picked) << value;
        delete daily;
    }

    // A failed command keeps its defaults apart from the error pair.
    ReceiveAllGiftCmd* failed = s->getReceiveAllGiftCmd();
    // The amount is sent along with the error on purpose. Once the result's errno is not 0 only
    // the error pair is taken, so money stays 0 and nothing can be credited from a refusal.
    parse(R"({"results":[{"cmd":"receiveAllGift","errno":808,"error":"none","money":500}]})", {failed});
    EXPECT_EQ(failed->getOutput()->getErrorNo(), 808);
    EXPECT_EQ(failed->getOutput()->errorInfo.error, "none");
    EXPECT_EQ(failed->getOutput()->money, 0);
    delete failed;
}

TEST_F(AnswerParseTest, PurchaseVerificationState) {
    struct Row {
        std::string result;
        int state;
        int crystal;
        const char* why;
    };
    // The state is 1 only for a purchase object with content. A result with errno 0 but without
    // usable data gives 0, and a refusal puts the server's code itself, 806, into the state, so
    // testing the state for non-zero would take a refusal for a success.
    const std::vector<Row> rows = {
        {R"({"cmd":"verifyPurchase","errno":0,"PurchaseData":{"productId":"diamond20","crystal":30,"price":199,"token":"t"}})",
         1, 30, "verified"},
        {R"({"cmd":"verifyPurchase","errno":0,"PurchaseData":{}})", 0, 0, "empty purchase data"},
        {R"({"cmd":"verifyPurchase","errno":0})", 0, 0, "no purchase data"},
        {R"({"cmd":"verifyPurchase","errno":0,"PurchaseData":"diamond20"})", 0, 0, "purchase data of the wrong type"},
        {R"({"cmd":"verifyPurchase","errno":806,"PurchaseData":{"crystal":30}})", 806, 0, "refused"},
    };
    for (const Row& row : rows) {
        VerifyPurchaseCmd* v = s->getVerifyPurchaseCmd("s", "d");
        parse(R"({"errno":0,"results":[)" + row.result + "]}", {v});
        EXPECT_EQ(v->getOutput()->state, row.state) << row.why;
        // The refused row did send 30 crystals, and the expected 0 shows that they are not read.
        EXPECT_EQ(v->getOutput()->crystal, row.crystal) << row.why;
        delete v;
    }
}

TEST_F(AnswerParseTest, LoneGetPlayerInfoTakesOnlyItsOwnResults) {
    GetPlayerInfoCmd* info = s->getGetPlayerInfoCmd();
    // The wanted result comes second here, so taking the first one by position would find the
    // activity and leave the id empty.
    parse(R"({"results":[{"cmd":"getTodayActivity","errno":0},{"cmd":"getPlayerInfo","errno":0,"id":"7","money":12}]})",
          {info});
    EXPECT_EQ(info->getOutput()->id, "7");
    EXPECT_EQ(info->getOutput()->money, 12);
    // No "type" was sent, and a player without one counts as a guest.
    EXPECT_EQ(info->getOutput()->registerType, "guest");
    delete info;

    GetPlayerAllInfoCmd* everything = s->getGetPlayerAllInfoCmd();
    // The combined command also succeeds when only the player's part arrives; the absent activity
    // result is not an error.
    parse(R"({"results":[{"cmd":"getPlayerInfo","errno":0,"id":"8"}]})", {everything});
    EXPECT_EQ(everything->getOutput()->playerInfo.id, "8");
    EXPECT_EQ(everything->getOutput()->getErrorNo(), 0);
    delete everything;

    GetPlayerInfoCmd* missing = s->getGetPlayerInfoCmd();
    // The one result that came reports success, but it is not this command's. A missing own result
    // gives -1 both in the output and as the last error.
    parse(R"({"results":[{"cmd":"getTodayActivity","errno":0}]})", {missing});
    EXPECT_EQ(missing->getOutput()->getErrorNo(), -1);
    EXPECT_EQ(lastError(), -1);
    delete missing;
}

}  // namespace
