#pragma once

#include <string>

#include "framework/Layer/UILayer.h"

class BubbleTextBox;
class Cmd;
class ScaleMenuItemSprite;
namespace engine {
class LabelBMFont;
class Ref;
}  // namespace engine

// The add-friend pop-up: the player types a friend's numeric id and sends a friend request; a guest ("local")
// also gets a button that connects the account to Facebook.
class AddFriendsLayer : public UILayer {
public:
    static constexpr int MAX_ID_LENGTH = 9;
    static constexpr float TEXT_BOX_WIDTH = 330, TEXT_BOX_HEIGHT = 60;

    // What the typed id allows: a request, or the text key of the reason it is refused on the screen.
    enum class IdCheck { Send, Empty, NotDigits, Own, AlreadyFriend };
    static IdCheck checkFriendId(const std::string& id);
    // The status text key of a refused id ("" for Send).
    static const char* refusalTextKey(IdCheck check);

    static AddFriendsLayer* create();
    bool init() override;
    bool onKeyBackClicked() override;

    void addFrindsCallback(engine::Ref* sender);
    void addFriendCmdCallback(Cmd* cmd);
    void inviteFriendsCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);

    BubbleTextBox* getTextBox() const { return textBox; }
    engine::LabelBMFont* getStatusLabel() const { return statusLabel; }
    ScaleMenuItemSprite* getAddButton() const { return addButton; }
    ScaleMenuItemSprite* getFacebookButton() const { return facebookButton; }

protected:
    AddFriendsLayer() = default;

private:
    void setStatus(const char* key, bool good, float scale);

    BubbleTextBox* textBox = nullptr;
    engine::LabelBMFont* statusLabel = nullptr;
    ScaleMenuItemSprite* addButton = nullptr;
    ScaleMenuItemSprite* facebookButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
};
