// Special bubbles on small drawn boards: what they remove, what they pay and the events they post.
#include <algorithm>

#include "Classes/Board/GroupSearch.h"
#include "Classes/Board/ShotSolver.h"
#include "Classes/Board/Special/PopPower.h"
#include "RoundFixture.h"

using engine::Point;

namespace {

// Counts each character except dots, spaces and line breaks, so trimmed and untrimmed board texts
// give the same number: "1.\n.2" counts 2.
int countBubbles(const std::string& text) {
    int n = 0;
    for (char c : text)
        if (c != '.' && c != '\n' && c != ' ') ++n;
    return n;
}

// Shares its x with the start point used in the flight path test below, so a shot from there to
// here goes straight up.
const Point UP(317.5f, 700);

// Four full rows of ten make 40 bubbles. Neighbours in a row differ and each row has its own pair
// of digits, so no two touching bubbles share a colour and nothing can go by colour matching
// alone.
const char* const STRIPES =
    "1212121212\n"
    "3434343434\n"
    "5656565656\n"
    "7878787878\n";

}  // namespace

class SpecialBubbleTest : public RoundEnvironment {
protected:
    // The grid the pure searches predict for a bomb of `kind` fired at target on the loaded board.
    std::string predictBlast(Pop_type kind, Point target) {
        // Must run before the shot, because it reads the loaded board and the position of the
        // bubble in the shooter. The bomb is placed in the local model where the solved path ends,
        // and the model is then blasted there.
        GridModel g = driver->grid();
        ShotSolver::Path path = ShotSolver::solvePath(g, m()->throwPop->getPosition(), target);
        g.set(path.last.row, path.last.col, kind);
        // Small bombs reach 1 step and large ones 3; the other kinds, POP_BOMB among them, reach
        // 2.
        int range = kind == POP_BOMB_SMALL ? 1 : kind == POP_BOMB_LARGE ? 3 : 2;
        for (const auto& c : GroupSearch::search(g, path.last.row, path.last.col, kind, range, false).members)
            g.set(c.row, c.col, POP_NONE);
        // The search for hanging bubbles has to follow the blast: a bubble only loses its hold
        // once the cells that carried it are empty.
        for (const auto& c : GroupSearch::findFloating(g)) g.set(c.row, c.col, POP_NONE);
        return g.toTextTrimmed();
    }
    PopMatrix* m() const { return driver->matrix(); }
};

TEST_F(SpecialBubbleTest, BombsBlastTheirRangeWhateverTheColourAndPayTheBombScore) {
    for (Pop_type bomb : {POP_BOMB_SMALL, POP_BOMB, POP_BOMB_LARGE}) {
        SCOPED_TRACE(bomb);
        loadBoard(STRIPES);
        // Predicted while the board is still whole; after shoot the same call would start from the
        // blasted board.
        const std::string expected = predictBlast(bomb, UP);
        app->clearNotifications();
        std::string after = shoot(bomb, UP);
        EXPECT_EQ(after, expected);
        // STRIPES holds 40 bubbles and the bomb was never among them, so this counts board bubbles
        // only.
        const int gone = 40 - countBubbles(after);
        if (bomb == POP_BOMB_SMALL) {
            EXPECT_EQ(gone, 2) << "a small bomb only takes its two touching bubbles";
        }
        if (bomb == POP_BOMB_LARGE) {
            EXPECT_GT(gone, 9) << "a large bomb reaches three steps";
        }
        // Blasted bubbles and the bomb pay the bomb score (combo 0: 90 each); bubbles left hanging a coin each.
        const int blasted = gone - driver->gold;
        // The added 1 is the bomb itself. With 2 bubbles blasted and no coins this gives 90 * 3 =
        // 270.
        EXPECT_EQ(driver->score, 90 * (blasted + 1));
        EXPECT_EQ(count("throwcomplete"), 1);
        EXPECT_EQ(count("popdisposedone"), 1);
        EXPECT_EQ(m()->getNumComboErase(), 0) << "a bomb leaves the combo as it was";
        // Lets go of this driver, so its score and gold are not carried into the pass for the next
        // bomb.
        driver.reset();
    }
}

TEST_F(SpecialBubbleTest, CoinBubbleHitByABombPaysOneCoin) {
    loadBoard(
        "1111111111\n"
        "3333G33333\n");
    // Aims 30 left of UP, at x 287.5, to bring the bomb next to the G in column 4. The blast is in
    // the lowest row, so no hanging bubble adds a coin of its own.
    shoot(POP_BOMB_SMALL, Point(317.5f - 30, 700));
    EXPECT_EQ(driver->gold, 1);
}

TEST_F(SpecialBubbleTest, MagicPaintsTheNeighboursOfTheHitBubbleAndBurstsThem) {
    loadBoard(
        "2222222222\n"
        "3344444433\n");
    app->clearNotifications();
    std::string after = shoot(POP_MAGIC, UP);
    // The magic bubble lands under row 1, paints the bubbles within two steps in the hit colour (4) and bursts
    // the painted group with them; the 2s above and the far 3s stay.
    EXPECT_EQ(count("popdisposedone"), 1);
    // The board starts with 20 bubbles, so fewer than 18 means that at least three of them went.
    EXPECT_LT(countBubbles(after), 18) << after;
    EXPECT_EQ(after.find('4'), std::string::npos) << after;
    EXPECT_NE(after.find('2'), std::string::npos) << after;
}

TEST_F(SpecialBubbleTest, MagicTouchingNothingTakesAColourAndBurstsAlone) {
    // The only bubble sits in the far left column, well away from the line of a shot at UP.
    loadBoard("1.........\n");
    std::string after = shoot(POP_MAGIC, UP);
    EXPECT_EQ(after, "1.........\n") << "only the magic bubble itself went";
    EXPECT_EQ(count("popdisposedone"), 1);
}

TEST_F(SpecialBubbleTest, PowerFlightBouncesAtMostTwice) {
    const Point s(317.5f, 132);
    std::vector<Point> straight = PopPower::flightPath(s, Point(317.5f, 700), 25);
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_FLOAT_EQ(straight[1].y, 1024.0f);
    EXPECT_FLOAT_EQ(straight[1].x, 317.5f);

    // The direction is (300, 50), a rise of 1 for every 6 across. The right wall point is 271.5
    // away, at y 177.25, and the left one another 564, at y 271.25. The top is still far off
    // there, so only the limit on bounces ends the flight.
    std::vector<Point> shallow = PopPower::flightPath(s, Point(617.5f, 182), 25);
    ASSERT_EQ(shallow.size(), 4u) << "three segments: two wall points and a third end";
    EXPECT_FLOAT_EQ(shallow[1].x, 589.0f);
    EXPECT_FLOAT_EQ(shallow[2].x, 25.0f);
    for (size_t i = 1; i < shallow.size(); ++i) EXPECT_LE(shallow[i].y, 1024.0f);

    // Start and target are equal, so their difference is a zero vector that gives no direction;
    // the path must fall back to a fixed one.
    std::vector<Point> same = PopPower::flightPath(s, s, 25);
    EXPECT_FLOAT_EQ(same.back().x, 589.0f) << "no direction: flies to the right";
}

TEST_F(SpecialBubbleTest, PowerBurstsWhatItPassesAndLeavesThroughTheTop) {
    loadBoard(
        "1212121212\n"
        "3434343434\n");
    app->clearNotifications();
    std::string after = shoot(POP_POWER, UP);
    const int gone = 20 - countBubbles(after);
    // The shot crosses two rows, hence at least 2. The upper bound of 6 out of 20 shows that it
    // clears a narrow track and not the whole rows.
    EXPECT_GE(gone, 2) << after;
    EXPECT_LE(gone, 6) << after;
    EXPECT_EQ(count("popdisposedone"), 1);
    EXPECT_EQ(count("fetchnewpopdone"), 1);
    // Stops the test here if the shooter is empty, since the next line reads the type through this
    // pointer.
    ASSERT_NE(m()->throwPop, nullptr);
    EXPECT_NE(m()->throwPop->getType(), POP_POWER) << "the power bubble does not stay in the shooter";
}

TEST_F(SpecialBubbleTest, ThunderStrikesTheHitColourAndDropsEverythingBelowTheTopStruckRow) {
    // Colour 3 in rows 2 to 6; the thunder lands in row 8 under the 3 of row 7.
    loadBoard(
        "1111111111\n"
        "2222222222\n"
        "3111111111\n"
        "1311111111\n"
        "3111111111\n"
        "1311111111\n"
        "3111111111\n"
        ".....3....\n");
    // Only the hit column reaches row 7: the shot stops under it.
    driver->setShooter(POP_THUNDER);
    // Takes x from the lone 3 in row 7, column 5, so that the thunder flies up that column and
    // hits colour 3.
    Point target = Point(m()->getPop(7, 5)->getPosition().x, 700);
    app->clearNotifications();
    driver->fire(target);
    ASSERT_GE(driver->runUntilSettled(), 0);
    // The highest 3 is in row 2, so the mark ends at 2 + 1 = 3, the first row that is dropped
    // whole.
    EXPECT_EQ(m()->thunderTopRow, 3) << "rows 2..8 are struck; the top row moves down by one";
    EXPECT_EQ(count("shockdone"), 1) << "every bubble is shocked once, so the strike ends once";
    EXPECT_EQ(count("lightingdone"), 1);
    // Rows 0..2 keep their non-3 bubbles; every 3 is gone; rows 3 and below are empty.
    EXPECT_EQ(driver->gridText(),
              "1111111111\n"
              "2222222222\n"
              ".111111111\n");
}

TEST_F(SpecialBubbleTest, ThunderTouchingNothingShocksOnlyItself) {
    loadBoard("1.........\n");
    app->clearNotifications();
    std::string after = shoot(POP_THUNDER, UP);
    EXPECT_EQ(count("shockdone"), 1);
    EXPECT_EQ(count("lightingdone"), 1);
    EXPECT_EQ(after.find(GridModel::kindToChar(POP_THUNDER)), std::string::npos) << "the thunder bubble is gone";
    EXPECT_EQ(driver->score, 120) << "only the thunder bubble burst, at the last burst's score";
    EXPECT_TRUE(m()->getCanDisposePop()) << "the board is unlocked again";
}

TEST_F(SpecialBubbleTest, ClearAllTurnsTheBoardToEggsAndBringsFiveRows) {
    loadBoard(
        "1212121212\n"
        "3434343434\n");
    app->clearNotifications();
    driver->setShooter(POP_CLEAR_ALL);
    driver->fire(UP);
    app->step(20);
    // Has to be checked before the board settles, because by then the eggs have gone and new rows
    // are in place.
    EXPECT_EQ(driver->grid().cells[0][0], POP_EGG) << "row 0 turned to eggs at once";
    ASSERT_GE(driver->runUntilSettled(), 0);
    std::vector<std::string> seen = events();
    // Gives the index of the first such event, or seen.size() if it was not posted.
    auto at = [&](const char* e) { return std::find(seen.begin(), seen.end(), e) - seen.begin(); };
    // Rules out the not-found index before the order is compared.
    ASSERT_LT(at("petclearalldone"), static_cast<long>(seen.size()));
    EXPECT_LT(at("petclearalldone"), at("throwcomplete"));
    EXPECT_EQ(m()->getNumClears(), 1);
    EXPECT_EQ(driver->popForth.back(), 5) << "five new rows follow";
    EXPECT_EQ(driver->grid().getRowCount(), 5);
}

TEST_F(SpecialBubbleTest, ThunderOnALetterBubbleStrikesItsColour) {
    // The letter bubble reports colour 1: the strike takes every 1 and leaves the 2s above the struck rows.
    loadBoard(
        "2222222222\n"
        "2222222222\n"
        "2222222222\n"
        "1111S11111\n");
    std::string after = shoot(POP_THUNDER, UP);
    // The highest struck row is row 3, so dropping starts at row 4 and the three rows of 2s stay.
    // Row 3 empties because its nine 1s and the letter count as the same colour.
    EXPECT_EQ(after, "2222222222\n2222222222\n2222222222\n");
    EXPECT_EQ(count("shockdone"), 1);
}
