#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Receivers of what the platform reports to the game (purchases, the store catalogue, the offer wall, the social
// login). The native entry points called by the Java side forward here; the game part that owns each
// subject installs its receiver when it starts (the shop's manager, the social bridge).
// An event without a receiver is logged and dropped. Everything runs on the frame-loop thread.
class PlatformEvents {
public:
    // Store billing.
    std::function<void()> onQueryInventoryStarted;
    std::function<void(bool ok)> onQueryInventoryFinished;
    std::function<std::vector<std::string>()> skuList;  // the twelve product ids, ordinary then activity
    std::function<void(const std::string& sku, const std::string& price)> onSkuPrice;
    std::function<void(const std::string& json, const std::string& signature)> onBuyItemFinished;

    // Offer wall.
    std::function<void(int amount)> onOfferWallReward;
    std::function<void(bool failed)> onOfferWallInitFailed;

    // Social login.
    std::function<void()> onFacebookLoginSuccess;
    std::function<void()> onFacebookLoginFailed;
    std::function<void()> onFacebookSessionClosed;

    static PlatformEvents& get();
    // Removes every receiver and every queued report (tests).
    static void reset();

    // A platform that reports from threads of its own (the desktop stand-in) queues its reports here; the frame
    // loop runs them at the start of the next frame, in the order queued. Callable from any thread.
    static void postToFrameLoop(std::function<void()> report);
    // Runs the reports queued so far (the frame loop, once per frame). Returns how many ran.
    static int runQueued();
    static std::size_t getQueuedCount();
};
