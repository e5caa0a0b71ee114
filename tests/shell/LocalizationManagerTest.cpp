/*
 * Checks how the localization manager loads its texts from Resources.en/strings.xml and how it
 * maps a device language to a type number. Each test gets its own temporary directory as the only
 * search path and captures the log lines. There is no explicit load: the first lookup triggers it,
 * so a test writes its file before it asks for a text. The manager is a singleton and is reset
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/Localization/LocalizationManager.h"

namespace {

class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The sink captures this fixture, so TearDown has to take it out before the fixture is
        // destroyed.
        engine::setLogSink([this](const std::string& l) { logLines.push_back(l); });
        // The test's name in the directory keeps the tests of one run from finding each other's
        // strings.xml.
        root = std::filesystem::temp_directory_path() /
               ("shell_strings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Resources.en");
        engine::FileUtils::getInstance()->setSearchPaths({root.string()});
        LocalizationManager::getInstance()->reset();
    }
    void TearDown() override {
        LocalizationManager::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        std::filesystem::remove_all(root);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }
    void writeStrings(const std::string& xml) {
        std::ofstream(root / "Resources.en" / "strings.xml") << xml;
    }
    std::filesystem::path root;
    std::vector<std::string> logLines;
};

TEST_F(LocalizationManagerTest, TopLevelElementsAreKeysAndTheFirstValueWins) {
    // The elements stand side by side without a common root element, and that has to be accepted.
    // An empty element, in either spelling, is a present text of length zero, while an unknown key
    // gives null; callers can tell the two apart.
    writeStrings(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<popup35>Log in with your existing account?</popup35>\n"
        "<button24>OK</button24>\n"
        "<popup35>second value</popup35>\n"
        "<no_gift></no_gift>\n"
        "<network_retry/>\n"
        "<title04>Caf\xc3\xa9 &amp; friends</title04>\n");
    LocalizationManager* lm = LocalizationManager::getInstance();
    ASSERT_STREQ("Log in with your existing account?", lm->getLocalizedString("popup35"));
    EXPECT_STREQ("OK", lm->getLocalizedString("button24"));
    EXPECT_STREQ("", lm->getLocalizedString("no_gift"));
    EXPECT_STREQ("", lm->getLocalizedString("network_retry"));
    EXPECT_STREQ("Caf\xc3\xa9 & friends", lm->getLocalizedString("title04"));
    EXPECT_EQ(nullptr, lm->getLocalizedString("popup99"));
    EXPECT_TRUE(lm->isLoaded());
}

TEST_F(LocalizationManagerTest, BrokenOrMissingFileLeavesTextsAbsentAndIsRetried) {
    LocalizationManager* lm = LocalizationManager::getInstance();
    EXPECT_EQ(nullptr, lm->getLocalizedString("button24"));
    EXPECT_FALSE(lm->isLoaded());

    // button24 is complete and comes before the unclosed element, yet its lookup must still give
    // null: nothing is kept from a file that fails to parse.
    writeStrings("<button24>OK</button24><popup35>unclosed");
    // The lookup before this one had no file at all; clearing the log makes sure the lines checked
    // below come from the parse failure.
    logLines.clear();
    EXPECT_EQ(nullptr, lm->getLocalizedString("button24"));
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(std::string::npos, logLines.back().find("OpenXMLError:"));
    EXPECT_NE(std::string::npos, logLines.back().find("Resources.en/strings.xml"));

    writeStrings("<button24>OK</button24>");
    EXPECT_STREQ("OK", lm->getLocalizedString("button24")) << "a failed load is retried on the next lookup";
}

TEST_F(LocalizationManagerTest, LocalizationTypeFromTheDeviceLanguage) {
    LocalizationManager* lm = LocalizationManager::getInstance();
    const std::pair<const char*, int> cases[] = {{"zh", 2}, {"zh_CN", 2}, {"ko", 1}, {"ko_KR", 1}, {"en", 0},
                                                 {"", 0}, {"ja", 0}};
    // Only the language part decides: "zh" and "zh_CN" both give 2, "ko" and "ko_KR" both give 1.
    // Others, the empty string included, fall back to 0.
    for (const auto& [language, type] : cases) {
        lm->setDeviceLanguage(language);
        EXPECT_EQ(type, lm->getLocalizationType()) << language;
    }
    lm->setDeviceLanguage("en");
}

}  // namespace
