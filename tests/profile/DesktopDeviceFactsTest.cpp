// Device facts of the desktop stand-in and the "not available" answers of the store services.
#include <sys/utsname.h>

#include <fstream>
#include <regex>
#include <set>

#include "ProfileFixture.h"
#include "Classes/Utils/GameUtils.h"
#include "framework/Bridge/JniUtils.h"

using DesktopDeviceFactsTest = ProfileFixture;

TEST_F(DesktopDeviceFactsTest, DeviceIdIsAStableHashOfTheMachineId) {
    std::ifstream in("/etc/machine-id");
    std::string machine;
    if (!in || !std::getline(in, machine) || machine.empty()) GTEST_SKIP() << "no /etc/machine-id here";
    std::string id = GameUtils::getDeviceID();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(id.find(machine), std::string::npos);
    EXPECT_EQ(GameUtils::getDeviceID(), id);
    openStore();  // a new bridge derives the same id
    EXPECT_EQ(GameUtils::getDeviceID(), id);
}

TEST_F(DesktopDeviceFactsTest, OsVersionLocaleAndVersionCode) {
    struct utsname u{};
    ASSERT_EQ(uname(&u), 0);
    EXPECT_EQ(GameUtils::getOSVersion(), std::string(u.sysname) + " " + u.release);
    EXPECT_EQ(GameUtils::getAppVersionStr(), "19");
    EXPECT_EQ(GameUtils::getDeviceType(), "desktop");

    setenv("LC_ALL", "de_AT.UTF-8", 1);
    EXPECT_EQ(GameUtils::getLocale(), "de_AT");
    EXPECT_EQ(JniUtils::getCountry(), "AT");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(GameUtils::getLocale(), "");
    unsetenv("LC_ALL");
}

TEST_F(DesktopDeviceFactsTest, GuidsAreUniqueAndLogged) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string g = GameUtils::getNewGUID();
        EXPECT_TRUE(std::regex_match(g, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << g;
        EXPECT_TRUE(seen.insert(g).second);
    }
    EXPECT_TRUE(logged("new guid:" + *seen.begin()));
}

TEST_F(DesktopDeviceFactsTest, AdvertisingAnswersNotAvailable) {
    PlatformBridge& b = PlatformBridge::get();
    // The store, the offer wall and the Facebook login have stand-ins (tests/platform); before a login there is
    // no token.
    EXPECT_EQ(b.facebookGetToken(), "");
    EXPECT_FALSE(JniUtils::isFeaturedDataReady());
    EXPECT_TRUE(JniUtils::hasNetwork());
    EXPECT_EQ(JniUtils::getSDKInt(), 0);
    JniUtils::AdMobSetAdViewVisibility(true, 0);  // accepted, nothing shown
}
