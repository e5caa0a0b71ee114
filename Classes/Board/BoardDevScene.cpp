/*
 * Puts a playable board on the screen without the round around it. The scene owns a BoardDriver,
 * whose layer holds the board and the aim line, and an input layer that turns touches into aiming
 * and shots. Holding a finger feeds the aim line, and lifting it fires through the driver. A frame
 * callback replaces a lost board, and the back key leaves for the menu or ends the program.
 */
#include "Classes/Board/BoardDevScene.h"

#include <functional>

#include "Classes/Board/AimLine.h"
#include "Classes/Board/BoardDriver.h"
#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Scenes/UIScene.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Log.h"
#include "framework/Resource/ResourceManager.h"
#include "framework/Utils/DebugUtils.h"

namespace {

// Turns touches into the aim line's finger and into shots.
class BoardDevInput : public engine::Layer {
public:
    // Each callback is optional and tested before its call, so the layer can run before the scene
    // has filled them in.
    std::function<void(engine::Point)> began, moved, ended;
    std::function<void()> back;

    static BoardDevInput* create() {
        auto* layer = new BoardDevInput();
        if (layer->init()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    bool ccTouchBegan(engine::Touch* touch, engine::Event*) override {
        if (began) began(touch->getLocation());
        // Claiming the touch is what makes its later move and end events arrive here.
        return true;
    }
    void ccTouchMoved(engine::Touch* touch, engine::Event*) override {
        if (moved) moved(touch->getLocation());
    }
    void ccTouchEnded(engine::Touch* touch, engine::Event*) override {
        if (ended) ended(touch->getLocation());
    }
    // The scene has no screen on the layer stack, so the back key comes straight from the keypad dispatcher
    // (registered while the layer runs).
    void keyBackClicked() override {
        if (back) back();
    }
};

// The round's bubble sheets and the board's animations (missing ones leave the drawn stand-ins).
void loadBoardAssets(engine::Node* owner) {
    const char* sheets[] = {"game_elements", "game_pop", "game_bigani", "game_bomb_1", "game_bomb_2", "game_bomb_3"};
    for (const char* sheet : sheets) {
        std::string base = std::string("Images/plist/Game/") + sheet;
        ResourceManager::getInstance()->loadPlistFromZCI(owner, base + ".plist", base + ".zci", false);
    }
    DebugUtils::loadAnimationFromPlist("coinspin", 8, 0.05f, "coin_spin", 0, 1);
    DebugUtils::loadAnimationFromPlist("coindrop", 8, 0.05f, "coin_drop", 0, 1);
    DebugUtils::loadAnimationFromPlist("magic_effect", 6, 0.03f, "magic_effect", 0, 1);
    // Loads popdisappear1 to popdisappear8 and popcrush1 to popcrush8; the same string is passed
    // as first and as fourth argument.
    for (int k = 1; k <= 8; ++k) {
        std::string disappear = "popdisappear" + std::to_string(k);
        std::string crush = "popcrush" + std::to_string(k);
        DebugUtils::loadAnimationFromPlist(disappear, 8, 0.1f, disappear, 0, 1);
        DebugUtils::loadAnimationFromPlist(crush, 5, 0.1f, crush, 0, 1);
    }
}

}  // namespace

BoardDevScene* BoardDevScene::create() {
    auto* scene = new BoardDevScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    // A scene whose init failed was not autoreleased, so it is deleted directly; the destructor
    // copes with a driver that was not made yet.
    delete scene;
    return nullptr;
}

bool BoardDevScene::init() {
    if (!Scene::init()) return false;
    // This scene is not running yet during init, so a running scene here means that the board was
    // opened from elsewhere.
    returnsToMenu = engine::Director::getInstance()->getRunningScene() != nullptr;
    if (auto* background = engine::LayerColor::create(engine::Color4B(40, 44, 60, 255)))
        addChild(background, -1);
    loadBoardAssets(this);
    // Passing this scene as parent keeps the driver from creating and running a scene of its own.
    driver = std::make_unique<BoardDriver>(this);
    // The 614 x 1024 board in the middle of what the screen shows.
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Point origin = director->getVisibleOrigin();
    // For a visible size of 768 by 1024 the offset is 77 across and 0 up. A visible area smaller
    // than the board gives negative offsets, which crop both sides equally.
    engine::Point corner(origin.x + (visible.width - 614.0f) / 2.0f, origin.y + (visible.height - 1024.0f) / 2.0f);
    driver->getLayer()->setPosition(corner);
    // The driver leaves these three off by default. They are set before start() so that the board
    // has its line timer, sounds and clear-bonus events from its first frame.
    driver->timerEnabled = true;
    driver->audible = true;
    driver->playShows = true;
    driver->start();
    engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, BoardEvents::SHOW_POPS);

    aimLine = AimLine::create();
    // A child of the board's layer, so that the guide follows the layer's offset and shares the
    // bubbles' coordinates.
    driver->getLayer()->addChild(aimLine, 12);

    auto* touches = BoardDevInput::create();
    input = touches;
    addChild(touches, 20);
    touches->setTouchEnabled(true);
    touches->setKeypadEnabled(true);
    touches->back = [this] { onKeyBackClicked(); };
    // The aim line takes the touch in screen coordinates and converts it itself, unlike fire(),
    // which expects a point of the layer.
    touches->began = [this](engine::Point p) {
        aimLine->setTouchHeld(true);
        aimLine->setTouchLocation(p);
    };
    touches->moved = [this](engine::Point p) { aimLine->setTouchLocation(p); };
    touches->ended = [this](engine::Point p) {
        // Cleared before the shot, so the guide is gone from the next frame on.
        aimLine->setTouchHeld(false);
        driver->fire(driver->getLayer()->convertToNodeSpace(p));
    };
    schedule([this](float dt) { onFrame(dt); }, "boardDevFrame", 0.0f);
    engine::log("=====>board development scene: click or tap above the shooter to fire<=====");
    return true;
}

void BoardDevScene::onKeyBackClicked() {
    engine::Director* director = engine::Director::getInstance();
    // One scene change per key, and none once this scene is on its way out.
    if (director->getRunningScene() != this || leaving) return;
    // Set before the scene change is requested, since this scene may still receive keys until the
    // director has switched.
    leaving = true;
    if (!returnsToMenu) {
        engine::log("=====>board development scene: back key, ending<=====");
        director->end();
        return;
    }
    UIScene* menu = UIScene::create();
    if (!menu) {
        engine::log("board development scene: the menu scene could not be created");
        // Without a menu the board stays on, so the flag is taken back and a later key can try
        // again.
        leaving = false;
        return;
    }
    engine::log("=====>board development scene: back to the menu<=====");
    director->replaceScene(menu);
}

BoardDevScene::~BoardDevScene() {
    // The driver's destructor destroys the board and detaches its layer from this scene, so it
    // runs here while the scene is still a complete node.
    driver.reset();
}

void BoardDevScene::onFrame(float) {
    PopMatrix* m = driver->matrix();
    if (m && m->isGameOver()) {
        engine::log("=====>board development scene: the grid reached the fail line, a new board starts<=====");
        // start() destroys the finished board before asking for a new one, and SHOW_POPS has to
        // follow it again, just as after the first start in init.
        driver->start();
        engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, BoardEvents::SHOW_POPS);
    }
}
