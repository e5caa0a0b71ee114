/*
 * Turns the command line into a DesktopOptions and builds the --help text. For each argument
 * parseDesktopOptions finds a row through findOption and hands the text to that row's apply, which
 * checks it and writes into a local DesktopOptions. Once the arguments are used up, the
 * combinations are checked, and only then does the result reach the caller. The flag, number and
 * text helpers build the common kinds of row, while options with a rule of their own carry their
 * own lambda. The only shared state is the table, built on first use and constant afterwards, so
 * the functions can be called in any order.
 */
#include "platform/desktop/app/DesktopOptions.h"

#include "Classes/Round/AutoplayApplication.h"
#include "platform/desktop/app/SocialShowcaseScene.h"

#include "platform/desktop/app/DesktopScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

// Accepts a decimal number only when the whole text is used up: "12" passes, while "12x" stops at
// the x and is refused. `out` is written on success only, so a caller's value survives a bad
// input.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
    // make a good number look bad.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

// Splits at the first x or X: "720x1280" gives "720" and "1280". A second x stays in the right
// half, so "720x1280x2" fails there because "1280x2" is not all digits. Both halves are checked
// before either output is written, so a failure leaves width and height as they were.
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
    // Only an absolute XDG_DATA_HOME counts, as the XDG base directory rules ask. The test for '/'
    // also turns away an empty value, which then falls through to HOME.
    if (xdgDataHome && *xdgDataHome == '/') return std::string(xdgDataHome) + "/bubble";
    if (home && *home) return std::string(home) + "/.local/share/bubble";
    // With neither variable usable the path is relative, so the data lands under the directory the
    // program was started in.
    return "bubble-data";
}

namespace {

// One command-line option: its spelling, its value (none for a switch), the --help text and what it sets. The
// parser and --help are both made from the table below, so they cannot drift apart.
struct OptionRow {
    const char* name;
    const char* alias;      // a second spelling, or null
    // Being null or not also tells the parser whether the option takes an argument.
    const char* valueName;  // the value's name in --help; null for a switch
    // Must be set wherever valueName is, because the parser appends it to the message for a
    // missing value; switches may leave it null.
    const char* needs;      // "--X needs ..." when the value is missing
    std::string help;       // lines after the first are indented under it
    // Applies the value (ignored by switches); false with a message.
    std::function<bool(const std::string& value, DesktopOptions& o, std::string& error)> apply;
};

// A switch that sets one flag.
OptionRow flag(const char* name, std::string help, bool DesktopOptions::*member) {
    // The pointer to member lets one lambda serve any bool field. It can only switch the field on,
    // so giving a switch twice changes nothing.
    return {name, nullptr, nullptr, nullptr, std::move(help),
            [member](const std::string&, DesktopOptions& o, std::string&) {
                o.*member = true;
                return true;
            }};
}

// An option with a number from lo to hi; `bad` follows "'VALUE' is not ".
OptionRow number(const char* name, const char* valueName, const char* needs, std::string help, long long lo,
                  long long hi, const char* bad, std::function<void(DesktopOptions&, long long)> set) {
    // A std::string copy, since the message below is built with + starting from it. The lambda
    // stays in the table until the program exits and must therefore own or outlive what it
    // captures: `bad` is kept as a bare pointer, so callers pass string literals.
    std::string option = name;
    return {name, nullptr, valueName, needs, std::move(help),
            [option, lo, hi, bad, set](const std::string& value, DesktopOptions& o, std::string& error) {
                long long n = 0;
                // The range check is what makes the narrowing casts in the `set` callbacks
                // lossless: --frames stops at 100000000, which fits an int, and --seed at
                // 4294967295, the largest uint32_t.
                if (!parseInt(value, lo, hi, n)) {
                    error = option + ": '" + value + "' is not " + bad;
                    return false;
                }
                set(o, n);
                return true;
            }};
}

// An option with a non-empty text (a file or directory name).
OptionRow text(const char* name, const char* valueName, const char* needs, std::string help,
                std::string DesktopOptions::*member) {
    std::string option = name, what = needs;
    return {name, nullptr, valueName, needs, std::move(help),
            [option, what, member](const std::string& value, DesktopOptions& o, std::string& error) {
                // Reached by "--data-dir=" or by an empty argument. The message, "--data-dir needs
                // a directory", has the same wording as the parser's for a value left out
                // altogether. Refusing empty text also lets an empty field keep meaning "not
                // given".
                if (value.empty()) {
                    error = option + " needs " + what;
                    return false;
                }
                o.*member = value;
                return true;
            }};
}

// Built on the first call and kept until the program exits, so the row pointers findOption returns
// stay valid. The order of the rows is their order in --help.
const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> table = {
        flag("--headless", "run without a window on the headless backend", &DesktopOptions::headless),
        number("--frames", "N", "a number of frames",
               "run N frames, then exit (headless default " +
                   std::to_string(DesktopOptions::kDefaultHeadlessFrames) + ")",
               1, 100000000, "a number of frames (1 or more)",
               [](DesktopOptions& o, long long n) { o.frames = static_cast<int>(n); }),
        text("--screenshot", "FILE", "a file name",
             "render offscreen (software renderer, no display needed) and write the last\n"
             "frame as PNG; with --frames N the Nth frame (default 60)",
             &DesktopOptions::screenshot),
        {"--size", nullptr, "WxH", "a size like 720x1280",
         "the device frame in pixels, e.g. 720x1280, 1080x2340, 1536x2048; width and\n"
         "height 1 to 8192 each (default 614x1024; a window is shrunk to fit the\n"
         "display; a landscape frame shows the portrait game letterboxed)",
         [](const std::string& value, DesktopOptions& o, std::string& error) {
             if (!parseFrameSize(value, o.width, o.height)) {
                 error = "--size: '" + value + "' is not a size like 720x1280 (width and height 1 to 8192 pixels each)";
                 return false;
             }
             o.sizeGiven = true;
             return true;
         }},
        number("--seed", "S", "a number", "seed of the random streams (default: from the clock)", 0, 4294967295LL,
               "a number from 0 to 4294967295",
               [](DesktopOptions& o, long long n) {
                   // A flag of its own is needed because 0 is a valid seed and cannot stand for
                   // "not given".
                   o.hasSeed = true;
                   o.seed = static_cast<uint32_t>(n);
               }),
        text("--data-dir", "DIR", "a directory",
             "where the player's data is kept\n"
             "(default $XDG_DATA_HOME/bubble or ~/.local/share/bubble)",
             &DesktopOptions::dataDir),
        {"--server", nullptr, "URL", "a URL", "the game server to talk to",
         [](const std::string& value, DesktopOptions& o, std::string& error) {
             if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
                 error = "--server: '" + value + "' is not an http:// or https:// URL";
                 return false;
             }
             o.server = value;
             return true;
         }},
        text("--assets", "DIR", "a directory", "the generated resource tree (default: Resources next to the program)",
             &DesktopOptions::assets),
        flag("--software", "use the software renderer in a window too", &DesktopOptions::software),
        flag("--round", "play rounds directly (a touch after game over starts the next one)", &DesktopOptions::round),
        {"--autoplay", nullptr, nullptr, nullptr,
         "the autoplay player aims and fires (implies --round); headless it plays\n"
         "--rounds N rounds and prints one line per round and a summary",
         [](const std::string&, DesktopOptions& o, std::string&) {
             o.autoplay = true;
             // Setting round as well makes the first-scene check at the end of parsing count this
             // option, so --autoplay with --board-dev is refused just like --round with
             // --board-dev.
             o.round = true;
             return true;
         }},
        number("--rounds", "N", "a number of rounds", "rounds for the headless autoplay (default 1)", 1, 1000000,
               "a number of rounds (1 or more)", [](DesktopOptions& o, long long n) { o.rounds = static_cast<int>(n); }),
        number("--pet", "KIND", "a pet kind", "the pet of the rounds, 29 (the bear alone) ... 41", 29, 41,
               "a pet kind from 29 to 41", [](DesktopOptions& o, long long n) { o.pet = static_cast<int>(n); }),
        {"--gold-rush", nullptr, nullptr, nullptr,
         "play gold-rush rounds (30 seconds, three colours), each ending on the prize\n"
         "wheel (implies --round)",
         [](const std::string&, DesktopOptions& o, std::string&) {
             o.goldRush = true;
             o.round = true;
             return true;
         }},
        number("--guide-mark", "N", "a guide mark",
               "set the profile's guide mark first: 0 a new player's guides (the ranking's\n"
               "start guide, the first round's lessons), 1 the ranking's last guides, -1 none", -1, 1,
               "a guide mark (-1, 0 or 1)", [](DesktopOptions& o, long long n) { o.guideMark = static_cast<int>(n); }),
        {"--screen", nullptr, "NAME", "a screen name",
         "show one round screen on its own with a made-up profile kept in memory: wheel\n"
         "(the prize wheel for 1234 coins), invitation (the gold-rush invitation), revival\n"
         "(the offer over a lost round), result (the result screen in the menus), levelup or\n"
         "newbest (the celebrations after it); implies --round",
         [](const std::string& value, DesktopOptions& o, std::string& error) {
             // isScreenName decides which names are valid, but the message and the help text spell
             // them out separately; a new screen has to be added in both.
             if (!AutoplayApplication::isScreenName(value)) {
                 error = "--screen: '" + value + "' is not a screen (wheel, invitation, revival, result, levelup, newbest)";
                 return false;
             }
             o.screen = value;
             o.round = true;
             return true;
         }},
        flag("--board-dev", "start on the board development scene (shoot at a board without a round)",
             &DesktopOptions::boardDev),
        number("--shots", "N", "a number of shots",
               "with --board-dev: fire N shots by itself, one whenever the board is still", 1, 100000,
               "a number of shots (1 or more)", [](DesktopOptions& o, long long n) { o.shots = static_cast<int>(n); }),
        flag("--showcase", "show the showcase of the generated assets instead of the game", &DesktopOptions::showcase),
        flag("--net-check",
             "check the game server without a window: register a guest when the profile\n"
             "has none, log in and print the profile; exit 0 on success, 1 on failure",
             &DesktopOptions::netCheck),
        flag("--list-showcase", "show the menus' list view (rows with buttons, fly-in, scrolling) instead of the game",
             &DesktopOptions::listShowcase),
        {"--social-showcase", nullptr, "NAME", "a social pop-up name",
         "show one social pop-up with a made-up profile instead of the game: friend-passed,\n"
         "facebook-reminder, reward or add-friend",
         [](const std::string& value, DesktopOptions& o, std::string& error) {
             if (!SocialShowcaseScene::isKnown(value)) {
                 error = "--social-showcase: '" + value + "' is not friend-passed, facebook-reminder, reward or add-friend";
                 return false;
             }
             o.socialShowcase = value;
             return true;
         }},
        text("--script", "FILE", "a file name",
             "run the steps of FILE, one a line (wait, tap, drag, key, shot, dump, expect,\n"
             "quit; see below), then exit; frames advance exactly 1/60 s",
             &DesktopOptions::script),
        flag("--dump", "print the visible node tree of the last frame before exiting", &DesktopOptions::dump),
        flag("--revive", "the autoplay takes the revival offer (otherwise it refuses it)", &DesktopOptions::revive),
        flag("--timeline",
             "the autoplay prints a line for every insertion of new rows: round time, rows,\n"
             "timer or event, the curves' interval and colours, the colours on the board",
             &DesktopOptions::timeline),
        {"--boosters", nullptr, "LIST", "a list of booster kinds",
         "booster kinds 0 ... 9 (like 1,3,7) every autoplay round starts with, charged\n"
         "as the pre-round screen charges them",
         [](const std::string& value, DesktopOptions& o, std::string& error) {
             // A repeated --boosters replaces the earlier list instead of adding to it.
             o.boosters.clear();
             size_t at = 0;
             // "1,3" yields "1" at 0, then "3" at 2, where no comma is left and the loop breaks.
             // The <= matters for a trailing comma: "1," comes back with at == size, reads an
             // empty item and is refused, where < would have accepted it. An empty list fails the
             // same way. Duplicates are kept.
             while (at <= value.size()) {
                 const size_t comma = value.find(',', at);
                 const std::string item = value.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                 long long n = 0;
                 if (!parseInt(item, 0, 9, n)) {
                     error = "--boosters: '" + value + "' is not a list of booster kinds 0 ... 9 like 1,3,7";
                     // Kinds already pushed do no harm, because the parser drops its whole local
                     // DesktopOptions on an error.
                     return false;
                 }
                 o.boosters.push_back(static_cast<int>(n));
                 if (comma == std::string::npos) break;
                 at = comma + 1;
             }
             return true;
         }},
        text("--facebook", "USER", "a test user, cancel or fail",
             "the desktop's Facebook login: a test user of the game server's identity\n"
             "provider (dev_alice, dev_bob, dev_carol, dev_dave; default dev_alice), or\n"
             "cancel / fail for a login that ends without one",
             &DesktopOptions::facebookUser),
        {"--store", nullptr, "ok|cancel|fail", "ok, cancel or fail",
         "how the desktop's test store ends a purchase (default ok: bought and signed\n"
         "with the development store key)",
         [](const std::string& value, DesktopOptions& o, std::string& error) {
             if (value != "ok" && value != "cancel" && value != "fail") {
                 error = "--store: '" + value + "' is not ok, cancel or fail";
                 return false;
             }
             o.storeOutcome = value;
             return true;
         }},
        number("--offer-wall", "N", "a number of diamonds",
               "diamonds the desktop's test offer wall grants each time it is shown (default 20)", 0, 100000,
               "a number of diamonds from 0 to 100000",
               [](DesktopOptions& o, long long n) { o.offerWallAmount = static_cast<int>(n); }),
        {"--help", "-h", nullptr, nullptr, "show this text",
         [](const std::string&, DesktopOptions& o, std::string&) {
             // Parsing carries on after --help, so a bad option later on the line is still
             // reported as an error.
             o.help = true;
             return true;
         }},
    };
    return table;
}

// Matches the full spelling only, with no abbreviations: "--frame" does not find --frames. Null
// means the option is unknown.
const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : optionTable())
        if (name == row.name || (row.alias && name == row.alias)) return &row;
    return nullptr;
}

}  // namespace

std::string helpRow(const std::string& head, const std::string& help, size_t column) {
    std::string first = "  " + head;
    // At least one space always follows the head. With column 22, "--frames N" takes 12 characters
    // with its indent and is padded to 22, while "--store ok|cancel|fail" takes 24 and becomes 25,
    // so its first help line starts further right than the following ones.
    first.resize(std::max(first.size() + 1, column), ' ');
    std::string out;
    size_t from = 0;
    while (true) {
        const size_t nl = help.find('\n', from);
        // `from` is 0 only on the first pass, since later passes start after a newline. On the
        // last line nl is npos, and substr cuts the oversized length at the end of the text.
        out += (from == 0 ? first : std::string(column, ' ')) + help.substr(from, nl - from) + "\n";
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    return out;
}

std::string desktopUsage() {
    constexpr size_t kHelpColumn = 22;
    std::string out =
        "usage: bubble [options]\n"
        "Plays the game in a window (or headless) on the desktop.\n"
        "\n";
    for (const OptionRow& row : optionTable()) {
        std::string head = row.name;
        if (row.valueName) head += std::string(" ") + row.valueName;
        out += helpRow(head, row.help, kHelpColumn);
    }
    out += "\n"
           "Script steps (--script FILE; '#' starts a comment, times in seconds, X Y in design pixels):\n"
           + DesktopScript::describeSteps(kHelpColumn) +
           "\n"
           "Keys: Escape (or the Android back key) is the phone's back key: it closes the top screen or dialog, pauses\n"
           "a round, and on the first screen ends the game. The Menu key (also called the Application key, between the\n"
           "right Windows and Ctrl keys) is the phone's menu key, which the game ignores. The left mouse button is a\n"
           "finger touching the screen.\n";
    return out;
}

// `args` must not include the program name, as element 0 is already read as an option. When a
// value option is repeated, the last one wins.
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
        const OptionRow* row = findOption(a);
        if (!row) {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        // Tests the flag rather than the value, so that "--headless=" with nothing after the sign
        // is refused too.
        if (!row->valueName && inlineValue) {
            error = a + " takes no value";
            return false;
        }
        if (row->valueName && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = a + " needs " + row->needs;
                return false;
            }
            // The next argument is taken whatever it starts with, which is what lets "--guide-mark
            // -1" work. Advancing i keeps it from being read as an option.
            value = args[++i];
        }
        if (!row->apply(value, o, error)) return false;
    }
    // The combination checks wait until the loop is done, so the order of the options on the
    // command line does not matter.
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot renders offscreen by itself; it cannot be combined with --headless";
        return false;
    }
    // Counts the chosen first scenes. --round with --autoplay is still one, as both set the same
    // flag; --gold-rush and --screen count through round as well.
    if (int(o.round) + int(o.boardDev) + int(o.showcase) + int(o.listShowcase) > 1) {
        error = "--round (or --autoplay), --board-dev, --showcase and --list-showcase each choose the first scene; "
                "give only one";
        return false;
    }
    if (o.netCheck && (o.round || o.boardDev || o.showcase || !o.screenshot.empty())) {
        error = "--net-check runs no scene; it cannot be combined with --round, --autoplay, --board-dev, "
                "--showcase or --screenshot";
        return false;
    }
    // frames starts at -1 and --frames accepts 1 or more, so > 0 means it was given. runDesktop
    // sets no frame limit for a script, so the number would otherwise be ignored without a word.
    if (!o.script.empty() && (o.netCheck || o.frames > 0)) {
        error = "--script decides when the run ends; it cannot be combined with --frames or --net-check";
        return false;
    }
    if (o.shots > 0 && !o.boardDev) {
        error = "--shots goes with --board-dev";
        return false;
    }
    // The only write to `out`: after any failure the caller still has its old options, and on
    // success they are replaced as a whole.
    out = o;
    return true;
}
