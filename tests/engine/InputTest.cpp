/*
 * Drives simulated fingers and keys through the app fixture and checks who receives them. Touches
 * pass through the view, which maps window pixels to design coordinates and hands out engine ids,
 * to the dispatcher, which calls delegates by priority. Recorders write each event to a log, so a
 * single comparison covers both the order and the absence of calls. Menus and layers are then
 * tested as real users of the same route, and keys as a separate one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/GLView.h"
#include "engine/events/KeypadDelegate.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/TargetedTouchDelegate.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "support/AppFixture.h"

using namespace engine;

namespace {
// Records "<name>:<event>"; claims touches when told to.
struct Recorder : TargetedTouchDelegate {
    // The claim flag becomes the return value of ccTouchBegan. A recorder that returns false still
    // logs the begin but gets no move or end for that touch.
    Recorder(std::string n, std::vector<std::string>* log, bool claim) : name(std::move(n)), out(log), claims(claim) {}
    bool ccTouchBegan(Touch* t, Event*) override {
        out->push_back(name + ":began" + std::to_string(t->getId()));
        // Runs after the log entry and before the answer is returned, so a test can change the
        // dispatcher's delegates in the middle of a delivery.
        if (onBegan) onBegan();
        return claims;
    }
    void ccTouchMoved(Touch*, Event*) override { out->push_back(name + ":moved"); }
    void ccTouchEnded(Touch* t, Event*) override {
        out->push_back(name + ":ended");
        lastEnd = t->getLocation();
        start = t->getStartLocation();
    }
    void ccTouchCancelled(Touch*, Event*) override { out->push_back(name + ":cancelled"); }
    std::string name;
    std::vector<std::string>* out;
    bool claims;
    std::function<void()> onBegan;
    Point lastEnd, start;
};

using InputTest = testsupport::AppTest;
}  // namespace

TEST_F(InputTest, PrioritySwallowingAndClaimedRouting) {
    std::vector<std::string> log;
    TouchDispatcher* d = TouchDispatcher::getInstance();
    Recorder low("low", &log, true), swallower("swallow", &log, true), watcher("watch", &log, true),
        passive("passive", &log, false);
    // Lower numbers are served first: passive at -10, watch at -5, swallow at 0, low at 10.
    // Swallow claims the touch and was added with the swallowing flag, so low hears nothing of it.
    // Watch claims without swallowing, which lets the touch travel on. Adding them in a different
    // order shows that the priority decides and not the registration.
    d->addTargetedDelegate(&low, 10, false);
    d->addTargetedDelegate(&swallower, 0, true);
    d->addTargetedDelegate(&watcher, -5, false);
    d->addTargetedDelegate(&passive, -10, false);

    // The window's finger 3 shows up as engine id 0 in the log.
    app.touchDown(Point(100, 100), 3);
    app.touchMove(Point(110, 100), 3);
    app.touchUp(Point(120, 90), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"passive:began0", "watch:began0", "swallow:began0", "watch:moved",
                                             "swallow:moved", "watch:ended", "swallow:ended"}));
    EXPECT_NEAR(swallower.lastEnd.x, 120, 1e-3);
    EXPECT_NEAR(swallower.lastEnd.y, 90, 1e-3);
    // The start location stays at the touch-down point although the finger has moved twice since.
    EXPECT_NEAR(swallower.start.x, 100, 1e-3);

    log.clear();
    // With the swallower gone, the same kind of touch gets through to low.
    d->removeDelegate(&swallower);
    app.tap(Point(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"passive:began0", "watch:began0", "low:began0", "watch:ended",
                                             "low:ended"}))
        << "the engine id of the first finger down is 0 again";
}

TEST_F(InputTest, DelegatesAddedOrRemovedDuringDeliveryAreSafe) {
    std::vector<std::string> log;
    TouchDispatcher* d = TouchDispatcher::getInstance();
    auto* first = new Recorder("first", &log, false);
    auto* second = new Recorder("second", &log, true);
    Recorder late("late", &log, true);
    first->onBegan = [&] {
        // The hook fires again on the second tap, when the deletion and the late registration are
        // already done.
        if (!second) return;
        delete second;  // unregisters itself in the middle of the delivery
        second = nullptr;
        d->addTargetedDelegate(&late, -100, false);
    };
    d->addTargetedDelegate(first, 0, false);
    d->addTargetedDelegate(second, 1, false);
    EXPECT_EQ(d->getDelegateCount(), 2u);
    // Second is deleted before its turn and must not be called. Late is registered at -100, ahead
    // of first, yet it must wait for the next touch.
    app.touchDown(Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first:began0"}));
    app.touchUp(Point(1, 1));
    log.clear();
    app.tap(Point(1, 1), 1);
    // Late now comes first by priority. It alone gets an end, since first does not claim.
    EXPECT_EQ(log, (std::vector<std::string>{"late:began0", "first:began0", "late:ended"}));
    delete first;
}

TEST_F(InputTest, SimultaneousTouchesGetTheLowestFreeEngineIds) {
    std::vector<std::string> log;
    Recorder r("r", &log, true);
    TouchDispatcher::getInstance()->addTargetedDelegate(&r, 0, false);
    // Finger 100 gets id 0 and finger 200 gets id 1. Lifting 100 frees 0, which finger 300 then
    // takes while 200 keeps 1.
    app.touchDown(Point(1, 1), 100);
    app.touchDown(Point(2, 2), 200);
    app.touchUp(Point(1, 1), 100);
    app.touchDown(Point(3, 3), 300);
    app.touchDown(Point(3, 3), 300);  // a repeated begin of a finger that is down is ignored
    EXPECT_EQ(log, (std::vector<std::string>{"r:began0", "r:began1", "r:ended", "r:began0"}));
    EXPECT_EQ(app.glView()->getActiveTouchCount(), 2);
    app.glView()->cancelAllTouches();
    EXPECT_EQ(app.glView()->getActiveTouchCount(), 0);
    // Fingers 200 and 300 were still down, so each gives one cancel.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:cancelled"), 2);
}

TEST_F(InputTest, WindowPixelsMapToDesignCoordinates) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Point pixel, design;
        const char* why;
    };
    // Window y runs downwards and design y upwards, so pixel (0, 0) maps to y 1024. In the
    // SHOW_ALL case the scale is min(614/614, 2048/1024) = 1, which leaves borders of (2048 -
    // 1024) / 2 = 512 pixels above and below; pixel y 1024 is then the middle, 512.
    const Case cases[] = {
        {{614, 1024}, ResolutionPolicy::NO_BORDER, {0, 0}, {0, 1024}, "top-left pixel is the design's top"},
        {{614, 1024}, ResolutionPolicy::NO_BORDER, {614, 1024}, {614, 0}, "bottom-right"},
        {{1228, 2048}, ResolutionPolicy::NO_BORDER, {614, 1024}, {307, 512}, "double-size screen"},
        {{720, 1024}, ResolutionPolicy::NO_BORDER, {0, 512}, {0, 512}, "wider: the width fills, top and bottom cut"},
        {{614, 2048}, ResolutionPolicy::SHOW_ALL, {307, 1024}, {307, 512}, "taller: borders top and bottom"},
        {{614, 2048}, ResolutionPolicy::EXACT_FIT, {307, 1024}, {307, 512}, "stretched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GLView* v = GLView::create(c.frame);
        v->setDesignResolutionSize(614, 1024, c.policy);
        const Point d = v->convertToDesign(c.pixel);
        EXPECT_NEAR(d.x, c.design.x, 1e-3);
        EXPECT_NEAR(d.y, c.design.y, 1e-3);
        const Point back = v->convertToWindow(d);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
    }
    GLView* wide = GLView::create(Size(720, 1024));
    wide->setDesignResolutionSize(614, 1024, ResolutionPolicy::FIXED_HEIGHT);
    // The height fits at scale 1024/1024 = 1, so the design width grows from 614 to the full 720.
    EXPECT_FLOAT_EQ(wide->getDesignResolutionSize().width, 720);
    GLView* cut = GLView::create(Size(720, 1024));
    cut->setDesignResolutionSize(614, 1024, ResolutionPolicy::NO_BORDER);
    // The width fills at scale 720/614, so about 873.2 of the 1024 design units stay visible. The
    // cut is split evenly, which puts the visible origin at about y 75.4.
    EXPECT_NEAR(cut->getVisibleSize().height, 1024 * 614.0f / 720.0f, 1e-2);
    EXPECT_NEAR(cut->getVisibleOrigin().y, (1024 - 1024 * 614.0f / 720.0f) / 2, 1e-2);
}

TEST_F(InputTest, KeysReachEveryDelegateEvenWhilePaused) {
    struct Keys : KeypadDelegate {
        void keyBackClicked() override { ++back; }
        void keyMenuClicked() override { ++menu; }
        int back = 0, menu = 0;
    } k1, k2;
    KeypadDispatcher::getInstance()->addDelegate(&k1);
    KeypadDispatcher::getInstance()->addDelegate(&k2);
    app.director()->pause();
    EXPECT_TRUE(app.keyBack());
    app.keyMenu();
    // One back key reaches both delegates, so unlike a swallowed touch it is not used up by the
    // first.
    EXPECT_EQ(k1.back + k2.back, 2);
    EXPECT_EQ(k1.menu, 1);
    KeypadDispatcher::getInstance()->removeDelegate(&k1);
    app.keyBack();
    EXPECT_EQ(k1.back, 1);
    EXPECT_EQ(k2.back, 2);
}

TEST_F(InputTest, MenuActivatesTheItemUnderALiftedFinger) {
    Scene* scene = app.runScene();
    Texture2D* tex = Texture2D::createSolid(100, 40, Color4B(255, 255, 255, 255));
    int activated = 0;
    auto* item = MenuItemSprite::create(Sprite::createWithTexture(tex), Sprite::createWithTexture(tex),
                                        [&](Ref*) { ++activated; });
    item->setPosition(Point(0, 0));  // the menu sits at the window's centre
    Menu* menu = Menu::create(item);
    scene->addChild(menu);
    // (307, 512) is the centre of the window, where the item sits. The later tap at (340, 520) is
    // off by (33, 8) and still hits it.
    app.touchDown(Point(307, 512));
    EXPECT_TRUE(item->isSelected());
    app.touchMove(Point(307, 700));
    EXPECT_FALSE(item->isSelected()) << "moved off";
    app.touchUp(Point(307, 700));
    // The item was deselected by the move, so lifting the finger elsewhere activates nothing.
    EXPECT_EQ(activated, 0);
    app.tap(Point(340, 520), 1);
    EXPECT_EQ(activated, 1);
    item->setEnabled(false);
    app.tap(Point(307, 512), 2);
    // A disabled item ignores a tap on its centre, so the count stays at 1.
    EXPECT_EQ(activated, 1);
}

namespace {
// A layer that claims every touch and counts them.
class TouchLayer : public Layer {
public:
    static TouchLayer* create() {
        auto* l = new TouchLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool ccTouchBegan(Touch*, Event*) override {
        ++began;
        return true;
    }
    int began = 0;
};
}  // namespace

TEST_F(InputTest, LayerRegistersForTouchesOnlyWhileRunning) {
    Scene* scene = app.runScene();
    TouchLayer* layer = TouchLayer::create();
    // Enabling touches on a layer outside the scene has no effect on delivery yet; adding it to
    // the running scene is what registers it.
    layer->setTouchEnabled(true);
    app.tap(Point(10, 10));
    EXPECT_EQ(layer->began, 0) << "not in the scene yet";
    scene->addChild(layer);
    app.tap(Point(10, 10));
    EXPECT_EQ(layer->began, 1);
    // Keeps the layer alive after removal from its parent, so the checks below can still use the
    // pointer.
    RefPtr<TouchLayer> keep(layer);
    layer->removeFromParent();
    app.tap(Point(10, 10));
    EXPECT_EQ(layer->began, 1);
    EXPECT_FALSE(TouchDispatcher::getInstance()->hasDelegate(layer));
}
