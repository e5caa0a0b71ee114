/*
 * Sells one level of a pet for coins or crystals. The opener calls setLevelUpDialog() to choose
 * the pet and build the contents; a price button then leads through levelUp(), which checks the
 * balance, and sendUpdatePetInfoCmd() to the server. The player's balances and the pet's level
 * change after a positive answer, in moneyLevelUp() or crystalLevelUp() followed by
 * showPetLevelUp(). `busy` blocks a second purchase from the first tap until a refusal, a failed
 * exchange or the next onEnter(), while `level`, `paidWithCoins` and the available amounts carry
 * the purchase from sending to answer.
 */
#include "Classes/UI/PetLevelUpDialog.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Pets/LotteryManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/ShopStatistics.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
using namespace MenuWidgets;
const engine::Color3B NOTE_COLOR(255, 255, 212);
const engine::Color3B ABILITY_COLOR(110, 64, 30);
constexpr int FIRST_PRICED_LEVEL = 1;  // a pet is owned from level 1
constexpr int LAST_PRICED_LEVEL = 9;   // the table ends with the step to the top level
constexpr float PANEL_HEIGHT = 580;
constexpr float PANEL_DY = 20;
constexpr float CLOSE_INSET = 30;
constexpr int CLOSE_Z = 5;
}  // namespace

PetLevelUpDialog* PetLevelUpDialog::create() {
    auto* layer = new PetLevelUpDialog();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Price of the step from the pet's present level to the next, or -1 when there is none: an id
// outside the lottery range, a pet not owned (level 0) or one already past level 9.
int PetLevelUpDialog::getCrystalPrice(int petId) {
    if (petId < LotteryManager::FIRST_PET_ID || petId >= LotteryManager::FIRST_PET_ID + LotteryManager::PET_COUNT)
        return -1;
    const int level = Player::getInstance()->getPetLevelById(petId);
    if (level < FIRST_PRICED_LEVEL || level > LAST_PRICED_LEVEL) return -1;
    return Player::getInstance()->getPetLevelUpCrystalById(petId, level);
}

int PetLevelUpDialog::getCoinPrice(int petId) {
    const int d = getCrystalPrice(petId);
    // The -1 is passed on as it is; multiplied, it would look like a large negative price.
    return d < 0 ? -1 : d * COINS_PER_DIAMOND;
}

bool PetLevelUpDialog::init() {
    if (!UILayer::init()) return false;
    const MenuWidgets::PopupPanels panels = MenuWidgets::addPopupPanels(this, PANEL_HEIGHT, PANEL_DY);
    panel = panels.panel;
    engine::Node* inner = panels.innerPanel;
    // A node of its own lets setLevelUpDialog() clear the texts without removing the close button
    // or the panels.
    content = engine::Node::create();
    content->setContentSize(inner->getContentSize());
    inner->addChild(content, 1);

    closeButton = MenuWidgets::addCornerClose(this, inner, CLOSE_INSET, CLOSE_Z,
                                              [this](engine::Ref* s) { closeBtnCallback(s); });
    // update() needs this to notice an exchange that ended without a callback.
    scheduleUpdate();
    return true;
}

void PetLevelUpDialog::onEnter() {
    UILayer::onEnter();
    busy = false;
}

// May be called again for another pet. The price buttons are children of the dialog and not of
// `content`, so they have to be removed separately.
void PetLevelUpDialog::setLevelUpDialog(int id, Layer* opener) {
    petId = id;
    openingLayer.reset(opener);
    content->removeAllChildren();
    if (coinButton) coinButton->removeFromParent();
    if (crystalButton) crystalButton->removeFromParent();
    const engine::Size size = content->getContentSize();
    const int current = Player::getInstance()->getPetLevelById(petId);

    addAt(content, label(format(text("popup05").c_str(), current + 1), SHADOW_FONT, 0.9f), size.width / 2,
          size.height - 50);
    engine::Node* icon = picture(favouriteKindPicture(petId));
    addAt(content, icon, 70, size.height - 170);
    // True for ids from 1009 on when the next step is the last one, for example pet 1010 at level
    // 9; pet 1008 at level 9 gets false. It is handed to abilityText() along with the level being
    // bought.
    const bool topNext = petId >= 1009 && current == LAST_PRICED_LEVEL;
    engine::LabelBMFont* ability = label(abilityText(petId, current + 1, topNext), BOLD_FONT, 0.6f, 560);
    ability->setColor(ABILITY_COLOR);
    addAt(content, ability, size.width / 2 + 40, size.height - 170);
    engine::LabelBMFont* note = label(text("popup29"), SHADOW_FONT, 0.7f, 640);
    note->setColor(NOTE_COLOR);
    addAt(content, note, size.width / 2, 190);

    auto priceButton = [this](const char* frame, const char* iconFrame, int price, float dx, bool coins) {
        engine::Node* bg = MenuWidgets::panel(frame, engine::Rect(0, 0, 264, 110), 188, 90);
        engine::Node* i = picture(iconFrame);
        i->setScale(0.9f);
        addAt(bg, i, 40, 45);
        // Without a price the button shows "-" but can still be pressed; levelUp() then refuses.
        addAt(bg, label(price < 0 ? std::string("-") : format("%d", price), SHADOW_FONT, 0.8f), 115, 45);
        ScaleMenuItemSprite* b = button(bg, [this, coins](engine::Ref* s) {
            if (coins) coinBtnCallback(s);
            else crystalBtnCallback(s);
        });
        addChild(b, 5);
        LayoutUtil::layoutParentCenter(b, dx, -170);
        registerMenuItem(b);
        return b;
    };
    crystalButton = priceButton("game_btn_green_bg.png", "game_crystal.png", getCrystalPrice(petId), -120, false);
    coinButton = priceButton("game_btn_red_bg.png", "game_money.png", getCoinPrice(petId), 120, true);
}

void PetLevelUpDialog::coinBtnCallback(engine::Ref*) { levelUp(true); }
void PetLevelUpDialog::crystalBtnCallback(engine::Ref*) { levelUp(false); }

// Checks run from price to balance, and each refusal clears `busy` again so that the buttons keep
// working. On the way to the server `busy` stays set.
void PetLevelUpDialog::levelUp(bool withCoins) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    if (busy) return;
    busy = true;
    const int crystalPrice = getCrystalPrice(petId);
    if (crystalPrice < 0) {
        // Outside the price table there is no next level to buy: refuse instead of charging nothing.
        engine::log("PetLevelUpDialog: pet %d at level %d cannot be levelled up", petId,
                    Player::getInstance()->getPetLevelById(petId));
        MenuFlow::showDialog(this, static_cast<void (PetLevelUpDialog::*)()>(nullptr),
                                static_cast<void (PetLevelUpDialog::*)()>(nullptr), text("pet_level_max"));
        busy = false;
        return;
    }
    Player* player = Player::getInstance();
    // While a snapshot is active the temporary balances decide what the player can afford;
    // otherwise the recorded ones do. Both amounts are kept for the update after the answer.
    const bool snapshot = MenuFlow::isSnapshotActive();
    availableMoney = snapshot ? player->getTempMoney() : player->getRecMoney();
    availableCrystal = snapshot ? player->getTempCrystal() : player->getRecCrystal();
    const int price = withCoins ? crystalPrice * COINS_PER_DIAMOND : crystalPrice;
    if ((withCoins ? availableMoney : availableCrystal) < price) {
        // Too few coins brings a plain message, too few crystals one whose first callback opens
        // the diamond shop.
        if (withCoins)
            MenuFlow::showDialog(this, static_cast<void (PetLevelUpDialog::*)()>(nullptr),
                                    static_cast<void (PetLevelUpDialog::*)()>(nullptr), text("popup21"));
        else
            MenuFlow::showDialog(this, &PetLevelUpDialog::storeCallback,
                                    static_cast<void (PetLevelUpDialog::*)()>(nullptr), text("popup20"));
        busy = false;
        return;
    }
    // The answer arrives later, so the way of paying and the level before the step are stored here
    // for the callback to work out the same price.
    paidWithCoins = withCoins;
    level = player->getPetLevelById(petId);
    // The command carries the resulting recorded balances, not the price, and one of the two is
    // passed unchanged. With 50 recorded crystals and a price of 12, it sends 38 crystals and the
    // full coins.
    if (withCoins)
        sendUpdatePetInfoCmd(player->getRecMoney() - price, player->getRecCrystal(), petId, level + 1);
    else
        sendUpdatePetInfoCmd(player->getRecMoney(), player->getRecCrystal() - price, petId, level + 1);
}

void PetLevelUpDialog::sendUpdatePetInfoCmd(int money, int crystal, int id, int newLevel) {
    UpdatePetInfoCmd* cmd = CmdSender::getInstance()->getUpdatePetInfoCmd(money, crystal, id, newLevel, false);
    cmd->setCallBackParams(this, &PetLevelUpDialog::getUpdatePetInfoCmdCallback);
    // A command that could not be sent is already deleted and its callback will not run, so `busy`
    // has to be cleared here.
    if (!upgrade.send(cmd, "PetLevelUpDialog")) busy = false;
}

void PetLevelUpDialog::update(float) {
    // Without this the buttons would stay blocked after a failed transfer. No balance has been
    // touched at this point, so nothing has to be undone.
    if (upgrade.endedWithoutAnswer()) {
        engine::log("PetLevelUpDialog: the level-up got no answer; nothing changed");
        busy = false;
    }
}

void PetLevelUpDialog::getUpdatePetInfoCmdCallback(Cmd* cmd) {
    // Comes first, so that update() cannot take this exchange for one without an answer.
    upgrade.answered();
    if (cmd->getOutput()->isOk()) {
        ShopStatistics::upgradedPet(petId, level + 1, !paidWithCoins);
        if (paidWithCoins) moneyLevelUp();
        else crystalLevelUp();
    } else {
        engine::log("PetLevelUpDialog: the server refused the level-up (errno %d)", cmd->getOutput()->getErrorNo());
        // Only the refusal frees the buttons; after a success the dialog is on its way out.
        busy = false;
    }
    // The callback owns the command and deletes it last, after its output has been read. By now
    // the dialog may have been removed, so nothing after the level-up may use a member.
    delete cmd;
}

void PetLevelUpDialog::moneyLevelUp() {
    Player* player = Player::getInstance();
    // Uses the stored level, which gives the price that was sent; it must be read before
    // showPetLevelUp() records the new level.
    const int price = player->getPetLevelUpCrystalById(petId, level) * COINS_PER_DIAMOND;
    player->addRecMoney(-price);
    if (MenuFlow::isSnapshotActive()) {
        // Set from the amount kept at sending: 900 available and a price of 300 leave 600. The
        // recorded balance is lowered in both cases, the temporary one just during a snapshot.
        player->setTempMoney(availableMoney - price);
        MenuFlow::postTopBar("updateTempMoneyAndCrystal");
    } else {
        MenuFlow::postTopBar("updateAll");
    }
    showPetLevelUp();
}

// The crystal twin of moneyLevelUp(): the table price applies directly, without COINS_PER_DIAMOND.
// A change to the order of steps belongs in both.
void PetLevelUpDialog::crystalLevelUp() {
    Player* player = Player::getInstance();
    const int price = player->getPetLevelUpCrystalById(petId, level);
    player->addRecCrystal(-price);
    if (MenuFlow::isSnapshotActive()) {
        player->setTempCrystal(availableCrystal - price);
        MenuFlow::postTopBar("updateTempMoneyAndCrystal");
    } else {
        MenuFlow::postTopBar("updateAll");
    }
    showPetLevelUp();
}

// The player's data is updated before the notifications go out, so that listeners which redraw at
// once read the new level.
void PetLevelUpDialog::showPetLevelUp() {
    Player* player = Player::getInstance();
    // The lottery counts pets from zero, so the first pet id becomes index 0.
    LotteryManager::changePetLotteryProbabilities(petId - LotteryManager::FIRST_PET_ID);
    player->setPetLevelById(petId);
    player->setPetLevelUpId(petId);
    MenuFlow::postPropsList("updateSelectedPet");
    engine::NotificationCenter::getInstance()->postNotification("summonpet", engine::NotificationObject("levelUpPet"));
    // Holds the dialog until this method returns, since the MenuFlow call below removes it.
    engine::RefPtr<PetLevelUpDialog> keep(this);
    engine::RefPtr<Layer> opener;
    // Swapping empties the member, so the dialog no longer holds its opener; the local reference
    // keeps that layer alive through the removal and lets go at the end.
    opener.swap(openingLayer);
    // The pet card that opened the dialog closes with it.
    if (opener) MenuFlow::remove2WithCreateLayer(this, opener.get());
    else MenuFlow::removeWithCreateLayer(this, MenuScreens::PET_LEVEL_UP);
}

void PetLevelUpDialog::storeCallback() { MenuFlow::openDiamondShop(); }

void PetLevelUpDialog::closeBtnCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // Closing without a purchase gives up the reference to the opener, which is not removed here.
    openingLayer.reset();
    MenuFlow::removeLayer(this);
}

// Logs the key and returns false, leaving the dialog and any running exchange as they are.
bool PetLevelUpDialog::onKeyBackClicked() {
    engine::log("*****PetLevelUpDialog onKeyBackClicked*****");
    return false;
}
