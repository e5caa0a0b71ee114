#pragma once

#include <memory>
#include <string>

#include "Classes/Platform/FacebookCallback.h"

// The game's face of the platform's Facebook login: asks the platform to log in or out, reads the access token,
// and receives the three outcomes the platform reports (the natives), handing them to the installed callback.
class FacebookUtil {
public:
    static FacebookUtil* getInstance();

    void login();
    void logout();
    // The access token of the last login; "" when the platform cannot tell.
    std::string getToken();
    // Hands a text to the platform's support mail form.
    void ContactUsEmail(const std::string& text);

    // The outcomes, as the platform's natives report them (frame-loop thread).
    void onLoginSuccess();
    void onLoginFailed();
    void onSessionClosed();

    // Set by the first successful login, never cleared.
    bool getIsLoaded() const { return loaded; }
    bool getIsCallbackInstalled() const { return callbackInstalled; }
    FacebookCallback* getCallback() const { return callback.get(); }

    // Routes the platform's Facebook reports to this object (done on creation; again after the receivers were
    // reset).
    void installReceivers();

private:
    FacebookUtil();

    bool loaded = false;
    bool callbackInstalled = false;
    std::unique_ptr<FacebookCallback> callback;
};
