#pragma once

#include <string>

// The game's calls to the activity side of the platform (device facts, network state, advertising and featured
// offers), forwarded to the installed PlatformBridge. Each answers its fallback when the platform cannot.
class JniUtils {
public:
    static std::string getAppVersionCode();
    static std::string getDeviceType();
    static std::string getOsVersion();
    static std::string getLocale();
    static std::string getDeviceModel();
    static std::string getIMEI();
    static std::string getAndroidID();
    static std::string getCountry();
    static std::string getDeviceID();
    static std::string getNewGUID();
    static std::string getScreenDensity();
    static int getVersionCode();
    static int getSDKInt();
    // True when online, and when the platform cannot tell.
    static bool hasNetwork();

    // Shows (visible true: visibility 0) or hides (visibility 8) the banner at the given position type.
    static void AdMobSetAdViewVisibility(bool visible, int positionType);
    static void showInterstitial();
    static void showFeaturedDlg();
    static void showFeaturedDlg4Pause();
    static bool isFeaturedDataReady();
};
