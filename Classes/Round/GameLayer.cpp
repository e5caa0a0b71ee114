/*
 * Builds one round's scene, board, labels and boosters, and tears them down again. create calls
 * init, which picks the mode and scene number, loads sprite sheets and animations, and then places
 * everything in an order that matters: frames are loaded before sprites ask for them, and the
 * board exists before its rows are used for placing. Pictures go either into the container layer
 * or into this layer, where y is counted down from boardTop(). The current round, the board, the
 * pet and the Tool statics are shared between rounds, and a new round may claim them before the
 * old one is destroyed, so the teardown checks ownership first.
 */
#include "Classes/Round/GameLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Board/AimLine.h"
#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/Random.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Board/Special/SpecialPopFactory.h"
#include "Classes/Events/GameEvents.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/SpellMission.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/Tools/Tool.h"
#include "Classes/UI/RevivalLayer.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/textures/AnimationCache.h"
#include "engine/textures/TextureCache.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Resource/ResourceManager.h"
#include "framework/Utils/DebugUtils.h"

using engine::Point;

// Not an owning pointer: init sets it and the destructor clears it, without a retain on either
// side.
GameLayer* GameLayer::s_current = nullptr;
// Indexed by booster type. Being static, the counts outlive a round, and loadTools adds them again
// for the next normal one.
int GameLayer::s_extraToolCounts[10] = {};

namespace {

// The pattern must hold exactly one %d, since n is the sole argument passed. Results longer than
// 127 characters are cut off by snprintf.
std::string numbered(const char* pattern, int n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

// The name must belong to a sheet that is already loaded. Callers test the result for null and go
// on without that picture.
engine::Sprite* frameSprite(const std::string& name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

GameLayer::GameLayer() = default;

// Follows the engine's create convention: the caller gets an autoreleased layer and must add or
// retain it. When init fails, release ends the layer at once, so the destructor also has to cope
// with a half-built round.
GameLayer* GameLayer::create(int mode, engine::Layer* container) {
    auto* layer = new GameLayer();
    if (layer->init(mode, container)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

GameLayer* GameLayer::getCurrent() {
    return s_current;
}

// Gives back what the round took from shared state. The observer goes first because its lambda
// holds a bare this pointer.
GameLayer::~GameLayer() {
    engine::NotificationCenter::getInstance()->removeObserver(this, GameEvents::GAME_EVENT);
    // The board is this round's only while it still names this layer (the next round may have made its own).
    if (PopMatrix* m = PopMatrix::getInstance(); m && m->getGameLayer() == static_cast<BoardHost*>(this)) m->destory();
    matrix = nullptr;
    releaseTools();
    // The layer holds its own reference besides the parent's, so it is taken off the parent first
    // and released afterwards.
    if (revivalLayer) {
        revivalLayer->removeFromParentAndCleanup(true);
        revivalLayer->release();
        revivalLayer = nullptr;
    }
    setMission(nullptr);
    // These nodes carry a reference held by this round, and some may not have been made, hence the
    // null test. The casts give the list one element type.
    for (engine::Node* n : {static_cast<engine::Node*>(feverParticles[0]), static_cast<engine::Node*>(feverParticles[1]),
                            static_cast<engine::Node*>(fireworkPoint), feverBackground})
        if (n) n->release();
    unscheduleAllSelectors();
    SoundPlayer::stopAllEffects();
    // A following round sets s_current in its init, possibly before this destructor runs. Clearing
    // it without the test would wipe out the new round's pointer.
    if (s_current == this) s_current = nullptr;
}

// With no board the answer is false, so a caller waiting for the board to settle keeps waiting.
bool GameLayer::isActionAllOver() {
    PopMatrix* m = PopMatrix::getInstance();
    return m && m->getIsActionComplete() && m->getFetchComplete();
}

// The result is negative because rows run downwards: row 0 is centred OCCLUDER_LENGTH below the
// top, and each further row lies POP_ROW_HEIGHT lower.
float GameLayer::getHeightByPopRow(int row) {
    return -(static_cast<float>(row) * PopMatrix::POP_ROW_HEIGHT + PopMatrix::OCCLUDER_LENGTH);
}

// With the 1024-high design frame, a window 1136 high gives a lift of 112, while one 960 high
// gives 0 rather than a negative lift.
float GameLayer::boardLift(float windowHeight) {
    return windowHeight > BoardGeometry::DESIGN_HEIGHT ? windowHeight - BoardGeometry::DESIGN_HEIGHT : 0.0f;
}

float GameLayer::boardTop() {
    return BoardGeometry::DESIGN_HEIGHT;
}

namespace {

// Puts the node's top-left corner at (x, boardTop() + y) of the round layer, whatever its anchor and scale.
void placeTopLeftInBoard(engine::Node* node, float x, float y) {
    // The bounding box already includes the scale, so the scale must be set before this is called.
    // With a centred anchor, a 100 by 40 box, x 20 and y -60, the position becomes (70, boardTop()
    // - 80), which puts the left edge at 20 and the top edge 60 below the board's top.
    engine::Rect box = node->getBoundingBox();
    Point anchor = node->getAnchorPoint();
    node->setPosition(Point(x + anchor.x * box.size.width, GameLayer::boardTop() + y - (1 - anchor.y) * box.size.height));
}

}  // namespace

float GameLayer::getWindowAspect() const {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // A window without height would mean dividing by zero, so the design aspect of about 0.6
    // stands in.
    return win.height > 0 ? win.width / win.height : 614.0f / 1024.0f;
}

BoardPet* GameLayer::createBoardPet() {
    return Pets::getPets(this);
}

// Returns false only when the base layer fails; missing pictures are skipped where they are used.
// The steps depend on one another, so keep their order when adding to them.
bool GameLayer::init(int mode, engine::Layer* container) {
    if (!Layer::init()) return false;
    containerLayer = container;
    // Any mode other than 0 is a gold rush.
    goldRush = mode != 0;
    if (goldRush) {
        // Must come before showGameplay, which creates the board. A gold rush also has a fixed
        // scene, while normal rounds draw one of three.
        RandomManager::initGoldRushPops(3);
        sceneTag = 0;
    } else {
        Random random(engine::Clock::get().nowMillis());
        sceneTag = random.nextInt(3);
    }
    actionSpeedScale = 0.75f;
    SpecialPopFactory::install();
    // The sheets have to be in the frame cache before loadAnimations and the frameSprite calls
    // below, which find frames by name.
    const char* sheets[] = {"game_elements", "game_pop", "game_bigani", "game_bomb_1", "game_bomb_2", "game_bomb_3"};
    for (const char* sheet : sheets) {
        std::string base = std::string("Images/plist/Game/") + sheet;
        ResourceManager::getInstance()->loadPlistFromZCI(this, base + ".plist", base + ".zci", false);
    }
    loadAnimations();
    setContentSize(engine::Director::getInstance()->getWinSize());
    // Registered before showGameplay, so this round also receives the SHOW_POPS event posted
    // there.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](const engine::NotificationObject& o) { notificationCallback(o); }, GameEvents::GAME_EVENT);
    s_current = this;
    // A round's combo record starts with its grid (a round left from the pause menu must not leak into the next).
    PopMatrix::max_combo = 0;
    // The board and the pet of a round being replaced end here, before this round makes its own.
    if (PopMatrix* old = PopMatrix::getInstance()) old->destory();
    if (Pets::pets) Pets::pets->destory();
    mission = new SpellMission(this, containerLayer);
    // A revival in a gold rush gives the countdown back where it stopped.
    if (goldRush) setRevivedHandler([this] { resumeGoldRushCountdown(); });
    showGameplay();
    initPinchFrame();
    loadUI();
    loadBtns();
    loadTools();
    if (Pets* pet = Pets::getPets(nullptr)) pet->actionShowPetInfo();
    scheduleUpdate();
    setTouchEnabled(false);
    return true;
}

void GameLayer::loadAnimations() {
    // name is the key used for the later cache lookup, as with "fail_line" in showGameplay; prefix
    // is the stem of the frame names; first is the number of the first frame, which is 1 for
    // "shocking" and 0 for the others.
    struct Entry {
        const char* name;
        const char* prefix;
        int frames;
        int first;
        float delay;
    };
    static const Entry entries[] = {
        {"coin_spin", "coinspin", 8, 0, 0.05f},
        {"coin_drop", "coindrop", 8, 0, 0.05f},
        {"magic_effect", "magic_effect", 6, 0, 0.03f},
        {"pop_shocking", "shocking", 5, 1, 0.03f},
        {"bomb_explode", "bombexplode", 16, 0, 0.04f},
        {"threepetbomb_explode", "threepetbomb", 9, 0, 0.03f},
        {"sally_explode", "sally_explode", 3, 0, 0.1f},
        {"sally_shine", "sally_shine", 2, 0, 0.2f},
        {"fail_line", "failline", 4, 0, 0.1f},
        {"lighting", "thundershock", 6, 0, 0.05f},
        {"magic_button_fire", "toolbtnmagic", 4, 0, 0.1f},
        {"power_button_fire", "toolbtnpower", 4, 0, 0.1f},
        {"thunder_button_fire", "toolbtnthunder", 4, 0, 0.1f},
        {"vacuum_button_fire", "toolbtnvacuum", 4, 0, 0.1f},
        {"power_burn", "powerbomb", 5, 0, 0.05f},
    };
    for (const Entry& e : entries) DebugUtils::loadAnimationFromPlist(e.prefix, e.frames, e.delay, e.name, e.first, 1);
    // One per colour; entry 0 repeats entry 1, so the first colour is loaded twice.
    for (int k = 0; k <= 8; ++k) {
        int colour = k == 0 ? 1 : k;
        // The same string serves as frame prefix and as cache key, so code that plays these
        // effects can build the key from the colour number, 1 to 8.
        std::string disappear = numbered("popdisappear%d", colour);
        std::string crush = numbered("popcrush%d", colour);
        DebugUtils::loadAnimationFromPlist(disappear, 8, 0.1f, disappear, 0, 1);
        DebugUtils::loadAnimationFromPlist(crush, 5, 0.1f, crush, 0, 1);
    }
}

void GameLayer::showGameplay() {
    // Without a container layer the round's own layer takes its place, so create may be given
    // null.
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    // The round's own pictures are counted under the round, so they leave the caches with it.
    background =
        ResourceManager::getInstance()->createSprite(this, numbered("Images/game/game_scene_%d.jpg", sceneTag));
    if (background) {
        container->addChild(background, ZORDER_BACKGROUND);
        LayoutUtil::layoutParentCenter(background);
    }
    topOccluder = frameSprite(numbered("game_scene_top_%d.png", sceneTag));
    createFlowerRain();
    createFloatCloud();
    // From here on matrix must be set: the holder, the switch marker and the panda check read from
    // it.
    matrix = PopMatrix::getPopMatrix(this);
    if (topOccluder) {
        container->addChild(topOccluder, ZORDER_OCCLUDER);
        float h = topOccluder->getContentSize().height;
        // Row 0 is centred at -OCCLUDER_LENGTH, so its lower edge is half a pop further down.
        // Raising the picture by its height less that distance brings its bottom edge to the same
        // line, and the picture covers row 0.
        LayoutUtil::layoutParentTop(topOccluder, 0, h - (Pop::POP_SIZE / 2.0f + PopMatrix::OCCLUDER_LENGTH));
    }
    // Offsets that fit the holder picture of each scene: scene 2, for example, shifts it by 22
    // across and 15 down.
    int dx = sceneTag == 1 ? 25 : sceneTag == 2 ? 22 : 18;
    int dy = sceneTag == 1 ? 5 : sceneTag == 2 ? 15 : 10;
    if (engine::Sprite* holder = frameSprite(numbered("game_pop_holder_%d.png", sceneTag))) {
        addChild(holder, ZORDER_BACKGROUND + 2);
        // The y value is the lower edge of the throwable row, half a pop below its centre, less
        // the scene's own offset.
        placeTopLeftInBoard(holder, matrix->getRowAlignOffset(15) + static_cast<float>(dx),
                            getHeightByPopRow(PopMatrix::POP_THROWABLE_ROW) - Pop::POP_SIZE / 2.0f -
                                static_cast<float>(dy));
    }
    aimLine = AimLine::create();
    if (aimLine) addChild(aimLine, 100);
    if (engine::Sprite* line = frameSprite("failline_0.png")) {
        failLine = line;
        container->addChild(line, 50);
        // The line stays hidden until something shows it, yet its looping animation starts right
        // away, so showing it needs no further setup.
        line->setVisible(false);
        LayoutUtil::layoutParentTop(line, 0, getHeightByPopRow(12) - 10);
        if (engine::Animation* a = engine::AnimationCache::getInstance()->getAnimation("fail_line"))
            line->runAction(engine::RepeatForever::create(engine::Animate::create(a)));
    }
    if (goldRush) initGoldRushBackground();
    if (!goldRush && matrix->getPet() && matrix->getPet()->getType() == PET_PANDA) initBigPetBombBg();
    // This goes out before init has made the pinch frame, labels, buttons and tools, so code
    // reacting to it must not rely on them.
    engine::NotificationCenter::getInstance()->postNotification(GameEvents::GAME_EVENT, GameEvents::SHOW_POPS);
}

void GameLayer::createFlowerRain() {
    const bool snow = sceneTag == 1;
    weather = engine::ParticleSystem::create(snow ? "Particle/snowrain.plist" : "Particle/flowerrain.plist");
    if (weather) {
        const char* flake = snow ? "Images/game/g_snow.png" : "Images/game/G_petal.png";
        // The texture is registered under this round first, and addImage then fetches it by the
        // same path.
        ResourceManager::getInstance()->addTexture(this, flake, false);
        if (engine::Texture2D* t = engine::TextureCache::getInstance()->addImage(flake)) weather->setTexture(t);
        weather->setPosition(Point(0, 1024));
        weather->setEmissionRate(5);
        addChild(weather, ZORDER_BACKGROUND);
    }
    // Scenes 1 and 2 keep their falling particles and end here. Scene 0, which includes the gold
    // rush, stops the emitter and gets three drifting strips of sand instead; weather still points
    // to the stopped system.
    if (sceneTag != 0) return;
    if (weather) weather->stopSystem();
    const char* names[3] = {"sand_bottom.png", "sand_middle.png", "sand_top.png"};
    // Heights above the bottom of the window (the layer may be lifted on tall screens).
    const float lift = boardLift(engine::Director::getInstance()->getWinSize().height);
    // In a window 1136 high the lift is 112, so the lowest strip gets y = -57 in this layer, which
    // is 55 above the window's bottom.
    const float ys[3] = {55 - lift, 95 - lift, 130 - lift};
    const float times[3] = {7, 5, 6};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* s = frameSprite(names[i]);
        if (!s) continue;
        s->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(s, ZORDER_BACKGROUND);
        s->setPosition(Point(-300, ys[i]));
        // Each strip moves from x -300 to 800 and Place puts it back in no time, so the loop has
        // no return trip. The different durations keep the strips from moving in step.
        s->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(times[i], Point(800, ys[i])), engine::Place::create(Point(-300, ys[i])))));
        sand[i] = s;
    }
}

void GameLayer::createFloatCloud() {
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    // Half of the width beyond 614, so the clouds keep to the centred design width: a window 768
    // wide gives 77. A narrower window gives a negative value.
    const float xoff = (winWidth - 614.0f) * 0.5f;
    const float h = static_cast<float>(MIN_CLOUD_HEIGHT) + PopMatrix::SCREEN_SIZE_HEIGHT_MARK + 10.0f;
    const float times[3] = {30, 50, 80};
    for (int k = 0; k < 3; ++k) {
        engine::Sprite* cloud = frameSprite(numbered("G_bg_cloud_summer_0%d.png", k + 1));
        if (!cloud) continue;
        if (k == 0) cloud->setScale(0.8f);
        container->addChild(cloud, ZORDER_BACKGROUND);
        const float w = cloud->getContentSize().width;
        const float y = h + 125.0f * static_cast<float>(k);
        // The first pass starts 150 further left per cloud, which spreads them out at the opening:
        // the third starts 300 left of where its later passes begin. The duration stays the same,
        // so the first pass of the second and third clouds is slower.
        cloud->setPosition(Point(winWidth - 150.0f * static_cast<float>(k) - xoff - w / 2, y));
        // Hide covers both the four-second pause and the jump back to the right; the Show that
        // opens the loop makes the cloud visible again.
        cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Show::create(), engine::MoveTo::create(times[k], Point(xoff + w / 2, y)), engine::Hide::create(),
            engine::DelayTime::create(4.0f), engine::Place::create(Point(winWidth - xoff - w / 2, y)))));
    }
}

// Builds a border of four pulsing pictures above the occluder and leaves it hidden. The fades run
// from the start, so making the parent node visible is enough to show the effect.
void GameLayer::initPinchFrame() {
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    pinchFrame = engine::Node::create();
    pinchFrame->setContentSize(win);
    pinchFrame->setAnchorPoint(Point(0.5f, 0.5f));
    container->addChild(pinchFrame, ZORDER_OCCLUDER + 10);
    LayoutUtil::layoutParentCenter(pinchFrame);
    pinchFrame->setVisible(false);
    struct Side {
        const char* file;
        float rotation;
        int where;  // 0 top, 1 bottom, 2 left, 3 right
        float offset;
    };
    // Two pictures serve four sides, the second use turned by 180 degrees. The signs push each one
    // outwards, past the window's edge: up at the top, down at the bottom, left and right at the
    // sides.
    const Side sides[4] = {{"Images/game/pinch_horizon.png", 0, 0, 35},
                           {"Images/game/pinch_horizon.png", 180, 1, -35},
                           {"Images/game/pinch_vertical.png", 0, 2, -45},
                           {"Images/game/pinch_vertical.png", 180, 3, 45}};
    for (const Side& side : sides) {
        engine::Sprite* s = ResourceManager::getInstance()->createSprite(this, side.file);
        if (!s) continue;
        s->setRotation(side.rotation);
        pinchFrame->addChild(s);
        switch (side.where) {
            case 0: LayoutUtil::layoutParentTop(s, 0, side.offset); break;
            case 1: LayoutUtil::layoutParentBottom(s, 0, side.offset); break;
            case 2: LayoutUtil::layoutParentLeft(s, side.offset, 0); break;
            default: LayoutUtil::layoutParentRight(s, side.offset, 0); break;
        }
        // Starting from opacity 0 matches the beginning of the fade-in, so the one-second loop has
        // no flash at its start.
        s->setOpacity(0);
        engine::FadeIn* in = engine::FadeIn::create(0.5f);
        s->runAction(engine::RepeatForever::create(engine::Sequence::create(in, in->reverse())));
    }
}

void GameLayer::loadUI() {
    // The labels and the coin hang on the occluder and are laid out relative to it. If that
    // picture is missing they go to the container or to this layer.
    engine::Node* holder = topOccluder ? static_cast<engine::Node*>(topOccluder)
                                       : (containerLayer ? static_cast<engine::Node*>(containerLayer) : this);
    scoreLabel =
        ResourceManager::getInstance()->createLabelAtlas(this, "0", "Images/game/digits_yellow_small.png", 28, 30, '0');
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(Point(0.5f, 0.5f));
        holder->addChild(scoreLabel);
        LayoutUtil::layoutParentCenter(scoreLabel, 0, PopMatrix::SCREEN_SIZE_HEIGHT_MARK - 27);
        // The label is hidden rather than left out, so code that updates the score finds it in a
        // gold rush too.
        if (goldRush) scoreLabel->setVisible(false);
    }
    goldLabel =
        ResourceManager::getInstance()->createLabelAtlas(this, "0", "Images/game/digits_green_small.png", 18, 20, '0');
    if (goldLabel) {
        goldLabel->setScale(1.3f);
        goldLabel->setAnchorPoint(Point(0, 0));
        holder->addChild(goldLabel);
        LayoutUtil::layoutParentLeft(goldLabel, 150, PopMatrix::SCREEN_SIZE_HEIGHT_MARK - 22);
    }
    if (engine::Sprite* coin = frameSprite("game_money.png")) {
        coin->setAnchorPoint(Point(0, 0));
        holder->addChild(coin);
        LayoutUtil::layoutParentLeft(coin, 100, PopMatrix::SCREEN_SIZE_HEIGHT_MARK - 22);
    }
}

void GameLayer::loadBtns() {
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    if (engine::Sprite* button = frameSprite(numbered("g_btn_pause_forest%d.png", sceneTag))) {
        pauseButton = button;
        button->setScale(pauseButtonScale);
        container->addChild(button, ZORDER_OCCLUDER + 1);
        // The button is a child of the container, not of the occluder, so its place is worked out
        // from the occluder's position, or from design values when there is none.
        Point occluderAt = topOccluder ? topOccluder->getPosition() : Point(container->getContentSize().width / 2, 1024);
        float occluderWidth = topOccluder ? topOccluder->getContentSize().width : 614.0f;
        // getContentSize ignores the scale, hence the extra factor. With the occluder at x 307 and
        // 614 wide, and a button 100 wide at scale 0.6, x is 307 + 307 - 30 - 100 = 484, so the
        // button's right edge at 514 lies 100 inside the occluder's.
        float x = occluderAt.x + occluderWidth * 0.5f - button->getContentSize().width * pauseButtonScale * 0.5f - 100;
        float y = PopMatrix::SCREEN_SIZE_HEIGHT_MARK + occluderAt.y - 17;
        button->setPosition(Point(x, y));
    }
    if (engine::Sprite* marker = frameSprite("switch.png")) {
        switchMarker = marker;
        addChild(marker, ZORDER_PET);
        placeTopLeftInBoard(marker, matrix->getRowAlignOffset(15) + 160,
                            getHeightByPopRow(PopMatrix::POP_THROWABLE_ROW) - 10);
    }
}

void GameLayer::actionExchangePop() {
    // loadBtns leaves the marker null when its picture is missing.
    if (!switchMarker) return;
    switchMarker->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.8f),
                                                     engine::ScaleTo::create(0.1f, 1.0f)));
}

void GameLayer::playSceneMusic() {
    SoundPlayer::play(sceneTag == 1 ? 62 : sceneTag == 2 ? 63 : 64, 1, 0);
}

// Runs after init, whenever the layer enters a running scene. Shot and touch state is reset here,
// and gameStarted stays false until the opening sets it, so re-entering also takes the round out
// of its started state.
void GameLayer::onEnter() {
    Layer::onEnter();
    pendingShot = Point(0, 0);
    gameStarted = false;
    touchInProgress = false;
}

void GameLayer::onEnterTransitionDidFinish() {
    // The music waits for the scene transition to end rather than starting in onEnter.
    Layer::onEnterTransitionDidFinish();
    playSceneMusic();
}

void GameLayer::playSound(int id) {
    SoundPlayer::play(id, 1, 0);
}

void GameLayer::addDailyTaskCounter(int task, int amount) {
    // The highest combo is a level, not a sum: each new highest combo replaces the counter.
    if (task == DAILY_TASK_MAX_COMBO) {
        // A counter at 5 stays 5 when 3 comes in and becomes 8 when 8 does.
        setDailyTaskCounter(task, std::max(getDailyTaskCounter(task), amount));
        return;
    }
    // Task ids 3000 to 3014 map to slots 0 to 14, so 3012 is slot 12. Other ids are ignored.
    int i = task - DAILY_TASK_FIRST;
    if (i >= 0 && i < DAILY_TASK_COUNT) dailyTasks[i] += amount;
}

// Overwrites without comparing, so a caller that wants to hold a maximum has to work it out first,
// as addDailyTaskCounter does.
void GameLayer::setDailyTaskCounter(int task, int value) {
    int i = task - DAILY_TASK_FIRST;
    if (i >= 0 && i < DAILY_TASK_COUNT) dailyTasks[i] = value;
}

// Turns the player's pre-round choices into booster counts, then creates the boosters. The counts
// come first, so they are in place when Tool::create runs. A gold rush returns before touching the
// Tool statics.
void GameLayer::loadTools() {
    if (goldRush) return;
    Tool::gamelayer = this;
    Tool::gameBackgroundLayer = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    // The counts are static and the calls below add to them, so leftovers from an earlier round
    // have to go first.
    Tool::clearAllTools();
    Player* p = Player::getInstance();
    int magic = 0, power = 0, thunder = 0, vacuum = 0, revive = 0, sally = 0, longAim = 0, timeSlow = 0;
    if (p->getToolMagicPopEnabled()) magic += 2;
    if (p->getToolPowerPopEnabled()) power += 2;
    if (p->getToolThunderPopEnabled()) {
        thunder = 2;
        // Thunder and vacuum choices are used up as soon as they are counted. The other flags stay
        // set, apart from the guide case at the end.
        p->setToolThunderPopEnabled(false);
    }
    if (p->getToolVacuumPopEnabled()) {
        vacuum = 1;
        p->setToolVacuumPopEnabled(false);
    }
    if (p->getToolReviveEnabled()) revive += 1;
    if (p->getToolSallyEnabled()) sally += 2;
    if (p->getToolLongAimLineEnabled()) longAim = 1;
    if (p->getToolTimeSlowEnabled()) timeSlow += 2;
    Tool::addToolCount(TOOL_SALLY, sally);
    Tool::addToolCount(TOOL_MAGIC_POP, magic);
    Tool::addToolCount(TOOL_POWER_POP, power);
    Tool::addToolCount(TOOL_THUNDER_POP, thunder);
    Tool::addToolCount(TOOL_VACUUM, vacuum);
    Tool::addToolCount(TOOL_REVIVE, revive);
    Tool::addToolCount(TOOL_LONG_AIM_LINE, longAim);
    Tool::addToolCount(TOOL_TIME_SLOW, timeSlow);
    // These come on top of the profile's choices: 2 from the profile and 1 here make 3.
    // TOOL_TYPE_COUNT must not exceed the array's 10 entries.
    for (int i = 0; i < TOOL_TYPE_COUNT; ++i) Tool::addToolCount(i, s_extraToolCounts[i]);
    for (int type = 0; type < TOOL_TYPE_COUNT; ++type)
        if (Tool* t = Tool::create(type)) {
            // The retain keeps the booster alive until releaseTools. Types for which create
            // returns null are skipped, so a position in tools need not equal the type.
            t->retain();
            tools.push_back(t);
        }
    // The flags were already read above, so clearing them here leaves this round's counts alone
    // and affects later rounds.
    if (p->getShouldShowGuideMark() != -1) {
        p->setToolMagicPopEnabled(false);
        p->setToolPowerPopEnabled(false);
    }
}

void GameLayer::releaseTools() {
    // leftTools is simply emptied: the references to give back are the ones loadTools took for
    // tools.
    leftTools.clear();
    for (Tool* t : tools) t->release();
    tools.clear();
    // A newer round may already have put itself here in its own loadTools, and its pointers must
    // stay.
    if (Tool::gamelayer == this) {
        Tool::gamelayer = nullptr;
        Tool::gameBackgroundLayer = nullptr;
    }
}

int GameLayer::getDailyTaskCounter(int task) const {
    int i = task - DAILY_TASK_FIRST;
    // An unknown id reads as 0, the same value as a counter that has not moved.
    return i >= 0 && i < DAILY_TASK_COUNT ? dailyTasks[i] : 0;
}

PopMatrix* GameLayer::replaceBoard(const GridModel& grid) {
    // matrix has to follow the new board, or board() would no longer recognise it and would return
    // null.
    matrix = PopMatrix::createWithGrid(this, grid);
    return matrix;
}

// matrix may point to a board that has since been destroyed, so it is compared here but not
// followed. The host check also covers a later round's board that happens to sit at the same
// address. Use this instead of matrix wherever another round may have started.
PopMatrix* GameLayer::board() const {
    PopMatrix* m = PopMatrix::getInstance();
    return m && m == matrix && m->getGameLayer() == static_cast<const BoardHost*>(this) ? m : nullptr;
}
