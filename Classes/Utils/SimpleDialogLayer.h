#pragma once

#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "framework/Layer/UILayer.h"

#include <functional>
#include <string>
#include <type_traits>

class NetworkUpdater;
class ScaleMenuItemSprite;

// The message dialog: one text, one button, a close control and two optional actions run on a target. The button
// and the close control shrink the dialog away, run their action, then remove it; the back key closes it at once
// unless the button offers a retry or a relogin.
class SimpleDialogLayer : public UILayer {
public:
    using LayerAction = void (Layer::*)();
    using SceneAction = void (engine::Scene::*)();
    using UpdaterAction = void (NetworkUpdater::*)();

    static SimpleDialogLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onKeyBackClicked() override;

    // Each stores the type, its own target (retained while the dialog lives) and both actions (null = none).
    void setParameters(int type, Layer* target, LayerAction confirm, LayerAction cancel);
    void setParameters(int type, engine::Scene* target, SceneAction confirm, SceneAction cancel);
    void setParameters(int type, NetworkUpdater* target, UpdaterAction confirm, UpdaterAction cancel);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Layer, T> && !std::is_same_v<Layer, T>>>
    void setParameters(int type, T* target, void (T::*confirm)(), void (T::*cancel)()) {
        setParameters(type, static_cast<Layer*>(target), static_cast<LayerAction>(confirm),
                      static_cast<LayerAction>(cancel));
    }
    void setDialogContent(const std::string& title, const std::string& message, const std::string& buttonText);
    // Called once whenever the dialog goes away (button, close control or back key), after its action ran.
    void setDismissHandler(std::function<void()> handler) { dismissHandler = std::move(handler); }

    void okBtnCallback(engine::Ref* sender);
    void closeBtnCallback(engine::Ref* sender);
    void okBtn();
    void closeBtn();
    void initBackground();
    void initContentText();

    int getType() const { return type; }
    const std::string& getTitle() const { return title; }
    const std::string& getMessage() const { return message; }
    const std::string& getButtonText() const { return buttonText; }
    bool hasConfirmAction() const { return static_cast<bool>(confirmAction); }
    bool hasCancelAction() const { return static_cast<bool>(cancelAction); }
    ScaleMenuItemSprite* getOkButton() const { return okButton; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }
    engine::Node* getContentBackground() const { return contentBackground; }

protected:
    SimpleDialogLayer() = default;

private:
    void applyLayoutVariant();
    void dismiss(const char* logLine);
    bool isEndingMessage() const;

    std::function<void()> confirmAction;
    std::function<void()> cancelAction;
    engine::RefPtr<engine::Ref> targetHold;
    engine::LayerColor* dimLayer = nullptr;
    engine::Node* panel = nullptr;
    engine::Node* innerPanel = nullptr;
    engine::Node* contentBackground = nullptr;
    engine::Node* picture = nullptr;
    engine::LabelBMFont* titleLabel = nullptr;
    engine::LabelBMFont* messageLabel = nullptr;
    engine::LabelBMFont* buttonLabel = nullptr;
    engine::LabelTTF* messageTextLabel = nullptr;
    ScaleMenuItemSprite* okButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    int type = 0;
    std::string title;
    std::string message;
    std::string buttonText;
    bool busy = false;
    std::function<void()> dismissHandler;
};
