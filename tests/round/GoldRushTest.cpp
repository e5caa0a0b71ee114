// The gold rush: the attempt counter by the server's date, the invitation, the round, its countdown across a
// revival, and the prize wheel's draw, payment and close.
#include <cstdlib>
#include <ctime>
#include <set>

#include "Classes/Board/Random.h"
#include "Classes/Net/CmdSender.h"
#include "Classes/Utils/GameConstants.h"
#include "Classes/Round/GoldRush.h"
#include "Classes/Pets/LotteryManager.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/UI/ExtractRewardLayer.h"
#include "Classes/UI/GoldLevelPopupLayer.h"
#include "Classes/UI/GoldRushGuideLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "RoundFixture.h"
#include "engine/labels/LabelAtlas.h"
#include "framework/Utils/TimeUtils.h"

using engine::Point;

namespace {

// Midnight UTC is 6400 s away, which lets the offsets in the rows below cross into the next day.
constexpr int64_t DEVICE_NOW = 1700000000;  // 2023-11-14 22:13:20 UTC

// Searches direct children, not deeper levels, and returns the first of the wanted type. A null
// parent gives null.
template <class T>
T* findChild(engine::Node* parent) {
    if (!parent) return nullptr;
    for (engine::Node* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

engine::Scene* running() {
    return engine::Director::getInstance()->getRunningScene();
}

// The first seed whose draw c = nextInt(120) + 1 is the given c.
int64_t seedForDraw(int c) {
    // Each seed gets a fresh generator, since it is the first draw after seeding that counts. If
    // no seed below a million fits, -1 is returned, which the caller must check.
    for (int64_t s = 1; s < 1000000; ++s) {
        Random r(s);
        if (r.nextInt(120) + 1 == c) return s;
    }
    return -1;
}

}  // namespace

// The fixture pins what the gold rush takes from its surroundings: the time zone, the server
// address and the clock offset. The zone and the clock offset are process-wide, so TearDown puts
// them back for the tests that follow.
class GoldRushTest : public RoundEnvironment {
protected:
    void SetUp() override {
        RoundEnvironment::SetUp();
        const char* tz = std::getenv("TZ");
        // An unset variable is remembered apart from an empty one, because restoring it takes
        // unsetenv and not setenv.
        hadTz = tz != nullptr;
        // The text is copied, since the pointer from getenv may become invalid once setenv changes
        // the variable.
        if (tz) oldTz = tz;
        setenv("TZ", "UTC", 1);
        // The C library rereads TZ here, so local dates change at midnight UTC from now on.
        tzset();
        // Nothing answers here: an upload fails at once instead of waiting for a real server.
        CmdSender::setServerEndpoint("http://127.0.0.1:9/bubble/index.php");
    }
    void TearDown() override {
        // The workers must finish first: changing the environment or the clock state under a
        // running thread would be a race.
        CmdSender::getInstance()->joinWorkers();
        TimeUtils::resetClockState();
        if (hadTz) setenv("TZ", oldTz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        RoundEnvironment::TearDown();
    }
    // A gold-rush round past its reminder and "Ready"/"Go".
    GameLayer* startGoldRush() {
        GameScene* scene = GameScene::create(1);
        EXPECT_NE(scene, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so a failure is
        // reported and null is returned. Callers assert on the result.
        if (!scene) return nullptr;
        app->director()->runWithScene(scene);
        app->step(1);
        GameLayer* game = scene->getGameLayer();
        GoldLevelPopupLayer* reminder = nullptr;
        // Waits up to 300 frames for the reminder and stops at once when it appears, so a missing
        // reminder fails the test instead of hanging it.
        for (int i = 0; i < 300 && !reminder; ++i) {
            reminder = findChild<GoldLevelPopupLayer>(game->getContainerLayer());
            if (!reminder) app->step(1);
        }
        EXPECT_NE(reminder, nullptr) << "the reminder comes before the start";
        EXPECT_FALSE(game->isGameStart());
        // The round does not start by itself: the reminder's button has to be pressed before
        // waiting for the start.
        if (reminder) reminder->startBtnCallback(nullptr);
        playUntilStarted(game);
        return game;
    }
    bool hadTz = false;
    std::string oldTz;
};

// A finished round is counted unless a gold rush was triggered on the same calendar day as the
// server's present time. One exception is shown: a counter already above zero goes on counting.
TEST_F(GoldRushTest, TheCounterSkipsRoundsOnTheDayOfAGoldRushByTheServersDate) {
    struct Row {
        int64_t device;     // the device clock, seconds
        int serverAhead;    // server time minus device time
        int attempts;
        int64_t trigger;    // 0: never
        int expected;
        const char* why;
    };
    // In the fifth row the server reads 00:13:20 on the 15th while the trigger was at 21:13:20 on
    // the 14th, so the round counts. In the sixth the device reads 00:26:40 on the 15th but the
    // server 23:26:40 on the 14th, the day of the 23:03:20 trigger, so it does not.
    const Row rows[] = {
        {DEVICE_NOW, 0, 0, 0, 1, "never a gold rush: counted"},
        {DEVICE_NOW, 0, 0, DEVICE_NOW - 3600, 0, "a gold rush earlier today: not counted"},
        {DEVICE_NOW, 0, 0, DEVICE_NOW - 86400, 1, "yesterday's gold rush: counted"},
        {DEVICE_NOW, 0, 7, DEVICE_NOW - 60, 8, "counting resumed after a back from the invitation"},
        {DEVICE_NOW, 7200, 0, DEVICE_NOW - 3600, 1, "the server's day has moved on, the device's not"},
        {DEVICE_NOW + 8000, -3600, 0, DEVICE_NOW + 3000, 0, "the device's day has moved on, the server's not"},
    };
    Player* player = Player::getInstance();
    for (const Row& r : rows) {
        // The device clock is set first, because setServerTime derives its offset from it.
        app->clock().setMillis(r.device * 1000);
        TimeUtils::setServerTime(static_cast<int>(r.device + r.serverAhead), static_cast<int>(r.device));
        player->setGameAttempt(r.attempts);
        player->setGoldTriggerTime(static_cast<int>(r.trigger));
        EXPECT_TRUE(GoldRush::countFinishedRound()) << r.why;
        EXPECT_EQ(player->getGameAttempt(), r.expected) << r.why;
    }
    app->clearLogs();
    // Starting from the limit, the next count returns false and sets the counter back to 0. The
    // trigger time of 0 keeps the same-day rule out of the way.
    player->setGameAttempt(GameConstants::GOLD_RUSH_LIMIT);
    player->setGoldTriggerTime(0);
    EXPECT_FALSE(GoldRush::countFinishedRound()) << "the 21st counted round overflows";
    EXPECT_EQ(player->getGameAttempt(), 0);
    EXPECT_TRUE(app->hasLog("Game attemp reached 20, get one money bingo chance!"));
    // A value out of range is refused and the stored counter stays as it was.
    EXPECT_FALSE(player->setGameAttempt(25));
    EXPECT_EQ(player->getGameAttempt(), 0);
}

TEST_F(GoldRushTest, TheInvitationShowsAtTwentyAndItsStartEntersTheRound) {
    Player* player = Player::getInstance();
    // The setter may refuse a value; those it refuses are skipped, since the counter would still
    // hold the previous one.
    for (int a : {0, 19, 21})
        if (player->setGameAttempt(a)) {
            EXPECT_FALSE(GoldRush::shouldShowInvitation()) << a;
        }
    player->setGameAttempt(20);
    EXPECT_TRUE(GoldRush::shouldShowInvitation());

    app->runScene();
    GoldRushGuideLayer* invitation = GoldRushGuideLayer::create(nullptr);
    ASSERT_NE(invitation, nullptr);
    running()->addChild(invitation);
    EXPECT_EQ(invitation->getProgress(0), 20);
    EXPECT_EQ(invitation->getProgress(1), 20);
    EXPECT_TRUE(app->keyBack()) << "the back key is consumed";
    invitation->startBtnCallback(nullptr);
    EXPECT_TRUE(app->hasLog("=====>GoldRushGuideLayer start button touched<====="));
    // The two waits of 1.9 s and 0.2 s bracket the 2 s delay, so a start that is too early fails
    // as well as one that is too late.
    app->stepSeconds(1.9f);
    EXPECT_EQ(dynamic_cast<GameScene*>(running()), nullptr) << "the round comes after 2 s";
    app->stepSeconds(0.2f);
    app->step(1);
    auto* scene = dynamic_cast<GameScene*>(running());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getMode(), 1);
    // Entering the round, not finishing it, uses up the counter and stamps the trigger time. The
    // stamp is on the server's clock, with 2 s of tolerance for the frames stepped.
    EXPECT_EQ(player->getGameAttempt(), 0);
    EXPECT_NEAR(player->getGoldTriggerTime(), TimeUtils::getServerCurTime(), 2);
}

// Leaving does not use up the chance: the counter stays at 20, the value at which
// shouldShowInvitation answers true. The back action runs once and the layer is gone from the
// scene.
TEST_F(GoldRushTest, BackLeavesTheInvitationWithTheCounterAtTwenty) {
    Player::getInstance()->setGameAttempt(20);
    app->runScene();
    GoldRushGuideLayer* invitation = GoldRushGuideLayer::create(nullptr);
    running()->addChild(invitation);
    int backs = 0;
    invitation->setBackAction([&backs] { ++backs; });
    invitation->backBtnCallback(nullptr);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(findChild<GoldRushGuideLayer>(running()), nullptr);
    EXPECT_EQ(Player::getInstance()->getGameAttempt(), 20);
}

TEST_F(GoldRushTest, TheRoundUsesThreeColoursAndRefillsItself) {
    GameLayer* game = startGoldRush();
    ASSERT_NE(game, nullptr);
    PopMatrix* m = game->getMatrix();
    // The first three entries are the round's colours. A set of size 3 shows that they differ from
    // each other.
    const std::set<int> colours(RandomManager::goldRushPops, RandomManager::goldRushPops + 3);
    EXPECT_EQ(colours.size(), 3u);
    // Rows are numbered from 0, so 8 opening rows end at row 7.
    EXPECT_EQ(m->getLastRowNotEmpty(), PopMatrix::POP_GOLD_RUSH_INIT_ROW_COUNT - 1) << "8 opening rows";
    for (int r = 0; r < PopMatrix::POP_MAX_ROW_COUNT; ++r)
        for (int c = 0; c < PopMatrix::POP_COLUMN_COUNT; ++c)
            if (Pop* p = m->getPop(r, c)) {
                EXPECT_EQ(colours.count(p->getType()), 1u) << r << "," << c;
            }
    EXPECT_EQ(colours.count(m->getThrowPop()->getType()), 1u);
    EXPECT_EQ(game->getTool(1), nullptr) << "no boosters";
    if (engine::LabelAtlas* label = game->getScoreLabel()) {
        EXPECT_FALSE(label->isVisible());
    }
    EXPECT_EQ(game->getCountdown() > 0, true);

    GridModel g;
    const int a = RandomManager::goldRushPops[0], b = RandomManager::goldRushPops[1];
    // The board text holds one digit for each bubble, so the colour number is turned into its
    // character.
    std::string row1(10, static_cast<char>('0' + a)), row2(10, static_cast<char>('0' + b));
    ASSERT_TRUE(g.fromText(row1 + "\n" + row2 + "\n"));
    // replaceBoard returns the matrix now in use, so m has to be taken anew; the old pointer must
    // not be read after this.
    m = game->replaceBoard(g);
    // The board starts with its last bubble in row 1 and nobody shoots, so the growth can come
    // from the round's own refill alone.
    for (int i = 0; i < 600 && m->getLastRowNotEmpty() < 6; ++i) app->step(1);
    EXPECT_GE(m->getLastRowNotEmpty(), 6) << "row 4 empty: 7 - 1 new lines";
    for (int r = 0; r < PopMatrix::POP_MAX_ROW_COUNT; ++r)
        for (int c = 0; c < PopMatrix::POP_COLUMN_COUNT; ++c)
            if (Pop* p = m->getPop(r, c)) {
                EXPECT_EQ(colours.count(p->getType()), 1u) << r << "," << c;
            }
}

TEST_F(GoldRushTest, ARevivalResumesTheCountdownAndTheRoundStillEndsByTime) {
    Player* player = Player::getInstance();
    // A weekly best of 1 makes the 20000 points added below a high score, on which the offer of a
    // revival depends.
    player->setWeeklyHighestScore(1);
    player->setRecMoney(5000);
    GameLayer* game = startGoldRush();
    ASSERT_NE(game, nullptr);
    app->stepSeconds(3.0f);
    game->addScore(20000);
    GridModel g;
    std::string rows;
    // Thirteen full rows bring the board down far enough to lose. The colour changes with the row,
    // r % 3, so neighbouring rows differ.
    for (int r = 0; r < 13; ++r) rows += std::string(10, static_cast<char>('0' + RandomManager::goldRushPops[r % 3])) + "\n";
    ASSERT_TRUE(g.fromText(rows));
    game->replaceBoard(g);
    for (int i = 0; i < 120 && !game->getRevivalLayer(); ++i) app->step(1);
    ASSERT_NE(game->getRevivalLayer(), nullptr) << "lost with a high score: the revival is offered";
    // Kept from the moment of the loss; the later checks compare with it to show that the
    // countdown neither ran on nor started afresh.
    const int left = game->getCountdown();
    EXPECT_GT(left, 20);
    app->stepSeconds(4.0f);
    EXPECT_GE(game->getCountdown(), left - 1) << "the countdown waits while the round is lost";
    EXPECT_FALSE(game->getIsRoundEnded());
    game->revivalBtnClicked();
    // The revival takes some frames, so the loop waits for the game-over state to clear.
    for (int i = 0; i < 900 && game->getIsGameOver(); ++i) app->step(1);
    ASSERT_FALSE(game->getIsGameOver()) << "the revival gave the board back";
    const int resumed = game->getCountdown();
    EXPECT_GE(resumed, left - 2);
    // Up to 40 s of frames to let the remaining countdown run out.
    for (int i = 0; i < 60 * 40 && !game->getIsRoundEnded(); ++i) app->step(1);
    EXPECT_TRUE(game->getIsRoundEnded()) << "the round still ends by time";
    EXPECT_EQ(game->getCountdown(), 0);
    // The loss before the revival must not count as an end: the round ends once, when time is up.
    EXPECT_EQ(count("endgame"), 1);
}

// A draw from 1 to 120 is matched against running sums of the segment weights.
TEST_F(GoldRushTest, TheWheelsDrawFollowsTheWeights) {
    EXPECT_EQ(LotteryManager::getGoldRushTotalProbabilities(), 120);
    struct Row {
        int c, segment, multiplier;
    };
    // The rows sit on the edges of the ranges: 1 to 10 is segment 0, 11 to 30 segment 1, 71 to 100
    // segment 4 and 101 to 120 segment 5. An edge moved by one would change a row.
    const Row rows[] = {{1, 0, 5}, {10, 0, 5}, {11, 1, 1}, {30, 1, 1}, {31, 2, 3}, {70, 3, 1}, {71, 4, 2}, {100, 4, 2},
                        {101, 5, 1}, {120, 5, 1}};
    for (const Row& r : rows) {
        EXPECT_EQ(LotteryManager::getGoldRushSegment(r.c), r.segment) << r.c;
        EXPECT_EQ(LotteryManager::getGoldRushLotteryReward(r.segment), r.multiplier) << r.c;
    }
    // The wheel seeds its draw with the clock: each c through a seeded spin.
    Player::getInstance()->setRecCrystal(10);
    // The draws 10 and 11 lie on either side of an edge, and 120 is the largest possible.
    for (const Row& r : {rows[1], rows[2], rows[9]}) {
        const int64_t seed = seedForDraw(r.c);
        ASSERT_GT(seed, 0);
        engine::Scene* scene = ExtractRewardLayer::scene(100);
        app->director()->runWithScene(scene);
        app->step(1);
        ExtractRewardLayer* wheel = findChild<ExtractRewardLayer>(scene);
        // Set directly before the spin, with no frame stepped in between, as a moved clock would
        // give another seed and another draw.
        app->clock().setMillis(seed);
        wheel->spinBtnCallback(nullptr);
        EXPECT_TRUE(wheel->getIsSpinning());
        EXPECT_FALSE(wheel->getCloseButton()->isVisible()) << "no close while spinning";
        wheel->closeBtnCallback(nullptr);
        EXPECT_EQ(findChild<SimpleDialogLayer>(scene), nullptr) << "close is ignored while spinning";
        // Just longer than the spin, so the result is settled when it is read.
        app->stepSeconds(6.1f);
        EXPECT_FALSE(wheel->getIsSpinning());
        EXPECT_EQ(wheel->getLastSegment(), r.segment) << r.c;
        EXPECT_EQ(wheel->getMultiplier(), r.multiplier) << r.c;
        EXPECT_EQ(wheel->getStopAngle(), ExtractRewardLayer::m_stopAngles[r.segment]);
        EXPECT_EQ(wheel->getResultText(), "100 x " + std::to_string(r.multiplier) + " = " +
                                              std::to_string(100 * r.multiplier));
    }
}

TEST_F(GoldRushTest, ASecondSpinWithoutDiamondsOpensTheShopDialogAndKeepsTheResult) {
    Player::getInstance()->setRecCrystal(0);
    engine::Scene* scene = ExtractRewardLayer::scene(50);
    app->director()->runWithScene(scene);
    app->step(1);
    ExtractRewardLayer* wheel = findChild<ExtractRewardLayer>(scene);
    wheel->spinBtnCallback(nullptr);
    EXPECT_TRUE(wheel->getIsSpinning()) << "the first spin is free";
    app->stepSeconds(6.1f);
    const int multiplier = wheel->getMultiplier();
    // The second spin costs diamonds and there are none. It is refused before anything changes, so
    // the spin count stays 1 and the first result still stands.
    wheel->spinBtnCallback(nullptr);
    EXPECT_FALSE(wheel->getIsSpinning());
    EXPECT_EQ(wheel->getSpinCount(), 1);
    EXPECT_EQ(wheel->getMultiplier(), multiplier);
    SimpleDialogLayer* dialog = findChild<SimpleDialogLayer>(scene);
    ASSERT_NE(dialog, nullptr) << "the dialog that leads to the diamond shop";
    EXPECT_TRUE(dialog->hasConfirmAction());
    EXPECT_EQ(Player::getInstance()->getRecCrystal(), 0);
    // Confirming leads on to the shop, which remembers the wheel as its opener.
    dialog->okBtnCallback(nullptr);
    BuyDiamondsLayer2* shop = findChild<BuyDiamondsLayer2>(scene);
    ASSERT_NE(shop, nullptr) << "the dialog opens the diamond shop";
    EXPECT_EQ(shop->getOpenerLayer(), wheel) << "the wheel gets its touches back when the shop closes";
}

// Closing an unused wheel asks first and pays on confirmation. Without a spin the multiplier is 1,
// so the 77 coins are credited as they are.
TEST_F(GoldRushTest, ClosingWithoutASpinCreditsTheRoundsCoinsOnce) {
    Player* player = Player::getInstance();
    const int before = player->getRecMoney();
    engine::Scene* scene = ExtractRewardLayer::scene(77);
    app->director()->runWithScene(scene);
    app->step(1);
    ExtractRewardLayer* wheel = findChild<ExtractRewardLayer>(scene);
    EXPECT_FALSE(wheel->onKeyBackClicked()) << "the back key is not the wheel's";
    wheel->closeBtnCallback(nullptr);
    SimpleDialogLayer* confirm = findChild<SimpleDialogLayer>(scene);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(player->getRecMoney(), before) << "nothing before the confirmation";
    confirm->okBtnCallback(nullptr);
    EXPECT_EQ(player->getRecMoney(), before + 77) << "multiplier 1";
    // Quitting again and asking for the credit directly must add nothing; creditReward then
    // returns 0.
    wheel->quitExtractReward();
    EXPECT_EQ(wheel->creditReward(), 0);
    EXPECT_EQ(player->getRecMoney(), before + 77) << "credited once";
}
