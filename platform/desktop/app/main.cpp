// The desktop program `bubble`: plays the game in a window, offscreen for screenshots, or headless.
#include <malloc.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Round/AutoplayApplication.h"
#include "platform/desktop/app/DesktopGame.h"
#include "platform/desktop/app/DesktopOptions.h"
#include "platform/desktop/app/DesktopRunner.h"
#include "platform/desktop/bridge/DesktopBridge.h"

// The application the desktop runs by default is the game's launch sequence (AppDelegate); DesktopGame picks it,
// or the board development scene (--board-dev) or the showcase (--showcase), after the native start-up steps.

namespace {

// Allocations from this size up (decoded pictures, textures, frame captures) get pages of their own that go back to
// the system when freed. glibc would otherwise raise the threshold after the first such free and serve later large
// buffers from the heap, which keeps the memory of every decode the program ever made.
constexpr int kOwnPagesFromBytes = 128 * 1024;

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFromBytes);
    std::vector<std::string> args(argv + 1, argv + argc);
    DesktopOptions options;
    std::string error;
    if (!parseDesktopOptions(args, options, error)) {
        std::fprintf(stderr, "bubble: %s\n%s", error.c_str(), "Try 'bubble --help'.\n");
        return 2;
    }
    if (options.help) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    if (options.netCheck) return DesktopGame::runNetCheck(options, std::cout, std::cerr);
    if (options.round) {
        // Rounds directly, played by a person or by the autoplay player.
        AutoplayApplication::Options play;
        play.autoplay = options.autoplay;
        play.rounds = options.autoplay && (options.headless || options.rounds > 1) ? options.rounds : 0;
        play.pet = options.pet;
        play.goldRush = options.goldRush;
        play.guideMark = options.guideMark;
        play.screen = options.screen;
        play.seed = options.seed;
        play.deterministic = options.hasSeed || options.headless || !options.screenshot.empty();
        play.draw = !options.headless;
        play.revive = options.revive;
        play.boosters = options.boosters;
        play.timeline = options.timeline;
        play.offline = options.headless && options.server.empty();
        play.login = !options.server.empty();
        play.thinkSeconds = options.autoplay && !options.headless && options.screenshot.empty() ? 0.35f : 0.0f;
        DesktopOptions run = options;
        if (play.rounds > 0 && run.frames < 0) run.frames = 1000000000;
        return runDesktop(run, argv[0], [play, run](engine::GLView* view) -> std::unique_ptr<engine::Application> {
            std::string why;
            if (!DesktopGame::prepare(run, why)) {
                std::fprintf(stderr, "bubble: %s\n", why.c_str());
                return nullptr;
            }
            // A screen shown on its own shows a made-up profile, which must not replace the player's stored one.
            if (!run.screen.empty() && !DesktopBridge::installInMemory()) {
                std::fprintf(stderr, "bubble: cannot make the in-memory profile for --screen %s\n", run.screen.c_str());
                return nullptr;
            }
            return std::make_unique<AutoplayApplication>(view, play);
        });
    }
    return runDesktop(options, argv[0], [&options](engine::GLView* view) -> std::unique_ptr<engine::Application> {
        return DesktopGame::makeApplication(options, view);
    });
}
