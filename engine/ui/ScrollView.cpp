/*
 * Scrolls by moving a container node behind a fixed window; the container's position is the
 * offset. Touch handlers turn finger moves into offsets through setContentOffset, and when a drag
 * ends its last move becomes the speed of a per-frame glide. Once the glide slows down or passes a
 * limit, a short animation brings the content back inside. Glide and animation are scheduled
 * callbacks that write the same position, so a new touch stops both. Each of these moves is
 * reported through notifyScroll.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/renderer/ClipRegion.h"
#include "engine/renderer/DrawCommand.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {
constexpr float kDeaccelerateRate = 0.95f;
constexpr float kDeaccelerateStop = 1.0f;
constexpr float kRelocateSeconds = 0.15f;
const char* const kGlideKey = "ScrollView.glide";
const char* const kAnimKey = "ScrollView.animate";
}  // namespace

ScrollView* ScrollView::create(const Size& size, Node* c) {
    auto* v = new ScrollView();
    if (!v->initWithViewSize(size, c)) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

ScrollView::~ScrollView() { releaseTouches(); }

void ScrollView::releaseTouches() {
    for (Touch* t : touches) t->release();
    touches.clear();
}

bool ScrollView::initWithViewSize(const Size& size, Node* c) {
    if (!Layer::init()) return false;
    if (!c) {
        c = Layer::create();
        c->ignoreAnchorPointForPosition(false);
        c->setAnchorPoint(Point(0, 0));
    }
    setContainer(c);
    setViewSize(size);
    setTouchEnabled(true);
    setSwallowsTouches(false);
    return true;
}

void ScrollView::setContainer(Node* c) {
    if (!c || c == container) return;
    if (container) Node::removeChild(container, true);
    container = c;
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(Point(0, 0));
    Node::addChild(container);
}

void ScrollView::setViewSize(const Size& size) {
    viewSize = size;
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (container) {
        container->setContentSize(size);
    } else {
        Node::setContentSize(size);
    }
}

const Size& ScrollView::getContentSize() const { return container ? container->getContentSize() : Node::getContentSize(); }

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // The container becomes a child of the view itself; anything else goes inside it and scrolls
    // along.
    if (container && child != container) container->addChild(child, zOrder, tag);
    else Node::addChild(child, zOrder, tag);
}

Point ScrollView::minContainerOffset() const {
    if (!container) return Point();
    const Size& s = container->getContentSize();
    return Point(viewSize.width - s.width * container->getScaleX(), viewSize.height - s.height * container->getScaleY());
}

Point ScrollView::maxContainerOffset() const { return Point(0, 0); }

Point ScrollView::clampOffset(const Point& p) const {
    // Content smaller than the view sticks to the minimum offset (a top-down list stays at the top).
    Point lo = minContainerOffset(), hi = maxContainerOffset();
    // With a view 100 high and content 300 high, lo is -200: -250 becomes -200 and 20 becomes 0.
    // With content 60 high, lo is 40, above hi, and the outer max makes the result 40 for any p.
    return Point(std::max(std::min(p.x, hi.x), lo.x), std::max(std::min(p.y, hi.y), lo.y));
}

Point ScrollView::getContentOffset() const { return container ? container->getPosition() : Point(); }

void ScrollView::notifyScroll() {
    if (delegate) delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kRelocateSeconds);
        return;
    }
    if (!container) return;
    Point target = bounceable ? offset : clampOffset(offset);
    container->setPosition(target);
    notifyScroll();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
    if (!container) return;
    // A running glide would keep pushing the container off the animation's path.
    unschedule(kGlideKey);
    if (seconds <= 0.0f) {
        unschedule(kAnimKey);
        setContentOffset(offset, false);
        return;
    }
    animFrom = getContentOffset();
    animTo = offset;
    animDuration = seconds;
    animElapsed = 0.0f;
    schedule(
        [this](float dt) {
            animElapsed += dt;
            // Capping t at 1 makes the last frame land on animTo. From -250 to -200 in 0.15 s,
            // 0.075 s elapsed gives t = 0.5 and -225.
            float t = std::min(1.0f, animElapsed / animDuration);
            container->setPosition(animFrom + (animTo - animFrom) * t);
            notifyScroll();
            if (t >= 1.0f) unschedule(kAnimKey);
        },
        kAnimKey);
}

void ScrollView::stopScrolling() {
    unschedule(kGlideKey);
    unschedule(kAnimKey);
}

void ScrollView::relocateContainer(bool animated) {
    Point now = getContentOffset();
    Point target = clampOffset(now);
    if (target == now) return;
    if (animated) setContentOffsetInDuration(target, kRelocateSeconds);
    else setContentOffset(target, false);
}

void ScrollView::deaccelerateScrolling(float /*dt*/) {
    // A new drag takes over the position, so the glide ends here without relocating.
    if (dragging || !container) {
        unschedule(kGlideKey);
        return;
    }
    Point next = container->getPosition() + scrollDistance;
    if (!bounceable) next = clampOffset(next);
    container->setPosition(next);
    notifyScroll();
    // A first step of 20 falls to 1 or less after 59 calls (20 * 0.95^59 is about 0.97).
    scrollDistance = scrollDistance * kDeaccelerateRate;
    // With bounce off, next is already clamped, so only the fading speed ends the glide. With
    // bounce on, offset -3 plus a step of 10 gives 7, past the limit 0, and the way back starts at
    // once.
    bool outside = clampOffset(next) != next;
    if ((std::fabs(scrollDistance.x) <= kDeaccelerateStop && std::fabs(scrollDistance.y) <= kDeaccelerateStop) ||
        outside) {
        unschedule(kGlideKey);
        relocateContainer(true);
    }
}

Rect ScrollView::getViewRect() const {
    AffineTransform t = nodeToWorldTransform();
    return t.applyToRect(Rect(0, 0, viewSize.width, viewSize.height));
}

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node || !container) return false;
    Point offset = getContentOffset();
    float sx = container->getScaleX(), sy = container->getScaleY();
    // Turns the window into container coordinates, the space of its children's bounding boxes:
    // offset -200, scale 2 and view length 100 give a window from 100 to 150.
    Rect viewInContainer(-offset.x / sx, -offset.y / sy, viewSize.width / sx, viewSize.height / sy);
    return viewInContainer.intersectsRect(node->getBoundingBox());
}

bool ScrollView::ccTouchBegan(Touch* touch, Event* /*event*/) {
    if (!isVisible() || !isRunning() || !touch) return false;
    // A visible node under a hidden ancestor is not on screen, so it must not take touches.
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    // One finger at a time: a second touch is refused until the first ends or is cancelled.
    if (touches.size() >= 1 || touchMoved) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    // Held until the touch ends, is cancelled or the view is destroyed, because touches keeps the
    // raw pointer.
    touch->retain();
    touches.push_back(touch);
    touchPoint = convertToNodeSpace(touch->getLocation());
    touchMoved = false;
    dragging = true;
    scrollDistance = Point();
    stopScrolling();
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event* /*event*/) {
    if (!isVisible() || std::find(touches.begin(), touches.end(), touch) == touches.end()) return;
    if (touches.size() != 1 || !dragging) return;
    Point newPoint = convertToNodeSpace(touch->getLocation());
    Point move = newPoint - touchPoint;
    float distance = direction == ScrollViewDirection::VERTICAL     ? std::fabs(move.y)
                     : direction == ScrollViewDirection::HORIZONTAL ? std::fabs(move.x)
                                                                    : move.length();
    // touchPoint stays put below the threshold, so small moves add up: 3 and then 5 units count as
    // 8 and start the drag. In a vertical view a purely sideways move counts as 0.
    if (!touchMoved && distance < MOVE_THRESHOLD) return;
    touchMoved = true;
    touchPoint = newPoint;
    // touchPoint is already updated, so a finger that leaves the view and returns does not make
    // the content jump.
    if (!getViewRect().containsPoint(touch->getLocation())) return;
    switch (direction) {
        case ScrollViewDirection::VERTICAL: move = Point(0, move.y); break;
        case ScrollViewDirection::HORIZONTAL: move = Point(move.x, 0); break;
        case ScrollViewDirection::NONE: move = Point(); break;
        default: break;
    }
    scrollDistance = move;
    setContentOffset(getContentOffset() + move, false);
}

void ScrollView::ccTouchEnded(Touch* touch, Event* /*event*/) {
    auto it = std::find(touches.begin(), touches.end(), touch);
    if (it == touches.end()) return;
    // Must run before the touch is erased and touchMoved cleared, since it reads both. A tap
    // starts no glide. dragging has to be cleared below, or the glide would stop on its first
    // call.
    if (touches.size() == 1 && touchMoved && isVisible()) {
        schedule([this](float dt) { deaccelerateScrolling(dt); }, kGlideKey);
    }
    (*it)->release();
    touches.erase(it);
    if (touches.empty()) {
        dragging = false;
        touchMoved = false;
    }
}

void ScrollView::ccTouchCancelled(Touch* touch, Event* /*event*/) {
    auto it = std::find(touches.begin(), touches.end(), touch);
    if (it == touches.end()) return;
    (*it)->release();
    touches.erase(it);
    if (touches.empty()) {
        dragging = false;
        touchMoved = false;
        // A cancelled drag gets no glide, so an overshoot left by bouncing is pulled back here.
        relocateContainer(true);
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!clippingToBounds) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    // The clip corners need the view's own transform as well, while Layer::visit is given the
    // parent's alone.
    AffineTransform world = nodeToParentTransform().concat(parentTransform);
    ClipRegion region;
    DrawCommand shape;
    shape.kind = DrawCommand::Kind::Quad;
    shape.corners[0] = world.apply(Point(0, 0));
    shape.corners[1] = world.apply(Point(viewSize.width, 0));
    shape.corners[2] = world.apply(Point(0, viewSize.height));
    shape.corners[3] = world.apply(Point(viewSize.width, viewSize.height));
    shape.color = Color4B(255, 255, 255, 255);
    region.shapes.push_back(shape);
    renderer.pushClip(region);
    Layer::visit(renderer, parentTransform);
    renderer.popClip();
}

}  // namespace engine
