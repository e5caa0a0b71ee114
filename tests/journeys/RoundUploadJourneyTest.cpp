// A whole round played against the reference server: the results reach the server; with no server the round still
// ends and says its upload failed; an upload lost on the way keeps the game-over picture until its retry gets
// through, then the result screen follows.
#include "support/Journey.h"

namespace {

using testsupport::JourneyRun;
using testsupport::JourneyTest;

// The network dialog's button (614 x 1024 design pixels).
constexpr const char* kDialogButton = "tap 307 381\n";

using testsupport::occurrences;

TEST_F(JourneyTest, AnAutoplayRoundIsUploadedToTheServer) {
    const JourneyRun run = runBubble("--headless --autoplay --rounds 1");
    ASSERT_EQ(run.exitCode, 0) << run.output << "\nserver log:\n" << server.readLog();
    EXPECT_TRUE(run.shows("round 1: seed 7")) << run.output;
    EXPECT_TRUE(run.shows(" upload ok")) << run.output;
    std::string requests;
    ASSERT_EQ(server.request("/_test/requests", nullptr, requests), 200);
    EXPECT_NE(requests.find("uploadPlayerInfo"), std::string::npos) << "the server saw the results";
}

TEST_F(JourneyTest, WithoutAServerTheRoundStillEndsAndItsUploadFails) {
    server.stop();
    const JourneyRun run = runBubble("--headless --autoplay --rounds 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.shows("did not log this profile in")) << run.output;
    EXPECT_TRUE(run.shows(" upload failed")) << run.output;
    EXPECT_TRUE(run.shows("summary: 1 rounds")) << run.output;
}

TEST_F(JourneyTest, WithoutAServerARevivalThatCannotBePaidIsRefusedAndTheRoundsGoOn) {
    // Round 2 beats 80 % of round 1's best and is offered the revival; offline its payment always fails. A frame
    // limit ends a run that would take the offer again and again.
    server.stop();
    const JourneyRun run = runBubble("--headless --autoplay --rounds 2 --seed 9 --boosters 0,5,6,9 --revive --frames 200000");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.shows("summary: 2 rounds")) << run.output;
}

TEST_F(JourneyTest, AnUploadLostOnTheWayKeepsTheGameOverPictureUntilItsRetryGetsThrough) {
    // The upload's batch finds its connection closed without an answer, and so does libcurl's own second try on
    // a fresh connection: a transport failure. The login before it is answered as usual.
    const std::string lost = R"({"close":true,"when":"uploadPlayerInfo"})";
    std::string answer;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(server.post("/_test/enqueue", lost, answer), 200) << answer;
    // Nobody shoots: the board fills by itself and the round is lost.
    const JourneyRun run = runScript(std::string("wait 240\n"
                                                 "expect Retry\n"
                                                 "dump\n"
                                                 "wait 5\n"
                                                 "dump\n") +
                                         kDialogButton +
                                         "wait 3\n"
                                         "expect Best\n"
                                         "dump\n",
                                     "--round --guide-mark 1");
    ASSERT_EQ(run.exitCode, 0) << run.output << "\nserver log:\n" << server.readLog();
    EXPECT_TRUE(run.shows("Server returned nothing")) << run.output;
    for (int line : {3, 5}) {
        const std::string tree = run.dumpAt(line);
        EXPECT_NE(tree.find("\"G2_gameover.png\""), std::string::npos) << "line " << line << ":\n" << tree;
        EXPECT_NE(tree.find("GameScene"), std::string::npos) << "still the round, line " << line;
        EXPECT_EQ(tree.find("ShowScoreLayer"), std::string::npos) << "no result screen yet, line " << line;
    }
    const std::string after = run.dumpAt(9);
    EXPECT_NE(after.find("ShowScoreLayer"), std::string::npos) << after;
    EXPECT_TRUE(run.shows("============================Update Record to Server !")) << run.output;
    std::string requests;
    ASSERT_EQ(server.request("/_test/requests", nullptr, requests), 200);
    EXPECT_EQ(occurrences(requests, "uploadPlayerInfo"), 3) << "two lost tries and the retry";
}

}  // namespace
