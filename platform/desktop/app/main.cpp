// The desktop program `bubble`: plays the game in a window, offscreen for screenshots, or headless.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/app/DemoApplication.h"
#include "platform/desktop/app/DesktopOptions.h"
#include "platform/desktop/app/DesktopRunner.h"

// The application the desktop runs: the showcase until the game's launch sequence is wired in, then
//   using DesktopApplication = AppDelegate;   (with #include "Classes/AppDelegate.h")
using DesktopApplication = DemoApplication;

int main(int argc, char** argv) {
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
    return runDesktop(options, argv[0], [](engine::GLView* view) -> std::unique_ptr<engine::Application> {
        return std::make_unique<DesktopApplication>(view);
    });
}
