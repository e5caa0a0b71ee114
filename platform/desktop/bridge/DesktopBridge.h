#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/Bridge/PlatformBridge.h"

class SqliteKeyValueStore;

// The desktop stand-in for the Java side: device facts from the operating system, the key/value store in an SQLite
// file under the data directory, a test store, a test offer wall and a Facebook login against the development
// identity provider; "not available" for advertising. Secrets (the password, tokens) go to the same owner-only
// store or stay in memory and are never logged.
//
// What the stand-ins report reaches the game as the Java side's natives do, on the frame loop at the next frame
// (PlatformEvents::postToFrameLoop): the store's purchases (nativeBuyItemFinished, signed with the development
// store key), the offer wall's reward (addTapjoyReward) and the login's outcome (nativeOnLoginSuccess / Failed /
// SessionClosed).
class DesktopBridge : public PlatformBridge {
public:
    struct Settings {
        std::string dataDir;               // created 0700 when missing
        std::string appVersionCode = "19"; // the version code text the server expects
        std::string storeFileName = "preferences.sqlite";
        // The Facebook login: a test user of the identity provider, or "cancel" / "fail" for a login that ends
        // without one.
        std::string facebookUser = DEFAULT_FACEBOOK_USER;
        // The test store's answer to a purchase: "ok" completes it, "cancel" and "fail" end it without one.
        std::string storeOutcome = "ok";
        // Diamonds the test offer wall grants each time it is shown (0: closed without a reward).
        int offerWallAmount = 20;
    };
    static constexpr const char* DEFAULT_FACEBOOK_USER = "dev_alice";

    // Asks the identity provider for a token of a test user; "" when it refuses. Called on a thread of its own.
    using IdentityLogin = std::function<std::string(const std::string& user)>;

    // Null (with a log line) when the data directory or the store cannot be opened.
    static std::shared_ptr<DesktopBridge> create(const Settings& settings);
    // Creates the bridge for `dataDir` and installs it; false when it cannot be created.
    static bool installForDataDir(const std::string& dataDir);
    // Installs a bridge whose key/value store lives in memory only: a made-up profile for a screen shown on its
    // own, which must not change the player's stored one. False when it cannot be created.
    static bool installInMemory();
    ~DesktopBridge() override;

    std::string getAppVersionCode() override { return settings.appVersionCode; }
    std::string getDeviceType() override;
    std::string getOsVersion() override;
    std::string getLocale() override;
    std::string getDeviceModel() override;
    std::string getCountry() override;
    std::string getDeviceID() override;
    std::string getNewGUID() override;
    bool hasNetwork() override { return true; }

    bool getBoolForKey(const std::string& key, bool def) override;
    int getIntForKey(const std::string& key, int def) override;
    float getFloatForKey(const std::string& key, float def) override;
    std::string getStringForKey(const std::string& key, const std::string& def) override;
    bool setBoolForKey(const std::string& key, bool value) override;
    bool setIntForKey(const std::string& key, int value) override;
    bool setFloatForKey(const std::string& key, float value) override;
    bool setStringForKey(const std::string& key, const std::string& value) override;
    std::string getSecureStringForKey(const std::string& key, const std::string& def) override;
    bool setSecureStringForKey(const std::string& key, const std::string& value) override;

    bool initPurchase() override;
    bool purchaseItem(const std::string& productId) override;
    bool confirmPurchaseOnline(const std::string& productId, const std::string& token) override;
    bool setOfferWallUserID(const std::string& userId) override;
    bool showOffers() override;
    bool facebookLogin() override;
    bool facebookLogout() override;
    std::string facebookGetToken() override;
    bool contactUsEmail(const std::string& text) override;

    // The program's link to the identity provider (the game server's development login); without one every
    // login fails.
    void setIdentityLogin(IdentityLogin login);
    void setFacebookUser(const std::string& user);
    void setStoreOutcome(const std::string& outcome);
    void setOfferWallAmount(int amount);
    // Purchases the test store completed that were not consumed yet.
    std::size_t getUnconsumedPurchaseCount() const;
    // Waits for a login in progress (tests, shutdown).
    void joinLogin();

    const Settings& getSettings() const { return settings; }
    // The path of the store file.
    std::string getStorePath() const;

private:
    DesktopBridge(Settings settings, std::unique_ptr<SqliteKeyValueStore> store);

    struct OwnedPurchase {
        std::string json;
        std::string signature;
    };
    void deliverPurchase(const OwnedPurchase& purchase);

    Settings settings;
    std::unique_ptr<SqliteKeyValueStore> store;
    std::string deviceId;  // computed once

    mutable std::mutex standInMutex;  // guards everything below (the login runs on a thread of its own)
    IdentityLogin identityLogin;
    std::string facebookToken;
    std::map<std::string, OwnedPurchase> unconsumed;  // by purchase token
    std::thread loginThread;
};
