#pragma once

#include "engine/base/Ref.h"

// Turns the platform's Facebook outcomes into the two notifications the screens wait for, "facebookLogedin" and
// "facebookLogedFailed", according to the action that asked for the login.
class FacebookController : public engine::Ref {
public:
    // The pending action.
    static constexpr int ACTION_NONE = 0;
    static constexpr int ACTION_TRY_BIND = 1;    // a screen asked for a login and waits for the outcome
    static constexpr int ACTION_AUTO_LOGIN = 2;
    static constexpr int ACTION_LOGOUT = 3;

    // Notifications posted for the screens (no object).
    static const char* const NOTIFY_LOGEDIN;      // "facebookLogedin"
    static const char* const NOTIFY_LOGED_FAILED; // "facebookLogedFailed"

    static FacebookController* getInstance();

    // Starts a login for a screen that then observes the two notifications. Already logged in: nothing is
    // started, and "facebookLogedin" is posted on the next frame (after the screen has registered).
    void tryBind();
    void logout();
    void doLogin();

    bool getIsLogedin() const { return logedin; }
    int getAction() const { return action; }

    // The automatic re-binding after a login answer without a usable profile is tried once: true the first time
    // after rearmAutoRebind() (and at start), false afterwards, so a server that keeps answering "-1" cannot
    // loop the login screen.
    bool claimAutoRebind();
    // Gives the automatic re-binding its chance again (a tap on the Facebook button, a usable login).
    void rearmAutoRebind() { autoRebindClaimed = false; }

    // Reactions to the platform's outcomes (the notifications of FacebookEventDef).
    void onLoginSuccess();
    void onLoginFailed();
    void onSessionClosed();

private:
    FacebookController();
    // Registers for the platform's notifications unless registered (the registrations do not survive an engine
    // reset, the singleton does).
    void observe();
    void postLogedinNextFrame();

    bool logedin = false;
    int action = ACTION_NONE;
    bool autoRebindClaimed = false;
};
