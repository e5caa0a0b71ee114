/*
 * Plays the end of a week against the test server and checks what the player then sees and is
 * paid. Outside the text test, each case befriends a second account, uploads scores, moves the
 * shared clock by a week and opens the ranking, which brings up last week's pop-up. Scores have to
 * go up before the clock moves, otherwise they belong to the new week. Payment is judged by the
 * server's own gift list, so what the screens claim can't hide a double reward.
 */
#include "SocialFixture.h"

#include "Classes/UI/FriendsRankLayer.h"
#include "Classes/UI/LastWeekRankLayer.h"
#include "Classes/UI/LastWeekRankListView.h"
#include "Classes/UI/RankRewardLayer.h"

namespace {

// In seconds, 604800, the unit of the fixture's now; the server's clock reads that field on each
// call, so adding this moves the server a week on.
constexpr std::int64_t WEEK = 7 * 86400;

class LastWeekTest : public SocialFixture {
protected:
    // Takes the last match in the scene and gives null when there is none, so the same call proves
    // both that a screen opened and that it closed.
    template <class T>
    T* find() const {
        auto all = nodesearch::all<T>(scene);
        return all.empty() ? nullptr : all.back();
    }
    FriendsRankLayer* openRanking() {
        FriendsRankLayer* layer = show(FriendsRankLayer::create());
        settle();
        return layer;
    }
    // Each comparison adds 0 or 1: a crystal gift from another sender, or a money gift from this
    // one, leaves the count alone.
    int systemCrystalGifts(const Account& a) {
        int n = 0;
        const json gifts = as(a, {{"cmd", "getGift"}});
        for (const auto& g : gifts["data"]) n += g["sender"] == "111111111" && g["g_type"] == "crystal";
        return n;
    }
};

TEST_F(LastWeekTest, RewardTextsAndPlaceMarks) {
    struct Case {
        int place;
        const char* type;
        int amount;
        // The item word follows the type and not the place: place 4 with "money" and 500 reads
        // "coins", while places 1 and 5 both read "crystal".
        const char* item;
    } cases[] = {{1, "crystal", 10, "crystal"}, {5, "crystal", 10, "crystal"}, {4, "money", 500, "coins"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RankRewardLayer::rewardText(c.place, c.type, c.amount),
                  MenuWidgets::format(MenuWidgets::text("popup27").c_str(), c.place, c.amount, c.item));
    }
    RankRewardLayer* gold = show(RankRewardLayer::create());
    gold->setRewardDiolog(1, "crystal", 10);
    EXPECT_TRUE(showsFrame(gold->getPlaceMark(), "game_cup_gold.png"));
    // First place is drawn as a cup frame, fifth as the digit in text, so the two marks need
    // different checks.
    RankRewardLayer* fifth = show(RankRewardLayer::create());
    fifth->setRewardDiolog(5, "crystal", 10);
    EXPECT_TRUE(nodesearch::showsText(fifth->getPlaceMark(), "5"));
}

TEST_F(LastWeekTest, WhenTheWeekEndsTheFinalOrderAndTheRewardArePaidOnce) {
    const Account self = me(), ann = newAccount();
    befriend(self, ann);
    score(self, 900);
    score(ann, 500);
    now += WEEK;

    FriendsRankLayer* ranking = openRanking();
    LastWeekRankLayer* last = find<LastWeekRankLayer>();
    ASSERT_NE(last, nullptr) << "show_last_week opens last week's ranking";
    EXPECT_FALSE(ranking->isTouchEnabled()) << "the ranking waits under the pop-up";
    EXPECT_EQ(last->getOwnPlace(), 1);
    EXPECT_EQ(last->getRewardType(), "crystal");
    EXPECT_EQ(last->getRewardAmount(), 10);
    ASSERT_NE(last->getListView(), nullptr);
    ASSERT_EQ(last->getListView()->getRows().size(), 2u);
    EXPECT_EQ(last->getListView()->getRows()[0].owner, self.id);
    EXPECT_TRUE(showsFrame(last->getListView()->getCellContainer(0), "game_coin_gold.png"));
    EXPECT_TRUE(nodesearch::showsText(last->getListView()->getCellContainer(1), "500"));
    EXPECT_TRUE(last->onKeyBackClicked()) << "the back key is swallowed";
    EXPECT_NE(find<LastWeekRankLayer>(), nullptr) << "and closes nothing";

    // Read before OK is pressed, since the check further down expects exactly one more than this.
    const int giftsBefore = Player::getInstance()->getGiftNum();
    press(last->getOkButton());
    RankRewardLayer* reward = find<RankRewardLayer>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getRewardLabel()->getString(), RankRewardLayer::rewardText(1, "crystal", 10));
    EXPECT_TRUE(reward->onKeyBackClicked()) << "the back key closes the reward like its close button";
    frames(2);
    EXPECT_EQ(find<RankRewardLayer>(), nullptr);
    EXPECT_EQ(find<LastWeekRankLayer>(), nullptr);
    EXPECT_EQ(Player::getInstance()->getGiftNum(), giftsBefore + 1) << "the reward waits among the gifts";
    EXPECT_TRUE(ranking->isTouchEnabled());

    // However often the ranking or last week's pop-up is opened, the reward is paid once.
    ranking->removeFromParent();
    openRanking();
    EXPECT_EQ(find<LastWeekRankLayer>(), nullptr) << "shown once a week";
    for (int i = 0; i < 3; ++i) {
        // Created directly, past the ranking that has just declined to show it, so these three
        // openings test that asking again doesn't pay again.
        LastWeekRankLayer* again = show(LastWeekRankLayer::create());
        settle();
        EXPECT_EQ(again->getOwnPlace(), 1);
        again->removeFromParent();
    }
    EXPECT_EQ(systemCrystalGifts(self), 1);
}

TEST_F(LastWeekTest, WithoutAPlaceClosingGivesTheRankingItsTouchesBack) {
    const Account self = me(), ann = newAccount();
    befriend(self, ann);
    // Only the friend has a score, so the player's own place comes back as 0 and OK has to end the
    // pop-up without a reward dialog.
    score(ann, 500);
    now += WEEK;
    FriendsRankLayer* ranking = openRanking();
    LastWeekRankLayer* last = find<LastWeekRankLayer>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getOwnPlace(), 0);
    EXPECT_FALSE(ranking->isTouchEnabled());
    press(last->getOkButton());
    frames(2);
    EXPECT_EQ(find<RankRewardLayer>(), nullptr) << "no place, no reward dialog";
    EXPECT_EQ(find<LastWeekRankLayer>(), nullptr);
    EXPECT_TRUE(ranking->isTouchEnabled()) << "the main screen is usable again";
    EXPECT_EQ(systemCrystalGifts(self), 0);
}

TEST_F(LastWeekTest, TheOfferWallCreditGoesFirstAndLastWeekFollowsItsAnswer) {
    const Account self = me(), ann = newAccount();
    befriend(self, ann);
    score(self, 900);
    now += WEEK;
    Player* player = Player::getInstance();
    const int crystal = player->getRecCrystal();
    // Marks a credit of 7 as waiting; the fixture clears both statics before and after each test.
    BuyDiamondsLayer2::s_bHasTapjoyDone = true;
    BuyDiamondsLayer2::s_iTapjoyAmount = 7;
    // Drops the requests of the set-up, so the three commands compared below are the ranking's
    // own.
    server->clearRecorded();
    openRanking();
    const std::vector<std::string> sent = sentCommands();
    EXPECT_EQ(sent, (std::vector<std::string>{"getWeeklyRank", "buyCrystalOrMoney", "getLastWeekRank"}));
    EXPECT_EQ(server->recordedRequests().size(), 3u) << "one batch each, never two at once";
    EXPECT_EQ(player->getRecCrystal(), crystal + 7);
    EXPECT_FALSE(BuyDiamondsLayer2::s_bHasTapjoyDone);
    LastWeekRankLayer* last = find<LastWeekRankLayer>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getOwnPlace(), 1) << "last week's answer arrived";
    EXPECT_FALSE(logged("another exchange is in flight"));
}

}  // namespace
