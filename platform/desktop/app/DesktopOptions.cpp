#include "platform/desktop/app/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

bool parseFrameSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long w, h;
    if (!parseInt(text.substr(0, x), 1, 8192, w) || !parseInt(text.substr(x + 1), 1, 8192, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome == '/') return std::string(xdgDataHome) + "/bubble";
    if (home && *home) return std::string(home) + "/.local/share/bubble";
    return "bubble-data";
}

std::string desktopUsage() {
    return "usage: bubble [options]\n"
           "Plays the game in a window (or headless) on the desktop.\n"
           "\n"
           "  --headless          run without a window on the headless backend\n"
           "  --frames N          run N frames, then exit (headless default " +
           std::to_string(DesktopOptions::kDefaultHeadlessFrames) +
           ")\n"
           "  --screenshot FILE   render offscreen (software renderer, no display needed) and write the last\n"
           "                      frame as PNG; with --frames N the Nth frame (default 60)\n"
           "  --size WxH          the device frame in pixels, e.g. 720x1280, 1080x2340, 1536x2048\n"
           "                      (default 614x1024; a window is shrunk to fit the display)\n"
           "  --seed S            seed of the random streams (default: from the clock)\n"
           "  --data-dir DIR      where the player's data is kept\n"
           "                      (default $XDG_DATA_HOME/bubble or ~/.local/share/bubble)\n"
           "  --server URL        the game server to talk to\n"
           "  --assets DIR        the generated resource tree (default: Resources next to the program)\n"
           "  --software          use the software renderer in a window too\n"
           "  --round             play rounds directly (a touch after game over starts the next one)\n"
           "  --autoplay          the autoplay player aims and fires (implies --round); headless it plays\n"
           "                      --rounds N rounds and prints one line per round and a summary\n"
           "  --rounds N          rounds for the headless autoplay (default 1)\n"
           "  --pet KIND          the pet of the rounds, 29 (the bear alone) ... 41\n"
           "  --board-dev         start on the board development scene (shoot at a board without a round)\n"
           "  --shots N           with --board-dev: fire N shots by itself, one whenever the board is still\n"
           "  --showcase          show the showcase of the generated assets instead of the game\n"
           "  --net-check         check the game server without a window: register a guest when the profile\n"
           "                      has none, log in and print the profile; exit 0 on success, 1 on failure\n"
           "  --help              show this text\n"
           "\n"
           "Keys: Escape is the back key, the menu key is the menu key; the left mouse button is a touch.\n";
}

bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
    DesktopOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string value;
        bool inlineValue = false;
        if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
            value = a.substr(a.find('=') + 1);
            a = a.substr(0, a.find('='));
            inlineValue = true;
        }
        auto needValue = [&](const char* what) -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        auto noValue = [&]() -> bool {
            if (inlineValue) {
                error = a + " takes no value";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            if (!noValue()) return false;
            o.help = true;
        } else if (a == "--headless") {
            if (!noValue()) return false;
            o.headless = true;
        } else if (a == "--software") {
            if (!noValue()) return false;
            o.software = true;
        } else if (a == "--frames") {
            if (!needValue("a number of frames")) return false;
            if (!parseInt(value, 1, 100000000, n)) {
                error = "--frames: '" + value + "' is not a number of frames (1 or more)";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!needValue("a file name")) return false;
            if (value.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            o.screenshot = value;
        } else if (a == "--seed") {
            if (!needValue("a number")) return false;
            if (!parseInt(value, 0, 4294967295LL, n)) {
                error = "--seed: '" + value + "' is not a number from 0 to 4294967295";
                return false;
            }
            o.hasSeed = true;
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--data-dir") {
            if (!needValue("a directory")) return false;
            if (value.empty()) {
                error = "--data-dir needs a directory";
                return false;
            }
            o.dataDir = value;
        } else if (a == "--server") {
            if (!needValue("a URL")) return false;
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
                error = "--server: '" + value + "' is not an http:// or https:// URL";
                return false;
            }
            o.server = value;
        } else if (a == "--size") {
            if (!needValue("a size like 720x1280")) return false;
            if (!parseFrameSize(value, o.width, o.height)) {
                error = "--size: '" + value + "' is not a size like 720x1280";
                return false;
            }
            o.sizeGiven = true;
        } else if (a == "--round") {
            if (!noValue()) return false;
            o.round = true;
        } else if (a == "--autoplay") {
            if (!noValue()) return false;
            o.autoplay = true;
            o.round = true;
        } else if (a == "--rounds") {
            if (!needValue("a number of rounds")) return false;
            if (!parseInt(value, 1, 1000000, n)) {
                error = "--rounds: '" + value + "' is not a number of rounds (1 or more)";
                return false;
            }
            o.rounds = static_cast<int>(n);
        } else if (a == "--pet") {
            if (!needValue("a pet kind")) return false;
            if (!parseInt(value, 29, 41, n)) {
                error = "--pet: '" + value + "' is not a pet kind from 29 to 41";
                return false;
            }
            o.pet = static_cast<int>(n);
        } else if (a == "--board-dev") {
            if (!noValue()) return false;
            o.boardDev = true;
        } else if (a == "--shots") {
            if (!needValue("a number of shots")) return false;
            if (!parseInt(value, 1, 100000, n)) {
                error = "--shots: '" + value + "' is not a number of shots (1 or more)";
                return false;
            }
            o.shots = static_cast<int>(n);
        } else if (a == "--net-check") {
            if (!noValue()) return false;
            o.netCheck = true;
        } else if (a == "--showcase") {
            if (!noValue()) return false;
            o.showcase = true;
        } else if (a == "--assets") {
            if (!needValue("a directory")) return false;
            if (value.empty()) {
                error = "--assets needs a directory";
                return false;
            }
            o.assets = value;
        } else {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot renders offscreen by itself; it cannot be combined with --headless";
        return false;
    }
    if (int(o.round) + int(o.boardDev) + int(o.showcase) > 1) {
        error = "--round (or --autoplay), --board-dev and --showcase each choose the first scene; give only one";
        return false;
    }
    if (o.netCheck && (o.round || o.boardDev || o.showcase || !o.screenshot.empty())) {
        error = "--net-check runs no scene; it cannot be combined with --round, --autoplay, --board-dev, "
                "--showcase or --screenshot";
        return false;
    }
    if (o.shots > 0 && !o.boardDev) {
        error = "--shots goes with --board-dev";
        return false;
    }
    out = o;
    return true;
}
