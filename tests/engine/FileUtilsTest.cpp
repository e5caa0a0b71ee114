/*
 * Checks the engine's file lookup against a real directory tree. The fixture builds two search
 * directories under the temp path that share one file name and hands them to FileUtils in a fixed
 * order. The tests then read, resolve, list and delete through that one shared instance, so
 * teardown resets it before the tree goes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/AppFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class FileUtilsTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's tree; the
        // remove_all after it clears leftovers of an earlier run with the same id.
        root = fs::temp_directory_path() / ("fileutils-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        write(root / "a" / "only_a.txt", "A");
        write(root / "a" / "both.txt", "from a");
        write(root / "b" / "both.txt", "from b");
        fu->setSearchPaths({(root / "a").string(), (root / "b").string()});
    }
    void TearDown() override {
        fu->reset();
        fs::remove_all(root);
    }
    static void write(const fs::path& p, const std::string& s) { FileUtils::getInstance()->writeStringToFile(s, p); }
    FileUtils* fu = FileUtils::getInstance();
    fs::path root;
};
}  // namespace

TEST_F(FileUtilsTest, SearchPathsResolveInOrder) {
    EXPECT_EQ(fu->getStringFromFile("both.txt"), "from a");
    EXPECT_EQ(fu->fullPathForFilename("only_a.txt"), (root / "a" / "only_a.txt").string());
    EXPECT_EQ(fu->fullPathForFilename("missing.txt"), "missing.txt") << "falls back to the name itself";
    const std::string abs = (root / "b" / "both.txt").string();
    EXPECT_EQ(fu->fullPathForFilename(abs), abs);
    EXPECT_EQ(fu->getStringFromFile(abs), "from b");
    EXPECT_TRUE(fu->isFileExist("only_a.txt"));
    EXPECT_FALSE(fu->isFileExist("nope.txt"));
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyDataAndOneLogLine) {
    EXPECT_TRUE(fu->getFileData("nope.bin").empty());
    EXPECT_EQ(app.countLogs("nope.bin"), 1);
}

TEST_F(FileUtilsTest, WritableDirectoryOperations) {
    fu->setWritablePath((root / "w").string());
    // The path was given without a trailing slash; the plain concatenation on the next line relies
    // on one being there.
    EXPECT_EQ(fu->getWritablePath().back(), '/');
    const std::string photos = fu->getWritablePath() + "photos/nested";
    EXPECT_TRUE(fu->createDirectory(photos));
    write(photos + "/1.png", "x");
    write(photos + "/0.png", "y");
    // The files were written as 1 then 0, so this order comes from the names and not from
    // creation.
    EXPECT_EQ(fu->listDirectory(photos), (std::vector<std::string>{"0.png", "1.png"}));
    EXPECT_TRUE(fu->removeFile(photos + "/0.png"));
    EXPECT_FALSE(fu->removeFile(photos + "/0.png"));
    EXPECT_TRUE(fu->listDirectory(fu->getWritablePath() + "none").empty());
}
