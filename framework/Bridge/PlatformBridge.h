#pragma once

#include <memory>
#include <string>

// What the game asks of the platform it runs on: device facts, the key/value store, advertising, billing, the
// offer wall and the social login. On a device the application's Java side answers (the JNI implementation); on the
// desktop and in tests a stand-in answers. Game code reaches it only through PlatformBridge::get() and the facades
// built on it (JniUtils, Preferences), so it never knows which implementation runs.
//
// Every operation has a fallback that is returned when the platform cannot answer: "" for texts, 0 or false for
// numbers and flags, the caller's default for stored values. Calls that return nothing report whether the platform
// was reached.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;

    // Device facts ("" when unavailable).
    virtual std::string getAppVersionCode() { return ""; }
    virtual std::string getDeviceType() { return ""; }
    virtual std::string getOsVersion() { return ""; }
    virtual std::string getLocale() { return ""; }
    virtual std::string getDeviceModel() { return ""; }
    virtual std::string getIMEI() { return ""; }
    virtual std::string getAndroidID() { return ""; }
    virtual std::string getCountry() { return ""; }
    virtual std::string getDeviceID() { return ""; }
    virtual std::string getNewGUID() { return ""; }
    virtual std::string getScreenDensity() { return ""; }
    // Whether the device is online; a platform that cannot tell counts as online.
    virtual bool hasNetwork() { return true; }
    virtual int getVersionCode() { return 0; }
    virtual int getSDKInt() { return 0; }

    // Advertising: visibility 0 shows the banner, 8 hides it; positionType picks where.
    virtual bool setAdViewVisibility(int /*visibility*/, int /*positionType*/) { return false; }
    virtual bool showInterstitial() { return false; }
    virtual bool showFeaturedDlg() { return false; }
    virtual bool showFeaturedDlg4Pause() { return false; }
    virtual bool isFeaturedDataReady() { return false; }

    // The key/value store. Getters return the default for a key never written; setters write at once.
    virtual bool getBoolForKey(const std::string& /*key*/, bool def) { return def; }
    virtual int getIntForKey(const std::string& /*key*/, int def) { return def; }
    virtual float getFloatForKey(const std::string& /*key*/, float def) { return def; }
    virtual std::string getStringForKey(const std::string& /*key*/, const std::string& def) { return def; }
    virtual bool setBoolForKey(const std::string& /*key*/, bool /*value*/) { return false; }
    virtual bool setIntForKey(const std::string& /*key*/, int /*value*/) { return false; }
    virtual bool setFloatForKey(const std::string& /*key*/, float /*value*/) { return false; }
    virtual bool setStringForKey(const std::string& /*key*/, const std::string& /*value*/) { return false; }
    // Secrets (the account password): kept by the platform in protected form.
    virtual std::string getSecureStringForKey(const std::string& /*key*/, const std::string& def) { return def; }
    virtual bool setSecureStringForKey(const std::string& /*key*/, const std::string& /*value*/) { return false; }

    // Store billing.
    virtual bool initPurchase() { return false; }
    virtual bool purchaseItem(const std::string& /*productId*/) { return false; }
    virtual bool confirmPurchaseOnline(const std::string& /*productId*/, const std::string& /*token*/) { return false; }

    // Offer wall.
    virtual bool setOfferWallUserID(const std::string& /*userId*/) { return false; }
    virtual bool showOffers() { return false; }

    // Social login and support mail.
    virtual bool facebookLogin() { return false; }
    virtual bool facebookLogout() { return false; }
    virtual std::string facebookGetToken() { return ""; }
    virtual bool contactUsEmail(const std::string& /*text*/) { return false; }

    // The installed implementation; a bridge that answers every call with its fallback until one is installed.
    static PlatformBridge& get();
    // Installs an implementation (null restores the fallback-only bridge). Install before other threads start.
    static void install(std::shared_ptr<PlatformBridge> bridge);
    // The installed implementation as a shared pointer (keeps it alive across a later install).
    static std::shared_ptr<PlatformBridge> current();
};
