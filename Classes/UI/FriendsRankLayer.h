#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/events/NotificationObject.h"
#include "framework/Layer/UILayer.h"

class Cmd;
class FriendsDetailsLayer;
class FriendsRankListView;
class GuideBaseLayer;
class ScaleMenuItemSprite;
namespace engine {
class LabelBMFont;
class Ref;
}  // namespace engine

// The menu's main screen: this week's ranking among friends with a heart per friend, the countdown to the next
// ranking, the start, add-friend and summon buttons. Entering it shows, once, whichever pop-up is due.
class FriendsRankLayer : public UILayer {
public:
    static constexpr float PANEL_HEIGHT = 790;
    static constexpr int LIST_Z_ORDER = 100;
    static constexpr int DIALOG_TYPE_CONFIRM = 2;
    static constexpr int DIALOG_TYPE_ACTIVITY = 6;
    // Screens of the menu root opened from here.
    static constexpr int SCREEN_BOOSTERS = 1, SCREEN_PET_LIST = 3, SCREEN_TASKS = 16, SCREEN_SUMMON = 25,
                         SCREEN_FRIEND_DETAILS = 27, SCREEN_ADD_FRIENDS = 28, SCREEN_DAILY_BONUS = 29,
                         SCREEN_LAST_WEEK = 30;
    // The profile's guide mark: the enter-game guide, the gift, invite and summon guides, no guide.
    static constexpr int GUIDE_ENTER_GAME = 0, GUIDE_SOCIAL = 1, GUIDE_DONE = -1;
    static constexpr const char* GUIDE_PICTURE = "wee_left.png";

    static FriendsRankLayer* create();
    ~FriendsRankLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void getWeeklyRankCmd();
    void getWeeklyRankCmdCallback(Cmd* cmd);
    void getWeeklyRankCmdDone();
    void notificationCallback(const engine::NotificationObject& object);
    void updateTimeLeft(float dt);

    void sendBeeCallback(engine::Ref* sender);
    void sendBeeConfirmCallback();
    void sendGiftCmdCallback(Cmd* cmd);
    void startCallback(engine::Ref* sender);
    void addFriendCallback(engine::Ref* sender);
    void summonPetCallback(engine::Ref* sender);
    void petCallback(engine::Ref* sender);
    void questCallback(engine::Ref* sender);
    void photoCallback(engine::Ref* sender);
    void buyCrystalOrMoneyCmdCallback(Cmd* cmd);
    void offerWallCreditDone();

    // A new player's guides: the enter-game guide (guide mark 0) around the start button, then after the first
    // round (guide mark 1) the gift, invite and summon guides in turn; the last sets the guide mark to -1.
    void showEnterGameGuide();
    void enterGameGuideCallback();
    void showGiftsGuide();
    void giftsGuideCallback();
    void showInviteGuide();
    void inviteGuideCallback();
    void showSummonGuide();
    void summonGuideCallback();
    // The guide on the screen (null when none is shown).
    GuideBaseLayer* getActiveGuide() const;

    FriendsRankListView* getListView() const { return listView; }
    // The open details pop-up (null when none is open).
    FriendsDetailsLayer* getDetailsLayer() const;
    engine::LabelBMFont* getCountdownLabel() const { return countdownLabel; }
    ScaleMenuItemSprite* getStartButton() const { return startButton; }
    ScaleMenuItemSprite* getAddFriendButton() const { return addFriendButton; }
    ScaleMenuItemSprite* getSummonButton() const { return summonButton; }
    float getPanelHeight() const { return panelHeight; }
    int getSendBeeRow() const { return sendBeeRow; }
    bool getIsCountingDown() const { return countingDown; }
    int getOfferWallAmount() const { return offerWallAmount; }
    // Opens a screen of the menu root (the add-friend pop-up is opened here).
    void openScreen(int screenId);

protected:
    FriendsRankLayer() = default;

private:
    void addChildItems();
    void layout();
    void rebuildList();
    void startCountdown(int secondsLeft);
    void showCountdown(const std::string& text);
    // What entering the screen shows once the ranking is known; the offer-wall credit goes first, alone.
    void showEntryItems();
    void showDuePopups();
    void showPopupAfterCredit();
    void showActivities();
    void setMainTouches(bool enabled);
    // Shows a guide whose hole is around the node (with the guide picture and the hint of `textKey`).
    void showGuideAround(engine::Node* target, const char* textKey, void (FriendsRankLayer::*callback)());

    float panelHeight = PANEL_HEIGHT;
    FriendsRankListView* listView = nullptr;
    engine::RefPtr<FriendsDetailsLayer> detailsLayer;
    engine::RefPtr<GuideBaseLayer> activeGuide;
    engine::LabelBMFont* countdownLabel = nullptr;
    engine::Node* panel = nullptr;
    engine::Node* innerPanel = nullptr;
    engine::Node* background = nullptr;
    engine::Node* title = nullptr;
    engine::Node* dayBox = nullptr;
    ScaleMenuItemSprite* startButton = nullptr;
    ScaleMenuItemSprite* addFriendButton = nullptr;
    ScaleMenuItemSprite* summonButton = nullptr;
    int sendBeeRow = -1;
    bool isRankAnswered = false;
    bool showLastWeek = false;
    bool countingDown = false;
    bool entryShown = false;  // the pop-ups and guides of entering the screen were shown
    int offerWallAmount = 0;
};
