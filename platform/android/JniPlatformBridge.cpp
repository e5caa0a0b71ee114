/*
 * Answers platform questions and requests by calling static Java methods through JniHelper. The
 * direct calls take their Java class name from the shared JavaClassNames instance and pair a
 * method name with a JNI signature; small helpers cover the common shapes (string result, no
 * arguments, string arguments). Key/value calls go through the functions of PreferencesJni
 * instead. No answer is kept between calls, and callers get plain values, never an optional,
 * because a failed query is turned into its fallback here.
 */
#include "platform/android/JniPlatformBridge.h"

#include "engine/platform/Log.h"
#include "platform/android/JavaClassNames.h"
#include "platform/android/JniHelper.h"
#include "platform/android/PreferencesJni.h"

namespace {
// JNI descriptors list the argument types in parentheses and then the result type. They must match
// the Java declaration exactly: with a wrong one the method is not found and the call gives its
// fallback.
constexpr const char* kStringResult = "()Ljava/lang/String;";
constexpr const char* kVoid = "()V";
constexpr const char* kOneString = "(Ljava/lang/String;)V";

// Read afresh for each call, so a name changed through JavaClassNames::current() applies from the
// next call on.
const JavaClassNames& classes() { return JavaClassNames::current(); }

// An empty result means either that Java answered with an empty string or that the call failed;
// callers cannot tell the two apart.
std::string activityString(const char* method) {
    return JniHelper::callStaticString(classes().activity.c_str(), method, kStringResult).value_or("");
}

// True means that the Java method was found and returned without an exception, not that what it
// started has succeeded.
bool callVoid(const std::string& cls, const char* method) {
    return JniHelper::callStaticVoid(cls.c_str(), method, kVoid);
}

// Calls a static void method with string arguments.
bool callWithStrings(const std::string& cls, const char* method, const char* sig, std::initializer_list<std::string> texts) {
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return false;
    // Room for four strings. A caller's list must stay within that and hold as many strings as sig
    // declares, because the VM reads one entry of args for each argument in the signature.
    jvalue args[4];
    jstring made[4] = {};
    size_t n = 0;
    bool ok = true;
    for (const std::string& t : texts) {
        if (n == 4) break;
        made[n] = JniHelper::newJString(env, t);
        // One failed conversion blocks the call but not the loop, which goes on filling made; the
        // release below handles full and partial lists alike.
        ok = ok && made[n];
        args[n].l = made[n];
        ++n;
    }
    // ok is tested first, so Java is not called with a null in place of a string that could not be
    // made.
    bool reached = ok && JniHelper::callStaticVoid(cls.c_str(), method, sig, args);
    // The VM frees local references by itself only when a native method returns to Java or the
    // thread detaches. A long-running native loop would pile them up, so they are released here,
    // also after a failed call.
    for (size_t i = 0; i < n; ++i) {
        if (made[i]) env->DeleteLocalRef(made[i]);
    }
    return reached;
}
}  // namespace

// The one instance is built on first use. The reference is mutable, so class names can be replaced
// at run time; nothing here locks them, so change them before other threads make calls.
JavaClassNames& JavaClassNames::current() {
    static JavaClassNames names;
    return names;
}

// These getters ask Java again each time; none of them keeps an earlier answer.
std::string JniPlatformBridge::getAppVersionCode() { return activityString("getAppVersionCode"); }
std::string JniPlatformBridge::getDeviceType() { return activityString("getDeviceType"); }
std::string JniPlatformBridge::getOsVersion() { return activityString("getOsVersion"); }
std::string JniPlatformBridge::getLocale() { return activityString("getLocale"); }
std::string JniPlatformBridge::getDeviceModel() { return activityString("getDeviceModel"); }
std::string JniPlatformBridge::getIMEI() { return activityString("getIMEI"); }
std::string JniPlatformBridge::getAndroidID() { return activityString("getAndroidID"); }
std::string JniPlatformBridge::getCountry() { return activityString("getCountry"); }
std::string JniPlatformBridge::getDeviceID() { return activityString("getDeviceID"); }
std::string JniPlatformBridge::getNewGUID() { return activityString("getNewGUID"); }
std::string JniPlatformBridge::getScreenDensity() { return activityString("getScreenDensity"); }

bool JniPlatformBridge::hasNetwork() {
    // Not activityString, which would turn a failed call into "" and so into offline. Only the
    // exact text "true" means online; "false", "TRUE" and "" all mean offline.
    auto answer = JniHelper::callStaticString(classes().activity.c_str(), "hasNetwork", kStringResult);
    return !answer || *answer == "true";  // a Java side that cannot tell counts as online
}

int JniPlatformBridge::getVersionCode() {
    // 0 stands for a failed call, so a check for a minimum version then comes out false.
    return JniHelper::callStaticInt(classes().activity.c_str(), "getVersionCode", "()I").value_or(0);
}

int JniPlatformBridge::getSDKInt() {
    return JniHelper::callStaticInt(classes().activity.c_str(), "getSDKInt", "()I").value_or(0);
}

bool JniPlatformBridge::setAdViewVisibility(int visibility, int positionType) {
    // Each jvalue member must fit its letter in the signature (i for I): the VM reads the union by
    // the signature and cannot tell which member was set.
    jvalue args[2];
    args[0].i = visibility;
    args[1].i = positionType;
    return JniHelper::callStaticVoid(classes().activity.c_str(), "setAdViewVisibility", "(II)V", args);
}

bool JniPlatformBridge::showInterstitial() { return callVoid(classes().activity, "showInterstitial"); }
bool JniPlatformBridge::showFeaturedDlg() { return callVoid(classes().activity, "showFeaturedDlg"); }
bool JniPlatformBridge::showFeaturedDlg4Pause() { return callVoid(classes().activity, "showFeaturedDlg4Pause"); }

bool JniPlatformBridge::isFeaturedDataReady() {
    return JniHelper::callStaticBoolean(classes().activity.c_str(), "isFeaturedDataReady", "()Z").value_or(false);
}

// The preference functions take C strings, so a key or text is passed on only up to its first null
// byte.
bool JniPlatformBridge::getBoolForKey(const std::string& key, bool def) { return getBoolForKeyJNI(key.c_str(), def); }
int JniPlatformBridge::getIntForKey(const std::string& key, int def) { return getIntForKeyJNI(key.c_str(), def); }
float JniPlatformBridge::getFloatForKey(const std::string& key, float def) {
    return getFloatForKeyJNI(key.c_str(), def);
}
std::string JniPlatformBridge::getStringForKey(const std::string& key, const std::string& def) {
    return getStringForKeyJNI(key.c_str(), def.c_str());
}
bool JniPlatformBridge::setBoolForKey(const std::string& key, bool value) {
    setBoolForKeyJNI(key.c_str(), value);
    return true;
}
bool JniPlatformBridge::setIntForKey(const std::string& key, int value) {
    setIntForKeyJNI(key.c_str(), value);
    return true;
}
bool JniPlatformBridge::setFloatForKey(const std::string& key, float value) {
    setFloatForKeyJNI(key.c_str(), value);
    return true;
}
bool JniPlatformBridge::setStringForKey(const std::string& key, const std::string& value) {
    setStringForKeyJNI(key.c_str(), value.c_str());
    return true;
}
std::string JniPlatformBridge::getSecureStringForKey(const std::string& key, const std::string& def) {
    return getSecureStringForKeyJNI(key.c_str(), def.c_str());
}
bool JniPlatformBridge::setSecureStringForKey(const std::string& key, const std::string& value) {
    setSecureStringForKeyJNI(key.c_str(), value.c_str());
    return true;
}

bool JniPlatformBridge::initPurchase() { return callVoid(classes().purchase, "initPurchase"); }

bool JniPlatformBridge::purchaseItem(const std::string& productId) {
    // The braced list copies the string, and the copy lives until the call has returned.
    return callWithStrings(classes().purchase, "purchaseItem", kOneString, {productId});
}

bool JniPlatformBridge::confirmPurchaseOnline(const std::string& productId, const std::string& token) {
    // Both arguments are Java strings, so the signature would still match if they were swapped;
    // the order of the list alone puts productId first.
    return callWithStrings(classes().purchase, "confirmPurchaseOnline", "(Ljava/lang/String;Ljava/lang/String;)V",
                           {productId, token});
}

bool JniPlatformBridge::setOfferWallUserID(const std::string& userId) {
    return callWithStrings(classes().offerWall, "setUserID", kOneString, {userId});
}

bool JniPlatformBridge::showOffers() { return callVoid(classes().offerWall, "showOffers"); }

bool JniPlatformBridge::facebookLogin() { return callVoid(classes().facebook, "login"); }
bool JniPlatformBridge::facebookLogout() { return callVoid(classes().facebook, "logout"); }

std::string JniPlatformBridge::facebookGetToken() {
    // Not activityString, which is tied to the activity class. Here too "" may stand for a failed
    // call.
    return JniHelper::callStaticString(classes().facebook.c_str(), "getToken", kStringResult).value_or("");
}

bool JniPlatformBridge::contactUsEmail(const std::string& text) {
    return callWithStrings(classes().activity, "contactUsEmail", kOneString, {text});
}
