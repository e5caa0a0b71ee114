#pragma once

#include <functional>

#include "framework/Layer/UILayer.h"

class ScaleMenuItemSprite;
namespace engine {
class Ref;
}

// Invites a guest to connect the account with Facebook; shown after the level-up overlay when the profile asks.
class FacebookBindRemindLayer : public UILayer {
public:
    static constexpr float CLOSE_SCALE = 0.01f, CLOSE_EASE_RATE = 2.5f;

    static FacebookBindRemindLayer* create();
    bool init() override;
    // Swallowed: the reminder closes only by its buttons.
    bool onKeyBackClicked() override { return true; }

    // The continuation run once when the reminder is closed.
    void setCloseCallback(std::function<void()> action);
    template <class T>
    void setCloseCallback(T* target, void (T::*method)()) {
        // Bound with the caller's own type, so no member pointer is converted to a base class's.
        setCloseCallback([target, method] { (target->*method)(); });
    }
    // The same with a function (the result screens' chain).
    void setOnClosed(std::function<void()> closed) { onClosed = std::move(closed); }
    void closeCallback(engine::Ref* sender);
    void bindBtnCallback(engine::Ref* sender);

    ScaleMenuItemSprite* getBindButton() const { return bindButton; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }

protected:
    FacebookBindRemindLayer() = default;

private:
    std::function<void()> closeAction;
    std::function<void()> onClosed;
    ScaleMenuItemSprite* bindButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    bool closed = false;
};
