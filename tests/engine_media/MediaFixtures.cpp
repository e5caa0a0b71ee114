/*
 * Gives a media test its own scratch directory and captures the engine's log while the test runs.
 * SetUp makes the directory and points the log at the lines vector; TearDown undoes both, so a
 * derived fixture must call the base SetUp before writing files and the base TearDown after its
 * own clean-up.
 */
#include "engine_media/MediaFixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Log.h"

namespace media_test {

void MediaTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterized tests contain '/', which would otherwise split the name into nested
    // directories.
    std::replace(name.begin(), name.end(), '/', '_');
    // Each test's files live in a fresh temporary directory, removed again in TearDown.
    std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("bubble_media_" + std::to_string(::getpid())) / name;
    // The process id keeps parallel runs apart, but ids come round again, so leftovers of an
    // earlier run are cleared first.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    dir = p.string() + "/";
    lines.clear();
    engine::setLogToStderr(false);
    // The sink holds a pointer to this fixture and must be taken out before the fixture dies,
    // which TearDown does.
    engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
}

void MediaTest::TearDown() {
    // The overload with an error code does not throw, so a failed removal cannot stop the rest of
    // the clean-up.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
    engine::AutoreleasePool::getInstance().drain();
}

std::string MediaTest::write(const std::string& name, const Bytes& bytes) const {
    std::filesystem::path p(dir + name);
    // Names may hold subdirectories, as in "Particle/spark.png".
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

std::string MediaTest::write(const std::string& name, const std::string& text) const {
    return write(name, Bytes(text.begin(), text.end()));
}

bool MediaTest::logged(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool MediaTest::loggedContaining(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace media_test
