/*
 * Plays whole shots on a loaded board and checks what happens to the two bubbles below it: the one
 * to be thrown and the one waiting. Most cases load rows as text, start an action through the
 * fixture's driver or the matrix, see the fetch flag drop, run frames until the board settles, and
 * then compare bubble pointers, grid slots and event counts. The aim line is covered twice, first
 * as pure geometry and then as a node whose path depends on the held touch and the fetch state.
 * The last case follows a streak of bursts into the pet's bomb charges.
 */
#include "BoardFixture.h"
#include "Classes/Board/AimLine.h"
#include "Classes/Board/AimLinePath.h"
#include "Classes/Board/BoardBear.h"
#include "Classes/Board/BoardEvents.h"
#include "engine/nodes/Layer.h"

using engine::Point;

TEST_F(BoardFixture, TheNextBubbleIsFetchedAfterAShot) {
    load("1111111111");
    // The waiting bubble is kept by pointer, because the claim is that this same object moves up
    // to the shooter, not that an equal one is made.
    Pop* next = m()->nextPop;
    driver->setShooter(2);
    driver->fire(up());
    EXPECT_FALSE(m()->getFetchComplete());
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_EQ(m()->throwPop, next);
    EXPECT_EQ(m()->throwPop->getRow(), 15);
    EXPECT_EQ(m()->throwPop->getCol(), 5);
    EXPECT_EQ(m()->throwPop->getPosition(), m()->throwPop->getVPosition());
    ASSERT_NE(m()->nextPop, nullptr);
    EXPECT_EQ(m()->nextPop->getCol(), 1);
    EXPECT_EQ(driver->countEvent(BoardEvents::BOMB_OFF), 1);
    EXPECT_EQ(driver->countEvent(BoardEvents::FETCH_NEW_POP_DONE), 1);
}

TEST_F(BoardFixture, TouchingTheNextBubbleSwapsThem) {
    load("1111111111");
    driver->setShooter(2);
    driver->setNext(3);
    Pop* shooter = m()->throwPop;
    Pop* next = m()->nextPop;
    // The touch is 10 units off the bubble's centre on both axes, so the swap must accept an area
    // and not just the exact point.
    driver->fire(next->getPosition() + Point(10, 10));
    EXPECT_FALSE(m()->getFetchComplete());
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_EQ(m()->throwPop, next);
    EXPECT_EQ(m()->nextPop, shooter);
    EXPECT_EQ(m()->throwPop->getType(), 3);
    EXPECT_EQ(m()->throwPop->getCol(), 5);
    EXPECT_EQ(m()->nextPop->getCol(), 1);
    EXPECT_EQ(driver->countSound(2), 1);
    EXPECT_EQ(driver->gridText(), "1111111111\n") << "a swap fires nothing";

    // A special bubble in the shooter does not swap: the touch goes on to firing, and at that height fires nothing.
    driver->setShooter(POP_THUNDER);
    Pop* thunder = m()->throwPop;
    driver->fire(m()->nextPop->getPosition());
    // Exactly 0 here, where the cases above accept 0 or more: no action was started, so there is
    // nothing to wait for. The sound count below is cumulative and still holds the one from the
    // earlier swap.
    EXPECT_EQ(driver->runUntilSettled(), 0);
    EXPECT_EQ(m()->throwPop, thunder);
    EXPECT_EQ(driver->countSound(2), 1);
}

TEST_F(BoardFixture, ReplacingTheShooterBubble) {
    load("1111111111");
    Pop* old = m()->throwPop;
    Pop* next = m()->nextPop;
    m()->replaceThrowPop(POP_COLOR_4);
    EXPECT_FALSE(m()->getFetchComplete());
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_NE(m()->throwPop, old);
    EXPECT_EQ(m()->throwPop->getType(), 4);
    EXPECT_EQ(m()->throwPop->getCol(), 5);
    EXPECT_EQ(m()->nextPop, next);
    EXPECT_EQ(driver->countEvent(BoardEvents::REPLACE_DONE), 1);
}

TEST(AimLinePath, SegmentsBouncesAndLength) {
    const Point s(317.5f, 157.56f);
    AimLinePath straight = AimLinePath::compute(s, Point(317.5f, 600), 260, 50);
    ASSERT_EQ(straight.segments.size(), 1u);
    EXPECT_TRUE(straight.circles.empty());
    EXPECT_NEAR(straight.totalLength(), 260, 1e-3);

    // From the shooter's centre 260 never reaches a wall; nearer to it, shallow to the left: to x = 25, a circle
    // there, then the reflected rest.
    EXPECT_TRUE(AimLinePath::compute(s, Point(0, 250), 260, 50).circles.empty());
    // The aim (-100, 92.44) is about 136 long, so the 75 units to x = 25 use up about 102 of the
    // 260 and some 158 remain for the reflected segment. From the shooter's centre the same 260
    // ends near x = 68, short of the wall.
    const Point nearWall(100, 157.56f);
    AimLinePath left = AimLinePath::compute(nearWall, Point(0, 250), 260, 50);
    ASSERT_EQ(left.segments.size(), 2u);
    ASSERT_EQ(left.circles.size(), 1u);
    EXPECT_FLOAT_EQ(left.circles[0].x, 25.0f);
    EXPECT_NEAR(left.totalLength(), 260, 1e-2);
    EXPECT_GT(left.segments[1].to.x, 25.0f);

    // The long aim reaches across: two reflections at 25 and 589.
    AimLinePath longer = AimLinePath::compute(nearWall, Point(0, 170), 800, 50);
    // At this shallow angle 800 covers about 794 units sideways: 75 to the left wall and 564
    // across to the right one make 639, so the second reflection is reached with length to spare.
    ASSERT_GE(longer.circles.size(), 2u);
    EXPECT_FLOAT_EQ(longer.circles[1].x, 589.0f);
    EXPECT_NEAR(longer.totalLength(), 800, 5e-2);
}

TEST_F(BoardFixture, AimLineDrawsOnlyWhileAShotCouldFire) {
    load("1111111111");
    AimLine* line = AimLine::create();
    driver->getLayer()->addChild(line);
    AimLinePath path;
    Point s = shooterPos();
    EXPECT_FALSE(line->computePath(path)) << "no finger held";
    line->setTouchHeld(true);
    line->setTouchLocation(Point(s.x, s.y + 58));
    EXPECT_FALSE(line->computePath(path)) << "58 above the shooter is still the dead zone";
    // 58 and 59 pin the edge of the dead zone from both sides; a change of either comparison or
    // limit shows up here.
    line->setTouchLocation(Point(s.x, s.y + 59));
    EXPECT_TRUE(line->computePath(path));
    EXPECT_NEAR(path.totalLength(), 260, 1e-3);
    line->setLength(AimLine::AIMLINE_LONG_LENGTH);
    EXPECT_TRUE(line->computePath(path));
    EXPECT_NEAR(path.totalLength(), 800, 1e-3);
    // The finger is still held at a valid place, so the refusal below comes from the board's state
    // and not from the touch.
    driver->fire(Point(s.x, 700));
    EXPECT_FALSE(line->computePath(path)) << "not while the next bubble is fetched";
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_TRUE(line->computePath(path));
    driver->step(1);
    EXPECT_EQ(line->getLastPath().segments.size(), 1u) << "drawn in the frame";
}

TEST_F(BoardFixture, TheThirdBurstInARowAsksThePetForBombs) {
    load(R"(
        ....33....
        ....22....
        ....11....
    )");
    auto* bear = dynamic_cast<BoardBear*>(m()->getPet());
    ASSERT_NE(bear, nullptr);
    // Every shot needs the one before it: the thrown 1 makes three with the lowest pair, their
    // burst opens the way to the 2s, and those in turn to the 3s.
    shoot(1, up());
    shoot(2, up());
    EXPECT_EQ(m()->getMatchStreak(), 2);
    EXPECT_EQ(bear->getBombCharges(), 0);
    shoot(3, up());
    EXPECT_EQ(driver->gridText(), "..........\n");
    EXPECT_EQ(bear->getBombCharges(), 2) << "prepared during the third landing's fetch";
    EXPECT_EQ(m()->getMatchStreak(), 0);
    EXPECT_EQ(m()->getBombType(), -1) << "the bear alone hands over no bomb yet";
    // The value is static and outlives this board, so it is put back for the tests that run
    // afterwards.
    PopMatrix::max_combo = 0;
}
