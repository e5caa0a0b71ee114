// The program loads its SDL backend module (and SDL with it) only for a window or a picture: a headless run loads
// neither; the module is found beside the program and in the install layout; without it a picture fails with a
// message that says what to build, while headless runs go on working.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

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

    // A copy of the program in DIR/bin, and of the module at `modulePath` (relative to DIR/bin) unless empty.
    std::string installCopy(const std::string& modulePath) {
        const fs::path bin = fs::path(dir) / "bin";
        fs::create_directories(bin);
        fs::copy_file(BUBBLE_PROGRAM, bin / "bubble");
        if (!modulePath.empty()) {
            const fs::path module = (bin / modulePath).lexically_normal();
            fs::create_directories(module.parent_path());
            fs::copy_file(BUBBLE_SDL_MODULE, module);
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
    EXPECT_NE(output.find("libSDL2_mixer"), std::string::npos) << "the module brings SDL with it";
    EXPECT_TRUE(fs::is_regular_file(shot()));
}

TEST_F(SdlModuleTest, FoundBesideTheProgramAndInTheInstallLayout) {
    struct Case {
        std::string modulePath;  // relative to the program's folder
        const char* why;
    } cases[] = {
        {"libbubble_sdl.so", "beside the program, as in the build tree"},
        {std::string(BUBBLE_SDL_MODULE_INSTALL_DIR) + "/libbubble_sdl.so", "the install layout"},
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
