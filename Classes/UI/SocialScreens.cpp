#include "Classes/UI/SocialScreens.h"

#include "Classes/UI/CelebrationChain.h"
#include "Classes/UI/FacebookBindRemindLayer.h"
#include "Classes/UI/FriendPassedLayer.h"

void SocialScreens::install() {
    CelebrationChain::setFriendPassedFactory([]() -> engine::Node* { return FriendPassedLayer::create(); });
    CelebrationChain::setFacebookReminderFactory([]() -> engine::Node* {
        FacebookBindRemindLayer* reminder = FacebookBindRemindLayer::create();
        if (reminder) reminder->setOnClosed([] { CelebrationChain::continueFrom(CelebrationChain::Step::FriendPassed); });
        return reminder;
    });
}
