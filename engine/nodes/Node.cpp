/*
 * Implements the scene tree: each node owns its children by reference count and points back to its
 * parent without owning it. Drawing walks down from a root, combining each node's cached local
 * transform with its parent's and sorting children only when their order has changed. Displayed
 * colour and opacity are pushed down when they change, not computed while drawing. The running
 * flag links tree and time: entering resumes a node's actions and schedules, leaving pauses them,
 * and cleanup removes them. Handlers may change the tree while it is being walked, so life cycle
 * walks use retained snapshots.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

// Both pointers are fetched once and used again in the destructor, so the scheduler and the action
// manager must outlive every node.
Node::Node()
    : scheduler(Director::getInstance()->getScheduler()), actionManager(Director::getInstance()->getActionManager()) {}

Node* Node::create() {
    auto* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

Node::~Node() {
    actionManager->removeAllActionsFromTarget(this);
    scheduler->unscheduleAllForTarget(this);
    // A child's destructor may remove other children from this node (a round layer taking its board down): the
    // list is taken over first, so such a removal finds nothing and every child is released exactly once.
    std::vector<Node*> owned;
    owned.swap(children);
    for (Node* child : owned) {
        child->parent = nullptr;
        child->release();
    }
    if (userObject) userObject->release();
}

bool Node::init() { return true; }

// --- transform ---
void Node::setPosition(const Point& p) {
    position = p;
    transformDirty = true;
}

void Node::setAnchorPoint(const Point& p) {
    if (p == anchorPoint) return;
    anchorPoint = p;
    // Kept in step here and in setContentSize, since it depends on both values: anchor (0.5, 0.5)
    // on a 200x100 node gives (100, 50).
    anchorPointInPoints = Point(contentSize.width * p.x, contentSize.height * p.y);
    transformDirty = true;
    contentSizeChanged();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor = ignore;
    transformDirty = true;
}

void Node::setContentSize(const Size& s) {
    if (s == contentSize) return;
    contentSize = s;
    anchorPointInPoints = Point(s.width * anchorPoint.x, s.height * anchorPoint.y);
    transformDirty = true;
    // Called last so that an override already sees the new size and anchor offset.
    contentSizeChanged();
}

void Node::setScale(float s) {
    scaleX = scaleY = s;
    transformDirty = true;
}

void Node::setScaleX(float s) {
    scaleX = s;
    transformDirty = true;
}

void Node::setScaleY(float s) {
    scaleY = s;
    transformDirty = true;
}

void Node::setRotation(float d) {
    rotation = d;
    transformDirty = true;
}

void Node::setRotationY(float d) {
    rotationY = d;
    transformDirty = true;
}

void Node::setSkewX(float d) {
    skewX = d;
    transformDirty = true;
}

void Node::setSkewY(float d) {
    skewY = d;
    transformDirty = true;
}

// Rebuilds the matrix only after a setter has marked it dirty. Each setter of a value used here
// must set that flag, or the node keeps drawing at its old place.
AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty) return cachedTransform;
    // A turn about the vertical axis seen head-on scales x by its cosine (180 degrees mirrors).
    float sx = scaleX;
    if (rotationY != 0.0f) {
        float c = std::cos(rotationY * kDegToRad);
        // At 90 degrees the float cosine is a tiny non-zero number; snapping it to 0 makes the
        // edge-on node exactly zero wide.
        if (std::fabs(c) < 1e-6f) c = 0.0f;
        sx *= c;
    }
    const float sy = scaleY;
    float cr = 1.0f, sr = 0.0f;
    if (rotation != 0.0f) {
        cr = std::cos(rotation * kDegToRad);
        sr = std::sin(rotation * kDegToRad);
    }
    const float tanX = skewX != 0.0f ? std::tan(skewX * kDegToRad) : 0.0f;
    const float tanY = skewY != 0.0f ? std::tan(skewY * kDegToRad) : 0.0f;
    AffineTransform t;
    // Clockwise rotation R = [cos sin; -sin cos], then skew, then scale: L = R * K * S.
    t.a = cr * sx + sr * tanY * sx;
    t.c = cr * tanX * sy + sr * sy;
    t.b = -sr * sx + cr * tanY * sx;
    t.d = -sr * tanX * sy + cr * sy;
    Point origin = position;
    // Shifting the origin by the unscaled anchor offset lets the position place the corner at
    // scale 1 and no rotation, while the pivot stays at the anchor.
    if (ignoreAnchor) origin += anchorPointInPoints;
    // Picks the translation that puts the anchor exactly on origin. Position x 10, anchor offset
    // 50 and scale 2 give tx = 10 - 100 = -90, and the anchor lands on -90 + 2 * 50 = 10.
    t.tx = origin.x - (t.a * anchorPointInPoints.x + t.c * anchorPointInPoints.y);
    t.ty = origin.y - (t.b * anchorPointInPoints.x + t.d * anchorPointInPoints.y);
    cachedTransform = t;
    transformDirty = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Goes from the node outwards, local transform first; concat is not commutative, so the order
    // matters.
    for (const Node* p = parent; p; p = p->parent) t = t.concat(p->nodeToParentTransform());
    return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorPointInPoints;
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints);
}

// Covers this node's own content size only; children that stick out do not enlarge it.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize.width, contentSize.height));
}

// --- colour and opacity ---
void Node::setOpacity(uint8_t o) {
    realOpacity = o;
    // 255 is the neutral factor, used without a parent or when the parent does not cascade.
    updateDisplayedOpacity(parent && parent->cascadeOpacity ? parent->displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow a byte, and the division truncates:
    // 128 under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity = static_cast<uint8_t>(realOpacity * parentOpacity / 255);
    if (cascadeOpacity) propagateOpacity();
}

void Node::propagateOpacity() {
    for (Node* c : children) c->updateDisplayedOpacity(displayedOpacity);
}

void Node::setColor(const Color3B& c) {
    realColor = c;
    // White is the neutral factor for colour, as 255 is for opacity.
    updateDisplayedColor(parent && parent->cascadeColor ? parent->displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& p) {
    displayedColor = Color3B(static_cast<uint8_t>(realColor.r * p.r / 255), static_cast<uint8_t>(realColor.g * p.g / 255),
                             static_cast<uint8_t>(realColor.b * p.b / 255));
    if (cascadeColor) propagateColor();
}

void Node::propagateColor() {
    for (Node* c : children) c->updateDisplayedColor(displayedColor);
}

void Node::setCascadeOpacityEnabled(bool e) {
    if (e == cascadeOpacity) return;
    cascadeOpacity = e;
    if (e) {
        propagateOpacity();
    } else {
        // Gives the children their own opacity back, since the displayed values still hold this
        // node's factor.
        for (Node* c : children) c->updateDisplayedOpacity(255);
    }
}

void Node::setCascadeColorEnabled(bool e) {
    if (e == cascadeColor) return;
    cascadeColor = e;
    if (e) {
        propagateColor();
    } else {
        for (Node* c : children) c->updateDisplayedColor(Color3B::WHITE);
    }
}

// --- tree ---
void Node::addChild(Node* child) { addChild(child, child ? child->zOrder : 0, child ? child->tag : -1); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag : -1); }

// The shorter overloads end here through a virtual call, so a subclass overriding this one sees
// their additions too. A null child, the node itself or a child that still has a parent is logged
// and left alone.
void Node::addChild(Node* child, int z, int t) {
    if (!child) {
        log("Node::addChild: child is null");
        return;
    }
    if (child == this || child->parent) {
        log("Node::addChild: child already has a parent");
        return;
    }
    child->retain();
    child->tag = t;
    insertChild(child, z);
    // The parent link and the displayed values are set before onEnter, so the child's handlers can
    // rely on them. If this node is not running, the child enters later, with this node's own
    // onEnter.
    child->parent = this;
    if (cascadeOpacity) child->updateDisplayedOpacity(displayedOpacity);
    if (cascadeColor) child->updateDisplayedColor(displayedColor);
    if (running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->zOrder = z;
    // A growing counter that breaks ties between equal z values, so later additions draw on top.
    child->arrival = nextArrival++;
    // Appending keeps the list sorted when z does not decrease (the common case); otherwise sort before the visit.
    if (!children.empty() && children.back()->zOrder > z) reorderDirty = true;
    children.push_back(child);
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child) return;
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children.begin()), doCleanup);
}

void Node::detachChild(Node* child, std::size_t /*index*/, bool doCleanup) {
    // Keeps the child alive to the end of this function, even if a handler drops other references
    // to it.
    RefPtr<Node> keep(child);
    if (running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Exit and cleanup run while the child is still linked, so its handlers can still reach the
    // parent.
    if (doCleanup) child->cleanup();
    // The exit handlers may have changed the list: find the child again.
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;
    children.erase(it);
    child->parent = nullptr;
    // Takes this node's factor out again, so a detached child shows its own opacity.
    if (cascadeOpacity) child->updateDisplayedOpacity(255);
    if (cascadeColor) child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChildByTag(int t, bool doCleanup) {
    Node* c = getChildByTag(t);
    if (!c) {
        log("Node::removeChildByTag: child not found (tag %d)", t);
        return;
    }
    removeChild(c, doCleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    std::vector<Node*> old;
    // Emptying the list first means that a handler which removes a sibling finds nothing here, and
    // the loop cannot be upset.
    old.swap(children);
    for (Node* child : old) {
        if (running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (doCleanup) child->cleanup();
        child->parent = nullptr;
        if (cascadeOpacity) child->updateDisplayedOpacity(255);
        if (cascadeColor) child->updateDisplayedColor(Color3B::WHITE);
    }
    // Released only after all handlers have run, so each pointer in old stays valid while siblings
    // are being processed.
    for (Node* child : old) child->release();
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (parent) parent->removeChild(this, doCleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent != this) return;
    child->zOrder = z;
    // A fresh arrival number moves the child behind its equals in the list: with A and B both at
    // 0, reordering A to 0 draws B first and then A.
    child->arrival = nextArrival++;
    reorderDirty = true;
}

// Goes through the parent because its list must be marked for sorting; without one, the value
// waits for addChild.
void Node::setZOrder(int z) {
    if (parent)
        parent->reorderChild(this, z);
    else
        zOrder = z;
}

Node* Node::getChildByTag(int t) const {
    for (Node* c : children)
        if (c->tag == t) return c;
    return nullptr;
}

void Node::sortAllChildren() {
    if (!reorderDirty) return;
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        return a->zOrder != b->zOrder ? a->zOrder < b->zOrder : a->arrival < b->arrival;
    });
    reorderDirty = false;
}

void Node::setUserObject(Ref* o) {
    if (o == userObject) return;
    // Retains before releasing, because the old object may hold the last other reference to the
    // new one.
    if (o) o->retain();
    if (userObject) userObject->release();
    userObject = o;
}

// --- life cycle ---
void Node::onEnter() {
    // Set before the children are walked, so a child added by a handler enters at once through
    // addChild.
    running = true;
    std::vector<Node*> snapshot(children);
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot) {
        // Skips children that a handler has removed, and those that already entered by being
        // removed and added again.
        if (c->parent == this && !c->running) c->onEnter();
    }
    for (Node* c : snapshot) c->release();
    // Resumed last, after the children have entered.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot(children);
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot)
        if (c->parent == this) c->onEnterTransitionDidFinish();
    for (Node* c : snapshot) c->release();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> snapshot(children);
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot)
        if (c->parent == this) c->onExitTransitionDidStart();
    for (Node* c : snapshot) c->release();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by their handlers is not entered into a
    // node that is leaving.
    running = false;
    std::vector<Node*> snapshot(children);
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot)
        if (c->parent == this && c->running) c->onExit();
    for (Node* c : snapshot) c->release();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> snapshot(children);
    // References are held for the whole walk, because a cleanup override may remove children.
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot) c->cleanup();
    for (Node* c : snapshot) c->release();
}

// --- drawing ---
void Node::draw(Renderer&, const AffineTransform&) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!visible) return;
    const AffineTransform world = nodeToParentTransform().concat(parentTransform);
    // Must come before the loops, which stop and resume at the first child with z >= 0 and so need
    // a sorted list.
    sortAllChildren();
    std::size_t i = 0;
    // Children at z -1, 0 and 3 draw as -1, this node, 0, 3. An index is used with the size read
    // again each time, so a child appended during a visit does not invalidate the loop as it would
    // an iterator.
    for (; i < children.size() && children[i]->zOrder < 0; ++i) children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world);
}

void Node::visit() {
    if (Renderer* r = Director::getInstance()->getRenderer()) visit(*r, AffineTransform::identity());
}

// --- actions ---
Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: action is null");
        return nullptr;
    }
    // The last argument makes the action start paused when the node is not running; onEnter
    // resumes it. The schedule calls below do the same.
    actionManager->addAction(action, this, !running);
    return action;
}

void Node::stopAllActions() { actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (!action) return;
    action->stop();
    actionManager->removeAction(action);
}

void Node::stopActionByTag(int t) { actionManager->removeActionByTag(t, this); }

Action* Node::getActionByTag(int t) const { return actionManager->getActionByTag(t, this); }

unsigned int Node::numberOfRunningActions() const { return actionManager->numberOfRunningActionsInTarget(this); }

// --- schedules ---
void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned int repeat,
                    float delay) {
    scheduler->schedule(std::move(fn), this, key, interval, repeat, delay, !running);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    scheduler->scheduleOnce(std::move(fn), this, key, delay, !running);
}

void Node::unschedule(const std::string& key) { scheduler->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler->isScheduled(key, const_cast<Node*>(this)); }

void Node::unscheduleAllSelectors() { scheduler->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare this and no reference, so the entry must be gone before the node is;
    // the destructor unschedules it. The call is virtual and reaches a subclass's update.
    scheduler->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running);
}

void Node::unscheduleUpdate() { scheduler->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
    scheduler->pauseTarget(this);
    actionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler->resumeTarget(this);
    actionManager->resumeTarget(this);
}

}  // namespace engine
