/*
 * Turns the text of a script into a flat list of small operations for a player to run between
 * frames. load() hands the file's text to parse(), which drops the previous result, cuts each line
 * into words and passes them to parseLine(); that checks the arguments and appends to ops.
 * Durations become frame counts here, so the list holds no seconds. Parsing stops at the first bad
 * line, and the message carries the script name and line number.
 */
#include "platform/desktop/app/DesktopScript.h"

#include "platform/desktop/app/DesktopOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Longest wait or drag a step may ask for (a day of frames), so a typo cannot hang a test for years.
constexpr double kMaxStepSeconds = 24.0 * 3600.0;

// Accepts s only when the whole of it is one finite number from lo to hi, both included; out keeps
// its value on failure. "0.5s" is refused because strtod stops before the end. A NaN would pass
// both range comparisons, so isfinite has to be asked as well.
bool parseNumber(const std::string& s, double lo, double hi, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Rounds to the nearest frame: 0.5 s gives 30, 0.004 s gives 0. The callers' limit of a day makes
// at most 5,184,000 frames, which fits an int.
int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * DesktopScript::FRAMES_PER_SECOND));
}

// The carriage return goes too: load() reads in binary, so a file with CRLF line ends would
// otherwise leave one at the end of an expect text.
std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The steps as --help shows them; the unknown-step message lists their names from here too.
struct StepHelp {
    const char* name;
    const char* syntax;
    const char* help;
};
// Help text only: parseLine() has its own chain of names, so a new step needs a row here and a
// branch there.
const StepHelp kSteps[] = {
    {"wait", "wait S [until TEXT]",
     "run S seconds of frames; with until, stop as soon as a visible label shows\nTEXT and fail (exit 1) if none does within S"},
    {"tap", "tap X Y", "touch down at X Y, one frame, touch up"},
    {"drag", "drag X1 Y1 X2 Y2 S", "touch down at X1 Y1, move to X2 Y2 over S seconds, touch up"},
    {"key", "key back|menu", "press the back or the menu key"},
    {"type", "type TEXT", "type TEXT into the text box that has the focus (tap it first)"},
    {"autoplay", "autoplay", "from now on the autoplay player aims and fires in every round"},
    {"shot", "shot FILE.png",
     "draw one frame and write it as PNG (headless scripts with shot steps\nrender offscreen)"},
    {"dump", "dump", "print the visible node tree: class, name or tag, centre, size, texts"},
    {"expect", "expect TEXT", "fail (exit 1) unless a visible label shows TEXT"},
    {"quit", "quit", "end the run (exit 0)"},
};

std::string stepNames() {
    std::string out;
    for (const StepHelp& step : kSteps) out += (out.empty() ? "" : ", ") + std::string(step.name);
    return out;
}

}  // namespace

std::string DesktopScript::describeSteps(size_t helpColumn) {
    std::string out;
    for (const StepHelp& step : kSteps) out += helpRow(step.syntax, step.help, helpColumn);
    return out;
}

// A count of 0 adds nothing, so 'wait 0' is accepted and leaves no operation behind.
void DesktopScript::addFrames(int count, int line) {
    if (count <= 0) return;
    Op op;
    op.kind = Op::Kind::Frames;
    op.line = line;
    op.frames = count;
    ops.push_back(op);
}

// Needs at least one word, which parse() ensures by skipping blank lines. Arguments are checked
// before anything is appended, so a refused line leaves ops as it was.
bool DesktopScript::parseLine(const std::vector<std::string>& words, const std::string& rest, int line,
                              std::string& error) {
    const std::string& step = words[0];
    const size_t args = words.size() - 1;
    // Reads words i and i + 1 without a bounds check; the callers test args first, and || stops
    // there when words are missing.
    auto point = [&](size_t i, engine::Point& p) {
        double x, y;
        if (!parseNumber(words[i], -1e6, 1e6, x) || !parseNumber(words[i + 1], -1e6, 1e6, y)) return false;
        p = engine::Point(static_cast<float>(x), static_cast<float>(y));
        return true;
    };
    auto touch = [&](Op::Kind kind, const engine::Point& p) {
        Op op;
        op.kind = kind;
        op.line = line;
        op.point = p;
        ops.push_back(op);
    };
    auto simple = [&](Op::Kind kind, const std::string& text = "") {
        Op op;
        op.kind = kind;
        op.line = line;
        op.text = text;
        ops.push_back(op);
    };
    if (step == "wait") {
        double s;
        const bool until = args >= 2 && words[2] == "until";
        if ((args != 1 && !until) || !parseNumber(words[1], 0, kMaxStepSeconds, s)) {
            error = "wait needs a number of seconds (0 or more), e.g. 'wait 0.5' or 'wait 30 until Score'";
            return false;
        }
        if (until) {
            // The text comes from rest rather than from the words, so the spaces inside it
            // survive; the 5 steps over "until" itself.
            const size_t at = rest.find("until");
            const std::string text = trim(rest.substr(at + 5));
            if (text.empty()) {
                error = "wait S until needs the TEXT a label must show";
                return false;
            }
            simple(Op::Kind::WaitUntil, text);
            // simple() leaves frames at 0, so the limit is set on the operation just added: 30 s
            // gives 1800. With 0 the player looks once and fails if the text is missing.
            ops.back().frames = framesFor(s);
        } else {
            addFrames(framesFor(s), line);
        }
    } else if (step == "tap") {
        engine::Point p;
        if (args != 2 || !point(1, p)) {
            error = "tap needs X Y in design pixels, e.g. 'tap 307 512'";
            return false;
        }
        // The finger stays down for one frame, as a quick tap on a phone does.
        touch(Op::Kind::TouchDown, p);
        addFrames(1, line);
        touch(Op::Kind::TouchUp, p);
    } else if (step == "drag") {
        engine::Point from, to;
        double s;
        if (args != 5 || !point(1, from) || !point(3, to) || !parseNumber(words[5], 0, kMaxStepSeconds, s)) {
            error = "drag needs X1 Y1 X2 Y2 SECONDS, e.g. 'drag 307 300 307 700 0.5'";
            return false;
        }
        // At least one move, so a drag of 0 s still reaches its end point. For 'drag 307 300 307
        // 700 0.5' n is 30: the finger moves about 13.3 pixels a frame and stays down for 31
        // frames, counting the one before the first move.
        const int n = std::max(1, framesFor(s));
        touch(Op::Kind::TouchDown, from);
        addFrames(1, line);
        for (int i = 1; i <= n; ++i) {
            touch(Op::Kind::TouchMove, from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            addFrames(1, line);
        }
        touch(Op::Kind::TouchUp, to);
    } else if (step == "key") {
        if (args == 1 && words[1] == "back") {
            simple(Op::Kind::KeyBack);
        } else if (args == 1 && words[1] == "menu") {
            simple(Op::Kind::KeyMenu);
        } else {
            error = "key needs 'back' or 'menu'";
            return false;
        }
    } else if (step == "type") {
        if (rest.empty()) {
            error = "type needs the TEXT to type";
            return false;
        }
        simple(Op::Kind::Type, rest);
    } else if (step == "autoplay") {
        if (args != 0) {
            error = "autoplay takes nothing after it";
            return false;
        }
        simple(Op::Kind::Autoplay);
    } else if (step == "shot") {
        // Five characters or more means there is a name before .png, and keeps size() - 4 from
        // wrapping round on a short word.
        if (args != 1 || words[1].size() < 5 || words[1].compare(words[1].size() - 4, 4, ".png") != 0) {
            error = "shot needs one FILE.png";
            return false;
        }
        // The picture is the next frame drawn.
        simple(Op::Kind::RequestShot);
        // The player runs operations back to back until one waits, so without this frame the write
        // would come before anything was drawn.
        addFrames(1, line);
        simple(Op::Kind::WriteShot, words[1]);
        hasShots = true;
    } else if (step == "dump") {
        if (args != 0) {
            error = "dump takes nothing after it";
            return false;
        }
        simple(Op::Kind::Dump);
    } else if (step == "expect") {
        if (rest.empty()) {
            error = "expect needs the TEXT a label must show";
            return false;
        }
        simple(Op::Kind::Expect, rest);
    } else if (step == "quit") {
        if (args != 0) {
            error = "quit takes nothing after it";
            return false;
        }
        simple(Op::Kind::Quit);
    } else {
        error = "unknown step '" + step + "' (steps: " + stepNames() + ")";
        return false;
    }
    return true;
}

bool DesktopScript::parse(const std::string& source, const std::string& scriptName, std::string& error) {
    ops.clear();
    hasShots = false;
    name = scriptName;
    std::istringstream in(source);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number matches the line in the file.
        ++line;
        std::string text = trim(raw);
        if (text.empty() || text[0] == '#') continue;
        std::istringstream words(text);
        std::vector<std::string> list;
        for (std::string w; words >> w;) list.push_back(w);
        // expect and type keep their text as written (inner spaces included); the other steps ignore comments at
        // the end.
        std::string rest = trim(text.substr(list[0].size()));
        // A comment needs a space before its #, so 'shot a#1.png' keeps its name. The words are
        // split again from the part before it: 'tap 307 512 # play' has two arguments.
        if (list[0] != "expect" && list[0] != "type") {
            const size_t hash = text.find(" #");
            if (hash != std::string::npos) {
                std::istringstream cut(text.substr(0, hash));
                list.clear();
                for (std::string w; cut >> w;) list.push_back(w);
                // The trimmed text begins with a word, so hash lies at or after that word's end
                // and the length cannot go below 0.
                rest = trim(text.substr(list[0].size(), hash - list[0].size()));
            }
        }
        std::string why;
        if (!parseLine(list, rest, line, why)) {
            error = name + ":" + std::to_string(line) + ": " + why;
            return false;
        }
    }
    return true;
}

bool DesktopScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}
