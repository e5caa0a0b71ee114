// The game's start-up on the desktop: what runs before the application (the player's store, the crash reporter,
// the seed, the server), the profile kept across a restart of the program, a damaged store, and the menu's buttons.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/UIScene.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/FriendsRankLayer.h"
#include "Classes/UI/GamePropsLayer.h"
#include "Classes/UI/GuideBaseLayer.h"
#include "Classes/UI/LoginLayer.h"
#include "Classes/UI/PropsDialogLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/UI/UIMainLayerTop.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/FileUtils.h"
#include "framework/Bridge/PlatformBridge.h"
#include "platform/desktop/app/DesktopGame.h"
#include "platform/desktop/app/DesktopRunner.h"
#include "platform/desktop/bridge/DesktopBridge.h"
#include "server/GameServer.h"
#include "support/AppFixture.h"
#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

std::string tempDir(const std::string& what) { return testsupport::freshTempDir(what); }

// Binary mode keeps the bytes as they are, so the result can be compared exactly with what was
// written. A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program with arguments; the exit code and what it printed.
int runProgram(const std::string& args, std::string& output) {
    // Standard error is joined to standard output, so a message is found whichever of the two
    // streams the program writes it to.
    return testsupport::runCommand(std::string(BUBBLE_PROGRAM) + " " + args + " 2>&1", output);
}

// Restores the process-wide state the start-up changes.
class DesktopGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The sink holds a pointer to this test object, so it must be taken out again in TearDown
        // before the object is destroyed. The collected lines serve as the message when a run
        // fails.
        engine::setLogSink([this](const std::string& line) { logs += line + "\n"; });
        savedUrls[0] = CmdSender::ONLINE_SERVER_URL;
        savedUrls[1] = CmdSender::IP_ONLINE_SERVER_URL;
        savedUrls[2] = CmdSender::USED_SERVER_URL.get();
    }
    void TearDown() override {
        CmdSender::ONLINE_SERVER_URL = savedUrls[0];
        CmdSender::IP_ONLINE_SERVER_URL = savedUrls[1];
        CmdSender::USED_SERVER_URL.set(savedUrls[2]);
        engine::CrashReporter::uninstall();
        // The bridge is removed before the player's memory is reset, so that values this test left
        // in the shared Player do not reach the next one.
        PlatformBridge::install(nullptr);
        Player::getInstance()->resetMemory();
        engine::Clock::install(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    std::string logs;
    // In order: the primary address, the fallback and the one in use. The last sits behind get and
    // set, unlike the two plain strings.
    std::string savedUrls[3];
};

}  // namespace

TEST(DesktopServerUrlTest, ServerUrlBecomesTheCommandChannelsEndpoint) {
    struct Case { const char* url; const char* endpoint; };
    // A missing port becomes 48083, and a missing path or a lone slash becomes /bubble/index.php,
    // while a longer path is kept. Colons inside the brackets of an IPv6 host do not count as the
    // start of a port. An empty endpoint means the address was refused: no scheme, no host, a port
    // that is not a number, or a user name.
    const Case cases[] = {
        {"http://127.0.0.1:48083", "http://127.0.0.1:48083/bubble/index.php"},
        {"http://127.0.0.1:9000/", "http://127.0.0.1:9000/bubble/index.php"},
        {"https://game.example.org", "https://game.example.org:48083/bubble/index.php"},
        {"http://localhost:8080/other/index.php", "http://localhost:8080/other/index.php"},
        {"http://[::1]:7000", "http://[::1]:7000/bubble/index.php"},
        {"http://[::1]", "http://[::1]:48083/bubble/index.php"},
        {"http://", ""},
        {"http://:80", ""},
        {"http://host:12ab", ""},
        {"http://user@host", ""},
        {"host:48083", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopGame::endpointForServerUrl(c.url), c.endpoint) << c.url;
}

TEST_F(DesktopGameTest, PrepareOpensTheStoreAndAppliesSeedAndServer) {
    const std::string dir = tempDir("prepare");
    // The writable path has to be set before prepare runs, because the store is opened in that
    // directory, as the check of the store's path shows.
    engine::FileUtils::getInstance()->setWritablePath(dir + "/");
    DesktopOptions o;
    o.hasSeed = true;
    o.seed = 4242;
    o.server = "http://127.0.0.1:9";
    std::string error;
    ASSERT_TRUE(DesktopGame::prepare(o, error)) << error;
    auto bridge = std::dynamic_pointer_cast<DesktopBridge>(PlatformBridge::current());
    ASSERT_NE(bridge, nullptr) << "the desktop bridge stands in for the Java side";
    EXPECT_EQ(bridge->getStorePath(), dir + "/preferences.sqlite");
    EXPECT_TRUE(fs::is_regular_file(bridge->getStorePath()));
    EXPECT_TRUE(engine::CrashReporter::isInstalled());
    // One seed from the command line goes to all three random streams.
    EXPECT_EQ(RandomManager::onLinePopSeed, 4242);
    EXPECT_EQ(RandomManager::throwUpPopSeed, 4242);
    EXPECT_EQ(RandomManager::globalSeed, 4242);
    EXPECT_EQ(CmdSender::USED_SERVER_URL.get(), "http://127.0.0.1:9/bubble/index.php");
    EXPECT_EQ(CmdSender::IP_ONLINE_SERVER_URL, "http://127.0.0.1:9/bubble/index.php") << "no fallback elsewhere";

    // The same seed gives the same bubbles.
    const int first = RandomManager::getThrowUpPopByTime(90000);
    // The streams are moved to other seeds in between, so the equal value below must come from the
    // second prepare seeding them again. It also shows that prepare can run twice in one process.
    RandomManager::initRandomWithSeeds(1, 1, 1);
    ASSERT_TRUE(DesktopGame::prepare(o, error)) << error;
    EXPECT_EQ(RandomManager::getThrowUpPopByTime(90000), first);

    // The address has a port but an empty host, so prepare must fail and say why instead of going
    // on with the server set before.
    o.server = "http://:1";
    EXPECT_FALSE(DesktopGame::prepare(o, error));
    EXPECT_NE(error.find("names no host"), std::string::npos) << error;
    fs::remove_all(dir);
}

TEST_F(DesktopGameTest, TheProfileSurvivesARestartOfTheProgram) {
    const std::string dir = tempDir("restart");
    DesktopOptions o;
    o.headless = true;
    o.frames = 20;
    o.dataDir = dir;
    o.assets = BUBBLE_RESOURCES_DIR;
    // The factory refers to the options instead of copying them, so they have to live until the
    // second run is over; both runs then share the same data directory.
    auto factory = [&o](engine::GLView* view) { return DesktopGame::makeApplication(o, view); };

    ASSERT_EQ(runDesktop(o, "bubble", factory), 0) << logs;
    // What a round's end or a settings screen writes, through the store the program opened.
    Player::getInstance()->setHighestScore(4321);
    Player::getInstance()->setMusicEnabled(false);
    const std::string storePath = dir + "/preferences.sqlite";
    ASSERT_TRUE(fs::is_regular_file(storePath));

    // The program ends: the store closes and nothing stays in memory.
    PlatformBridge::install(nullptr);
    // The Player object lives as long as the test process, so its remembered values must be
    // dropped to imitate a restart. The 0 read next shows that they are gone, and the 4321 after
    // the second run can then come from the file alone.
    Player::getInstance()->resetMemory();
    EXPECT_EQ(Player::getInstance()->getHighestScore(), 0u) << "no store: the fallback";

    ASSERT_EQ(runDesktop(o, "bubble", factory), 0) << logs;
    EXPECT_EQ(Player::getInstance()->getHighestScore(), 4321u);
    EXPECT_FALSE(Player::getInstance()->getMusicEnabled());
    fs::remove_all(dir);
}

TEST(DesktopProgramTest, ADamagedStoreStopsTheProgramAndIsKept) {
    const std::string dir = tempDir("damaged");
    // The program has not run yet, and opening a file for writing does not create its directory.
    fs::create_directories(dir);
    const std::string store = dir + "/preferences.sqlite";
    // An SQLite database begins with a fixed header text, which a block of x characters lacks, so
    // opening it as a store has to fail.
    const std::string garbage(8192, 'x');
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the program is started.
    std::ofstream(store, std::ios::binary) << garbage;

    std::string output;
    const std::string common = " --assets " + std::string(BUBBLE_RESOURCES_DIR) + " --data-dir " + dir;
    EXPECT_EQ(runProgram("--headless --frames 5" + common, output), 1) << output;
    EXPECT_NE(output.find("cannot open the player's data in " + dir), std::string::npos) << output;
    EXPECT_NE(output.find("Nothing was deleted"), std::string::npos) << output;
    EXPECT_EQ(readFile(store), garbage) << "the damaged file is left for the player to rescue";
    // The board scene opens the same store and must refuse it too. The file is compared again
    // because this second run had its own chance to overwrite it.
    EXPECT_EQ(runProgram("--board-dev --headless --frames 5" + common, output), 1) << output;
    EXPECT_EQ(readFile(store), garbage);

    // The showcase needs no player data; a fresh directory starts a new profile.
    EXPECT_EQ(runProgram("--showcase --headless --frames 5" + common, output), 0) << output;
    // This directory does not exist yet, so the program has to create it along with the store. It
    // lies inside the test's directory and is removed with it.
    const std::string fresh = dir + "/fresh";
    EXPECT_EQ(runProgram("--headless --frames 5 --assets " + std::string(BUBBLE_RESOURCES_DIR) + " --data-dir " +
                             fresh,
                         output),
              0)
        << output;
    EXPECT_TRUE(fs::is_regular_file(fresh + "/preferences.sqlite"));
    EXPECT_NE(output.find("bubble: ran 5 frames headless"), std::string::npos) << output;
    fs::remove_all(dir);
}

TEST(DesktopProgramTest, ExitCodesOfTheCommandLine) {
    struct Case { const char* args; int code; const char* mentions; };
    // The code 2 stands for a command line that was refused, as opposed to 1 for the store that
    // could not be opened in the test above. The third field is a piece of the output that must
    // name the cause, so a refusal for some other reason does not pass.
    const Case cases[] = {
        {"--help", 0, "--board-dev"},
        {"--board-dev --showcase", 2, "give only one"},
        {"--seed banana", 2, "--seed"},
        {"--server ftp://x", 2, "not an http"},
        {"--nonsense", 2, "unknown option"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(runProgram(c.args, output), c.code) << c.args << ": " << output;
        EXPECT_NE(output.find(c.mentions), std::string::npos) << c.args << ": " << output;
    }
}

TEST(DesktopProgramTest, TheBoardSceneFiresItsDebugShots) {
    const std::string dir = tempDir("shots");
    std::string output;
    // The 400 frames leave time for both shots, and the absence of a third one shows that the
    // count given with --shots is kept as a limit.
    EXPECT_EQ(runProgram("--board-dev --shots 2 --seed 5 --headless --frames 400 --assets " +
                             std::string(BUBBLE_RESOURCES_DIR) + " --data-dir " + dir,
                         output),
              0)
        << output;
    EXPECT_NE(output.find("random streams seeded with 5"), std::string::npos) << output;
    EXPECT_NE(output.find("board development scene"), std::string::npos) << output;
    EXPECT_NE(output.find("bubble: board shot 1 at"), std::string::npos) << output;
    EXPECT_NE(output.find("bubble: board shot 2 at"), std::string::npos) << output;
    EXPECT_EQ(output.find("bubble: board shot 3 at"), std::string::npos) << output;
    fs::remove_all(dir);
}

// The menu's main screen, reached by a guest on the game's own launch sequence with the generated assets.
class DesktopMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({BUBBLE_RESOURCES_DIR});
        dataDir = tempDir("menu");
        engine::FileUtils::getInstance()->setWritablePath(dataDir + "/");
        // The store, the search paths and the first-start flags are all in place before the
        // application launches, so it finds a new player's state and not what an earlier test left
        // behind.
        ASSERT_TRUE(DesktopBridge::installForDataDir(dataDir));
        SoundPlayer::resetState();
        GameStatus::s_ShowCover = true;
        Player::getInstance()->setGameStatus(GameStatus::STATUS_NONE);
        savedPrimary = CmdSender::ONLINE_SERVER_URL;
        savedFallback = CmdSender::IP_ONLINE_SERVER_URL;
        server = std::make_unique<GameServer>();
        // Port 0 lets the system choose a free port, so the test does not collide with another
        // server on the machine; the chosen number goes into the endpoint below.
        const int port = server->start(0);
        ASSERT_GT(port, 0) << server->lastError();
        delegate = std::make_unique<AppDelegate>();
        ASSERT_TRUE(delegate->applicationDidFinishLaunching());
        // The endpoint is set before the first frame is stepped and before the guest button is
        // tapped, so the login goes to the server started here.
        ASSERT_TRUE(CmdSender::setServerEndpoint("127.0.0.1:" + std::to_string(port) + "/bubble/index.php"));
        // A first start: the login screen's guest button registers and logs in, then the menu scene runs.
        app.step(3);
        LoginLayer* login = nullptr;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (!login) login = dynamic_cast<LoginLayer*>(child);
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(login->getGuestButton()->isVisible());
        app.tap(centreOf(login->getGuestButton()));
        // Each turn waits for the network worker and then steps a frame in which its answer can
        // take effect. The loop ends as soon as the menu scene runs, and the limit of 600 turns a
        // login that never finishes into a failure instead of a hang.
        for (int i = 0; i < 600 && !running<UIScene>(); ++i) {
            CmdSender::getInstance()->joinWorkers();
            app.step();
        }
        // The application's log is gathered beforehand so that a failed login shows what happened
        // on the way.
        std::string log;
        for (const std::string& line : app.logs()) log += line + "\n";
        ASSERT_NE(running<UIScene>(), nullptr) << "the guest reaches the menu\n" << log;
        // The main screen asks for the ranking: every exchange is answered before the next frame.
        for (int i = 0; i < 30; ++i) {
            CmdSender::getInstance()->joinWorkers();
            app.step();
        }
    }
    void TearDown() override {
        // The kept connection goes with the worker, so the server's stop does not wait for it to idle out.
        CmdSender::getInstance()->stopWorker();
        delegate.reset();
        server.reset();
        // Put back once the worker has stopped and the local server is gone, so later tests find
        // the addresses they would have had without this fixture.
        CmdSender::setServerEndpoints(savedPrimary, savedFallback);
        engine::Director::getInstance()->reset();
        PlatformBridge::install(nullptr);
        Player::getInstance()->resetMemory();
        // The directory goes last, after the bridge that was installed for it has been taken out.
        fs::remove_all(dataDir);
    }
    template <class T>
    T* running() {
        // Gives null while some other scene is running, so it serves both as the condition of the
        // waiting loop and as a check of the scene's type.
        return dynamic_cast<T*>(engine::Director::getInstance()->getRunningScene());
    }
    engine::Point centreOf(engine::Node* node) {
        // The centre is worked out in the node's own coordinates, (50, 20) for a node of 100x40,
        // and then converted through its parents, because taps are given in world coordinates.
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
    }

    // Declared first, so it is built before the other members and destroyed after them.
    testsupport::HeadlessApp app;
    std::string dataDir;
    std::unique_ptr<GameServer> server;
    std::string savedPrimary;
    std::string savedFallback;
    std::unique_ptr<AppDelegate> delegate;
};

// A new player's main screen is the weekly ranking with the enter-game guide around its start button.
TEST_F(DesktopMenuTest, TheGuidedStartLeadsThroughThePreRoundScreenToANormalRound) {
    ASSERT_NE(running<UIScene>(), nullptr);
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    ASSERT_NE(root, nullptr);
    auto* ranking = dynamic_cast<FriendsRankLayer*>(root->getCurrentLayer());
    ASSERT_NE(ranking, nullptr) << "the main screen";
    EXPECT_EQ(root->getFirstScreenId(), GameStatus::SCREEN_FRIENDS_RANK);
    GuideBaseLayer* guide = ranking->getActiveGuide();
    ASSERT_NE(guide, nullptr) << "a new player is shown the way to the first round";
    // The guide lies over the ranking, but its hole is at the start button, so this tap passes
    // through and also ends the guide.
    app.tap(centreOf(ranking->getStartButton()));
    app.step(30);
    auto* props = dynamic_cast<GamePropsLayer*>(root->getCurrentLayer());
    ASSERT_NE(props, nullptr) << "the guide's hole is the start button: the pre-round screen";
    EXPECT_EQ(ranking->getActiveGuide(), nullptr);
    // Recorded audio calls are cleared here, so a stop of the music found at the end must belong
    // to the way into the round and not to the login or the menu.
    app.audio()->clearCalls();
    // The pre-round screen's own guide: its first two steps choose magic and power bubbles for free, the third's
    // hole is the start button; with both chosen no rare booster is offered.
    for (int step = 1; step <= 3; ++step) {
        // The guide is looked up anew for each step instead of keeping a pointer from the step
        // before. If several are in the scene, the last child wins.
        GuideBaseLayer* next = nullptr;
        for (engine::Node* n : app.director()->getRunningScene()->getChildren())
            if (auto* g = dynamic_cast<GuideBaseLayer*>(n)) next = g;
        ASSERT_NE(next, nullptr) << "pre-round guide step " << step;
        app.tap(centreOf(next->getHoleButton()));
        app.step(2);
    }
    for (engine::Node* n : app.director()->getRunningScene()->getChildren())
        EXPECT_EQ(dynamic_cast<PropsDialogLayer*>(n), nullptr) << "no rare offer";
    // The round's scene does not run at once, so more than three seconds of frames are stepped
    // before it is looked up.
    app.stepSeconds(3.2f);
    GameScene* round = running<GameScene>();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getMode(), 0);
    EXPECT_EQ(UIBackgroundLayer::peekInstance(), nullptr) << "the menu root died with its scene";
    EXPECT_EQ(Player::getInstance()->getRecHoney(), 4u) << "the round cost a heart";
    bool stopped = false;
    // A search from the end limited to position 0 tests for a prefix, so the call matches whatever
    // arguments are recorded after its name.
    for (const std::string& call : app.audio()->getCalls())
        if (call.rfind("stopBackgroundMusic", 0) == 0) stopped = true;
    EXPECT_TRUE(stopped);
}

// While the guide shows only its hole reacts, and only to a whole tap: the buttons around it, the top bar and the
// back key do nothing.
TEST_F(DesktopMenuTest, TheEnterGameGuideLetsOnlyItsHoleThrough) {
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    ASSERT_NE(root, nullptr);
    auto* ranking = dynamic_cast<FriendsRankLayer*>(root->getCurrentLayer());
    ASSERT_NE(ranking, nullptr);
    ASSERT_NE(ranking->getActiveGuide(), nullptr);
    app.tap(centreOf(ranking->getAddFriendButton()));
    app.tap(centreOf(root->getTopBar()->getSettingButton()));
    // The back key reports that it was handled although nothing opens or closes: the guide's
    // screen takes it and it goes no further.
    EXPECT_TRUE(app.keyBack());
    // The same 30 frames are enough for the pre-round screen to open in the test above, so a
    // screen opened by one of these inputs would have shown by now.
    app.step(30);
    EXPECT_EQ(root->getCurrentLayer(), ranking) << "nothing opened";
    // A touch that leaves the hole before it is lifted does nothing either.
    app.touchDown(centreOf(ranking->getStartButton()));
    // The finger goes down inside the hole but slides to the corner and is lifted there, so the
    // tap is never completed. The start button must not react to the press alone.
    app.touchMove(engine::Point(20, 20));
    app.touchUp(engine::Point(20, 20));
    app.step(30);
    EXPECT_EQ(root->getCurrentLayer(), ranking);
    ASSERT_NE(ranking->getActiveGuide(), nullptr) << "the guide waits for its tap";
    EXPECT_EQ(Player::getInstance()->getShouldShowGuideMark(), 0) << "the first round's lessons are still to come";
}
