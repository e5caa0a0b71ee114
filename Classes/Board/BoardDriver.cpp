/*
 * Hosts a board outside a round and records what the board reports. The driver owns a layer for
 * the bubbles, and a callback on that layer advances the clock and, if enabled, the board's timer
 * on each frame. Boards come from load or start; fire sends a shot, and step or runUntilSettled
 * runs frames through the director. PopMatrix is a single shared instance, so matrix() first
 * checks that the board belongs to this host, and the other methods go through it.
 */
#include "Classes/Board/BoardDriver.h"

#include <algorithm>

#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardPet.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

BoardDriver::BoardDriver(engine::Node* parent) {
    layer = engine::Layer::create();
    // The driver's own reference keeps the layer valid until the destructor, whatever happens to
    // the parent.
    layer->retain();
    layer->setContentSize(engine::Size(BoardGeometry::DESIGN_WIDTH, BoardGeometry::DESIGN_HEIGHT));
    if (parent) {
        parent->addChild(layer);
    } else {
        scene = engine::Scene::create();
        scene->retain();
        scene->addChild(layer);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
            // One loop of zero length lets the director carry out the replacement before the
            // constructor returns.
            director->mainLoop(0);
        } else {
            director->runWithScene(scene);
        }
    }
    layer->schedule([this](float dt) { tick(dt); }, "boardDriverTick", 0.0f);
    auto* center = engine::NotificationCenter::getInstance();
    // Observers are registered under the layer, which lets the destructor remove both with one
    // call. They capture this, so they must not outlive the driver.
    center->addObserver(layer, [this](const engine::NotificationObject& o) { events.push_back(o.asString()); },
                        BoardEvents::GAME_EVENT);
    center->addObserver(layer, [this](const engine::NotificationObject& o) { popForth.push_back(o.asInt()); },
                        BoardEvents::POP_FORTH);
}

BoardDriver::~BoardDriver() {
    // Another driver may have put its own board in place since, and that one is left alone.
    if (PopMatrix* m = PopMatrix::getInstance(); m && m->getGameLayer() == this) m->destory();
    auto* center = engine::NotificationCenter::getInstance();
    center->removeAllObservers(layer);
    layer->unschedule("boardDriverTick");
    // Bubbles still bursting or falling would call back into this host: stop them with the layer.
    layer->removeAllChildrenWithCleanup(true);
    layer->removeFromParentAndCleanup(true);
    // Set only when the driver made its own scene; a parent passed in is not released.
    if (scene) scene->release();
    layer->release();
    // A pet that no board has taken still belongs to the driver. createBoardPet clears the pointer
    // when it hands one over, so a pet in use is not deleted here.
    delete petToUse;
}

bool BoardDriver::load(const std::string& picture, std::string* error) {
    GridModel g;
    // A picture that cannot be parsed returns before the board is touched, so the current one
    // stays.
    if (!g.fromText(picture, error)) return false;
    return load(g);
}

bool BoardDriver::load(const GridModel& g) {
    PopMatrix::createWithGrid(this, g);
    return true;
}

void BoardDriver::start() {
    // Destroys the current board whichever host it has, unlike the destructor, so that a fresh one
    // is built below.
    if (PopMatrix* m = PopMatrix::getInstance()) m->destory();
    PopMatrix::getPopMatrix(this);
}

PopMatrix* BoardDriver::matrix() const {
    PopMatrix* m = PopMatrix::getInstance();
    return m && m->getGameLayer() == this ? m : nullptr;
}

engine::Node* BoardDriver::getBoardNode() {
    return layer;
}

BoardPet* BoardDriver::createBoardPet() {
    // Handed over once: a second board gets null unless petToUse is set again.
    BoardPet* p = petToUse;
    petToUse = nullptr;
    return p;
}

void BoardDriver::playSound(int id) {
    // Recorded before the audible check, so countSound also works for a silent driver.
    sounds.push_back(id);
    if (audible) BoardHost::playSound(id);
}

void BoardDriver::setShooter(Pop_type kind) {
    PopMatrix* m = matrix();
    if (!m || !m->throwPop) return;
    Pop::convertToType(m->throwPop, kind);
    // The cell is set before updatePosition, which gets no coordinates passed in.
    m->throwPop->updateRowCol(BoardGeometry::POP_THROWABLE_ROW, BoardGeometry::POP_THROWABLE_COL);
    m->throwPop->updatePosition();
}

void BoardDriver::setNext(Pop_type kind) {
    PopMatrix* m = matrix();
    if (!m || !m->nextPop) return;
    Pop::convertToType(m->nextPop, kind);
    m->nextPop->updateRowCol(BoardGeometry::POP_THROWABLE_ROW, BoardGeometry::POP_NEXT_COL);
    m->nextPop->updatePosition();
}

void BoardDriver::fire(engine::Point target) {
    if (PopMatrix* m = matrix()) m->touch(target);
}

void BoardDriver::tick(float dt) {
    if (clockRunning) elapsedMs += dt * 1000.0f;
    // The board's step is capped and the clock is not: a frame of 0.2 seconds adds 200 ms to
    // elapsedMs but moves the board's timer by 0.05 seconds.
    if (timerEnabled)
        if (PopMatrix* m = matrix()) m->update(std::min(dt, 0.05f));
}

void BoardDriver::step(int frames, float dt) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) director->mainLoop(dt);
}

bool BoardDriver::isSettled() const {
    PopMatrix* m = matrix();
    // Pop::numDeparting is static, so bubbles leaving any board count here. Without a board of
    // this host the result is false.
    return m && m->isActionAllOver() && m->getThrowComplete() && Pop::numDeparting == 0 && !m->getShouldDropPop();
}

int BoardDriver::runUntilSettled(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before each step, so a board already at rest returns 0. The check after the loop
        // covers the last frame: with maxFrames 3 the result is 3 if the third frame settled it,
        // otherwise -1.
        if (isSettled()) return i;
        step(1);
    }
    return isSettled() ? maxFrames : -1;
}

GridModel BoardDriver::grid() const {
    PopMatrix* m = matrix();
    return m ? m->snapshot() : GridModel();
}

std::string BoardDriver::gridText() const {
    return grid().toTextTrimmed();
}

int BoardDriver::countEvent(const std::string& name) const {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

int BoardDriver::countSound(int id) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
}

void BoardDriver::actionShowClearBonus(int) {
    // Counted even when playShows is off; in that case no events are posted, and whoever waits for
    // them must get them from elsewhere.
    ++clearBonusShows;
    if (!playShows) return;
    // The drop event comes after half a second and the done event after one. Both timers belong to
    // the layer, so they end with it.
    layer->scheduleOnce([](float) {
        engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, BoardEvents::CLEAR_BONUS_DROP);
    }, 0.5f, "clearBonusDrop");
    layer->scheduleOnce([](float) {
        engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, BoardEvents::CLEAR_BONUS_DONE);
    }, 1.0f, "clearBonusDone");
}
