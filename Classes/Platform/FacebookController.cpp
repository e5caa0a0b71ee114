/*
 * Keeps the login state and the pending action, and answers a screen's login request with a
 * notification. A request runs from tryBind() through doLogin() to the platform; the outcome comes
 * back as a notification that observe() has tied to a handler. The handler updates the state,
 * posts to the screens if the action calls for it, and clears the action last, because the
 * decision to post depends on it.
 */
#include "Classes/Platform/FacebookController.h"

#include "Classes/Platform/FacebookEventDef.h"
#include "Classes/Platform/FacebookUtil.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/scheduler/Scheduler.h"

const char* const FacebookController::NOTIFY_LOGEDIN = "facebookLogedin";
const char* const FacebookController::NOTIFY_LOGED_FAILED = "facebookLogedFailed";

namespace {
constexpr const char* kLogedinLaterKey = "FacebookController::logedinLater";
}

FacebookController* FacebookController::getInstance() {
    static FacebookController* instance = new FacebookController();
    // The constructor runs once, so registrations lost later are restored here, on the next
    // access. hasObserver() keeps the repeated call from registering a handler twice.
    instance->observe();
    return instance;
}

FacebookController::FacebookController() {
    // Creating FacebookUtil installs the receivers for the platform's reports; without it no
    // outcome would reach the handlers registered next.
    FacebookUtil::getInstance();
    observe();
}

void FacebookController::observe() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    struct Entry {
        const char* name;
        void (FacebookController::*handler)();
    };
    static const Entry entries[] = {
        {FacebookEventDef::FACEBOOK_ONLOGIN_SUCCESS, &FacebookController::onLoginSuccess},
        {FacebookEventDef::FACEBOOK_ONLOGIN_FAILED, &FacebookController::onLoginFailed},
        {FacebookEventDef::FACEBOOK_ONSESSION_CLOSED, &FacebookController::onSessionClosed},
    };
    for (const Entry& e : entries) {
        if (center->hasObserver(this, e.name)) continue;
        auto handler = e.handler;
        center->addObserver(this, [this, handler](const engine::NotificationObject&) { (this->*handler)(); }, e.name);
    }
}

void FacebookController::tryBind() {
    if (logedin) {
        // The screen registers its observers after this call returns: answer on the next frame.
        postLogedinNextFrame();
        return;
    }
    engine::log("tryBind");
    // Set before the login starts, because the outcome handlers read it to decide whether a screen
    // is waiting.
    action = ACTION_TRY_BIND;
    doLogin();
}

void FacebookController::postLogedinNextFrame() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->scheduleOnce(
        [](float) { engine::NotificationCenter::getInstance()->postNotification(NOTIFY_LOGEDIN); }, this,
        kLogedinLaterKey, 0.0f, false);
}

void FacebookController::logout() {
    engine::log("facebook logout");
    action = ACTION_LOGOUT;
    // Not logged in from now on, even when the platform never reports the closed session: a later tryBind must
    // start a real login instead of answering with the old account.
    logedin = false;
    FacebookUtil::getInstance()->logout();
}

void FacebookController::doLogin() {
    engine::log("do login");
    FacebookUtil::getInstance()->login();
}

bool FacebookController::claimAutoRebind() {
    if (autoRebindClaimed) return false;
    autoRebindClaimed = true;
    return true;
}

void FacebookController::onLoginSuccess() {
    engine::log("FacebookController::onLoginSuccess");
    // A success while already logged in only clears the action. Otherwise the flag is set whatever
    // the action was, but the screens hear of it only after tryBind().
    if (!logedin) {
        logedin = true;
        if (action == ACTION_TRY_BIND) engine::NotificationCenter::getInstance()->postNotification(NOTIFY_LOGEDIN);
    }
    action = ACTION_NONE;
}

void FacebookController::onLoginFailed() {
    logedin = false;
    // After logout() the action is ACTION_LOGOUT, so a failure arriving then resets the state
    // without telling the screens.
    if (action == ACTION_AUTO_LOGIN || action == ACTION_TRY_BIND) {
        engine::log(action == ACTION_AUTO_LOGIN ? "FacebookController::onLoginFailed--ActionAutoLogin"
                                                : "FacebookController::onLoginFailed--ActionTryBind");
        engine::NotificationCenter::getInstance()->postNotification(NOTIFY_LOGED_FAILED);
    }
    action = ACTION_NONE;
}

void FacebookController::onSessionClosed() {
    // Also covers a session that ends without logout() having been called.
    logedin = false;
    action = ACTION_NONE;
}
