/*
 * Checks that the crash handler refuses a directory it cannot use, and that a process which
 * installed it leaves a report yet still dies of its signal. The crash happens in a forked child,
 * so the test process survives to wait for it and read the file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/CrashReporter.h"

using namespace engine;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BUBBLE_SIGNALS_INTERCEPTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the sanitizer this way; the nested #if keeps __has_feature away from compilers
// that lack it.
#define BUBBLE_SIGNALS_INTERCEPTED 1
#endif
#endif

namespace {
// Its only caller is compiled out under a sanitizer, hence maybe_unused.
[[maybe_unused]] std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(CrashReporterTest, RejectsAMissingDirectory) {
    EXPECT_FALSE(CrashReporter::initExceptionHandler("/nonexistent/dir/for/crashes"));
    EXPECT_FALSE(CrashReporter::initExceptionHandler(""));
}

TEST(CrashReporterTest, ACrashingChildLeavesAReportAndStillDies) {
#ifdef BUBBLE_SIGNALS_INTERCEPTED
    GTEST_SKIP() << "the sanitizer runtime handles fatal signals itself";
#else
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("crash-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int sig : {SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(sig);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // _exit ends the child without running the test program's exit handlers; the parent
            // then sees a normal exit and fails at WIFSIGNALED.
            if (!CrashReporter::initExceptionHandler(dir.string())) _exit(3);
            if (sig == SIGSEGV) {
                // volatile keeps the compiler from dropping the faulting write.
                volatile int* bad = nullptr;
                *bad = 1;
            }
            std::abort();
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), sig);
        // Named after the child's pid, so each signal has its own report.
        const fs::path report = dir / ("crash-" + std::to_string(child) + "-0.txt");
        ASSERT_TRUE(fs::exists(report));
        const std::string text = readAll(report);
        EXPECT_NE(text.find(sig == SIGSEGV ? "SIGSEGV" : "SIGABRT"), std::string::npos) << text;
        EXPECT_NE(text.find("backtrace:"), std::string::npos);
        EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 3) << "has frames";
    }
    fs::remove_all(dir);
#endif
}
