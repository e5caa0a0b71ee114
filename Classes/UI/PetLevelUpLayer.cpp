/*
 * Builds the whole celebration once in init, from the pet id and level that Player holds at that
 * moment, and afterwards only reacts to its buttons. The button handlers silence the running
 * effects and play the click before leaving; upgrade and details swap the layer for another menu
 * screen through MenuFlow, while close goes through removeLayerCallback. What the upgrade button
 * does is settled at build time: below the top level it leads to the level-up dialog, at the top
 * level it closes.
 */
#include "Classes/UI/PetLevelUpLayer.h"

#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/Actions.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
using namespace MenuWidgets;
const engine::Color3B NEXT_LEVEL_COLOR(254, 236, 50);
const engine::Color3B ABILITY_COLOR(110, 64, 30);
constexpr float PARTICLE_PERIOD = 2.35f;
}  // namespace

// Returns null if init fails. The layer comes back autoreleased, so the caller has to add it to a
// parent or retain it to keep it.
PetLevelUpLayer* PetLevelUpLayer::create() {
    auto* layer = new PetLevelUpLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PetLevelUpLayer::init() {
    if (!UILayer::init()) return false;
    // Read once: the labels and the upgrade button built below do not follow later changes in
    // Player.
    petId = Player::getInstance()->getPetLevelUpId();
    const int level = Player::getInstance()->getPetLevelById(petId);
    SoundPlayer::play(SOUND_PET_LEVEL_UP, 1, 0);
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 120));
    addChild(dim);
    engine::Node* glow = picture("game_summon_bg.png");
    addChild(glow, 1);
    LayoutUtil::layoutParentCenter(glow, 0, 20);
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(10.0f, -360.0f)));
    // The effect is optional. Without it no restart timer is scheduled, and setParticleLoop checks
    // the pointer as well.
    particles = engine::ParticleSystem::create("Particle/chongwushengji.plist");
    if (particles) {
        particles->setScale(2.0f);
        addChild(particles, 2);
        LayoutUtil::layoutParentCenter(particles, 0, 20);
        // The key has to match the one removeLayerCallback unschedules, or the timer would not be
        // stopped there.
        schedule([this](float dt) { setParticleLoop(dt); }, "levelUpParticles", PARTICLE_PERIOD);
    }
    engine::Node* title = picture("game_title_level_up.png");
    addChild(title, 3);
    LayoutUtil::layoutParentTop(title, 0, -65);
    engine::Node* big = picture(format("pet_big_%d.png", petId));
    addChild(big, 10);
    LayoutUtil::layoutParentCenter(big, 0, 20);
    engine::Node* badge = picture("game_level_up_pet.png");
    addChild(badge, 11);
    LayoutUtil::layoutParentCenter(badge, 0, 270);
    addAt(badge, label(format("%d", level), NUMBER_FONT, 1.0f), badge->getContentSize().width / 2,
          badge->getContentSize().height / 2);
    // The two relative moves cancel out (20 up, 20 down), so the badge bobs without drifting. The
    // level number is its child and moves along.
    badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.7f, engine::Point(0, 20)), engine::MoveBy::create(0.5f, engine::Point(0, -20)))));

    engine::Node* hint = panel("hint_bg.png", engine::Rect(), 480, 150);
    addChild(hint, 11);
    LayoutUtil::layoutParentCenter(hint, 0, -200);
    engine::Node* icon = picture(favouriteKindPicture(petId));
    icon->setScale(0.7f);
    addAt(hint, icon, 50, 75);
    engine::LabelBMFont* ability = label(abilityText(petId, level), BOLD_FONT, 0.6f, 560);
    ability->setColor(ABILITY_COLOR);
    addAt(hint, ability, 270, 75);

    engine::Node* closeHolder = box(80, 80);
    addAt(closeHolder, picture("game_cross.png"), 40, 40);
    closeButton = button(closeHolder, [this](engine::Ref* s) { closeCallback(s); });
    addChild(closeButton, 12);
    LayoutUtil::layoutParentRightTop(closeButton, -10, -10);
    registerMenuItem(closeButton);

    detailsButton = captionButton("game_btn_green_bg.png", engine::Rect(0, 0, 264, 111), 188, 90, text("button20"),
                                  0.8f, [this](engine::Ref* s) { detailsCallback(s); });
    addChild(detailsButton, 12);
    LayoutUtil::layoutParentCenter(detailsButton, -150, -330);
    registerMenuItem(detailsButton);
    // Captured by value in the button's handler, so caption and action cannot disagree. At the top
    // level there is also no "Lv." line, as there is no next level to announce.
    const bool top = level >= Player::MAX_PET_LEVEL;
    upgradeButton = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 188, 90,
                                  text(top ? "button12" : "button16"), 0.8f, [this, top](engine::Ref* s) {
                                      if (top) closeCallback(s);
                                      else upgradeCallback(s);
                                  });
    addChild(upgradeButton, 12);
    LayoutUtil::layoutParentCenter(upgradeButton, 150, -330);
    registerMenuItem(upgradeButton);
    if (!top) {
        engine::LabelBMFont* next = label(format("Lv.%d", level + 1), SHADOW_FONT, 0.6f);
        next->setColor(NEXT_LEVEL_COLOR);
        // 94 is half of the button's width of 188, which centres the next level under the caption.
        addAt(upgradeButton, next, 94, 18, 2);
    }
    return true;
}

// Restarts the effect from its beginning each time the timer fires, every 2.35 seconds.
void PetLevelUpLayer::setParticleLoop(float) {
    if (particles) particles->resetSystem();
}

void PetLevelUpLayer::upgradeCallback(engine::Ref*) {
    SoundPlayer::stopAllEffects();
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    MenuFlow::removeWithCreateLayer(this, MenuScreens::PET_LEVEL_UP_DIALOG);
}

void PetLevelUpLayer::detailsCallback(engine::Ref*) {
    SoundPlayer::stopAllEffects();
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    MenuFlow::removeWithCreateLayer(this, MenuScreens::PET_INTRODUCE_UNLOCK);
}

void PetLevelUpLayer::closeCallback(engine::Ref*) {
    SoundPlayer::stopAllEffects();
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    removeLayerCallback();
}

// The timer is stopped first, so no restart can fire once MenuFlow has begun to take the layer
// away.
void PetLevelUpLayer::removeLayerCallback() {
    unschedule("levelUpParticles");
    MenuFlow::removeLayer(this);
}

// Only silences the effects; the layer is not removed here, and the false is left for the caller
// to act on.
bool PetLevelUpLayer::onKeyBackClicked() {
    SoundPlayer::stopAllEffects();
    return false;
}
