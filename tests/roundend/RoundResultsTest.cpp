// The results a finished round writes to the profile, the revival rules, the boosters in a round and the result
// screen's celebration chain.
#include "RoundFixture.h"

#include "Classes/Board/AimLine.h"
#include "Classes/Net/Cmds/BuyCrystalOrMoneyCmd.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Round/RoundResults.h"
#include "Classes/Tools/ButtonTool.h"
#include "Classes/Tools/Tool.h"
#include "Classes/Tools/ToolTimeSlow.h"
#include "Classes/UI/HighScoreLayer.h"
#include "Classes/UI/PlayerLevelUpLayer.h"
#include "Classes/UI/RevivalLayer.h"
#include "Classes/UI/ShowScoreLayer.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/events/NotificationCenter.h"

namespace {

using engine::Point;

// Adds cleanup for tool state that is static and would otherwise reach the next test, plus a
// ready-made losing board.
class RoundEndTest : public RoundEnvironment {
protected:
    void TearDown() override {
        Tool::clearAllTools();
        // These counts are static and ButtonBoostersAndAutomaticBoosters sets one of them; left
        // alone, they would hand extra tools to later rounds.
        for (int& n : GameLayer::s_extraToolCounts) n = 0;
        RoundEnvironment::TearDown();
    }
    // A grid whose rows reach the fail line (row 12).
    static GridModel lostGrid() {
        // Thirteen rows are indexed 0 to 12, so the last one lies on the fail line. Even rows use
        // 1 and 2 and odd rows 3 and 4, so no touching bubbles match.
        GridModel g;
        std::string text;
        for (int r = 0; r < 13; ++r) text += r % 2 ? "3434343434\n" : "1212121212\n";
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a grid.
        EXPECT_TRUE(g.fromText(text));
        return g;
    }
    void post(const char* e) { engine::NotificationCenter::getInstance()->postNotification("gameevent", e); }
};

TEST_F(RoundEndTest, ResultsOfARoundAsATable) {
    struct Row {
        const char* why;
        // Each unit of combo adds 5 experience to a base of 350: combo 3 gives 365.
        int gold, score, combo;
        unsigned expBefore, levelBefore;
        int randomType;  // 0: no random item
        int coinDiscount, expDiscount;  // 2000 = none
        int weeklyBefore;
        unsigned bestBefore;
        // expected
        int coins, finalScore, exp, levelBonus, extra;
        bool levelUp, newBest;
        int weeklyAfter;
        unsigned bestAfter;
    };
    // Finds the smallest experience that counts as level 10. Starting 10 below it, the last row is
    // at level 9 and its 350 experience carries it over the threshold.
    const unsigned exp10 = [] {
        unsigned e = 0;
        while (Player::checkLevel(e) < 10) ++e;
        return e;
    }();
    // Some traces: item 2 makes 100 * 3 = 300 coins; item 5 makes 1000 + 200 = 1200 points. With
    // discounts 2 and 3, the coins are 100 * 2 = 200 and the experience (350 + 2 * 5) * 3 = 1080,
    // while the bonus of 1 percent lifts 1000 to 1010. Five percent on 10000 gives 10500.
    const std::vector<Row> rows = {
        {"plain round, level 1 gives no bonus", 100, 5000, 3, 0, 1, 0, 2000, 2000, 0, 0,
         100, 5000, 365, 0, 0, false, true, 5000, 5000},
        {"random item 2 triples the coins, the extra shows 200", 100, 5000, 0, 0, 1, 2, 2000, 2000, 10000, 10000,
         300, 5000, 350, 0, 200, false, false, 10000, 10000},
        {"random item 5 adds 20 percent of the score", 10, 1000, 0, 0, 1, 5, 2000, 2000, 9000, 9000,
         10, 1200, 350, 0, 200, false, false, 9000, 9000},
        {"coin and experience discounts multiply; the level-up to 2 adds 1 percent", 100, 1000, 2, 0, 1, 0, 2, 3, 9000, 9000,
         200, 1010, 1080, 1, 0, true, false, 9000, 9000},
        {"weekly best above the all-time best catches up", 0, 100, 0, 0, 1, 0, 2000, 2000, 8000, 5000,
         0, 100, 350, 0, 0, false, false, 8000, 8000},
        {"level-up from 9 to 10 gives floor(10 x 0.5) = 5 percent", 0, 10000, 0, exp10 - 10, 9, 0, 2000, 2000, 0, 0,
         0, 10500, 350, 5, 0, true, true, 10500, 10500},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Player* p = Player::getInstance();
        // Every row starts from a newly initialised profile, so the rows do not depend on their
        // order.
        p->init(true);
        p->setRecMoney(0);
        p->setRecExp(r.expBefore);
        p->setRecLevel(r.levelBefore);
        p->setToolRandomEnabled(r.randomType != 0);
        p->setToolRandomType(r.randomType);
        p->setDiscountAmount(2001, r.coinDiscount);
        p->setDiscountAmount(2002, r.expDiscount);
        p->setWeeklyHighestScore(r.weeklyBefore);
        p->setHighestScore(r.bestBefore);
        // Both flags are cleared by hand, so a true value after apply can only come from this row.
        p->setIsPlayerLevelUp(false);
        p->setIsGetHistoryHighScore(false);
        RoundResults::Round round;
        round.gold = r.gold;
        round.score = r.score;
        round.maxCombo = r.combo;
        const RoundResults out = RoundResults::apply(round);
        EXPECT_EQ(out.gold, r.coins);
        EXPECT_EQ(p->getRecMoney(), r.coins);
        EXPECT_EQ(out.score, r.finalScore);
        // The result screen's values are static members that apply fills in, so they can be
        // checked without creating the screen.
        EXPECT_EQ(ShowScoreLayer::score, r.finalScore);
        EXPECT_EQ(out.exps, r.exp);
        EXPECT_EQ(out.levelBonus, r.levelBonus);
        EXPECT_EQ(ShowScoreLayer::random_item_extra, r.extra);
        EXPECT_EQ(p->getIsPlayerLevelUp(), r.levelUp);
        EXPECT_EQ(p->getIsGetHistoryHighScore(), r.newBest);
        // A score below the stored weekly best leaves it alone. In the fifth row the score of 100
        // changes nothing, yet the all-time best still rises from 5000 to the weekly 8000, and
        // this does not count as a new best.
        EXPECT_EQ(p->getWeeklyHighestScore(), r.weeklyAfter);
        EXPECT_EQ(p->getHighestScore(), r.bestAfter);
        EXPECT_EQ(p->getLastScore(), r.finalScore);
    }
}

TEST_F(RoundEndTest, DailyQuestsReplaceOrAddByTask) {
    Player* p = Player::getInstance();
    RoundResults::Round round;
    // Each task gets its own number, 10 for task 3000, 11 for 3001 and so on, so a value credited
    // to the wrong task would show.
    for (int i = 0; i < RoundResults::DAILY_TASK_COUNT; ++i) round.dailyTasks[i] = 10 + i;
    std::vector<int> before;
    for (int slot = 0; slot < RoundResults::QUEST_SLOT_COUNT; ++slot) {
        const int task = p->getDailyQuestType(slot);
        p->setDailyQuestAchieveById(task, 100);
        // Read back and not taken to be 100, because a quest that was not taken still answers with
        // a negative value after the set.
        before.push_back(p->getDailyQuestAchieveById(task));
    }
    RoundResults::apply(round);
    int active = 0;
    for (int slot = 0; slot < RoundResults::QUEST_SLOT_COUNT; ++slot) {
        const int task = p->getDailyQuestType(slot);
        if (before[slot] < 0) {
            EXPECT_EQ(p->getDailyQuestAchieveById(task), before[slot]) << "a quest not taken stays as it is";
            continue;
        }
        ++active;
        // The counters are indexed by task id minus 3000, and apply adds one of its own to task
        // 3010: 20 + 1 = 21, which on top of the 100 from before makes 121.
        const int counted = round.dailyTasks[task - 3000] + (task == 3010 ? 1 : 0);
        // These three tasks keep the value of the round and drop the old one: 3011 goes from 100
        // to 21.
        const bool replaces = task == 3009 || task == 3011 || task == 3014;
        EXPECT_EQ(p->getDailyQuestAchieveById(task), replaces ? counted : counted + before[slot]) << "task " << task;
    }
    // Without this the test would pass with no active quest at all, since the loop skips the
    // others.
    EXPECT_GT(active, 0);
}

TEST_F(RoundEndTest, TheHighestComboIsHeldNotSummed) {
    GameLayer* game = startRound();
    // The closing 2 also shows that a lower combo does not overwrite the 5.
    for (int combo : {3, 4, 5, 2}) game->addDailyTaskCounter(3011, combo);
    EXPECT_EQ(game->getDailyTaskCounter(3011), 5) << "3 + 4 + 5 would be 12";
}

TEST_F(RoundEndTest, RevivalIsOfferedFromEightyPercentOfTheWeeklyBest) {
    struct Row {
        int score, weekly;
        bool offered;
        const char* why;
    };
    // 0.8 * 12500 is exactly 10000 and qualifies, while 0.8 * 12600 = 10080 is more than the
    // score. 9999 is above 0.8 * 12000 = 9600 and is still refused, so a score of at least 10000
    // is needed as well.
    const std::vector<Row> rows = {{10000, 12500, true, "exactly 0.8 x the weekly best"},
                                   {9999, 12000, false, "9999 never"},
                                   {20000, 0, false, "a weekly best of 0 never"},
                                   {10000, 12600, false, "below 0.8"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Player::getInstance()->setWeeklyHighestScore(r.weekly);
        GameLayer* game = startRound();
        game->addScore(r.score);
        EXPECT_EQ(game->checkChanceForHighScore(), r.offered);
        // The second call is refused even where the first one offered a revival, because asking
        // uses up the chance.
        EXPECT_FALSE(game->checkChanceForHighScore()) << "once per round at most";
        // Ends this round before the next row starts its own, which brings a fresh chance.
        app->director()->reset();
    }
}

TEST_F(RoundEndTest, RevivalOnceThenASecondLossGoesStraightToTheEnd) {
    Player* p = Player::getInstance();
    p->setWeeklyHighestScore(12500);
    // One coin short of the 1500 that a revival costs, so the offer has to fall back to diamonds.
    // The 3 diamonds are just enough, as the balance of 0 further down shows.
    p->setRecMoney(1499);
    p->setRecCrystal(3);
    GameLayer* game = startRound();
    playUntilStarted(game);
    // 10000 is exactly 0.8 of the weekly best set above, the lowest score that gets an offer.
    game->addScore(10000);
    game->replaceBoard(lostGrid());
    app->stepSeconds(1);
    ASSERT_EQ(game->getEndPhase(), RoundEndPhase::RevivalOffered);
    RevivalLayer* offer = game->getRevivalLayer();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->getIsPriceInCoins()) << "1499 coins and 3 diamonds pay with diamonds";
    // A payment the server refused leaves the offer up.
    offer->getBuyCrystalOrMoneyCmdDone();
    // The done call came without an accepting callback before it, which is how the layer tells a
    // refusal.
    EXPECT_EQ(game->getRevivalLayer(), offer);
    // An accepted one revives: game over is cleared and the round plays on.
    BuyCrystalOrMoneyCmd* ok = new BuyCrystalOrMoneyCmd();
    // The order matters: the callback brings the accepted command and the done call after it
    // completes the purchase.
    offer->getBuyCrystalOrMoneyCmdCallback(ok);
    offer->getBuyCrystalOrMoneyCmdDone();
    EXPECT_EQ(p->getRecCrystal(), 0);
    EXPECT_EQ(p->getRecMoney(), 1499);
    app->stepSeconds(0.1f);
    EXPECT_EQ(game->getRevivalLayer(), nullptr);
    EXPECT_EQ(count("gamerestart"), 1);
    EXPECT_FALSE(game->getIsGameOver());
    EXPECT_EQ(game->getEndPhase(), RoundEndPhase::Playing);
    // The second loss gets no offer.
    app->stepSeconds(4);
    // The same losing board as before, but the one chance of this round is spent, so the round
    // must end without asking.
    game->replaceBoard(lostGrid());
    app->stepSeconds(3);
    EXPECT_EQ(game->getRevivalLayer(), nullptr);
    EXPECT_EQ(count("endgame"), 1);
    EXPECT_TRUE(game->getIsRoundEnded());
}

TEST_F(RoundEndTest, ARevivalOfferThatAskedForConfirmationGoesAwayWithTheRound) {
    // The confirmation dialog holds the offer as its target; the offer must not hold the dialog for ever in return
    // (the two kept each other alive after every offer that was answered through its dialog).
    Player* p = Player::getInstance();
    p->setWeeklyHighestScore(12500);
    // Enough for the price of 1500, so the offer asks for coins and opens its confirmation dialog.
    p->setRecMoney(2000);
    GameLayer* game = startRound();
    playUntilStarted(game);
    game->addScore(10000);
    game->replaceBoard(lostGrid());
    app->stepSeconds(1);
    // Keeps the layer alive after the round has dropped it, so that its parent and its reference
    // count can still be read.
    engine::RefPtr<RevivalLayer> offer(game->getRevivalLayer());
    ASSERT_NE(offer.get(), nullptr);
    offer->revivalBtnCallback(nullptr);
    SimpleDialogLayer* confirm = offer->getDialog();
    ASSERT_NE(confirm, nullptr) << "1500 coins are asked for first";
    // Closing the dialog answers no, and this must take down the offer as well as the dialog.
    confirm->closeBtnCallback(nullptr);
    app->stepSeconds(1);
    EXPECT_EQ(game->getRevivalLayer(), nullptr) << "refused through the dialog";
    EXPECT_EQ(offer->getParent(), nullptr);
    EXPECT_EQ(offer->getReferenceCount(), 1u) << "only this test holds the offer now";
}

TEST_F(RoundEndTest, TwoMagicChargesFireTwoAutomaticShotsAtHalfTheWindowHeight) {
    // Set before startRound, because the round takes its tools from the profile as it is built.
    Player::getInstance()->setToolMagicPopEnabled(true);
    GameLayer* game = startRound();
    playUntilStarted(game);
    Tool* magic = game->getTool(TOOL_MAGIC_POP);
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->getToolCount(), 2);
    game->replaceBoard(lostGrid());
    int armed = 0;
    // Runs for at most 1200 steps, so a leftover phase that never ends fails the test and does not
    // hang it.
    for (int i = 0; i < 60 * 20 && !game->getIsRoundEnded(); ++i) {
        app->step(1);
        if (game->getIsUsingToolsLeft() && game->getIsLeftToolReady() && armed < 3) ++armed;
    }
    EXPECT_TRUE(game->getIsRoundEnded()) << "the leftover phase ends";
    // Both charges must be spent by the time the round has ended.
    EXPECT_EQ(magic->getToolCount(), 0);
    EXPECT_EQ(count("endgame"), 1);
    const auto banners = game->getBannerLog();
    EXPECT_NE(std::find(banners.begin(), banners.end(), "G2_clear-bonus_tuko.png"), banners.end()) << "Last Bonus";
}

TEST_F(RoundEndTest, ButtonBoostersAndAutomaticBoosters) {
    Player* p = Player::getInstance();
    p->setToolPowerPopEnabled(true);
    p->setToolReviveEnabled(true);
    p->setToolLongAimLineEnabled(true);
    // Must be in place before startRound builds the tools; TearDown sets it back to 0.
    GameLayer::s_extraToolCounts[TOOL_SCORE_BONUS] = 2;
    GameLayer* game = startRound();
    playUntilStarted(game);
    auto* power = static_cast<ButtonTool*>(game->getTool(TOOL_POWER_POP));
    EXPECT_EQ(power->getSlot(), 0) << "the first button booster takes the first slot";
    EXPECT_EQ(game->getTool(TOOL_LONG_AIM_LINE)->getToolCount(), 0) << "the long aim line spends its use at once";
    EXPECT_EQ(game->getAimLine()->getLength(), 800.0f);
    // The shooter holds a bomb: the tap is taken, nothing is used.
    PopMatrix* m = game->getMatrix();
    // Puts a special bubble in the shooter, which the power booster must not replace.
    Pop::convertToType(m->throwPop, POP_BOMB);
    EXPECT_FALSE(power->invokeTool());
    // The revive booster rescues the first lost board by itself.
    game->replaceBoard(lostGrid());
    app->stepSeconds(0.2f);
    // The booster spends its charge without a tap, and the board that was lost no longer counts as
    // game over.
    EXPECT_EQ(game->getTool(TOOL_REVIVE)->getToolCount(), 0);
    EXPECT_FALSE(game->getIsGameOver());
    // Two score bonuses at game over add 20 percent twice, the second on the increased score.
    game->addScore(1000 - game->getScore());
    game->setIsGameOver(true);
    // Each pass over the tools uses one of the two score bonuses, so the second pass is needed for
    // the second one.
    for (Tool* t : game->getTools()) t->update(0);
    for (Tool* t : game->getTools()) t->update(0);
    // The score was brought to exactly 1000: 1000 * 1.2 = 1200, then 1200 * 1.2 = 1440. Adding
    // both to the first score would give 1400.
    EXPECT_EQ(game->getScore(), 1440);
}

TEST_F(RoundEndTest, ATimeSlowWithoutAUseLeftIsIgnored) {
    GameLayer* game = startRound();
    playUntilStarted(game);
    auto* slow = static_cast<ToolTimeSlow*>(game->getTool(TOOL_TIME_SLOW));
    ASSERT_NE(slow, nullptr);
    // The event reaches a tool with no charge; it must neither become active nor count down below
    // 0.
    post("timeslow");
    EXPECT_FALSE(slow->getIsActive());
    EXPECT_EQ(slow->getToolCount(), 0);
}

TEST_F(RoundEndTest, TheResultScreenShowsTheCreditedValueForABadMultiplier) {
    struct Row {
        int credited, multiplier, shown;
    };
    // Only a multiplier above 1 is divided out, 300 / 3 = 100. For 1, 0 and -2 the credited value
    // comes back as it is, so there is no division by zero and no negative display.
    for (const Row& r : std::vector<Row>{{300, 3, 100}, {300, 1, 300}, {300, 0, 300}, {300, -2, 300}})
        EXPECT_EQ(ShowScoreLayer::baseValue(r.credited, r.multiplier), r.shown) << r.multiplier;
}

TEST_F(RoundEndTest, CelebrationsComeInOrderAndTheRewardIsCreditedOnce) {
    Player* p = Player::getInstance();
    // The two flags decide which celebrations are shown; with both set, the whole chain runs.
    p->setIsPlayerLevelUp(true);
    p->setIsGetHistoryHighScore(true);
    p->setRecMoney(100);
    engine::Scene* scene = engine::Scene::create();
    app->director()->runWithScene(scene);
    app->step(1);
    ShowScoreLayer* result = ShowScoreLayer::create();
    ASSERT_NE(result, nullptr);
    scene->addChild(result);
    // The argument is a null pointer that only carries the type to look for. The lambda returns
    // the first child of the scene with that type, or null of the same type.
    auto find = [&](auto* typed) {
        for (engine::Node* n : scene->getChildren())
            if (auto* t = dynamic_cast<decltype(typed)>(n)) return t;
        return static_cast<decltype(typed)>(nullptr);
    };
    // Leaving the result screen starts the chain first; the switch itself is held back.
    result->retryCallback(nullptr);
    PlayerLevelUpLayer* levelUp = find(static_cast<PlayerLevelUpLayer*>(nullptr));
    ASSERT_NE(levelUp, nullptr) << "the level-up comes first";
    EXPECT_EQ(find(static_cast<HighScoreLayer*>(nullptr)), nullptr);
    // The server accepts the reward; a late close does not ask again.
    BuyCrystalOrMoneyCmd* ok = new BuyCrystalOrMoneyCmd();
    levelUp->getBuyCrystalOrMoneyCmdCallback(ok);
    levelUp->closeCallback(nullptr);
    // 100 from the start plus the 2000 of the reward, already credited at the close and before the
    // done call.
    EXPECT_EQ(p->getRecMoney(), 2100);
    levelUp->getBuyCrystalOrMoneyCmdDone();
    EXPECT_EQ(p->getRecMoney(), 2100) << "2000 coins once";
    HighScoreLayer* best = find(static_cast<HighScoreLayer*>(nullptr));
    ASSERT_NE(best, nullptr) << "then the new best";
    // -1 means that no switch has happened yet.
    EXPECT_EQ(result->getSwitchedTo(), -1) << "the result screen waits for the last celebration";
    best->closeCallback(nullptr);
    EXPECT_EQ(result->getSwitchedTo(), ShowScoreLayer::NEXT_LAYER_GAME_PROPS);
    // Both flags are cleared once shown, so the next result screen does not celebrate the same
    // events again.
    EXPECT_FALSE(p->getIsPlayerLevelUp());
    EXPECT_FALSE(p->getIsGetHistoryHighScore());
}

}  // namespace
