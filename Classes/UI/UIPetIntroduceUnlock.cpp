/*
 * Shows one pet's level and ability, and changes the selected pet only once the server has agreed.
 * setPetContent fills the card and builds its two buttons. A tap on the select button sends an
 * equip or unequip command through equip, and both answers meet in answered. Success goes on to
 * createDialogLayer, which updates Player and opens a dialog that takes the card with it when it
 * ends.
 */
#include "Classes/UI/UIPetIntroduceUnlock.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/PetCard.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
using namespace MenuWidgets;
}

UIPetIntroduceUnlock* UIPetIntroduceUnlock::create() {
    auto* layer = new UIPetIntroduceUnlock();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool UIPetIntroduceUnlock::init() {
    if (!UILayer::init()) return false;
    content = PetCard::addFrame(this);
    addCornerClose(this, content, PetCard::CLOSE_INSET, PetCard::BUTTON_Z, [this](engine::Ref* s) { closeCallback(s); });
    // update has to run every frame, as it is where a command that ended without an answer gets
    // noticed.
    scheduleUpdate();
    return true;
}

void UIPetIntroduceUnlock::setPetContent(int id) {
    petId = id;
    Player* player = Player::getInstance();
    // The id goes into Player as soon as the card is filled, before any tap on the level-up
    // button.
    player->setPetLevelUpId(id);
    const int level = player->getPetLevelById(id);
    PetCard::fill(content, id, format("LV.%d", level), abilityText(id, level, id >= 1009));

    // Both pointers are null on the first call. On a later call the old pair leaves the layer
    // before the new pair is added at the same places.
    if (selectButton) selectButton->removeFromParent();
    if (levelUpButton) levelUpButton->removeFromParent();
    const bool selected = player->getRecSelectedPet() == id;
    selectButton = captionButton("game_btn_green_bg.png", engine::Rect(0, 0, 264, 111), 188, 90, "", 0.8f,
                                 [this](engine::Ref* s) { isSelectedCallback(s); });
    // The button's own caption is empty and this label is added apart, so that createDialogLayer
    // can change the text without rebuilding the button.
    selectLabel = label(text(selected ? "button15" : "button18"), SHADOW_FONT, 0.8f);
    addAt(selectButton, selectLabel, 94, 50, 1);
    addChild(selectButton, PetCard::BUTTON_Z);
    LayoutUtil::layoutParentCenter(selectButton, -130, PetCard::BUTTON_Y);
    registerMenuItem(selectButton);

    const bool top = level >= Player::MAX_PET_LEVEL;
    levelUpButton = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 188, 90, text("button16"), 0.7f,
                                  [this](engine::Ref* s) { levelUpCallback(s); });
    // The label names the level to be reached: a pet at level 3, below the maximum, shows "LV.4".
    // At MAX_PET_LEVEL it shows "MAX" and the button is disabled.
    addAt(levelUpButton, label(top ? std::string("MAX") : format("LV.%d", level + 1), SHADOW_FONT, 0.6f), 94, 20, 2);
    levelUpButton->setEnabled(!top);
    addChild(levelUpButton, PetCard::BUTTON_Z);
    LayoutUtil::layoutParentCenter(levelUpButton, 130, PetCard::BUTTON_Y);
    registerMenuItem(levelUpButton);
}

void UIPetIntroduceUnlock::isSelectedCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // One command at a time: until the first is settled, further taps only make the click sound.
    if (equip.isWaiting()) return;
    CmdSender* sender = CmdSender::getInstance();
    // Player's record, not the label, decides the direction. With 1003 recorded, the card of 1003
    // sends unequip and the card of 1004 sends equip.
    if (Player::getInstance()->getRecSelectedPet() == petId) {
        UnequipPetCmd* cmd = sender->getUnequipPetCmd();
        cmd->setCallBackParams(this, &UIPetIntroduceUnlock::getUnequipPetCmdCallback);
        equip.send(cmd, "UIPetIntroduceUnlock");
    } else {
        EquipPetCmd* cmd = sender->getEquipPetCmd(petId);
        cmd->setCallBackParams(this, &UIPetIntroduceUnlock::getEquipPetCmdCallback);
        equip.send(cmd, "UIPetIntroduceUnlock");
    }
}

// Nothing has to be undone here, because the record and the label change only after a successful
// answer.
void UIPetIntroduceUnlock::update(float) {
    if (equip.endedWithoutAnswer()) engine::log("UIPetIntroduceUnlock: no answer; the pet stays as it was");
}

void UIPetIntroduceUnlock::getEquipPetCmdCallback(Cmd* cmd) { answered(cmd, false); }
void UIPetIntroduceUnlock::getUnequipPetCmdCallback(Cmd* cmd) { answered(cmd, true); }

// Ends the wait first, so a refusal leaves the button usable with record and label unchanged. The
// command is deleted here once its output has been read, so neither callback may touch it
// afterwards.
void UIPetIntroduceUnlock::answered(Cmd* cmd, bool putAway) {
    equip.answered();
    if (cmd->getOutput()->isOk()) {
        putAwayDone = putAway;
        createDialogLayer();
    } else {
        engine::log("UIPetIntroduceUnlock: the server refused (errno %d)", cmd->getOutput()->getErrorNo());
    }
    delete cmd;
}

void UIPetIntroduceUnlock::createDialogLayer() {
    Player* player = Player::getInstance();
    if (putAwayDone) {
        selectLabel->setString(text("button18"));
        // Putting a pet away does not leave the record empty: it falls back to FIRST_PET_ID.
        player->setRecSelectedPet(Player::FIRST_PET_ID);
    } else {
        selectLabel->setString(text("button15"));
        player->setRecSelectedPet(petId);
    }
    // Both dialog callbacks are the same method, so either choice removes this card.
    MenuFlow::showDialog(this, &UIPetIntroduceUnlock::removeDialogAndSelfLayer,
                            &UIPetIntroduceUnlock::removeDialogAndSelfLayer,
                            text(putAwayDone ? "pet_hint_01" : "pet_hint_02"));
    // Posted after the record is set in both branches, so a receiver that reads Player finds the
    // new pet.
    MenuFlow::postPropsList("updateSelectedPet");
}

void UIPetIntroduceUnlock::removeDialogAndSelfLayer() { MenuFlow::removeLayer(this); }

void UIPetIntroduceUnlock::levelUpCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // The level is read again, so a pet that reached the maximum after the card was filled opens
    // no dialog.
    if (Player::getInstance()->getPetLevelById(petId) >= Player::MAX_PET_LEVEL) return;
    MenuFlow::showPetLevelUpDialog(petId, this);
}

void UIPetIntroduceUnlock::closeCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    MenuFlow::removeLayer(this);
}
