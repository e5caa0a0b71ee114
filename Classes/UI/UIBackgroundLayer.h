#pragma once

#include <functional>

#include "framework/Layer/UILayer.h"

class UIMainLayerTop;
class UICoverLayer;

// Implemented by the pet screens that are opened with a pet (UIBackgroundLayer::showPetDetails and
// showPetLevelUpDialog hand it over right after creating the screen).
class MenuPetScreen {
public:
    virtual ~MenuPetScreen() = default;
    // `from` is the screen that asked (the level-up dialog's pet screen), or null.
    virtual void setPetArguments(int petId, Layer* from) = 0;
};

// The root of the menu scene: owns the top bar and shows one menu screen at a time. Screens are opened by number
// (switchToLayer) and closed through the root (removeLayer and its variants), which animate them, dim what lies
// below a pop-up and switch touches. While an animation runs further switches and the back key are refused.
// One instance per menu scene: created on first use, forgotten when it dies with its scene.
class UIBackgroundLayer : public UILayer {
public:
    static UIBackgroundLayer* getInstance();
    // The live instance or null (does not create one).
    static UIBackgroundLayer* peekInstance() { return instance; }
    ~UIBackgroundLayer() override;

    bool init() override;
    bool onKeyBackClicked() override;

    // Opens a screen by id (MenuScreens). A screen that is not available yet shows the "not yet available" dialog.
    void switchToLayer(int id);
    // Shrinks the screen away and gives the touches back to the screen below.
    void removeLayer(Layer* layer);
    // Closes the screen at once, then opens screen `id`.
    void removeWithCreateLayer(Layer* layer, int id);
    // Closes both screens at once, then opens the pet level-up screen (the third argument is ignored).
    void remove2WithCreateLayer(Layer* first, Layer* second, int unused);
    // removeLayer for the pre-round screen: the temporary wealth is reset to the profile's and the list reloads.
    void removeLayerForGamePropsLayer(Layer* layer);

    void setLayerTouchEnable(Layer* layer, bool on);
    void setCurrrentLayerTouchEnable(bool on);
    bool isCurrentLayerMainOther() const;
    bool isLayerSwitching() const { return isSwitching || isBackKeyBusy; }

    // Opens the pet card (23 unlocked, 22 locked) for a pet.
    void showPetDetails(int petId, bool unlocked);
    // Opens the pet level-up dialog (32) for a pet, asked by `layer`.
    void showPetLevelUpDialog(int petId, Layer* layer);

    // Exit dialog actions.
    void endPrdgrass();
    void cancelExit();

    // The "not yet available" dialog for a screen id (also used by screens for their own unbuilt buttons).
    static void showNotAvailable(int id);

    UIMainLayerTop* getTopBar() const { return topBar; }
    Layer* getCurrentLayer() const { return currentLayer; }
    engine::Node* getCurrentTableView() const { return currentTableView; }
    bool getIsSwitching() const { return isSwitching; }
    bool getIsBackKeyBusy() const { return isBackKeyBusy; }
    // The screen id opened at initialisation.
    int getFirstScreenId() const { return firstScreenId; }

    // Screen timings.
    static constexpr float SHOW_SECONDS = 0.2f;
    static constexpr float SHOW_EASE_RATE = 2.0f;
    static constexpr float HIDE_SECONDS = 0.2f;
    static constexpr float HIDE_EASE_RATE = 2.5f;
    static constexpr float HIDDEN_SCALE = 0.01f;
    static constexpr int ZORDER_TOP_BAR = 30;
    static constexpr int ZORDER_FULL_SCREEN = 20;
    static constexpr int ZORDER_POPUP = 40;

protected:
    void addChildItems();
    void layout();

private:
    UIBackgroundLayer() = default;
    // Runs the closing animation on `layer`, then the hide step, then `after`.
    void hideLayer(Layer* layer, float seconds, std::function<void()> after);
    void hideStep(Layer* layer);
    void openAfterRemoval(int id);
    void logShield() const;

    static UIBackgroundLayer* instance;
    UIMainLayerTop* topBar = nullptr;
    Layer* currentLayer = nullptr;
    engine::Node* currentTableView = nullptr;
    engine::Node* background = nullptr;
    bool isSwitching = false;
    bool isBackKeyBusy = false;
    int firstScreenId = 0;
};
