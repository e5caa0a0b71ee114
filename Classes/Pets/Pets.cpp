/*
 * Puts the bear and the round's pet on the board, animates them, and answers what the pet adds to
 * play: the factor for its favourite pop kind and its bombs. getPets builds the shared instance on
 * first use, showInitScene then creates the nodes, and destory stops every callback, drops the
 * kept references and clears the shared pointer. Nodes held in members are retained besides being
 * children of the scene, except the pet's armature, which lives through its holder. The end of the
 * round arrives as notifications on GAME_EVENT.
 */
#include "Classes/Pets/Pets.h"

#include <cstdio>

#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/PopPicture.h"
#include "Classes/Board/Random.h"
#include "Classes/Events/GameEvents.h"
#include "Classes/Pets/PetsAnimationManager.h"
#include "Classes/Pets/PetsFactory.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameLayer.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Localization/LocalizationManager.h"

using engine::Point;

namespace {

constexpr float PET_SPEED = 0.5f;
// Used when there is no bear or its movement reports no positive duration, so the throw and fetch
// calls still return a usable time.
constexpr float FALLBACK_MOVEMENT_SECONDS = 0.4f;
const char* const SHADOW_FONT = "Images/game/fonts/Comic_Sans_MS_Shadow.fnt";
// Bones blanked on the second bear, the overlay. What remains visible there is drawn far in front
// of the pet, while the full bear stays behind it.
const char* const HIDDEN_BEAR_BONES[] = {"BearShadow", "BearEarR", "BearEarL", "BearHead",    "BearLegL", "BearLegR",
                                         "BearMouth",  "BearBody", "BearEye",  "BearEyeball", "BearArmR", "BearArmL"};

// May return null when the armature cannot be created; the code that uses either bear tests for
// that. Both bears get the same scale so that they cover each other exactly.
engine::Armature* makeBear() {
    engine::Armature* a = engine::Armature::create("Bear");
    if (a) a->setScale(0.86f);
    return a;
}

// The localized text itself serves as the printf format, so a translation of such a key must
// contain exactly one floating-point conversion. Without a text, 2 becomes "x2.0". Results longer
// than the buffer are cut off.
std::string formatted(const char* key, double value) {
    const char* format = LocalizationManager::getInstance()->getLocalizedString(key);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format && *format ? format : "x%.1f", value);
    return buffer;
}

// The pattern must take one int, the pet id: "pet_ablitity_%d_2" with 1005 looks up
// "pet_ablitity_1005_2". The key's spelling has to match the string tables.
std::string petText(const char* pattern, int petId) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, petId);
    const char* text = LocalizationManager::getInstance()->getLocalizedString(key);
    return text ? text : "";
}

}  // namespace

// Indexed by pet type, so the order must follow the Pet_type values. Kinds above 8 are shown as a
// bomb in the introduction panel instead of a picture of their own.
const int Pets::petFavorPop[FAVOR_TABLE_SIZE] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    3, 3, 2, 12, 1, 4, 5, 6, 12, 7, 8, 12, 12,
};

Pets* Pets::pets = nullptr;
// A negative kind means that no pet was set for the round, and getPets then takes the player's
// selected one.
int Pets::roundPetKind = -1;
int Pets::roundPetLevel = 1;

// Only stores the choice. It takes effect when getPets next creates an instance; one that already
// exists keeps its pet.
void Pets::setRoundPet(int kind, int l) {
    roundPetKind = kind;
    roundPetLevel = l;
}

Pets::Pets(GameLayer* layer, Pet_type t, int l) : type(t), level(l), gameLayer(layer) {
    auto* data = engine::ArmatureDataManager::getInstance();
    data->addArmatureFileInfo("Armature/Xiong.png", "Armature/Xiong.plist", "Armature/Xiong.xml");
    data->addArmatureFileInfo("Armature/GameBear.png", "Armature/GameBear.plist", "Armature/GameBear.xml");
    // The observer captures this, so it must be removed before the object goes away; destory does
    // that.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](const engine::NotificationObject& o) { notificationCallback(o); }, GameEvents::GAME_EVENT);
}

Pets::~Pets() = default;

Pets* Pets::create(GameLayer* layer, Pet_type t, int l) {
    return PetsFactory::make(layer, t, l);
}

// An existing instance is returned whatever layer is passed, so a new round needs destory first.
// Otherwise the choice goes in order: no pet in a gold rush, then the pet set for the round, then
// the player's selected one. Without an instance or a layer the result is null.
Pets* Pets::getPets(GameLayer* layer) {
    if (pets) return pets;
    if (!layer) return nullptr;
    if (layer->getisGoldRush()) {
        pets = create(layer, PET_NONE, 1);
    } else if (roundPetKind >= 0) {
        pets = create(layer, roundPetKind, roundPetLevel);
    } else {
        Player* player = Player::getInstance();
        int id = player->getRecSelectedPet();
        pets = create(layer, id - PET_ID_OFFSET, player->getPetLevelById(id));
        // An id the factory does not know gives null; the round then goes on with the bear alone.
        if (!pets) {
            engine::log("=====>unknown selected pet %d, the bear plays alone<=====", id);
            pets = create(layer, PET_NONE, 1);
        }
    }
    return pets;
}

// Asks a temporary pet for the factor of its own favourite kind. With a null layer it builds no
// scene, it never becomes the shared instance, and destory lets it go again. An unknown pet id
// gives the neutral factor 1.
float Pets::getPetPopBonusNum(int petId, int l) {
    Pets* temporary = create(nullptr, petId - PET_ID_OFFSET, l);
    if (!temporary) return 1.0f;
    float factor = temporary->getBonusForPopType(temporary->getFavorPop());
    temporary->destory();
    return factor;
}

void Pets::destory() {
    // Makes a second call harmless while the object is still referenced, as everything below must
    // run only once.
    if (destroyed) return;
    destroyed = true;
    engine::NotificationCenter::getInstance()->removeObserver(this, GameEvents::GAME_EVENT);
    if (petHolder) {
        petHolder->stopAllActions();
        petHolder->unscheduleAllSelectors();
    }
    // The panel's action sequence ends in a callback on this object, so it is stopped before the
    // frame is removed. PET_INFO_DONE is then not posted for this panel.
    if (infoFrame) {
        infoFrame->stopAllActions();
        infoFrame->removeFromParentAndCleanup(true);
        infoFrame->release();
        infoFrame = nullptr;
    }
    // Both armatures may outlive this object as children of the layer, so their callbacks to it
    // are cut first.
    if (bear) bear->getAnimation()->disconnectMovementEvent(static_cast<const void*>(this));
    if (bearOverlay) bearOverlay->getAnimation()->disconnectMovementEvent(static_cast<const void*>(this));
    // Balances the retains made in showInitScene and showComboParticle. It does not take the nodes
    // out of the scene; those still attached belong to their parent from here on.
    for (engine::Node* n : {static_cast<engine::Node*>(bear), static_cast<engine::Node*>(bearOverlay),
                            static_cast<engine::Node*>(petHolder), static_cast<engine::Node*>(comboParticle1),
                            static_cast<engine::Node*>(comboParticle2), static_cast<engine::Node*>(comboShine)})
        if (n) n->release();
    bear = bearOverlay = nullptr;
    petHolder = nullptr;
    // Only cleared, not released: this armature was never retained here.
    petArmature = nullptr;
    comboParticle1 = comboParticle2 = nullptr;
    comboShine = nullptr;
    // The comparison matters for the temporaries of getPetPopBonusNum, whose end must not clear
    // the round's pet.
    if (pets == this) pets = nullptr;
    // Has to stay last, since it may delete the object.
    release();
}

int Pets::getFavorPop() const {
    return type >= 0 && type < FAVOR_TABLE_SIZE ? petFavorPop[type] : 0;
}

// Computes the factor, reads it and sets the member back to 1, so a bonus never carries over to
// the next pop. With a favourite multiplier of 2 the favourite kind returns 2.0 and other kinds
// 1.0.
float Pets::getBonusForPopType(int kind) {
    reactToPopType(kind);
    float value = bonus;
    bonus = 1.0f;
    return value;
}

void Pets::reactToPopType(int kind) {
    bonus = kind == getFavorPop() ? static_cast<float>(favourMultiplier()) : 1.0f;
}

// Sets the charges rather than adding to them: calling it twice still gives two bombs. The next
// two requests return POP_BOMB and the third returns -1, meaning no special pop.
void Pets::prepareBomb() {
    bombCharges = 2;
}

int Pets::baseBombType() {
    if (bombCharges > 0) {
        bombCharges -= 1;
        return POP_BOMB;
    }
    return -1;
}

int Pets::getBombType() {
    return baseBombType();
}

void Pets::clearPetBomb() {
    bombCharges = 0;
}

void Pets::reactToGameStart() {
    isReadyForThrow = true;
}

void Pets::reactToWarningLine(float) {}

int Pets::getBonusNumForTool(int) {
    return 0;
}

// Without a holder the method runs at once with a time of 0, so callers must not count on a delay.
// Otherwise the call is tied to the holder, and destory cancels it by unscheduling the holder's
// selectors.
void Pets::runNextFrame(const char* key, void (Pets::*fn)(float)) {
    if (!petHolder) {
        (this->*fn)(0);
        return;
    }
    petHolder->schedule([this, fn](float dt) { (this->*fn)(dt); }, key, 0.0f, 1, 0.0f);
}

// --- the bear and the pet on the board ---

void Pets::showInitScene(Point shooter) {
    // Stored before the layer check because it is the fallback position for the combo effects and
    // the game over scene when there is no bear.
    petPosition = shooter;
    if (!gameLayer) return;
    petHolder = engine::Sprite::create();
    petHolder->retain();
    petHolder->setContentSize(engine::Size(100, 100));
    gameLayer->addChild(petHolder, GameLayer::ZORDER_PET);
    // The pet stands 150 to the right of the shooter, and its height offset depends on the type.
    // The pet is moved through this holder, so the armature itself stays centred in it.
    petHolder->setPosition(shooter + Point(150, PetsAnimationManager::petPosition(type).y));
    if (type != PET_NONE) {
        petArmature = PetsAnimationManager::getInstance()->getPetArmature(type);
        if (petArmature) {
            PetsAnimationManager::getInstance()->doActionByName(petArmature, PET_ACTION_STILL, PET_SPEED);
            petArmature->setAnchorPoint(Point(0.5f, 0.5f));
            petHolder->addChild(petArmature, GameLayer::ZORDER_PET - 1);
            LayoutUtil::layoutParentCenter(petArmature);
        }
    }
    bear = makeBear();
    bearOverlay = makeBear();
    // The overlay is a second, identical bear with most bones switched off. The extra mouth is
    // shrunk to a hundredth instead of being hidden through its display.
    if (bearOverlay) {
        for (const char* name : HIDDEN_BEAR_BONES)
            if (engine::Bone* b = bearOverlay->getBone(name)) b->changeDisplayByIndex(-1, true);
        if (engine::Bone* mouth = bearOverlay->getBone("BearMouth2")) mouth->setScale(0.01f);
    }
    for (engine::Armature* a : {bear, bearOverlay}) {
        if (!a) continue;
        a->retain();
        // The callback is registered under this as its key, the same key destory uses to
        // disconnect it.
        a->getAnimation()->setMovementEventCallFunc(
            static_cast<const void*>(this),
            [this](engine::Armature* arm, engine::MovementEventType t, const std::string& id) { animationEvent(arm, t, id); });
    }
    standStill();
    if (bear) {
        gameLayer->addChild(bear, GameLayer::ZORDER_PET);
        bear->setPosition(shooter + Point(0, 20));
    }
    if (bearOverlay) {
        gameLayer->addChild(bearOverlay, GameLayer::ZORDER_PET + 50);
        bearOverlay->setPosition(shooter + Point(0, 20));
    }
}

// Both bears get every movement in the same call, since the overlay would drift away from the body
// if only one of them moved.
void Pets::playBear(const char* movement) {
    for (engine::Armature* a : {bear, bearOverlay})
        if (a) a->getAnimation()->play(movement, -1, -1, -1, 10000);
}

float Pets::getMovementDuration(const char* movement) const {
    float d = bear ? bear->getAnimation()->getMovementDuration(movement) : 0.0f;
    return d > 0.0f ? d : FALLBACK_MOVEMENT_SECONDS;
}

// Sectors run from 0 at the right over 2 straight up to 4 at the left. No pop, or a sector outside
// that range, counts as straight up. The result is the length of the movement in seconds.
float Pets::actionThrow(Pop* shot) {
    static const char* const BY_SECTOR[5] = {"R", "upR", "up", "upL", "L"};
    int sector = shot ? shot->getThrowSector() : 2;
    if (sector < 0 || sector > 4) sector = 2;
    playBear(BY_SECTOR[sector]);
    return getMovementDuration(BY_SECTOR[sector]);
}

float Pets::actionFetch(const char* movement) {
    playBear(movement);
    return getMovementDuration(movement);
}

// Borrows the movement of a throw to the far left; animationEvent brings the bear back to rest
// afterwards.
void Pets::actionSwitchPop() {
    playBear("L");
}

void Pets::standStill() {
    playBear("still");
}

void Pets::animationEvent(engine::Armature* armature, engine::MovementEventType t, const std::string& id) {
    // Both bears report the end of a movement, but only the main one is heeded, so the return to
    // rest starts once and covers both. Movements outside the five throw directions are not
    // followed by "still" here.
    if (armature != bear || t != engine::MovementEventType::COMPLETE) return;
    if (id == "up" || id == "upL" || id == "upR" || id == "R" || id == "L") standStill();
}

void Pets::actionCheer() {
    for (engine::Armature* a : {bear, bearOverlay}) {
        if (!a) continue;
        a->runAction(engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(0.2f, Point(0, 15)),
                                                                     engine::MoveBy::create(0.2f, Point(0, -15))),
                                            2));
    }
    if (type == PET_NONE || !petHolder) return;
    petHolder->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(0.2f, Point(0, 10)),
                                                        engine::MoveBy::create(0.2f, Point(0, -10))),
                               2),
        engine::CallFunc::create([this] {
            PetsAnimationManager::getInstance()->doActionByName(petArmature, PET_ACTION_STILL, PET_SPEED);
        })));
}

void Pets::show() {
    if (petHolder) petHolder->setVisible(true);
}

void Pets::hide() {
    if (petHolder) petHolder->setVisible(false);
}

// --- wandering ---

void Pets::doActionPetMove(int pattern, int times) {
    if (!petHolder || !petArmature || times < 1) return;
    auto* mgr = PetsAnimationManager::getInstance();
    // Each call builds new actions, because one action object cannot stand at several places in a
    // sequence. A step lasts two seconds and switches the pet to walking and back to still.
    auto step = [this, mgr](float dx) {
        return engine::Sequence::create(
            engine::CallFunc::create([this, mgr] { mgr->doActionByName(petArmature, PET_ACTION_MOVE, PET_SPEED); }),
            engine::MoveBy::create(2.0f, Point(dx, 0)),
            engine::CallFunc::create([this, mgr] { mgr->doActionByName(petArmature, PET_ACTION_STILL, PET_SPEED); }));
    };
    auto left = [&] { return step(-15.0f); };
    auto right = [&] { return step(15.0f); };
    auto wait = [] { return engine::DelayTime::create(4.0f); };
    auto turn = [] { return engine::OrbitCamera::create(0, 1, 0, 0, 180, 0, 0); };
    auto turnBack = [] { return engine::OrbitCamera::create(0, 1, 0, 180, -180, 0, 0); };
    std::vector<engine::FiniteTimeAction*> steps;
    if (pattern == 0) {
        // The steps add up to zero: 30 to the left, 60 to the right, 30 to the left. The pet is
        // back at its place after each pass and can repeat the pattern without drifting. The turns
        // take no time and flip it before it walks the other way. The second pattern keeps the
        // same balance with more pauses.
        steps = {left(), left(), wait(), turn(), right(), right(), wait(), right(), right(), wait(), turnBack(),
                 left(), left(), wait()};
    } else if (pattern == 1 || pattern == 2) {
        steps = {left(), wait(), left(), wait(), turn(), right(), wait(), right(), right(), wait(), right(), wait(),
                 turnBack(), left(), left(), wait()};
    } else {
        return;
    }
    // When the passes are done, actionPetMoveOver starts another pattern, so the wandering keeps
    // itself going until the holder's actions are stopped, as actionGameOver and destory do.
    petHolder->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(steps), static_cast<unsigned>(times)),
        engine::CallFunc::create([this] { actionPetMoveOver(); })));
}

void Pets::actionPetMoveOver() {
    // A generator of its own, seeded from the clock, so the idle animation takes no numbers from
    // another Random. The draw gives pattern 0 or 1.
    Random random(engine::Clock::get().nowMillis());
    doActionPetMove(random.nextInt(2), 1);
}

// --- combo decoration ---

void Pets::showComboParticle(int combo) {
    if (!gameLayer || gameLayer->getisGoldRush() || combo <= 9) return;
    Point at = bear ? bear->getPosition() : petPosition;
    // Creates the system on first need and afterwards reuses it. One hidden by hideComboParticle
    // is shown and restarted; one already visible is left running, so a growing combo does not
    // restart it.
    auto ensure = [&](engine::ParticleSystem*& p, const char* file) {
        if (!p) {
            p = engine::ParticleSystem::create(file);
            if (!p) return;
            p->retain();
            p->setPosition(at);
            gameLayer->addChild(p, GameLayer::ZORDER_PET - 1);
        } else if (!p->isVisible()) {
            p->setVisible(true);
            p->resetSystem();
        }
    };
    ensure(comboParticle1, "Particle/comboparticle1.plist");
    if (combo > 14) ensure(comboParticle2, "Particle/comboparticle2.plist");
    if (combo > 19) {
        if (!comboShine) {
            comboShine = engine::Sprite::createWithSpriteFrameName("comboshine.png");
            if (comboShine) {
                comboShine->retain();
                comboShine->setOpacity(191);
                comboShine->setPosition(at);
                gameLayer->addChild(comboShine, GameLayer::ZORDER_PET - 5);
                // Ten degrees per half second, a full turn in 18 seconds.
                comboShine->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, -10.0f)));
            }
        } else if (!comboShine->isVisible()) {
            comboShine->setVisible(true);
        }
    }
}

// The particle systems are only hidden and stay available for the next combo. The shine is removed
// and released, and its pointer cleared, so the next long combo builds a new one.
void Pets::hideComboParticle() {
    for (engine::ParticleSystem* p : {comboParticle1, comboParticle2})
        if (p && p->isVisible()) p->setVisible(false);
    if (comboShine && comboShine->isVisible()) {
        comboShine->setVisible(false);
        comboShine->stopAllActions();
        comboShine->removeFromParentAndCleanup(true);
        comboShine->release();
        comboShine = nullptr;
    }
}

// Stops the updates of the visible systems only, which freezes them in place. resumeComboParticle
// applies the same test, so hiding or showing them in between changes which ones it restarts.
void Pets::pauseComboParticle() {
    for (engine::ParticleSystem* p : {comboParticle1, comboParticle2})
        if (p && p->isVisible()) p->unscheduleUpdate();
}

void Pets::resumeComboParticle() {
    for (engine::ParticleSystem* p : {comboParticle1, comboParticle2})
        if (p && p->isVisible()) p->scheduleUpdate();
}

// --- the introduction panel ---

void Pets::actionShowPetInfo() {
    // Also used when no panel can be shown, so PET_INFO_DONE is posted then as well and a listener
    // waiting for it can go on.
    auto post = [] {
        engine::NotificationCenter::getInstance()->postNotification(GameEvents::GAME_EVENT, GameEvents::PET_INFO_DONE);
    };
    engine::Layer* container = gameLayer ? gameLayer->getContainerLayer() : nullptr;
    engine::Sprite* frame = type == PET_NONE || !container ? nullptr
                                                           : engine::Sprite::createWithSpriteFrameName("pet_info_frame.png");
    if (!frame) {
        post();
        return;
    }
    const float s = gameLayer->getActionSpeedScale();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float w = frame->getContentSize().width;
    // Half the window plus half the frame puts the panel just beyond the right edge. With a window
    // of 640 and a frame of 400 that is 320 + 200 = 520 from the centre.
    const float shift = win.width * 0.5f + w * 0.5f;
    container->addChild(frame, GameLayer::ZORDER_TIPS);
    LayoutUtil::layoutParentCenter(frame, shift, 0);
    infoFrame = frame;
    // Retained so that destory can still find and stop the panel if the round ends while it is
    // moving.
    infoFrame->retain();

    engine::Sprite* holder = engine::Sprite::create();
    holder->setContentSize(engine::Size(100, 100));
    frame->addChild(holder);
    LayoutUtil::layoutParentRight(holder, -40, 0);
    if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("game_daily_bonus_bg.png")) {
        glow->setScale(1.4f);
        glow->setOpacity(200);
        holder->addChild(glow);
        LayoutUtil::layoutParentCenter(glow);
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.25f, 30.0f)));
    }
    if (engine::Armature* a = PetsAnimationManager::getInstance()->getPetArmature(type)) {
        PetsAnimationManager::getInstance()->doActionByName(a, PET_ACTION_STILL, PET_SPEED);
        holder->addChild(a);
        LayoutUtil::layoutParentCenter(a);
    }

    const int favour = getFavorPop();
    engine::Sprite* icon = PopPicture::makeSprite(PopPicture::pictureTable(0));
    if (icon) {
        const char* inner = favour > 8 ? "bomb.png" : PopPicture::pictureTable(favour);
        if (engine::Sprite* picture = PopPicture::makeSprite(inner)) {
            icon->addChild(picture);
            LayoutUtil::layoutParentCenter(picture);
        }
        // The base picture carries the bomb as its child and sets the place in the panel, so it is
        // made transparent rather than left out.
        if (favour > 8) icon->setOpacity(0);
        frame->addChild(icon);
    }
    engine::LabelBMFont* factor =
        engine::LabelBMFont::create(formatted("title08", static_cast<double>(getBonusForPopType(favour))), SHADOW_FONT);
    if (factor) {
        factor->setScale(0.8f);
        frame->addChild(factor);
    }
    const int id = type + PET_ID_OFFSET;
    float iconY = 35, textY = -25;
    // Depends on the order of the Pet_type values: types from PET_COW on show a second line, and
    // types from PET_SEAL on a third one, but only at the top level. Up to PET_OWL the icon row
    // stands alone and is centred; with three lines the upper two move up by 10 to make room.
    bool ability2 = type >= PET_COW, ability3 = type >= PET_SEAL && isTopLevel();
    if (type <= PET_OWL) iconY = 0;
    if (ability3) {
        iconY = 45;
        textY = -15;
    }
    if (icon) LayoutUtil::layoutParentLeft(icon, 25, iconY);
    if (factor) LayoutUtil::layoutParentLeft(factor, 100, iconY);
    if (ability2)
        if (auto* t = engine::LabelBMFont::create(petText("pet_ablitity_%d_2", id), SHADOW_FONT, 300)) {
            t->setScale(0.6f);
            frame->addChild(t);
            LayoutUtil::layoutParentLeft(t, 35, textY);
        }
    if (ability3)
        if (auto* t = engine::LabelBMFont::create(petText("pet_ablitity_%d_3", id), SHADOW_FONT, 300)) {
            t->setScale(0.6f);
            frame->addChild(t);
            LayoutUtil::layoutParentLeft(t, 35, -55);
        }

    // Two equal moves take the panel from the right to the centre and out at the left. At s = 1
    // that is 0.5 seconds in, 1.5 at rest, 0.5 out and 0.5 of pause, three seconds in all; s
    // scales every part.
    frame->runAction(engine::Sequence::create(
        engine::MoveBy::create(s * 0.5f, Point(-shift, 0)), engine::DelayTime::create(s * 1.5f),
        engine::MoveBy::create(s * 0.5f, Point(-shift, 0)), engine::DelayTime::create(s * 0.5f),
        engine::CallFuncN::create([this](engine::Node* n) { actionShowPetInfoDone(n); })));
}

void Pets::actionShowPetInfoDone(engine::Node* frame) {
    if (frame) frame->removeFromParentAndCleanup(true);
    // The reference held here keeps the frame alive through its removal from the scene; it is
    // given up only when the frame is still the one on record.
    if (infoFrame == frame && infoFrame) {
        infoFrame->release();
        infoFrame = nullptr;
    }
    engine::NotificationCenter::getInstance()->postNotification(GameEvents::GAME_EVENT, GameEvents::PET_INFO_DONE);
}

// --- the end of the round ---

void Pets::actionGameOver() {
    if (!gameLayer) return;
    Point at = bear ? bear->getPosition() : petPosition;
    // The playing bears are hidden, not removed, and a different armature with the "sad" movement
    // takes their place at half speed.
    if (bear) bear->setVisible(false);
    if (bearOverlay) bearOverlay->setVisible(false);
    if (engine::Armature* sad = engine::Armature::create("gamebear")) {
        sad->setScale(0.8f);
        sad->getAnimation()->play("sad");
        sad->getAnimation()->setAnimationScale(PET_SPEED);
        gameLayer->addChild(sad, GameLayer::ZORDER_POP + 10);
        sad->setPosition(at);
    }
    if (type == PET_NONE || !petHolder) return;
    // Stopping the actions ends the wandering, whose last step would otherwise start a new
    // pattern. A second armature in a new holder then plays the failure movement at the spot the
    // pet had reached.
    petHolder->stopAllActions();
    petHolder->setVisible(false);
    engine::Sprite* holder = engine::Sprite::create();
    holder->setContentSize(engine::Size(100, 100));
    gameLayer->addChild(holder, GameLayer::ZORDER_PET - 1);
    holder->setPosition(petHolder->getPosition());
    if (engine::Armature* a = PetsAnimationManager::getInstance()->getPetArmature(type)) {
        PetsAnimationManager::getInstance()->doActionByName(a, PET_ACTION_FAILURE, PET_SPEED);
        a->setAnchorPoint(Point(0.5f, 0.5f));
        holder->addChild(a, GameLayer::ZORDER_PET - 1);
        LayoutUtil::layoutParentCenter(a);
    }
}

// Three events of the round's end are told apart: WILL_GAME_OVER calls the pet's own reaction,
// END_GAME shows the sad scene, and GAME_OVER is passed over on purpose. Payloads that are not
// strings are ignored.
void Pets::notificationCallback(const engine::NotificationObject& obj) {
    if (!obj.isString()) return;
    const std::string& e = obj.asString();
    if (e == GameEvents::GAME_OVER) return;
    if (e == GameEvents::WILL_GAME_OVER) {
        reactToGameOver();
    } else if (e == GameEvents::END_GAME) {
        actionGameOver();
    }
}

// Prepared bombs go first and leave the combo mark alone. After that every fourth combo grants
// extraKind once, and the caller keeps comboMark between calls. At combo 4 with mark 0 the mark
// becomes 4 and the kind is returned; asking again at 4 gives -1; at 5 the mark goes back to 0,
// and 8 grants it again.
int Pets::comboBombType(int& comboMark, int extraKind) {
    if (bombCharges > 0) {
        bombCharges -= 1;
        return POP_BOMB;
    }
    PopMatrix* m = PopMatrix::getInstance();
    // Without a board the combo counts as 0, which grants nothing.
    int c = m ? m->getNumComboErase() : 0;
    if (c % 4 != 0) {
        comboMark = 0;
        return -1;
    }
    if (c == 0 || c == comboMark) return -1;
    if (c > comboMark) {
        comboMark = c;
        return extraKind;
    }
    return -1;
}
