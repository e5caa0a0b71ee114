/*
 * Ties input registration to the node's life in the running scene. The enable flags can be set at
 * any time, but the dispatchers are told only while the layer runs: entering registers what is
 * enabled, leaving removes it, and a change in between takes effect at once.
 */
#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

Layer::~Layer() {
    // Done whatever the flags say, so that neither dispatcher keeps a pointer to a dead layer.
    TouchDispatcher::getInstance()->removeDelegate(this);
    KeypadDispatcher::getInstance()->removeDelegate(this);
}

bool Layer::init() {
    // The position places the bottom-left corner while the pivot stays central: at (0,0) with an
    // 800x600 size, the layer turns about (400,300).
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance()->addTargetedDelegate(this, touchPriority, swallowsTouches);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled) return;
    touchEnabled = enabled;
    // Off stage the flag alone is enough, as onEnter reads it.
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        TouchDispatcher::getInstance()->removeDelegate(this);
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority) return;
    touchPriority = priority;
    if (touchEnabled && isRunning()) {
        // The priority is handed over at registration, so a new one needs a fresh registration.
        TouchDispatcher::getInstance()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled) return;
    keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        KeypadDispatcher::getInstance()->addDelegate(this);
    else
        KeypadDispatcher::getInstance()->removeDelegate(this);
}

// Declines touches by default; a subclass that wants them overrides this.
bool Layer::ccTouchBegan(Touch*, Event*) { return false; }

void Layer::onEnter() {
    if (touchEnabled) registerWithTouchDispatcher();
    Node::onEnter();
    if (keypadEnabled) KeypadDispatcher::getInstance()->addDelegate(this);
}

void Layer::onExit() {
    if (touchEnabled) TouchDispatcher::getInstance()->removeDelegate(this);
    if (keypadEnabled) KeypadDispatcher::getInstance()->removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
