/*
 * Creates bubbles, keeps their pictures in step with their kind and cell, and takes them off the
 * board. Creation resolves the requested kind, has PopFactory build the object and hands it to
 * add2Layer, which draws it and passes ownership to the sprite. Kind changes go through
 * changeToType to disguiseToType, which builds the sprite the first time and later changes its
 * picture. Places are computed from row, column and the matrix's row alignments, so those must be
 * current before updatePosition is called.
 */
#include "Classes/Board/Pop.h"

#include "Classes/Board/BoardHost.h"
#include "Classes/Board/BoardLog.h"
#include "Classes/Board/BoardPet.h"
#include "Classes/Board/PopFactory.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/PopPicture.h"
#include "Classes/Board/RandomManager.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Animation.h"
#include "engine/textures/AnimationCache.h"

using engine::Point;

int Pop::numPopNewlyCleared = 0;
int Pop::numPopDisapearing = 0;
Point Pop::centerDisapears;
int Pop::numDeparting = 0;

Pop::Pop(Pop_type t, int r, int c) : row(r), col(c), type(t) {}

// The centre is stored without a retain, so it must outlive the candidate.
Pop::Pop(Pop* centrePop, int r, int c, int s) : row(r), col(c), seq(s), type(POP_NONE), centre(centrePop) {}

Pop::~Pop() {
    BOARD_LOG("=====>pop be destroy and end schedule<=====");
    // markDeparting counts a bubble at most once, so one decrement here balances it.
    if (departing) --numDeparting;
}

PopMatrix* Pop::matrix() const {
    return PopMatrix::getInstance();
}

Pop* Pop::createASinglePop(BoardHost* layer, Pop_type t, int row, int col, bool noGold) {
    float elapsed = layer ? layer->getTimeElapsed() : 0.0f;
    bool byTime = layer ? layer->getTestDiff() : true;
    PopMatrix* m = PopMatrix::getInstance();
    // A gold rush overrides the requested kind, even a fixed one.
    if (layer && layer->getisGoldRush()) {
        t = RandomManager::getGoldRushPop();
    } else if (t == POP_RANDOM_THROW) {
        if (byTime && m && !m->missionClearPops.empty()) {
            // Waiting kinds are used up from the back, before any random draw.
            t = m->missionClearPops.back();
            m->missionClearPops.pop_back();
        } else if (byTime) {
            t = RandomManager::getThrowUpPopByTime(elapsed);
        } else {
            t = RandomManager::getThrowUpPopNextInt(8);
        }
    } else if (t == POP_RANDOM_LINE) {
        if (!noGold && RandomManager::getGlobalRandom_0_1() < PROBABILITY_POP_GOLD) {
            t = POP_GOLD;
        } else if (RandomManager::getGlobalRandom_0_1() < PROBABILITY_POP_SPELL) {
            t = POP_SPELL;
        } else {
            t = byTime ? RandomManager::getOnlinePopByTime(elapsed) : RandomManager::getOnLinePopNextInt(8);
        }
    }
    Pop* pop = PopFactory::make(t, row, col);
    if (t == POP_SPELL) {
        int colour = byTime ? RandomManager::getThrowUpPopByTime(elapsed) : RandomManager::getThrowUpPopNextInt(8);
        // The colour must be set before add2Layer, which draws the bubble by what getType reports.
        pop->setSpellColour(colour);
    }
    pop->add2Layer(layer);
    return pop;
}

void Pop::add2Layer(BoardHost* host) {
    layer = host;
    // Forced because the kind is already equal to type; unforced, the call would do nothing and no
    // sprite would be made.
    changeToType(type, true);
    if (node && layer && layer->getBoardNode()) {
        layer->getBoardNode()->addChild(node, POP_ZORDER);
        // From here on the sprite owns the bubble: it lives as long as its picture does.
        node->setUserObject(this);
        // Gives up the reference held since creation. Without a board node this is skipped and the
        // reference remains.
        release();
    }
    updatePosition();
    if (popInner && node) {
        engine::Size s = node->getContentSize();
        popInner->setPosition(Point(s.width / 2, s.height / 2));
    }
}

void Pop::changeToType(Pop_type t, bool force) {
    if (t != type || force) {
        type = t;
        disguiseToType(t, force);
    }
}

void Pop::changeToType(Pop_type t, float delay) {
    newType = t;
    if (!node) {
        changeToType(newType, false);
        return;
    }
    // The timer reads newType when it fires, so a value set in the meantime wins. It runs on the
    // sprite and is cancelled by eraseSelf.
    node->scheduleOnce([this](float) { changeToType(newType, false); }, delay, "changeToType");
}

void Pop::reset() {
    changeToType(type, true);
}

void Pop::disguiseToType(Pop_type t, bool /*force*/) {
    const char* name = PopPicture::frameNameForKind(t, getType(), matrix() && matrix()->pet ? matrix()->pet->getType()
                                                                                           : BoardPet::PET_NONE);
    if (!node) {
        node = PopPicture::makeSprite(name);
        node->setContentSize(engine::Size(BoardGeometry::POP_NODE_SIZE, BoardGeometry::POP_NODE_SIZE));
        node->setAnchorPoint(Point(0.5f, 0.5f));
        popInner = PopPicture::makeOverlay();
        node->addChild(popInner, POP_ZORDER);
    } else if (name) {
        PopPicture::setFrame(node, name);
    }
    PopPicture::drawFallback(node, getType());
    if (popInner) {
        // The overlay's action is stopped first, or it would go on changing the overlay after the
        // reset.
        popInner->stopActionByTag(OVERLAY_ACTION_TAG);
        PopPicture::resetOverlay(popInner);
    }
    show();
}

void Pop::show() {}

void Pop::convertToType(Pop*& ref, Pop_type t) {
    if (!ref || ref->getType() == t) return;
    // Between plain colours the object survives, so other pointers to it stay good. Other changes
    // may need a different class and therefore a new bubble.
    if (ref->getType() <= 8 && t <= 8) {
        ref->changeToType(t, false);
        return;
    }
    Pop* old = ref;
    Pop* created = createASinglePop(old->layer, t, old->row, old->col, false);
    created->isThrowPop = old->isThrowPop;
    ref = created;
    PopMatrix* m = PopMatrix::getInstance();
    // The new bubble enters the grid only if the old one really held that cell; a shooter's bubble
    // does not.
    if (m && m->getPop(old->row, old->col) == old) m->insertPop(created);
    // Erased last, since its row, column and layer are read above and ref must already point to
    // the new bubble.
    old->eraseSelf();
}

Point Pop::getPositionOfRowCol(int r, int c) {
    PopMatrix* m = PopMatrix::getInstance();
    int align = m && r >= 0 && r < BoardGeometry::ROW_ALIGN_COUNT ? m->rowAlign[r] : BoardGeometry::ROW_ALIGN_RIGHT;
    return BoardGeometry::cellCorner(r, c, align, PopMatrix::OCCLUDER_LENGTH);
}

// Gives the cell's centre, 25 units right of and below the corner that getPositionOfRowCol
// returns. A row outside the alignment table counts as right-aligned.
Point Pop::convertRowColToPosition(int r, int c) const {
    PopMatrix* m = matrix();
    int align = m && r >= 0 && r < BoardGeometry::ROW_ALIGN_COUNT ? m->rowAlign[r] : BoardGeometry::ROW_ALIGN_RIGHT;
    return BoardGeometry::cellCentre(r, c, align, PopMatrix::OCCLUDER_LENGTH);
}

Point Pop::getVPosition() const {
    return convertRowColToPosition(row, col);
}

void Pop::updatePosition() {
    if (node) node->setPosition(getVPosition());
}

Point Pop::getPosition() const {
    // While an action moves the sprite this differs from the cell's place; a bubble without a
    // picture answers with its cell's centre.
    return node ? node->getPosition() : getVPosition();
}

engine::Size Pop::getContentSize() const {
    return node ? node->getContentSize() : engine::Size(BoardGeometry::POP_NODE_SIZE, BoardGeometry::POP_NODE_SIZE);
}

void Pop::setPosition(Point p) {
    if (node) node->setPosition(p);
}

void Pop::runAction(engine::FiniteTimeAction* action) {
    if (node && action) node->runAction(action);
}

void Pop::hideSelf() {
    if (node) node->setVisible(false);
    if (popInner) popInner->setVisible(false);
}

void Pop::eraseSelf() {
    // A second call must not give up a reference again.
    if (erased) return;
    erased = true;
    // Nothing of the board may keep pointing at a bubble that is going away (the shooter's bomb once it burst).
    if (PopMatrix* m = PopMatrix::getInstance()) m->forgetPop(this);
    if (!node) {
        release();
        return;
    }
    // The sprite may be running the action that called us: keep it (and so the bubble) until the frame ends.
    node->retain();
    node->autorelease();
    node->stopAllActions();
    // Scheduled callbacks capture this bubble, so they must not outlast it.
    node->unscheduleAllSelectors();
    node->removeFromParentAndCleanup(true);
}

void Pop::markDeparting() {
    if (!departing) {
        departing = true;
        ++numDeparting;
    }
}

engine::FiniteTimeAction* Pop::makeAnimate(const char* name, float fallbackSeconds) const {
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name);
    if (animation) return engine::Animate::create(animation);
    // A missing animation still yields an action of finite length, so a sequence built on it keeps
    // going.
    return engine::DelayTime::create(fallbackSeconds);
}

bool Pop::shouldShowTotalScore(Point centre) {
    // With y upward this holds above the top edge of row 13, at about y = 283 with the normal
    // 88-unit band.
    return centre.y > getPositionOfRowCol(13, 0).y;
}

void Pop::actionGameOver() {
    Pop_type t = getType();
    if (t >= 1 && t <= 8 && node) {
        // Kind 3 plays "popcrush3"; kinds outside 1 to 8 keep their picture.
        std::string name = "popcrush" + std::to_string(t);
        node->runAction(makeAnimate(name.c_str(), 0.5f));
    }
}

void Pop::actionGameRestart() {
    Pop_type t = getType();
    // Puts the kind's normal picture back in place of the crushed one.
    if (t >= 1 && t <= 9 && node) PopPicture::setFrame(node, PopPicture::pictureTable(t));
}
