// The round's end screens shown on their own by the program (`--screen NAME`): each shows its made-up round, and
// the made-up profile never reaches the player's stored one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Player/PlayerKeys.h"
#include "platform/desktop/bridge/SqliteKeyValueStore.h"
#include "support/ProgramRun.h"

namespace {

TEST(RoundEndScreensTest, EachScreenShowsItsRoundAndTheStoredProfileIsUntouched) {
    const std::string dir = testsupport::freshTempDir("round-end-screens");
    const std::string data = dir + "/data";
    struct Case {
        const char* screen;
        int frames;
        std::vector<const char*> texts;
    };
    // The made-up round: 49500 points, level 12 to 13 (6 % bonus), 118 coins tripled by the random item and
    // doubled by the coin discount, a highest combo of 14.
    const Case cases[] = {
        {"revival", 420, {"Weekly best", "12500", "This round", "11480", "1500"}},
        {"result", 120, {"52470", "Best", "420", "354", "708", "+2970(6%)", "COIN +236(200%)"}},
        {"levelup", 120, {"13", "Level bonus", "+6%", "Reward", "2000"}},
        {"newbest", 120, {"52470", "Close"}},
    };
    for (const Case& c : cases) {
        std::string output;
        const std::string command = std::string(BUBBLE_PROGRAM) + " --screen " + c.screen +
                                    " --headless --dump --seed 3 --frames " + std::to_string(c.frames) +
                                    " --assets " + BUBBLE_RESOURCES_DIR + " --data-dir " + data + " 2>&1";
        ASSERT_EQ(testsupport::runCommand(command, output), 0) << c.screen << "\n" << output;
        for (const char* text : c.texts)
            EXPECT_NE(output.find("\"" + std::string(text) + "\""), std::string::npos)
                << c.screen << " shows no label \"" << text << "\"\n" << output;
    }
    auto store = SqliteKeyValueStore::open(data + "/preferences.sqlite");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->read(PlayerKeys::HIGHEST_SCORE).has_value()) << "the made-up best stayed in memory";
    EXPECT_FALSE(store->read(PlayerKeys::WEEKLY_HIGHEST_SCORE).has_value());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
