/*
 * Drives the weekly ranking screen through its own buttons and compares what it shows with what
 * the test server holds. The tests prepare accounts, friendships, scores, photos or profile flags
 * first and open the screen afterwards, because it loads its ranking on entry. A press on a heart,
 * a row or a guide's hole then leads to a dialog, a details layer or another screen, and the
 * server is asked through another account whether the change really arrived. Much of the state
 * lies in the Player singleton and outlives a layer, so a test that opens the screen twice removes
 * the first layer before the second.
 */
#include "SocialFixture.h"

#include <algorithm>

#include "Classes/UI/DailyBonusLayer.h"
#include "Classes/UI/FriendsDetailsLayer.h"
#include "Classes/UI/FriendsRankLayer.h"
#include "Classes/UI/FriendsRankListView.h"
#include "Classes/UI/GamePropsLayer.h"
#include "Classes/UI/GuideBaseLayer.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/UI/UIMainLayerTop.h"
#include "Classes/UI/UIPictures.h"
#include "engine/events/NotificationCenter.h"
#include "Classes/UI/SocialWidgets.h"
#include "server/DemoPhoto.h"

namespace {

class FriendsRankTest : public SocialFixture {
protected:
    // Settles before returning, so callers can read the list, the countdown and the pop-ups
    // straight away. A test that needs the screen while an exchange is still open calls show()
    // itself.
    FriendsRankLayer* openRanking() {
        FriendsRankLayer* layer = show(FriendsRankLayer::create());
        settle();
        return layer;
    }
    // Reduces the rows to their names in list order, so one comparison checks both who is listed
    // and in which order.
    static std::vector<std::string> rowNames(FriendsRankListView* list) {
        std::vector<std::string> out;
        for (const PlayerRankInfo& r : list->getRows()) out.push_back(r.ownerName);
        return out;
    }
    // Confirms the open dialog, then runs 30 frames, half a second at 1/60 s each, and settles so
    // that the effects can be checked. A failed ASSERT here leaves only this helper: the calling
    // test goes on and fails at its later checks.
    void confirmDialog() {
        SimpleDialogLayer* d = dialog();
        ASSERT_NE(d, nullptr);
        d->okBtnCallback(nullptr);
        frames(30);
        settle();
    }
};

// The scores alone decide the order: Ann 900, the player 500, Cy 100, and Bob, who never scored,
// comes last. That puts the own row at index 1 and leaves index 4, right after the four ranked
// rows, for the invitation.
TEST_F(FriendsRankTest, TheRankingShowsTheServersOrderWithCupsNumbersAndNoScore) {
    const Account self = me(), ann = newAccount(), bob = newAccount(), cy = newAccount();
    setName(self, "Me");
    Player::getInstance()->setUserName("Me");
    setName(ann, "Ann");
    setName(bob, "Bob");
    setName(cy, "Cy");
    for (const Account* f : {&ann, &bob, &cy}) befriend(self, *f);
    score(ann, 900);
    score(self, 500);
    score(cy, 100);

    FriendsRankLayer* layer = openRanking();
    FriendsRankListView* list = layer->getListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"Ann", "Me", "Cy", "Bob"}));
    EXPECT_EQ(list->getSelfRowIndex(), 1);
    EXPECT_EQ(Player::getInstance()->getWeeklyHighestScore(), 500) << "the own row's week score is kept";

    // The expected look of each row. An empty cup string selects the number check instead of the
    // picture check.
    struct Row {
        int row;
        const char* cup;   // "" = the number instead
        const char* shown; // a text of the row
    } rows[] = {{0, "game_cup_gold.png", "900"}, {1, "game_cup_silver.png", "500"}, {2, "game_cup_copper.png", "100"},
                {3, "", "No Score"}};
    // Rows 0 to 2 must show a cup picture. Row 3 has none, so its cell is searched for "4", the
    // zero-based index plus one.
    for (const Row& r : rows) {
        engine::Node* cell = list->getCellContainer(r.row);
        ASSERT_NE(cell, nullptr) << r.row;
        if (*r.cup) EXPECT_TRUE(showsFrame(cell, r.cup)) << r.row;
        else EXPECT_TRUE(nodesearch::showsText(cell, std::to_string(r.row + 1))) << "row " << r.row << " shows its number";
        EXPECT_TRUE(nodesearch::showsText(cell, r.shown)) << r.row;
    }
    EXPECT_EQ(list->getHeartButton(1), nullptr) << "no heart on the own row";
    EXPECT_NE(list->getQuestButton(), nullptr);
    // These are the rows other than the own one at index 1; each friend can still be sent a heart,
    // with or without a score.
    for (int row : {0, 2, 3}) {
        ASSERT_NE(list->getHeartButton(row), nullptr);
        EXPECT_TRUE(list->getHeartButton(row)->isEnabled()) << row;
    }
    EXPECT_TRUE(list->getHasInviteRow()) << "a guest gets the invitation row";
    EXPECT_TRUE(nodesearch::showsText(list->getCellContainer(4), MenuWidgets::text("prop10")));
    EXPECT_EQ(Player::getInstance()->getPlayerRankInfo().size(), 4u) << "the ranking is stored in the profile";
}

// The smallest ranking there is: without friends or a score the player is still listed. The cell
// amount counts the invitation too, so one ranked row gives 2.
TEST_F(FriendsRankTest, ANewPlayerAloneSeesOneRowWithNoScore) {
    FriendsRankLayer* layer = openRanking();
    FriendsRankListView* list = layer->getListView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getRows().size(), 1u);
    EXPECT_EQ(list->getRows()[0].owner, Player::getInstance()->getPlayerUserId());
    EXPECT_TRUE(nodesearch::showsText(list->getCellContainer(0), "No Score"));
    EXPECT_EQ(list->getCurPageCellAmount(), 2) << "the player's row and the invitation";
}

TEST_F(FriendsRankTest, AHeartArrivesAsAGiftAndCannotBeSentTwiceADay) {
    const Account self = me(), ann = newAccount();
    setName(ann, "Ann");
    befriend(self, ann);
    score(ann, 900);
    FriendsRankLayer* layer = openRanking();
    // Ann's 900 points put her above the player, who has no score, so her heart is in row 0.
    ScaleMenuItemSprite* heart = layer->getListView()->getHeartButton(0);
    ASSERT_NE(heart, nullptr);
    press(heart);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMessage(), MenuWidgets::format(MenuWidgets::text("popup02").c_str(), "Ann"));
    EXPECT_EQ(Player::getInstance()->getBeeReceiverID(), ann.id);
    confirmDialog();
    EXPECT_FALSE(layer->getListView()->getHeartButton(0)->isEnabled()) << "sent: the heart is disabled";

    // Ann's own account asks the server for her gifts, which proves that the heart reached her and
    // did not merely change the sender's screen.
    const json gifts = as(ann, {{"cmd", "getGift"}});
    ASSERT_EQ(gifts["data"].size(), 1u) << gifts.dump();
    EXPECT_EQ(gifts["data"][0]["sender"], self.id);
    EXPECT_EQ(gifts["data"][0]["g_type"], "honey");
    EXPECT_EQ(gifts["data"][0]["amount"], 1);

    // Asked again the same day the server refuses, and the screen stays as it is.
    server->clearRecorded();
    // The callback is called directly because the heart is disabled by now and press() would fail
    // on it. One sendGift is recorded after the clearing, so the request does go out; it is the
    // server that keeps Ann's gifts at one.
    layer->sendBeeConfirmCallback();
    settle();
    EXPECT_EQ(countSent("sendGift"), 1);
    EXPECT_EQ(as(ann, {{"cmd", "getGift"}})["data"].size(), 1u);
    EXPECT_FALSE(layer->getListView()->getHeartButton(0)->isEnabled());
    // The ranking built again shows the heart as sent.
    layer->removeFromParent();
    FriendsRankLayer* again = openRanking();
    EXPECT_FALSE(again->getListView()->getHeartButton(0)->isEnabled());
}

TEST_F(FriendsRankTest, DeletingAFriendFromTheDetailsReloadsTheRanking) {
    const Account self = me(), ann = newAccount(), bob = newAccount();
    setName(ann, "Ann");
    setName(bob, "Bob");
    befriend(self, ann);
    befriend(self, bob);
    FriendsRankLayer* layer = openRanking();
    ASSERT_EQ(layer->getListView()->getRows().size(), 3u);
    // Neither friend has a score, so the test assumes no order and looks up Ann's row by her
    // account ID. The -1 stays if she is missing, and the next assertion stops the test before a
    // row name is built from it.
    int annRow = -1;
    for (std::size_t i = 0; i < layer->getListView()->getRows().size(); ++i)
        if (layer->getListView()->getRows()[i].owner == ann.id) annRow = static_cast<int>(i);
    ASSERT_GE(annRow, 0);
    // The tap area of a row is found by its node name, "rank_row_" plus the zero-based index. If
    // no such node exists, the cast yields null and press() reports it.
    auto* area = dynamic_cast<ScaleMenuItemSprite*>(findNamed(layer->getListView(), "rank_row_" + std::to_string(annRow)));
    press(area);
    FriendsDetailsLayer* details = layer->getDetailsLayer();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(nodesearch::showsText(details, "ID: " + ann.id));
    EXPECT_TRUE(nodesearch::showsText(details, "LV.1"));
    ASSERT_TRUE(details->getDeleteButton()->isVisible());
    press(details->getDeleteButton());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMessage(), MenuWidgets::format(MenuWidgets::text("popup25").c_str(), "Ann"));
    confirmDialog();
    EXPECT_EQ(layer->getDetailsLayer(), nullptr) << "the details closed";
    ASSERT_EQ(layer->getListView()->getRows().size(), 2u) << "the ranking was asked again";
    // The size alone would also fit if the wrong friend had been removed, so each remaining row is
    // checked against Ann's ID.
    for (const PlayerRankInfo& r : layer->getListView()->getRows()) EXPECT_NE(r.owner, ann.id);
    EXPECT_EQ(as(ann, {{"cmd", "getFriends"}})["data"].size(), 0u) << "both sides lost the friendship";

    // The own row's details have no delete button.
    auto* own = dynamic_cast<ScaleMenuItemSprite*>(
        findNamed(layer->getListView(), "rank_row_" + std::to_string(layer->getListView()->getSelfRowIndex())));
    press(own);
    ASSERT_NE(layer->getDetailsLayer(), nullptr);
    EXPECT_FALSE(layer->getDetailsLayer()->getDeleteButton()->isVisible());
    EXPECT_TRUE(layer->getDetailsLayer()->onKeyBackClicked());
    EXPECT_EQ(layer->getDetailsLayer(), nullptr) << "the back key closes the details";
}

TEST_F(FriendsRankTest, TheCountdownTicksInTheLastDayAndShowsDaysBefore) {
    // 1'700'000'000 is a Tuesday: the next ranking is days away.
    FriendsRankLayer* layer = openRanking();
    EXPECT_FALSE(layer->getIsCountingDown());
    // The expected text is worked out from the same TimeUtils values once the screen is open. It
    // is searched for inside the label, which may hold other words around it.
    const std::string days = layer->getCountdownLabel()->getString();
    EXPECT_NE(days.find(TimeUtils::getDisplayTime(TimeUtils::s_nextCalcRankTime - TimeUtils::s_serverTimeNow)),
              std::string::npos)
        << days;
    layer->removeFromParent();
    // 23 hours are 82'800 seconds, which sets the time to 1'700'355'600, inside the last day. It
    // has to be set before the second screen opens, because whether it counts down is checked
    // right after entry.
    now = 1'700'438'400 - 23 * 3600;  // 23 hours before Monday 00:00 UTC
    FriendsRankLayer* late = openRanking();
    EXPECT_TRUE(late->getIsCountingDown());
    const std::string before = late->getCountdownLabel()->getString();
    // More than a full minute passes, so the text must differ even if it showed no seconds. One
    // frame is then enough for the label to be renewed.
    clock->advanceMillis(61'000);
    frames(1);
    EXPECT_NE(late->getCountdownLabel()->getString(), before) << "it ticks";
}

TEST_F(FriendsRankTest, PhotosArriveInTheRowsOnceDownloaded) {
    const Account self = me(), ann = newAccount();
    befriend(self, ann);
    score(ann, 900);
    // The photo has to be on the server before the screen opens, since the rows ask for it while
    // the ranking loads.
    server->setPhoto(ann.id, DemoPhoto::make(3));
    FriendsRankLayer* layer = openRanking();
    FriendsRankListView* list = layer->getListView();
    EXPECT_TRUE(list->getAwaitedPhotoIds().empty()) << "the photo arrived and was shown";
    EXPECT_TRUE(SocialWidgets::hasPhoto(ann.id));
    // The two checks above would also hold for a photo that was there from the start. This log
    // line shows that the row first had to do without one.
    EXPECT_TRUE(logged("FriendsRankListView-->no-pic-id-->" + ann.id));
}

// Entering the screen shows the pop-up that is due, once: the daily bonus when it is due (a reload after a friend
// was deleted shows no second one); else the activities, each in its dialog, once per run.
TEST_F(FriendsRankTest, EnteringShowsTheDuePopUpOnce) {
    const Account self = me(), ann = newAccount();
    befriend(self, ann);
    ActivityInfo a;
    a.name = "Spring Fair";
    a.description = "Double coins";
    a.startTime = 1'700'000'000;
    // The end lies 86'400 seconds, one day, after the start. The second activity is a copy that
    // differs only in its name, so the titles tell the two dialogs apart.
    a.endTime = 1'700'086'400;
    ActivityInfo b = a;
    b.name = "Pet Week";
    Player::getInstance()->setActivityInfo({a, b});
    // This flag records that the activities were already shown in this run. It must start out
    // false, or the second phase below would find no dialogs.
    Player::getInstance()->setHasShowEvent(false);
    // Other message dialogs can be on the scene as well, so only those marked with the activity
    // type are collected, in the order the search finds them.
    const auto activityDialogs = [this] {
        std::vector<SimpleDialogLayer*> out;
        for (SimpleDialogLayer* d : nodesearch::all<SimpleDialogLayer>(scene))
            if (d->getType() == FriendsRankLayer::DIALOG_TYPE_ACTIVITY) out.push_back(d);
        return out;
    };

    Player::getInstance()->setLastRewardTime(0);  // today's bonus is due
    FriendsRankLayer* layer = openRanking();
    EXPECT_EQ(nodesearch::all<DailyBonusLayer>(scene).size(), 1u);
    EXPECT_TRUE(activityDialogs().empty()) << "the activities follow the bonus, which shows them when it closes";
    // Posts the message that follows a deleted friend without deleting one, so the ranking reloads
    // while its rows stay the same.
    engine::NotificationCenter::getInstance()->postNotification("propslistview", engine::NotificationObject("deleteFriend"));
    settle();
    frames(30);
    EXPECT_EQ(nodesearch::all<DailyBonusLayer>(scene).size(), 1u) << "a reload shows nothing again";
    // The bonus is taken off the scene directly rather than closed by its button, so the
    // activities remain unshown for the next phase, which expects both of them.
    for (DailyBonusLayer* bonus : nodesearch::all<DailyBonusLayer>(scene)) bonus->removeFromParent();
    layer->removeFromParent();

    Player::getInstance()->setLastRewardTime(TimeUtils::getServerCurTime());  // collected today
    layer = openRanking();
    EXPECT_TRUE(nodesearch::all<DailyBonusLayer>(scene).empty());
    const std::vector<SimpleDialogLayer*> shown = activityDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->getTitle(), "Spring Fair");
    EXPECT_EQ(shown[1]->getTitle(), "Pet Week");
    EXPECT_NE(shown[0]->getMessage().find("Double coins"), std::string::npos) << shown[0]->getMessage();
    EXPECT_EQ(shown[0]->getButtonText(), MenuWidgets::text("button04"));
    EXPECT_TRUE(Player::getInstance()->getHasShowEvnet());
    // The dialogs hang on the scene, not on the ranking layer. Left there, they would be counted
    // again by the last check.
    for (SimpleDialogLayer* d : shown) d->removeFromParent();
    layer->removeFromParent();
    openRanking();
    EXPECT_TRUE(activityDialogs().empty()) << "once per run";
}

// Entered while another screen's exchange is still under way (back from a round's result, say): the ranking waits
// for it, asks afterwards, and the other exchange keeps its final callback.
TEST_F(FriendsRankTest, EnteredDuringAnotherExchangeTheRankingAsksAfterIt) {
    const Account self = me(), ann = newAccount();
    befriend(self, ann);
    receiver();
    // Opens an exchange with its own final callback and does not wait for its answer, so the
    // ranking is entered while it is still running.
    Cmd* info = CmdSender::getInstance()->getGetPlayerInfoCmd();
    info->setCallBackParams(recv, &NetReceiver::onCmd);
    NetworkUpdater::getInstance()->setFinalCallBackParams(recv, &NetReceiver::onFinal);
    server->clearRecorded();
    ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, info));
    FriendsRankLayer* layer = show(FriendsRankLayer::create());
    // Sixty frames make one second, and each of them also updates the NetworkUpdater, so the first
    // exchange can end and the ranking can send its request afterwards.
    frames(60);
    settle();
    EXPECT_NE(std::find(events.begin(), events.end(), "final"), events.end()) << "the first exchange's final callback ran";
    // Exactly one request: the ranking neither gave up because of the other exchange nor asked
    // twice.
    EXPECT_EQ(countSent("getWeeklyRank"), 1);
    EXPECT_EQ(layer->getListView()->getRows().size(), 2u) << "the ranking was answered";
}

// A new player's guides on entering the ranking inside the menu root: each one's hole lies around its button, and
// only the hole reacts. Guide mark 0: the enter-game guide, whose hole leads to the pre-round screen. Guide mark 1
// (after the first round): the gift, invite and summon guides in turn, the last ending the guides.
TEST_F(FriendsRankTest, TheGuidesOfANewPlayerFollowTheGuideMark) {
    // The button is given as a function, not a pointer, because the screen does not exist yet when
    // the table is built. The lambdas below capture nothing, which lets them convert to this plain
    // function pointer.
    struct Step {
        const char* text;
        ScaleMenuItemSprite* (*button)(FriendsRankLayer*, UIBackgroundLayer*);
    };
    const auto start = [](FriendsRankLayer* l, UIBackgroundLayer*) { return l->getStartButton(); };
    const auto gifts = [](FriendsRankLayer*, UIBackgroundLayer* r) { return r->getTopBar()->getGiftsButton(); };
    const auto invite = [](FriendsRankLayer* l, UIBackgroundLayer*) { return l->getAddFriendButton(); };
    const auto summon = [](FriendsRankLayer* l, UIBackgroundLayer*) { return l->getSummonButton(); };
    // One run per guide mark: the guides in the order they must appear, and the mark left behind.
    // Mark 0 stays 0 after its single guide, while mark 1 becomes -1 after its third.
    struct Case {
        int mark;
        std::vector<Step> steps;
        int markAfter;
    } cases[] = {{0, {{"guide_enter_game", start}}, 0},
                 {1, {{"guide_gifts", gifts}, {"guide_invite_friends", invite}, {"guide_summon_pets", summon}}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        // Mark and reward time are set before the root joins the scene, because entering the
        // ranking decides between guides and pop-ups.
        Player::getInstance()->setShouldShowGuideMark(c.mark);
        Player::getInstance()->setLastRewardTime(0);  // a daily bonus would be due, but not during the guides
        UIBackgroundLayer* root = UIBackgroundLayer::getInstance();
        scene->addChild(root);
        settle();
        frames(30);
        auto* ranking = dynamic_cast<FriendsRankLayer*>(root->getCurrentLayer());
        ASSERT_NE(ranking, nullptr);
        for (const Step& step : c.steps) {
            // Asked for anew in each step, since finishing one guide brings up the next.
            GuideBaseLayer* guide = ranking->getActiveGuide();
            ASSERT_NE(guide, nullptr) << step.text;
            EXPECT_EQ(guide->getText(), UIPictures::localized(step.text));
            EXPECT_TRUE(showsFrame(guide, FriendsRankLayer::GUIDE_PICTURE)) << step.text;
            ScaleMenuItemSprite* button = step.button(ranking, root);
            const engine::Size size = button->getContentSize();
            // Takes the middle of the button in its own coordinates and converts it to world
            // space, where the hole is tested.
            EXPECT_TRUE(guide->isInHole(button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2))))
                << step.text << ": the hole lies around its button";
            press(guide->getHoleButton());
            frames(30);
            // Only the pointers are compared, so the finished guide is not touched. The active one
            // is now either the next guide or null.
            EXPECT_NE(ranking->getActiveGuide(), guide) << step.text << " is done";
        }
        EXPECT_EQ(ranking->getActiveGuide(), nullptr);
        EXPECT_EQ(Player::getInstance()->getShouldShowGuideMark(), c.markAfter);
        EXPECT_TRUE(nodesearch::all<DailyBonusLayer>(scene).empty()) << "no pop-up with the guides";
        if (c.mark == 0) EXPECT_NE(dynamic_cast<GamePropsLayer*>(root->getCurrentLayer()), nullptr) << "the pre-round screen";
        else EXPECT_EQ(root->getCurrentLayer(), ranking) << "the guides open no screen";
        // Takes the root off the scene and runs two frames before the next mark is tried, so that
        // its ranking is entered afresh.
        root->removeFromParent();
        frames(2);
    }
}

}  // namespace
