/*
 * Builds a read-only pet card in two steps: init makes the frame and two ways to close it, then
 * setPetContent fills the frame for one pet id. init has to succeed first, because PetCard::fill
 * writes into the content node that init creates. The corner cross and the red button both end in
 * closeCallback, which leaves the removal to MenuFlow.
 */
#include "Classes/UI/UIPetIntroduceLock.h"

#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/PetCard.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
using namespace MenuWidgets;
// An upper limit: substr stops at the end of a shorter text, so a text of 8 is kept whole and one
// of 30 is cut to 11.
constexpr size_t ABILITY_PREVIEW_LENGTH = 11;
}

UIPetIntroduceLock* UIPetIntroduceLock::create() {
    auto* layer = new UIPetIntroduceLock();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool UIPetIntroduceLock::init() {
    if (!UILayer::init()) return false;
    content = PetCard::addFrame(this);
    addCornerClose(this, content, PetCard::CLOSE_INSET, PetCard::BUTTON_Z, [this](engine::Ref* s) { closeCallback(s); });
    ScaleMenuItemSprite* close = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 188, 90,
                                               text("button12"), 0.8f, [this](engine::Ref* s) { closeCallback(s); });
    addChild(close, PetCard::BUTTON_Z);
    LayoutUtil::layoutParentCenter(close, 0, PetCard::BUTTON_Y);
    registerMenuItem(close);
    return true;
}

void UIPetIntroduceLock::setPetContent(int id) {
    petId = id;
    // Only the start of the ability is shown, unfilled: the factor belongs to an owned pet.
    const std::string ability = text(format("pet_ablitity_%d_1", id));
    PetCard::fill(content, id, text("pet04"), ability.substr(0, ABILITY_PREVIEW_LENGTH));
}

void UIPetIntroduceLock::closeCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    MenuFlow::removeLayer(this);
}
