/*
 * Stands between the platform bridge and the callback: requests go down to the bridge, and
 * outcomes come back through the installed receivers and are handed to the callback. The receivers
 * capture this object, which works because the single instance is a static that lasts until the
 * program exits.
 */
#include "Classes/Platform/FacebookUtil.h"

#include "Classes/Platform/FacebookCallbackImpl.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/PlatformBridge.h"
#include "framework/Bridge/PlatformEvents.h"

FacebookUtil* FacebookUtil::getInstance() {
    static FacebookUtil instance;
    return &instance;
}

FacebookUtil::FacebookUtil() : callback(std::make_unique<FacebookCallbackImpl>()) {
    callbackInstalled = true;
    installReceivers();
}

// Assigning replaces the earlier receivers, so a repeated call restores the routes without adding
// second ones.
void FacebookUtil::installReceivers() {
    PlatformEvents& events = PlatformEvents::get();
    events.onFacebookLoginSuccess = [this] { onLoginSuccess(); };
    events.onFacebookLoginFailed = [this] { onLoginFailed(); };
    events.onFacebookSessionClosed = [this] { onSessionClosed(); };
}

void FacebookUtil::login() {
    // The result is only logged; whether the login itself worked is reported through
    // onLoginSuccess() or onLoginFailed().
    const bool reached = PlatformBridge::get().facebookLogin();
    engine::log("Have this method: %d", reached ? 1 : 0);
}

void FacebookUtil::logout() {
    const bool reached = PlatformBridge::get().facebookLogout();
    engine::log("Have this method: %d", reached ? 1 : 0);
}

std::string FacebookUtil::getToken() { return PlatformBridge::get().facebookGetToken(); }

void FacebookUtil::ContactUsEmail(const std::string& text) {
    const bool reached = PlatformBridge::get().contactUsEmail(text);
    engine::log("Have this method: %d", reached ? 1 : 0);
}

void FacebookUtil::onLoginSuccess() {
    engine::log("FacebookUtil::onLoginSuccess");
    // Set before the callback runs, so code reacting to the outcome already sees getIsLoaded() as
    // true.
    loaded = true;
    if (callback) callback->onLoginSuccess();
}

void FacebookUtil::onLoginFailed() {
    engine::log("FacebookUtil::onLoginFailed");
    if (callback) callback->onLoginFailed();
}

void FacebookUtil::onSessionClosed() {
    engine::log("FacebookUtil::onSessionClosed");
    if (callback) callback->onSessionClosed();
}
