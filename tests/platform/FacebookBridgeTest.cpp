// The Facebook bridge: the platform's three outcomes become the screens' two notifications, according to the action
// that asked for the login.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Platform/FacebookController.h"
#include "Classes/Platform/FacebookEventDef.h"
#include "Classes/Platform/FacebookUtil.h"
#include "framework/Bridge/PlatformBridge.h"
#include "framework/Bridge/PlatformEvents.h"
#include "support/AppFixture.h"

namespace {

// A platform whose Facebook login only records that it was asked.
class RecordingFacebook : public PlatformBridge {
public:
    // Returns true without reporting an outcome, so a login stays pending until the test calls one
    // of the fixture's native functions.
    bool facebookLogin() override { ++logins; return true; }
    bool facebookLogout() override { ++logouts; return true; }
    std::string facebookGetToken() override { return token; }
    int logins = 0;
    int logouts = 0;
    std::string token = "tok-1";
};

// Plays the platform's part by hand: a test asks the controller for a login, fires the native
// outcome itself, and counts the notifications the app recorded. Both notification names are
// watched from the start, so an unwanted one is noticed as well.
class FacebookBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform = std::make_shared<RecordingFacebook>();
        PlatformBridge::install(platform);
        FacebookUtil::getInstance()->installReceivers();
        controller = FacebookController::getInstance();
        app.watch(FacebookController::NOTIFY_LOGEDIN);
        app.watch(FacebookController::NOTIFY_LOGED_FAILED);
        app.runScene();
    }
    void TearDown() override {
        // The controller is a process singleton: leave it logged out with nothing pending.
        controller->onSessionClosed();
        // The claim on the automatic rebind also lives in the singleton; without rearming, a test
        // that used it up would make the next claim fail.
        controller->rearmAutoRebind();
        PlatformBridge::install(nullptr);
        PlatformEvents::reset();
    }

    // What the platform's natives do.
    static void nativeSuccess() { PlatformEvents::get().onFacebookLoginSuccess(); }
    // Calls the receiver directly on the test's thread, so the controller has already reacted when
    // this returns.
    static void nativeFailed() { PlatformEvents::get().onFacebookLoginFailed(); }
    static void nativeClosed() { PlatformEvents::get().onFacebookSessionClosed(); }

    // Counts since the start of the test or since the last clearNotifications.
    int logedin() const { return app.countNotifications(FacebookController::NOTIFY_LOGEDIN); }
    int failed() const { return app.countNotifications(FacebookController::NOTIFY_LOGED_FAILED); }

    testsupport::HeadlessApp app;
    std::shared_ptr<RecordingFacebook> platform;
    FacebookController* controller = nullptr;
};

TEST_F(FacebookBridgeTest, TryBindLogsInAndReportsTheOutcomeOnce) {
    controller->tryBind();
    EXPECT_EQ(platform->logins, 1);
    EXPECT_EQ(controller->getAction(), FacebookController::ACTION_TRY_BIND);
    EXPECT_TRUE(app.hasLog("tryBind"));
    EXPECT_TRUE(app.hasLog("do login"));

    nativeSuccess();
    EXPECT_EQ(logedin(), 1);
    EXPECT_TRUE(controller->getIsLogedin());
    // The outcome uses up the pending action, which is why the repeated success further down finds
    // nothing to answer.
    EXPECT_EQ(controller->getAction(), FacebookController::ACTION_NONE);
    EXPECT_TRUE(FacebookUtil::getInstance()->getIsLoaded());
    EXPECT_EQ(FacebookUtil::getInstance()->getToken(), "tok-1");
    for (const char* line : {"FacebookUtil::onLoginSuccess", "FacebookCallbackImpl::onLoginSuccess",
                             "FacebookController::onLoginSuccess"})
        EXPECT_TRUE(app.hasLog(line)) << line;

    // A second success without a new request posts nothing.
    nativeSuccess();
    EXPECT_EQ(logedin(), 1);
}

TEST_F(FacebookBridgeTest, FailuresReachTheScreensOnlyWhenALoginWasAsked) {
    // No login was asked for, so the action is still none and the failure stops at the controller
    // without a notification.
    nativeFailed();  // nothing pending
    EXPECT_EQ(failed(), 0);

    controller->tryBind();
    nativeFailed();
    EXPECT_EQ(failed(), 1);
    EXPECT_TRUE(app.hasLog("FacebookController::onLoginFailed--ActionTryBind"));
    EXPECT_EQ(controller->getAction(), FacebookController::ACTION_NONE);
    EXPECT_FALSE(controller->getIsLogedin());
}

TEST_F(FacebookBridgeTest, TryBindWhileLoggedInAnswersOnTheNextFrame) {
    controller->tryBind();
    nativeSuccess();
    // Drops the notification of the first login, so that a count of 0 after the second tryBind
    // really means nothing was posted inside the call.
    app.clearNotifications();

    // The screen observes only after calling tryBind; the answer must still reach it.
    controller->tryBind();
    EXPECT_EQ(platform->logins, 1) << "no second login is started";
    EXPECT_EQ(logedin(), 0) << "not inside the call, before the screen has registered";
    app.step(2);
    EXPECT_EQ(logedin(), 1);
    // Three more frames show that the delayed answer was posted once and does not repeat on later
    // frames.
    app.step(3);
    EXPECT_EQ(logedin(), 1);
}

TEST_F(FacebookBridgeTest, LogoutEndsTheLoginAtOnce) {
    controller->tryBind();
    nativeSuccess();
    controller->logout();
    EXPECT_EQ(platform->logouts, 1);
    EXPECT_TRUE(app.hasLog("facebook logout"));
    // Checked before the platform reports the closed session: the controller stops counting as
    // logged in within logout itself.
    EXPECT_FALSE(controller->getIsLogedin());
    nativeClosed();
    EXPECT_EQ(controller->getAction(), FacebookController::ACTION_NONE);

    // The next bind is a real login again.
    controller->tryBind();
    // The count goes from 1 to 2. Had the controller still believed it was logged in, tryBind
    // would have answered by itself and left it at 1.
    EXPECT_EQ(platform->logins, 2);
}

TEST_F(FacebookBridgeTest, WithoutAPlatformTheTokenIsEmptyAndTheBindWaits) {
    PlatformBridge::install(nullptr);
    EXPECT_EQ(FacebookUtil::getInstance()->getToken(), "");
    controller->tryBind();
    EXPECT_TRUE(app.hasLog("Have this method: 0"));
    // With no platform to answer, the request stays pending, and the frames stepped below bring
    // neither success nor failure.
    EXPECT_EQ(controller->getAction(), FacebookController::ACTION_TRY_BIND);
    app.step(3);
    EXPECT_EQ(logedin() + failed(), 0);
}

TEST_F(FacebookBridgeTest, TheAutomaticRebindIsTriedOnce) {
    EXPECT_TRUE(controller->claimAutoRebind());
    EXPECT_FALSE(controller->claimAutoRebind());
    EXPECT_FALSE(controller->claimAutoRebind());
    // A claim succeeds once and then fails until it is rearmed, however often it is repeated in
    // between.
    controller->rearmAutoRebind();
    EXPECT_TRUE(controller->claimAutoRebind());
}

TEST_F(FacebookBridgeTest, ReportsQueuedFromOtherThreadsArriveOnTheFrameLoop) {
    controller->tryBind();
    // The outer function runs on the new thread and only queues the inner one. Joining makes sure
    // the report is queued before the checks, which then see 0 notifications until the queue runs.
    std::thread([] { PlatformEvents::postToFrameLoop([] { PlatformEvents::get().onFacebookLoginSuccess(); }); })
        .join();
    EXPECT_EQ(logedin(), 0);
    // The return value is the number of reports run, here the single one queued by the thread.
    EXPECT_EQ(PlatformEvents::runQueued(), 1);
    EXPECT_EQ(logedin(), 1);
}

}  // namespace
