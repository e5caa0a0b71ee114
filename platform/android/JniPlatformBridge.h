/*
 * Declares the Android answer to the PlatformBridge interface: device and application facts, ads,
 * key/value storage, purchases, offer wall, Facebook and contact mail. The class adds no data
 * members; its methods are thin calls into Java, made on the caller's thread, which JniHelper
 * attaches to the VM when needed.
 */
#pragma once

#include "framework/Bridge/PlatformBridge.h"

// The platform answered by the application's Java side: static Java methods looked up by class, name and
// signature at each call. A missing VM, class or method, a thrown exception or a null string gives the fallback.
class JniPlatformBridge : public PlatformBridge {
public:
    std::string getAppVersionCode() override;
    std::string getDeviceType() override;
    std::string getOsVersion() override;
    std::string getLocale() override;
    std::string getDeviceModel() override;
    std::string getIMEI() override;
    std::string getAndroidID() override;
    std::string getCountry() override;
    std::string getDeviceID() override;
    std::string getNewGUID() override;
    std::string getScreenDensity() override;
    // Falls back to true, unlike isFeaturedDataReady, which falls back to false: a failed call
    // must not make the game look offline.
    bool hasNetwork() override;
    // This and getSDKInt give 0 when the call fails.
    int getVersionCode() override;
    int getSDKInt() override;

    // For this and the show calls, true says that the Java method ran without an exception, not
    // that anything became visible.
    bool setAdViewVisibility(int visibility, int positionType) override;
    bool showInterstitial() override;
    bool showFeaturedDlg() override;
    bool showFeaturedDlg4Pause() override;
    bool isFeaturedDataReady() override;

    // In the getters def is sent to Java along with the key and is also the result when the call
    // fails.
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
};
