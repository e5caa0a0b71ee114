// The round's score and coins, its banners, the pet-bomb fever, the lightning and the big pet bomb's flash.
#include <cmath>
#include <cstdio>

#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Events/GameEvents.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Pets/PetsAnimationManager.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Sound/SoundPlayer.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/textures/AnimationCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Resource/ResourceManager.h"

using engine::Point;

namespace {

const char* const BANNER_FONT = "Images/game/fonts/futura-48.fnt";

// All of the round's show events go out under the single name GAME_EVENT, and the event string
// itself is the payload that tells them apart.
void post(const char* event) {
    engine::NotificationCenter::getInstance()->postNotification(GameEvents::GAME_EVENT, event);
}

// Turns 30 degrees every 0.15 seconds, a full circle in 1.8 seconds. The result is null when the
// sprite frame is missing, so callers test it before adding it.
engine::Node* rotatingBackdrop() {
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("CM_N_bg01.png");
    if (bg) bg->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.15f, 30.0f)));
    return bg;
}

}  // namespace

// --- score and coins ---

void GameLayer::addScore(int n) {
    score += n;
    if (scoreLabel) scoreLabel->setString(std::to_string(score));
    // The daily task counter receives the increment n, not the new total.
    addDailyTaskCounter(DAILY_TASK_SCORE, n);
}

void GameLayer::addGold(int n) {
    gold += n;
    if (goldLabel) goldLabel->setString(std::to_string(gold));
    addDailyTaskCounter(DAILY_TASK_GOLD, n);
}

// --- standard banners ---

engine::Node* GameLayer::makeBannerNode(const char* picture, const char* caption, int number, float& captionWidth) {
    // Builds the banner without starting any action. A negative number leaves the number line out,
    // while 0 is still drawn. captionWidth is handed back for the slide distance and stays 0 when
    // the label cannot be made.
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(375, 375));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    if (engine::Node* bg = rotatingBackdrop()) {
        node->addChild(bg);
        LayoutUtil::layoutParentCenter(bg);
    }
    float pictureBottom = 0;
    if (engine::Sprite* p = engine::Sprite::createWithSpriteFrameName(picture)) {
        node->addChild(p);
        LayoutUtil::layoutParentCenter(p, 0, 40);
        // The picture sits 40 points above the centre, so its lower edge is half its height minus
        // 40 below the centre. A 200-point picture gives 60, which puts the caption at -80 and the
        // number at -135.
        pictureBottom = p->getContentSize().height * 0.5f - 40;
    }
    captionWidth = 0;
    if (engine::LabelBMFont* c = engine::LabelBMFont::create(caption, BANNER_FONT)) {
        node->addChild(c);
        LayoutUtil::layoutParentCenter(c, 0, -pictureBottom - 20);
        captionWidth = c->getContentSize().width;
    }
    if (number >= 0)
        if (engine::LabelBMFont* n = engine::LabelBMFont::create(std::to_string(number), BANNER_FONT)) {
            node->addChild(n);
            LayoutUtil::layoutParentCenter(n, 0, -pictureBottom - 75);
        }
    return node;
}

// Slides a banner in from the right, holds it in the centre and slides it out to the left.
// sideshowBegin tells the board that a show is running, and endEvent reports that it has finished.
// A negative sound plays nothing, and either event may be null.
void GameLayer::showStandardBanner(int sound, const char* picture, const char* caption, int number,
                                   const char* midEvent, const char* endEvent, bool fixedTimes) {
    if (sound >= 0) playSound(sound);
    if (board()) board()->sideshowBegin();
    bannerLog.emplace_back(picture);
    float captionWidth = 0;
    engine::Node* node = makeBannerNode(picture, caption, number, captionWidth);
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    // Half of the 614-point play area plus half the caption. A caption 200 points wide gives 407,
    // so the banner travels from +407 through 0 to -407.
    const float d = captionWidth * 0.5f + 307.0f;
    container->addChild(node, ZORDER_TIPS);
    LayoutUtil::layoutParentCenter(node, d, 50);
    const float s = actionSpeedScale;
    // At a speed scale of 0.5 the three phases take 0.25, 0.5 and 0.25 seconds. With fixedTimes
    // they keep to 0.5, 1 and 0.5 whatever the scale is.
    const float in = fixedTimes ? 0.5f : s * 0.5f, hold = fixedTimes ? 1.0f : s, out = fixedTimes ? 0.5f : s * 0.5f;
    std::vector<engine::FiniteTimeAction*> steps{engine::MoveBy::create(in, Point(-d, 0))};
    // Posted once the banner has reached the centre, before the hold. The lambda keeps only the
    // pointer, so the event string must outlive the banner.
    if (midEvent) steps.push_back(engine::CallFunc::create([midEvent] { post(midEvent); }));
    steps.push_back(engine::DelayTime::create(hold));
    steps.push_back(engine::MoveBy::create(out, Point(-d, 0)));
    // Must stay the last step, because it removes the node that is running this sequence.
    steps.push_back(engine::CallFuncN::create([this, endEvent](engine::Node* n) { actionSideShowDone(n, endEvent); }));
    node->runAction(engine::Sequence::create(steps));
}

// Common end of the shows. The first one to finish also marks the game as started. The node is
// removed before the event is posted, so listeners that start another show find the old one gone.
void GameLayer::actionSideShowDone(engine::Node* node, const char* event) {
    if (!gameStarted) gameStarted = true;
    if (node) node->removeFromParentAndCleanup(true);
    if (event) post(event);
}

void GameLayer::actionShowClearBonus(int n) {
    // A gold rush shows no clear bonus, and then neither CLEAR_BONUS_DROP nor CLEAR_BONUS_DONE is
    // posted from here.
    if (goldRush) return;
    // The banner only displays the amount, for example 30000 for n = 3; nothing is added to the
    // score here.
    showStandardBanner(57, "G2_clear-bonus_tuko.png", "Clear Bonus", n * 10000, GameEvents::CLEAR_BONUS_DROP,
                       GameEvents::CLEAR_BONUS_DONE, false);
}

void GameLayer::actionShowClearMission() {
    showStandardBanner(32, "G_alphabet_mission_clear_tuko.png", "Mission Clear", -1, nullptr, GameEvents::MISSION_CLEAR,
                       false);
}

void GameLayer::actionShowTimeSlow() {
    showStandardBanner(16, "G2_slow_tuko.png", "Time Slow", -1, nullptr, GameEvents::TIME_SLOW, false);
}

void GameLayer::actionShowRevive() {
    showStandardBanner(-1, "G2_revival_tuko.png", "Revive", -1, nullptr, GameEvents::SHOW_REVIVE_DONE, false);
}

// Shares picture, sound and amount with actionShowClearBonus, but has no mid event and also runs
// in a gold rush.
void GameLayer::actionShowPetClearAll(int n) {
    showStandardBanner(57, "G2_clear-bonus_tuko.png", "Clear Bonus", n * 10000, nullptr,
                       GameEvents::SHOW_PET_CLEAR_ALL_DONE, false);
}

void GameLayer::actionShowLastBouns() {
    // Passes true for fixedTimes, so this banner ignores actionSpeedScale, unlike the other
    // standard ones.
    showStandardBanner(59, "G2_clear-bonus_tuko.png", "Last Bonus", -1, nullptr, GameEvents::LAST_BONUS_DONE, true);
}

// --- coin, pet and rescue shows ---

void GameLayer::actionShowCoinEarned(Point position) {
    // The coin show is dropped, not queued, when the round is over or another show is still
    // running. COIN_EARNED_DONE is not posted in that case.
    if (gameOver || !board() || !board()->getIsSideshowComplete()) return;
    board()->sideshowBegin();
    bannerLog.emplace_back("G_got_coin.png");
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(200, 200));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    if (engine::Node* bg = rotatingBackdrop()) {
        node->addChild(bg);
        LayoutUtil::layoutParentCenter(bg);
    }
    if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("G_got_coin.png")) {
        node->addChild(coin);
        LayoutUtil::layoutParentCenter(coin, 0, 20);
    }
    engine::LabelBMFont* caption = engine::LabelBMFont::create("Coin Earned", BANNER_FONT);
    float captionWidth = 0;
    if (caption) {
        node->addChild(caption);
        LayoutUtil::layoutParentCenter(caption, 0, -50);
        // Scale 0 hides the caption while the coin flies. The content size does not depend on the
        // scale, so the width read next is still the full one.
        caption->setScale(0);
        captionWidth = caption->getContentSize().width;
    }
    addChild(node, ZORDER_TIPS);
    node->setPosition(position);
    node->setScale(0.01f);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // The node is a child of this layer, so the window centre has to be shifted by the layer's own
    // position. In a 768-point window the layer stands at x = 77, and 384 - 77 = 307 is the middle
    // of the play area.
    Point centre(win.width / 2 - getPositionX(), win.height / 2 - getPositionY());
    Point d = centre - position;
    // Flies at 800 points per second, so 400 points take half a second. The caption waits for the
    // same time and therefore appears just as the coin arrives.
    const float t = std::sqrt(d.x * d.x + d.y * d.y) / 800.0f;
    if (caption)
        caption->runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::ScaleTo::create(0, 1.0f)));
    node->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(t, 1.0f), engine::MoveTo::create(t, centre)),
        engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f), engine::ScaleTo::create(0.1f, 1.2f),
        engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(actionSpeedScale * 0.5f),
        engine::MoveBy::create(0.2f, Point(-(win.width * 0.5f + captionWidth * 0.5f), 0)),
        engine::CallFuncN::create([this](engine::Node* n) { actionSideShowDone(n, GameEvents::COIN_EARNED_DONE); })));
}

void GameLayer::actionShowPetEvent() {
    if (board()) {
        board()->sideshowBegin();
        board()->setCanDisposePop(false);
    }
    Pets* pet = Pets::getPets(nullptr);
    const int kind = pet ? pet->getType() : PET_NONE;
    // The picture name and the localization key are both built from this id, so a new pet type
    // needs both resources under the same number. Without a current pet the kind is PET_NONE.
    const int id = kind + Pets::PET_ID_OFFSET;
    char name[64];
    std::snprintf(name, sizeof name, "petevent_%d.png", id);
    bannerLog.emplace_back(name);
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(375, 375));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    if (engine::Node* bg = rotatingBackdrop()) {
        node->addChild(bg);
        LayoutUtil::layoutParentCenter(bg);
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(name);
    float top = 0;
    if (picture) {
        node->addChild(picture);
        LayoutUtil::layoutParentCenter(picture);
        top = picture->getContentSize().height * 0.5f;
    }
    char key[64];
    std::snprintf(key, sizeof key, "pet_event_%d", id);
    const char* text = LocalizationManager::getInstance()->getLocalizedString(key);
    float captionWidth = 0;
    if (engine::LabelBMFont* caption = engine::LabelBMFont::create(text ? text : "", BANNER_FONT, 360,
                                                                   engine::TextHAlignment::CENTER)) {
        caption->setScale(0.7f);
        node->addChild(caption);
        // The caption is drawn at 0.7 of its size, so 0.35 of its height is half of what is seen.
        // That leaves its lower edge 15 points above the picture.
        LayoutUtil::layoutParentCenter(caption, 0, top + 15 + caption->getContentSize().height * 0.35f);
        captionWidth = caption->getContentSize().width;
    }
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Whole-number halves: a 768-point window and a 301-point caption give 384 + 150 = 534. The
    // same distance serves the start offset and both moves, so the node stops exactly in the
    // centre.
    const float d = static_cast<float>(static_cast<int>(win.width) / 2 + static_cast<int>(captionWidth) / 2);
    container->addChild(node, ZORDER_TIPS);
    LayoutUtil::layoutParentCenter(node, d, 0);
    const float s = actionSpeedScale;
    // PET_KINGKONG ends through actionBeginPetTimer, which starts a countdown as well. Both
    // endings remove the node and post SHOW_PET_EVENT_DONE, so listeners need not tell them apart.
    engine::FiniteTimeAction* end =
        kind == PET_KINGKONG
            ? static_cast<engine::FiniteTimeAction*>(
                  engine::CallFuncN::create([this](engine::Node* n) { actionBeginPetTimer(n); }))
            : engine::CallFuncN::create([this](engine::Node* n) { actionSideShowDone(n, GameEvents::SHOW_PET_EVENT_DONE); });
    node->runAction(engine::Sequence::create(engine::MoveBy::create(s * 0.5f, Point(-d, 0)), engine::DelayTime::create(s),
                                             engine::MoveBy::create(s * 0.5f, Point(-d, 0)), end));
}

void GameLayer::actionBeginPetTimer(engine::Node* node) {
    // The elapsed time goes back to zero before the countdown of PET_BONUS_SECONDS is shown, and
    // the event is posted only after both.
    timeElapsed = 0;
    if (node) node->removeFromParentAndCleanup(true);
    actionShowTimeCountDown(PET_BONUS_SECONDS);
    post(GameEvents::SHOW_PET_EVENT_DONE);
}

void GameLayer::actionShowPetRescueGame() {
    if (board()) board()->sideshowBegin();
    bannerLog.emplace_back("petrescue");
    engine::Size win = engine::Director::getInstance()->getWinSize();
    const int W = static_cast<int>(win.width);
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(100, 100));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    Pets* pet = Pets::getPets(nullptr);
    if (pet)
        if (engine::Armature* a = PetsAnimationManager::getInstance()->getPetArmature(pet->getType())) {
            PetsAnimationManager::getInstance()->doActionByName(a, PET_ACTION_BOMB, 0.5f);
            a->setRotation(90);
            node->addChild(a);
            LayoutUtil::layoutParentCenter(a);
        }
    container->addChild(node, ZORDER_TIPS);
    // Starts just outside the left edge, as 50 is half the node's width. With W = 768 it goes from
    // -434 to +434, a move of 100 + W.
    LayoutUtil::layoutParentCenter(node, -static_cast<float>(W / 2 + 50), -150);
    const char* text = LocalizationManager::getInstance()->getLocalizedString("pet_event_test1");
    if (engine::LabelBMFont* caption = engine::LabelBMFont::create(text ? text : "", BANNER_FONT)) {
        const int cw = static_cast<int>(caption->getContentSize().width);
        // The caption hangs on the container, not on the pet's node, because it moves at its own
        // pace. For W = 768 and a width of 200 it runs from -484 to -10, drifts to 0 and leaves to
        // +484. That takes one second, so it is gone before the pet's 1.5 seconds end and the
        // event is posted.
        container->addChild(caption, ZORDER_TIPS);
        LayoutUtil::layoutParentCenter(caption, -static_cast<float>(W / 2 + cw / 2), -200);
        caption->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.4f, Point(static_cast<float>(cw / 2 + W / 2 - 10), 0)),
            engine::MoveBy::create(0.4f, Point(10, 0)),
            engine::MoveBy::create(0.2f, Point(static_cast<float>(cw / 2 + W / 2), 0)), engine::RemoveSelf::create()));
    }
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::MoveBy::create(1.0f, Point(static_cast<float>(100 + W), 0)),
        engine::CallFuncN::create([this](engine::Node* n) { actionSideShowDone(n, GameEvents::SHOW_PET_EVENT_DONE); })));
}

// --- fever ---

void GameLayer::feverOn() {
    // A second call during a fever changes nothing, so the sound and the firework chain start once
    // per fever.
    if (feverIsOn) return;
    engine::log("=====>pet bomb fever on at %.0f ms<=====", static_cast<double>(timeElapsed));
    SoundPlayer::play(65, 1, 0);
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    // feverBackground doubles as the sign that the fever's nodes exist. It is never left null
    // below, since an empty node replaces a missing picture, so creation happens once and later
    // fevers only show the nodes again.
    if (!feverBackground) {
        engine::Size win = engine::Director::getInstance()->getWinSize();
        for (int i = 0; i < 2; ++i) {
            engine::ParticleSystem* p = engine::ParticleSystem::create("Particle/bombfever.plist");
            if (!p) continue;
            p->retain();
            p->setScale(1.0f);
            // The two systems stand at the left and right edges at half height; the right one is
            // turned round to mirror the left.
            if (i == 1) p->setRotation(180);
            p->setPosition(Point(i == 0 ? 0 : win.width, win.height / 2));
            container->addChild(p, ZORDER_TIPS);
            feverParticles[i] = p;
        }
        fireworkPoint = ResourceManager::getInstance()->createSprite(this, "Particle/fireworkpoint.png");
        // Each firework's burst takes this texture (fireworkParticleCallback); counted once for the round.
        ResourceManager::getInstance()->addTexture(this, "Particle/firework.png", false);
        if (fireworkPoint) {
            fireworkPoint->retain();
            fireworkPoint->setOpacity(180);
            addChild(fireworkPoint, ZORDER_BACKGROUND + 1);
        }
        char name[64];
        std::snprintf(name, sizeof name, "Images/game/bombon_bg_%d.jpg", sceneTag);
        engine::Sprite* bg = ResourceManager::getInstance()->createSprite(this, name);
        feverBackground = bg ? static_cast<engine::Node*>(bg) : engine::Node::create();
        feverBackground->retain();
        container->addChild(feverBackground, ZORDER_BACKGROUND);
        LayoutUtil::layoutParentCenter(feverBackground);
    } else {
        for (engine::ParticleSystem* p : feverParticles)
            if (p) {
                // feverOff stopped and hid these systems, so they have to be restarted as well as
                // shown.
                p->scheduleUpdate();
                p->resetSystem();
                p->setVisible(true);
            }
        if (fireworkPoint) fireworkPoint->setVisible(true);
    }
    if (sceneTag == 0)
        for (engine::Node* s : sand)
            if (s) s->setVisible(false);
    feverBackground->setVisible(true);
    if (weather) {
        weather->stopSystem();
        weather->setVisible(false);
    }
    // Must be set before the call below, which returns at once while the flag is false.
    feverIsOn = true;
    actionSetOffFirework();
}

void GameLayer::feverOff() {
    if (!feverIsOn) return;
    // The scene's music comes back only while the round is still being played, not when the fever
    // ends along with it.
    if (!gameOver && !roundEnded) playSceneMusic();
    if (sceneTag == 0)
        for (engine::Node* s : sand)
            if (s) s->setVisible(true);
    for (engine::ParticleSystem* p : feverParticles)
        if (p) {
            p->setVisible(false);
            p->stopSystem();
        }
    if (fireworkPoint) {
        // Stopping the flight also drops its callback, so no burst follows and the chain of
        // fireworks ends here.
        fireworkPoint->stopAllActions();
        fireworkPoint->setVisible(false);
    }
    if (feverBackground) feverBackground->setVisible(false);
    if (weather) {
        if (sceneTag != 0) weather->resetSystem();
        weather->setVisible(true);
    }
    feverIsOn = false;
}

// Launches one firework. Its burst calls this method again, so the fireworks repeat one at a time
// until feverIsOn is cleared.
void GameLayer::actionSetOffFirework() {
    if (!feverIsOn || !fireworkPoint) return;
    fireworkPoint->setVisible(true);
    // The random number is used as 1 to RAINBOW_COLOR_COUNT, hence the minus one for the array
    // index.
    fireworkPoint->setColor(
        GameConstants::COLORS_OF_RAINBOW[RandomManager::getGlobalRandom(GameConstants::RAINBOW_COLOR_COUNT) - 1]);
    const float x = RandomManager::getGlobalRandom_0_1() * 614.0f;
    // Bursts lie between 341 and about 648 points up. At 700 points per second the flight takes
    // from roughly 0.49 to 0.93 seconds.
    const float y = RandomManager::getGlobalRandom_0_1() * 0.3f * 1024.0f + 341.0f;
    fireworkPoint->setScale(0.5f);
    fireworkPoint->setPosition(Point(x, 0));
    fireworkPoint->runAction(engine::Sequence::create(
        engine::MoveTo::create(y / 700.0f, Point(x, y)),
        engine::CallFuncN::create([this](engine::Node* n) { fireworkParticleCallback(n); })));
}

// Replaces the rising point by a burst of the same colour at the same place. The burst removes
// itself when finished, and the next launch happens even if no burst could be made.
void GameLayer::fireworkParticleCallback(engine::Node* point) {
    if (point) point->setVisible(false);
    fireworkParticle = engine::ParticleSystem::create("Particle/fireowrk.plist");
    if (fireworkParticle && point) {
        if (engine::Texture2D* t = engine::TextureCache::getInstance()->addImage("Particle/firework.png"))
            fireworkParticle->setTexture(t);
        engine::Color3B c = point->getColor();
        engine::Color4F colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0.2f);
        fireworkParticle->setStartColor(colour);
        fireworkParticle->setEndColor(colour);
        fireworkParticle->setPosition(point->getPosition());
        fireworkParticle->setAutoRemoveOnFinish(true);
        addChild(fireworkParticle, ZORDER_BACKGROUND + 1);
    }
    actionSetOffFirework();
}

// --- lightning and the big pet bomb ---

void GameLayer::actionOneLighting(float y, float delay, bool last) {
    playSound(34);
    engine::Sprite* bolt = engine::Sprite::createWithSpriteFrameName("thundershock_0.png");
    engine::Node* node = bolt ? static_cast<engine::Node*>(bolt) : engine::Node::create();
    node->setAnchorPoint(Point(0, 1));
    addChild(node, ZORDER_TOOL);
    // With its anchor at the top left, the bolt hangs down from the middle of the 614-point play
    // area. y is an offset from the 1024-point top, so -100 puts its upper end at 924.
    node->setPosition(Point(307, 1024.0f + y));
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay)};
    if (engine::Animation* a = engine::AnimationCache::getInstance()->getAnimation("lighting"))
        steps.push_back(engine::Repeat::create(engine::Animate::create(a), 4));
    else
        steps.push_back(engine::DelayTime::create(1.2f));
    // Only the bolt flagged as last reports the end, so a series posts a single LIGHTING_DONE. The
    // step stands before RemoveSelf, which takes the node and its actions away.
    if (last) steps.push_back(engine::CallFunc::create([this] { actionLightingDone(); }));
    steps.push_back(engine::RemoveSelf::create());
    node->runAction(engine::Sequence::create(steps));
}

void GameLayer::actionLightingDone() {
    post(GameEvents::LIGHTING_DONE);
}

void GameLayer::initBigPetBombBg() {
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("bigpetbombbg.png");
    if (!bg) return;
    bigPetBombBg = bg;
    container->addChild(bg, ZORDER_BACKGROUND + 2);
    LayoutUtil::layoutParentCenter(bg);
    bg->setScale(2.0f);
    // Stays invisible until actionShowBigPetBombBg fades it in. If the picture is missing,
    // bigPetBombBg is not set and the flash is skipped.
    bg->setOpacity(0);
}

void GameLayer::actionShowBigPetBombBg() {
    if (!bigPetBombBg) return;
    // Rises to opacity 180 and falls back to 0 within a quarter of a second, which leaves the node
    // ready for the next flash.
    bigPetBombBg->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 180), engine::FadeTo::create(0.15f, 0)));
}
