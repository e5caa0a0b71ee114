// Scripts of the desktop program: steps turned into frames and touches, errors that name the line, and whole runs
// of `bubble --script` (expected texts, shots from a headless run, dumps); the node tree a dump prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/debug/NodeTreeDump.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ScrollView.h"
#include "platform/desktop/app/DesktopScript.h"
#include "server/GameServer.h"
#include "support/AppFixture.h"
#include "support/ProgramRun.h"

namespace fs = std::filesystem;
using Kind = DesktopScript::Op::Kind;

namespace {

// The ops as a short text: F30 (frames), D/M/U x,y (touches), B/N (back, menu), S (shot), W file, P (dump),
// E text, Q, A frames:text (wait until), Y text (type), G (autoplay).
std::string opsText(const DesktopScript& s) {
    // Flattens the parsed ops into one line, so that a test can compare a whole script, order
    // included, with a single string.
    std::string out;
    for (const DesktopScript::Op& op : s.getOps()) {
        if (!out.empty()) out += " ";
        // Coordinates are cut to whole numbers, so differences below one pixel do not show in the
        // text.
        auto at = [&](const char* k) {
            return std::string(k) + std::to_string(int(op.point.x)) + "," + std::to_string(int(op.point.y));
        };
        // frames is read for F and A only, and text for W, E, A and Y only. A new kind needs its
        // own letter here, or it would leave nothing but a separator in the result.
        switch (op.kind) {
            case Kind::Frames: out += "F" + std::to_string(op.frames); break;
            case Kind::TouchDown: out += at("D"); break;
            case Kind::TouchMove: out += at("M"); break;
            case Kind::TouchUp: out += at("U"); break;
            case Kind::KeyBack: out += "B"; break;
            case Kind::KeyMenu: out += "N"; break;
            case Kind::RequestShot: out += "S"; break;
            case Kind::WriteShot: out += "W" + op.text; break;
            case Kind::Dump: out += "P"; break;
            case Kind::Expect: out += "E" + op.text; break;
            case Kind::Quit: out += "Q"; break;
            case Kind::WaitUntil: out += "A" + std::to_string(op.frames) + ":" + op.text; break;
            case Kind::Type: out += "Y" + op.text; break;
            case Kind::Autoplay: out += "G"; break;
        }
    }
    return out;
}

// The directory has to exist before a test writes its script there, because std::ofstream does not
// create missing folders. The calling test removes it at its end.
std::string tempDir(const std::string& what) {
    const std::string dir = testsupport::freshTempDir(what);
    fs::create_directories(dir);
    return dir;
}

// Runs the real program through a shell and puts its error output into the same text, so messages
// can be searched in output wherever they were printed. The arguments are joined without quoting,
// so paths in them must not contain spaces. The tests expect 0 for a good run, 1 for a failed step
// and 2 for a script that cannot be read or parsed.
int runProgram(const std::string& args, std::string& output) {
    return testsupport::runCommand(std::string(BUBBLE_PROGRAM) + " " + args + " 2>&1", output);
}

}  // namespace

TEST(DesktopScriptTest, StepsBecomeFramesAndTouches) {
    struct Case { const char* script; const char* ops; const char* why; };
    // At 60 frames a second the drag of 0.05 s lasts 3 frames, so its 60 pixels are split into
    // moves to y 220, 240 and 260, and the finger lifts where the last move ended. A shot takes
    // three ops because it must be requested before the frame is drawn and can be written only
    // after it.
    const Case cases[] = {
        {"wait 0.5", "F30", "seconds are whole frames of 1/60 s"},
        {"wait 0", "", "no frames at all"},
        {"tap 307 512", "D307,512 F1 U307,512", "the finger stays down one frame"},
        {"drag 100 200 100 260 0.05", "D100,200 F1 M100,220 F1 M100,240 F1 M100,260 F1 U100,260",
         "moves spread evenly over the frames"},
        {"drag 0 0 30 0 0", "D0,0 F1 M30,0 F1 U30,0", "a zero-time drag still moves once"},
        {"key back\nkey menu", "B N", ""},
        {"shot out.png", "S F1 Wout.png", "a shot is the next frame drawn"},
        {"# comment\n\n  dump  \nquit", "P Q", "blank lines and comments are skipped"},
        {"expect  Daily  bonus ", "EDaily  bonus", "the text is kept as written, inner spaces too"},
        {"wait 1 # a second", "F60", "a comment after a step"},
        {"wait 2 until Level bonus", "A120:Level bonus", "at most two seconds, for a text with a space"},
        {"wait 1 until Score # the result", "A60:Score", "the comment is not part of the text"},
        {"type 12ab", "Y12ab", ""},
        {"autoplay", "G", ""},
    };
    for (const Case& c : cases) {
        DesktopScript s;
        std::string error;
        // Stops at the first script that does not parse, since its ops would say nothing about the
        // expected text.
        ASSERT_TRUE(s.parse(c.script, "s.txt", error)) << c.script << ": " << error;
        EXPECT_EQ(opsText(s), c.ops) << c.why;
    }
    DesktopScript shots;
    std::string error;
    ASSERT_TRUE(shots.parse("wait 1\nshot a.png", "s.txt", error));
    // The script knows after parsing, before anything runs, that it takes shots. A headless run
    // needs this, as it renders offscreen only for such scripts.
    EXPECT_TRUE(shots.getHasShots());
}

TEST(DesktopScriptTest, ErrorsNameTheFileAndLine) {
    struct Case { const char* script; const char* error; };
    const Case cases[] = {
        {"wait 1\nwiat 2", "s.txt:2: unknown step 'wiat'"},
        {"wait -1", "s.txt:1: wait needs a number of seconds"},
        {"wait soon", "s.txt:1: wait needs"},
        {"wait 1e9", "s.txt:1: wait needs"},
        {"\n\ntap 10", "s.txt:3: tap needs X Y"},
        {"tap 10 20 30", "s.txt:1: tap needs X Y"},
        {"drag 1 2 3 4", "s.txt:1: drag needs X1 Y1 X2 Y2 SECONDS"},
        {"key home", "s.txt:1: key needs 'back' or 'menu'"},
        {"shot", "s.txt:1: shot needs one FILE.png"},
        {"shot picture.jpg", "s.txt:1: shot needs one FILE.png"},
        {"expect", "s.txt:1: expect needs the TEXT"},
        {"dump now", "s.txt:1: dump takes nothing"},
        {"quit 3", "s.txt:1: quit takes nothing"},
        {"wait 2 until", "s.txt:1: wait S until needs the TEXT"},
        {"wait 2 soon", "s.txt:1: wait needs"},
        {"type", "s.txt:1: type needs the TEXT"},
        {"autoplay now", "s.txt:1: autoplay takes nothing"},
    };
    for (const Case& c : cases) {
        DesktopScript s;
        std::string error;
        EXPECT_FALSE(s.parse(c.script, "s.txt", error)) << c.script;
        // rfind with position 0 can match only at the very start, so the message must begin with
        // the file and line and not just contain them.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
    }
    DesktopScript s;
    std::string error;
    // A script that cannot be opened has no line to report, so its message has to carry the path
    // instead.
    EXPECT_FALSE(s.load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos) << error;
}

// Labels inside and outside a clipping scroll view, a hidden subtree, names and tags.
TEST(DesktopScriptTest, TheDumpShowsWhatThePlayerSees) {
    // The search paths belong to the shared FileUtils instance and would leak into later tests, so
    // they are saved here and put back at the end, after the inner block has destroyed the app.
    const auto savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({BUBBLE_RESOURCES_DIR});
    {
        testsupport::HeadlessApp app;
        engine::Scene* scene = app.runScene();
        const char* font = "Images/game/fonts/Comic_Sans_MS.fnt";
        auto* title = engine::LabelBMFont::create("Daily bonus", font);
        ASSERT_NE(title, nullptr);
        title->setName("title");
        title->setPosition(engine::Point(307, 900));
        scene->addChild(title);
        // Only the parent is made invisible and the label in it keeps its own default, so the dump
        // has to take the visibility of the ancestors into account.
        auto* hidden = engine::Node::create();
        hidden->setVisible(false);
        hidden->addChild(engine::LabelBMFont::create("Secret", font));
        scene->addChild(hidden);
        // The view covers x 100 to 400 and y 100 to 300. "Row one" at (150, 100) inside it lands
        // at (250, 200) on the scene and is shown. "Row ten" lands at y 700, which is still within
        // the 1024 high scene, so only the clipping of the view can hide it.
        auto* list = engine::ScrollView::create(engine::Size(300, 200));
        list->setPosition(engine::Point(100, 100));
        auto* inside = engine::LabelBMFont::create("Row one", font);
        inside->setPosition(engine::Point(150, 100));
        // 0 is the drawing order and 7 the tag, which the dump prints as #7 for this label without
        // a name.
        list->addChild(inside, 0, 7);
        auto* clipped = engine::LabelBMFont::create("Row ten", font);
        clipped->setPosition(engine::Point(150, 600));  // scrolled out of the view
        list->addChild(clipped);
        scene->addChild(list);
        auto* faded = engine::LabelBMFont::create("Faded", font);
        faded->setPosition(engine::Point(307, 500));
        faded->setOpacity(0);
        scene->addChild(faded);
        app.step(1);

        const auto entries = engine::NodeTreeDump::collectRunningScene();
        // Compares the whole list, so one extra text or a different order fails as well.
        EXPECT_EQ(engine::NodeTreeDump::shownTexts(entries), (std::vector<std::string>{"Daily bonus", "Row one"}));
        EXPECT_TRUE(engine::NodeTreeDump::showsText(entries, "bonus")) << "a part of a label's text is enough";
        EXPECT_FALSE(engine::NodeTreeDump::showsText(entries, "Secret")) << "hidden subtree";
        EXPECT_FALSE(engine::NodeTreeDump::showsText(entries, "Row ten")) << "clipped by the scroll view";
        EXPECT_FALSE(engine::NodeTreeDump::showsText(entries, "Faded")) << "transparent";
        const std::string text = engine::NodeTreeDump::format(entries);
        // The scene is listed first, at the middle of its 614x1024 area, which is (307, 512).
        EXPECT_EQ(text.rfind("Scene at 307,512 size 614x1024\n", 0), 0u) << text;
        EXPECT_NE(text.find("\n  LabelBMFont \"title\" at 307,900 size "), std::string::npos) << text;
        EXPECT_NE(text.find("\"Daily bonus\"\n"), std::string::npos) << text;
        // The search has no line break in front, so four spaces also match a deeper indent; the
        // label sits in the container of the scroll view and not directly in the scene.
        EXPECT_NE(text.find("    LabelBMFont #7 at 250,200 size "), std::string::npos) << "inside the container: " << text;
        EXPECT_NE(text.find("\"Row ten\" [off-screen]"), std::string::npos) << text;
        // A hidden subtree is left out of the dump altogether, while a clipped label stays in it
        // with an off-screen mark.
        EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
        ASSERT_NE(engine::NodeTreeDump::findByName(entries, "title"), nullptr);
    }
    engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
}

TEST(DesktopScriptTest, ScriptedRunsCheckTextsTakeShotsAndDump) {
    const std::string dir = tempDir("script");
    const std::string script = dir + "/menu.txt";
    std::ofstream(script) << "# the weekly ranking, then its start button\n"
                             "wait 1\n"
                             "expect Weekly Ranking\n"
                             "shot " + dir + "/menu.png\n"
                             "tap 307 70\n"
                             "wait 1\n"
                             "dump\n"
                             "expect Summoned\n"
                             "expect never reached\n";
    std::string out;
    // A returning player (registered once) goes from the login straight to the menu.
    GameServer server;
    // Port 0 lets the system pick a free port, so parallel test runs do not collide; start returns
    // the chosen one. The server lives until the end of the test and serves all the runs below.
    const int port = server.start(0);
    ASSERT_GT(port, 0) << server.lastError();
    // Starts with a space because it is appended directly to the other arguments. Every run shares
    // the data directory and the server, and thereby the player.
    const std::string common = " --data-dir " + dir + "/data --assets " BUBBLE_RESOURCES_DIR " --seed 3" +
                               " --server http://127.0.0.1:" + std::to_string(port);
    // Must come before the scripted runs, because this is the run that registers the player they
    // return as.
    ASSERT_EQ(runProgram("--net-check" + common, out), 0) << out;
    EXPECT_EQ(runProgram("--headless --script " + script + common, out), 1) << out;
    EXPECT_NE(out.find("bubble: wrote " + dir + "/menu.png"), std::string::npos) << out;
    EXPECT_TRUE(fs::file_size(dir + "/menu.png") > 1000) << "headless with shots renders offscreen";
    EXPECT_NE(out.find("GamePropsLayer"), std::string::npos) << "the tap on start opened the pre-round screen: " << out;
    EXPECT_NE(out.find(script + ":8: expect \"Summoned\": no visible label shows it (visible texts: "),
              std::string::npos)
        << out;
    // These words occur only in the last line of the script, so they could appear in the output
    // only if that step had been carried out.
    EXPECT_EQ(out.find("never reached"), std::string::npos) << "the run stops at the failed step";

    // A quit ends the run with 0 and --dump prints the last frame's tree.
    std::ofstream(script) << "wait 0.5\nkey menu\nquit\nexpect never reached\n";
    // The script file was overwritten by a temporary stream that closes at the end of its
    // statement, so the program reads the complete new text.
    EXPECT_EQ(runProgram("--headless --dump --script " + script + common, out), 0) << out;
    EXPECT_NE(out.find("UIBackgroundLayer"), std::string::npos) << out;
    EXPECT_NE(out.find("\"Weekly Ranking\""), std::string::npos) << out;

    // The first line is valid, but a fault anywhere in the script is expected to end the program
    // with 2, unlike a step that fails during a run.
    std::ofstream(script) << "wait 1\ntap 1 2 3\n";
    EXPECT_EQ(runProgram("--headless --script " + script + common, out), 2) << out;
    EXPECT_NE(out.find(script + ":2: tap needs X Y"), std::string::npos) << out;
    EXPECT_EQ(runProgram("--headless --script " + dir + "/missing.txt" + common, out), 2) << out;
    EXPECT_NE(out.find("cannot read the script " + dir + "/missing.txt"), std::string::npos) << out;
    fs::remove_all(dir);
}

// The list showcase driven like a screen: a tap on a row's button, a drag that scrolls and a drag that only
// presses (cancelled, nothing taken).
TEST(DesktopScriptTest, TheListShowcaseTakesTapsAndDrags) {
    const std::string dir = tempDir("list");
    const std::string script = dir + "/list.txt";
    // Row 2's button sits at (472, 687) once the rows have flown in (the list's top row is row 1 at y 777).
    std::ofstream(script) << "wait 0.5\n"
                             "expect Tap a button\n"
                             "tap 472 687\n"
                             "wait 0.1\n"
                             "expect Tapped row 2\n"
                             "drag 300 300 300 700 0.3\n"
                             "wait 1\n"
                             "expect Row 12\n"
                             "drag 472 687 472 720 0.3\n"
                             "wait 0.1\n"
                             "expect Tapped row 2\n"
                             "dump\n";
    std::string out;
    // The first drag moves the finger up by 400 pixels and brings the last row into view. The
    // second starts where the button was tapped and moves 33 pixels; the final expect holds only
    // if it left the text of the earlier tap unchanged.
    EXPECT_EQ(runProgram("--list-showcase --headless --script " + script + " --data-dir " + dir +
                             "/data --assets " BUBBLE_RESOURCES_DIR,
                         out),
              0)
        << out;
    // The last row reads "Row 12" while its button is named take_11, so the names count from 0 and
    // the texts from 1.
    EXPECT_NE(out.find("ScaleMenuItemSprite \"take_11\""), std::string::npos) << "the last row is on the screen: " << out;
    fs::remove_all(dir);
}
