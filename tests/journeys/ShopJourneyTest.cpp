// The shops and the pet screens played from the start against a fresh server, with taps on the 614 x 1024 design:
// hearts bought with diamonds, boosters chosen before a round and found in it, diamonds bought in the desktop's test
// store, a pet summoned and levelled up. The server's record (bubble --net-check) shows what was stored.
#include "support/Journey.h"

namespace {

using testsupport::JourneyRun;
using testsupport::JourneyTest;

// Design-pixel places of the buttons the journeys tap (614 x 1024).
// The guest button, then the ranking with today's bonus, which is closed (a player past the guides, kPastGuides).
constexpr const char* kLogin = "wait 1\ntap 160 105\nwait 2\ntap 569 729\nwait 1\n";
constexpr const char* kPastGuides = "--guide-mark -1";
constexpr const char* kTopBarHearts = "tap 307 895\n";
constexpr const char* kTopBarDiamonds = "tap 417 982\n";
constexpr const char* kDialogOk = "tap 307 381\n";
constexpr const char* kStart = "tap 307 70\n";
constexpr const char* kSummon = "tap 522 70\n";

using ShopJourneyTest = JourneyTest;

TEST_F(ShopJourneyTest, HeartsAreBoughtWithDiamonds) {
    const JourneyRun run = runScript(std::string(kLogin) + kTopBarHearts + "wait 1\n"
                                     "expect Buy\n"
                                     "tap 483 702\n"  // the 5-heart pack for 5 diamonds
                                     "wait 0.5\n" + kDialogOk + "wait 1.5\n",
                                     kPastGuides);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.shows("======BuyHeartsLayer2==buyHoney==")) << run.output;
    const StoredProfile s = storedProfile();
    EXPECT_EQ(s.crystal, 5);
    EXPECT_EQ(s.honey, 10);
}

TEST_F(ShopJourneyTest, BoostersChosenBeforeTheRoundArriveInIt) {
    const JourneyRun run = runScript(std::string(kLogin) + kStart + "wait 1\n"
                                     "tap 307 556\n"  // magic bubbles, 500 coins
                                     "tap 307 241\n"  // power bubbles, 500 coins
                                     "wait 0.5\n"
                                     "tap 307 72\n"   // start: no rare offer with both chosen
                                     "wait 4\n"
                                     "dump\n",
                                     kPastGuides);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.shows("boosters bought (0,0) (5002,0) (0,0) (0,0) (5005,0) (0,0) (0,0), money 4000"))
        << run.output;
    EXPECT_TRUE(run.shows("GameScene at 307,512")) << "the round started: " << run.output;
}

TEST_F(ShopJourneyTest, DiamondsFromTheStoreASummonAndALevelUp) {
    const JourneyRun run = runScript(std::string(kLogin) + kTopBarDiamonds + "wait 1\n"
                                     "tap 480 588\n"  // the 135-diamond pack in the test store
                                     "wait 1.5\n"
                                     "tap 572 907\n"  // close the shop
                                     "wait 1\n" + kSummon + "wait 1\n"
                                     "tap 157 182\n"  // summon for 25 diamonds
                                     "wait 4\n"
                                     "tap 157 182\n"  // the drawn pet's details
                                     "wait 1\n"
                                     "tap 437 257\n"  // level up
                                     "wait 1\n"
                                     "tap 187 342\n"  // with diamonds
                                     "wait 1.5\n"
                                     "dump\n",
                                     kPastGuides);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.shows("final_diamond_amount:145")) << run.output;
    EXPECT_TRUE(run.shows("PetLevelUpLayer")) << "the celebration shows: " << run.output;
    const StoredProfile s = storedProfile();
    EXPECT_GT(s.pet, 1000) << "the summoned pet is the selected one";
    // 145 - 25 for the summon - the level-up from level 1 (6, 12 or 40 diamonds by the pet's group).
    EXPECT_TRUE(s.crystal == 145 - 25 - 6 || s.crystal == 145 - 25 - 12 || s.crystal == 145 - 25 - 40) << s.crystal;
}

}  // namespace
