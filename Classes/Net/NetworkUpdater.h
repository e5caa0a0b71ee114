#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "framework/Layer/Layer.h"
#include "Classes/Utils/SimpleDialogLayer.h"

#include <functional>
#include <string>

// The frame-loop half of the command channel: once per frame it takes a finished exchange and either shows the
// error dialog for its code or runs the commands' callbacks and then the registered final callback. It owns the
// waiting pane shown while a batch is in flight and turns finished photo downloads into a notification.
class NetworkUpdater {
public:
    using FinalCallBack = void (Layer::*)();

    static NetworkUpdater* getInstance();
    virtual ~NetworkUpdater();

    // What to run once after the next successful exchange; the target is retained until then.
    void setFinalCallBackParams(Layer* target, FinalCallBack method);
    template <class T>
    void setFinalCallBackParams(T* target, void (T::*method)()) {
        setFinalCallBackParams(static_cast<Layer*>(target), static_cast<FinalCallBack>(method));
    }
    bool hasFinalCallBack() const { return finalTarget && finalCallBack; }
    // Leave the waiting pane up after the next successful exchange (a follow-up batch comes).
    void setKeepWaitingPane() { keepWaitingPane = true; }
    bool getKeepWaitingPane() const { return keepWaitingPane; }

    void createWaitingPane();
    void removeWaitingPane();
    engine::Node* getWaitingPane() const { return waitingPane.get(); }
    // Called by the pane when it enters and leaves a scene.
    void setCurrentWaitingPane(engine::Node* pane);
    void clearCurrentWaitingPane(engine::Node* pane);
    engine::Scene* getRunningScene() const;

    // Dialog actions.
    void networkRetry();
    void simpleDialogRelogin();
    void simpleDialogNoNetworkClose();
    // Called by the error dialog when it goes away by any path; without a retry the batch is abandoned.
    void errorDialogDismissed();
    SimpleDialogLayer* getErrorDialog() const { return errorDialog.get(); }
    // Takes the error dialog away without running any of its actions.
    void clearErrorDialog();

    // Once per frame, from the frame loop's updater.
    void update();

    // Builds the scene a relogin starts (the loading scene); set by the application at start-up.
    void setLoginSceneFactory(std::function<engine::Scene*()> factory) { loginSceneFactory = std::move(factory); }
    // Text of a localisation key.
    std::string localized(const std::string& key) const;

    // Forgets the batch waiting for a retry, its final callback and the keep-pane flag (deleting the commands).
    void abandonBatch();

private:
    NetworkUpdater() = default;
    void showErrorDialog(int code);
    void runCallbacks();

    engine::RefPtr<engine::Node> waitingPane;
    bool keepWaitingPane = false;
    engine::RefPtr<Layer> finalTarget;
    FinalCallBack finalCallBack = nullptr;

    engine::RefPtr<SimpleDialogLayer> errorDialog;  // the dialog shown last, until it goes
    bool retrying = false;
    std::function<engine::Scene*()> loginSceneFactory;
};
