// What the desktop window makes of the platform's input: the mouse as one touch, fingers as touches, the back and
// menu keys, minimise/restore as the application's background and foreground path, closing as the end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/SdlGLView.h"
#include "engine/director/Director.h"
#include "engine/events/KeypadDelegate.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/TargetedTouchDelegate.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/platform/Application.h"

using namespace engine;

namespace {

// Feeds made-up mouse, finger, key and window events into an offscreen SdlGLView and checks what
// reaches the engine's delegates. Touches pass through the TouchDispatcher and keys through the
// KeypadDispatcher to one Recorder, which keeps them as strings in a single list in order of
// arrival. Window changes show up in TestApp's calls and in the view's own state.
struct Recorder : TargetedTouchDelegate, KeypadDelegate {
    std::vector<std::string> events;
    // The true claims the touch, so its later moves and its end are delivered here too.
    bool ccTouchBegan(Touch* t, Event*) override { return record("began", t), true; }
    void ccTouchMoved(Touch* t, Event*) override { record("moved", t); }
    void ccTouchEnded(Touch* t, Event*) override { record("ended", t); }
    void ccTouchCancelled(Touch* t, Event*) override { record("cancelled", t); }
    void keyBackClicked() override { events.push_back("back"); }
    void keyMenuClicked() override { events.push_back("menu"); }
    void record(const char* what, Touch* t) {
        char line[64];
        // Rounds to whole design units, so expected events can be compared as plain strings.
        std::snprintf(line, sizeof line, "%s %.0f,%.0f", what, t->getLocation().x, t->getLocation().y);
        events.push_back(line);
    }
};

struct TestApp : Application {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlGLView::Options o;
        o.width = 200;
        o.height = 400;
        o.offscreen = true;
        o.software = true;
        view = RefPtr<SdlGLView>(SdlGLView::create(o));
        ASSERT_NE(view.get(), nullptr);
        // Design area 100 x 200: window pixels are halved, and y turns upwards.
        view->setDesignResolutionSize(100, 200, ResolutionPolicy::NO_BORDER);
        // The Director and both dispatchers are singletons that outlive the fixture, so TearDown
        // has to undo these registrations.
        Director::getInstance()->setOpenGLView(view.get());
        TouchDispatcher::getInstance()->addTargetedDelegate(&recorder, 0, true);
        KeypadDispatcher::getInstance()->addDelegate(&recorder);
    }
    void TearDown() override {
        // Delegates are removed first: the dispatchers were given the address of a member that
        // dies with the fixture, and touches cancelled afterwards no longer reach it.
        TouchDispatcher::getInstance()->removeDelegate(&recorder);
        KeypadDispatcher::getInstance()->removeDelegate(&recorder);
        view->cancelAllTouches();
        Director::getInstance()->reset();
    }

    Recorder recorder;
    RefPtr<SdlGLView> view;
};

}  // namespace

TEST_F(SdlInputTest, MouseIsOneTouchInDesignCoordinates) {
    view->feedMouse(SdlGLView::Mouse::Move, 10, 10);  // no button: nothing
    view->feedMouse(SdlGLView::Mouse::Down, 20, 40);
    view->feedMouse(SdlGLView::Mouse::Move, 40, 80);
    view->feedMouse(SdlGLView::Mouse::Up, 40, 80);
    view->feedMouse(SdlGLView::Mouse::Up, 40, 80);    // a stray release: nothing
    // Pixel 20,40 halves to 10,20, then y flips to 200 - 20 = 180. In the same way 40,80 becomes
    // 20,160.
    const std::vector<std::string> expected = {"began 10,180", "moved 20,160", "ended 20,160"};
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(view->getActiveTouchCount(), 0);
}

TEST_F(SdlInputTest, FingersAreSeparateTouches) {
    // Finger positions are fractions of the window, not pixels: 0.5,0.5 is its middle, 50,100 in
    // design units. The ids 7 and 9 keep the fingers apart.
    view->feedFinger(SdlGLView::Mouse::Down, 7, 0.5f, 0.5f);
    view->feedFinger(SdlGLView::Mouse::Down, 9, 0.0f, 1.0f);
    EXPECT_EQ(view->getActiveTouchCount(), 2);
    view->feedFinger(SdlGLView::Mouse::Up, 7, 0.5f, 0.5f);
    view->feedFinger(SdlGLView::Mouse::Up, 9, 0.0f, 1.0f);
    // Only the first event is compared; the second finger is checked through the active count.
    ASSERT_GE(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0], "began 50,100");
    EXPECT_EQ(view->getActiveTouchCount(), 0);
}

TEST_F(SdlInputTest, KeysAndWindowChanges) {
    // Never handed to the view, yet expected to get its background and foreground calls, so it
    // must exist before window changes are fed.
    TestApp app;
    view->feedKey(SdlGLView::Key::Escape);
    view->feedKey(SdlGLView::Key::AndroidBack);
    view->feedKey(SdlGLView::Key::Menu);
    const std::vector<std::string> keys = {"back", "back", "menu"};
    // Compared before the mouse press below, which would add touch events to the same list.
    EXPECT_EQ(recorder.events, keys);

    // No release follows, so this touch is still held when the window is minimised.
    view->feedMouse(SdlGLView::Mouse::Down, 20, 40);
    view->feedWindow(SdlGLView::WindowChange::Minimised);
    view->feedWindow(SdlGLView::WindowChange::Minimised);  // once only
    EXPECT_TRUE(view->isInBackground());
    EXPECT_EQ(view->getActiveTouchCount(), 0) << "a touch held while minimising is cancelled";
    view->feedWindow(SdlGLView::WindowChange::Restored);
    const std::vector<std::string> calls = {"background", "foreground"};
    EXPECT_EQ(app.calls, calls);

    EXPECT_FALSE(view->isEnded());
    view->feedWindow(SdlGLView::WindowChange::Closed);
    EXPECT_TRUE(view->isEnded());
}
