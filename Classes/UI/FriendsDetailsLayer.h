/*
 * Shows one player's record in a pop-up that is created first and given its record afterwards
 * through setPlayerDetails, so create and init run before the player is known.
 */
#pragma once

#include "Classes/Net/Records/PlayerRankInfo.h"
#include "framework/Layer/UILayer.h"

class Cmd;
class ScaleMenuItemSprite;
namespace engine {
class Ref;
}

// The details of one ranking row: id, name, level, scores, pet and photo; a friend can be deleted from here.
class FriendsDetailsLayer : public UILayer {
public:
    static constexpr float PHOTO_HEIGHT = 115;
    static constexpr float FRAME_SCALE = 1.4f;

    static FriendsDetailsLayer* create();
    bool init() override;
    bool onKeyBackClicked() override;

    void setPlayerDetails(PlayerRankInfo* info);
    void deleteFriendCmd();
    void deleteFriendCmdCallback(Cmd* cmd);
    void deleteFriendCmdDone();
    void deleteCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);

    const PlayerRankInfo& getPlayerDetails() const { return details; }
    ScaleMenuItemSprite* getDeleteButton() const { return deleteButton; }

protected:
    FriendsDetailsLayer() = default;

private:
    // Held by value because the ranking passes setPlayerDetails the address of an element in a
    // local vector, and that vector is gone once its photo callback returns.
    PlayerRankInfo details;
    engine::Node* panel = nullptr;
    engine::Node* content = nullptr;
    ScaleMenuItemSprite* deleteButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    bool deleted = false;
};
