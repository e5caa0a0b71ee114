// The program loads its SDL backend modules (and SDL with them) only for a window or a picture: a headless run loads
// neither, a picture no sound; the modules are found beside the program and in the install layout; without them a
// picture fails with a message that says what to build, while headless runs go on working.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// A window without a display: SDL's offscreen video driver drawing in memory (no GL driver, whose own allocations
// the leak checker would report) and the dummy sound driver.
const std::string kWindowWithoutDisplay =
    "SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy";

class SdlModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::freshTempDir("sdl-module");
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs `program` with the generated resources and a data directory of its own; stdout and stderr together.
    int run(const std::string& program, const std::string& args, std::string& output,
            const std::string& environment = "") {
        return testsupport::runCommand(environment + " " + program + " " + args + " --assets " BUBBLE_RESOURCES_DIR
                                           " --data-dir " + dir + "/data 2>&1",
                                       output);
    }

    // A copy of the program in DIR/bin, and of its two modules in `moduleDir` (relative to DIR/bin) unless empty.
    std::string installCopy(const std::string& moduleDir) {
        const fs::path bin = fs::path(dir) / "bin";
        fs::create_directories(bin);
        fs::copy_file(BUBBLE_PROGRAM, bin / "bubble");
        if (!moduleDir.empty()) {
            const fs::path modules = (bin / moduleDir).lexically_normal();
            fs::create_directories(modules);
            for (const fs::path module : {BUBBLE_SDL_MODULE, BUBBLE_SDL_AUDIO_MODULE})
                fs::copy_file(module, modules / module.filename());
        }
        return (bin / "bubble").string();
    }

    std::string shot() const { return dir + "/shot.png"; }

    std::string dir;
};

TEST_F(SdlModuleTest, HeadlessLoadsNoSdlAndAPictureLoadsTheModule) {
    // The dynamic loader names every library it opens (LD_DEBUG=files), at start-up and by dlopen alike.
    std::string output;
    ASSERT_EQ(run(BUBBLE_PROGRAM, "--headless --frames 3", output, "LD_DEBUG=files"), 0) << output;
    EXPECT_EQ(output.find("libSDL2"), std::string::npos) << "a headless run loads no SDL library";
    EXPECT_EQ(output.find("libbubble_sdl"), std::string::npos);
    ASSERT_EQ(run(BUBBLE_PROGRAM, "--help", output, "LD_DEBUG=files"), 0) << output;
    EXPECT_EQ(output.find("libSDL2"), std::string::npos) << "--help loads no SDL library";

    ASSERT_EQ(run(BUBBLE_PROGRAM, "--screenshot " + shot() + " --frames 2", output, "LD_DEBUG=files"), 0) << output;
    EXPECT_NE(output.find("libbubble_sdl.so"), std::string::npos) << output;
    EXPECT_NE(output.find("libSDL2-2.0"), std::string::npos) << "the module brings SDL with it";
    EXPECT_EQ(output.find("libSDL2_mixer"), std::string::npos) << "a picture plays no sound: no mixer";
    EXPECT_TRUE(fs::is_regular_file(shot()));

    // A window loads the sound module too.
    ASSERT_EQ(run(BUBBLE_PROGRAM, "--round --software --frames 5", output, "LD_DEBUG=files " + kWindowWithoutDisplay),
              0)
        << output;
    EXPECT_NE(output.find("libbubble_sdl_audio.so"), std::string::npos) << output;
    EXPECT_NE(output.find("libSDL2_mixer"), std::string::npos);
    EXPECT_EQ(output.find("no sound"), std::string::npos) << output;
}

TEST_F(SdlModuleTest, FoundBesideTheProgramAndInTheInstallLayout) {
    struct Case {
        std::string modulePath;  // relative to the program's folder
        const char* why;
    } cases[] = {
        {".", "beside the program, as in the build tree"},
        {BUBBLE_SDL_MODULE_INSTALL_DIR, "the install layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::error_code ec;
        fs::remove_all(fs::path(dir) / "bin", ec);
        fs::remove_all(fs::path(dir) / "lib", ec);
        const std::string program = installCopy(c.modulePath);
        std::string output;
        EXPECT_EQ(run(program, "--screenshot " + shot() + " --frames 2", output), 0) << output;
        EXPECT_NE(output.find("wrote " + shot()), std::string::npos) << output;
        EXPECT_EQ(run(program, "--round --software --frames 3", output, kWindowWithoutDisplay), 0) << output;
        EXPECT_EQ(output.find("no sound"), std::string::npos) << output;
    }
}

TEST_F(SdlModuleTest, WithoutTheModuleAPictureSaysWhatToBuildAndHeadlessStillRuns) {
    const std::string program = installCopy("");
    std::string output;
    EXPECT_EQ(run(program, "--screenshot " + shot() + " --frames 2", output), 1);
    EXPECT_NE(output.find("libbubble_sdl.so"), std::string::npos) << output;
    EXPECT_NE(output.find("build the bubble_sdl target"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(shot()));

    EXPECT_EQ(run(program, "--headless --frames 3", output), 0) << output;
    EXPECT_NE(output.find("ran 3 frames headless"), std::string::npos) << output;
}

}  // namespace
