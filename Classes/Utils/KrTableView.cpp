/*
 * Turns one finger's gesture on a list into a button tap, a scroll along one axis or a sideways
 * swipe. The touch start records the origin and time; each move picks the axis, pins the other
 * coordinate to the origin and then tests the distance; the end first releases pressed buttons,
 * then reports a tap or a swipe. The engine's moved flag links these steps: a tap needs it clear,
 * a swipe needs it set.
 */
#include "Classes/Utils/KrTableView.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Classes/Utils/KrTableViewCell.h"
#include "engine/events/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"

float KrTableView::s_fScreenDensity = 1.0f;
// The thresholds are static, so a density read while creating one table applies to every table.
float KrTableView::s_xAxisMoveThreshold = KrTableView::BASE_MOVE_THRESHOLD;
float KrTableView::s_yAxisMoveThreshold = KrTableView::BASE_MOVE_THRESHOLD;

KrTableView* KrTableView::create(KrTableViewDataSource* dataSource, const engine::Size& size) {
    auto* t = new KrTableView();
    if (!t->initWithViewSize(size, nullptr)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    // The data source is set only after init, so positions and content size are computed
    // explicitly once it is known.
    t->setDataSource(dataSource);
    t->updateCellPositions();
    t->updateContentSize();
    applyScreenDensity(JniUtils::getScreenDensity());
    return t;
}

void KrTableView::applyScreenDensity(const std::string& text) {
    if (text.empty()) return;
    char* end = nullptr;
    errno = 0;
    const float density = std::strtof(text.c_str(), &end);
    // Rejects overflow (errno), text without a number, trailing characters as in "2x", and "inf"
    // or "nan", which strtof accepts. "1.5" passes and gives thresholds of 15 × 1.5 = 22.5.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(density) || density < 0.0f) {
        engine::log("KrTableView: screen density '%s' is not a number; move thresholds stay %.1f", text.c_str(),
                    s_yAxisMoveThreshold);
        return;
    }
    s_fScreenDensity = density;
    // With 0 the thresholds keep their values; 15 × 0 would let the slightest movement cancel a
    // press.
    if (density != 0.0f) {
        s_xAxisMoveThreshold = BASE_MOVE_THRESHOLD * density;
        s_yAxisMoveThreshold = BASE_MOVE_THRESHOLD * density;
    }
}

void KrTableView::setIsMultipleTab(bool multiple) {
    isMultipleTab = multiple;
    setDirection(engine::ScrollViewDirection::BOTH);
}

// Null when the delegate is of another type, so callers test the result before using it.
KrTableViewDelegate* KrTableView::krDelegate() const { return dynamic_cast<KrTableViewDelegate*>(getDelegate()); }

KrTableViewCell* KrTableView::krCellForTouch(engine::Touch* touch) const {
    return dynamic_cast<KrTableViewCell*>(cellForTouch(touch));
}

double KrTableView::secondsSinceTouchStart() const {
    return static_cast<double>(engine::Clock::get().nowMicros() - touchStartTime) / 1e6;
}

bool KrTableView::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!engine::TableView::ccTouchBegan(touch, event)) return false;
    // A touch below the last row (or between cells) has no cell: the delegate hears of cells only.
    KrTableViewCell* cell = krCellForTouch(touch);
    if (cell) {
        if (KrTableViewDelegate* d = krDelegate()) d->tableCellTouchBegan(touch, event, this, cell);
    }
    touchStart = touch->getLocationInView();
    // The origin is kept in both coordinate systems because setTouchInfo takes a design point and
    // a view point.
    lockOrigin = touchStart;
    lockOriginDesign = touch->getLocation();
    axisDecided = false;
    if (!isMultipleTab) lockVertical = true;
    touchStartTime = engine::Clock::get().nowMicros();
    return true;
}

void KrTableView::limitTouchMoveToOneDirection(engine::Touch* touch, bool vertical) {
    if (!touch) return;
    engine::Point view = touch->getLocationInView();
    engine::Point design = touch->getLocation();
    if (vertical) {
        view.x = lockOrigin.x;
        design.x = lockOriginDesign.x;
    } else {
        view.y = lockOrigin.y;
        design.y = lockOriginDesign.y;
    }
    // The old location becomes the previous one; a touch without a start gets this one.
    touch->setTouchInfo(touch->getId(), design, view);
}

void KrTableView::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    // Only a lone, tracked finger drags; a second finger suspends the handling below.
    if (getTouches().size() != 1 || getTouches().front() != touch || !isDragging()) return;
    const engine::Point delta = touch->getLocationInView() - touchStart;
    if (isMultipleTab) {
        if (!axisDecided && (delta.x != 0.0f || delta.y != 0.0f)) {
            // The first non-zero movement decides for the whole gesture: (3, -8) locks vertically,
            // while a tie such as (5, 5) locks horizontally because the comparison is strict.
            lockVertical = std::fabs(delta.y) > std::fabs(delta.x);
            axisDecided = true;
        }
    } else {
        lockVertical = true;
    }
    // Must precede the threshold check, which then sees movement on the locked axis only: under a
    // vertical lock (40, 10) counts as (0, 10).
    limitTouchMoveToOneDirection(touch, lockVertical);
    CheckIfMovedMoreThanThreshold(touch, event);
}

void KrTableView::CheckIfMovedMoreThanThreshold(engine::Touch* touch, engine::Event* event) {
    const engine::Point delta = touch->getLocationInView() - touchStart;
    // Read before the engine's move handling, so whatever that does to the flag cannot hide the
    // first crossing. Once moved, a gesture stays moved even if the finger returns to its origin.
    const bool movedBefore = isTouchMoved();
    engine::TableView::ccTouchMoved(touch, event);
    if (movedBefore) return;
    if (std::fabs(delta.y) > s_yAxisMoveThreshold || std::fabs(delta.x) > s_xAxisMoveThreshold) {
        cancelAllUsedCellTouch(touch, event);
        setTouchMoved(true);
    } else {
        setTouchMoved(false);
    }
}

void KrTableView::cancelAllUsedCellTouch(engine::Touch* touch, engine::Event* event) {
    // A copy: a cancelled button's handler may not change the list, but the cells must not shift under the loop.
    const std::vector<engine::TableViewCell*> cells = getCellsUsed();
    for (engine::TableViewCell* c : cells) {
        if (auto* cell = dynamic_cast<KrTableViewCell*>(c)) cell->tableCellTouchCancelled(touch, event);
    }
}

bool KrTableView::isAnyUsedCellSelected() const {
    for (engine::TableViewCell* c : getCellsUsed()) {
        auto* cell = dynamic_cast<KrTableViewCell*>(c);
        if (cell && cell->isSelected()) return true;
    }
    return false;
}

void KrTableView::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Releasing first does not lose the tap: the row's container looks up the button under the
    // touch again when the end reaches it.
    cancelAllUsedCellTouch(touch, event);
    axisDecided = false;
    if (!isVisible()) {
        // Hidden during the touch: nothing is tapped or swiped, but the engine's table lets the touch go.
        engine::TableView::ccTouchEnded(touch, event);
        return;
    }
    const bool tracked = std::find(getTouches().begin(), getTouches().end(), touch) != getTouches().end();
    // A tap needs a single finger that never strayed beyond the thresholds.
    if (tracked && getTouches().size() == 1 && !isTouchMoved()) {
        if (KrTableViewCell* cell = krCellForTouch(touch)) {
            if (KrTableViewDelegate* d = krDelegate()) d->tableCellTouchEnded(touch, event, this, cell);
        }
    }
    const engine::Point delta = touch->getLocationInView() - touchStart;
    if (tracked) {
        checkForSwap(delta);
        // Comes after the tap and swipe tests, so a small jitter neither spoils a tap nor counts
        // as a swipe, yet the engine's end handling sees a moved touch.
        if (delta.x != 0.0f || delta.y != 0.0f) setTouchMoved(true);
    }
    engine::TableView::ccTouchEnded(touch, event);
}

void KrTableView::checkForSwap(const engine::Point& delta) {
    if (lockVertical || !isTouchMoved()) return;
    KrTableViewDelegate* d = krDelegate();
    if (!d) return;
    const double seconds = secondsSinceTouchStart();
    // Without a measurable time (a clock that did not move) only the distance counts.
    const double speed = seconds > 0.0 ? delta.x / seconds : 0.0;
    // Distance or speed is enough: 20 in 0.5 s is 40 a second and reports a left swap, while -60
    // in 5 s is -12 a second and reports nothing.
    if (delta.x > IS_SWAP_THRESHOLD || speed > SWAP_SPEED_THRESHOLD) {
        d->tableSwapLeft();
    } else if (delta.x < -IS_SWAP_THRESHOLD || speed < -SWAP_SPEED_THRESHOLD) {
        d->tableSwapRight();
    }
}

void KrTableView::scrollViewDidScroll(engine::ScrollView* view) {
    // The engine's table lays out the visible cells and tells its delegate (the list) already.
    engine::TableView::scrollViewDidScroll(view);
}

void KrTableView::getStartAndEndIdx(int& start, int& end) const {
    start = end = -1;
    if (getNumberOfCells() <= 0 || !getContainer()) return;
    // Negating the container's offset gives the view's lower left corner in content coordinates;
    // dividing by the scale undoes zooming, with 1 used for a zero scale.
    engine::Point offset = getContentOffset() * -1.0f;
    const float sx = getContainer()->getScaleX() != 0.0f ? getContainer()->getScaleX() : 1.0f;
    const float sy = getContainer()->getScaleY() != 0.0f ? getContainer()->getScaleY() : 1.0f;
    offset = engine::Point(offset.x / sx, offset.y / sy);
    const bool topDown = getVerticalFillOrder() == engine::TableViewVerticalFillOrder::TOP_DOWN;
    // The view's top edge holds the first row of a top-down list, its bottom edge the last.
    engine::Point first = offset, last = offset;
    // With offset y -200, view height 480 and scale 1, the view spans 200 to 680; a top-down list
    // looks up its first row at 680 and its last at 200.
    if (topDown) first.y += getViewSize().height / sy;
    else last.y += getViewSize().height / sy;
    last.x += getViewSize().width / sx;
    start = indexFromOffset(first);
    end = indexFromOffset(last);
    if (start > end) std::swap(start, end);
}
