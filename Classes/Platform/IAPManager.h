#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "Classes/Platform/IAPData.h"
#include "engine/base/Ref.h"

class Cmd;
class VerifyPurchaseCmd;
class VerifyPurchaseCmdOutput;

// Store purchases and offer-wall rewards. Starts purchases at the store, takes the completed ones the store
// delivers, has the game server verify and credit each (the server's total becomes the profile's crystal), then
// consumes the purchase at the store and reports it to statistics. Offer-wall rewards are credited by setting the
// new totals on the server.
//
// The shop screen drives the sending: its per-frame update calls update() (or the two send calls), its back key
// asks getIsBusy(), and it listens on NOTIFY_CHANNEL for the outcomes. Everything but purchaseDelivered() runs on
// the frame loop.
class IAPManager : public engine::Ref {
public:
    static constexpr int LOADING_STATUS_NONE = 0;
    static constexpr int LOADING_STATUS_IS_LOADING = 1;
    static constexpr int LOADING_STATUS_SUCCESS = 2;
    static constexpr int LOADING_STATUS_FAILED = 3;
    static constexpr int PAYMENT_STATUS_NONE = 0;
    static constexpr int PAYMENT_STATUS_SUCCESS = 1;
    static constexpr int PAYMENT_STATUS_FAILED = 2;

    // Completed purchases waiting to be sent for verification, at most.
    static constexpr std::size_t MAX_WAITING_PURCHASES = 8;

    // Outcomes, posted on NOTIFY_CHANNEL with one of these string objects.
    static const char* const NOTIFY_CHANNEL;             // "iapmanager"
    static const char* const PURCHASE_CREDITED;          // a verified purchase was credited and consumed
    static const char* const PURCHASE_REFUSED;           // the server (or its answer) credited nothing
    static const char* const PURCHASE_ALREADY_CREDITED;  // the server had credited it before: consumed now
    static const char* const OFFER_REWARD_CREDITED;      // an offer-wall reward was credited
    static const char* const OFFER_REWARD_REFUSED;       // the server refused the offer-wall credit
    static const char* const OFFER_REWARD_EMPTY;         // the offer wall reported nothing to credit
    static const char* const OFFER_WALL_INIT_FAILED;     // the offer wall could not start

    static IAPManager* getInstance();

    // Store calls (nothing happens when the platform has no store).
    void initPurchase();
    void purchaseItem(const std::string& productId);
    void confirmPurchaseOnline(const std::string& productId, const std::string& token);
    // Consumes at the store, then reports the payment to statistics.
    void consumePurchase(const std::string& productId, const std::string& token);
    // Opens the offer wall for the user id the platform stored under "User_ID".
    void showOffers();

    void loadingStarted();
    void loadingFinished(bool ok);
    int getLoadingStatus() const { return loadingStatus; }
    int getPaymentStatus() const { return paymentStatus; }
    IAPData* getIAPData() { return iapData.get(); }

    // What the store and the offer wall hand over (the natives). A purchase waits in a FIFO until the batch
    // that carries it has been accepted; with the FIFO full a further delivery is dropped with a log line (it is
    // not consumed, so the store delivers it again).
    void purchaseDelivered(const std::string& json, const std::string& signature);
    void offerWallRewarded(int amount);
    void offerWallInitFailed(bool failed);
    std::size_t getWaitingPurchaseCount() const;

    // The shop's per-frame step: a failed offer wall is announced; an offer-wall report is credited (a positive
    // amount) or announced as empty; then the oldest waiting purchase is sent for verification. What cannot be
    // sent now (a batch in flight) stays for a later frame.
    void update();
    // Sends the oldest waiting purchase; true when a batch carrying it was accepted.
    bool sendNextPurchase();
    // Sends the reported offer-wall amount; true when a batch carrying it was accepted.
    bool sendOfferWallReward();

    // A verification or an offer-wall credit is in flight, or something waits to be sent: the shop keeps its
    // screen (back key) until this clears.
    bool getIsBusy() const;
    bool getIsVerifying() const { return verifyInFlight > 0; }
    // Diamonds of the offer-wall credit in flight (0 when none).
    int getPendingOfferReward() const { return pendingOfferReward; }
    bool getHasOfferWallReport() const;

    // Answer handlers of the two commands sent.
    void verifyPurchaseCallback(Cmd* cmd);
    void buyCrystalCmdCallback(Cmd* cmd);
    // Credits a verification answer: only with no error, state 1, a product id and a token; otherwise nothing is
    // credited or consumed and a log line says why. True when credited.
    bool applyVerifyAnswer(const VerifyPurchaseCmdOutput& output);
    // The server's refusal of a purchase it had already credited to this player (the answer of that first
    // verification was lost, so the store still holds the purchase and hands it over again).
    static constexpr int ERROR_REFUSED = 806;
    static constexpr const char* ALREADY_CREDITED_ERROR = "purchase already credited";
    // Such a refusal: the purchase the command carried is consumed at the store (it is not credited again, nor
    // reported as a second payment) and the diamonds are read back from the server. Any other refusal, or
    // purchase data without a product or token, consumes nothing. True when consumed.
    bool consumeAlreadyCredited(const VerifyPurchaseCmd& cmd);
    // The answer of the profile read that follows: the server's diamonds replace the device's.
    void refreshCrystalCallback(Cmd* cmd);

    // Routes the platform's store and offer-wall reports here (done on creation; again after a reset).
    void installReceivers();
    // Back to the start state (tests).
    void resetState();

private:
    IAPManager();

    struct Purchase {
        std::string json;
        std::string signature;
    };

    void announce(const char* outcome);
    // The top bar refresh after the crystal changed by `delta` (a wealth snapshot grows with it).
    void refreshTopBar(int delta);

    int loadingStatus = LOADING_STATUS_NONE;
    int paymentStatus = PAYMENT_STATUS_NONE;
    std::unique_ptr<IAPData> iapData;

    mutable std::mutex handOverMutex;  // the store may deliver from a thread of its own
    std::deque<Purchase> waitingPurchases;
    bool hasOfferWallReport = false;
    int offerWallAmount = 0;
    bool offerWallFailed = false;

    int verifyInFlight = 0;
    int pendingOfferReward = 0;
};
