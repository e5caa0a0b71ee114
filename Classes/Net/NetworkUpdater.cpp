/*
 * Finishes network exchanges on the frame loop. update() consumes a completed batch from
 * CmdSender::s_batchState and reads the last error number from RespHandler. An error that calls
 * for a dialog leaves the commands and the final callback in place, so that a retry can send them
 * again; otherwise runCallbacks() takes the commands and hands them to their receivers. The
 * dialog's outcome goes through the retrying flag: a dismissal without a retry ends in
 * abandonBatch(), which deletes the waiting commands.
 */
#include "Classes/Net/NetworkUpdater.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/HttpTransfer.h"
#include "Classes/Net/NetworkErrorDialogRule.h"
#include "Classes/Net/RespHandler.h"
#include "Classes/Utils/Dialogs/NetDialogHooks.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "Classes/Utils/WaitingPane.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

NetworkUpdater* NetworkUpdater::getInstance() {
    static NetworkUpdater* instance = new NetworkUpdater();
    return instance;
}

NetworkUpdater::~NetworkUpdater() = default;

void NetworkUpdater::setFinalCallBackParams(Layer* target, FinalCallBack method) {
    // Target and method are set or cleared as a pair, so passing null for either one cancels the
    // registration.
    if (!target || !method) {
        finalTarget.reset();
        finalCallBack = nullptr;
        return;
    }
    finalTarget.reset(target);
    finalCallBack = method;
}

engine::Scene* NetworkUpdater::getRunningScene() const { return engine::Director::getInstance()->getRunningScene(); }

std::string NetworkUpdater::localized(const std::string& key) const {
    return NetDialogHooks::localize(key);
}

void NetworkUpdater::createWaitingPane() {
    engine::Scene* scene = getRunningScene();
    if (!scene) return;
    // A pane is reused only while it is attached and running; one left over from a replaced scene
    // is dropped below and a new one is built for the current scene.
    if (waitingPane && waitingPane->getParent() && waitingPane->isRunning()) return;
    waitingPane.reset();
    WaitingPane* pane = WaitingPane::create();
    if (!pane) return;
    scene->addChild(pane, 99999);
    LayoutUtil::layoutParentLeftBottom(pane);
    waitingPane.reset(pane);
}

void NetworkUpdater::removeWaitingPane() {
    engine::RefPtr<engine::Node> pane;
    // The member is emptied before the node is removed, because the pane reports leaving its scene
    // through clearCurrentWaitingPane(). The local reference keeps the node alive until the
    // removal is done.
    pane.swap(waitingPane);
    if (pane && pane->getParent()) pane->removeFromParent();
}

void NetworkUpdater::setCurrentWaitingPane(engine::Node* pane) { waitingPane.reset(pane); }

void NetworkUpdater::clearCurrentWaitingPane(engine::Node* pane) {
    // A pane whose scene went away counts as not shown.
    if (waitingPane.get() == pane) waitingPane.reset();
}

void NetworkUpdater::update() {
    if (!CmdSender::s_batchState.tryConsume()) {
        // Photo downloads are looked at only in frames without a finished batch. The exchange
        // clears the flag as it reads it, so several downloads between two checks give one
        // notification.
        if (CmdSender::s_bIsPicDownloaded.exchange(false)) {
            engine::NotificationCenter::getInstance()->postNotification("propslistview",
                                                                       engine::NotificationObject("photodown"));
        }
        return;
    }
    // The channel is idle again from here on: a callback may send the next batch.
    const int code = RespHandler::getInstance()->getLastErrorNO();
    // Codes exempt from the dialog fall through to the callbacks, which must then check the error
    // pair of their own output.
    if (NetworkErrorDialogRule::showsDialog(code)) {
        showErrorDialog(code);
        return;
    }
    runCallbacks();
}

void NetworkUpdater::runCallbacks() {
    // Taking the commands out of the sender first leaves its pending list free for a batch that a
    // callback sends.
    std::vector<Cmd*> batch = CmdSender::getInstance()->takePending();
    // The final callback belongs to this batch: one that a callback registers for its follow-up batch waits.
    engine::RefPtr<Layer> target;
    target.swap(finalTarget);
    FinalCallBack method = finalCallBack;
    finalCallBack = nullptr;
    // The server clock is applied in a pass of its own, so even the first callback sees the new
    // times when the ranking command comes later in the batch.
    for (Cmd* cmd : batch) {
        if (auto* rank = dynamic_cast<GetWeeklyRankCmd*>(cmd)) RespHandler::applyServerTimes(*rank->getOutput());
    }
    for (Cmd* cmd : batch) {
        if (!cmd->hasCallBack()) {
            // Nobody receives this command: it ends here.
            delete cmd;
            continue;
        }
        // The callback deletes the command (and with it the command's hold on the target): keep the target alive
        // until the callback has returned.
        engine::RefPtr<engine::Ref> receiver(cmd->getTarget());
        // Copied out beforehand, since the command may be gone by the time the call returns.
        Cmd::CallBack callback = cmd->getCallBack();
        (receiver.get()->*callback)(cmd);
    }
    // Runs after the callbacks of all commands, so it can rely on what they stored.
    if (target && method) (target.get()->*method)();

    // The flag is read last, so a callback of this batch can still ask to keep the pane. It holds
    // for one exchange and is then reset.
    if (keepWaitingPane) {
        keepWaitingPane = false;
    } else {
        removeWaitingPane();
    }
}

void NetworkUpdater::showErrorDialog(int code) {
    removeWaitingPane();
    const bool transport = RespHandler::getInstance()->getLastErrorIsTransport();
    if (transport) engine::log("NetworkUpdater: error %d (%s)", code, HttpTransfer::describe(code));
    else engine::log("NetworkUpdater: error %d", code);
    const NetworkErrorDialogRule rule = NetworkErrorDialogRule::forCode(code, transport);
    using A = NetworkErrorDialogRule::Action;
    // Maps an action of the rule to a member function; None gives nullptr, a button without an
    // action here.
    auto method = [](A a) -> SimpleDialogLayer::UpdaterAction {
        switch (a) {
        case A::Retry: return &NetworkUpdater::networkRetry;
        case A::Relogin: return &NetworkUpdater::simpleDialogRelogin;
        case A::EndApplication: return &NetworkUpdater::simpleDialogNoNetworkClose;
        case A::None: break;
        }
        return nullptr;
    };
    engine::Scene* scene = getRunningScene();
    SimpleDialogLayer* dialog = scene ? SimpleDialogLayer::create() : nullptr;
    if (!dialog) {
        // Nowhere to ask the player: the batch cannot be retried.
        engine::log("NetworkUpdater: no scene for the error dialog; batch dropped");
        abandonBatch();
        return;
    }
    // An older dialog must go without its dismiss handler, or its removal would abandon the batch
    // that the new dialog offers to retry.
    clearErrorDialog();
    dialog->setParameters(5, this, method(rule.okAction), method(rule.closeAction));
    dialog->setDialogContent("", localized(rule.textKey), localized(rule.buttonKey));
    dialog->setDismissHandler([this] { errorDialogDismissed(); });
    scene->addChild(dialog);
    LayoutUtil::layoutParentLeftBottom(dialog);
    dialog->setScale(0.66f);
    // Grows the dialog from 0.66 to full size in 0.2 seconds, fast at first and slowing towards
    // the end.
    dialog->runAction(engine::EaseOut::create(engine::ScaleTo::create(0.2f, 1.0f), 2.5f));
    errorDialog.reset(dialog);
    // A new dialog starts with no retry chosen; a leftover true would make its dismissal keep the
    // batch.
    retrying = false;
}

void NetworkUpdater::clearErrorDialog() {
    engine::RefPtr<SimpleDialogLayer> dialog;
    dialog.swap(errorDialog);
    if (!dialog) return;
    // Detached before the removal, so that taking the dialog away does not reach
    // errorDialogDismissed() and delete the batch.
    dialog->setDismissHandler(nullptr);
    if (dialog->getParent()) dialog->removeFromParent();
}

void NetworkUpdater::errorDialogDismissed() {
    errorDialog.reset();
    // After an accepted retry the commands are in flight again and must survive the dialog; the
    // flag is used up here.
    if (retrying) {
        retrying = false;
        return;
    }
    abandonBatch();
}

void NetworkUpdater::abandonBatch() {
    finalTarget.reset();
    finalCallBack = nullptr;
    keepWaitingPane = false;
    if (CmdSender::s_batchState.load() != BatchState::Idle) return;  // a newer batch owns the pending list
    for (Cmd* cmd : CmdSender::getInstance()->takePending()) delete cmd;
}

void NetworkUpdater::networkRetry() {
    // Set before resend(), so that a dismissal from here on counts as a retry. When the resend is
    // refused the flag is taken back, and the dismissal goes through abandonBatch(), which leaves
    // the pending list alone while another batch is active.
    retrying = true;
    if (!CmdSender::getInstance()->resend()) {
        engine::log("NetworkUpdater: retry refused, another batch is in flight");
        retrying = false;
    }
}

void NetworkUpdater::simpleDialogRelogin() {
    if (RespHandler::getInstance()->getLastErrorNO() == 406) NetDialogHooks::resetPlayerMemory();
    retrying = false;
    // The old batch is deleted before the scene changes, so its callbacks cannot run into the
    // login that follows.
    abandonBatch();
    // The factory set by the application takes precedence; the hook builds the scene when none was
    // set.
    engine::Scene* scene = loginSceneFactory ? loginSceneFactory() : NetDialogHooks::createLoginScene();
    if (scene) {
        engine::Director::getInstance()->replaceScene(scene);
    } else {
        engine::log("NetworkUpdater: no login scene to relogin with");
    }
}

void NetworkUpdater::simpleDialogNoNetworkClose() {
    retrying = false;
    abandonBatch();
    engine::Director::getInstance()->end();
}
