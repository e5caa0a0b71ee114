#pragma once

#include <functional>

#include <string>
#include <vector>

#include "Classes/Net/Records/GiftInfo.h"
#include "Classes/UI/SocialListView.h"

class ScaleMenuItemSprite;
namespace engine {
class Ref;
}

// The gifts waiting for the player: sender, what was sent, and an accept button per gift (named after the gift id).
class GiftNotificationListView : public SocialListView {
public:
    static constexpr float VIEW_WIDTH = 470, VIEW_HEIGHT = 545;
    static constexpr float CELL_WIDTH = 460, CELL_HEIGHT = 108;
    static constexpr const char* SYSTEM_SENDER = "111111111";

    static GiftNotificationListView* create();
    // The screen's handlers for a tap on a row and on an accept button.
    using Callback = std::function<void(engine::Ref*)>;
    void setSelectors(Callback tap, Callback accept);
    // Bound with the screen's own type, so no member pointer is converted to a base class's.
    template <class T>
    void setSelectors(T* target, void (T::*tap)(engine::Ref*), void (T::*accept)(engine::Ref*)) {
        setSelectors([target, tap](engine::Ref* s) { (target->*tap)(s); },
                     [target, accept](engine::Ref* s) { (target->*accept)(s); });
    }

    void initParams() override;
    void createButtons() override;
    void refreshPhotoInfo();

    // "Sent %d %s." with the item word: "coin" for "money", "bee" for "honey", "diamond" for "crystal", plural
    // above 1.
    static std::string giftLine(const std::string& type, int amount);
    // The name shown for a sender ("[SYSTEM]" for the system).
    static std::string senderName(const std::string& sender);
    const std::vector<GiftInfo>& getGifts() const { return gifts; }
    // The gift id an accept button carries.
    static std::string giftIdOf(engine::Ref* button);

protected:
    GiftNotificationListView() = default;

private:
    Callback tapHandler, acceptHandler;
    std::vector<GiftInfo> gifts;
    std::vector<std::string> awaitedIds;
    std::vector<engine::Node*> photoFrames;
};
