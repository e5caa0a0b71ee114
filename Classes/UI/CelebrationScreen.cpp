/*
 * Supplies the shared parts of a celebration: backdrop, animated bear and close button. The
 * functions keep no state; each adds its nodes to the layer it is given and places them relative
 * to the centre. Backdrop and bear have fixed z orders, so what covers what does not depend on the
 * order of the calls.
 */
#include "Classes/UI/CelebrationScreen.h"

#include "Classes/UI/OverlayKit.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/textures/TextureCache.h"
#include "framework/Layer/Layer.h"
#include "framework/Layout/LayoutUtil.h"

namespace CelebrationScreen {

void addBackdrop(Layer* layer, float ringUp, float particlesUp) {
    engine::Node* background = OverlayKit::image(layer, "Images/plist/UI/game_level_up_bg.jpg");
    layer->addChild(background);
    LayoutUtil::layoutParentCenter(background);
    engine::Node* ring = OverlayKit::picture("game_summon_bg.png");
    layer->addChild(ring, 1);
    LayoutUtil::layoutParentCenter(ring, 0, ringUp);
    // One turn of -360 degrees takes 10 seconds, or 36 degrees a second. It ends at the angle
    // where it began, so the repetition shows no jump.
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(10.0f, -360.0f)));
    // The effect is optional: if it cannot be created the backdrop goes without it, and if only
    // the image fails to load the particles keep the texture they have.
    if (engine::ParticleSystem* p = engine::ParticleSystem::create("Particle/chaoyuehaoyou.plist")) {
        if (engine::Texture2D* t = engine::TextureCache::getInstance()->addImage("Particle/chaoyuehaoyou.png"))
            p->setTexture(t);
        layer->addChild(p, 1);
        LayoutUtil::layoutParentCenter(p, 0, particlesUp);
    }
}

void addBear(Layer* layer, const char* movement, float dx, float dy) {
    // The armature's data has to be registered before create can find "uibear" by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("Armature/UIBear.png", "Armature/UIBear.plist",
                                                                    "Armature/UIBear.xml");
    engine::Armature* bear = engine::Armature::create("uibear");
    if (!bear) return;
    bear->setScale(1.3f);
    layer->addChild(bear, 3);
    LayoutUtil::layoutParentCenter(bear, dx, dy);
    bear->getAnimation()->setSpeedScale(0.5f);
    bear->getAnimation()->play(movement);
}

ScaleMenuItemSprite* addCloseButton(Layer* layer, std::function<void()> onClose) {
    engine::Node* face = OverlayKit::stretched("game_btn_red_bg.png", engine::Size(188, 90));
    engine::Node* caption = OverlayKit::label(OverlayKit::localized("button12"), OverlayKit::FONT_SHADOW);
    face->addChild(caption);
    LayoutUtil::layoutParentCenter(caption, 0, 5);
    ScaleMenuItemSprite* button = OverlayKit::button(layer, face, std::move(onClose), 4);
    // The button may be null, and callers get that null back, so they have to check it too.
    if (button) LayoutUtil::layoutParentCenter(button, 0, -350);
    return button;
}

}  // namespace CelebrationScreen
