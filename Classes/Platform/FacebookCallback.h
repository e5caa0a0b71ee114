#pragma once

// What the platform's Facebook login reports, in slot order.
class FacebookCallback {
public:
    virtual ~FacebookCallback() = default;
    virtual void onLoginSuccess() = 0;
    virtual void onLoginFailed() = 0;
    virtual void onSessionClosed() = 0;
};
