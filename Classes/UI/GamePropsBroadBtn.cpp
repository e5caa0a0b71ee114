/*
 * Forms one row of the props list: a pet row, an info row or a booster that can be chosen for
 * coins or crystals. init builds the parts for the row number, refreshCell decides which currency
 * the price is shown in, and activate charges or refunds the player's temporary balances on a tap.
 * The choices live in Player, with a copy in chosen, and changes are posted to the top bar and the
 * list. A picture spin, started by refreshRandomItem, ends in refreshedRandomItem, which shows the
 * drawn kind.
 */
#include "Classes/UI/GamePropsBroadBtn.h"

#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/GamePropsLayer.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "engine/actions/Actions.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/platform/Log.h"

namespace {
using namespace MenuWidgets;
constexpr float WIDTH = 475;
constexpr float HEIGHT = 105;
const engine::Rect SELECT_INSETS(15, 17, 41, 33);
const engine::Color3B PRICE_COLOR(254, 246, 147);
const engine::Color3B TEXT_COLOR(254, 247, 193);
const engine::Color3B ADD_PET_COLOR(255, 234, 89);
// Indexed by row number, with an empty entry 0 as filler: row 3 shows game_buffer_6.png.
const char* const PICTURES[8] = {"", "game_buffer_5.png", "game_buffer_4.png", "game_buffer_6.png",
                                 "game_buffer_7.png", "game_buffer_3.png", "game_buffer_8.png", "game_buffer_9.png"};
constexpr float TIME_SLOW_PICTURE_SCALE = 1.4f;
constexpr float RANDOM_FRAME_TIME = 0.05f;
const char* const RANDOM_FRAMES[4] = {"game_buffer_1.png", "game_buffer_1_2.png", "game_buffer_2.png",
                                      "game_buffer_2_2.png"};
struct RandomKindLook {
    const char* badge;
    const char* picture;
    int percent;
};
// Indexed by random kind minus 1: kinds 1 to 3 are the coin entries, and kind 4 is the first score
// entry, with 10 percent.
const RandomKindLook RANDOM_KINDS[6] = {
    {"game_buf_coin_1.png", "game_buffer_1.png", 100},  {"game_buf_coin_2.png", "game_buffer_1.png", 200},
    {"game_buf_coin_3.png", "game_buffer_1.png", 300},  {"game_buf_score_1.png", "game_buffer_2.png", 10},
    {"game_buf_score_2.png", "game_buffer_2.png", 20},  {"game_buf_score_3.png", "game_buffer_2.png", 30},
};
constexpr int FIRST_SCORE_KIND = 4;
}  // namespace

// In both price lists row r is at index r - 1: row 1 costs 1000 coins or 2 crystals, row 2 costs
// 500 or 1.
const int GamePropsBroadBtn::priceList[7] = {1000, 500, 500, 500, 500, 500, 500};
const int GamePropsBroadBtn::crystalPriceList[7] = {2, 1, 1, 1, 1, 1, 1};

GamePropsBroadBtn* GamePropsBroadBtn::create(GamePropsLayer* layer, const std::string& rowKey) {
    auto* item = new GamePropsBroadBtn();
    if (!item->init(layer, rowKey)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// Rows outside the booster range cost 0, which also keeps the index inside the list.
int GamePropsBroadBtn::coinPrice(int r) {
    return r >= FIRST_BOOSTER_ROW && r <= LAST_BOOSTER_ROW ? priceList[r - 1] : 0;
}
int GamePropsBroadBtn::crystalPrice(int r) {
    return r >= FIRST_BOOSTER_ROW && r <= LAST_BOOSTER_ROW ? crystalPriceList[r - 1] : 0;
}

// The choice is kept in Player, so it does not depend on this cell; a row other than 1 to 7 counts
// as not chosen.
bool GamePropsBroadBtn::isRowChosen(int r) {
    Player* p = Player::getInstance();
    switch (r) {
        case 1: return p->getToolReviveEnabled();
        case 2: return p->getToolMagicPopEnabled();
        case 3: return p->getToolRandomEnabled();
        case 4: return p->getToolSallyEnabled();
        case 5: return p->getToolPowerPopEnabled();
        case 6: return p->getToolLongAimLineEnabled();
        case 7: return p->getToolTimeSlowEnabled();
        default: return false;
    }
}

void GamePropsBroadBtn::setRowChosen(int r, bool on) {
    Player* p = Player::getInstance();
    switch (r) {
        case 1: p->setToolReviveEnabled(on); break;
        case 2: p->setToolMagicPopEnabled(on); break;
        case 3: p->setToolRandomEnabled(on); break;
        case 4: p->setToolSallyEnabled(on); break;
        case 5: p->setToolPowerPopEnabled(on); break;
        case 6: p->setToolLongAimLineEnabled(on); break;
        case 7: p->setToolTimeSlowEnabled(on); break;
        default: break;
    }
}

bool GamePropsBroadBtn::init(GamePropsLayer* owner, const std::string& rowKey) {
    layer = owner;
    cellSprite = box(WIDTH, HEIGHT);
    cellSprite->setAnchorPoint(engine::Point(0, 0));
    if (!initWithNormalSprite(cellSprite, nullptr, nullptr, nullptr)) return false;
    row = std::atoi(rowKey.c_str());
    // Comes before the row's own parts, because the info row, initPetInfo and refreshCell all
    // switch the backgrounds made here.
    initCellBg(row);
    if (row >= FIRST_BOOSTER_ROW && row <= LAST_BOOSTER_ROW) {
        initPropsInfo(row);
        // With true, a row already chosen in Player is charged to the temporary balances while the
        // cell is built.
        refreshCell(row, true);
    } else if (row == INFO_ROW) {
        normalBackground->setVisible(false);
        engine::LabelBMFont* first = label(text("prop19"), SHADOW_FONT, 0.6f);
        first->setColor(TEXT_COLOR);
        addAt(this, first, 237, 80, 2);
        engine::LabelBMFont* second = label(text("prop20"), SHADOW_FONT, 0.6f);
        second->setColor(PRICE_COLOR);
        addAt(this, second, 237, 50, 2);
    } else if (row == PET_ROW) {
        petSprite = MenuWidgets::picture("game_add_pet.png");
        addAt(this, petSprite, 55, 53, 2);
        petClassSprite = MenuWidgets::picture("pet_level_0.png");
        petClassSprite->setScale(0.8f);
        addAt(this, petClassSprite, 175, 70, 2);
        addPetLabel = label(text("prop00"), SHADOW_FONT, 0.8f, 150);
        addPetLabel->setColor(ADD_PET_COLOR);
        addAt(this, addPetLabel, 130 + 75, 30 + 20, 2);
        petLevelLabel = label("", SHADOW_FONT, 0.8f);
        petLevelLabel->setAnchorPoint(engine::Point(0, 0.5f));
        addAt(this, petLevelLabel, 125, 35, 2);
        petNameLabel = label("", SHADOW_FONT, 0.8f);
        petNameLabel->setAnchorPoint(engine::Point(0, 0.5f));
        addAt(this, petNameLabel, 190, 35, 2);
        initPetInfo();
    }
    return true;
}

void GamePropsBroadBtn::onEnter() {
    engine::MenuItemSprite::onEnter();
    startActions();
}

void GamePropsBroadBtn::initCellBg(int r) {
    normalBackground = panel("game_buffer_select_bg_n.png", SELECT_INSETS, WIDTH, 95);
    addAt(this, normalBackground, 237, 53, 0);
    chosenBackground = panel("game_buffer_select_bg_n1.png", SELECT_INSETS, WIDTH, 95);
    addAt(this, chosenBackground, 237, 53, 0);
    chosenBackground->setVisible(false);
    if (r >= FIRST_BOOSTER_ROW && r <= LAST_BOOSTER_ROW) {
        buyMark = MenuWidgets::picture("game_buy_buffer_2.png");
        // Each mark is a child of its background, so showChosen switches both together.
        addAt(normalBackground, buyMark, 420, 45, 1);
        boughtMark = MenuWidgets::picture("game_buy_buffer_1.png");
        addAt(chosenBackground, boughtMark, 420, 45, 1);
    }
}

// Player::FIRST_PET_ID stands for no pet chosen: the row then shows the add picture and its label,
// otherwise the pet's picture, class, level and name. Each branch sets every part the other one
// changes, so the method can be called again after the pet changes.
void GamePropsBroadBtn::initPetInfo() {
    Player* player = Player::getInstance();
    const int pet = player->getRecSelectedPet();
    if (pet == Player::FIRST_PET_ID) {
        setFrame(petSprite, "game_add_pet.png");
        petSprite->setScale(0.8f);
        addPetLabel->setVisible(true);
        chosenBackground->setVisible(false);
        petClassSprite->setVisible(false);
        petLevelLabel->setVisible(false);
        petNameLabel->setVisible(false);
        return;
    }
    setFrame(petSprite, format("pet_%d.png", pet));
    petSprite->setScale(0.7f);
    // Pet ids fall into groups for the class picture: 1004 gives 1, 1005 gives 2, 1009 gives 3,
    // and ids below 1001 give 0.
    const int group = pet >= 1009 ? 3 : pet >= 1005 ? 2 : pet >= 1001 ? 1 : 0;
    setFrame(petClassSprite, format("pet_level_%d.png", group));
    petLevelLabel->setString(format("Lv.%d", player->getPetLevelById(pet)));
    petNameLabel->setString(text(format("pet_name_%d", pet)));
    addPetLabel->setVisible(false);
    for (engine::Node* n : {static_cast<engine::Node*>(petClassSprite), static_cast<engine::Node*>(petLevelLabel),
                            static_cast<engine::Node*>(petNameLabel), chosenBackground})
        n->setVisible(true);
}

void GamePropsBroadBtn::initPropsInfo(int r) {
    picture = MenuWidgets::picture(PICTURES[r]);
    if (r == LAST_BOOSTER_ROW) picture->setScale(TIME_SLOW_PICTURE_SCALE);
    addAt(this, picture, 55, 51, 2);
    nameBuffer = format("prop0%d", r);
    // The wrap width is divided by the scale: 260 / 0.6 is about 433, which covers 260 once
    // scaled.
    textLabel = label(text(nameBuffer), SHADOW_FONT, 0.6f, 260 / 0.6f);
    textLabel->setColor(TEXT_COLOR);
    textLabel->setAnchorPoint(engine::Point(0, 1));
    addAt(this, textLabel, 130, (r == 1 || r == 3 || r == 5) ? 85 : 100, 2);
    priceBackground = panel("game_money_bg.png", engine::Rect(12, 10, 35, 9), 105, 30);
    priceBackground->setAnchorPoint(engine::Point(0, 0.5f));
    addAt(this, priceBackground, 180, 30, 2);
    crystalIcon = MenuWidgets::picture("game_crystal.png");
    crystalIcon->setScale(0.6f);
    addAt(priceBackground, crystalIcon, 20, 15, 1);
    crystalIcon->setVisible(false);
    coinIcon = MenuWidgets::picture("game_money.png");
    coinIcon->setScale(0.6f);
    addAt(priceBackground, coinIcon, 20, 15, 1);
    priceLabel = label(format("%d", coinPrice(r)), SHADOW_FONT, 0.8f);
    priceLabel->setColor(PRICE_COLOR);
    addAt(priceBackground, priceLabel, 65, 15, 1);
}

// The visible icon is the record of the row's currency, and activate uses it for charging and
// refunding, so showing or hiding it changes what is paid. Rows without a price have no icon and
// give false.
bool GamePropsBroadBtn::getIsPricedInDiamonds() const { return crystalIcon && crystalIcon->isVisible(); }

// Shows the price in coins if the temporary coins cover it, otherwise in crystals. With withInit
// false and 400 coins, an unchosen row costing 500 switches to its price of 1 crystal. With
// withInit true, a chosen row is also charged in the currency just picked.
void GamePropsBroadBtn::refreshCell(int r, bool withInit) {
    if (r == PET_ROW) {
        initPetInfo();
        return;
    }
    if (r < FIRST_BOOSTER_ROW || r > LAST_BOOSTER_ROW) return;
    for (int k = FIRST_BOOSTER_ROW; k <= LAST_BOOSTER_ROW; ++k) chosen[k] = isRowChosen(k);
    // A chosen row that is already built stays as it is: going on would charge it a second time
    // and could switch the icon that activate reads for the refund.
    if (!withInit && chosen[r]) return;
    Player* player = Player::getInstance();
    const int c = coinPrice(r);
    int reserved = 0;
    if (withInit) {
        // Coins held back for the chosen rows below this one.
        for (int k = r + 1; k <= LAST_BOOSTER_ROW; ++k) reserved += chosen[k] ? c : 0;
    }
    if (player->getTempMoney() - reserved >= c) {
        coinIcon->setVisible(true);
        crystalIcon->setVisible(false);
        priceLabel->setString(format("%d", c));
        if (chosen[r]) {
            player->setTempMoney(player->getTempMoney() - c);
            paidWithDiamonds = false;
        }
    } else {
        coinIcon->setVisible(false);
        crystalIcon->setVisible(true);
        const int d = crystalPrice(r);
        priceLabel->setString(format("%d", d));
        if (chosen[r]) {
            if (player->getTempCrystal() < d) {
                // The choice is dropped when the crystals do not cover it either; chosen[r]
                // becomes false too, so showChosen below shows the row as unchosen.
                changePropsStatus(r, false);
                paidWithDiamonds = false;
            } else {
                player->setTempCrystal(player->getTempCrystal() - d);
                paidWithDiamonds = true;
            }
        }
    }
    MenuFlow::postTopBar("updateTempMoneyAndCrystal");
    showChosen(chosen[r]);
}

// Keeps the copy in chosen and the value in Player equal for this row.
void GamePropsBroadBtn::changePropsStatus(int r, bool on) {
    if (r < FIRST_BOOSTER_ROW || r > LAST_BOOSTER_ROW) return;
    chosen[r] = on;
    setRowChosen(r, on);
}

void GamePropsBroadBtn::setSelected(int r) {
    showChosen(true);
    changePropsStatus(r, true);
}

// Puts row and currency into one number: row 3 gives 3 when paid with coins, 5003 when paid with
// crystals, and 0 when not chosen.
int GamePropsBroadBtn::countBuyBufType(int r) {
    if (!isRowChosen(r)) return 0;
    return paidWithDiamonds ? r + 5000 : r;
}

void GamePropsBroadBtn::showChosen(bool on) {
    if (chosenBackground) chosenBackground->setVisible(on);
    if (normalBackground && row != INFO_ROW) normalBackground->setVisible(!on);
}

void GamePropsBroadBtn::post(const char* what) { MenuFlow::postPropsList(what); }

// A tap on the pet row asks for the pet popup if a pet is chosen. A tap on a booster toggles it: a
// chosen row is refunded, another is charged, and result holds the final state, false after a
// refund or when crystals are short.
void GamePropsBroadBtn::activate() {
    if (row == PET_ROW) {
        const int pet = Player::getInstance()->getRecSelectedPet();
        if (pet > Player::FIRST_PET_ID) {
            engine::log("GamePropsListView-->GamePropsBroadBtn::activate-pet_num-> %d", pet);
            post("showpetpop");
        }
        return;
    }
    if (row < FIRST_BOOSTER_ROW || row > LAST_BOOSTER_ROW) return;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    Player* player = Player::getInstance();
    const int m = player->getTempMoney();
    const int d = player->getTempCrystal();
    bool result = false;
    if (isRowChosen(row)) {
        changePropsStatus(row, false);
        // The refund goes back in the currency the row is priced in.
        if (getIsPricedInDiamonds()) player->setTempCrystal(d + crystalPrice(row));
        else player->setTempMoney(m + coinPrice(row));
        post("reload");
    } else if (getIsPricedInDiamonds()) {
        if (d < crystalPrice(row)) {
            engine::log("crystal is not enough-------------------->");
            post("showpop");
        } else {
            changePropsStatus(row, true);
            paidWithDiamonds = true;
            player->setTempCrystal(d - crystalPrice(row));
            result = true;
            post("reload");
            SoundPlayer::play(SOUND_COIN_COST, 1, 0);
        }
    } else {
        // No balance check is made here: coins are shown only if refreshCell found enough of them,
        // so the cell has to be refreshed when the balance changes elsewhere.
        changePropsStatus(row, true);
        paidWithDiamonds = false;
        player->setTempMoney(m - coinPrice(row));
        result = true;
        post("reload");
        SoundPlayer::play(SOUND_COIN_COST, 1, 0);
    }
    showChosen(result);
    changePropsStatus(row, result);
    MenuFlow::postTopBar("updateTempMoneyAndCrystal");
}

void GamePropsBroadBtn::refreshRandomItem(int) {
    // Read before the spin, so the result shown at its end is already fixed here.
    randomKind = Player::getInstance()->getToolRandomType();
    if (!picture) return;
    std::vector<engine::FiniteTimeAction*> steps;
    // Two rounds of four frames at 0.05 seconds take 0.4 seconds; the closing step then returns to
    // the first frame and shows the drawn kind.
    for (int round = 0; round < 2; ++round) {
        for (const char* frame : RANDOM_FRAMES) {
            steps.push_back(engine::CallFunc::create([this, frame] { setFrame(picture, frame); }));
            steps.push_back(engine::DelayTime::create(RANDOM_FRAME_TIME));
        }
    }
    steps.push_back(engine::CallFunc::create([this] {
        setFrame(picture, RANDOM_FRAMES[0]);
        refreshedRandomItem();
    }));
    picture->runAction(engine::Sequence::createWithVector(steps));
    pushAction(picture);
}

// The old badge is removed first, so a repeated spin leaves only one. A kind outside 1 to 6 gets
// no badge, keeps the current picture and shows 0 percent with prop12; kind 5 gets
// game_buf_score_2.png and 20 percent with prop13.
void GamePropsBroadBtn::refreshedRandomItem() {
    const bool known = randomKind >= 1 && randomKind <= 6;
    if (badge) badge->removeFromParent();
    badge = nullptr;
    if (known) {
        const RandomKindLook& look = RANDOM_KINDS[randomKind - 1];
        badge = MenuWidgets::picture(look.badge);
        addAt(this, badge, 56, 25, 3);
        setFrame(picture, look.picture);
    }
    const int percent = known ? RANDOM_KINDS[randomKind - 1].percent : 0;
    const char* key = known && randomKind >= FIRST_SCORE_KIND ? "prop13" : "prop12";
    // The localised text is the format string, so its placeholders have to take an integer and
    // then a string; the percent sign is passed as that string.
    if (textLabel) textLabel->setString(format(text(key).c_str(), percent, "%"));
}

// Adds a node only once, so repeated spins do not fill the list with the same picture.
void GamePropsBroadBtn::pushAction(engine::Node* node) {
    for (engine::Node* n : animatedNodes)
        if (n == node) return;
    animatedNodes.push_back(node);
}

// Called from onEnter; the list is empty, and nothing happens, until a first spin has been
// started.
void GamePropsBroadBtn::startActions() {
    for (engine::Node* n : animatedNodes) n->scheduleUpdate();
}
