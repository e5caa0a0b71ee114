// The activity's static methods, reached by exact class, name and signature through the real JVM, with their
// fallbacks for null answers, thrown exceptions and missing classes or methods.
#include <functional>

#include "JvmFixture.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Bridge/PlatformBridge.h"
#include "platform/android/JavaClassNames.h"
#include "platform/android/JniPlatformBridge.h"

using ::testing::ElementsAre;

namespace {
// Pairs a Java method name with the C++ function expected to reach it, so one loop can check every
// listed getter.
struct TextCall {
    const char* method;
    std::function<std::string()> call;
};

// A text getter added to this table is covered by both the plain answer test and the null and
// exception test.
std::vector<TextCall> textCalls() {
    return {
        {"getAppVersionCode", JniUtils::getAppVersionCode}, {"getDeviceType", JniUtils::getDeviceType},
        {"getOsVersion", JniUtils::getOsVersion},           {"getLocale", JniUtils::getLocale},
        {"getDeviceModel", JniUtils::getDeviceModel},       {"getIMEI", JniUtils::getIMEI},
        {"getAndroidID", JniUtils::getAndroidID},           {"getCountry", JniUtils::getCountry},
        {"getDeviceID", JniUtils::getDeviceID},             {"getNewGUID", JniUtils::getNewGUID},
        {"getScreenDensity", JniUtils::getScreenDensity},
    };
}
}  // namespace

using ActivityCallsTest = JvmFixture;

TEST_F(ActivityCallsTest, LoadHookReturnsJni14AndInstallsTheJavaBridge) {
    // 0x10004 is JNI version 1.4, with the major number in the high 16 bits and the minor in the
    // low 16.
    EXPECT_EQ(onLoadResult(), 0x10004);
    // dynamic_cast gives null for a bridge of another type, so this fails if the hook left a
    // different one in place.
    EXPECT_NE(dynamic_cast<JniPlatformBridge*>(&PlatformBridge::get()), nullptr);
}

TEST_F(ActivityCallsTest, TextMethodsAnswerWhatJavaReturns) {
    for (const TextCall& c : textCalls()) {
        std::string full = std::string("GameActivity.") + c.method;
        // C3 A9 is a two-byte UTF-8 character, so damage in the text conversion would show. The
        // method name in the answer exposes a getter that is wired to the wrong Java method.
        answer(full, ("v\xC3\xA9-" + std::string(c.method)).c_str());
        EXPECT_EQ(c.call(), "v\xC3\xA9-" + std::string(c.method)) << c.method;
        // Exactly one call is expected, which also relies on takeCalls having emptied the recorder
        // in the previous round.
        EXPECT_THAT(takeCalls(), ElementsAre(full));
    }
}

TEST_F(ActivityCallsTest, NullOrThrowingTextMethodsGiveEmptyText) {
    for (const TextCall& c : textCalls()) {
        std::string full = std::string("GameActivity.") + c.method;
        answer(full, nullptr);
        EXPECT_EQ(c.call(), "") << c.method << " returning null";
        fail(full);
        EXPECT_EQ(c.call(), "") << c.method << " throwing";
        // An exception left pending would break the next JNI call, so the bridge has to clear it
        // before returning the fallback.
        EXPECT_FALSE(exceptionPending()) << c.method;
    }
    EXPECT_TRUE(logged("Java exception in com/lumo/bubble/GameActivity.getDeviceID cleared"));
}

TEST_F(ActivityCallsTest, NetworkStateCountsAsOnlineUnlessJavaSaysOtherwise) {
    // The text "false" and empty text both mean offline, while null or an exception means there is
    // no usable answer and counts as online. The last row pairs "true" with a throw, so it checks
    // that an exception keeps the online result and is cleared.
    struct Case {
        const char* answerText;  // null: Java returns null
        bool throws;
        bool online;
    } cases[] = {{"true", false, true}, {"false", false, false}, {"", false, false}, {nullptr, false, true},
                 {"true", true, true}};
    for (const Case& c : cases) {
        answer("GameActivity.hasNetwork", c.answerText);
        if (c.throws) fail("GameActivity.hasNetwork");
        EXPECT_EQ(JniUtils::hasNetwork(), c.online) << (c.answerText ? c.answerText : "null") << c.throws;
        EXPECT_FALSE(exceptionPending());
    }
    // This class can be found but has no hasNetwork method, so the failed look-up must end in the
    // online fallback too. The fixture puts the real names back afterwards.
    JavaClassNames::current().activity = "bubbletest/EmptyActivity";
    EXPECT_TRUE(JniUtils::hasNetwork());
}

TEST_F(ActivityCallsTest, AdvertisingAndFeaturedOffers) {
    JniUtils::AdMobSetAdViewVisibility(true, 1);
    JniUtils::AdMobSetAdViewVisibility(false, 0);
    JniUtils::showInterstitial();
    JniUtils::showFeaturedDlg();
    JniUtils::showFeaturedDlg4Pause();
    // The first argument is an Android view visibility: true becomes 0 (VISIBLE) and false becomes
    // 8 (GONE). The second number is passed through unchanged.
    EXPECT_THAT(takeCalls(), ElementsAre("GameActivity.setAdViewVisibility|0|1", "GameActivity.setAdViewVisibility|8|0",
                                         "GameActivity.showInterstitial", "GameActivity.showFeaturedDlg",
                                         "GameActivity.showFeaturedDlg4Pause"));
    answer("GameActivity.isFeaturedDataReady", "true");
    EXPECT_TRUE(JniUtils::isFeaturedDataReady());
    answer("GameActivity.isFeaturedDataReady", "no");
    EXPECT_FALSE(JniUtils::isFeaturedDataReady());
    answer("GameActivity.isFeaturedDataReady", "true");
    // The answer is still "true" here, so only the exception can turn the result to false.
    fail("GameActivity.isFeaturedDataReady");
    EXPECT_FALSE(JniUtils::isFeaturedDataReady());
    fail("GameActivity.showInterstitial");
    // Called on the bridge this time, because its return value tells whether the Java call went
    // through.
    EXPECT_FALSE(PlatformBridge::get().showInterstitial());
    EXPECT_FALSE(exceptionPending());
}

TEST_F(ActivityCallsTest, IntegerMethods) {
    answer("GameActivity.getVersionCode", "19");
    answer("GameActivity.getSDKInt", "33");
    EXPECT_EQ(JniUtils::getVersionCode(), 19);
    EXPECT_EQ(JniUtils::getSDKInt(), 33);
    answer("GameActivity.getVersionCode", "not a number");  // Java throws NumberFormatException
    // The conversion fails on the Java side, so 0 comes from the exception fallback and not from
    // parsing in C++.
    EXPECT_EQ(JniUtils::getVersionCode(), 0);
    EXPECT_FALSE(exceptionPending());
}

TEST_F(ActivityCallsTest, StoreOfferWallAndSocialHelpers) {
    PlatformBridge& b = PlatformBridge::get();
    EXPECT_TRUE(b.initPurchase());
    EXPECT_TRUE(b.purchaseItem("diamond20"));
    EXPECT_TRUE(b.confirmPurchaseOnline("diamond65", "tok"));
    EXPECT_TRUE(b.setOfferWallUserID("u7"));
    EXPECT_TRUE(b.showOffers());
    EXPECT_TRUE(b.facebookLogin());
    EXPECT_TRUE(b.facebookLogout());
    // F0 9F 90 BB is a four-byte UTF-8 character. Java holds it as a surrogate pair, and JNI's
    // modified UTF-8 encodes it differently, so a plain NewStringUTF on these bytes would not be a
    // correct conversion.
    EXPECT_TRUE(b.contactUsEmail("Hello \xF0\x9F\x90\xBB"));
    // The recorder writes the short class name, the method and then each argument after a bar, so
    // this checks the target class, the argument order and the call order together.
    EXPECT_THAT(takeCalls(),
                ElementsAre("PurchaseHelper.initPurchase", "PurchaseHelper.purchaseItem|diamond20",
                            "PurchaseHelper.confirmPurchaseOnline|diamond65|tok", "TapjoyHelper.setUserID|u7",
                            "TapjoyHelper.showOffers", "FacebookJNIHelper.login", "FacebookJNIHelper.logout",
                            "GameActivity.contactUsEmail|Hello \xF0\x9F\x90\xBB"));
    answer("FacebookJNIHelper.getToken", "EAAB-token");
    EXPECT_EQ(b.facebookGetToken(), "EAAB-token");
    answer("FacebookJNIHelper.getToken", nullptr);
    EXPECT_EQ(b.facebookGetToken(), "");
    fail("FacebookJNIHelper.getToken");
    EXPECT_EQ(b.facebookGetToken(), "");
    fail("PurchaseHelper.purchaseItem");
    // The same call returned true above, so the false comes from the exception alone.
    EXPECT_FALSE(b.purchaseItem("diamond20"));
    EXPECT_FALSE(exceptionPending());
}

TEST_F(ActivityCallsTest, MissingClassesAndMethodsGiveFallbacks) {
    // The first name is a class that cannot be found, the second a class that exists without the
    // methods. Both failures must lead to the same fallbacks.
    for (const char* missing : {"com/lumo/missing/Nothing", "bubbletest/EmptyActivity"}) {
        JavaClassNames& names = JavaClassNames::current();
        // The names are shared state read at call time, so changing them redirects the calls
        // below. TearDown restores them even when an expectation fails.
        names.activity = names.purchase = names.offerWall = names.facebook = names.preferences = missing;
        PlatformBridge& b = PlatformBridge::get();
        EXPECT_EQ(JniUtils::getDeviceID(), "") << missing;
        EXPECT_EQ(JniUtils::getVersionCode(), 0);
        EXPECT_TRUE(JniUtils::hasNetwork());
        EXPECT_FALSE(JniUtils::isFeaturedDataReady());
        EXPECT_FALSE(b.setAdViewVisibility(0, 0));
        EXPECT_FALSE(b.initPurchase());
        EXPECT_FALSE(b.confirmPurchaseOnline("a", "b"));
        EXPECT_FALSE(b.showOffers());
        EXPECT_EQ(b.facebookGetToken(), "");
        // A getter with a default must hand back the caller's own value, so 41 is used because a
        // built-in 0 could not pass for it.
        EXPECT_EQ(b.getIntForKey("k", 41), 41);
        EXPECT_EQ(b.getStringForKey("k", "d"), "d");
        EXPECT_FALSE(exceptionPending()) << missing;
        // Fallbacks alone could hide a call that still got through, so the recorder must have
        // stayed empty.
        EXPECT_TRUE(takeCalls().empty());
    }
    EXPECT_TRUE(logged("JniHelper: class com/lumo/missing/Nothing not found"));
    // The log line carries the JNI signature as well, since a method with the right name but other
    // types is also not found.
    EXPECT_TRUE(logged("JniHelper: static method bubbletest/EmptyActivity.getDeviceID ()Ljava/lang/String; not found"));
}
