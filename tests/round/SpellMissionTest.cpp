// The spell mission: where a bursting letter goes, and a mission completed twice in one round.
#include "Classes/Round/SpellMission.h"
#include "RoundFixture.h"
#include "engine/nodes/Node.h"

class SpellMissionTest : public RoundEnvironment {};

TEST_F(SpellMissionTest, ALetterGoesToTheFirstWaitingPositionOfThatLetter) {
    engine::RefPtr<engine::Node> container(engine::Node::create());
    engine::RefPtr<SpellMission> mission(new SpellMission(nullptr, container.get()));
    // An object made with new already carries one reference and the RefPtr adds another; without
    // this release the mission would outlive the test.
    mission->release();  // the RefPtr holds it
    mission->setWordIndex(3);
    ASSERT_STREQ(mission->getWord(), "bubble");
    struct Row {
        char letter;
        int position;  // -1: no slot, the letter vanishes
        const char* why;
    };
    // The rows depend on each other and must run in this order: each accepted letter uses up a
    // position. "bubble" has its b at 0, 2 and 3 and its e at 5.
    const Row rows[] = {
        {'b', 0, "the first b"},
        {'b', 2, "position 1 holds a u"},
        {'b', 3, "the third b"},
        {'b', -1, "every b has arrived: a fourth finds no slot"},
        {'z', -1, "a letter not in the word"},
        {'e', 5, "the last letter"},
    };
    for (const Row& r : rows) {
        engine::Node* slot = mission->receiveLetter(r.letter);
        if (r.position < 0) {
            EXPECT_EQ(slot, nullptr) << r.why;
        } else {
            // Compares the node itself, so a letter sent to a different position with the same
            // letter fails.
            EXPECT_EQ(slot, mission->getLetterSlot(r.position)) << r.why;
            EXPECT_NE(slot, nullptr) << r.why;
            EXPECT_TRUE(mission->getIsLetterReceived(r.position)) << r.why;
        }
    }
    EXPECT_FALSE(mission->isComplete()) << "received is not arrived: progress counts the flights that landed";
    mission->reset();
    EXPECT_FALSE(mission->getIsLetterReceived(0));
    EXPECT_EQ(mission->receiveLetter('b'), mission->getLetterSlot(0)) << "after reset the word starts again";
}

TEST_F(SpellMissionTest, TwoCompletionsInOneRoundCountTheDailyTaskTwice) {
    GameLayer* game = startRound();
    ASSERT_NE(game, nullptr);
    playUntilStarted(game);
    SpellMission* mission = game->getMission();
    ASSERT_NE(mission, nullptr);
    mission->setWordIndex(2);  // "tuko"
    for (int completion = 1; completion <= 2; ++completion) {
        // Plays the flights by hand: receiveLetter reserves the position and proceed counts the
        // landing, so the four letters of "tuko" give a progress of 4.
        for (const char* c = mission->getWord(); *c; ++c) {
            ASSERT_NE(mission->receiveLetter(*c), nullptr);
            mission->proceed();
        }
        ASSERT_TRUE(mission->isComplete());
        // The event count runs on through the round, so the second pass waits for 2. The limit of
        // 900 steps keeps a missing event from hanging the test.
        for (int i = 0; i < 900 && count("missiondone") < completion; ++i) app->step(1);
        ASSERT_EQ(count("missiondone"), completion);
        app->step(1);
        EXPECT_EQ(game->getDailyTaskCounter(3014), completion);
        EXPECT_EQ(mission->getProgress(), 0) << "the same word starts again";
        EXPECT_FALSE(mission->isComplete());
        // The board settles (new lines) before the next completion can show.
        for (int i = 0; i < 600 && !(GameLayer::isActionAllOver() && game->getMatrix()->getIsSideshowComplete()); ++i)
            app->step(1);
    }
    EXPECT_EQ(mission->getWordIndex(), 2) << "the mission keeps its word for the round";
}

TEST_F(SpellMissionTest, AGoldRushRoundHidesThePanelAndMakesNoLetters) {
    GameScene* scene = GameScene::create(1);
    ASSERT_NE(scene, nullptr);
    app->director()->runWithScene(scene);
    app->step(1);
    GameLayer* game = scene->getGameLayer();
    // The mission object exists in this round too; only its panel is hidden, so callers still get
    // a pointer.
    ASSERT_NE(game->getMission(), nullptr);
    EXPECT_FALSE(game->getMission()->getPanel()->isVisible());
    // 0 stands for no letter.
    EXPECT_EQ(game->getALetter(), 0);
}
