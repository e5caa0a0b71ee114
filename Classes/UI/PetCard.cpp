/*
 * Fills the content area shared by the pet cards. A card calls addFrame() once for the panels and
 * passes the returned node to fill(), which can run again for another pet because it empties the
 * node first. Positions are measured from the content's lower left corner, using WIDTH and HEIGHT
 * from the header.
 */
#include "Classes/UI/PetCard.h"

#include "Classes/Pets/Pets.h"
#include "Classes/Pets/PetsAnimationManager.h"
#include "Classes/UI/MenuWidgets.h"
#include "engine/armature/Armature.h"
#include "engine/labels/LabelBMFont.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layer/UILayer.h"
#include "framework/Layout/LayoutUtil.h"

namespace PetCard {
using namespace MenuWidgets;
namespace {
const engine::Color3B HEADER_COLOR(252, 245, 182);
const engine::Color3B TEXT_COLOR(110, 64, 30);
// 700 - 230 = 470; the description (320) and the ability row (230) hang from this value, so moving
// the pet moves them too.
constexpr float PET_Y = HEIGHT - 230;
// BUTTON_Y in the header contains the same 20, so the buttons stay in line with the card only if
// both change together.
constexpr float CARD_DY = 20;
static_assert(WIDTH == UIConstants::UI_BG_POPUP_2_WIDTH, "the card's content is the pop-up's inner panel");
}  // namespace

engine::Node* addFrame(UILayer* screen) {
    return addPopupPanels(screen, HEIGHT + POPUP_INNER_MARGIN, CARD_DY).innerPanel;
}

void fill(engine::Node* content, int petId, const std::string& header, const std::string& ability) {
    content->removeAllChildren();
    engine::LabelBMFont* head = label(header, SHADOW_FONT, 0.9f);
    head->setColor(HEADER_COLOR);
    addAt(content, head, WIDTH / 2, HEIGHT - 45);
    engine::LabelBMFont* name = label(text(format("pet_name_%d", petId)), SHADOW_FONT, 1.0f);
    addAt(content, name, WIDTH / 2, HEIGHT - 95);

    engine::Node* stage = box(240, 200);
    addAt(content, stage, WIDTH / 2, PET_Y);
    PetsAnimationManager* animations = PetsAnimationManager::getInstance();
    // The animation manager counts pets from its own offset, while texts and pictures use the full
    // id. A pet without an armature gets a still picture in the middle of the 240 x 200 stage.
    if (engine::Armature* pet = animations->getPetArmature(petId - Pets::PET_ID_OFFSET)) {
        addAt(stage, pet, 120, 30);
        animations->doActionByName(pet, PET_ACTION_STILL, 1.0f);
    } else {
        engine::Node* picture = MenuWidgets::picture(format("pet_big_%d.png", petId));
        picture->setScale(0.75f);
        addAt(stage, picture, 120, 100);
    }

    engine::LabelBMFont* description = label(text(format("pet_description_%d", petId)), PLAIN_FONT, 0.6f, 760);
    description->setColor(TEXT_COLOR);
    addAt(content, description, WIDTH / 2, PET_Y - 150);
    engine::Node* icon = MenuWidgets::picture(favouriteKindPicture(petId));
    addAt(content, icon, 70, PET_Y - 240);
    engine::LabelBMFont* abilities = label(ability, BOLD_FONT, 0.6f, 620);
    abilities->setColor(TEXT_COLOR);
    addAt(content, abilities, WIDTH / 2 + 45, PET_Y - 240);
}
}  // namespace PetCard
