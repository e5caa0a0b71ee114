// The command line of `bubble`: every flag, its errors and defaults.
#include <gtest/gtest.h>

#include "platform/desktop/app/DesktopOptions.h"

namespace {

// Wraps parseDesktopOptions for the tests: the options come back by value even when the command
// line is rejected, and *error is overwritten on each call, so one string can serve several calls
// in a test. With error left null the outcome is dropped and only the returned options can be
// checked.
DesktopOptions parse(std::vector<std::string> args, std::string* error = nullptr) {
    DesktopOptions o;
    std::string e;
    bool ok = parseDesktopOptions(args, o, e);
    // Success is reported as an empty string, so the tests see a rejected command line only
    // through the text of its message.
    if (error) *error = ok ? "" : e;
    return o;
}

}  // namespace

// Values are accepted in both spellings, as the next argument (--frames 120) and after an equals
// sign (--frames=5).
TEST(DesktopOptionsTest, ParsesEveryFlag) {
    std::string error;
    DesktopOptions o = parse({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/d", "--server",
                              "http://127.0.0.1:48083", "--size", "1080x2340", "--assets", "/tmp/res", "--software"},
                             &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.server, "http://127.0.0.1:48083");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2340);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.assets, "/tmp/res");
    EXPECT_TRUE(o.software);

    // o is replaced as a whole, so nothing from the first command line carries over. --screenshot
    // has to be tried on a line of its own because it cannot be combined with the --headless used
    // above.
    o = parse({"--screenshot=out.png", "--frames=5", "--size=720x1280"}, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.width, 720);
}

TEST(DesktopOptionsTest, TheStandInsAreChosenOnTheCommandLine) {
    std::string error;
    DesktopOptions o = parse({}, &error);
    EXPECT_EQ(o.facebookUser, "");
    EXPECT_EQ(o.storeOutcome, "");
    // Not given is -1 and not 0, because 0 is an amount the flag accepts, as the next command line
    // shows.
    EXPECT_EQ(o.offerWallAmount, -1);
    o = parse({"--facebook", "cancel", "--store", "fail", "--offer-wall", "0"}, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.facebookUser, "cancel");
    EXPECT_EQ(o.storeOutcome, "fail");
    EXPECT_EQ(o.offerWallAmount, 0);
    // Each inner list is a whole command line. The empty --facebook name and the amount -1 must be
    // refused because those values already mean that the flag was not given; the last entry lacks
    // its value altogether.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--store", "maybe"}, {"--offer-wall", "-1"}, {"--facebook", ""}, {"--offer-wall"}}) {
        parse(bad, &error);
        // The message has to name the flag at fault. If the line were accepted, error would be
        // empty and the search would fail too.
        EXPECT_NE(error.find(bad[0]), std::string::npos) << bad[0] << ": " << error;
    }
}

TEST(DesktopOptionsTest, GoldRushGuideMarkAndScreenOptions) {
    std::string error;
    DesktopOptions o = parse({}, &error);
    EXPECT_FALSE(o.goldRush);
    EXPECT_EQ(o.guideMark, -2) << "the profile's mark is kept";
    o = parse({"--gold-rush", "--guide-mark", "0"}, &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(o.goldRush);
    // --round was not on the command line; --gold-rush has to switch it on by itself. The same
    // goes for --screen below.
    EXPECT_TRUE(o.round) << "a gold rush is a round";
    EXPECT_EQ(o.guideMark, 0);
    for (const char* screen : {"wheel", "invitation", "revival", "result", "levelup", "newbest"}) {
        o = parse({"--screen", screen}, &error);
        EXPECT_EQ(o.screen, screen);
        EXPECT_TRUE(o.round) << screen;
    }
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--screen", "shop"}, {"--screen"}, {"--guide-mark", "2"}, {"--gold-rush=1"}}) {
        parse(bad, &error);
        // Cuts the argument at the equals sign to get the bare flag: "--gold-rush=1" becomes
        // "--gold-rush". Without an equals sign find returns npos and substr keeps the whole
        // string.
        EXPECT_NE(error.find(bad[0].substr(0, bad[0].find('='))), std::string::npos) << bad[0] << ": " << error;
    }
}

TEST(DesktopOptionsTest, DefaultsAreAPlainWindowOfTheDesignSize) {
    std::string error;
    DesktopOptions o = parse({}, &error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(o.headless);
    // -1 cannot be mistaken for a real count of frames, and an explicit --frames 0 is refused.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.width, 614);
    EXPECT_EQ(o.height, 1024);
    // sizeGiven is what tells this default from an explicit --size 614x1024, where the two numbers
    // would be the same.
    EXPECT_FALSE(o.sizeGiven);
    EXPECT_FALSE(o.hasSeed);
}

TEST(DesktopOptionsTest, RejectsBadInputWithAMessageNamingIt) {
    // mentions is only a piece of the expected message, so the wording around it can change
    // without breaking the case.
    struct Case { std::vector<std::string> args; const char* mentions; };
    // Several cases sit right on an edge: "12abc" starts with a valid number but has a tail,
    // 4294967296 is 2^32 and so one more than 32 unsigned bits can hold, and "0x100" has the form
    // of a size but with a width of 0.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "0"}, "not a number of frames"},
        {{"--frames", "12abc"}, "not a number of frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--size", "720"}, "not a size"},
        {{"--size", "0x100"}, "not a size"},
        {{"--size", "720x99999"}, "not a size"},
        {{"--server", "ftp://host"}, "not an http"},
        {{"--data-dir", ""}, "--data-dir needs"},
        {{"--headless=1"}, "takes no value"},
        {{"--headless", "--screenshot", "a.png"}, "cannot be combined"},
        {{"--script", "s.txt", "--frames", "9"}, "--script decides when the run ends"},
        {{"--script"}, "--script needs a file name"},
        {{"--dump=yes"}, "takes no value"},
    };
    for (const Case& c : cases) {
        std::string error;
        parse(c.args, &error);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.args[0] << " gave: " << error;
    }
}

TEST(DesktopOptionsTest, FirstSceneFlagsAreExclusive) {
    // The three bools are compared only for accepted lines. In the rejected rows they are fillers,
    // and error is a piece of the expected message.
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" = accepted
        bool showcase, boardDev, round;
    };
    // --autoplay is expected to set round just as --round does. "--board" must stay unknown, so a
    // shortened flag is not taken for --board-dev, and --shots is valid only together with
    // --board-dev.
    const Case cases[] = {
        {{"--showcase"}, "", true, false, false},
        {{"--board-dev", "--seed", "3"}, "", false, true, false},
        {{"--board-dev", "--screenshot", "b.png", "--frames", "90"}, "", false, true, false},
        {{"--round"}, "", false, false, true},
        {{"--autoplay", "--rounds", "2"}, "", false, false, true},
        {{"--board-dev", "--showcase"}, "give only one", false, false, false},
        {{"--board-dev", "--round"}, "give only one", false, false, false},
        {{"--showcase", "--autoplay"}, "give only one", false, false, false},
        {{"--list-showcase", "--showcase"}, "give only one", false, false, false},
        {{"--list-showcase", "--board-dev"}, "give only one", false, false, false},
        {{"--board-dev=yes"}, "takes no value", false, false, false},
        {{"--showcase=1"}, "takes no value", false, false, false},
        {{"--board"}, "unknown option '--board'", false, false, false},
        {{"--board-dev", "--shots", "12"}, "", false, true, false},
        {{"--shots", "3"}, "goes with --board-dev", false, false, false},
        {{"--board-dev", "--shots", "0"}, "not a number of shots", false, false, false},
    };
    for (const Case& c : cases) {
        std::string error;
        DesktopOptions o = parse(c.args, &error);
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        // An empty text marks a line that must be accepted. All three scene flags are then
        // compared, so a flag that also switched on a second scene would fail here.
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
            EXPECT_EQ(o.showcase, c.showcase);
            EXPECT_EQ(o.boardDev, c.boardDev);
            EXPECT_EQ(o.round, c.round);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(DesktopOptionsTest, HelpDocumentsEveryFlag) {
    const std::string usage = desktopUsage();
    // The last two entries are not flags but steps of the script language, which the usage text
    // has to explain as well. A new flag is covered only once it is added to this list.
    for (const char* flag : {"--headless", "--frames", "--screenshot", "--size", "--seed", "--data-dir", "--server",
                             "--assets", "--software", "--board-dev", "--shots", "--showcase", "--script", "--dump", "--list-showcase",
                             "--help", "expect TEXT", "drag X1 Y1 X2 Y2 S"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(DesktopOptionsTest, NetCheckRunsNoSceneAndIsDocumented) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" = accepted
    };
    // The conflicting flag comes before --net-check in one row and after it in the others, so the
    // check must not depend on the order. --headless is allowed because it picks no scene.
    const Case cases[] = {
        {{"--net-check"}, ""},
        {{"--net-check", "--server", "http://127.0.0.1:9", "--data-dir", "/tmp/d"}, ""},
        {{"--headless", "--net-check"}, ""},
        {{"--net-check=1"}, "takes no value"},
        {{"--net-check", "--round"}, "cannot be combined"},
        {{"--autoplay", "--net-check"}, "cannot be combined"},
        {{"--net-check", "--board-dev"}, "cannot be combined"},
        {{"--net-check", "--showcase"}, "cannot be combined"},
        {{"--net-check", "--screenshot", "a.png"}, "cannot be combined"},
    };
    for (const Case& c : cases) {
        std::string error;
        DesktopOptions o = parse(c.args, &error);
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
            EXPECT_TRUE(o.netCheck);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    EXPECT_FALSE(parse({}).netCheck);
    EXPECT_NE(desktopUsage().find("--net-check"), std::string::npos);
}

// The first argument is the XDG data directory and the second the home directory. An absolute
// first one wins, an empty or relative one falls back to .local/share under home, and with neither
// the result is a relative directory.
TEST(DesktopOptionsTest, DataDirectoryFollowsTheXdgRules) {
    EXPECT_EQ(defaultDataDir("/xdg", "/home/u"), "/xdg/bubble");
    EXPECT_EQ(defaultDataDir("", "/home/u"), "/home/u/.local/share/bubble");
    EXPECT_EQ(defaultDataDir("relative/path", "/home/u"), "/home/u/.local/share/bubble") << "XDG paths must be absolute";
    EXPECT_EQ(defaultDataDir(nullptr, nullptr), "bubble-data");
}
