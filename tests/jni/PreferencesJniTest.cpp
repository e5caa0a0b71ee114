// The key/value store through the Java preferences helper: exact methods and signatures, defaults, null strings,
// thrown exceptions, protected strings and text that is not valid UTF-8.
#include "JvmFixture.h"
#include "Classes/Player/Player.h"
#include "framework/Preferences/Preferences.h"
#include "platform/android/JniHelper.h"
#include "platform/android/PreferencesJni.h"

using ::testing::ElementsAre;

namespace {
Preferences* prefs() { return Preferences::sharedPreferences(); }
}  // namespace

using PreferencesJniTest = JvmFixture;

// Each read passes a default that differs from the stored value (false against true, 0 against
// -7), so a lost write cannot pass as a successful read.
TEST_F(PreferencesJniTest, TypedValuesRoundTripThroughJava) {
    prefs()->setBoolForKey("b", true);
    prefs()->setIntForKey("i", -7);
    prefs()->setFloatForKey("f", 2.5f);
    // The text mixes a two-byte character with a four-byte one. JNI's modified UTF-8 writes the
    // latter as a surrogate pair, so handing these standard UTF-8 bytes to NewStringUTF
    // unconverted would not be valid.
    prefs()->setStringForKey("s", "B\xC3\xA4r \xF0\x9F\x90\xBB");
    EXPECT_TRUE(prefs()->getBoolForKey("b", false));
    EXPECT_EQ(prefs()->getIntForKey("i", 0), -7);
    EXPECT_FLOAT_EQ(prefs()->getFloatForKey("f", 0), 2.5f);
    EXPECT_EQ(prefs()->getStringForKey("s", ""), "B\xC3\xA4r \xF0\x9F\x90\xBB");
    // ElementsAre fixes both number and order, so an extra or repeated call into Java fails too.
    // The getters' last field is the default handed over, not the value returned.
    EXPECT_THAT(takeCalls(),
                ElementsAre("PreferencesHelper.setBoolForKey|b|true", "PreferencesHelper.setIntForKey|i|-7",
                            "PreferencesHelper.setFloatForKey|f|2.5",
                            "PreferencesHelper.setStringForKey|s|B\xC3\xA4r \xF0\x9F\x90\xBB",
                            "PreferencesHelper.getBoolForKey|b|false", "PreferencesHelper.getIntForKey|i|0",
                            "PreferencesHelper.getFloatForKey|f|0.0", "PreferencesHelper.getStringForKey|s|"));
}

TEST_F(PreferencesJniTest, DefaultsReachJavaAndComeBackForUnwrittenKeys) {
    EXPECT_EQ(prefs()->getIntForKey("prefs_key_money", 5000), 5000);
    EXPECT_TRUE(prefs()->getBoolForKey("prefs_key_sfx_enable", true));
    EXPECT_EQ(prefs()->getStringForKey("ref", "dflt"), "dflt");
    // A stored empty string counts as a value: the read must give "" and not fall back to "dflt".
    prefs()->setStringForKey("empty", "");
    EXPECT_EQ(prefs()->getStringForKey("empty", "dflt"), "");
}

TEST_F(PreferencesJniTest, NullStringsAndExceptionsGiveTheDefault) {
    prefs()->setStringForKey("k", "stored");
    // The scripted null takes precedence over the "stored" value written just before, so only the
    // native null handling can produce "dflt".
    answer("PreferencesHelper.getStringForKey", nullptr);
    EXPECT_EQ(prefs()->getStringForKey("k", "dflt"), "dflt");
    answer("PreferencesHelper.getSecureStringForKey", nullptr);
    EXPECT_EQ(prefs()->getSecureStringForKey("k", "d2"), "d2");
    for (const char* m : {"getIntForKey", "getBoolForKey", "getFloatForKey", "getStringForKey", "setIntForKey",
                          "getSecureStringForKey"}) {
        fail(std::string("PreferencesHelper.") + m);
    }
    // No exception check stands between these calls. Each wrapper has to clear its own exception,
    // because most JNI functions must not be called while one is pending.
    EXPECT_EQ(prefs()->getIntForKey("k", 9), 9);
    EXPECT_TRUE(prefs()->getBoolForKey("k", true));
    EXPECT_FLOAT_EQ(prefs()->getFloatForKey("k", 1.25f), 1.25f);
    EXPECT_EQ(prefs()->getStringForKey("k", "dflt"), "dflt");
    EXPECT_EQ(prefs()->getSecureStringForKey("k", "d3"), "d3");
    prefs()->setIntForKey("k", 1);  // dropped, nothing pending
    EXPECT_FALSE(exceptionPending());
    // A stored value of another type makes Java throw (ClassCastException): the default.
    answer("PreferencesHelper.getIntForKey", "x");
    EXPECT_EQ(getIntForKeyJNI("k", 4), 4);
    EXPECT_FALSE(exceptionPending());
}

TEST_F(PreferencesJniTest, ThePasswordTravelsThroughTheProtectedStore) {
    Player* p = Player::getInstance();
    // Discards whatever calls obtaining the player made, so the list below holds the password's
    // two calls alone.
    takeCalls();
    p->setPassword("s3cret");
    EXPECT_EQ(p->getPassword(), "s3cret");
    EXPECT_THAT(takeCalls(), ElementsAre("PreferencesHelper.setSecureStringForKey|prefs_key_password|<secret>",
                                         "PreferencesHelper.getSecureStringForKey|prefs_key_password|"));
    // Kept by Java in its protected form, never as a plain preference.
    JNIEnv* e = env();
    jclass c = findClass("com/ember/framework/PreferencesHelper");
    jmethodID m = e->GetStaticMethodID(c, "protectedFormOf", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring key = jstr("prefs_key_password");
    auto form = static_cast<jstring>(e->CallStaticObjectMethod(c, m, key));
    ASSERT_FALSE(e->ExceptionCheck());
    // The Java side's protected form here is the text reversed: "s3cret" is kept as "terc3s".
    EXPECT_EQ(JniHelper::jstring2string(e, form), "terc3s");
    EXPECT_EQ(prefs()->getStringForKey("prefs_key_password", "none"), "none");
    e->DeleteLocalRef(form);
    e->DeleteLocalRef(key);
    e->DeleteLocalRef(c);
    for (const auto& l : logLines) EXPECT_EQ(l.find("s3cret"), std::string::npos) << l;
}

TEST_F(PreferencesJniTest, TextThatIsNotValidUtf8NeverReachesTheVmMalformed) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"ok", "ok"},
        {"\xff", "\xEF\xBF\xBD"},
        {"a\xC3", "a\xEF\xBF\xBD"},              // truncated sequence
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
        {std::string("nul\0in", 6), "nul"},  // keys and values cross as zero-terminated text
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    // Every rejected byte becomes one U+FFFD: C0 AF gives two, ED A0 80 three, and the lone C3
    // after "a" one. The explicit length 6 keeps the bytes after the zero in the input, so the cut
    // to "nul" happens on the way to Java and not in the table.
    for (const Case& c : cases) {
        prefs()->setStringForKey("u", c.in);
        EXPECT_EQ(prefs()->getStringForKey("u", "?"), c.out);
    }
    EXPECT_FALSE(exceptionPending());
}

TEST_F(PreferencesJniTest, TheProfileReadsTheJavaStore) {
    Player* p = Player::getInstance();
    p->init(true);
    EXPECT_EQ(p->getRecMoney(), 5000);
    p->setRecMoney(1200);
    p->setPetInfo({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    // Stands between the writes and the reads so that the checks test what the store gives back,
    // not what the setters left in the object.
    p->resetMemory();
    EXPECT_EQ(p->getRecMoney(), 1200);
    // The twelfth entry of the list set above belongs to pet 1012, hence level 2.
    EXPECT_EQ(p->getPetLevelById(1012), 2);
    // Fits a signed 32-bit integer but not a float, whose steps are 128 at this size: a detour
    // through float would come back 64 off.
    Player::setCurrentStaminaTime(1772625600);
    EXPECT_EQ(Player::getCurrentStaminaTime(), 1772625600);
}
