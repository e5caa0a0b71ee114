#pragma once

#include "framework/Layer/UILayer.h"

class ScaleMenuItemSprite;
namespace engine {
class ParticleSystem;
}

// The celebration after a pet level-up (menu screen 31), for Player::getPetLevelUpId(): the pet, its new level and
// ability, and buttons to its details, to the next level-up or back.
class PetLevelUpLayer : public UILayer {
public:
    static PetLevelUpLayer* create();
    bool init() override;
    bool onKeyBackClicked() override;

    void upgradeCallback(engine::Ref* sender);
    void detailsCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    void removeLayerCallback();
    void setParticleLoop(float dt);

    int getPetId() const { return petId; }
    ScaleMenuItemSprite* getUpgradeButton() const { return upgradeButton; }
    ScaleMenuItemSprite* getDetailsButton() const { return detailsButton; }

protected:
    PetLevelUpLayer() = default;

private:
    int petId = 0;
    engine::ParticleSystem* particles = nullptr;
    ScaleMenuItemSprite* upgradeButton = nullptr;
    ScaleMenuItemSprite* detailsButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
};
