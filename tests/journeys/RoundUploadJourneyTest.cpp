// A whole round played by the autoplay player against the reference server: the results reach the server; with no
// server the round still ends and says its upload failed.
#include "support/Journey.h"

namespace {

using testsupport::JourneyRun;
using testsupport::JourneyTest;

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

}  // namespace
