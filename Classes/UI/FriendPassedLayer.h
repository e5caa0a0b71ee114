#pragma once

#include <string>
#include <vector>

#include "framework/Layer/UILayer.h"

namespace engine {
class LabelBMFont;
class Ref;
}  // namespace engine

// The announcement after a round whose score overtook a friend in the weekly ranking: the player's card moves up
// past the friend's, with the places gained; first place brings the crown.
class FriendPassedLayer : public UILayer {
public:
    static constexpr float GLOW_TURN_SECONDS = 10;
    static constexpr float CARD_DELAY = 0.5f, CARD_MOVE = 1.0f, REVEAL_DELAY = 0.2f;
    static constexpr float CLOSE_SCALE = 0.01f, CLOSE_SECONDS = 0.2f, CLOSE_EASE_RATE = 2.5f;
    static constexpr float DEFAULT_FRAME_SCALE = 1.5f;

    // Places gained: the rank before the round minus the new rank, at least 1.
    static int placesGained(int rankBefore, int rankAfter);

    static FriendPassedLayer* create();
    bool init() override;
    void onEnter() override;
    // Only stops the sound effects.
    bool onKeyBackClicked() override;

    void runPassAction();
    void showPassed();
    void closeCallback(engine::Ref* sender);
    void removeLayerCallback();

    int getPlacesGained() const { return gained; }
    int getNewOwnRank() const { return newRank; }
    engine::Node* getCrown() const { return crown; }
    engine::Node* getOwnCard() const { return ownCard; }
    engine::Node* getFriendCard() const { return friendCard; }

protected:
    FriendPassedLayer() = default;

private:
    engine::Node* makeCard(const std::string& userId, int pic, bool own, int rank, const std::string& name, int score);

    engine::Node* ownCard = nullptr;
    engine::Node* friendCard = nullptr;
    engine::Node* crown = nullptr;
    engine::Node* glow = nullptr;
    std::vector<engine::Node*> revealed;  // rank labels, names, scores and arrows, shown by showPassed
    int gained = 1;
    int newRank = 1;
    bool closing = false;
    bool started = false;
};
