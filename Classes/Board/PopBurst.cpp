/*
 * Decides whether the group around a bubble bursts, then carries its bubbles through burst,
 * twinkle or coin fall to their erasure. doErasion searches twice, first to count and then to act,
 * and starts the tallies that the later burst steps use. A burst runs from actionDisapear to
 * actionDisapearDone, or in gold rush from actionDrop to dropCompleteCallBack. Bubbles leave the
 * grid during the second search, while animation and scoring follow through engine actions, so the
 * grid is ahead of the screen for a while.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Classes/Board/BoardAssets.h"
#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/BoardPet.h"
#include "Classes/Board/GroupSearch.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/PopPicture.h"
#include "Classes/Board/RandomManager.h"
#include "engine/actions/Actions.h"
#include "engine/textures/AnimationCache.h"
#include "engine/nodes/Sprite.h"
#include "framework/Utils/DebugUtils.h"

using engine::Point;

namespace {

// The label is skipped when the host or its board node is null, so callers need no check of their
// own.
void addLabel(BoardHost* host, engine::Node* label) {
    if (label && host && host->getBoardNode()) host->getBoardNode()->addChild(label, Pop::TIPS_ZORDER);
}

}  // namespace

void Pop::popDispose() {
    popDisposeDone();
}

// Dropping is allowed before doErasion runs, so the flag is already set when POP_DISPOSE_DONE goes
// out.
void Pop::popDisposeDone() {
    if (PopMatrix* m = matrix()) m->setCanDrop(true);
    doErasion();
}

void Pop::doErasion() {
    PopMatrix* m = matrix();
    if (!m) return;
    m->clearPopMark();
    // Counting pass: with dispose and push both false nothing bursts or moves. The group is
    // marked, and a magic seed can already repaint it here.
    int n = countPopToBeDisposed_BFS(false, 1, type, false);
    m->reportNumOfPopErased(n, type);
    // Both tallies must be set before the second search starts a burst: numPopDisapearing counts
    // down to the last bubble, while numPopNewlyCleared stays fixed as the divisor for the centre.
    numPopNewlyCleared = n;
    numPopDisapearing = n;
    centerDisapears = Point(0, 0);
    bool roundBusy = layer && (layer->getIsGameOver() || layer->getIsUsingToolsLeft());
    // Three is the smallest group that bursts by itself: n = 3 passes, n = 2 needs forceDispose.
    // While roundBusy holds, even a forced group is only nudged.
    if ((n > 2 || forceDispose) && !roundBusy) {
        m->clearPopMark();
        countPopToBeDisposed_BFS(true, 1, type, true);
    } else {
        actionReactToPush(this, 0, false);
        m->clearPopMark();
        countPopToBeDisposed_BFS(false, 1, type, true);
    }
    m->clearPopMark();
    // Posted once the bursting bubbles are out of the grid, but before their delayed animations
    // and scoring have finished.
    BoardEvents::postGameEvent(BoardEvents::POP_DISPOSE_DONE);
}

// Searches a snapshot from this bubble's cell and returns the group's size, or 0 without a board
// or members. With dispose the members leave the grid and burst; with push the members and the
// search's pushed bubbles are nudged. The snapshot holds kinds, not marks, so old marks do not
// steer the search.
int Pop::countPopToBeDisposed_BFS(bool dispose, int depth, Pop_type seedKind, bool push) {
    PopMatrix* m = matrix();
    if (!m) return 0;
    int range = m->throwPop ? m->throwPop->getAffectRange() : 0;
    GroupSearch::Result found = GroupSearch::search(m->snapshot(), row, col, seedKind, range, push, depth);
    if (found.members.empty()) return 0;

    // Collect the bubbles first: the grid changes as they leave it.
    struct Reached {
        Pop* pop;
        int depth;
    };
    std::vector<Reached> members, pushed;
    for (const auto& c : found.members)
        if (Pop* p = m->getPop(c.row, c.col)) members.push_back({p, c.depth});
    for (const auto& c : found.pushed)
        if (Pop* p = m->getPop(c.row, c.col)) pushed.push_back({p, c.depth});
    for (auto& r : members) r.pop->setMarked(true);
    for (auto& r : pushed) r.pop->setMarked(true);

    // A magic seed gives the group the kind of the bubble that the shot hit. The loop starts at
    // index 1, so the first member keeps its own kind.
    if (seedKind == POP_MAGIC && m->collidedPop) {
        Pop_type paint = m->collidedPop->getType();
        for (size_t i = 1; i < members.size(); ++i) {
            Pop* p = members[i].pop;
            p->changeToType(paint, false);
            if (p->popInner)
                p->popInner->runAction(engine::Sequence::create(makeAnimate("magic_effect", 0.18f),
                                                                engine::CallFunc::create([p] { p->reset(); })));
        }
    }
    // Pushed bubbles are nudged with dispose false, so they stay on the board whatever happens to
    // the members.
    for (auto& r : pushed) r.pop->actionReactToPush(m->lastJoinedPop, r.depth, false);
    for (auto& r : members) {
        if (push) {
            // actionReactToPush removes the bubble again; that second call does nothing because
            // the cell no longer holds it.
            if (dispose) m->removePopFromMatrix(r.pop);
            r.pop->actionReactToPush(m->lastJoinedPop, r.depth, dispose);
        } else if (dispose) {
            m->removePopFromMatrix(r.pop);
            // The burst spreads outwards by 0.05 s per step, so a bubble at depth 3 starts after
            // 0.15 s.
            r.pop->actionDisapear(static_cast<float>(r.depth) * 0.05f);
        }
    }
    return static_cast<int>(found.members.size());
}

void Pop::actionReactToPush(Pop* thrown, int depth, bool dispose) {
    if (!node) return;
    int sector = thrown ? thrown->throwSector : 0;
    // A sector is 36 degrees: sector 5 gives 180 degrees, so v is about (-60, 0), a push to the
    // left.
    float angle = static_cast<float>(sector * 36) * 3.1415926f / 180.0f;
    Point v = Point(std::cos(angle), std::sin(angle)) * 60.0f;
    // This comes to 0.018 * (depth + 1) seconds each way, while the offset shrinks to 60 / (depth
    // + 1): 0.018 s and 60 at depth 0, 0.054 s and 20 at depth 2.
    float e = 60.0f * 0.0005f * static_cast<float>(depth + 1) * 0.6f;
    std::vector<engine::FiniteTimeAction*> together;
    if (depth <= 2) {
        Point home = getVPosition();
        together.push_back(engine::Sequence::create(engine::MoveBy::create(e, v / static_cast<float>(depth + 1)),
                                                    engine::MoveTo::create(e, home)));
        together.push_back(engine::Sequence::create(engine::ScaleTo::create(e, 1.2f), engine::ScaleTo::create(e, 1.0f)));
    }
    if (dispose) {
        if (PopMatrix* m = matrix()) m->removePopFromMatrix(this);
        markDeparting();
        // Inside the Spawn this runs beside the nudge, so the burst waits for the depth delay but
        // not for the nudge to end.
        together.push_back(engine::CallFunc::create([this] { actionDisapear(); }));
    }
    // Beyond depth 2 without dispose there is neither a nudge nor a burst to play.
    if (together.empty()) return;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(depth) * 0.05f),
                                             engine::Spawn::create(together)));
}

void Pop::actionDisapear(float delay) {
    markDeparting();
    // The timer lives on the node, so without one the burst happens at once and the delay is
    // ignored.
    if (!node) {
        actionDisapear();
        return;
    }
    node->scheduleOnce([this](float) { actionDisapear(); }, delay, "actionDisapear");
}

void Pop::actionDisapear() {
    markDeparting();
    // Summed here and divided in actionDisapearDone: (100, 400), (160, 400) and (130, 460) add up
    // to (390, 1260), which over 3 bubbles gives (130, 420).
    centerDisapears += getPosition();
    if (popInner) popInner->setVisible(false);
    Pop_type t = getType();
    if (t <= 9 && layer) layer->addDailyTaskCounter(PopMatrix::DAILY_TASK_POP_BASE + t, 1);
    // In gold rush the bubble falls as a coin. This path returns before actionDisapearDone, so it
    // adds gold on landing instead of a bubble score.
    if (layer && layer->getisGoldRush()) {
        marked = true;
        actionDrop(RandomManager::getGlobalRandom_0_1() * 0.2f);
        return;
    }
    if (isChangable() && node) {
        std::string name = "popdisappear" + std::to_string(t);
        node->runAction(engine::Sequence::create(makeAnimate(name.c_str(), 0.8f),
                                                 engine::CallFunc::create([this] { actionDisapearDone(); })));
        return;
    }
    actionDisapearDone();
}

void Pop::actionDisapearDone() {
    PopMatrix* m = matrix();
    --numPopDisapearing;
    // Only the burst that brings the count to exactly 0 shows the round's total. A score of 2500
    // is silent, 2501 plays sound 29, 5001 sound 30 and 7501 sound 33.
    if (numPopDisapearing == 0 && m) {
        int s = m->getScoreOfRound();
        if (layer) {
            if (s >= 2501 && s <= 5000) layer->playSound(29);
            else if (s >= 5001 && s <= 7500) layer->playSound(30);
            else if (s > 7500) layer->playSound(33);
        }
        // Also keeps the division for the centre away from zero.
        if (numPopNewlyCleared > 0) {
            Point centre = centerDisapears / static_cast<float>(numPopNewlyCleared);
            if (shouldShowTotalScore(centre)) {
                addLabel(layer, DebugUtils::createPopUpLabelAtlas(std::to_string(s), BoardAssets::DIGITS_YELLOW_SMALL,
                                                                  28, 30, 1.0f, centre, 0, 0.5f));
                if (m->pet && m->pet->getBonus() > 1.0f)
                    addLabel(layer, DebugUtils::createPopUpLabelBMFont("Pet Bonus", BoardAssets::FONT_FUTURA_48, 1.0f,
                                                                       centre + Point(0, -30), 0, 0.5f));
            }
        }
    }
    if (m && layer) {
        layer->addScore(m->getScoreOfPop());
        addLabel(layer, DebugUtils::createPopUpLabelAtlas(std::to_string(m->getScoreOfPop()),
                                                          BoardAssets::DIGITS_GREEN_SMALL, 18, 20, 1.0f, getPosition(),
                                                          0, 0.5f));
    }
    // Erasing comes last because the steps above still read this bubble's layer and position.
    eraseSelf();
}

// Flood fill over the six neighbour directions, sequences 2 to 7. Marking the bubble before
// recursing is what ends the walk on loops. Marks left from an earlier pass would stop it too
// soon, so they must be cleared first.
void Pop::markNotDropedPop() {
    PopMatrix* m = matrix();
    if (!m) return;
    marked = true;
    for (int seq = 2; seq <= 7; ++seq) {
        Pop* n = m->getPopNeighbor(this, seq);
        if (n && !n->marked) n->markNotDropedPop();
    }
}

void Pop::actionDrop(float delay) {
    markDeparting();
    if (layer) {
        switch (layer->getSceneTag()) {
            case 0: layer->playSound(3); break;
            case 1: layer->playSound(4); break;
            case 2: layer->playSound(5); break;
            default: break;
        }
    }
    if (popInner) popInner->setVisible(false);
    if (!node) {
        // With nothing to animate, the coin is paid and the bubble erased at once.
        dropCompleteCallBack(nullptr);
        return;
    }
    if (engine::Animation* coin = engine::AnimationCache::getInstance()->getAnimation("coin_drop"))
        node->runAction(engine::RepeatForever::create(engine::Animate::create(coin)));
    PopPicture::addDropSparkle(node);
    Point p = node->getPosition();
    // The duration grows with height: from y = 700 it is 600 / POP_DROP_VELOCITY / 1.5 seconds.
    float fall = (p.y - 100.0f) / static_cast<float>(POP_DROP_VELOCITY) / 1.5f;
    // The final hop goes outwards from x = 307: a coin at 308 lands at 408, one at 307 lands at
    // 207.
    Point landing = p.x > 307.0f ? Point(p.x + 100, 100) : Point(p.x - 100, 100);
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::MoveBy::create(0.1f, Point(0, 60)),
        engine::EaseIn::create(engine::MoveTo::create(fall, Point(p.x, BoardGeometry::BOTTOM_BANNER)), 1.5f),
        engine::JumpTo::create(0.4f, landing, 70, 1),
        engine::CallFuncN::create([this](engine::Node* n) { dropCompleteCallBack(n); })));
}

void Pop::dropCompleteCallBack(engine::Node* n) {
    if (layer) {
        layer->addGold(1);
        addLabel(layer, DebugUtils::createPopUpLabelAtlas("1", BoardAssets::DIGITS_GREEN_SMALL, 18, 20, 1.5f,
                                                          n ? n->getPosition() : getPosition(), 0, 0.5f));
    }
    eraseSelf();
}

// Fades in and out after the delay, then bursts. The bubble flagged isLast posts doneEvent just
// before its own burst, so listeners run while it still exists. Without a target both happen at
// once.
void Pop::actionTwinkle(float delay, bool isLast, const char* doneEvent) {
    markDeparting();
    engine::Node* target = popInner ? static_cast<engine::Node*>(popInner) : static_cast<engine::Node*>(node);
    if (!target) {
        if (isLast && doneEvent) BoardEvents::postGameEvent(doneEvent);
        actionDisapear();
        return;
    }
    if (popInner) PopPicture::setFrame(popInner, BoardAssets::TWINKLE_LIGHT);
    target->setOpacity(0);
    // Only the pointer is captured, so the event name must stay valid until the fades end, as a
    // string literal does.
    const char* event = doneEvent;
    target->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeTo::create(0.2f, 255), engine::FadeTo::create(0.2f, 0),
        engine::CallFunc::create([this, isLast, event] {
            if (isLast && event) BoardEvents::postGameEvent(event);
            actionDisapear();
        })));
}
