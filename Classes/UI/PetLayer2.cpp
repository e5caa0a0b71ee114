/*
 * Shows the pet list inside a pop-up frame with a close and a summon button. Pressing a group
 * title replaces the whole list view with a new one in the state given by the title's tag, and
 * pressing a pet opens its details. A notification observer refreshes the current list when the
 * selected pet changes. `listView` is the one piece of state that gets replaced, so code that runs
 * later has to read the member again and not keep an old pointer.
 */
#include "Classes/UI/PetLayer2.h"

#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/PetListView.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
using namespace MenuWidgets;
constexpr int LIST_Z_ORDER = 10;
// The summon button's offset in init() spells out this height and FRAME_DY as numbers, 20 - 760 /
// 2 + 10 = -350, so a change here must be made there as well.
constexpr float FRAME_HEIGHT = 760;
constexpr float FRAME_DY = 20;
constexpr float CLOSE_INSET = 45;
constexpr int CLOSE_Z = 5;
}

PetLayer2* PetLayer2::create() {
    auto* layer = new PetLayer2();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // The caller receives an autoreleased layer and must add it to a parent or retain it to keep
    // it.
    layer->autorelease();
    return layer;
}

// The observer added in init() captures `this`, so it must be gone before the layer is.
PetLayer2::~PetLayer2() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool PetLayer2::init() {
    if (!UILayer::init()) return false;
    const PopupPanels panels = addPopupPanels(this, FRAME_HEIGHT, FRAME_DY);
    engine::Node* frame = panels.panel;
    engine::Node* inner = panels.innerPanel;
    engine::Node* title = picture("game_title_pet.png");
    addChild(title, 3);
    LayoutUtil::layoutTop(title, frame, 0, 80 - title->getContentSize().height);

    closeButton = addCornerClose(this, inner, CLOSE_INSET, CLOSE_Z, [this](engine::Ref* s) { closeCallback(s); });

    engine::Node* summonBg = picture("game_btn_start_bg.png");
    addAt(summonBg, picture("game_summon.png"), summonBg->getContentSize().width / 2,
          summonBg->getContentSize().height / 2);
    summonButton = button(summonBg, [this](engine::Ref* s) { summonCallback(s); });
    addChild(summonButton, 5);
    // On the frame's lower edge, 10 up.
    LayoutUtil::layoutParentCenter(summonButton, 0, 20 - 760 / 2 + 10);
    registerMenuItem(summonButton);

    listView = makeList(1);
    LayoutUtil::layoutParentCenter(listView, 0, 20);
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](const engine::NotificationObject& o) {
            // Notifications that carry something other than a string are ignored.
            if (o.isString()) notificationCallback(o.asString());
        },
        "propslistview");
    return true;
}

// Creates a list and adds it to the layer, but leaves the placing to the caller. Every list gets
// the same callbacks and tag, so a rebuilt one behaves like the first.
PetListView* PetLayer2::makeList(int state) {
    PetListView* list = PetListView::create();
    list->setSelectors(this, state, [this](engine::Ref* s) { btnTitleCallback(s); },
                       [this](engine::Ref* s) { btnPetCallback(s); });
    list->setTag(UIConstants::TAG_UI_TABLE_VIEW);
    addChild(list, LIST_Z_ORDER);
    return list;
}

void PetLayer2::summonCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    MenuFlow::removeWithCreateLayer(this, MenuScreens::SUMMON_PET);
}

void PetLayer2::closeCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    MenuFlow::removeLayer(this);
}

void PetLayer2::btnTitleCallback(engine::Ref* title) {
    // The reference keeps the title alive until the delayed call has read its tag.
    engine::RefPtr<engine::Ref> keep(title);
    // The list is rebuilt after the touch that pressed its title has finished.
    listView->runAction(engine::CallFunc::create([this, keep] { removeAndCreateListView(keep.get()); }));
}

void PetLayer2::removeAndCreateListView(engine::Ref* title) {
    auto* node = dynamic_cast<engine::Node*>(title);
    // The title's tag is the state of the next list; a sender that is not a node falls back to
    // state 1, the one init() starts with.
    const int state = node ? node->getTag() : 1;
    engine::log("PetListView-->okCallback-->%d", state);
    listView->removeFromParent();
    // The old list has left its parent by now, so the member must point to the new one before
    // anything else uses it.
    listView = makeList(state);
    LayoutUtil::layoutParentCenter(listView, 0, 22);
}

void PetLayer2::btnPetCallback(engine::Ref* petButton) {
    // Checked before the sound, so a tap during a layer change is silent.
    if (MenuFlow::isLayerSwitching()) return;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    auto* node = dynamic_cast<engine::Node*>(petButton);
    if (!node) return;
    const int petId = node->getTag();
    // A level above 0 means the player owns the pet, which the details screen is told as a bool.
    MenuFlow::showPetDetails(petId, Player::getInstance()->getPetLevelById(petId) > 0);
}

void PetLayer2::notificationCallback(const std::string& name) {
    // PetLevelUpDialog posts this name after a successful level-up; other names are not meant for
    // this screen.
    if (name != "updateSelectedPet") return;
    engine::log("PetLayer2--->refresh-listview");
    if (listView) listView->refreshSelectedPet();
}
