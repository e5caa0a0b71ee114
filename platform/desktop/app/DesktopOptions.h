#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The command line of the desktop program `bubble`.
struct DesktopOptions {
    bool headless = false;         // no window: the headless backend
    bool help = false;
    std::string screenshot;        // write the last frame as PNG (offscreen window, software renderer)
    int frames = -1;               // frames to run before exiting (-1: until the window closes)
    bool hasSeed = false;
    uint32_t seed = 0;
    std::string dataDir;           // the player's data (empty: the default below)
    std::string server;            // game server URL for the network code (empty: the built-in setting)
    int width = 614;               // device frame size in pixels
    int height = 1024;
    bool sizeGiven = false;        // --size was passed (otherwise the window is fitted to the display)
    std::string assets;            // the generated resource tree (empty: found next to the binary)
    bool software = false;         // force the software renderer
    bool round = false;            // play rounds (GameScene::create(0)) instead of the start-up flow
    bool autoplay = false;         // the autoplay player takes the shots (implies round)
    int rounds = 1;                // rounds the headless autoplay plays before it exits
    int pet = -1;                  // pet kind 29 ... 41 for the rounds (-1: the profile's pet)
    bool showcase = false;         // the showcase scene of the generated assets instead of the game
    bool boardDev = false;         // the board development scene as the first scene
    int shots = 0;                 // shots the board development scene fires by itself (a debug aid)
    bool netCheck = false;         // check the game server (register, log in, print the profile) and exit
    std::string script;            // run the steps of this file, then exit (DesktopScript)
    bool dump = false;             // print the visible node tree of the last frame before exiting
    bool revive = false;           // the autoplay takes (and pays for) the revival offer
    std::vector<int> boosters;     // booster kinds 0 ... 9 the autoplay's rounds start with
    bool timeline = false;         // the autoplay prints a line for every insertion of new rows
    std::string facebookUser;      // the stand-in Facebook login: a test user, "cancel" or "fail" (empty: default)
    std::string storeOutcome;      // the test store's answer: "ok", "cancel" or "fail" (empty: ok)
    int offerWallAmount = -1;      // diamonds the test offer wall grants (-1: its default)
    std::string socialShowcase;    // the social pop-up of that name instead of the game (SocialShowcaseScene)
    bool listShowcase = false;     // the showcase of the menus' list view instead of the game
    bool goldRush = false;         // the rounds are gold-rush rounds (GameScene::create(1)), each ending on the wheel
    static constexpr int KEEP_GUIDE_MARK = -2;
    int guideMark = KEEP_GUIDE_MARK;  // the profile's guide mark at start (0 shows a new player's guides)
    std::string screen;            // a round overlay shown on its own: "wheel", "invitation" (implies round)

    // Frames a headless run takes when --frames is not given.
    static constexpr int kDefaultHeadlessFrames = 600;
};

// Parses argv; false with a message for the user (unknown flag, missing or bad value). The caller exits with code 2.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);
// The --help text.
std::string desktopUsage();
// One entry of --help: "  head" padded to `column`, then the help; its further lines ('\n') are indented to column.
std::string helpRow(const std::string& head, const std::string& help, std::size_t column);
// "720x1280" -> 720, 1280; false for anything else (both sides 1 ... 8192).
bool parseFrameSize(const std::string& text, int& width, int& height);
// The default data directory: $XDG_DATA_HOME/bubble, else $HOME/.local/share/bubble, else ./bubble-data.
std::string defaultDataDir(const char* xdgDataHome, const char* home);
