#pragma once

// End-to-end journeys: `bubble-server` on 127.0.0.1 with a fresh database, and `bubble --script` run against it
// with a fresh data directory, checked by exit code and output. Where Xvfb and xdotool are installed, the real
// window runs on SDL's X11 driver and receives real mouse clicks. See tests/README.md.
//
// Needs the macros BUBBLE_PROGRAM, BUBBLE_SERVER_PROGRAM and BUBBLE_RESOURCES_DIR (tests/journeys/CMakeLists.txt).

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/HttpFetch.h"
#include "support/ProgramRun.h"

namespace testsupport {

// bubble-server on free ports of 127.0.0.1 with its database in `dir`.
class JourneyServer {
public:
    // Starts it (with --scripted: the /_test/ control endpoints) and waits for its "listening on" line.
    bool start(const std::string& program, const std::string& dir, const std::vector<std::string>& extraArgs,
               std::string& error) {
        std::vector<std::string> argv = {program, "--db", dir + "/server.db", "--port", "0", "--stats-port", "0"};
        argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
        logFile = dir + "/server.log";
        if (!process.start(argv, {}, false, logFile)) {
            error = "cannot start " + program;
            return false;
        }
        std::string line;
        if (!process.readLine(line, 20.0) ||
            std::sscanf(line.c_str(), "listening on 127.0.0.1:%d stats %d", &port, &statsPort) != 2) {
            error = "bubble-server did not start: '" + line + "'; its log: " + readLog();
            return false;
        }
        return true;
    }
    void stop() { process.stop(); }

    int getPort() const { return port; }
    int getStatsPort() const { return statsPort; }
    // The URL for `bubble --server`.
    std::string getUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::string readLog() const {
        std::ifstream in(logFile);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A request to the server (a /_test/ control endpoint, say): POST when body is given, else GET. The HTTP
    // status, 0 when there was no answer.
    long request(const std::string& path, const std::string* body, std::string& answer) const {
        return httpFetch(getUrl() + path, body, answer);
    }
    long post(const std::string& path, const std::string& body, std::string& answer) const {
        return request(path, &body, answer);
    }
    long get(const std::string& path, std::string& answer) const { return request(path, nullptr, answer); }

private:
    ChildProcess process;
    std::string logFile;
    int port = 0, statsPort = 0;
};

// A virtual X display (Xvfb) for the real window; available only where Xvfb and xdotool are installed.
class XvfbDisplay {
public:
    static bool isAvailable() {
        std::string out;
        return runCommand("command -v Xvfb && command -v xdotool", out) == 0;
    }
    // Starts a display with a free number; false when Xvfb cannot run.
    bool start(int width = 1200, int height = 1400) {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // -displayfd 1: Xvfb picks a free display number and prints it on stdout once it is ready.
        std::string xvfb;
        if (runCommand("command -v Xvfb", xvfb) != 0) return false;
        while (!xvfb.empty() && (xvfb.back() == '\n' || xvfb.back() == '\r')) xvfb.pop_back();
        if (!process.start({xvfb, "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"}, {}, false,
                           "/dev/null"))
            return false;
        std::string line;
        if (!process.readLine(line, 20.0) || line.empty()) return false;
        display = ":" + line;
        return true;
    }
    void stop() { process.stop(); }
    // "DISPLAY=:N" for a child's environment.
    std::string getDisplayEnv() const { return "DISPLAY=" + display; }
    const std::string& getDisplay() const { return display; }

    // Runs xdotool on this display; its output and whether it succeeded.
    bool xdotool(const std::string& args, std::string& out) const {
        return runCommand("DISPLAY=" + display + " xdotool " + args + " 2>&1", out) == 0;
    }
    // The id of the first visible window named `name`, waiting up to `seconds`; "" when none appeared.
    std::string findWindow(const std::string& name, double seconds) const {
        std::string out;
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            if (xdotool("search --onlyvisible --name '^" + name + "$'", out) && !out.empty()) {
                return out.substr(0, out.find('\n'));
            }
            ::usleep(100000);
        }
        return "";
    }
    // A left click at window pixel (x, y) from the window's top-left corner.
    bool click(const std::string& window, int x, int y) const {
        std::string out;
        return xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                           " click 1",
                       out);
    }

private:
    ChildProcess process;
    std::string display;
};

// How many times `needle` occurs in `text`, the occurrences not overlapping.
inline int occurrences(const std::string& text, const std::string& needle) {
    if (needle.empty()) return 0;
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
    return n;
}

// What one run of `bubble` printed and how it ended.
struct JourneyRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
    bool shows(const std::string& text) const { return output.find(text) != std::string::npos; }
    // The text of the `dump` step on that line of the script: from its header to its end marker ("" when none).
    std::string dumpAt(int line) const {
        return dumpFrom(output.find("--- dump (line " + std::to_string(line) + ") ---"));
    }
    // The text of the run's n-th dump, counting from 0 ("" when there were fewer).
    std::string nthDump(int n) const {
        size_t from = output.find("--- dump (line ");
        for (int i = 0; i < n && from != std::string::npos; ++i) from = output.find("--- dump (line ", from + 1);
        return dumpFrom(from);
    }

private:
    std::string dumpFrom(size_t from) const {
        if (from == std::string::npos) return "";
        const size_t to = output.find("--- end of dump ---", from);
        return output.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
};

// A GoogleTest fixture: a fresh temporary directory, bubble-server started in it, and runs of bubble with the
// directory's data folder against that server. The directory is removed when the test passes and kept (and named)
// when it fails, so its server.log, scripts and shots can be looked at.
class JourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = freshTempDir(std::string("journey-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(server.start(BUBBLE_SERVER_PROGRAM, dir, serverArgs(), error)) << error;
    }
    void TearDown() override {
        server.stop();
        if (HasFailure()) {
            std::printf("journey files kept in %s\n", dir.c_str());
        } else {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    // Extra bubble-server options of the fixture (a subclass may add some).
    virtual std::vector<std::string> serverArgs() const { return {"--scripted"}; }

    // The player's data folder of this test (the same for every run, so a second run is a returning player).
    std::string dataDir() const { return dir + "/data"; }
    // A path in the test's directory.
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // The options every run gets: the server, the data folder, the resources and a fixed seed.
    std::string commonArgs() const {
        return " --server " + server.getUrl() + " --data-dir " + dataDir() + " --assets " BUBBLE_RESOURCES_DIR
               " --seed 7";
    }
    // Writes the script text to a file of the test's directory and returns its path.
    std::string writeScript(const std::string& text) {
        const std::string file = path("script-" + std::to_string(++scripts) + ".txt");
        std::ofstream(file) << text;
        return file;
    }

    // Runs `bubble --headless --script` with the script text (and extra options such as "--size 720x1280").
    JourneyRun runScript(const std::string& script, const std::string& extraArgs = "") {
        return runBubble("--headless --script " + writeScript(script) + " " + extraArgs);
    }
    // Runs bubble with the options and the common ones.
    JourneyRun runBubble(const std::string& args) {
        JourneyRun run;
        run.exitCode = runCommand(std::string(BUBBLE_PROGRAM) + " " + args + commonArgs() + " 2>&1", run.output);
        return run;
    }

    // The profile the server holds for the desktop's player, as `--net-check` prints it:
    // "money M, crystal C, honey H, pet P" (-1 for what it did not print).
    struct StoredProfile {
        int money = -1, crystal = -1, honey = -1, pet = -1;
    };
    StoredProfile storedProfile() {
        const JourneyRun check = runBubble("--net-check");
        StoredProfile s;
        std::smatch m;
        const std::regex re("money (\\d+), crystal (\\d+), honey (\\d+)(?:, pet (\\d+))?");
        if (std::regex_search(check.output, m, re)) {
            s.money = std::stoi(m[1]);
            s.crystal = std::stoi(m[2]);
            s.honey = std::stoi(m[3]);
            if (m[4].matched) s.pet = std::stoi(m[4]);
        }
        return s;
    }
    // The server's clock fixed at a moment (Unix seconds), through its scripted control endpoint.
    void setServerClock(long long now) {
        std::string answer;
        ASSERT_EQ(server.post("/_test/clock", "{\"now\":" + std::to_string(now) + "}", answer), 200) << answer;
    }

    // Starts bubble in a real window on the display (SDL's X11 driver, the frame `size`) with the script; the
    // caller clicks with clickDesign() and ends with finishWindow().
    bool startWindow(const XvfbDisplay& display, const std::string& script, const std::string& size = "614x1024") {
        std::vector<std::string> argv = {BUBBLE_PROGRAM, "--script", writeScript(script), "--size", size,
                                         "--server", server.getUrl(), "--data-dir", dataDir(),
                                         "--assets", BUBBLE_RESOURCES_DIR, "--seed", "7"};
        const size_t x = size.find('x');
        windowHeight = std::stoi(size.substr(x + 1));
        // Under the leak checker: the system's display libraries keep some allocations to the end of the process;
        // they are not ours, so they are left out of the report (the program's own leaks still fail the run).
        const std::string suppressions = path("lsan-display-libraries.txt");
        std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb.so\nleak:libGLX\n"
                                       "leak:libGL.so\nleak:libEGL\nleak:libLLVM\nleak:dri.so\nleak:libgallium\n"
                                       "leak:libglapi\nleak:libdrm\n";
        if (!window.start(argv, {display.getDisplayEnv(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                 "LSAN_OPTIONS=print_suppressions=0:suppressions=" + suppressions}))
            return false;
        windowId = display.findWindow("bubble", 20.0);
        return !windowId.empty();
    }
    // A real click at design pixels (x, y); the window shows the 614 x 1024 design at scale 1 (--size 614x1024),
    // so only y turns over (window pixels run from the top).
    bool clickDesign(const XvfbDisplay& display, float x, float y) {
        return display.click(windowId, static_cast<int>(x), static_cast<int>(static_cast<float>(windowHeight) - y));
    }
    JourneyRun finishWindow(double seconds = 60.0) {
        JourneyRun run;
        run.output = window.readAll(seconds);
        run.exitCode = window.wait(seconds);
        return run;
    }

    std::string dir;
    JourneyServer server;
    ChildProcess window;  // the windowed bubble of startWindow
    std::string windowId;
    int windowHeight = 0;
    int scripts = 0;
};

}  // namespace testsupport
