// The daily bonus and the daily tasks against the reference server: the streak's slots, collecting once, the
// server's "already picked", rewards credited through the server.
#include "MenuFixture.h"

#include "Classes/UI/DailyBonusLayer.h"
#include "Classes/UI/LoginLayer.h"
#include "Classes/UI/TaskListLayer.h"
#include "Classes/UI/TaskListView.h"
#include "Classes/UI/UIMainLayerTop.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"

class DailyTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        startServer();
        // A registered, logged-in guest at the menu.
        LoadingScene* loading = LoadingScene::create();
        engine::Director::getInstance()->runWithScene(loading);
        app->step(2);
        LoginLayer* login = find<LoginLayer>();
        ASSERT_NE(login, nullptr);
        tapNode(login->getGuestButton());
        settle();
        ASSERT_NE(running<UIScene>(), nullptr);
        app->step(30);  // the main screen has finished opening
        // The first login offers the day's bonus over the menu; these tests open their own.
        if (DailyBonusLayer* offered = find<DailyBonusLayer>()) offered->removeFromParentAndCleanup(true);
    }
    // The daily bonus over the running scene, as the main screen offers it.
    DailyBonusLayer* openBonus() {
        for (DailyBonusLayer* old = find<DailyBonusLayer>(); old; old = find<DailyBonusLayer>())
            old->removeFromParentAndCleanup(true);
        DailyBonusLayer* bonus = DailyBonusLayer::create();
        engine::Director::getInstance()->getRunningScene()->addChild(bonus, 100);
        app->step(2);
        return bonus;
    }
    int requestsNamed(const std::string& name) {
        int n = 0;
        for (const RecordedRequest& r : server->recordedRequests())
            if (r.body.find("\"cmd\":\"" + name + "\"") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(DailyTest, TheStreakShowsCollectedDaysAndToday) {
    for (int count : {0, 3, 6}) {
        SCOPED_TRACE("consecutive count " + std::to_string(count));
        Player::getInstance()->setConsecutiveCount(count);
        DailyBonusLayer* bonus = openBonus();
        for (int slot = 0; slot < DailyBonusLayer::SLOTS; ++slot) {
            EXPECT_EQ(bonus->getHighlight(slot)->isVisible(), slot <= count) << slot;
            EXPECT_EQ(bonus->getCheckMark(slot)->isVisible(), slot < count) << slot;
        }
    }
}

// Collecting on day c pays LOGIN_REWARD[c] through the server, counts the day and closes after half a second;
// day 7 starts the streak again.
TEST_F(DailyTest, CollectingPaysTheDayOnceAndCloses) {
    struct Case {
        int count;
        int coins;
        int nextCount;
    };
    for (const Case c : {Case{0, 100, 1}, Case{6, 5000, 0}}) {
        SCOPED_TRACE("day " + std::to_string(c.count + 1));
        Player* player = Player::getInstance();
        player->setConsecutiveCount(c.count);
        player->setLastRewardTime(0);
        serverSeconds += TimeUtils::ONE_DAY;  // a new day on the server
        const int money = player->getRecMoney();
        DailyBonusLayer* bonus = openBonus();
        server->clearRecorded();
        tapNode(bonus->getRewardButton());
        settle(20);
        EXPECT_EQ(requestsNamed("getDailyLoginReward"), 1);
        EXPECT_EQ(player->getRecMoney(), money + c.coins);
        EXPECT_EQ(player->getConsecutiveCount(), c.nextCount);
        EXPECT_FALSE(player->isNeedShowRewardLayer()) << "collected today";
        UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getTopBar()->getMoneyLabel()->getString(), std::to_string(money + c.coins));
        app->stepSeconds(1);
        EXPECT_EQ(find<DailyBonusLayer>(), nullptr) << "the pop-up closed itself";
    }
}

TEST_F(DailyTest, AlreadyPickedOnTheServerCreditsNothing) {
    Player* player = Player::getInstance();
    DailyBonusLayer* first = openBonus();
    tapNode(first->getRewardButton());
    settle(20);
    app->stepSeconds(1);
    // The device forgot (a reinstall, a clock moved back): the server still knows the day was collected.
    player->setLastRewardTime(0);
    player->setConsecutiveCount(1);
    const int money = player->getRecMoney();
    DailyBonusLayer* again = openBonus();
    tapNode(again->getRewardButton());
    settle(20);
    EXPECT_FALSE(again->getRewardButton()->isVisible());
    EXPECT_TRUE(again->getCheckMark(1)->isVisible()) << "today's mark";
    EXPECT_EQ(player->getRecMoney(), money);
    EXPECT_EQ(player->getConsecutiveCount(), 1);
    app->stepSeconds(1);
    EXPECT_EQ(find<DailyBonusLayer>(), again) << "the pop-up stays until the player closes it";
    EXPECT_TRUE(again->onKeyBackClicked()) << "the back key is swallowed";
    tapNode(again->getCloseButton());
    app->step(3);
    EXPECT_EQ(find<DailyBonusLayer>(), nullptr);
}

TEST_F(DailyTest, TheTaskListShowsProgressAndCollectsThroughTheServer) {
    Player* player = Player::getInstance();
    // Today's slots 2 ... 6 are fixed: 3012 (250000), 3011 (8), 3010 (25), 3013 (800), 3014 (1).
    player->setDailyQuestAchieveById(3012, 12345);
    player->setDailyQuestAchieveById(3011, -1);
    player->setDailyQuestAchieveById(3010, 30);  // beyond its total: completed
    player->setDailyQuestAchieveById(3013, 500);
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    ASSERT_NE(root, nullptr);
    root->switchToLayer(16);
    app->step(30);
    auto* tasks = dynamic_cast<TaskListLayer*>(root->getCurrentLayer());
    ASSERT_NE(tasks, nullptr);
    TaskListView* list = tasks->getListView();
    ASSERT_EQ(list->getQuestIds().size(), 7u);
    EXPECT_EQ(list->getQuestIds()[2], 3012);
    EXPECT_EQ(list->getCountText(2, 0), "12k/");
    EXPECT_EQ(list->getCountText(2, 1), "250k");
    EXPECT_NE(list->getProgressBar(2), nullptr);
    EXPECT_FALSE(list->getCollectButton(2)->isVisible());
    EXPECT_EQ(list->getCountText(5, 0), "500/");
    EXPECT_EQ(list->getCountText(5, 1), "800");
    EXPECT_EQ(list->getProgressBar(4), nullptr) << "a quest past its total is completed";
    ScaleMenuItemSprite* collect = list->getCollectButton(3);
    ASSERT_TRUE(collect->isVisible());
    ASSERT_TRUE(collect->isEnabled());

    const int money = player->getRecMoney();
    const int reward = player->getDailyQuestRewardById(3011);
    server->clearRecorded();
    tasks->acceptCallback(collect);
    settle(20);
    EXPECT_EQ(requestsNamed("pickDailyQuest"), 1);
    EXPECT_EQ(player->getDailyQuestAchieveById(3011), -2);
    EXPECT_EQ(player->getRecMoney(), money + reward);
    EXPECT_FALSE(collect->isEnabled()) << "the grey collected button";
    EXPECT_EQ(root->getTopBar()->getMoneyLabel()->getString(), std::to_string(money + reward));
    // The server refuses a second collection of the same quest: nothing changes.
    tasks->acceptCallback(collect);
    settle(20);
    NetworkUpdater::getInstance()->clearErrorDialog();
    EXPECT_EQ(player->getRecMoney(), money + reward);

    // A collected quest shows its grey button when the list is opened again.
    tapNode(tasks->getCloseButton());
    app->step(30);
    EXPECT_EQ(root->getCurrentLayer()->getTag(), 8084);
    root->switchToLayer(16);
    app->step(30);
    tasks = dynamic_cast<TaskListLayer*>(root->getCurrentLayer());
    ASSERT_NE(tasks, nullptr);
    EXPECT_TRUE(tasks->getListView()->getCollectButton(3)->isVisible());
    EXPECT_FALSE(tasks->getListView()->getCollectButton(3)->isEnabled());
}
