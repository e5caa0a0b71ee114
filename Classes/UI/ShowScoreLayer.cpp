#include "Classes/UI/ShowScoreLayer.h"

#include <cstdio>

#include "Classes/Pets/PetsAnimationManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/RoundResults.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/CelebrationChain.h"
#include "Classes/UI/OverlayKit.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Layout/Screen.h"

using engine::Point;
using engine::Size;

int ShowScoreLayer::gold = 0;
int ShowScoreLayer::score = 0;
int ShowScoreLayer::exps = 0;
int ShowScoreLayer::level_bonus = 0;
int ShowScoreLayer::score_bonus = 0;
int ShowScoreLayer::random_item_extra = 0;
ShowScoreLayer::SwitchHandler ShowScoreLayer::s_switchHandler = nullptr;

namespace {

constexpr float PANEL_HEIGHT = 790;
constexpr float PANEL_HEIGHT_WITH_AD = 720;
constexpr int FLYING_Z = 30;
// The buttons' bottom corners: this far in from the panel's sides and below its bottom edge.
constexpr float BUTTON_INSET = 25;
constexpr float BUTTON_DROP = 150;
// Pet id = pet kind + 971.
constexpr int PET_ID_OFFSET = 971;
const engine::Color3B GOLDEN(255, 212, 3);
const engine::Color3B DISCOUNTED(255, 255, 82);
const engine::Color3B BROWN(116, 45, 25);

std::string format2(const char* pattern, int a, int b, const char* tail) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, tail);
    return buffer;
}

}  // namespace

int ShowScoreLayer::baseValue(int credited, int multiplier) {
    // A multiplier of 0 or less (a bad discount record) would divide by zero or flip the sign: show what was credited.
    return multiplier > 1 ? credited / multiplier : credited;
}

ShowScoreLayer* ShowScoreLayer::create() {
    auto* layer = new ShowScoreLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

ShowScoreLayer::~ShowScoreLayer() {
    engine::NotificationCenter::getInstance()->removeObserver(this, "showscorelayer");
}

bool ShowScoreLayer::init() {
    if (!UILayer::init()) return false;
    OverlayKit::loadUiSheets();
    panelHeight = Player::s_isAdLoaded ? PANEL_HEIGHT_WITH_AD : PANEL_HEIGHT;
    if (Player::s_isAdLoaded) {
        JniUtils::AdMobSetAdViewVisibility(true, 0);
        Player::getInstance()->setIsShowADs(true);
    }
    if (Screen* screen = Screen::getCurrentScreen()) {
        const float fit = screen->getFitScreenScaleY();
        if (fit != 1.0f) panelHeight *= fit;
    }
    addChildItems();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](const engine::NotificationObject& o) { notificationCallback(o); }, "showscorelayer");
    return true;
}

void ShowScoreLayer::addChildItems() {
    Player* p = Player::getInstance();
    engine::Node* background = OverlayKit::image(this, "Images/plist/UI/game_main_bg_1.jpg");
    addChild(background);
    LayoutUtil::layoutParentCenter(background);
    engine::Node* panel = OverlayKit::stretched("game_main_bg_2.png", Size(UIConstants::UI_BG_1_WIDTH, panelHeight));
    addChild(panel, 1);
    LayoutUtil::layoutParentTop(panel, 0, -80);
    engine::Node* inner = OverlayKit::stretched("game_pop_bg.png", Size(UIConstants::UI_BG_2_WIDTH, panelHeight - 30));
    panel->addChild(inner);
    LayoutUtil::layoutParentBottom(inner, 0, 25);
    engine::Node* final = OverlayKit::label(std::to_string(score), OverlayKit::FONT_NUMBER);
    inner->addChild(final);
    LayoutUtil::layoutParentTop(final, 0, -100);
    engine::Node* bestText = OverlayKit::label(OverlayKit::localized("score02"), OverlayKit::FONT_SHADOW, 0.8f, GOLDEN);
    inner->addChild(bestText);
    LayoutUtil::layoutParentTop(bestText, -40, -175);
    engine::Node* best = OverlayKit::label(std::to_string(p->getHighestScore()), OverlayKit::FONT_SHADOW, 0.8f);
    best->setAnchorPoint(Point(0, 0.5f));
    inner->addChild(best);
    LayoutUtil::layoutRight(best, bestText, 10, 0);
    engine::Node* line = OverlayKit::picture("game_friend_line.png");
    inner->addChild(line);
    LayoutUtil::layoutParentTop(line, 0, -230);

    // Experience and coins before their multipliers; a multiplied value shows above a struck-out base.
    const int me = p->getIsDiscount(RoundResults::DISCOUNT_EXPERIENCE) ? p->getDiscountAmount(RoundResults::DISCOUNT_EXPERIENCE) : 1;
    const int mc = p->getIsDiscount(RoundResults::DISCOUNT_COINS) ? p->getDiscountAmount(RoundResults::DISCOUNT_COINS) : 1;
    shownExp = baseValue(exps, me);
    shownGold = baseValue(gold, mc);
    const struct {
        const char* icon;
        float x;
        int base;
        int credited;
        bool multiplied;
    } columns[2] = {{"game_star.png", 60, shownExp, exps, me > 1}, {"game_money.png", 320, shownGold, gold, mc > 1}};
    for (const auto& c : columns) {
        engine::Node* icon = OverlayKit::picture(c.icon);
        if (c.icon[5] == 's') icon->setScale(0.7f);
        inner->addChild(icon);
        LayoutUtil::layoutParentLeftTop(icon, c.x, -265);
        engine::Node* value = OverlayKit::label(std::to_string(c.base), OverlayKit::FONT_SHADOW, 0.9f);
        value->setAnchorPoint(Point(0, 0.5f));
        inner->addChild(value);
        LayoutUtil::layoutRight(value, icon, 10, 0);
        if (!c.multiplied) continue;
        engine::Node* strike = OverlayKit::picture("game_discount_line.png");
        inner->addChild(strike);
        LayoutUtil::layoutCenter(strike, value);
        // Beside the struck-out base: above it the value would cross the line under the best score.
        engine::Node* boosted = OverlayKit::label(std::to_string(c.credited), OverlayKit::FONT_SHADOW, 0.9f, DISCOUNTED);
        inner->addChild(boosted);
        LayoutUtil::layoutRight(boosted, value, 12, 0);
    }

    engine::Node* bonusTitle = OverlayKit::label(OverlayKit::localized("score04"), OverlayKit::FONT_BOLD, 1.1f, BROWN);
    bonusTitle->setAnchorPoint(Point(0, 0.5f));
    inner->addChild(bonusTitle);
    LayoutUtil::layoutParentLeftTop(bonusTitle, 60, -340);
    engine::Node* bonus = OverlayKit::label(format2("+%d(%d%s", score_bonus, level_bonus, "%)"), OverlayKit::FONT_SHADOW, 0.9f);
    bonus->setAnchorPoint(Point(0, 0.5f));
    inner->addChild(bonus);
    LayoutUtil::layoutParentLeftTop(bonus, 60, -380);
    engine::Node* itemTitle = OverlayKit::label(OverlayKit::localized("score05"), OverlayKit::FONT_BOLD, 1.1f, BROWN);
    itemTitle->setAnchorPoint(Point(0, 0.5f));
    inner->addChild(itemTitle);
    LayoutUtil::layoutParentLeftTop(itemTitle, 60, -410);
    std::string itemText = "0";
    const int type = p->getToolRandomType();
    if (p->getToolRandomEnabled() && RoundResults::randomItemPercent(type) > 0) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s +%d(%d%s)", type <= 3 ? "COIN" : "SCORE", random_item_extra,
                      RoundResults::randomItemPercent(type), "%");
        itemText = buffer;
    }
    engine::Node* item = OverlayKit::label(itemText, OverlayKit::FONT_SHADOW, 0.9f);
    item->setAnchorPoint(Point(0, 0.5f));
    inner->addChild(item);
    LayoutUtil::layoutParentLeftTop(item, 60, -450);

    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("Armature/UIBear.png", "Armature/UIBear.plist",
                                                                    "Armature/UIBear.xml");
    if (engine::Armature* bear = engine::Armature::create("uibear")) {
        inner->addChild(bear, 2);
        LayoutUtil::layoutParentRightBottom(bear, -120, 25);
        bear->getAnimation()->setSpeedScale(0.5f);
        bear->getAnimation()->play("Happy3");
    }
    const int pet = p->getRecSelectedPet();
    if (pet != Player::FIRST_PET_ID)
        if (engine::Armature* petArmature = PetsAnimationManager::getInstance()->getPetArmature(pet - PET_ID_OFFSET)) {
            inner->addChild(petArmature, 2);
            LayoutUtil::layoutParentRightBottom(petArmature, -210, 25);
            petArmature->getAnimation()->setSpeedScale(0.5f);
            petArmature->getAnimation()->play("pleasure");
        }

    engine::Node* red = OverlayKit::stretched("game_btn_red_bg.png", Size(180, 90));
    engine::Node* retryFace = OverlayKit::picture("game_retry.png");
    red->addChild(retryFace);
    LayoutUtil::layoutParentCenter(retryFace);
    retryButton = OverlayKit::button(this, red, [this] { retryCallback(nullptr); }, 3);
    engine::Node* green = OverlayKit::stretched("game_btn_green_bg.png", Size(180, 90));
    engine::Node* closeFace = OverlayKit::picture("game_close.png");
    green->addChild(closeFace);
    LayoutUtil::layoutParentCenter(closeFace);
    closeButton = OverlayKit::button(this, green, [this] { closeCallback(nullptr); }, 3);
    // The buttons hang below the panel's lower corners; they are the layer's own, so they are placed in its
    // coordinates.
    const Point panelBottomLeft = convertToNodeSpace(panel->convertToWorldSpace(Point(0, 0)));
    const Point panelBottomRight = convertToNodeSpace(panel->convertToWorldSpace(Point(panel->getContentSize().width, 0)));
    const Size button(180, 90);
    if (retryButton)
        retryButton->setPosition(panelBottomRight + Point(-BUTTON_INSET - button.width / 2, -BUTTON_DROP + button.height / 2));
    if (closeButton)
        closeButton->setPosition(panelBottomLeft + Point(BUTTON_INSET + button.width / 2, -BUTTON_DROP + button.height / 2));
}

void ShowScoreLayer::onEnterTransitionDidFinish() {
    UILayer::onEnterTransitionDidFinish();
    gainExpMoneyAnimation();
}

void ShowScoreLayer::gainExpMoneyAnimation() {
    engine::Scene* top = engine::Director::getInstance()->getRunningScene();
    if (!top) return;
    const Size win = engine::Director::getInstance()->getWinSize();
    const struct {
        const char* frame;
        float x;
        Point move;
        bool keep;
    } flights[2] = {{"game_money.png", 77, Point(-120, 320), gold > 0}, {"game_star.png", -185, Point(-90, 320), true}};
    for (const auto& f : flights) {
        engine::Node* icon = OverlayKit::picture(f.frame);
        if (f.frame[5] == 's') icon->setScale(0.7f);
        top->addChild(icon, FLYING_Z);
        icon->setPosition(Point(win.width / 2 + f.x, win.height - 350));
        if (engine::ParticleSystem* p = engine::ParticleSystem::create("Particle/coin_particle.plist")) {
            if (engine::Texture2D* t = engine::TextureCache::getInstance()->addImage("Particle/coin_particle.png"))
                p->setTexture(t);
            icon->addChild(p);
        }
        if (!f.keep) {
            icon->setVisible(false);
            continue;
        }
        icon->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, f.move), engine::Hide::create()));
    }
    SoundPlayer::play(SOUND_RESULT_COIN, 1, 0);
}

void ShowScoreLayer::retryCallback(engine::Ref*) {
    startChain(NEXT_LAYER_GAME_PROPS);
}

void ShowScoreLayer::closeCallback(engine::Ref*) {
    if (Player::getInstance()->getIsShowADs()) {
        JniUtils::AdMobSetAdViewVisibility(false, 0);
        Player::getInstance()->setIsShowADs(false);
    }
    startChain(NEXT_LAYER_FRIENDS_RANK);
}

void ShowScoreLayer::startChain(int next) {
    if (chainStarted) return;
    chainStarted = true;
    nextLayer = next;
    CelebrationChain::continueFrom(CelebrationChain::Step::LevelUp);
}

void ShowScoreLayer::notificationCallback(const engine::NotificationObject& obj) {
    if (!obj.equals("continueExecute") || switchedTo >= 0) return;
    switchedTo = nextLayer;
    engine::log("=====>result screen: to menu screen %d<=====", nextLayer);
    if (s_switchHandler) s_switchHandler(nextLayer);
}

bool ShowScoreLayer::onKeyBackClicked() {
    Player* p = Player::getInstance();
    const bool noPurchase = p->getTempMoney() < 0 && p->getTempCrystal() < 0;
    if (!noPurchase || !isTouchEnabled() || chainStarted) return false;
    closeCallback(nullptr);
    return true;
}
