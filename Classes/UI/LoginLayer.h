#pragma once

#include "framework/Layer/UILayer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class Cmd;
class ScaleMenuItemSprite;

// The content of the loading scene: registers the player with the game server or logs the player in, binds the
// account to Facebook when asked, copies the server's profile into the player record and, once logged in, loads
// the global menu sheets and replaces the scene with the menu scene. A player whose user id is stored never sees
// the buttons: the login starts by itself.
class LoginLayer : public UILayer {
public:
    static LoginLayer* create();
    ~LoginLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Ends the application unless a request is running or the waiting pane shows; the key is always consumed.
    bool onKeyBackClicked() override;

    void facebookBtnCallback(engine::Ref* sender);
    void ordinaryBtnLoginCallback(engine::Ref* sender);
    void facebookLogedin(engine::Ref* object);
    void facebookLogedFailed(engine::Ref* object);
    void cancelBindFacebookRelogin();
    void cancelBindFacebookClose();

    void registerCmdCallback(Cmd* cmd);
    void bindFacebookCmdCallback(Cmd* cmd);
    void loginCmdCallback(Cmd* cmd);
    void loginAfterRegister();
    void loadOtherLayers();

    void setBtnVisiable(bool visible);
    void setWaitingPaneVisiable(bool visible);
    void removeSelfLayer();

    ScaleMenuItemSprite* getFacebookButton() const { return facebookButton; }
    ScaleMenuItemSprite* getGuestButton() const { return guestButton; }
    engine::Sprite* getWaitingPane() const { return waitingPane; }
    bool getIsBusy() const { return isBusy; }
    bool getIsRebindFacebook() const { return isRebindFacebook; }
    bool getIsLoginDone() const { return isLoginDone; }
    bool getIsPlayerInfoLoaded() const { return isPlayerInfoLoaded; }
    int getStatMode() const { return statMode; }

    // The statistics event due after the login.
    static constexpr int STAT_NONE = -1;
    static constexpr int STAT_LOCAL_REGISTER = 0;
    static constexpr int STAT_FACEBOOK_REGISTER = 1;
    static constexpr int STAT_FACEBOOK_BIND = 2;
    // The data version the login announces.
    static constexpr const char* DATA_VERSION = "19";

protected:
    LoginLayer() = default;
    void addChildItems();
    void layout();

private:
    ScaleMenuItemSprite* makeButton(const char* iconBg, const char* icon, const char* caption, float captionDx,
                                    void (LoginLayer::*handler)(engine::Ref*));
    void observeFacebook();
    void stopObservingFacebook();
    void sendAlone(Cmd* cmd, void (LoginLayer::*finalCallback)());
    void clearPhotoCache();
    void reportLogin();

    engine::Node* background = nullptr;
    ScaleMenuItemSprite* facebookButton = nullptr;
    ScaleMenuItemSprite* guestButton = nullptr;
    engine::Sprite* waitingPane = nullptr;
    bool isBusy = false;
    bool isRebindFacebook = false;
    bool isLoginDone = false;
    bool isPlayerInfoLoaded = false;
    bool isLeaving = false;
    int statMode = STAT_NONE;
};
