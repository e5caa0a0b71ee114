// The key/value store: defaults, types, persistence across a restart and a killed process, file permissions and
// keys that look like SQL.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "ProfileFixture.h"
#include "framework/Preferences/Preferences.h"

namespace {
// Drives the key/value store through Preferences and confirms the outcome by other means as well:
// mode bits, a second SQLite connection, a reopened store or a killed child process. Calls on
// Preferences go to the bridge installed in PlatformBridge, so a test that hands the data
// directory to another process first uninstalls and releases the fixture's bridge, then calls
// openStore before it reads again.
Preferences* prefs() { return Preferences::sharedPreferences(); }

mode_t modeOf(const std::string& path) {
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}
}  // namespace

using PreferencesStoreTest = ProfileFixture;

TEST_F(PreferencesStoreTest, UnwrittenKeyGivesEachCallersDefault) {
    EXPECT_EQ(prefs()->getIntForKey("never_written", 7), 7);
    // The second default differs so that a read which stored the first one would show up as 7.
    EXPECT_EQ(prefs()->getIntForKey("never_written", -3), -3);
    EXPECT_TRUE(prefs()->getBoolForKey("never_written", true));
    EXPECT_FALSE(prefs()->getBoolForKey("never_written", false));
    EXPECT_FLOAT_EQ(prefs()->getFloatForKey("never_written", 1.5f), 1.5f);
    EXPECT_EQ(prefs()->getStringForKey("never_written", "dflt"), "dflt");
    EXPECT_EQ(prefs()->getSecureStringForKey("never_written", "s"), "s");
}

TEST_F(PreferencesStoreTest, ValuesOfEveryTypeRoundTrip) {
    prefs()->setBoolForKey("b", true);
    prefs()->setIntForKey("i", -2147483647 - 1);
    prefs()->setFloatForKey("f", 0.1f);
    // The text holds a two-byte and a four-byte UTF-8 character. A hex escape swallows the hex
    // digits that follow it, so the letter after the first character must not be one of a to f.
    prefs()->setStringForKey("s", "h\xC3\xA9llo \xF0\x9F\x90\xBB");
    prefs()->setStringForKey("empty", "");
    EXPECT_TRUE(prefs()->getBoolForKey("b", false));
    EXPECT_EQ(prefs()->getIntForKey("i", 0), -2147483647 - 1);
    // The comparison is exact, so the stored form has to keep the full precision of the float.
    EXPECT_EQ(prefs()->getFloatForKey("f", 0.0f), 0.1f);
    EXPECT_EQ(prefs()->getStringForKey("s", ""), "h\xC3\xA9llo \xF0\x9F\x90\xBB");
    // An empty string is a value, not an absence.
    EXPECT_EQ(prefs()->getStringForKey("empty", "dflt"), "");
    // Overwrites replace.
    prefs()->setIntForKey("i", 5);
    EXPECT_EQ(prefs()->getIntForKey("i", 0), 5);
}

TEST_F(PreferencesStoreTest, LongTextReadsJunkAndEmptyAsDefault) {
    // Apart from surrounding spaces the whole text has to be a number: "12x" gives 0, not 12. A
    // number beyond the range of long also gives 0 instead of the nearest limit.
    struct Case {
        const char* text;
        long expected;
    } cases[] = {{"", 0}, {"abc", 0}, {"12x", 0}, {"  42 ", 42}, {"-7", -7}, {"1700000000", 1700000000},
                 {"99999999999999999999999", 0}};
    for (const auto& c : cases) {
        prefs()->setStringForKey("prefs_key_current_stamina_time", c.text);
        EXPECT_EQ(Player::getCurrentStaminaTime(), c.expected) << "text \"" << c.text << "\"";
    }
    Player::setCurrentStaminaTime(1772625600);
    EXPECT_EQ(prefs()->getStringForKey("prefs_key_current_stamina_time", ""), "1772625600");
}

TEST_F(PreferencesStoreTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    const std::string key = "k'); DROP TABLE prefs; --";
    const std::string value = "v' OR '1'='1";
    prefs()->setStringForKey(key.c_str(), value);
    prefs()->setIntForKey("other", 3);
    EXPECT_EQ(prefs()->getStringForKey(key.c_str(), ""), value);
    // Had the key been cut at its quote, the value would be found under "k".
    EXPECT_EQ(prefs()->getStringForKey("k", "none"), "none");
    EXPECT_EQ(prefs()->getIntForKey("other", 0), 3);
}

TEST_F(PreferencesStoreTest, SecretsAreKeptApartFromPlainStringsAndOutOfTheLog) {
    prefs()->setSecureStringForKey("prefs_key_password", "s3cret-pw");
    EXPECT_EQ(prefs()->getSecureStringForKey("prefs_key_password", ""), "s3cret-pw");
    // The plain getter does not hand out a secret.
    EXPECT_EQ(prefs()->getStringForKey("prefs_key_password", "none"), "none");
    for (const auto& line : logLines) EXPECT_EQ(line.find("s3cret-pw"), std::string::npos) << line;
}

TEST_F(PreferencesStoreTest, StoreFileAndDirectoryAreOwnerOnly) {
    prefs()->setSecureStringForKey("prefs_key_password", "pw");
    EXPECT_EQ(modeOf(dataDir), 0700u);
    EXPECT_EQ(modeOf(bridge->getStorePath()), 0600u);
    std::string wal = bridge->getStorePath() + "-wal";
    // SQLite creates the -wal file as needed, so its absence is no failure. When present it can
    // hold the same secrets as the store, so group and others must have no access.
    if (::access(wal.c_str(), F_OK) == 0) {
        EXPECT_EQ(modeOf(wal) & 077, 0u);
    }
}

TEST_F(PreferencesStoreTest, AnExistingWideDirectoryIsNarrowed) {
    std::string dir = root + "/wide";
    ASSERT_EQ(::mkdir(dir.c_str(), 0777), 0);
    ::chmod(dir.c_str(), 0777);
    DesktopBridge::Settings s;
    s.dataDir = dir;
    auto other = DesktopBridge::create(s);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(modeOf(dir), 0700u);
}

TEST_F(PreferencesStoreTest, StoreRunsInWalModeWithOneRowPerKey) {
    prefs()->setIntForKey("a", 1);
    prefs()->setIntForKey("a", 2);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(bridge->getStorePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    // The column text belongs to the statement, so it is compared before this call. Both
    // statements must be finalized for sqlite3_close to succeed.
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs WHERE key = 'a'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PreferencesStoreTest, ReopenedStoreReadsWhatWasWritten) {
    prefs()->setIntForKey("prefs_key_money", 1234);
    prefs()->setStringForKey("prefs_key_user_name", "Ann");
    openStore();
    EXPECT_EQ(prefs()->getIntForKey("prefs_key_money", 0), 1234);
    EXPECT_EQ(prefs()->getStringForKey("prefs_key_user_name", ""), "Ann");
}

TEST_F(PreferencesStoreTest, AProcessKilledRightAfterAWriteLosesNothing) {
    std::string path = bridge->getStorePath();
    // Release the parent's handle so the child is the only writer, as a separate program run would be.
    PlatformBridge::install(nullptr);
    // An SQLite connection must not be carried across fork, so it is released before the child is
    // created.
    bridge.reset();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child ends by _exit or a signal, so it does not run on into the rest of the parent's
    // test. Codes 2 and 3 tell a failed open from a failed kill.
    if (child == 0) {
        DesktopBridge::Settings s;
        s.dataDir = dataDir;
        auto b = DesktopBridge::create(s);
        if (!b) _exit(2);
        PlatformBridge::install(b);
        Preferences::sharedPreferences()->setIntForKey("prefs_key_crystal", 77);
        Preferences::sharedPreferences()->setStringForKey("prefs_key_user_id", "u-1");
        ::raise(SIGKILL);  // no destructors, no checkpoint, no close
        _exit(3);
    }
    int status = 0;
    // Waiting ensures that the child is gone before the store is reopened, and the signal check
    // below rejects a child that exited before writing.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    openStore();
    EXPECT_EQ(prefs()->getIntForKey("prefs_key_crystal", 0), 77);
    EXPECT_EQ(prefs()->getStringForKey("prefs_key_user_id", ""), "u-1");
}

TEST_F(PreferencesStoreTest, AnUnusableDataDirectoryGivesNoBridge) {
    std::string file = root + "/plainfile";
    // Opening for writing creates the file. With a regular file as its parent the directory cannot
    // be created even by root, which a test based on permissions could not ensure.
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    DesktopBridge::Settings s;
    s.dataDir = file + "/sub";
    EXPECT_EQ(DesktopBridge::create(s), nullptr);
    // The log line says why, in the system's words.
    EXPECT_TRUE(logged("DesktopBridge: cannot use the data directory " + file + "/sub: Not a directory"));
}

TEST_F(PreferencesStoreTest, WithoutAnInstalledPlatformReadsGiveDefaultsAndWritesAreDropped) {
    PlatformBridge::install(nullptr);
    prefs()->setIntForKey("x", 5);
    // The fixture still holds the bridge, but uninstalling it is enough for the write to be
    // dropped: the default 9 comes back, not 5.
    EXPECT_EQ(prefs()->getIntForKey("x", 9), 9);
    EXPECT_EQ(prefs()->getStringForKey("x", "d"), "d");
}

TEST_F(PreferencesStoreTest, ACorruptStoreFileIsReportedAndLeftAsItWas) {
    std::string dir = root + "/corrupt";
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    std::string file = dir + "/preferences.sqlite";
    // The content must not be empty, because SQLite takes an empty file for a new database; these
    // 4096 bytes lack its header and are rejected.
    const std::string junk(4096, 'x');
    {
        FILE* f = fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fwrite(junk.data(), 1, junk.size(), f);
        fclose(f);
    }
    DesktopBridge::Settings s;
    s.dataDir = dir;
    EXPECT_EQ(DesktopBridge::create(s), nullptr);
    EXPECT_TRUE(logged("SqliteKeyValueStore:"));
    std::ifstream in(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, junk);  // nothing overwritten: the player's data can still be rescued
}
