#pragma once

#include "framework/Layer/UILayer.h"

class ScaleMenuItemSprite;
namespace engine {
class LabelBMFont;
}

// The last offer before a round: one rare booster (thunder bubbles or the vacuum) for 1000 coins or 2 diamonds.
// Refusing it, or buying it, starts the round ("propslistview" / "gamestart").
class PropsDialogLayer : public UILayer {
public:
    static constexpr int COIN_PRICE = 1000;
    static constexpr int CRYSTAL_PRICE = 2;

    static PropsDialogLayer* create();
    ~PropsDialogLayer() override;
    bool init() override;
    bool onKeyBackClicked() override { return true; }

    void setPropContent();
    // Sets the rare kind (0 thunder, 1 vacuum) and its pictures and text.
    void setRareKind(int kind);
    void closeCallback(engine::Ref* sender);
    void costCallback(engine::Ref* sender);
    void buyPropsBtnConfirmCallback();
    void removeLayerCallback();
    void storeCallback();

    int getRareKind() const { return rareKind; }
    ScaleMenuItemSprite* getBuyButton() const { return buyButton; }
    ScaleMenuItemSprite* getRefuseButton() const { return refuseButton; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }

protected:
    PropsDialogLayer() = default;

private:
    void shrinkAndStart();

    int rareKind = 0;
    engine::Node* panel = nullptr;
    engine::Node* innerPanel = nullptr;
    engine::Node* titleBackground = nullptr;
    engine::Node* bubblePicture = nullptr;
    engine::Node* titlePicture = nullptr;
    engine::Node* rareBadge = nullptr;
    engine::Node* textBackground = nullptr;
    engine::LabelBMFont* textLabel = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    ScaleMenuItemSprite* refuseButton = nullptr;
    ScaleMenuItemSprite* buyButton = nullptr;
    bool done = false;
    bool started = false;
};
