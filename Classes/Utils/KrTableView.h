#pragma once

#include <cstdint>

#include "Classes/Utils/KrTableViewDataSource.h"
#include "Classes/Utils/KrTableViewDelegate.h"
#include "engine/ui/TableView.h"

class KrTableViewCell;

// The table view of the menus' lists. A drag is locked to one axis (vertical, or chosen per gesture when the view
// scrolls both ways); a cell's buttons are pressed and released through the cell; a drag beyond a threshold that
// grows with the screen's density cancels a pressed button; a horizontal swipe is reported as a swap to the left or
// to the right. The delegate should be a KrTableViewDelegate.
class KrTableView : public engine::TableView {
public:
    // Screen density (1 until the platform reports one) and the move thresholds it scales (15 × density).
    static float s_fScreenDensity;
    static float s_xAxisMoveThreshold;
    static float s_yAxisMoveThreshold;
    // A swipe: faster than this many design units a second ...
    static constexpr float SWAP_SPEED_THRESHOLD = 15.0f;
    // ... or longer than this many design units.
    static constexpr float IS_SWAP_THRESHOLD = 100.0f;
    // The move threshold at density 1.
    static constexpr float BASE_MOVE_THRESHOLD = 15.0f;

    // A view of `size` showing the data source's cells; reads the screen density (JniUtils::getScreenDensity).
    static KrTableView* create(KrTableViewDataSource* dataSource, const engine::Size& size);

    // Scrolls both ways; each gesture keeps to the axis of its first movement.
    void setIsMultipleTab(bool multiple);
    bool getIsMultipleTab() const { return isMultipleTab; }
    bool getLockVertical() const { return lockVertical; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    // Reports a swipe of `delta` (view pixels) to the delegate; nothing for a vertical lock or an unmoved touch.
    void checkForSwap(const engine::Point& delta);
    // Moves the touch on the locked axis only (the other coordinate stays where the touch began).
    void limitTouchMoveToOneDirection(engine::Touch* touch, bool vertical);
    // The engine's move handling, then: a touch that now strays beyond the thresholds cancels every pressed button
    // and counts as moved; one within them does not count as moved.
    void CheckIfMovedMoreThanThreshold(engine::Touch* touch, engine::Event* event);
    // Every visible cell releases its pressed button without acting.
    void cancelAllUsedCellTouch(engine::Touch* touch, engine::Event* event);
    bool isAnyUsedCellSelected() const;
    // The first and last visible row (-1 for both without rows).
    void getStartAndEndIdx(int& start, int& end) const;

    // Reads the density text of the platform ("2", "1.5"); an empty or unreadable text, or 0, changes nothing.
    static void applyScreenDensity(const std::string& densityText);

protected:
    KrTableView() = default;

private:
    KrTableViewDelegate* krDelegate() const;
    // The visible cell under the touch, or null (below the last row, say).
    KrTableViewCell* krCellForTouch(engine::Touch* touch) const;
    double secondsSinceTouchStart() const;

    engine::Point touchStart;        // view pixels
    bool axisDecided = false;
    bool lockVertical = true;
    bool isMultipleTab = false;
    engine::Point lockOrigin;        // view pixels
    engine::Point lockOriginDesign;  // the same point in design coordinates
    int64_t touchStartTime = 0;      // microseconds of the clock
};
