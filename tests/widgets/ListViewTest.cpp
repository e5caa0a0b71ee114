// The menus' lists through real touches: scrolling and recycling, the drag locked to one axis, swipes, the row
// buttons pressed, activated and cancelled, touches outside the rows, the fly-in, re-entering, and the move
// threshold that grows with the screen density.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/KrTableView.h"
#include "Classes/Utils/KrTableViewCell.h"
#include "Classes/Utils/VerticalButtonTableView.h"
#include "engine/menu/MenuItem.h"
#include "shell/ShellFixture.h"

using engine::Point;

namespace {

// The view covers x 100 to 400 and y 100 to 300 on the screen, with y running upwards. All touch
// points in these tests are worked out from this corner.
constexpr float kListX = 100, kListY = 100;  // the list's lower-left corner on the screen
constexpr float kRowHeight = 50;

// A list of rows 300 x 50 in a 300 x 200 view; each row has a button at (10, 5) of 100 x 40 that counts its taps.
class TestList : public VerticalButtonTableView {
public:
    // Two-phase creation: rowCount is set before init(), a failed init() deletes the half-made
    // list and gives null, and a good one is handed over autoreleased, so a caller that keeps it
    // outside the scene must retain it.
    static TestList* create(int rows) {
        auto* l = new TestList();
        l->rowCount = rows;
        if (!l->init()) {
            delete l;
            return nullptr;
        }
        l->autorelease();
        return l;
    }
    void initParams() override {
        // Four rows of 50 fill the 200 view exactly, and a cell is as wide as the view, so a
        // vertical list has nothing to scroll sideways.
        viewSize = engine::Size(300, 200);
        cellSize = engine::Size(300, kRowHeight);
        // The table gets the touches that pass the layer stack.
        setTouchPenetrate(true);
    }
    void createButtons() override {
        // Counts the builds so that a test can tell a rebuild on re-entering from rows that were
        // merely kept.
        ++builds;
        for (int i = 0; i < rowCount; ++i) {
            CellButtonContainer* row = CellButtonContainer::create();
            row->setContentSize(cellSize);
            // The row number is captured by value, so a tap reports the row the button was built
            // for, whichever recycled cell happens to show it.
            engine::MenuItem* button = engine::MenuItem::create([this, i](engine::Ref*) { taps.push_back(i); });
            button->setContentSize(engine::Size(100, 40));
            button->setAnchorPoint(Point(0, 0));
            button->setPosition(Point(10, 5));
            row->addChild(button);
            if (coverRows) {
                // A picture over the whole row, added after the button.
                engine::Node* picture = engine::Node::create();
                picture->setContentSize(cellSize);
                row->addChild(picture);
            }
            // create() follows the autorelease convention, so this retain is what keeps the row
            // alive while it is listed in containers and not yet shown by a cell.
            row->retain();
            containers.push_back(row);
        }
    }
    void tableCellTouchBegan(engine::Touch* t, engine::Event* e, KrTableView* table, KrTableViewCell* cell) override {
        // Records before passing the call on, so the base class still presses the button as usual.
        // Began and ended both write here: one tap on row 2 leaves {2, 2}.
        cellTouches.push_back(cell ? cell->getIdx() : -100);
        VerticalButtonTableView::tableCellTouchBegan(t, e, table, cell);
    }
    void tableCellTouchEnded(engine::Touch* t, engine::Event* e, KrTableView* table, KrTableViewCell* cell) override {
        cellTouches.push_back(cell ? cell->getIdx() : -100);
        VerticalButtonTableView::tableCellTouchEnded(t, e, table, cell);
    }
    // The two swap hooks only record, in the order of the reports, so a test can check both the
    // direction and that a gesture was reported once.
    void tableSwapLeft() override { swaps.push_back("left"); }
    void tableSwapRight() override { swaps.push_back("right"); }

    // Relies on createButtons() adding the button before any picture: the front child is cast
    // without a check. Gives null when the row has no container.
    engine::MenuItem* button(int row) {
        CellButtonContainer* c = getCellContainer(row);
        return c ? static_cast<engine::MenuItem*>(c->getChildren().front()) : nullptr;
    }

    int rowCount = 0;
    int builds = 0;
    bool coverRows = false;
    std::vector<int> taps;
    std::vector<int> cellTouches;  // rows whose cells got a touch (-100: a null cell)
    std::vector<std::string> swaps;
};

// Adds lists to the shell's scene and drives them with simulated touches. The density and the move
// thresholds are statics of KrTableView shared by the whole process, so each test saves them first
// and puts them back afterwards; otherwise a changed threshold would alter the drags of later
// tests.
class ListViewTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        saved[0] = KrTableView::s_fScreenDensity;
        saved[1] = KrTableView::s_xAxisMoveThreshold;
        saved[2] = KrTableView::s_yAxisMoveThreshold;
    }
    void TearDown() override {
        KrTableView::s_fScreenDensity = saved[0];
        KrTableView::s_xAxisMoveThreshold = saved[1];
        KrTableView::s_yAxisMoveThreshold = saved[2];
        ShellFixture::TearDown();
    }

    TestList* addList(int rows, bool coverRows = false) {
        TestList* l = TestList::create(rows);
        // Must come before addChild(): the rows are built when the list enters the scene, and
        // createButtons() reads coverRows then. Set later, it would have no effect on the rows
        // already made.
        l->coverRows = coverRows;
        l->setAnchorPoint(Point(0, 0));
        l->setPosition(Point(kListX, kListY));
        scene->addChild(l);
        frames(1);
        return l;
    }
    // The centre of row i's button while the list shows its top.
    static Point buttonAtTop(int row) { return Point(kListX + 60, kListY + 200 - kRowHeight * row - 25); }
    // A one-finger drag in `steps` moves over `seconds` (the clock moves with the frames).
    void drag(Point from, Point to, float seconds, int steps = 10, bool lift = true) {
        app->touchDown(from);
        // Each step moves the clock first and the finger second, so the speed seen by the list is
        // distance over `seconds`. The last move lands exactly on `to`. With lift false the finger
        // stays down and the caller has to send the touchUp.
        for (int i = 1; i <= steps; ++i) {
            app->step(1, seconds / static_cast<float>(steps));
            app->touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        if (lift) app->touchUp(to);
    }
    // For content taller than the view, y runs from 200 minus the content height at the top of the
    // list up to 0 at its bottom: 20 rows give -800 to 0, 10 rows give -300 to 0.
    static Point offset(TestList* l) { return l->getTableView()->getContentOffset(); }

    float saved[3] = {};
};

TEST_F(ListViewTest, DragScrollsTheRowsAndRecyclesCells) {
    TestList* list = addList(20);
    KrTableView* table = list->getTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(offset(list), Point(0, 200 - 20 * kRowHeight)) << "the list opens at its top";
    EXPECT_EQ(*table->getIndices().begin(), 0);
    // Pushing the rows up by 120 shows the later ones.
    drag(Point(250, 120), Point(250, 240), 0.5f);
    EXPECT_GT(offset(list).y, -800 + 60) << "moved with the finger";
    EXPECT_EQ(offset(list).x, 0) << "a vertical list never moves sideways";
    // More than 60 units have been scrolled and a row is 50 high, so row 0 has left the view and
    // its index must be gone from the used ones.
    EXPECT_GE(*table->getIndices().begin(), 1);
    frames(120);  // the glide ends
    const float settled = offset(list).y;
    // The glide after the release may carry the rows further, but it has to come to rest between
    // the two ends of the content.
    EXPECT_LE(settled, 0);
    EXPECT_GE(settled, -800);
    // Used and free cells are counted together: one cell per row would pass the limit long before
    // the 20th row, while the view itself needs only about five at a time.
    EXPECT_LE(table->getCellsUsed().size() + table->getFreeCellCount(), 7u) << "cells are recycled, not made anew";
}

TEST_F(ListViewTest, ADragKeepsToOneAxis) {
    struct Case {
        // False leaves the table as the list created it, locked to vertical drags; true frees both
        // axes until the gesture picks one.
        bool multipleTab;
        Point by;       // the finger's way; the first fifth of it decides a free axis
        bool movesX, movesY;
        const char* why;
    };
    const Case cases[] = {
        {false, Point(200, 0), false, false, "a sideways drag on a vertical list scrolls nothing"},
        {false, Point(60, 100), false, true, "a slanted drag on a vertical list scrolls only vertically"},
        {true, Point(150, 40), true, false, "both ways: a gesture that starts sideways stays sideways"},
        {true, Point(40, 150), false, true, "both ways: a gesture that starts upwards stays vertical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestList* list = addList(20);
        KrTableView* table = list->getTableView();
        if (c.multipleTab) table->setIsMultipleTab(true);
        const Point before = offset(list);
        // The finger is kept down so that the offsets and the lock are read in mid-drag, before a
        // release can start a glide.
        drag(Point(150, 150), Point(150, 150) + c.by, 0.3f, 10, false);
        const Point during = offset(list);
        EXPECT_EQ(during.x != before.x, c.movesX) << during.x;
        EXPECT_EQ(during.y != before.y, c.movesY) << during.y;
        EXPECT_EQ(table->getLockVertical(), !c.movesX);
        // Ends the held touch before the list goes, so the next case starts with no finger down
        // and with a fresh list in the same place.
        app->touchUp(Point(150, 150) + c.by);
        list->removeFromParentAndCleanup(true);
        frames(1);
    }
}

TEST_F(ListViewTest, SideSwipesAreReportedOnlyWhereTheDragMaySideways) {
    struct Case {
        bool multipleTab;
        // Together they give the speed: 150 in 20 s is 7.5 units a second, so only its length can
        // count; 40 in 0.5 s is 80 and counts by speed; 40 in 10 s is 4 and fails both tests.
        float dx, seconds;
        const char* swap;  // "" = none
        const char* why;
    };
    const Case cases[] = {
        {true, 150, 20, "left", "longer than 100 units, however slow"},
        {true, -150, 20, "right", "the other way"},
        {true, 40, 0.5f, "left", "short but faster than 15 units a second"},
        {true, -40, 0.5f, "right", "short and fast, the other way"},
        {true, 40, 10, "", "short and slow"},
        {false, 200, 0.2f, "", "a vertical list reports no swaps: its drag is locked vertically"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestList* list = addList(20);
        if (c.multipleTab) list->getTableView()->setIsMultipleTab(true);
        // Starts at x 250, to the right of the buttons, which end at 210 on the screen. A finger
        // moving right is reported as "left" and one moving left as "right".
        drag(Point(250, 200), Point(250 + c.dx, 200), c.seconds, 20);
        EXPECT_EQ(list->swaps, *c.swap ? std::vector<std::string>{c.swap} : std::vector<std::string>{});
        EXPECT_TRUE(list->taps.empty()) << "a swipe presses no button";
        list->removeFromParentAndCleanup(true);
        frames(1);
    }
}

TEST_F(ListViewTest, RowButtonsArePressedReleasedAndCancelled) {
    TestList* list = addList(10);
    // A tap presses the button, the release activates it.
    app->touchDown(buttonAtTop(1));
    // The state between press and release: the button is selected and the table knows of it, but
    // the tap is not counted until the finger lifts.
    EXPECT_TRUE(list->button(1)->isSelected());
    EXPECT_TRUE(list->getTableView()->isAnyUsedCellSelected());
    app->touchUp(buttonAtTop(1));
    EXPECT_EQ(list->taps, std::vector<int>{1});
    EXPECT_FALSE(list->button(1)->isSelected());

    // A drag beyond the threshold (15) releases the button without acting.
    drag(buttonAtTop(0), buttonAtTop(0) + Point(0, 16), 0.2f, 4);
    // The drag goes in moves of 4, reaching 4, 8, 12 and 16, so only the last one passes the
    // threshold of 15. The list still holds just the first tap.
    EXPECT_EQ(list->taps, std::vector<int>{1});
    EXPECT_FALSE(list->button(0)->isSelected());
    // The row must forget the button as well as unselect it, or a later release could still find
    // it.
    EXPECT_EQ(list->getCellContainer(0)->getSelectedButton(), nullptr);
    frames(60);

    // A disabled button does nothing and stays unselected.
    list->button(2)->setEnabled(false);
    app->tap(buttonAtTop(2) + Point(0, offset(list).y + 800));
    EXPECT_EQ(list->taps, std::vector<int>{1});
    EXPECT_EQ(list->getCellContainer(2)->getSelectedButton(), nullptr);
}

TEST_F(ListViewTest, AListHiddenDuringATouchTakesTheNextOne) {
    TestList* list = addList(10);
    app->touchDown(buttonAtTop(0));
    // Hidden between press and release, when row 0's button is already selected; the release must
    // then neither activate it nor leave it selected.
    list->setTableViewVisible(false);
    app->touchUp(buttonAtTop(0));
    EXPECT_TRUE(list->taps.empty()) << "a hidden list takes no tap";
    EXPECT_FALSE(list->button(0)->isSelected());
    list->setTableViewVisible(true);
    app->tap(buttonAtTop(1));
    EXPECT_EQ(list->taps, std::vector<int>{1}) << "the hidden list let its touch go";
}

TEST_F(ListViewTest, PicturesOverAButtonDoNotHideIt) {
    TestList* list = addList(5, true);
    app->tap(buttonAtTop(0));
    EXPECT_EQ(list->taps, std::vector<int>{0}) << "only menu items are buttons";
    app->tap(Point(kListX + 250, kListY + 175));  // row 0 beside its button: only the picture
    EXPECT_EQ(list->taps, std::vector<int>{0});
}

TEST_F(ListViewTest, TheMoveThresholdGrowsWithTheScreenDensity) {
    struct Case {
        const char* density;
        float threshold;
        const char* why;
    };
    const Case cases[] = {
        {"2", 30, "15 x density"},
        {"1.5", 22.5f, ""},
        {"", 22.5f, "no density text changes nothing"},
        {"0", 22.5f, "density 0 keeps the thresholds"},
        {"two", 22.5f, "not a number: logged, nothing changes"},
    };
    // The order of the cases matters, as each starts from the state the last one left: 1.5 gives
    // 22.5 from the base of 15, not 45 from the 30 before it, and the three after it must leave
    // that 22.5 alone.
    for (const Case& c : cases) {
        KrTableView::applyScreenDensity(c.density);
        EXPECT_FLOAT_EQ(KrTableView::s_yAxisMoveThreshold, c.threshold) << c.density << ": " << c.why;
        EXPECT_FLOAT_EQ(KrTableView::s_xAxisMoveThreshold, c.threshold) << c.density;
    }
    // The "0" case stores its density although it keeps the thresholds, and "two" leaves that 0 in
    // place.
    EXPECT_FLOAT_EQ(KrTableView::s_fScreenDensity, 0.0f);
    EXPECT_TRUE(logged("screen density 'two' is not a number"));

    // On a density-2 screen a 20-unit drag still taps the button; 31 units cancel it.
    KrTableView::applyScreenDensity("2");
    TestList* list = addList(10);
    drag(buttonAtTop(0) - Point(0, 10), buttonAtTop(0) + Point(0, 10), 0.2f, 4);
    // The drag runs from y 265 to 285, inside the button's 255 to 295, so the distance alone
    // decides whether the press survives.
    EXPECT_EQ(list->taps, std::vector<int>{0}) << "20 units are within 30";
    frames(60);
    list->removeFromParentAndCleanup(true);
    list = addList(10);
    drag(buttonAtTop(0) - Point(0, 15), buttonAtTop(0) + Point(0, 16), 0.2f, 4);
    // From y 260 to 291 the finger is still over the button at both ends, so it is the threshold
    // of 30 that cancels the press, not leaving the button.
    EXPECT_TRUE(list->taps.empty()) << "31 units cancel the press";
}

TEST_F(ListViewTest, TouchesOutsideTheRowsReachNoCell) {
    // Three rows fill the top 150 of the 200 view; below them is empty.
    TestList* list = addList(3);
    // Screen y 120 is inside the view but below the last row, which ends at y 150.
    app->tap(Point(kListX + 60, kListY + 20));
    EXPECT_TRUE(list->cellTouches.empty()) << "no delegate call with a null cell";
    EXPECT_TRUE(list->taps.empty());
    app->tap(Point(kListX + 60, kListY + 500));  // above the list: not the table's touch
    EXPECT_TRUE(list->cellTouches.empty());
    app->tap(buttonAtTop(2));
    EXPECT_EQ(list->taps, std::vector<int>{2});
    EXPECT_EQ(list->cellTouches, (std::vector<int>{2, 2}));

    TestList* empty = addList(0);
    EXPECT_EQ(empty->getTableView()->getNumberOfCells(), 0);
    app->tap(Point(kListX + 60, kListY + 150));
    EXPECT_TRUE(empty->cellTouches.empty());
    empty->buttonFlyIn(true);  // nothing to fly
    // With no content to scroll the share below the view is 0; the same holds for the three-row
    // list at the end of the re-entering test.
    EXPECT_FLOAT_EQ(empty->calcPercentToBottom(), 0.0f);
}

TEST_F(ListViewTest, VisibleRowsFlyInOneAfterTheOther) {
    TestList* list = addList(10);
    int start = -1, end = -1;
    list->getTableView()->getStartAndEndIdx(start, end);
    EXPECT_EQ(start, 0);
    // The end index is inclusive and counts a row that only touches the edge: the view starts 200
    // below the content's top, just where row 4 begins.
    EXPECT_EQ(end, 4) << "row 4 touches the view's lower edge";
    list->buttonFlyIn(true);
    for (int i = 0; i <= 4; ++i) {
        // The start is set at once by buttonFlyIn(), before any frame runs: shifted 800 to the
        // right and fully transparent.
        EXPECT_EQ(list->getCellContainer(i)->getPositionX(), 800) << i;
        EXPECT_EQ(list->getCellContainer(i)->getOpacity(), 0) << i;
    }
    EXPECT_EQ(list->getCellContainer(5)->getNumberOfRunningActions(), 0u) << "rows out of sight stay put";
    app->step(6);  // 0.1 s: the first rows are further on their way than the later ones
    // The later rows start later, so after the same time row 0 is nearer to its place at x 0 than
    // row 4.
    EXPECT_LT(list->getCellContainer(0)->getPositionX(), list->getCellContainer(4)->getPositionX());
    app->step(30);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_NEAR(list->getCellContainer(i)->getPositionX(), 0, 0.01) << i;
        EXPECT_EQ(list->getCellContainer(i)->getOpacity(), 255) << i;
    }

    // From the left, on a list shorter than its view: every row, and none past the last.
    TestList* shortList = addList(2);
    // Two rows fill only 100 of the 200 view, so the visible range has to stop at the last row
    // instead of asking for containers that do not exist.
    shortList->buttonFlyIn(false);
    EXPECT_EQ(shortList->getCellContainer(1)->getPositionX(), -800);
    app->step(60);
    EXPECT_NEAR(shortList->getCellContainer(1)->getPositionX(), 0, 0.01);
}

TEST_F(ListViewTest, ReenteringRebuildsTheRowsAtTheirOffset) {
    TestList* list = addList(10);
    // Leaving the scene drops the parent's reference, so the test holds its own until the
    // release() at the end.
    list->retain();
    EXPECT_FLOAT_EQ(list->calcPercentToBottom(), 1.0f) << "at the top the whole rest is below";
    list->getTableView()->setContentOffset(Point(0, 0));
    EXPECT_FLOAT_EQ(list->calcPercentToBottom(), 0.0f) << "at the bottom";

    list->removeFromParentAndCleanup(true);
    EXPECT_EQ(list->getCurPageCellAmount(), 0) << "rows are released on leaving";
    // Set while the list is out of the scene, because the table made on the next entry takes its
    // starting offset from it.
    list->setInitialOffset(Point(0, -100));
    scene->addChild(list);
    frames(1);
    EXPECT_EQ(list->builds, 2);
    EXPECT_EQ(list->getCurPageCellAmount(), 10);
    EXPECT_EQ(offset(list), Point(0, -100));
    EXPECT_EQ(list->getChildrenCount(), 1u) << "one table, not two";
    app->tap(Point(kListX + 60, kListY + 175));  // 200 of the 300 scrolled: row 4 is at the top
    // At offset -100 the view shows content from 100 to 300. The tap, 175 above the view's lower
    // edge, meets content height 275, which lies in row 4's span of 250 to 300.
    EXPECT_EQ(list->taps, std::vector<int>{4});
    list->release();

    EXPECT_FLOAT_EQ(addList(3)->calcPercentToBottom(), 0.0f) << "a list shorter than its view";
}

}  // namespace
