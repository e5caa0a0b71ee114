/*
 * Drives a TableView of twenty 50-high cells in a 300 x 200 view and checks which cells it keeps,
 * where it puts them and how it tells a tap from a drag. The fixture's ListSource is both data
 * source and delegate: the table pulls cells from it and reports touches back, and the tests read
 * its counters and lists. Offsets are bottom-up, so the list's top shows at -800 and its end at 0.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/events/Touch.h"
#include "engine/ui/TableView.h"
#include "engine_media/MediaFixtures.h"

using namespace media_test;
using engine::Point;
using engine::TableView;
using engine::TableViewCell;

namespace {

struct ListSource : engine::TableViewDataSource, engine::TableViewDelegate {
    int count = 20;
    int created = 0;
    int reused = 0;
    std::vector<int> touched;
    std::vector<std::string> highlights;

    engine::Size cellSizeForTable(TableView*) override { return engine::Size(300, 50); }
    TableViewCell* tableCellAtIndex(TableView* table, int) override {
        // A null result means no cell is waiting for reuse. The index is ignored here, so the
        // getIdx() values recorded below are set by the table.
        TableViewCell* cell = table->dequeueCell();
        if (cell) ++reused;
        else {
            cell = TableViewCell::create();
            ++created;
        }
        return cell;
    }
    int numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell* c) override { highlights.push_back("on " + std::to_string(c->getIdx())); }
    void tableCellUnhighlight(TableView*, TableViewCell* c) override { highlights.push_back("off " + std::to_string(c->getIdx())); }
};

class TableViewTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        table = TableView::create(&source, engine::Size(300, 200));
        // Balanced by the release in TearDown, which runs while source, a fixture member, is still
        // alive.
        table->retain();
        table->setDelegate(&source);
        table->reloadData();
        table->onEnter();
    }
    void TearDown() override {
        table->onExit();
        table->release();
        engine::AutoreleasePool::getInstance().drain();
        MediaTest::TearDown();
    }
    std::vector<int> visible() const { return std::vector<int>(table->getIndices().begin(), table->getIndices().end()); }
    // The second point is the same spot with y measured from the top of the 200-high view: y 175
    // becomes 25.
    engine::Touch* touchAt(float x, float y) { return engine::Touch::create(1, Point(x, y), Point(x, 200 - y)); }

    ListSource source;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, FillsTopDownAndReusesCellsWhileScrolling) {
    EXPECT_EQ(table->getContentSize(), engine::Size(300, 1000));
    // View height less content height: 200 - 1000 = -800.
    EXPECT_EQ(table->getContentOffset(), Point(0, -800));  // the top is shown first
    // Content y 800..1000 is on show. Cell 4 covers 750..800 and only touches the lower edge, yet
    // it counts as visible.
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 950));
    EXPECT_EQ(table->minContainerOffset(), Point(0, -800));
    EXPECT_EQ(table->maxContainerOffset(), Point(0, 0));

    int createdAfterFirstFill = source.created;
    table->setContentOffset(Point(0, -700));  // 100 down the list
    EXPECT_EQ(visible(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    for (int y = -700; y <= 0; y += 25) table->setContentOffset(Point(0, static_cast<float>(y)));
    EXPECT_EQ(visible(), (std::vector<int>{16, 17, 18, 19}));
    // Scrolling the whole list creates hardly any new cells: recycled ones come back.
    EXPECT_LE(source.created, createdAfterFirstFill + 2);
    // Cells 5 to 19 enter after the first fill. With at most two of those fifteen created, at
    // least thirteen are reused.
    EXPECT_GT(source.reused, 10);

    source.count = 3;
    table->reloadData();
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2}));
    table->updateCellAtIndex(1);
    EXPECT_NE(table->cellAtIndex(1), nullptr);
}

TEST_F(TableViewTest, TapTouchesTheCellAndDragScrollsInstead) {
    table->setContentOffset(Point(0, -700));  // cell 2 covers y 150..200 of the view
    engine::Touch* tap = touchAt(10, 175);
    ASSERT_TRUE(table->ccTouchBegan(tap, nullptr));
    tap->setTouchInfo(1, Point(12, 177), Point(12, 23));  // a jitter under the drag threshold
    table->ccTouchMoved(tap, nullptr);
    table->ccTouchEnded(tap, nullptr);
    EXPECT_EQ(source.touched, std::vector<int>{2});
    EXPECT_EQ(source.highlights, (std::vector<std::string>{"on 2", "off 2"}));

    engine::Touch* drag = touchAt(10, 100);
    ASSERT_TRUE(table->ccTouchBegan(drag, nullptr));
    drag->setTouchInfo(1, Point(10, 130), Point(10, 70));
    table->ccTouchMoved(drag, nullptr);
    EXPECT_TRUE(table->isTouchMoved());
    // The finger rose 30, from y 100 to 130, so the offset goes from -700 to -670. The earlier
    // jitter added nothing.
    EXPECT_EQ(table->getContentOffset(), Point(0, -670));
    table->ccTouchEnded(drag, nullptr);
    EXPECT_EQ(source.touched.size(), 1u);

    EXPECT_FALSE(table->ccTouchBegan(touchAt(10, 500), nullptr));  // outside the view
}

}  // namespace
