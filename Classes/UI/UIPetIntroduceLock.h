#pragma once

#include "Classes/UI/UIBackgroundLayer.h"
#include "framework/Layer/UILayer.h"

class ScaleMenuItemSprite;

// The card of a pet not owned yet (menu screen 22): name, description, ability, favourite bubble and the pet.
class UIPetIntroduceLock : public UILayer, public MenuPetScreen {
public:
    static UIPetIntroduceLock* create();
    bool init() override;
    void setPetContent(int petId);
    void setPetArguments(int petId, Layer* /*from*/) override { setPetContent(petId); }
    void closeCallback(engine::Ref* sender);

    int getPetId() const { return petId; }
    engine::Node* getContent() const { return content; }

protected:
    UIPetIntroduceLock() = default;

private:
    int petId = 0;
    engine::Node* content = nullptr;
};
