#pragma once

#include "Classes/UI/PendingCommand.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "framework/Layer/UILayer.h"

class Cmd;
class ScaleMenuItemSprite;
namespace engine {
class LabelBMFont;
}

// The card of an owned pet (menu screen 23): level, ability at that level, favourite bubble, selecting or putting
// the pet away through the server, and the way to its level-up.
class UIPetIntroduceUnlock : public UILayer, public MenuPetScreen {
public:
    static UIPetIntroduceUnlock* create();
    bool init() override;
    void update(float dt) override;
    void setPetContent(int petId);
    void setPetArguments(int petId, Layer* /*from*/) override { setPetContent(petId); }

    void isSelectedCallback(engine::Ref* sender);
    void levelUpCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    void createDialogLayer();
    void removeDialogAndSelfLayer();
    void getEquipPetCmdCallback(Cmd* cmd);
    void getUnequipPetCmdCallback(Cmd* cmd);

    int getPetId() const { return petId; }
    engine::Node* getContent() const { return content; }
    ScaleMenuItemSprite* getSelectButton() const { return selectButton; }
    ScaleMenuItemSprite* getLevelUpButton() const { return levelUpButton; }
    engine::LabelBMFont* getSelectLabel() const { return selectLabel; }

protected:
    UIPetIntroduceUnlock() = default;

private:
    void answered(Cmd* cmd, bool putAway);

    int petId = 0;
    bool putAwayDone = false;
    engine::Node* content = nullptr;
    ScaleMenuItemSprite* selectButton = nullptr;
    ScaleMenuItemSprite* levelUpButton = nullptr;
    engine::LabelBMFont* selectLabel = nullptr;
    PendingCommand equip;
};
