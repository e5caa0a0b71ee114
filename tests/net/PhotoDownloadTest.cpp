/*
 * Runs photo downloads end to end: ids go to CmdSender::getPhoto, workers fetch them over HTTP,
 * and the tests examine the files that result. The reference server supplies photos and 404s,
 * while a second local server gives torn, empty and late answers. Downloads run beside the test
 * thread, so the workers are joined before files are checked. CmdSender is a singleton, so a test
 * that changes its time-outs or directory sets them again before it ends.
 */
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ServerFixture.h"

namespace {

std::string readFile(const std::string& path) {
    // A missing file reads as an empty string, so a comparison with non-empty content also proves
    // that the file exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files left in the photo directory other than finished pictures (temporary names of a torn transfer).
std::vector<std::string> strayFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".jpg") out.push_back(e.path().filename().string());
    }
    return out;
}

// A photo server that misbehaves per id: "short" promises more bytes than it sends, "slow" answers after 2.5 s,
// "empty" is a 200 without a body, "nocontent" a 204, "ok" a whole picture.
class FaultyPhotoServer {
public:
    FaultyPhotoServer() {
        server.Get(R"(.*/photo/([A-Za-z0-9_-]+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.matches[1].str();
            if (id == "short") {
                // 1000 bytes are announced and 9 delivered, which lets the client notice that the
                // body is incomplete.
                res.set_content_provider(1000, "image/jpeg", [](size_t, size_t, httplib::DataSink& sink) {
                    sink.write("JPEG-part", 9);
                    return false;  // closes the connection: the promised length never arrives
                });
            } else if (id == "slow") {
                // Longer than the one second the time-out test allows. Stopping the server may
                // have to wait for the rest of this sleep.
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                res.set_content("JPEG-late", "image/jpeg");
            } else if (id == "empty") {
                res.set_content("", "image/jpeg");
            } else if (id == "nocontent") {
                res.status = 204;
            } else {
                res.set_content("JPEG-" + id, "image/jpeg");
            }
        });
        // Binding before the thread starts means the port is known to endpoint() once the
        // constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FaultyPhotoServer() {
        // listen_after_bind returns when the server is stopped, so the stop has to come before the
        // join.
        server.stop();
        thread.join();
    }
    std::string endpoint() const { return "127.0.0.1:" + std::to_string(port) + "/bubble/index.php"; }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

class PhotoDownloadTest : public ServerFixture {
protected:
    std::string dir() const { return CmdSender::getInstance()->getPhotoDirectory(); }
    void fetch(std::vector<std::string> ids) {
        // Cleared first, so that a true value afterwards can only come from this run.
        CmdSender::s_bIsPicDownloaded.store(false);
        CmdSender::getInstance()->getPhoto(std::move(ids));
        CmdSender::getInstance()->joinWorkers();
    }
};

TEST_F(PhotoDownloadTest, IdsOutsideThePlainAlphabetGetNoRequestAndNoFile) {
    const std::string tooLong(65, '7');
    // Eight of these nine ids are refused before a request is made. The last has 64 characters,
    // the longest length accepted, and `tooLong` is one over it.
    fetch({"", "../1000001", "a/b", "a b", "1000001%2f", "x.jpg", "\xc3\xa9", tooLong, std::string(64, '8')});
    EXPECT_TRUE(CmdSender::s_bIsPicDownloaded.load()) << "the list was worked through";
    const auto requests = server->recordedRequests();
    ASSERT_EQ(requests.size(), 1u) << "only the 64-character id is asked for";
    EXPECT_EQ(requests[0].path, "/bubble/index.php/photo/" + std::string(64, '8'));
    EXPECT_TRUE(std::filesystem::is_empty(dir())) << "a 404 writes nothing either";

    struct Case {
        std::string id;
        bool valid;
    } cases[] = {{"1000001", true}, {"Ab_9-", true}, {"", false}, {"..", false}, {"a/b", false}, {tooLong, false}};
    // Both functions must agree: an id that is not valid has an empty path, so no file name can be
    // built from it.
    for (const Case& c : cases) {
        EXPECT_EQ(CmdSender::isValidPhotoId(c.id), c.valid) << c.id;
        EXPECT_EQ(CmdSender::getInstance()->getPhotoPath(c.id).empty(), !c.valid) << c.id;
    }
    // The directory brings its own trailing slash; the id and ".jpg" are simply appended.
    EXPECT_EQ(CmdSender::getInstance()->getPhotoPath("1000001"), dir() + "1000001.jpg");
}

TEST_F(PhotoDownloadTest, OnlyAWholeTwoHundredAnswerWithABodyBecomesAFile) {
    FaultyPhotoServer faulty;
    // Both addresses lead to the faulty server, so a change to the fallback after a failure would
    // not alter the outcome.
    useEndpoints(faulty.endpoint(), faulty.endpoint());
    fetch({"short", "empty", "nocontent", "404x", "ok"});
    EXPECT_FALSE(std::filesystem::exists(dir() + "short.jpg")) << "a body cut short is no picture";
    EXPECT_FALSE(std::filesystem::exists(dir() + "empty.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir() + "nocontent.jpg"));
    EXPECT_EQ(readFile(dir() + "ok.jpg"), "JPEG-ok");
    EXPECT_TRUE(strayFiles(dir()).empty()) << "no temporary file is left behind";
    // The flag says that the list was worked through, not that the pictures arrived: here it is
    // true after several failures.
    EXPECT_TRUE(CmdSender::s_bIsPicDownloaded.load());

    // The reference server's 404 for an unknown player.
    useEndpoints(endpoint(), endpoint());
    fetch({"1000002"});
    EXPECT_FALSE(std::filesystem::exists(dir() + "1000002.jpg"));
    EXPECT_TRUE(logged("CmdSender::getPhoto->id:1000002, failed"));
}

TEST_F(PhotoDownloadTest, ASlowServerTimesOutAndTheNextIdIsStillFetched) {
    FaultyPhotoServer faulty;
    useEndpoints(faulty.endpoint(), faulty.endpoint());
    CmdSender::getInstance()->setPhotoTimeouts(1, 1);
    const auto start = std::chrono::steady_clock::now();
    // The slow id comes first, so "after" can only be fetched if the list goes on past a time-out.
    fetch({"slow", "after"});
    const auto took = std::chrono::steady_clock::now() - start;
    CmdSender::getInstance()->setPhotoTimeouts(0, 0);
    // The slow answer alone takes 2500 ms, so staying below 2400 ms shows that it was not waited
    // for.
    EXPECT_LT(took, std::chrono::milliseconds(2400)) << "the total time-out cut the transfer";
    EXPECT_FALSE(std::filesystem::exists(dir() + "slow.jpg"));
    EXPECT_EQ(readFile(dir() + "after.jpg"), "JPEG-after");
    EXPECT_TRUE(logged("curl error, res:28 (Timeout was reached)"));
}

TEST_F(PhotoDownloadTest, ScreensAskingForTheSameIdAtOnceGetOneWholeFile) {
    const std::string picture(200000, 'J');
    server->setPhoto("1000001", picture);
    // Four calls with the id twice in each make eight chances to write the same file. The 200000
    // bytes give overlapping writes room to show up as damage.
    for (int i = 0; i < 4; ++i) CmdSender::getInstance()->getPhoto(std::vector<std::string>{"1000001", "1000001"});
    CmdSender::getInstance()->joinWorkers();
    EXPECT_EQ(readFile(dir() + "1000001.jpg"), picture);
    EXPECT_TRUE(strayFiles(dir()).empty());
}

TEST_F(PhotoDownloadTest, TheDirectoryIsTheOneSetWhenTheDownloadStarted) {
    server->setPhoto("1000001", "JPEG-1");
    const std::string first = dir();
    // The trailing slash matters, because file names are appended to the directory as they are.
    const std::string second = dataDir + "/other/";
    std::filesystem::create_directories(second);
    CmdSender::getInstance()->getPhoto(std::string("1000001"));
    // Changed after the download was requested but before it is joined: the picture must still
    // land in `first`, whatever the worker's progress at this moment.
    CmdSender::getInstance()->setPhotoDirectory(second);
    CmdSender::getInstance()->joinWorkers();
    CmdSender::getInstance()->setPhotoDirectory(first);
    EXPECT_EQ(readFile(first + "1000001.jpg"), "JPEG-1");
    EXPECT_FALSE(std::filesystem::exists(second + "1000001.jpg"));
}

}  // namespace
