/*
 * Plays a pet bomb's ride onto the board and its blast. actionReadyForThrow puts the pet's
 * likeness on the bubble's node and jumps it to a fixed landing point. actionDisapear later picks
 * the blast by the round's pet: a frame animation on the node or, for the panda, extra sprites on
 * the board. actionBombBegin hides the likeness as the blast starts, and the blast paths meet
 * again in actionDisapearDone.
 */
#include "Classes/Board/Special/PopBomb.h"

#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/BoardPet.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Pets/PetsAnimationManager.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

using engine::Point;

namespace {

constexpr int SOUND_BOMB = 14;
constexpr int DAILY_TASK_BOMB = 3009;
constexpr float PET_SPEED = 0.5f;
const Point BOMB_LANDING(317, 132);

}  // namespace

// Other types, such as the one PopClearAll passes in, match none of these tests and keep the
// affectRange they got from Pop.
PopBomb::PopBomb(Pop_type t, int r, int c) : Pop(t, r, c) {
    if (t == POP_BOMB_SMALL) affectRange = 1;
    if (t == POP_BOMB) affectRange = BOMB_EXPLODE_RANGE;
    if (t == POP_BOMB_LARGE) affectRange = 3;
}

// Reads the pet from the board's matrix, while actionReadyForThrow asks Pets::pets. Without a
// matrix or pet the plain explosion is chosen.
int PopBomb::petKind() const {
    PopMatrix* m = matrix();
    return m && m->pet ? m->pet->getType() : BoardPet::PET_NONE;
}

void PopBomb::popDispose() {
    forceDispose = true;
    popDisposeDone();
}

void PopBomb::show() {
    if (popInner) popInner->setVisible(false);
    if (node && getRawType() == POP_BOMB_SMALL) node->setScale(0.7f);
}

void PopBomb::actionDisapear() {
    markDeparting();
    if (layer) layer->playSound(SOUND_BOMB);
    centerDisapears += getPosition();
    if (popInner) popInner->setVisible(false);
    if (layer) layer->addDailyTaskCounter(DAILY_TASK_BOMB, 1);
    // The panda's blast calls actionBombBegin itself, so this branch returns before the call
    // below; otherwise the blast would begin twice.
    if (petKind() == PET_PANDA) {
        bigBombEffectStart();
        return;
    }
    actionBombBegin();
    if (!node) {
        actionDisapearDone();
        return;
    }
    const char* animation = petKind() == PET_LION ? "threepetbomb_explode" : "bomb_explode";
    node->runAction(engine::Sequence::create(makeAnimate(animation, 0.64f),
                                             engine::CallFunc::create([this] { actionDisapearDone(); })));
}

// Meant to be reached once per bomb, since each call posts THROW_COMPLETE and then runs Pop's own
// completion.
void PopBomb::actionDisapearDone() {
    engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, BoardEvents::THROW_COMPLETE);
    Pop::actionDisapearDone();
}

void PopBomb::actionBombBegin() {
    int kind = petKind();
    if (kind != BoardPet::PET_NONE && petLikeness) petLikeness->setVisible(false);
    if (kind == PET_PANDA && layer) layer->actionShowBigPetBombBg();
}

// The background sprite is the clock of this blast: it grows for 0.4 s, shrinks for 0.3 s, and its
// last action ends the bubble. Without its picture the node waits the same 0.7 s instead. Without
// a board or node, begin and end run at once.
void PopBomb::bigBombEffectStart() {
    engine::Node* board = layer ? layer->getBoardNode() : nullptr;
    if (!board || !node) {
        actionBombBegin();
        actionDisapearDone();
        return;
    }
    Point p = getVPosition();
    // Builds a new action for each sprite, since one action object cannot drive two nodes.
    auto spin = [] { return engine::RepeatForever::create(engine::RotateBy::create(0.1f, 5.0f)); };
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("bigbombbg.png")) {
        bg->setScale(0.2f);
        bg->setPosition(p);
        board->addChild(bg, 13);
        bg->runAction(spin());
        bg->runAction(engine::Sequence::create(
            engine::CallFunc::create([this] { actionBombBegin(); }),
            engine::Spawn::create(engine::FadeTo::create(0.4f, 230), engine::ScaleTo::create(0.4f, 1.5f)),
            engine::Spawn::create(engine::FadeTo::create(0.3f, 0), engine::ScaleTo::create(0.3f, 0.2f)),
            engine::CallFuncN::create([this](engine::Node* n) { hideBigBombSprite(n); })));
    } else {
        // Without the picture the blast still has to end.
        node->runAction(engine::Sequence::create(engine::CallFunc::create([this] { actionBombBegin(); }),
                                                 engine::DelayTime::create(0.7f),
                                                 engine::CallFunc::create([this] { actionDisapearDone(); })));
    }
    if (engine::Sprite* shine = engine::Sprite::createWithSpriteFrameName("bigbombframe.png")) {
        shine->setScale(0.2f);
        shine->setPosition(p);
        board->addChild(shine, 12);
        shine->runAction(spin());
        // Lasts as long as the background but removes only its own sprite; ending the bubble here
        // too would post THROW_COMPLETE twice.
        shine->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeTo::create(0.4f, 200), engine::ScaleTo::create(0.4f, 1.5f)),
            engine::Spawn::create(engine::FadeTo::create(0.3f, 0), engine::ScaleTo::create(0.3f, 0.2f)),
            engine::CallFuncN::create([this](engine::Node* n) { hideBigBombShine(n); })));
    }
    if (engine::ParticleSystem* blast = engine::ParticleSystem::create("Particle/bigbomb.plist")) {
        blast->setPosition(p);
        blast->setScale(1.5f);
        blast->setAutoRemoveOnFinish(true);
        board->addChild(blast, 11);
    }
    node->runAction(makeAnimate("bomb_explode", 0.64f));
}

// After actionDisapearDone only the argument is used, no field of the bubble. Removal with cleanup
// also stops the endless spin.
void PopBomb::hideBigBombSprite(engine::Node* n) {
    actionDisapearDone();
    if (n) {
        n->setVisible(false);
        n->removeFromParentAndCleanup(true);
    }
}

void PopBomb::hideBigBombShine(engine::Node* n) {
    if (n) {
        n->setVisible(false);
        n->removeFromParentAndCleanup(true);
    }
}

// The node waits hidden 200 units to the right of the pet: a pet at (100, 150) puts it at (300,
// 150). After the delay one callback hides the pet and shows the node, so the likeness takes over,
// and the jump lasts as long as the pet's "R" movement. Without a pet or node, Pop's own way of
// getting ready is used.
void PopBomb::actionReadyForThrow(float delay) {
    Pets* pet = Pets::pets;
    if (!pet || pet->getType() == PET_NONE || !node) {
        Pop::actionReadyForThrow(delay);
        return;
    }
    float d = pet->getMovementDuration("R");
    Point from = pet->getPetHolder() ? pet->getPetHolder()->getPosition() : pet->getPetPosition();
    node->setPosition(from + Point(200, 0));
    node->setVisible(false);
    if (engine::Armature* likeness = PetsAnimationManager::getInstance()->getPetArmature(pet->getType())) {
        likeness->setAnchorPoint(Point(0.5f, 0.5f));
        node->addChild(likeness);
        PetsAnimationManager::getInstance()->doActionByName(likeness, PET_ACTION_BOMB, PET_SPEED);
        engine::Size s = node->getContentSize();
        Point offset = PetsAnimationManager::bombPosition(pet->getType()) * node->getScale();
        likeness->setPosition(Point(s.width / 2, s.height / 2) + offset);
        petLikeness = likeness;
    }
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFunc::create([this] { actionPetReadyForJump(); }),
                                             engine::JumpTo::create(d, BOMB_LANDING, 50, 1),
                                             engine::CallFunc::create([this] { actionPetJumpDone(); }),
                                             engine::CallFunc::create([this] { actionReadyForThrowDone(); })));
    // Called as soon as the sequence is queued, not when the jump starts or ends.
    actionJumpToBearBegin();
}

void PopBomb::actionPetReadyForJump() {
    if (Pets* pet = Pets::pets) pet->hide();
    if (node) node->setVisible(true);
}
