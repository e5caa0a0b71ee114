// Time texts and the server clock, plane geometry, JSON lookups, Base64 and the directory helpers.
#include <cmath>
#include <fstream>
#include <set>

#include "ProfileFixture.h"
#include "Classes/Utils/GameUtils.h"
#include "framework/Utils/JsonHelper.h"
#include "framework/Utils/MathUtils.h"
#include "framework/Utils/Utils.h"

using engine::Point;
using nlohmann::json;

using UtilitiesTest = ProfileFixture;

// The two forms cut the same number differently. getDisplayMinute counts total minutes with no
// upper limit, while getDisplayTime gives hours and minutes below one day and a bare count of
// whole days from 86400 on. For 6000 s that is 100 minutes, so "100:00", and 1 h plus 2400 s, so
// "01:40". Leftover units are dropped, not rounded: 59 s reads "00:00" and 90000 s, a day and an
// hour, reads "1". Negative input reads as zero.
TEST_F(UtilitiesTest, TimeTexts) {
    struct Case {
        int seconds;
        const char* minute;
        const char* time;
    } cases[] = {{0, "00:00", "00:00"},       {-5, "00:00", "00:00"},    {61, "01:01", "00:01"},
                 {3660, "61:00", "01:01"},    {86399, "1439:59", "23:59"}, {86400, "1440:00", "1"},
                 {90000, "1500:00", "1"},     {6000, "100:00", "01:40"},   {59, "00:59", "00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::getDisplayMinute(c.seconds), c.minute) << c.seconds;
        EXPECT_EQ(TimeUtils::getDisplayTime(c.seconds), c.time) << c.seconds;
    }
}

// The difference is device time minus server time, so it is positive when the device runs ahead.
// Later reads take it off the device clock to get the server's time.
TEST_F(UtilitiesTest, ServerClockAndRankCountdown) {
    EXPECT_EQ(TimeUtils::s_phoneServerTimeDiff, 0);
    EXPECT_EQ(TimeUtils::s_serverTimeNow, now());
    // With no ranking time set yet, the countdown reads a full week, 604800 s.
    EXPECT_EQ(TimeUtils::getSecsToNextCalcRank(), 7 * 86400);
    TimeUtils::setServerTime(static_cast<int>(now() - 30), static_cast<int>(now() + 1000));
    EXPECT_EQ(TimeUtils::s_phoneServerTimeDiff, 30);
    EXPECT_EQ(TimeUtils::getServerCurTime(), now() - 30);
    // Measured from the server's time, not the device's: (now + 1000) - (now - 30) = 1030.
    EXPECT_EQ(TimeUtils::getSecsToNextCalcRank(), 1030);
    // The clock takes milliseconds, so this is 2000 s. The countdown would be 1030 - 2000 = -970;
    // adding a week gives 603830.
    clock->advanceMillis(2000 * 1000);  // the computation time has passed: the next one is a week on
    EXPECT_EQ(TimeUtils::getSecsToNextCalcRank(), 1030 - 2000 + 7 * 86400);
}

TEST_F(UtilitiesTest, LineGeometry) {
    EXPECT_FLOAT_EQ(MathUtils::getPointPointDistance(Point(0, 0), Point(3, 4)), 5.0f);
    Point f = MathUtils::getPointLinePedal(Point(2, 5), Point(0, 0), Point(10, 0));
    EXPECT_FLOAT_EQ(f.x, 2.0f);
    EXPECT_FLOAT_EQ(f.y, 0.0f);
    // On the line y = x the projection factor is (0*2 + 2*2) / 8 = 0.5, which puts the foot
    // halfway to (2,2).
    f = MathUtils::getPointLinePedal(Point(0, 2), Point(0, 0), Point(2, 2));
    EXPECT_FLOAT_EQ(f.x, 1.0f);
    EXPECT_FLOAT_EQ(f.y, 1.0f);
    EXPECT_FLOAT_EQ(MathUtils::getPointLineDistance(Point(2, 5), Point(0, 0), Point(10, 0)), 5.0f);
    // Two equal points give no direction to measure against. The result is then 0 by rule, not the
    // distance to that point, which would be about 4.12.
    EXPECT_FLOAT_EQ(MathUtils::getPointLineDistance(Point(2, 5), Point(1, 1), Point(1, 1)), 0.0f);
    Point x = MathUtils::getLineIntersect(Point(0, 0), Point(2, 2), Point(0, 2), Point(2, 0));
    EXPECT_FLOAT_EQ(x.x, 1.0f);
    EXPECT_FLOAT_EQ(x.y, 1.0f);
    // y = x and y = x + 1 have the same slope, so there is no crossing to compute and the origin
    // is returned in its place.
    x = MathUtils::getLineIntersect(Point(0, 0), Point(1, 1), Point(0, 1), Point(1, 2));
    EXPECT_EQ(x, Point(0, 0));  // parallel
}

// The function places a circle of radius r on the line a-b so that it touches p, on the a side of
// p's foot on the line. With h the distance from p to the line, the centre lies sqrt(r^2 - h^2)
// from the foot: for offset 3, sqrt(25 - 9) = 4, so y = 100 - 4 = 96. For the wide case 25 - 81 =
// -56 has no real root, and the foot itself is expected.
TEST_F(UtilitiesTest, TangencyCentreNeverNaN) {
    struct Case {
        const char* what;
        Point p, a, b;
        float r;
        Point expected;
    } cases[] = {
        // A shot straight up (a vertical line): the centre stands sqrt(r^2 - h^2) below the foot.
        {"vertical, offset 3", Point(3, 100), Point(0, 0), Point(0, 50), 5, Point(0, 96)},
        {"vertical, through p", Point(0, 100), Point(0, 0), Point(0, 50), 5, Point(0, 95)},
        {"vertical, touching", Point(5, 100), Point(0, 0), Point(0, 50), 5, Point(0, 100)},
        {"vertical, passing wide", Point(9, 100), Point(0, 0), Point(0, 50), 5, Point(0, 100)},
        // A rising diagonal from a = (0,0) towards b = (-10,10): centre on the a side of the foot.
        {"diagonal", Point(-5, 5), Point(0, 0), Point(-10, 10), 2, Point(-5 + std::sqrt(2.0f), 5 - std::sqrt(2.0f))},
        {"horizontal", Point(5, 3), Point(0, 0), Point(10, 0), 5, Point(1, 0)},
    };
    for (const Case& c : cases) {
        Point got = MathUtils::getFirstPointLineCircleTangencyCentrePoint(c.p, c.a, c.b, c.r);
        EXPECT_FALSE(std::isnan(got.x) || std::isnan(got.y)) << c.what;
        EXPECT_NEAR(got.x, c.expected.x, 1e-4) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4) << c.what;
        // The circle at the result touches p (when it reaches p at all).
        float h = MathUtils::getPointLineDistance(c.p, c.a, c.b);
        // The margin of 1 keeps this check to lines that pass clearly within reach of p. In the
        // wide case the result lies 9 from p, not 5, so the distance could not match there.
        if (h < c.r - 1) {
            EXPECT_NEAR(MathUtils::getPointPointDistance(got, c.p), c.r, 1e-3) << c.what;
        }
    }
}

// The library throws when a value is converted to the wrong type or a text key is used on
// something that isn't an object. The helpers must turn such cases into the caller's default.
TEST_F(UtilitiesTest, JsonLookupsNeverThrow) {
    json node = json::parse(R"({
        "errno": "406", "n": 12, "big": 99999999999, "neg": -3, "f": 2.75, "t": true, "s": "abc", "e": "",
        "junk": "12abc", "obj": {"x": 1}, "arr": [4, 5], "null": null, "fs": "1.5"
    })");
    // The default -9 is not a value in the node, so a fallback cannot be mistaken for a read.
    // Numeric text is parsed but must be a number to its end, so "12abc" does not become 12. 2.75
    // is cut to 2, and 99999999999 is held at the largest 32-bit int.
    struct IntCase {
        const char* key;
        int expected;
    } ints[] = {{"errno", 406}, {"n", 12}, {"big", 2147483647}, {"neg", -3}, {"f", 2},   {"t", 1},
                {"s", -9},      {"e", -9}, {"junk", -9},        {"obj", -9}, {"arr", -9}, {"null", -9}, {"missing", -9}};
    for (const auto& c : ints) EXPECT_EQ(JsonHelper::optInt(node, c.key, -9), c.expected) << c.key;
    // The same key that optInt limits comes back whole here.
    EXPECT_EQ(JsonHelper::optLong(node, "big", 0), 99999999999L);
    EXPECT_EQ(JsonHelper::optLong(node, "errno", 0), 406L);
    EXPECT_FLOAT_EQ(JsonHelper::optFloat(node, "f", 0), 2.75f);
    EXPECT_FLOAT_EQ(JsonHelper::optFloat(node, "fs", 0), 1.5f);
    EXPECT_FLOAT_EQ(JsonHelper::optFloat(node, "s", -1), -1.0f);
    EXPECT_TRUE(JsonHelper::optBool(node, "t", false));
    // A non-zero number counts as true.
    EXPECT_TRUE(JsonHelper::optBool(node, "n", false));
    EXPECT_TRUE(JsonHelper::optBool(node, "obj", true));  // unusable: the default
    EXPECT_FALSE(JsonHelper::optBool(node, "obj", false));
    EXPECT_EQ(JsonHelper::optString(node, "s"), "abc");
    EXPECT_EQ(JsonHelper::optString(node, "n"), "12");
    EXPECT_EQ(JsonHelper::optString(node, "null"), "");
    EXPECT_EQ(JsonHelper::optString(node, "missing"), "");
    // A key holding null exists, although the value lookups treat it as unusable.
    EXPECT_TRUE(JsonHelper::optExist(node, "null"));
    EXPECT_FALSE(JsonHelper::optExist(node, "missing"));
    EXPECT_EQ(JsonHelper::optInt(JsonHelper::optNode(node, "obj"), "x", 0), 1);
    // A missing node comes back as a null value, not as an error.
    EXPECT_TRUE(JsonHelper::optNode(node, "missing").is_null());
    EXPECT_EQ(JsonHelper::optArray(node, "arr").size(), 2u);
    EXPECT_TRUE(JsonHelper::optArray(node, "obj").empty());
    EXPECT_EQ(JsonHelper::optFirstJSONNode(node["arr"]), 4);
    EXPECT_TRUE(JsonHelper::optFirstJSONNode(json::array()).is_null());
    // Not an object at all.
    EXPECT_EQ(JsonHelper::optInt(json::array({1}), "errno", 7), 7);
    EXPECT_EQ(JsonHelper::optString(json("text"), "k"), "");
}

TEST_F(UtilitiesTest, Base64RoundTripsAndStopsAtMalformedInput) {
    // Lengths with remainder 0, 1 and 2 by three are covered, so both padding forms and the
    // unpadded one occur. The last text needs its explicit length, because a plain literal would
    // end at its leading zero byte.
    for (const std::string& text : std::vector<std::string>{"", "f", "fo", "foo", "foob", "fooba", "foobar", "B\xC3\xA4r \xF0\x9F\x90\xBB",
                             std::string("\0\xff\x01", 3)}) {
        EXPECT_EQ(Utils::base64ToUtf8(Utils::Utf8ToBase64(text)), text);
    }
    EXPECT_EQ(Utils::Utf8ToBase64("foobar"), "Zm9vYmFy");
    // Two bytes are 16 bits: three characters carry 18, the last two of them zero, and one "="
    // fills the group of four.
    EXPECT_EQ(Utils::Utf8ToBase64("fo"), "Zm8=");
    // Decoding yields a byte whenever 8 bits have gathered and drops the rest. "Zm8" carries 18
    // bits, hence two bytes; "Z" carries 6, hence none. In the last case the zero byte is outside
    // the alphabet and stops decoding after "Zm", whose 12 bits give one byte.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Zm9v\nYmFy", "foobar"},  // whitespace skipped
        {"Zm8=", "fo"},
        {"Zm8", "fo"},             // missing padding
        {"Z", ""},                 // a lone character carries no whole byte
        {"Zm9v!!!!", "foo"},       // stops at the first character outside the alphabet
        {"====", ""},
        {"Zm9v=Zm9v", "foo"},      // nothing after padding
        {std::string("Zm\0v", 4), "f"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::base64ToUtf8(c.in), c.out) << c.in;
    EXPECT_EQ(Utils::itoa(-42), "-42");
    EXPECT_EQ(Utils::ltoa(1234567890123L), "1234567890123");
}

TEST_F(UtilitiesTest, DirectoryListingAndDeletion) {
    std::string dir = root + "/photos/";
    std::filesystem::create_directories(dir + "sub");
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // listing.
    for (const char* name : {"a.jpg", "b.jpg"}) std::ofstream(dir + name) << "x";
    std::set<std::string> names;
    // With false the set receives bare names, subdirectories included.
    GameUtils::getAllFileNamesFromDir(dir, names, false);
    EXPECT_EQ(names, (std::set<std::string>{"a.jpg", "b.jpg", "sub"}));
    EXPECT_TRUE(logged("GameUtils::getAllFileNamesFromDir:fileNames.size:3"));
    names.clear();
    // With true the names carry their path. The directory is passed without its final slash, yet
    // the results have one between path and name.
    GameUtils::getAllFileNamesFromDir(root + "/photos", names, true);
    EXPECT_TRUE(names.count(dir + "a.jpg"));

    GameUtils::deleteAllFilesFromDir(dir);
    EXPECT_TRUE(logged("GameUtils::deleteAllFilesFromDir:" + dir + "a.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir + "a.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir + "b.jpg"));
    EXPECT_TRUE(std::filesystem::exists(dir + "sub"));  // directories stay

    names.clear();
    // The set was cleared first, so its emptiness speaks for this call: a missing directory adds
    // nothing and raises no error.
    GameUtils::getAllFileNamesFromDir(root + "/missing", names, true);
    EXPECT_TRUE(names.empty());
}

// GameUtils keeps no separate copy that could go stale here: values set on the player show up in
// its getters at once.
TEST_F(UtilitiesTest, AccountIdentifiersComeFromTheProfile) {
    player()->setPlayerUserId("u7");
    player()->setPassword("pw7");
    player()->setSessionId("sess7");
    EXPECT_EQ(GameUtils::getUserID(), "u7");
    EXPECT_EQ(GameUtils::getPassword(), "pw7");
    EXPECT_EQ(GameUtils::getSessionID(), "sess7");
    EXPECT_EQ(GameUtils::LOCAL_PHOTO_PATH, "Images/photos/");
}
