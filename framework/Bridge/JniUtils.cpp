/*
 * Forwards static calls to whichever bridge is installed. Each call fetches it afresh through
 * PlatformBridge::get() and caches nothing, so a bridge installed later answers from the next call
 * on. The calls that return void drop the bool with which the bridge reports whether the platform
 * was reached, so their callers cannot tell a shown dialog from an ignored request.
 */
#include "framework/Bridge/JniUtils.h"

#include "framework/Bridge/PlatformBridge.h"

namespace {
// These are the values of Android's View.VISIBLE and View.GONE.
constexpr int kVisible = 0;
constexpr int kGone = 8;
}  // namespace

std::string JniUtils::getAppVersionCode() { return PlatformBridge::get().getAppVersionCode(); }
std::string JniUtils::getDeviceType() { return PlatformBridge::get().getDeviceType(); }
std::string JniUtils::getOsVersion() { return PlatformBridge::get().getOsVersion(); }
std::string JniUtils::getLocale() { return PlatformBridge::get().getLocale(); }
std::string JniUtils::getDeviceModel() { return PlatformBridge::get().getDeviceModel(); }
std::string JniUtils::getIMEI() { return PlatformBridge::get().getIMEI(); }
std::string JniUtils::getAndroidID() { return PlatformBridge::get().getAndroidID(); }
std::string JniUtils::getCountry() { return PlatformBridge::get().getCountry(); }
std::string JniUtils::getDeviceID() { return PlatformBridge::get().getDeviceID(); }
std::string JniUtils::getNewGUID() { return PlatformBridge::get().getNewGUID(); }
std::string JniUtils::getScreenDensity() { return PlatformBridge::get().getScreenDensity(); }
int JniUtils::getVersionCode() { return PlatformBridge::get().getVersionCode(); }
int JniUtils::getSDKInt() { return PlatformBridge::get().getSDKInt(); }
bool JniUtils::hasNetwork() { return PlatformBridge::get().hasNetwork(); }

// Turns the flag into the platform's number: true sends 0 and false sends 8. The bool must not be
// passed on directly, since true would arrive as 1.
void JniUtils::AdMobSetAdViewVisibility(bool visible, int positionType) {
    PlatformBridge::get().setAdViewVisibility(visible ? kVisible : kGone, positionType);
}
void JniUtils::showInterstitial() { PlatformBridge::get().showInterstitial(); }
void JniUtils::showFeaturedDlg() { PlatformBridge::get().showFeaturedDlg(); }
void JniUtils::showFeaturedDlg4Pause() { PlatformBridge::get().showFeaturedDlg4Pause(); }
bool JniUtils::isFeaturedDataReady() { return PlatformBridge::get().isFeaturedDataReady(); }
