// The natives the Java side calls, given real Java arguments, and the real shared library loaded by the JVM.
#include <thread>

#include "JvmFixture.h"
#include "framework/Bridge/PlatformBridge.h"
#include "Classes/Player/Player.h"
#include "framework/Bridge/PlatformEvents.h"
#include "platform/android/AndroidNatives.h"
#include "platform/android/JniHelper.h"

using NativesTest = JvmFixture;

namespace {
// Copies a Java string array into C++ strings, keeping the order. A null array gives an empty
// list, because the loop tests the pointer before asking for the length.
std::vector<std::string> strings(JNIEnv* e, jobjectArray array) {
    std::vector<std::string> out;
    for (jsize i = 0; array && i < e->GetArrayLength(array); ++i) {
        auto s = static_cast<jstring>(e->GetObjectArrayElement(array, i));
        out.push_back(JniHelper::jstring2string(e, s));
        // Releasing each element inside the loop keeps a long array from filling the local
        // reference table.
        if (s) e->DeleteLocalRef(s);
    }
    return out;
}
}  // namespace

TEST_F(NativesTest, StoreNativesReachTheirReceivers) {
    JNIEnv* e = env();
    jclass cls = findClass("com/lumo/bubble/GameActivity");
    PlatformEvents& ev = PlatformEvents::get();
    // Every receiver appends to this one list, so the final comparison checks the order of events
    // as well as their contents. The receivers refer to it by reference and must not be called
    // after the test body ends.
    std::vector<std::string> seen;
    ev.onQueryInventoryStarted = [&] { seen.push_back("started"); };
    ev.onQueryInventoryFinished = [&](bool ok) { seen.push_back(ok ? "finished ok" : "finished failed"); };
    ev.onSkuPrice = [&](const std::string& sku, const std::string& price) { seen.push_back(sku + "=" + price); };
    ev.onBuyItemFinished = [&](const std::string& json, const std::string& sig) { seen.push_back(json + "/" + sig); };
    ev.onOfferWallReward = [&](int n) { seen.push_back("reward " + std::to_string(n)); };
    ev.onOfferWallInitFailed = [&](bool f) { seen.push_back(f ? "wall failed" : "wall ok"); };

    // The exported functions are called directly as C functions, with cls in the place where the
    // VM passes the class of a static native.
    Java_com_lumo_bubble_GameActivity_nativeQueryInventoryStarted(e, cls);
    Java_com_lumo_bubble_GameActivity_nativeQueryInventoryFinished(e, cls, JNI_TRUE);
    Java_com_lumo_bubble_GameActivity_nativeQueryInventoryFinished(e, cls, JNI_FALSE);
    // E2 82 AC is the euro sign in UTF-8, three bytes that must come through the Java string
    // unchanged.
    jstring sku = jstr("diamond135"), price = jstr("9,99 \xE2\x82\xAC");
    Java_com_lumo_bubble_GameActivity_nativeSetSkuPrice(e, cls, sku, price);
    // A null price must reach the receiver as empty text, which gives the entry "diamond135="
    // below.
    Java_com_lumo_bubble_GameActivity_nativeSetSkuPrice(e, cls, sku, nullptr);
    jstring json = jstr(R"({"productId":"diamond20","purchaseToken":"t"})"), sig = jstr("c2ln");
    Java_com_lumo_bubble_GameActivity_nativeBuyItemFinished(e, cls, json, sig);
    Java_com_lumo_bubble_GameActivity_addTapjoyReward(e, cls, 25);
    Java_com_lumo_bubble_GameActivity_nativeInitTapjoyFailed(e, cls, JNI_TRUE);
    // This call and the next add nothing to the expected list; they only have to return without
    // leaving an exception pending.
    Java_com_lumo_bubble_GameActivity_nativeOnBuy(e, cls, sku);
    Java_com_lumo_bubble_GameActivity_nativeOnWindowFocusChanged(e, cls, JNI_TRUE);

    EXPECT_EQ(seen, (std::vector<std::string>{"started", "finished ok", "finished failed",
                                              "diamond135=9,99 \xE2\x82\xAC", "diamond135=",
                                              R"({"productId":"diamond20","purchaseToken":"t"}/c2ln)", "reward 25",
                                              "wall failed"}));
    // The purchase data is handed on, never logged.
    for (const auto& l : logLines) EXPECT_EQ(l.find("purchaseToken"), std::string::npos) << l;
    // The casts give the references one common type, which the braced list needs for the loop.
    for (jobject o : {static_cast<jobject>(sku), static_cast<jobject>(price), static_cast<jobject>(json),
                      static_cast<jobject>(sig), static_cast<jobject>(cls)}) {
        e->DeleteLocalRef(o);
    }
    EXPECT_FALSE(exceptionPending());
}

TEST_F(NativesTest, SkuListIsAJavaStringArray) {
    JNIEnv* e = env();
    jclass cls = findClass("com/lumo/bubble/GameActivity");
    // Without a receiver the native must still return a real array of length 0, so Java code can
    // loop over it without a null check.
    jobjectArray empty = Java_com_lumo_bubble_GameActivity_nativeGetSkuList(e, cls);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(e->GetArrayLength(empty), 0);
    EXPECT_TRUE(logged("nativeGetSkuList: no receiver installed, ignored"));
    e->DeleteLocalRef(empty);

    std::vector<std::string> ids = {"diamond20",      "diamond65",      "diamond135",     "diamond300",
                                    "diamond500",     "diamond850",     "pad_extraItem1", "pad_extraItem2",
                                    "pad_extraItem3", "pad_extraItem4", "pad_extraItem5", "pad_extraItem6"};
    // The receiver refers to the local list, so it may only run while this test body does. Twelve
    // ids in a fixed order let the comparison below catch a lost or swapped element.
    PlatformEvents::get().skuList = [&] { return ids; };
    jobjectArray array = Java_com_lumo_bubble_GameActivity_nativeGetSkuList(e, cls);
    // This is the JNI name of the class String[]. An Object[] holding the same strings would fail
    // the instance check.
    jclass stringArray = findClass("[Ljava/lang/String;");
    EXPECT_TRUE(e->IsInstanceOf(array, stringArray));
    EXPECT_EQ(strings(e, array), ids);
    e->DeleteLocalRef(array);
    e->DeleteLocalRef(stringArray);
    e->DeleteLocalRef(cls);
}

TEST_F(NativesTest, AdvertisingFlagAndEventsWithoutReceivers) {
    JNIEnv* e = env();
    jclass cls = findClass("com/lumo/bubble/GameActivity");
    // SetUp starts the flag at false, so seeing true proves that the native wrote it. The second
    // call checks the way back.
    Java_com_lumo_bubble_GameActivity_setShowAd(e, cls, JNI_TRUE);
    EXPECT_TRUE(Player::s_isAdLoaded);
    Java_com_lumo_bubble_GameActivity_setShowAd(e, cls, JNI_FALSE);
    EXPECT_FALSE(Player::s_isAdLoaded);
    // No receivers: logged and dropped.
    Java_com_lumo_bubble_GameActivity_addTapjoyReward(e, cls, 5);
    // Both texts are null and nobody listens, so the native must cope with missing arguments and a
    // missing receiver at once.
    Java_com_lumo_bubble_GameActivity_nativeBuyItemFinished(e, cls, nullptr, nullptr);
    EXPECT_TRUE(logged("addTapjoyReward: no receiver installed, ignored"));
    e->DeleteLocalRef(cls);
}

TEST_F(NativesTest, SocialLoginOutcomesReachTheirReceivers) {
    JNIEnv* e = env();
    jclass cls = findClass("com/lumo/facebook/FacebookJNIHelper");
    // Each outcome has its own receiver and its own word, so two natives wired to the wrong
    // receivers would change the list.
    std::vector<std::string> seen;
    PlatformEvents& ev = PlatformEvents::get();
    ev.onFacebookLoginSuccess = [&] { seen.push_back("success"); };
    ev.onFacebookLoginFailed = [&] { seen.push_back("failed"); };
    ev.onFacebookSessionClosed = [&] { seen.push_back("closed"); };
    Java_com_lumo_facebook_FacebookJNIHelper_nativeOnLoginSuccess(e, cls);
    Java_com_lumo_facebook_FacebookJNIHelper_nativeOnLoginFailed(e, cls);
    Java_com_lumo_facebook_FacebookJNIHelper_nativeOnSessionClosed(e, cls);
    EXPECT_EQ(seen, (std::vector<std::string>{"success", "failed", "closed"}));
    e->DeleteLocalRef(cls);
}

TEST_F(NativesTest, CallsFromAnotherThreadAttachAndDetach) {
    std::string id;
    // The answer is set from the test thread, which is attached, before the worker starts.
    answer("GameActivity.getDeviceID", "dev-1");
    // A new std::thread is unknown to the VM, so the bridge has to attach it before it can call
    // Java. The thread should be detached again before it ends.
    std::thread worker([&] { id = PlatformBridge::get().getDeviceID(); });
    // Joining first makes the worker's write to id visible here without a lock.
    worker.join();
    EXPECT_EQ(id, "dev-1");
}

// The application's own path: System.load of libbubble_android.so runs its load hook, and every native declared
// by the Java classes resolves by name in the library.
TEST_F(NativesTest, TheSharedLibraryLoadsAndEveryNativeLinks) {
    JNIEnv* e = env();
    jclass cls = findClass("com/lumo/bubble/GameActivity");
    // The Java method takes the library path and returns a summary text, so loading and linking
    // are both driven from the Java side.
    jmethodID m = e->GetStaticMethodID(cls, "loadAndCallNatives", "(Ljava/lang/String;)Ljava/lang/String;");
    ASSERT_NE(m, nullptr);
    jstring path = jstr(BUBBLE_ANDROID_LIBRARY);
    auto result = static_cast<jstring>(e->CallStaticObjectMethod(cls, m, path));
    // The result may not be used while an exception is pending. A library that cannot be loaded or
    // a native that cannot be resolved shows up here as an UnsatisfiedLinkError.
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        // FAIL leaves the test at once, so the result is not read after a throw.
        FAIL() << "loading " << BUBBLE_ANDROID_LIBRARY << " or calling a native threw";
    }
    // The count of 0 fits the empty array that nativeGetSkuList returns when no receiver is
    // installed.
    EXPECT_EQ(JniHelper::jstring2string(e, result), "natives ok, skus 0");
    e->DeleteLocalRef(result);
    e->DeleteLocalRef(path);
    e->DeleteLocalRef(cls);
}
