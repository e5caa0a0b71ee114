#pragma once

#include <functional>

namespace engine {
class Node;
}

// The celebrations the result screen shows after retry or close, in order: the player's level-up, a friend passed,
// a new all-time best. Each one, when closed, continues the chain from the next step; after the last the result
// screen hears "showscorelayer"/"continueExecute" and switches to its next menu screen.
class CelebrationChain {
public:
    enum class Step { LevelUp, FriendPassed, HighScore };

    // Makes the friend-passed screen (added by the caller's chain on top of the running scene); the social screens
    // install it. Without one the chain skips that step.
    using Factory = std::function<engine::Node*()>;
    static void setFriendPassedFactory(Factory factory) { friendPassedFactory() = std::move(factory); }
    // The Facebook bind reminder shown after the level-up when the profile asks for it; it continues the chain with
    // continueFrom(Step::FriendPassed) when closed. Without one the chain goes on at once.
    static void setFacebookReminderFactory(Factory factory) { facebookReminderFactory() = std::move(factory); }

    // Shows the first celebration due from `step` on, or posts "continueExecute" when none is.
    static void continueFrom(Step step);
    // Whether a friend was passed this round (flag and a next friend with a score).
    static bool friendPassed();
    // Shows the Facebook reminder when due; true when it was shown (it continues the chain itself).
    static bool showFacebookReminderIfDue();

private:
    static Factory& friendPassedFactory();
    static Factory& facebookReminderFactory();
    static bool addOnTop(engine::Node* node);
};
