/*
 * Fires shots at small boards and checks what bursts, what falls, and what score, coins and sounds
 * follow. The shot joins its colour group; three or more burst and raise the combo, which feeds
 * the score of the next burst, and bubbles left hanging from nothing drop for coins. The combo
 * lives in the board, the totals in the driver, and the best combo in a static of PopMatrix that
 * outlasts a test.
 */
#include "BoardFixture.h"
#include "Classes/Board/BoardBear.h"
#include "Classes/Board/PopSpell.h"

using engine::Point;

namespace {

// The bear with a fixed score factor, standing in for a pet whose favourite kind was fired.
class FactorPet : public BoardBear {
public:
    explicit FactorPet(float f) : factor(f) {}
    // The argument is ignored and bonus is overwritten at each reaction, so a shot of any colour
    // is scored with the same factor.
    void reactToPopType(int) override { bonus = factor; }
    float factor;
};

}  // namespace

TEST_F(BoardFixture, GroupsOfTwoThreeAndMany) {
    struct Row { const char* board; const char* expected; int score; const char* why; };
    // A bubble scores 30 x combo + 2 x combo x (count - 3) + 90. Loading a board restarts the
    // combo, so the bursts here count as combo 1.
    const Row rows[] = {
        {"....12....", "....12....\n.....1....\n", 0, "two in all do not burst"},
        {"....11....", "..........\n", 360, "three in all burst: 120 each"},
        {"1111111111", "..........\n", 11 * 136, "eleven: 30 + 2 x 8 + 90 each"},
    };
    for (const Row& r : rows) {
        driver->score = 0;
        EXPECT_EQ(shoot(r.board, 1, up()), r.expected) << r.why;
        EXPECT_EQ(driver->score, r.score) << r.why;
    }
}

TEST_F(BoardFixture, ComboGrowsAndResets) {
    load(R"(
        ....22....
        ....11....
    )");
    shoot(1, up());  // lands under row 1, bursts with it
    EXPECT_EQ(m()->getNumComboErase(), 1);
    EXPECT_EQ(m()->getScoreOfPop(), 120);
    EXPECT_EQ(driver->countSound(6), 1) << "the first burst of a combo";
    EXPECT_EQ(driver->gridText(), "....22....\n");

    shoot(2, up());
    EXPECT_EQ(m()->getNumComboErase(), 2);
    EXPECT_EQ(m()->getScoreOfPop(), 150);
    EXPECT_EQ(m()->getScoreOfRound(), 450);
    EXPECT_EQ(driver->countSound(7), 1) << "combo 2";
    EXPECT_EQ(driver->score, 360 + 450);
    EXPECT_EQ(PopMatrix::max_combo, 2);

    shoot(3, up());  // nothing to match on an empty board
    EXPECT_EQ(m()->getNumComboErase(), 0);
    EXPECT_EQ(m()->getMatchStreak(), 0);
    EXPECT_EQ(driver->countSound(26), 0) << "only a combo above 4 plays the miss sound";
    EXPECT_EQ(driver->score, 810);
    // The static keeps its value after the fixture's board is gone, so it is put back for the
    // tests that follow.
    PopMatrix::max_combo = 0;
}

TEST_F(BoardFixture, ComboAboveFourPlaysTheMissSound) {
    load("....33....");
    m()->setNumComboErase(5);
    shoot(1, up());
    EXPECT_EQ(driver->countSound(26), 1);
    EXPECT_EQ(m()->getNumComboErase(), 0);
    PopMatrix::max_combo = 0;
}

TEST_F(BoardFixture, ScoreUsesThePetFactorAsAFloat) {
    driver->petToUse = new FactorPet(2.1f);
    shoot("....11....", 1, up());
    EXPECT_EQ(m()->getScoreOfPop(), 251) << "120 x 2.0999999 truncates to 251";
    // Truncation comes before the multiplication by three: 3 x 251 is 753, while truncating the
    // sum of 755.99 would give 755.
    EXPECT_EQ(driver->score, 3 * 251);
    PopMatrix::max_combo = 0;
}

TEST_F(BoardFixture, BombKindsScoreWithoutTouchingTheCombo) {
    load("..........");
    m()->setNumComboErase(2);
    m()->reportNumOfPopErased(1, POP_BOMB);
    EXPECT_EQ(m()->getScoreOfPop(), 30 * 2 + 2 * 2 * (1 - 3) + 90);
    EXPECT_EQ(m()->getScoreOfRound(), 142);
    EXPECT_EQ(m()->getNumComboErase(), 2);
}

TEST_F(BoardFixture, FloatingIslandsPayOneCoinEach) {
    // Row 1 and 2 hang only from the pair that bursts; the coin bubble pays like any other.
    shoot(R"(
        ....11....
        ....2.G...
        ...2..3...
    )", 1, up());
    EXPECT_EQ(driver->gridText(), "..........\n");
    // The 2 and G of row 1 and the 2 and 3 of row 2 fall. They add coins but no score: 360 is the
    // burst of three alone.
    EXPECT_EQ(driver->gold, 4);
    EXPECT_EQ(driver->score, 360);
    EXPECT_EQ(driver->countSound(3), 4) << "scene 0 plays the desert drop sound per bubble";
}

TEST_F(BoardFixture, CoinAndLetterBubbles) {
    // A coin bubble never joins a colour; it stays where it hangs.
    EXPECT_EQ(shoot("....11G...", 1, up()), "......G...\n");
    EXPECT_EQ(driver->gold, 0);

    // A letter bubble matches as its colour.
    load("....1S....");
    auto* letter = dynamic_cast<PopSpell*>(m()->getPop(0, 5));
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->getRawType(), POP_SPELL);
    EXPECT_EQ(letter->getType(), 1);
    EXPECT_FALSE(letter->isSpecialPop());
    letter->changeToType(POP_SPELL, true);
    EXPECT_EQ(letter->getType(), 1) << "changing to 22 keeps the colour";
    EXPECT_EQ(shoot(1, up()), "..........\n");
}
