#pragma once

#include <string>
#include <vector>

#include "framework/Layer/UILayer.h"

class GamePropsListView;
class ScaleMenuItemSprite;
namespace engine {
class LabelBMFont;
}

// The pre-round screen (menu screen 1): the chosen pet, the boosters for the next round, the start button with the
// gold-rush progress, back and pet buttons. Boosters are charged to a snapshot of the coins and diamonds
// (Player::getTempMoney / getTempCrystal) that replaces the real amounts only when the round starts; leaving
// throws it away. The chosen boosters reach the round through the profile's booster flags.
class GamePropsLayer : public UILayer {
public:
    static constexpr int PANEL_HEIGHT = 790;

    static GamePropsLayer* create();
    ~GamePropsLayer() override;
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    bool onKeyBackClicked() override;

    void refreshPropsList(bool withInit);
    void backCallback(engine::Ref* sender);
    void startCallback(engine::Ref* sender);
    void petListCallback(engine::Ref* sender);
    void myPetCallback(engine::Ref* sender);
    void notificationCallback(const std::string& name);
    void gameStartAction();
    // The random item's kind 1 ... 6, drawn with weights 60, 20, 10, 60, 20, 10.
    int getRandomToolIndex();
    // The sum of the weights of kinds 1 ... n + 1.
    int getToolProbabilites(int n);
    void showRarePropsLayer();
    void showGoldRushGuideLayer();
    static void bingoAttemp();
    void storeCallback();
    void waitingPane(float dt);
    void showGameScene(float dt);
    void showNewPlayerGuide();
    void showProps2Guide();
    void showStartGameGuide();
    void guideProps1Callback();
    void guideProps2Callback();
    void guideGameCallback();
    void endLayerSwitching();

    GamePropsListView* getListView() const { return listView; }
    ScaleMenuItemSprite* getStartButton() const { return startButton; }
    ScaleMenuItemSprite* getBackButton() const { return backButton; }
    ScaleMenuItemSprite* getPetButton() const { return petButton; }
    engine::LabelBMFont* getAttemptsLabel() const { return attemptsLabel; }
    engine::LabelBMFont* getCountdownLabel() const { return countdownLabel; }
    bool getIsStarting() const { return starting; }
    bool getIsStartPressed() const { return startPressed; }

protected:
    GamePropsLayer();

private:
    void addChildItems();
    // The start without its commit: the heart, then the rare offer or the round.
    void beginStart(bool commit);
    void setAttempts(int attempts);

    char petPicture[32] = {};
    engine::Node* background = nullptr;
    engine::Node* petSprite = nullptr;
    engine::Node* panel = nullptr;
    engine::Node* innerPanel = nullptr;
    ScaleMenuItemSprite* startButton = nullptr;
    ScaleMenuItemSprite* backButton = nullptr;
    ScaleMenuItemSprite* petButton = nullptr;
    engine::Node* progressBackground = nullptr;
    engine::Node* progressBar = nullptr;
    engine::LabelBMFont* attemptsLabel = nullptr;
    engine::LabelBMFont* countdownLabel = nullptr;
    int panelHeight = PANEL_HEIGHT;
    std::vector<std::string> rowKeys;
    GamePropsListView* listView = nullptr;
    bool adHidden = false;
    bool starting = false;
    bool startPressed = false;
};
