#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_media/ImageFixtures.h"

namespace media_test {

// A scratch directory of its own under the system temporary directory, removed when the test ends.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return dir + name; }
    std::string write(const std::string& name, const Bytes& bytes) const;
    std::string write(const std::string& name, const std::string& text) const;
    // Log lines captured since SetUp (or the last clearLog).
    const std::vector<std::string>& logLines() const { return lines; }
    bool logged(const std::string& line) const;
    bool loggedContaining(const std::string& part) const;
    void clearLog() { lines.clear(); }

    std::string dir;
    std::vector<std::string> lines;
};

}  // namespace media_test
