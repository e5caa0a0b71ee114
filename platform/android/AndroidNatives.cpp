/*
 * Receives calls from Java and forwards them to the callbacks held by PlatformEvents. JNI_OnLoad
 * prepares the VM pointer and the platform bridge; the later entries convert JNI values to C++
 * types and invoke the matching callback. An event whose callback is unset is logged by name and
 * discarded, so events that arrive before a receiver is installed are not queued. The ad flag is
 * the exception, written straight to Player.
 */
#include "platform/android/AndroidNatives.h"

#include <memory>

#include "Classes/Player/Player.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/PlatformBridge.h"
#include "framework/Bridge/PlatformEvents.h"
#include "platform/android/JniHelper.h"
#include "platform/android/JniPlatformBridge.h"

namespace {
PlatformEvents& events() { return PlatformEvents::get(); }

// Only the name of the native is logged, not its arguments.
void dropped(const char* native) { engine::log("%s: no receiver installed, ignored", native); }
}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // The VM pointer goes in first because JniHelper::getEnv gives null until it is set.
    JniHelper::setJavaVM(vm);
    PlatformBridge::install(std::make_shared<JniPlatformBridge>());
    // This is the same JNI version that JniHelper::getEnv asks for.
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeQueryInventoryStarted(JNIEnv*, jclass) {
    if (events().onQueryInventoryStarted) {
        events().onQueryInventoryStarted();
    } else {
        dropped("nativeQueryInventoryStarted");
    }
}

JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeQueryInventoryFinished(JNIEnv*, jclass, jboolean ok) {
    if (events().onQueryInventoryFinished) {
        // jboolean is an integer type, so comparing with JNI_FALSE turns any nonzero value into
        // true.
        events().onQueryInventoryFinished(ok != JNI_FALSE);
    } else {
        dropped("nativeQueryInventoryFinished");
    }
}

JNIEXPORT jobjectArray JNICALL Java_com_lumo_bubble_GameActivity_nativeGetSkuList(JNIEnv* env, jclass) {
    std::vector<std::string> skus;
    if (events().skuList) {
        skus = events().skuList();
    } else {
        // Without a receiver the list stays empty and Java gets an array of length zero, not null.
        dropped("nativeGetSkuList");
    }
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) {
        // A pending exception would be thrown in Java as soon as this native returns; clearing it
        // leaves Java with a plain null result.
        JniHelper::clearException(env, "java/lang/String", "FindClass");
        return nullptr;
    }
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(skus.size()), stringClass, nullptr);
    // The array keeps its own hold on the element class, so this reference can go before the array
    // is checked.
    env->DeleteLocalRef(stringClass);
    if (!array) {
        JniHelper::clearException(env, "java/lang/String[]", "NewObjectArray");
        return nullptr;
    }
    for (size_t i = 0; i < skus.size(); ++i) {
        jstring s = JniHelper::newJString(env, skus[i]);
        // If newJString fails it returns null with its exception cleared, so that slot holds null
        // and the loop goes on.
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        // Local references otherwise pile up until the native returns, and their number is
        // limited; the array keeps the string alive.
        if (s) env->DeleteLocalRef(s);
    }
    return array;
}

JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeSetSkuPrice(JNIEnv* env, jclass, jstring sku,
                                                                          jstring price) {
    if (!events().onSkuPrice) return dropped("nativeSetSkuPrice");
    // The strings are copied into std::string here, as the jstring references are valid only
    // during this call. A null reference arrives as "".
    events().onSkuPrice(JniHelper::jstring2string(env, sku), JniHelper::jstring2string(env, price));
}

JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeBuyItemFinished(JNIEnv* env, jclass, jstring json,
                                                                              jstring signature) {
    // The purchase data carries the store's token: it is handed on, never logged.
    if (!events().onBuyItemFinished) return dropped("nativeBuyItemFinished");
    events().onBuyItemFinished(JniHelper::jstring2string(env, json), JniHelper::jstring2string(env, signature));
}

JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeOnBuy(JNIEnv*, jclass, jstring) {}

JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_setShowAd(JNIEnv*, jclass, jboolean loaded) {
    // The flag is stored whether or not any receiver is installed, and each call replaces the last
    // value.
    Player::s_isAdLoaded = loaded != JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_addTapjoyReward(JNIEnv*, jclass, jint amount) {
    if (!events().onOfferWallReward) return dropped("addTapjoyReward");
    // The amount is passed on as received, with no range check at this point.
    events().onOfferWallReward(static_cast<int>(amount));
}

JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeInitTapjoyFailed(JNIEnv*, jclass, jboolean failed) {
    if (!events().onOfferWallInitFailed) return dropped("nativeInitTapjoyFailed");
    // The argument is the failure flag itself, so the receiver is called for false as well as for
    // true.
    events().onOfferWallInitFailed(failed != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_lumo_bubble_GameActivity_nativeOnWindowFocusChanged(JNIEnv*, jclass, jboolean) {}

JNIEXPORT void JNICALL Java_com_lumo_facebook_FacebookJNIHelper_nativeOnLoginSuccess(JNIEnv*, jclass) {
    if (!events().onFacebookLoginSuccess) return dropped("nativeOnLoginSuccess");
    events().onFacebookLoginSuccess();
}

JNIEXPORT void JNICALL Java_com_lumo_facebook_FacebookJNIHelper_nativeOnLoginFailed(JNIEnv*, jclass) {
    if (!events().onFacebookLoginFailed) return dropped("nativeOnLoginFailed");
    events().onFacebookLoginFailed();
}

JNIEXPORT void JNICALL Java_com_lumo_facebook_FacebookJNIHelper_nativeOnSessionClosed(JNIEnv*, jclass) {
    if (!events().onFacebookSessionClosed) return dropped("nativeOnSessionClosed");
    events().onFacebookSessionClosed();
}

}  // extern "C"
