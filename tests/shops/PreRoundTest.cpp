/*
 * Tests the screen before a round, where boosters are chosen against a temporary snapshot of coins
 * and diamonds. Opening the screen fills the snapshot and charges rows that are already chosen;
 * toggling a row charges or refunds it, back discards it, and start writes it to the real balance.
 * The chosen rows are static and outlive a screen, so they are cleared before and after a test.
 * Further tests cover the random item, the rare offer, a start without hearts, the gold-rush
 * invitation and the new player's guide.
 */
#include <string>
#include <vector>

#include "NodeSearch.h"
#include "ShopFixture.h"
#include "Classes/Pets/LotteryManager.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Tools/Tool.h"
#include "Classes/UI/BuyHeartsLayer2.h"
#include "Classes/UI/GamePropsBroadBtn.h"
#include "Classes/UI/GamePropsLayer.h"
#include "Classes/UI/GoldRushGuideLayer.h"
#include "Classes/UI/GuideBaseLayer.h"
#include "Classes/UI/GamePropsListView.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/PropsDialogLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"

namespace {

class PreRoundTest : public ShopFixture {
protected:
    // The mark -1 keeps the new player's guide from lying over the screen; the guide test sets it
    // to 0 itself before opening.
    void SetUp() override {
        ShopFixture::SetUp();
        Player* p = Player::getInstance();
        p->setShouldShowGuideMark(-1);
        for (int row = 1; row <= 7; ++row) GamePropsBroadBtn::setRowChosen(row, false);
    }
    // Besides the chosen rows, the tests can leave a rare booster, a snapshot, an attempt count or
    // a game status in the singleton, and the next test's screen would start from them.
    void TearDown() override {
        Player* p = Player::getInstance();
        for (int row = 1; row <= 7; ++row) GamePropsBroadBtn::setRowChosen(row, false);
        p->setToolThunderPopEnabled(false);
        p->setToolVacuumPopEnabled(false);
        p->setTempMoney(-1);
        p->setTempCrystal(-1);
        p->setGameAttempt(0);
        p->setGameStatus(GameStatus::STATUS_NONE);
        ShopFixture::TearDown();
    }
    // The balance has to be set before the switch, because opening the screen takes the snapshot
    // from it. Exactly one such screen may be in the scene, so a test that opens it repeatedly
    // needs the previous one gone.
    GamePropsLayer* open(int money, int crystal) {
        Player::getInstance()->setRecMoney(money);
        Player::getInstance()->setRecCrystal(crystal);
        MenuFlow::switchToLayer(MenuScreens::GAME_PROPS);
        std::vector<GamePropsLayer*> screens = nodesearch::all<GamePropsLayer>(scene);
        EXPECT_EQ(screens.size(), 1u);
        return screens.empty() ? nullptr : screens.back();
    }
    int invitations() const {
        int n = 0;
        // Adds the comparison result, 1 for a line that contains the text and 0 otherwise.
        for (const std::string& l : logLines) n += l.find("GamePropsLayer: gold-rush invitation") != std::string::npos;
        return n;
    }
    void clearLogs() { logLines.clear(); }
    static GamePropsBroadBtn* row(GamePropsLayer* s, int r) { return s->getListView()->getRowButton(r); }
    static std::string price(GamePropsLayer* s, int r) { return row(s, r)->getPriceLabel()->getString(); }
    // The prices the seven booster rows show, with a 'd' for a diamond price.
    static std::string prices(GamePropsLayer* s) {
        std::string out;
        for (int r = 1; r <= 7; ++r)
            out += (r > 1 ? " " : "") + price(s, r) + (row(s, r)->getIsPricedInDiamonds() ? "d" : "");
        return out;
    }
};

// A row shows coins only if what remains of the snapshot covers its price, else diamonds. Opening
// the screen changes the snapshot only; the real coins must stay as they were.
TEST_F(PreRoundTest, EachBoosterIsPricedInCoinsOrInDiamondsWhenTheCoinsDoNotReach) {
    struct Case {
        int money, crystal;
        std::vector<int> chosen;
        const char* expected;
        int tempMoney, tempCrystal;
        const char* why;
    };
    const Case cases[] = {
        {5000, 10, {}, "1000 500 500 500 500 500 500", 5000, 10, "nothing chosen"},
        {400, 10, {}, "2d 1d 1d 1d 1d 1d 1d", 400, 10, "too few coins for any row"},
        {700, 10, {}, "2d 500 500 500 500 500 500", 700, 10, "revive costs more than the coins"},
        {1000, 0, {1}, "1000 1d 1d 1d 1d 1d 1d", 0, 0, "the revive row takes the 1000 coins"},
        // Each row holds back its own price for every chosen row below it: row 1 sees 1500 - 3 x 1000 and shows
        // diamonds although 1500 coins would pay it; rows 2 ... 4 then take 500 coins each.
        {1500, 5, {2, 3, 4}, "2d 500 500 500 1d 1d 1d", 0, 5, "the reserve for the chosen rows below"},
        {0, 1, {1}, "2d 1d 1d 1d 1d 1d 1d", 0, 1, "a chosen row the snapshot cannot pay is taken off"},
    };
    for (const Case& c : cases) {
        // Chosen before opening, because pricing and charging happen while the screen is set up.
        // With 1500 coins and rows 2, 3 and 4 chosen, row 2 holds back 2 x 500 and still sees the
        // 500 it needs; after the three charges nothing is left, so rows 5 to 7 show diamonds.
        for (int r : c.chosen) GamePropsBroadBtn::setRowChosen(r, true);
        GamePropsLayer* screen = open(c.money, c.crystal);
        EXPECT_EQ(prices(screen), c.expected) << c.why;
        EXPECT_EQ(Player::getInstance()->getTempMoney(), c.tempMoney) << c.why;
        EXPECT_EQ(Player::getInstance()->getTempCrystal(), c.tempCrystal) << c.why;
        EXPECT_EQ(Player::getInstance()->getRecMoney(), c.money) << c.why << ": the real coins stay";
        screen->removeFromParent();
        for (int r = 1; r <= 7; ++r) GamePropsBroadBtn::setRowChosen(r, false);
    }
    EXPECT_FALSE(GamePropsBroadBtn::isRowChosen(1)) << "the unpayable row was taken off";
}

// A row remembers which currency paid for it. Without that, taking it off after the prices have
// changed could refund coins for diamonds.
TEST_F(PreRoundTest, ChoosingChargesTheSnapshotAndTakingOffRefundsInTheSameCurrency) {
    GamePropsLayer* screen = open(1000, 3);
    Player* p = Player::getInstance();
    row(screen, 1)->activate();  // revive for 1000 coins
    EXPECT_TRUE(p->getToolReviveEnabled());
    // The snapshot has no coins left, so the remaining rows switch to diamond prices at once.
    EXPECT_EQ(p->getTempMoney(), 0);
    EXPECT_EQ(prices(screen), "1000 1d 1d 1d 1d 1d 1d") << "the other rows now show diamond prices";
    row(screen, 2)->activate();  // magic for 1 diamond
    EXPECT_EQ(p->getTempCrystal(), 2);
    EXPECT_TRUE(row(screen, 2)->getPaidWithDiamonds());
    // Taken off while the snapshot still holds 0 coins: the diamond comes back (2 + 1 = 3) and no
    // coins appear.
    row(screen, 2)->activate();
    EXPECT_EQ(p->getTempCrystal(), 3) << "refunded in diamonds";
    EXPECT_FALSE(p->getToolMagicPopEnabled());
    row(screen, 1)->activate();
    EXPECT_EQ(p->getTempMoney(), 1000) << "refunded in coins";
    EXPECT_EQ(p->getRecMoney(), 1000);
    EXPECT_EQ(p->getRecCrystal(), 3);

    // Too few diamonds for a diamond-priced row: the row stays off and the diamond shop is offered.
    p->setTempMoney(0);
    p->setTempCrystal(0);
    // The snapshot was changed directly on the player, so the rows must be priced anew; row 4 then
    // asks for a diamond that is not there.
    screen->refreshPropsList(false);
    row(screen, 4)->activate();
    EXPECT_FALSE(p->getToolSallyEnabled());
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getMessage(), MenuWidgets::text("popup20"));
}

// Leaving ends the snapshot but keeps the choices, so the cost is worked out afresh on the next
// visit and cannot be charged twice.
TEST_F(PreRoundTest, BackThrowsTheSnapshotAwayAndTheNextVisitChargesAgain) {
    GamePropsLayer* screen = open(5000, 10);
    // Back removes the screen from the scene, and its parent is checked afterwards.
    engine::RefPtr<GamePropsLayer> keep(screen);
    row(screen, 5)->activate();
    row(screen, 6)->activate();
    // Rows 5 and 6 cost 500 coins each: 5000 - 1000 = 4000, in the snapshot alone.
    EXPECT_EQ(Player::getInstance()->getTempMoney(), 4000);
    press(screen->getBackButton());
    frames(2);
    Player* p = Player::getInstance();
    EXPECT_EQ(p->getTempMoney(), -1);
    EXPECT_EQ(p->getTempCrystal(), -1);
    EXPECT_EQ(p->getRecMoney(), 5000) << "nothing was paid";
    EXPECT_TRUE(p->getToolPowerPopEnabled()) << "the choices stay";
    EXPECT_EQ(screen->getParent(), nullptr);
    GamePropsLayer* again = open(5000, 10);
    EXPECT_EQ(p->getTempMoney(), 4000) << "the still-chosen boosters are charged again";
    EXPECT_TRUE(row(again, 5)->getIsChosen());
}

// Covers the mapping from a draw to a kind, the draw itself, and how the row shows the result.
TEST_F(PreRoundTest, TheRandomItemsDrawAndItsKinds) {
    struct Case {
        int c, kind;
    };
    // Both ends of each band are tested. The upper limits are 60, 80, 90, 150, 170 and 180, so 60
    // still gives kind 1 and 61 gives kind 2; 181 lies past the last band and falls back to kind
    // 1.
    for (const Case& c : {Case{1, 1}, Case{60, 1}, Case{61, 2}, Case{80, 2}, Case{81, 3}, Case{90, 3}, Case{91, 4},
                          Case{150, 4}, Case{151, 5}, Case{170, 5}, Case{171, 6}, Case{180, 6}, Case{181, 1}})
        EXPECT_EQ(LotteryManager::randomToolForDraw(c.c), c.kind) << "c = " << c.c;
    EXPECT_EQ(LotteryManager::getRandomToolsTotalPros(), 180);

    GamePropsLayer* screen = open(5000, 10);
    // The stored values are cumulative: entry 0 is the first limit and entry 5 equals the total.
    EXPECT_EQ(screen->getToolProbabilites(0), 60);
    EXPECT_EQ(screen->getToolProbabilites(5), 180);
    // Kinds run from 1 to 6, so slot 0 stays unused.
    int seen[7] = {};
    for (int i = 0; i < 300; ++i) {
        // The test clock moves on before each draw, so the 300 draws are not all made at one
        // instant. The rarest kinds have 10 of 180, which is about 17 expected hits.
        clock->advanceMillis(7);
        const int kind = screen->getRandomToolIndex();
        ASSERT_GE(kind, 1);
        ASSERT_LE(kind, 6);
        ++seen[kind];
    }
    for (int k = 1; k <= 6; ++k) EXPECT_GT(seen[k], 0) << "kind " << k << " is drawn";

    // The revealed kind: its badge and its text with the percentage.
    const struct {
        int kind;
        std::string text;
    } reveals[] = {{1, "prop12 100"}, {3, "prop12 300"}, {4, "prop13 10"}, {6, "prop13 30"}, {9, "prop12 0"}};
    for (const auto& r : reveals) {
        Player::getInstance()->setToolRandomType(r.kind);
        GamePropsBroadBtn* random = row(screen, 3);
        random->refreshRandomItem(3);
        frames(30);
        // The string packs a six-character text key and the percentage behind a blank: "prop12
        // 300" splits into prop12 and 300.
        const std::string key = r.text.substr(0, 6);
        const int percent = std::stoi(r.text.substr(7));
        EXPECT_EQ(random->getTextLabel()->getString(), MenuWidgets::format(MenuWidgets::text(key).c_str(), percent, "%"))
            << "kind " << r.kind;
        // Kind 9 is outside the range: the row falls back to prop12 with 0 percent and shows no
        // badge.
        EXPECT_EQ(random->getBadge() != nullptr, r.kind <= 6) << "kind " << r.kind;
    }
}

// Follows the choices through the whole start: the snapshot becomes the real balance, a heart
// goes, and after the delay the round's tools match the chosen rows.
TEST_F(PreRoundTest, StartCommitsTheSnapshotTakesAHeartAndTheBoostersArriveInTheRound) {
    setWealth(5000, 10, 5);
    GamePropsLayer* screen = open(5000, 10);
    for (int r : {1, 2, 3, 5}) row(screen, r)->activate();  // revive, magic, random, power: 2500 coins
    // 1000 for revive and 3 x 500 for the others leave 5000 - 2500 = 2500.
    EXPECT_EQ(Player::getInstance()->getTempMoney(), 2500);
    press(screen->getStartButton());
    Player* p = Player::getInstance();
    EXPECT_EQ(p->getRecMoney(), 2500);
    EXPECT_EQ(p->getRecCrystal(), 10);
    EXPECT_EQ(p->getRecHoney(), 4u);
    EXPECT_TRUE(nodesearch::all<PropsDialogLayer>(scene).empty()) << "magic and power: no rare offer";
    EXPECT_GE(p->getToolRandomType(), 1) << "the random item is drawn at the start";
    // Steps frame by frame until the round's scene runs, and gives up after 200 calls so that a
    // start that never comes fails the test instead of hanging it.
    for (int i = 0; i < 200 && !dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()); ++i)
        frames(1);
    auto* round = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(round, nullptr) << "the round follows 3 s later";
    EXPECT_EQ(round->getMode(), 0);
    EXPECT_EQ(p->getTempMoney(), -1) << "the snapshot ends with the round scene";
    EXPECT_EQ(p->getTempCrystal(), -1);
    int counts[TOOL_TYPE_COUNT] = {};
    // Types without a tool in the round keep their 0, which the last two checks rely on.
    for (Tool* t : round->getGameLayer()->getTools()) counts[t->getToolType()] = t->getToolCount();
    EXPECT_EQ(counts[TOOL_REVIVE], 1);
    EXPECT_EQ(counts[TOOL_MAGIC_POP], 2);
    EXPECT_EQ(counts[TOOL_POWER_POP], 2);
    EXPECT_EQ(counts[TOOL_SALLY], 0);
    EXPECT_EQ(counts[TOOL_TIME_SLOW], 0);
    // Back to the menus the way the game leaves a round.
    scene = engine::Scene::create();
    // The round replaced the menu scene, so the fixture's pointer is moved to a new scene before
    // the teardown.
    engine::Director::getInstance()->replaceScene(scene);
    frames(2);
}

// Start is held up by the offer unless both magic and power are chosen; buying from the offer then
// lets the start go on.
TEST_F(PreRoundTest, WithoutMagicAndPowerTheRareOfferComesFirst) {
    GamePropsLayer* screen = open(5000, 10);
    row(screen, 2)->activate();  // magic only
    press(screen->getStartButton());
    std::vector<PropsDialogLayer*> offers = nodesearch::all<PropsDialogLayer>(scene);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(Player::getInstance()->getGameStatus(), GameStatus::STATUS_RARE_BOOSTER_OFFER);
    PropsDialogLayer* offer = offers[0];
    // Fixes the offered booster to the vacuum one, so that its price and the flag it sets are
    // known.
    offer->setRareKind(1);
    press(offer->getBuyButton());
    answerDialog(true);
    frames(2);
    Player* p = Player::getInstance();
    EXPECT_TRUE(p->getToolVacuumPopEnabled());
    // Both the chosen magic at 500 and the offered booster at 1000 are paid: 3500 coins remain.
    EXPECT_EQ(p->getRecMoney(), 5000 - 500 - 1000);
    EXPECT_TRUE(nodesearch::all<PropsDialogLayer>(scene).empty());
    EXPECT_TRUE(screen->getIsStarting());
}

// The heart check comes before the commit. The real coins stay at 5000 although row 2 is chosen,
// and the start button can be pressed again.
TEST_F(PreRoundTest, NoHeartsOpensTheHeartShopAndCommitsNothing) {
    Player::getInstance()->setRecHoney(0);
    GamePropsLayer* screen = open(5000, 10);
    row(screen, 2)->activate();
    press(screen->getStartButton());
    EXPECT_EQ(Player::getInstance()->getRecMoney(), 5000);
    EXPECT_EQ(nodesearch::all<BuyHeartsLayer2>(scene).size(), 1u);
    EXPECT_TRUE(screen->getStartButton()->isEnabled());
    EXPECT_FALSE(screen->getIsStartPressed());
}

// Tests both sides of the threshold. The invitation is counted in the log and looked up in the
// scene, so logging it without showing it would fail.
TEST_F(PreRoundTest, TheGoldRushInvitationAtTwentyAttempts) {
    struct Case {
        int attempts;
        bool invited;
    };
    for (const Case& c : {Case{19, false}, Case{20, true}}) {
        Player::getInstance()->setGameAttempt(c.attempts);
        // The log collects across cases, so it is emptied before the screen that may write the
        // invitation is opened.
        clearLogs();
        GamePropsLayer* screen = open(5000, 10);
        EXPECT_EQ(screen->getAttemptsLabel()->getString(), MenuWidgets::format("%d/20", c.attempts));
        EXPECT_EQ(invitations(), c.invited ? 1 : 0) << c.attempts << " attempts";
        std::vector<GoldRushGuideLayer*> shown = nodesearch::all<GoldRushGuideLayer>(scene);
        EXPECT_EQ(shown.size(), c.invited ? 1u : 0u) << "the invitation layer over the screen";
        // The loop runs over a collected copy, so the back callback can take the layer out of the
        // scene without disturbing it.
        for (GoldRushGuideLayer* invitation : shown) {
            EXPECT_EQ(invitation->getPropsLayer(), screen);
            invitation->backBtnCallback(nullptr);
        }
        EXPECT_TRUE(nodesearch::all<GoldRushGuideLayer>(scene).empty()) << "back takes it away";
        EXPECT_EQ(Player::getInstance()->getGameAttempt(), c.attempts) << "and leaves the counter";
        screen->removeFromParent();
    }
}

// A new player's three guide steps over the screen: magic and power are chosen for free, then the hole over the
// start button starts the round (one heart, no rare offer).
TEST_F(PreRoundTest, TheNewPlayersGuideChoosesTwoBoostersFreeAndStartsTheRound) {
    Player* p = Player::getInstance();
    // Overrides the -1 from SetUp and must come before open(), which brings up the first step.
    p->setShouldShowGuideMark(0);
    GamePropsLayer* screen = open(5000, 10);
    struct Step {
        const char* textKey;
        int chosenRow;  // the row the step's completion chooses, 0 for none
    };
    // The order of the steps is fixed: pressing one step's hole has to put up the next one, so a
    // single guide layer is found on each pass.
    for (const Step& step : {Step{"guide_choose_props", 2}, Step{"guide_choose_props2", 5}, Step{"guide_start_game", 0}}) {
        SCOPED_TRACE(step.textKey);
        std::vector<GuideBaseLayer*> guides = nodesearch::all<GuideBaseLayer>(scene);
        ASSERT_EQ(guides.size(), 1u) << "one step at a time";
        GuideBaseLayer* guide = guides[0];
        EXPECT_EQ(guide->getText(), MenuWidgets::text(step.textKey));
        EXPECT_EQ(guide->getHoleShape(), GuideBaseLayer::HOLE_RECT);
        if (step.chosenRow == 0) {
            const engine::Rect start = screen->getStartButton()->getBoundingBox();
            // The hole is 5 wider than the button's bounding box and exactly as high.
            EXPECT_EQ(guide->getHoleSize().width, start.size.width + 5) << "the start button, a little wider";
            EXPECT_EQ(guide->getHoleSize().height, start.size.height);
        }
        press(guide->getHoleButton());
        if (step.chosenRow) {
            EXPECT_TRUE(row(screen, step.chosenRow)->getIsChosen());
            // The row is chosen, yet the snapshot keeps its 5000, unlike a normal press on the
            // same row, which would take 500.
            EXPECT_EQ(p->getTempMoney(), 5000) << "free of charge";
        }
    }
    EXPECT_TRUE(nodesearch::all<GuideBaseLayer>(scene).empty());
    EXPECT_EQ(p->getRecHoney(), 4u);
    EXPECT_TRUE(nodesearch::all<PropsDialogLayer>(scene).empty()) << "magic and power: no rare offer";
    for (int i = 0; i < 200 && !dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()); ++i)
        frames(1);
    ASSERT_NE(dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    // The snapshot was committed by the start, so an unchanged balance shows that the two boosters
    // were not charged then either.
    EXPECT_EQ(p->getRecMoney(), 5000) << "the guide's boosters cost nothing";
    scene = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(scene);
    frames(2);
}

}  // namespace
