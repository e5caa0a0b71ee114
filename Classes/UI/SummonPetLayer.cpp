/*
 * Runs the pet summon screen: it draws a pet locally, has the server store it, then plays the
 * machine animation that ends in a result panel. A press goes through summon and
 * sendUpdatePetInfoCmd; the answer arrives in getUpdatePetInfoCmdCallback, which alone changes the
 * balance, pet level and draw weights, so a refused or lost command leaves them as they were. The
 * busy flag set by the press holds off further presses, closing and the back key until the
 * animation ends or the attempt fails. drawnPet, the paid flags and the balances noted at the
 * press carry the purchase through these steps.
 */
#include "Classes/UI/SummonPetLayer.h"

#include "Classes/Board/Random.h"
#include "Classes/Net/CmdSender.h"
#include "Classes/Pets/LotteryManager.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/ShopStatistics.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
using namespace MenuWidgets;
const engine::Color3B HINT_COLOR(204, 188, 97);
const engine::Color3B DISCOUNT_COLOR(255, 255, 82);
const engine::Color3B ABILITY_COLOR(110, 64, 30);
// Factor on the full price; the product is cut to an int, giving 12500 -> 10000 coins and 25 -> 20
// diamonds.
constexpr float DISCOUNT = 0.8f;
// Also the range of the picture names: the capsules use game_summon_pet_0.png to
// game_summon_pet_3.png.
constexpr int CAPSULES = 4;
// Seconds between two restarts of the result particles, each accompanied by the result sound.
constexpr float PARTICLE_PERIOD = 2.66f;
constexpr int AD_POSITION_TOP = 1;
// Above the layer's own children, which sit at z 1 to 5, so the result panel covers the machine
// and its buttons.
constexpr int RESULT_Z = 50;

engine::FiniteTimeAction* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
engine::FiniteTimeAction* wait(float s) { return engine::DelayTime::create(s); }
}  // namespace

SummonPetLayer* SummonPetLayer::create() {
    auto* layer = new SummonPetLayer();
    // A layer that failed to initialise has not been autoreleased yet, so it is deleted directly
    // and the caller gets null.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The observer's lambda captures this, so it must be gone before the layer is; a later "summonpet"
// notification would otherwise run on a destroyed object.
SummonPetLayer::~SummonPetLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool SummonPetLayer::init() {
    if (!UILayer::init()) return false;
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](const engine::NotificationObject& o) {
            if (o.isString()) notificationCallback(o.asString());
        },
        "summonpet");
    if (Player::s_isAdLoaded) {
        Player::getInstance()->setIsShowADs(true);
        JniUtils::AdMobSetAdViewVisibility(true, AD_POSITION_TOP);
    }
    Player* player = Player::getInstance();
    // Prices are settled before addChildItems, because the buttons print them once when they are
    // built and are not redrawn afterwards.
    if (player->getIsDiscount(COIN_DISCOUNT_ACTIVITY)) coinPrice = static_cast<int>(COIN_PRICE * DISCOUNT);
    if (player->getIsDiscount(CRYSTAL_DISCOUNT_ACTIVITY)) crystalPrice = static_cast<int>(CRYSTAL_PRICE * DISCOUNT);
    // The weights have to be set up before their total is read, and changeBtnVisiable below relies
    // on both the total and the buttons and hint made by addChildItems.
    LotteryManager::initPetProbabilities();
    totalWeight = LotteryManager::getPetTotalLotteryProbabilities();
    addChildItems();
    changeBtnVisiable();
    // Starts the per-frame update, which is what notices a summon command that ended without an
    // answer.
    scheduleUpdate();
    return true;
}

// Builds one payment button and places it 150 left or right of the centre. The flag left picks
// both the side and the handler: true is the diamond button, false the coin button.
ScaleMenuItemSprite* SummonPetLayer::priceButton(const char* frame, const char* icon, int price, int oldPrice,
                                                 bool left) {
    engine::Node* background = panel(frame, engine::Rect(0, 0, 264, 110), 188, 90);
    engine::Node* iconSprite = picture(icon);
    iconSprite->setScale(0.9f);
    addAt(background, iconSprite, 45, 45);
    addAt(background, label(format("%d", oldPrice), SHADOW_FONT, 0.8f), 120, 45);
    // The old price is always drawn; a discount adds a line across it and the new price 35 units
    // higher. At 10000 instead of 12500 both numbers are visible, at full price just the one.
    if (price != oldPrice) {
        addAt(background, picture("game_discount_line.png"), 120, 45, 1);
        engine::LabelBMFont* now = label(format("%d", price), SHADOW_FONT, 0.8f);
        now->setColor(DISCOUNT_COLOR);
        addAt(background, now, 120, 80, 2);
    }
    ScaleMenuItemSprite* item = button(background, [this, left](engine::Ref* s) {
        if (left) crystalCallback(s);
        else coinCallback(s);
    });
    addChild(item, 5);
    LayoutUtil::layoutParentCenter(item, left ? -150.0f : 150.0f, -330);
    registerMenuItem(item);
    return item;
}

void SummonPetLayer::addChildItems() {
    engine::Node* title = picture("game_title_summon.png");
    addChild(title, 2);
    LayoutUtil::layoutParentTop(title, 0, -100);
    machine = picture("game_summon_machine.png");
    addChild(machine, 1);
    LayoutUtil::layoutParentCenter(machine, 0, 10);
    handleUp = picture("game_summon_machine_handle_up.png");
    machine->addChild(handleUp, 2);
    LayoutUtil::layoutParentRightBottom(handleUp, -8, 4);
    handleDown = picture("game_summon_machine_handle_down.png");
    machine->addChild(handleDown, 2);
    LayoutUtil::layoutParentRightBottom(handleDown, -8, 4);
    // The two handle pictures share one position and take turns being visible; runShowPetAction
    // swaps them to show the pull.
    handleDown->setVisible(false);
    engine::Node* tie = picture("game_summon_tie.png");
    machine->addChild(tie, 3);
    LayoutUtil::layoutParentTop(tie, 0, -180 + tie->getContentSize().height);

    engine::Node* closeHolder = box(80, 80);
    addAt(closeHolder, picture("game_cross.png"), 40, 40);
    closeButton = button(closeHolder, [this](engine::Ref* s) { closeCallback(s); });
    addChild(closeButton, 5);
    LayoutUtil::layoutParentRightTop(closeButton, -10, -10);
    registerMenuItem(closeButton);

    crystalButton = priceButton("game_btn_green_bg.png", "game_crystal.png", crystalPrice, CRYSTAL_PRICE, true);
    coinButton = priceButton("game_btn_red_bg.png", "game_money.png", coinPrice, COIN_PRICE, false);

    hintLabel = label(text("popup09"), SHADOW_FONT, 0.9f, 560);
    hintLabel->setColor(HINT_COLOR);
    addChild(hintLabel, 2);
    LayoutUtil::layoutParentBottom(hintLabel, 0, 110);
}

int SummonPetLayer::getPetProbability(int kind) const {
    int sum = 0;
    // Index 0 belongs to kind 30, so kind 33 sums the weights 0 to 3. A kind below 30 gives 0, and
    // a large one stops at the last pet.
    for (int i = 0; i <= kind - 30 && i < LotteryManager::PET_COUNT; ++i) sum += LotteryManager::getPetLotteryProbabilities(i);
    return sum;
}

int SummonPetLayer::getRandomPetNum() {
    Random random(engine::Clock::get().nowMillis());
    return getRandomPetNum(random);
}

int SummonPetLayer::getRandomPetNum(Random& random) { return LotteryManager::drawPet(random); }

void SummonPetLayer::coinCallback(engine::Ref*) { summon(false); }
void SummonPetLayer::crystalCallback(engine::Ref*) { summon(true); }

void SummonPetLayer::summon(bool withDiamonds) {
    // A second press during a running summon is dropped here, before it can overwrite drawnPet or
    // pay again.
    if (busy) return;
    busy = true;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    Player* player = Player::getInstance();
    const bool snapshot = MenuFlow::isSnapshotActive();
    // With a snapshot active the affordability check uses the temp balances, while the command
    // further down is computed from the recorded ones. The values are kept in members because
    // moneyLevelUp and crystalLevelUp need them after the answer.
    availableMoney = snapshot ? player->getTempMoney() : player->getRecMoney();
    availableCrystal = snapshot ? player->getTempCrystal() : player->getRecCrystal();
    const bool enough = withDiamonds ? availableCrystal >= crystalPrice : availableMoney >= coinPrice;
    if (!enough) {
        if (withDiamonds) {
            // Too few diamonds offers the way to the shop through storeCallback, while too few
            // coins just shows a message. The casts give the null handlers a member pointer type,
            // which a bare nullptr lacks.
            MenuFlow::showDialog(this, &SummonPetLayer::storeCallback, static_cast<void (SummonPetLayer::*)()>(nullptr),
                                    text("popup20"));
        } else {
            MenuFlow::showDialog(this, static_cast<void (SummonPetLayer::*)()>(nullptr),
                                    static_cast<void (SummonPetLayer::*)()>(nullptr), text("popup21"));
        }
        busy = false;
        closeButton->setEnabled(true);
        return;
    }
    paidWithCoins = !withDiamonds;
    paidWithDiamonds = withDiamonds;
    drawnPet = getRandomPetNum();
    // A draw of 0 means no pet could be drawn. Nothing has been sent or paid yet, so it is enough
    // to unlock the screen and let changeBtnVisiable refresh the buttons and hint.
    if (drawnPet == 0) {
        engine::log("SummonPetLayer: every pet is at the top level; nothing to summon");
        busy = false;
        changeBtnVisiable();
        return;
    }
    // The level to be stored is one above the present one: a pet at level 3 is sent as 4. The
    // player's own data stays untouched until the server agrees.
    const int level = player->getPetLevelById(drawnPet) + 1;
    if (withDiamonds)
        sendUpdatePetInfoCmd(player->getRecMoney(), player->getRecCrystal() - crystalPrice, drawnPet, level);
    else
        sendUpdatePetInfoCmd(player->getRecMoney() - coinPrice, player->getRecCrystal(), drawnPet, level);
}

// Sends the balances as they will be after the purchase, not the price. With 20000 coins and a
// price of 12500 the command carries 7500 coins and the diamonds unchanged.
void SummonPetLayer::sendUpdatePetInfoCmd(int money, int crystal, int petId, int level) {
    UpdatePetInfoCmd* cmd = CmdSender::getInstance()->getUpdatePetInfoCmd(money, crystal, petId, level, true);
    cmd->setCallBackParams(this, &SummonPetLayer::getUpdatePetInfoCmdCallback);
    // A command that could not be sent will bring no callback, so the lock taken in summon has to
    // be released here.
    if (!summonCmd.send(cmd, "SummonPetLayer")) endLayerSwitching();
}

void SummonPetLayer::update(float) {
    // A batch that ended without an answer (a failed transfer) leaves the screen usable again.
    if (summonCmd.endedWithoutAnswer()) {
        engine::log("SummonPetLayer: the summon got no answer; nothing changed");
        endLayerSwitching();
    }
}

void SummonPetLayer::getUpdatePetInfoCmdCallback(Cmd* cmd) {
    // Marks the command as answered first, so that update does not also treat it as one that ended
    // without an answer.
    summonCmd.answered();
    if (cmd->getOutput()->isOk()) {
        Player* player = Player::getInstance();
        // The level is stored before the weight is changed, since the weight is derived from it,
        // and before the animation, since showPet reads it to tell a new pet from an upgrade.
        player->setPetLevelById(drawnPet);
        player->setRecSelectedPet(drawnPet);
        // The weight follows the level the server stored.
        LotteryManager::changePetLotteryProbabilities(drawnPet - LotteryManager::FIRST_PET_ID);
        // The cached total would be stale once a single weight has changed.
        totalWeight = LotteryManager::getPetTotalLotteryProbabilities();
        if (paidWithCoins) moneyLevelUp();
        else crystalLevelUp();
        runShowPetAction();
    } else {
        engine::log("SummonPetLayer: the server refused the summon (errno %d)", cmd->getOutput()->getErrorNo());
        // No balance was touched before the answer, so a refusal needs no refund, just the
        // unlocking.
        endLayerSwitching();
    }
    // The callback owns the command and frees it on both paths; its output must not be used after
    // this.
    delete cmd;
}

// Takes the coin price from the local balance once the server has accepted. During a snapshot the
// temp balance is set too, from the amount noted at the press (20000 - 12500 = 7500), and the top
// bar is told to refresh the temp values instead of everything.
void SummonPetLayer::moneyLevelUp() {
    Player* player = Player::getInstance();
    player->addRecMoney(-coinPrice);
    if (MenuFlow::isSnapshotActive()) {
        player->setTempMoney(availableMoney - coinPrice);
        MenuFlow::postTopBar("updateTempMoneyAndCrystal");
    } else {
        MenuFlow::postTopBar("updateAll");
    }
}

// The diamond counterpart of moneyLevelUp, with the same split between recorded and temp balance.
void SummonPetLayer::crystalLevelUp() {
    Player* player = Player::getInstance();
    player->addRecCrystal(-crystalPrice);
    if (MenuFlow::isSnapshotActive()) {
        player->setTempCrystal(availableCrystal - crystalPrice);
        MenuFlow::postTopBar("updateTempMoneyAndCrystal");
    } else {
        MenuFlow::postTopBar("updateAll");
    }
}

void SummonPetLayer::setSummonButtonsEnabled(bool enabled) {
    coinButton->setEnabled(enabled);
    crystalButton->setEnabled(enabled);
}

// Plays the machine for 3.0 seconds with independent timed sequences that must stay in step: the
// handle is down from 0.2 to 0.5 s, the capsules fall from 0.5 to 1.7 s, the pet appears at 1.7 s
// and the result opens at 3.0 s. Changing one delay means adjusting the others.
void SummonPetLayer::runShowPetAction() {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    setSummonButtonsEnabled(false);
    closeButton->setEnabled(false);
    handleUp->runAction(engine::Sequence::create(call([] { SoundPlayer::play(SOUND_SUMMON_OPEN, 1, 0); }), wait(0.2f),
                                                 engine::Hide::create(), wait(0.3f), engine::Show::create()));
    handleDown->runAction(
        engine::Sequence::create(wait(0.2f), engine::Show::create(), wait(0.3f), engine::Hide::create()));
    const engine::Size m = machine->getContentSize();
    for (int k = 0; k < CAPSULES; ++k) {
        engine::Node* capsule = picture(format("game_summon_pet_%d.png", k));
        capsule->setVisible(false);
        addAt(machine, capsule, m.width * 0.5f - 5, m.height - 310, 4);
        // Capsule k starts at 0.5 + 0.3k seconds and falls for 0.3 s, so each begins as the one
        // before disappears: 0.5, 0.8, 1.1 and 1.4 s. The last one ends at 1.7 s, when the drawn
        // pet shows up.
        capsule->runAction(engine::Sequence::create(
            wait(0.5f + 0.3f * static_cast<float>(k)), engine::Show::create(),
            call([] { SoundPlayer::play(SOUND_SUMMON_WAIT, 1, 0); }), engine::MoveBy::create(0.3f, engine::Point(0, -90)),
            engine::Hide::create(), engine::RemoveSelf::create()));
    }
    engine::Node* out = picture("game_summon_out.png");
    out->setVisible(false);
    addAt(machine, out, m.width / 2 - 5, 65, 5);
    // Visible from 2.3 to 2.7 s, exactly while the pet makes its long drop of 180.
    out->runAction(engine::Sequence::create(wait(2.3f), engine::Show::create(), wait(0.4f), engine::Hide::create(),
                                            engine::RemoveSelf::create()));
    engine::Node* pet = picture(format("pet_%d.png", drawnPet));
    pet->setVisible(false);
    addAt(machine, pet, m.width / 2, m.height / 2, 6);
    // The pet drops 80 until 2.0 s, rests until 2.3 s, drops 180 until 2.7 s and rises 180 again
    // until 3.0 s. Then the result is built and the lock released, so this sequence is what ends a
    // successful summon.
    pet->runAction(engine::Sequence::create(
        {wait(1.7f), engine::Show::create(), engine::MoveBy::create(0.3f, engine::Point(0, -80)), wait(0.3f),
         call([] { SoundPlayer::play(SOUND_SUMMON_OUT, 1, 0); }), engine::MoveBy::create(0.4f, engine::Point(0, -180)),
         engine::MoveBy::create(0.3f, engine::Point(0, 180)), engine::Hide::create(),
         call([this] {
             SoundPlayer::play(SOUND_SUMMON_RESULT, 1, 0);
             showPet();
             endLayerSwitching();
         }),
         engine::RemoveSelf::create()}));
}

void SummonPetLayer::showPet() {
    MenuFlow::postPropsList("updateSelectedPet");
    const int level = Player::getInstance()->getPetLevelById(drawnPet);
    // The new level is already stored at this point, so a first summon reads 1 here and anything
    // higher is an upgrade. The answer selects both the statistics entry and the layout of the
    // result.
    const bool newPet = level <= 1;
    if (newPet) ShopStatistics::unlockedPet(drawnPet, paidWithDiamonds);
    else ShopStatistics::upgradedPet(drawnPet, level, paidWithDiamonds);
    buildResult(newPet);
}

void SummonPetLayer::buildResult(bool newPet) {
    // Drops any earlier result first, so there is never more than one panel or particle timer.
    clearResult();
    resultLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 220));
    addChild(resultLayer, RESULT_Z);
    engine::Node* glow = picture("game_summon_bg.png");
    resultLayer->addChild(glow);
    LayoutUtil::layoutParentCenter(glow, 0, 80);
    // One full turn every 10 seconds, repeated for as long as the panel exists.
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(10.0f, -360.0f)));
    engine::Node* big = picture(format("pet_big_%d.png", drawnPet));
    resultLayer->addChild(big, 2);
    LayoutUtil::layoutParentCenter(big, 0, 80);
    particles = engine::ParticleSystem::create("Particle/chongwushengji.plist");
    // The effect may fail to load; the panel then appears without particles and without the
    // repeating sound.
    if (particles) {
        particles->setScale(2.0f);
        resultLayer->addChild(particles, 1);
        LayoutUtil::layoutParentCenter(particles, 0, 80);
        schedule(
            [this](float) {
                if (particles) particles->resetSystem();
                SoundPlayer::play(SOUND_SUMMON_RESULT, 1, 0);
            },
            "summonParticles", PARTICLE_PERIOD);
    }
    resultTitle = picture(newPet ? "game_title_new_pet.png" : "game_title_level_up.png");
    resultLayer->addChild(resultTitle, 3);
    LayoutUtil::layoutParentTop(resultTitle, 0, -100);
    const int level = Player::getInstance()->getPetLevelById(drawnPet);
    // Just an upgrade shows the level badge and the ability hint; a new pet goes without them.
    if (!newPet) {
        engine::Node* badge = picture("game_level_up_pet.png");
        resultLayer->addChild(badge, 4);
        LayoutUtil::layoutParentCenter(badge, 0, 330);
        addAt(badge, label(format("LV.%d", level), SHADOW_FONT, 0.8f), badge->getContentSize().width / 2,
              badge->getContentSize().height / 2);
        // Up 20 and down 20 cancel out, so the badge bobs in place with a cycle of 1.2 seconds and
        // does not drift.
        badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.7f, engine::Point(0, 20)), engine::MoveBy::create(0.5f, engine::Point(0, -20)))));
        engine::Node* hint = panel("hint_bg.png", engine::Rect(), 480, 150);
        resultLayer->addChild(hint, 4);
        LayoutUtil::layoutParentCenter(hint, 0, -170);
        engine::Node* icon = picture(favouriteKindPicture(drawnPet));
        icon->setScale(0.7f);
        addAt(hint, icon, 50, 75);
        engine::LabelBMFont* ability = label(abilityText(drawnPet, level), BOLD_FONT, 0.6f, 560);
        ability->setColor(ABILITY_COLOR);
        addAt(hint, ability, 270, 75);
    }
    // Makes the two result buttons alike apart from frame, caption, side and handler. They hang on
    // resultLayer and so disappear with it.
    auto resultButton = [this](const char* frame, const char* caption, float dx,
                               std::function<void(engine::Ref*)> handler) {
        ScaleMenuItemSprite* b =
            captionButton(frame, engine::Rect(0, 0, 264, 110), 188, 90, text(caption), 0.8f, std::move(handler));
        resultLayer->addChild(b, 5);
        LayoutUtil::layoutParentCenter(b, dx, -330);
        registerMenuItem(b);
        return b;
    };
    detailsButton = resultButton("game_btn_green_bg.png", "button20", -150, [this](engine::Ref* s) { showPetDetails(s); });
    againButton = resultButton("game_btn_red_bg.png", "button12", 150, [this](engine::Ref* s) { backCallback(s); });
    // The machine's buttons give way to the result's pair until backCallback restores them.
    coinButton->setVisible(false);
    crystalButton->setVisible(false);
    setSummonButtonsEnabled(false);
    closeButton->setVisible(false);
    closeButton->setEnabled(false);
}

// Takes down the result panel and may be called when there is none. The timer is stopped before
// the particle pointer is cleared, and the pointers to children of resultLayer are reset because
// removing the layer takes those nodes with it.
void SummonPetLayer::clearResult() {
    unschedule("summonParticles");
    particles = nullptr;
    resultTitle = nullptr;
    if (againButton) againButton->setEnabled(false);
    if (detailsButton) detailsButton->setEnabled(false);
    againButton = detailsButton = nullptr;
    if (resultLayer) resultLayer->removeFromParent();
    resultLayer = nullptr;
}

void SummonPetLayer::backCallback(engine::Ref*) {
    SoundPlayer::stopAllEffects();
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    clearResult();
    // Asks the weights again instead of simply showing the buttons, because the pet just summoned
    // may have used up the last weight.
    changeBtnVisiable();
    closeButton->setVisible(true);
    closeButton->setEnabled(true);
    busy = false;
}

void SummonPetLayer::showPetDetails(engine::Ref* sender) {
    const int pet = drawnPet;
    // Returns to the machine first, so the details do not open over a result panel that is still
    // running its timer.
    backCallback(sender);
    MenuFlow::showPetDetails(pet, true);
}

void SummonPetLayer::closeCallback(engine::Ref*) {
    // During a summon the command holds a callback into this layer and the animation a lambda with
    // this, so the layer must not be removed.
    if (busy) return;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    SoundPlayer::stopAllEffects();
    MenuFlow::removeLayer(this);
}

void SummonPetLayer::storeCallback() { MenuFlow::openDiamondShop(); }

// Brings the screen in line with the weights: with a total below 1 nothing can be drawn, so both
// payment buttons are hidden and disabled and the hint switches to its other text.
void SummonPetLayer::changeBtnVisiable() {
    totalWeight = LotteryManager::getPetTotalLotteryProbabilities();
    const bool any = totalWeight >= 1;
    coinButton->setVisible(any);
    crystalButton->setVisible(any);
    setSummonButtonsEnabled(any);
    hintLabel->setString(text(any ? "popup09" : "popup37"));
}

// Common end of a summon, reached when sending fails, no answer comes, the server refuses or the
// animation finishes. The payment buttons need no care on the failure paths, as they are disabled
// only once the animation starts.
void SummonPetLayer::endLayerSwitching() {
    busy = false;
    closeButton->setEnabled(true);
}

void SummonPetLayer::notificationCallback(const std::string& name) {
    // Pets can gain levels elsewhere, which may change the total weight; other names are ignored.
    if (name == "levelUpPet") changeBtnVisiable();
}

bool SummonPetLayer::onKeyBackClicked() {
    // Returning true consumes the key while a summon runs; false leaves it to the caller's normal
    // handling.
    if (busy) return true;
    SoundPlayer::stopAllEffects();
    return false;
}
