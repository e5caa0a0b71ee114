/*
 * Passes each login outcome on as a notification without an object, so listeners depend on the
 * event name alone. The handlers log, then post, and keep no state, so an outcome reported twice
 * is also posted twice.
 */
#include "Classes/Platform/FacebookCallbackImpl.h"

#include "Classes/Platform/FacebookEventDef.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Log.h"

void FacebookCallbackImpl::onLoginSuccess() {
    engine::log("FacebookCallbackImpl::onLoginSuccess");
    engine::NotificationCenter::getInstance()->postNotification(FacebookEventDef::FACEBOOK_ONLOGIN_SUCCESS);
}

void FacebookCallbackImpl::onLoginFailed() {
    engine::log("FacebookCallbackImpl::onLoginFailed");
    engine::NotificationCenter::getInstance()->postNotification(FacebookEventDef::FACEBOOK_ONLOGIN_FAILED);
}

void FacebookCallbackImpl::onSessionClosed() {
    engine::log("FacebookCallbackImpl::onSessionClosed");
    engine::NotificationCenter::getInstance()->postNotification(FacebookEventDef::FACEBOOK_ONSESSION_CLOSED);
}
