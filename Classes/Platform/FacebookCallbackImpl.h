#pragma once

#include "Classes/Platform/FacebookCallback.h"

// Turns each Facebook outcome into its engine notification (see FacebookEventDef).
class FacebookCallbackImpl : public FacebookCallback {
public:
    void onLoginSuccess() override;
    void onLoginFailed() override;
    void onSessionClosed() override;
};
