/*
 * Takes store purchases and offer-wall rewards from the platform's report to the player's balance.
 * The receivers store both under handOverMutex; update() picks them up and sends at most one
 * command for each per call; the command callbacks then credit, consume and announce the outcome.
 * When a command is sent, its purchase or reward is taken off the waiting state only after the
 * sender has accepted the batch, so a busy sender merely delays it. update() therefore has to be
 * called repeatedly for anything to move on.
 */
#include "Classes/Platform/IAPManager.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Platform/StatisticsManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/Utils/GameUtils.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/PlatformBridge.h"
#include "framework/Bridge/PlatformEvents.h"
#include "framework/Preferences/Preferences.h"

const char* const IAPManager::NOTIFY_CHANNEL = "iapmanager";
const char* const IAPManager::PURCHASE_CREDITED = "purchaseCredited";
const char* const IAPManager::PURCHASE_REFUSED = "purchaseRefused";
const char* const IAPManager::PURCHASE_ALREADY_CREDITED = "purchaseAlreadyCredited";
const char* const IAPManager::OFFER_REWARD_CREDITED = "offerRewardCredited";
const char* const IAPManager::OFFER_REWARD_REFUSED = "offerRewardRefused";
const char* const IAPManager::OFFER_REWARD_EMPTY = "offerRewardEmpty";
const char* const IAPManager::OFFER_WALL_INIT_FAILED = "offerWallInitFailed";

namespace {
constexpr const char* kTopBarChannel = "uimainlayertop";
constexpr int kStatisticsDataVersion = 0;

std::string preference(const char* key, const char* fallback) {
    return Preferences::sharedPreferences()->getStringForKey(key, fallback);
}
}  // namespace

IAPManager* IAPManager::getInstance() {
    static IAPManager* instance = new IAPManager();
    return instance;
}

IAPManager::IAPManager() : iapData(std::make_unique<IAPData>()) { installReceivers(); }

void IAPManager::installReceivers() {
    PlatformEvents& events = PlatformEvents::get();
    events.onQueryInventoryStarted = [this] { loadingStarted(); };
    events.onQueryInventoryFinished = [this](bool ok) { loadingFinished(ok); };
    events.skuList = [] {
        // Ordinary ids first, then the activity ids. indexOf() knows all of them, so a price
        // reported for any of these finds its slot.
        std::vector<std::string> skus(IAPData::ITEM_IDS, IAPData::ITEM_IDS + IAPData::ITEM_COUNT);
        skus.insert(skus.end(), IAPData::ACTIVITY_ITEM_IDS, IAPData::ACTIVITY_ITEM_IDS + IAPData::ITEM_COUNT);
        return skus;
    };
    events.onSkuPrice = [this](const std::string& sku, const std::string& price) {
        // iapData is reached through this at the time of the call, so prices land in the new
        // object after resetState() has replaced the old one.
        iapData->setPriceString(sku, price);
    };
    events.onBuyItemFinished = [this](const std::string& json, const std::string& signature) {
        purchaseDelivered(json, signature);
    };
    events.onOfferWallReward = [this](int amount) { offerWallRewarded(amount); };
    events.onOfferWallInitFailed = [this](bool failed) { offerWallInitFailed(failed); };
}

void IAPManager::resetState() {
    // One lock around the whole reset: a purchase or reward reported at the same moment is
    // recorded either entirely before it, and dropped, or entirely after it, and kept.
    std::lock_guard<std::mutex> lock(handOverMutex);
    loadingStatus = LOADING_STATUS_NONE;
    paymentStatus = PAYMENT_STATUS_NONE;
    iapData = std::make_unique<IAPData>();
    waitingPurchases.clear();
    hasOfferWallReport = false;
    offerWallAmount = 0;
    offerWallFailed = false;
    verifyInFlight = 0;
    pendingOfferReward = 0;
}

void IAPManager::initPurchase() { PlatformBridge::get().initPurchase(); }

void IAPManager::purchaseItem(const std::string& productId) {
    if (!IAPData::isKnownProduct(productId)) {
        engine::log("IAPManager::purchaseItem: unknown product %s, nothing bought", productId.c_str());
        return;
    }
    PlatformBridge::get().purchaseItem(productId);
}

void IAPManager::confirmPurchaseOnline(const std::string& productId, const std::string& token) {
    PlatformBridge::get().confirmPurchaseOnline(productId, token);
}

void IAPManager::consumePurchase(const std::string& productId, const std::string& token) {
    // Confirms the purchase to the platform, then reports the sale to the statistics.
    // consumeAlreadyCredited() calls confirmPurchaseOnline() directly instead, so a purchase
    // credited earlier is not reported as paid from there.
    confirmPurchaseOnline(productId, token);
    Player* p = Player::getInstance();
    StatisticsManager::getInstance()->onPaid(productId, IAPData::getItemCount(productId),
                                             IAPData::getItemPriceInCents(productId), GameUtils::getDeviceID(),
                                             preference("ref", ""), kStatisticsDataVersion, p->getPlayerUserId(),
                                             p->getIsFBPlayer(), static_cast<int>(p->getRecLevel()));
}

void IAPManager::showOffers() {
    PlatformBridge& platform = PlatformBridge::get();
    // The user id has to be set before the wall is shown; "0" stands in while no User_ID is
    // stored.
    platform.setOfferWallUserID(preference("User_ID", "0"));
    platform.showOffers();
}

void IAPManager::loadingStarted() { loadingStatus = LOADING_STATUS_IS_LOADING; }

void IAPManager::loadingFinished(bool ok) { loadingStatus = ok ? LOADING_STATUS_SUCCESS : LOADING_STATUS_FAILED; }

void IAPManager::purchaseDelivered(const std::string& json, const std::string& signature) {
    std::lock_guard<std::mutex> lock(handOverMutex);
    if (waitingPurchases.size() >= MAX_WAITING_PURCHASES) {
        engine::log("IAPManager: %zu purchases already wait for verification; this one stays unconsumed at the "
                    "store, which delivers it again",
                    MAX_WAITING_PURCHASES);
        return;
    }
    waitingPurchases.push_back({json, signature});
    // Means that the store delivered the purchase, not that it was credited: the server still has
    // to verify it, which update() sets going.
    paymentStatus = PAYMENT_STATUS_SUCCESS;
}

void IAPManager::offerWallRewarded(int amount) {
    std::lock_guard<std::mutex> lock(handOverMutex);
    // Set even when the amount adds nothing, so that a report without a reward is still answered,
    // with OFFER_REWARD_EMPTY, if no other amount is waiting.
    hasOfferWallReport = true;
    // Reports that arrive before the last one was credited add up; nothing below 1 counts.
    if (amount > 0) offerWallAmount += amount;
}

void IAPManager::offerWallInitFailed(bool failed) {
    std::lock_guard<std::mutex> lock(handOverMutex);
    offerWallFailed = failed;
}

std::size_t IAPManager::getWaitingPurchaseCount() const {
    std::lock_guard<std::mutex> lock(handOverMutex);
    return waitingPurchases.size();
}

bool IAPManager::getHasOfferWallReport() const {
    std::lock_guard<std::mutex> lock(handOverMutex);
    return hasOfferWallReport;
}

bool IAPManager::getIsBusy() const {
    std::lock_guard<std::mutex> lock(handOverMutex);
    // Covers work that waits and work whose answer is due. Sending moves a purchase from the queue
    // to verifyInFlight, and a reward to pendingOfferReward, within a single lock, so neither can
    // be missed halfway.
    return verifyInFlight > 0 || pendingOfferReward > 0 || hasOfferWallReport || !waitingPurchases.empty();
}

void IAPManager::update() {
    bool failed = false;
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        failed = offerWallFailed;
        // Flag and report are cleared in one step: the failure is announced once, and a reward not
        // yet sent is dropped with it. One already sent stays in pendingOfferReward and is settled
        // by its callback.
        if (failed) {
            offerWallFailed = false;
            hasOfferWallReport = false;
            offerWallAmount = 0;
        }
    }
    // Announced after the lock is released. handOverMutex is not recursive, so an observer that
    // calls getIsBusy() while it was held would block.
    if (failed) {
        engine::log("BuyDiamondsLayer2-->update-->tapjoy--done1");
        announce(OFFER_WALL_INIT_FAILED);
    } else {
        sendOfferWallReward();
    }
    // Tried on both paths. A reward sent just above can keep the sender busy; the purchase then
    // stays queued for a later call.
    sendNextPurchase();
}

bool IAPManager::sendOfferWallReward() {
    int amount = 0;
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        // One reward at a time: pendingOfferReward has room for a single amount, and a second
        // command would overwrite it before the first answer is credited.
        if (!hasOfferWallReport || pendingOfferReward > 0) return false;
        amount = offerWallAmount;
    }
    engine::log("BuyDiamondsLayer2---->s_bHasTapjoyDone--true");
    if (amount <= 0) {
        {
            std::lock_guard<std::mutex> lock(handOverMutex);
            hasOfferWallReport = false;
        }
        engine::log("BuyDiamondsLayer2-->update-->tapjoy--done2");
        announce(OFFER_REWARD_EMPTY);
        return false;
    }
    Player* p = Player::getInstance();
    CmdSender* sender = CmdSender::getInstance();
    // The command is given totals, not the increase: with 100 crystals and a reward of 15 it gets
    // 115. The local balance changes only in the callback, once the server agrees.
    BuyCrystalOrMoneyCmd* cmd = sender->getBuyCrystalOrMoneyCmd(p->getRecMoney(), p->getRecCrystal() + amount);
    cmd->setCallBackParams(this, &IAPManager::buyCrystalCmdCallback);
    if (!sender->sendCommands(1, cmd)) {
        // Another batch is in flight: the report stays and goes with a later frame.
        delete cmd;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        // Only now, with the batch accepted, is the report taken over by the command.
        pendingOfferReward = amount;
        // Subtracts instead of clearing, since another report may have come in after amount was
        // read: if 10 were sent and 5 arrived meanwhile, 5 remain and the flag stays set for the
        // next command.
        offerWallAmount -= amount;
        hasOfferWallReport = offerWallAmount > 0;
    }
    engine::log("BuyDiamondsLayer2---->s_iTapjoyAmound--%d", amount);
    engine::log("BuyDiamondsLayer2-->update-->tapjoy--done2");
    return true;
}

bool IAPManager::sendNextPurchase() {
    Purchase next;
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        if (waitingPurchases.empty()) return false;
        // Copied so that the lock is not held while the command is built and sent. New deliveries
        // go to the back, so they do not disturb the entry that pop_front() removes below.
        next = waitingPurchases.front();
    }
    CmdSender* sender = CmdSender::getInstance();
    VerifyPurchaseCmd* cmd = sender->getVerifyPurchaseCmd(next.signature, next.json);
    cmd->setCallBackParams(this, &IAPManager::verifyPurchaseCallback);
    NetworkUpdater::getInstance()->setFinalCallBackParams(nullptr, nullptr);
    // A refused command still belongs to this method and is deleted here; an accepted one is
    // deleted by its callback. The purchase is still at the front of the queue, so it is tried
    // again.
    if (!sender->sendCommands(1, cmd)) {
        delete cmd;
        return false;
    }
    std::lock_guard<std::mutex> lock(handOverMutex);
    waitingPurchases.pop_front();
    ++verifyInFlight;
    return true;
}

bool IAPManager::applyVerifyAnswer(const VerifyPurchaseCmdOutput& o) {
    const char* why = nullptr;
    // Only the first failed check is logged. All of them come before consumePurchase(), so a
    // purchase that fails one stays unconsumed at the store.
    if (!o.isOk()) why = "the server refused the purchase";
    else if (o.state != 1) why = "the answer holds no purchase data";
    else if (o.productId.empty()) why = "the answer names no product";
    else if (o.token.empty()) why = "the answer carries no purchase token";
    if (why) {
        engine::log("IAPManager: purchase not credited and not consumed: %s (errno %d)", why, o.getErrorNo());
        return false;
    }
    // The token identifies the purchase at the store: it is passed on, never logged.
    engine::log("IAPManager: purchase of %s verified", o.productId.c_str());
    consumePurchase(o.productId, o.token);
    const int finalAmount = o.crystal;
    SoundPlayer::play(SOUND_COIN_COST, 1, 0);
    Player* p = Player::getInstance();
    // The answer holds the new total, so the increase must be worked out before setRecCrystal()
    // overwrites the old balance: 165 against a local 100 gives 65.
    const int delta = finalAmount - p->getRecCrystal();
    if (!p->setRecCrystal(finalAmount)) {
        engine::log("IAPManager: the server's crystal total %d is not valid; the profile keeps %d", finalAmount,
                    p->getRecCrystal());
        return false;
    }
    refreshTopBar(delta);
    engine::log("BuyDiamondsLayer2------->verifyPurchaseCallback-->final_diamond_amount:%d", finalAmount);
    return true;
}

void IAPManager::verifyPurchaseCallback(Cmd* cmd) {
    auto* verify = static_cast<VerifyPurchaseCmd*>(cmd);
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        // resetState() may have zeroed the counter while this command was under way; going below
        // zero would falsify getIsBusy().
        if (verifyInFlight > 0) --verifyInFlight;
    }
    const bool consumed = consumeAlreadyCredited(*verify);
    // Skipped when the purchase was already consumed above, so one answer does not confirm it
    // twice. The output can be null, which counts as a refusal.
    const bool credited = !consumed && verify->getOutput() && applyVerifyAnswer(*verify->getOutput());
    // Both steps above read from the command, so it is deleted only after them.
    delete cmd;
    announce(credited ? PURCHASE_CREDITED : consumed ? PURCHASE_ALREADY_CREDITED : PURCHASE_REFUSED);
}

// Finishes a purchase that the server credited earlier but the store still delivers. The server
// reports this as a refusal, so product and token are taken from the receipt the command carried.
// True means the purchase was confirmed to the platform, whether or not the balance could be
// requested afterwards.
bool IAPManager::consumeAlreadyCredited(const VerifyPurchaseCmd& cmd) {
    const VerifyPurchaseCmdOutput* o = cmd.getOutput();
    if (!o || o->getErrorNo() != ERROR_REFUSED || o->errorInfo.error != ALREADY_CREDITED_ERROR) return false;
    // The purchase is the store's data this command carried.
    const nlohmann::ordered_json& request = cmd.getRequest();
    const auto data = request.find("SignedData");
    if (data == request.end() || !data->is_string()) return false;
    const nlohmann::json receipt = nlohmann::json::parse(data->get<std::string>(), nullptr, false);
    const auto text = [&receipt](const char* key) {
        // A receipt that does not parse is no object, and a missing or non-string field counts as
        // empty; either way the check below leaves the purchase unconsumed.
        const auto it = receipt.is_object() ? receipt.find(key) : receipt.end();
        return it != receipt.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string productId = text("productId");
    const std::string token = text("purchaseToken");
    if (productId.empty() || token.empty()) {
        engine::log("IAPManager: a purchase the server credited before names no product or token; not consumed");
        return false;
    }
    engine::log("IAPManager: the server had credited the purchase of %s before; consumed now", productId.c_str());
    confirmPurchaseOnline(productId, token);
    CmdSender* sender = CmdSender::getInstance();
    // The local balance may lack the earlier credit, so it is read back from the server.
    GetPlayerInfoCmd* refresh = sender->getGetPlayerInfoCmd();
    refresh->setCallBackParams(this, &IAPManager::refreshCrystalCallback);
    if (!sender->sendCommands(1, refresh)) {
        delete refresh;
        engine::log("IAPManager: the diamonds are read again at the next login");
    }
    return true;
}

void IAPManager::refreshCrystalCallback(Cmd* cmd) {
    const auto* out = static_cast<GetPlayerInfoCmd*>(cmd)->getOutput();
    if (out && out->isOk()) {
        Player* p = Player::getInstance();
        // Can be 0 when the local balance already included the credit; the top bar is refreshed
        // all the same.
        const int delta = out->crystal - p->getRecCrystal();
        if (p->setRecCrystal(out->crystal)) refreshTopBar(delta);
        else engine::log("IAPManager: the server's crystal total %d is not valid", out->crystal);
    } else {
        engine::log("IAPManager: the diamonds could not be read back; they are read again at the next login");
    }
    delete cmd;
}

void IAPManager::buyCrystalCmdCallback(Cmd* cmd) {
    engine::log("=====================buyCrystalCmdCallback()===============================");
    const bool ok = cmd->getOutput() && cmd->getOutput()->isOk();
    int reward = 0;
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        // Taken and cleared before the outcome is examined: if a refusal left it set,
        // sendOfferWallReward() would send no further reward.
        reward = pendingOfferReward;
        pendingOfferReward = 0;
    }
    delete cmd;
    if (!ok) {
        engine::log("IAPManager: the server refused the offer-wall credit of %d crystals", reward);
        announce(OFFER_REWARD_REFUSED);
        return;
    }
    engine::log("============================Buy Crystal Commmand OK!============================");
    engine::log("============================Crystal on server added !===============================");
    Player* p = Player::getInstance();
    p->addRecCrystal(reward);
    SoundPlayer::play(SOUND_COIN_COST, 1, 0);
    engine::log("Buy %d crystals!", reward);
    engine::log("crystal now: %d", p->getRecCrystal());
    refreshTopBar(reward);
    announce(OFFER_REWARD_CREDITED);
}

void IAPManager::refreshTopBar(int delta) {
    Player* p = Player::getInstance();
    // A wealth snapshot (the pre-round screen) is active only with both amounts set.
    const bool snapshot = p->getTempMoney() >= 0 && p->getTempCrystal() >= 0;
    // The snapshot is shifted by the change, not set to the profile's total, so it keeps its own
    // base: 80 with a delta of 65 becomes 145. If either amount is negative it is left alone and
    // "updateAll" is posted.
    if (snapshot) p->setTempCrystal(p->getTempCrystal() + delta);
    engine::NotificationCenter::getInstance()->postNotification(
        kTopBarChannel, engine::NotificationObject(snapshot ? "updateTempMoneyAndCrystal" : "updateAll"));
}

void IAPManager::announce(const char* outcome) {
    // The outcomes share one channel; observers tell them apart by the string passed as the
    // object.
    engine::NotificationCenter::getInstance()->postNotification(NOTIFY_CHANNEL, engine::NotificationObject(outcome));
}
