/*
 * Tests the way of a batch over HTTP: it is handed to CmdSender, sent by a worker thread, and its
 * answer is taken up by NetworkUpdater::update on the test's thread, where the callbacks run.
 * Failures on that way, from a refused connection to an oversized body, must become error codes
 * and dialogs instead of callbacks. HttpTransfer is also driven directly for protocols and
 * redirects, and the last tests follow photos up to their notification. Both sides share the batch
 * state, so a new batch is refused until the previous answer has been handed over.
 */
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Net/HttpTransfer.h"
#include "ReceiverFixture.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/events/NotificationCenter.h"

namespace {

class TransportTest : public ReceiverFixture {
protected:
    // Sends one "getGift" whose callback and final callback write to `events`.
    bool sendGetGift() {
        GetGiftCmd* cmd = CmdSender::getInstance()->getGetGiftCmd();
        cmd->setCallBackParams(receiver(), &NetReceiver::onCmd);
        NetworkUpdater::getInstance()->setFinalCallBackParams(receiver(), &NetReceiver::onFinal);
        // An accepted command belongs to the sender. A refused one stays with the caller and has
        // to be deleted here.
        const bool accepted = CmdSender::getInstance()->sendCommands(1, cmd);
        if (!accepted) delete cmd;
        return accepted;
    }
    std::string dialogText() const {
        // Without a dialog the text is empty, so a comparison fails plainly instead of going
        // through a null pointer.
        SimpleDialogLayer* d = NetworkUpdater::getInstance()->getErrorDialog();
        return d ? d->getMessage() : "";
    }
};

const char* kGiftAnswer = R"({"errno":0,"results":[{"cmd":"getGift","errno":0,"data":[{"gid":"g1"}]}]})";

TEST_F(TransportTest, BatchIsPostedAsJsonAndItsAnswerReachesTheCallbackOnTheNextFrame) {
    server->enqueueScripted({kGiftAnswer});
    ASSERT_TRUE(sendGetGift());
    // Waits for the worker but runs no frame, which separates the arrival of the answer from its
    // handling.
    CmdSender::getInstance()->joinWorkers();
    EXPECT_TRUE(events.empty()) << "nothing runs before the frame loop takes the answer";
    NetworkUpdater::getInstance()->update();
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final"}));

    const auto requests = server->recordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/bubble/index.php");
    // The bytes the server received are compared with the body the sender remembers as its last.
    EXPECT_EQ(requests[0].body, CmdSender::getInstance()->getLastRequestBody());
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_NE(requests[0].header("Accept-Encoding").find("gzip"), std::string::npos);
    EXPECT_EQ(NetworkUpdater::getInstance()->getWaitingPane(), nullptr);
}

TEST_F(TransportTest, OnlyOneBatchAtATime) {
    server->enqueueScripted({kGiftAnswer});
    ASSERT_TRUE(sendGetGift());
    // The worker may already be done at this point, but a finished batch that was not handed over
    // blocks a new one just the same.
    EXPECT_FALSE(sendGetGift()) << "in flight";
    CmdSender::getInstance()->joinWorkers();
    EXPECT_FALSE(sendGetGift()) << "answered but not yet handed to the frame loop";
    NetworkUpdater::getInstance()->update();
    EXPECT_EQ(server->recordedRequests().size(), 1u);
    // The refused attempts registered the final callback again. It still runs once, so a
    // registration replaces the earlier one.
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final"}));
}

TEST_F(TransportTest, CallbackMaySendTheNextBatch) {
    server->enqueueScripted({kGiftAnswer});
    server->enqueueScripted({kGiftAnswer});
    bool sentFromCallback = false;
    receiver()->onCmdHook = [&](Cmd*) {
        // The flag limits this to one extra batch; otherwise the second answer would trigger a
        // third send.
        if (!sentFromCallback) sentFromCallback = sendGetGift();
    };
    ASSERT_TRUE(sendGetGift());
    pump();
    EXPECT_TRUE(sentFromCallback);
    pump();
    EXPECT_EQ(server->recordedRequests().size(), 2u);
    // The callback registers a final callback for the second batch before the first batch's has
    // run. Both must still appear, each after its own command.
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final", "cb getGift 0", "final"}));
}

// One worker thread sends batch after batch over one connection; a new server (another port) gets a connection of
// its own, and a stopped worker lets a batch in flight finish first and is replaced by the next batch.
TEST_F(TransportTest, BatchesShareOneWorkerAndOneKeptConnection) {
    CmdSender* sender = CmdSender::getInstance();
    sender->stopWorker();  // a fresh worker and connection for this server
    std::vector<std::thread::id> workers;
    std::vector<long> connects;
    // pump() completes one batch before the next is sent, so the three cannot overlap and could
    // share a connection.
    for (int i = 0; i < 3; ++i) {
        server->enqueueScripted({kGiftAnswer});
        ASSERT_TRUE(sendGetGift());
        pump();
        workers.push_back(sender->getWorkerId());
        connects.push_back(sender->getLastBatchNewConnections());
    }
    EXPECT_EQ(events.size(), 6u);
    // A default-constructed id stands for no thread, so this proves that a worker was running.
    EXPECT_NE(workers[0], std::thread::id());
    EXPECT_NE(workers[0], std::this_thread::get_id());
    EXPECT_EQ(workers[1], workers[0]);
    EXPECT_EQ(workers[2], workers[0]);
    EXPECT_EQ(connects, (std::vector<long>{1, 0, 0})) << "the first batch connects, the others reuse it";

    // A batch in flight when the worker is stopped is still sent and answered.
    ScriptedAnswer slow{kGiftAnswer};
    // The delay makes the stop below fall into the time when the batch is still being answered.
    slow.delayMs = 300;
    server->enqueueScripted(slow);
    events.clear();
    ASSERT_TRUE(sendGetGift());
    // Returns after the batch has finished and the thread is gone, so the id is empty and the
    // answer just waits for a frame.
    sender->stopWorker();
    EXPECT_EQ(sender->getWorkerId(), std::thread::id());
    NetworkUpdater::getInstance()->update();
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final"}));

    // The next batch starts a new worker, which connects again; stopping an idle worker returns at once.
    server->enqueueScripted({kGiftAnswer});
    ASSERT_TRUE(sendGetGift());
    pump();
    EXPECT_NE(sender->getWorkerId(), std::thread::id());
    EXPECT_EQ(sender->getLastBatchNewConnections(), 1);
    sender->stopWorker();
    // The second stop finds no worker and must simply return.
    sender->stopWorker();
    // Three batches in the loop, one across the stop and one on the new worker.
    EXPECT_EQ(server->recordedRequests().size(), 5u);
}

TEST_F(TransportTest, FailureToConnectSwitchesToTheNumericAddressForGood) {
    // The first address refuses connections and the second one works, so it can be seen which of
    // them was used.
    useEndpoints(deadEndpoint(), endpoint());
    ASSERT_TRUE(sendGetGift());
    pump();
    EXPECT_EQ(RespHandler::getInstance()->getLastErrorNO(), 7);  // couldn't connect
    EXPECT_EQ(dialogText(), "text:network_error_0");
    EXPECT_TRUE(events.empty());
    // The address changes as soon as the connection fails, but the batch is not repeated by
    // itself: the user sees the dialog first.
    EXPECT_EQ(CmdSender::USED_SERVER_URL.get(), endpoint());

    server->enqueueScripted({kGiftAnswer});
    NetworkUpdater::getInstance()->getErrorDialog()->okBtnCallback(nullptr);  // retry
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final"}));
    // The one recorded request is the retry; the first attempt did not get as far as this server.
    EXPECT_EQ(server->recordedRequests().size(), 1u);
    EXPECT_EQ(CmdSender::USED_SERVER_URL.get(), endpoint());
}

TEST_F(TransportTest, NoNetworkStartsNoTransfer) {
    online = false;
    // The send is accepted even without a network. It ends at once with code -2, so the failure
    // takes the same way through update() as a failed transfer.
    ASSERT_TRUE(sendGetGift());
    EXPECT_TRUE(CmdSender::s_bIsRespHandled);
    pump();
    EXPECT_EQ(dialogText(), "text:network_error_-2");
    EXPECT_TRUE(server->recordedRequests().empty());
    online = true;
    server->enqueueScripted({kGiftAnswer});
    NetworkUpdater::getInstance()->getErrorDialog()->okBtnCallback(nullptr);
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final"}));
}

TEST_F(TransportTest, TransportFailuresBecomeTheRetryDialog) {
    struct Row {
        ScriptedAnswer answer;
        int expectedCode;
        const char* why;
    };
    ScriptedAnswer slow{kGiftAnswer};
    slow.delayMs = 2500;
    ScriptedAnswer closed;
    closed.closeWithoutAnswer = true;
    // 28 and 52 are libcurl's own codes for a time-out and an empty reply. The other two transfers
    // succeed, but their bodies do not parse, which gives -1. The four share one dialog text.
    const std::vector<Row> rows = {
        {slow, 28, "the total time-out passes"},
        {closed, 52, "the server closes without answering"},
        {{"<html>Bad gateway</html>", 502}, -1, "a proxy's error page"},
        {{R"({"errno":0,"results":[{"cmd":"getGift","errno":0,"da)"}, -1, "a truncated body"},
    };
    // The second value is the total time in seconds, so the 2500 ms answer is cut off after one
    // second.
    CmdSender::getInstance()->setBatchTimeouts(0, 1);
    for (const Row& row : rows) {
        server->enqueueScripted(row.answer);
        ASSERT_TRUE(sendGetGift()) << row.why;
        pump();
        EXPECT_EQ(RespHandler::getInstance()->getLastErrorNO(), row.expectedCode) << row.why;
        EXPECT_EQ(dialogText(), "text:network_error_0") << row.why;
        EXPECT_TRUE(events.empty()) << row.why;
        // Clears what the failed batch left behind, since the next row expects its send to be
        // accepted.
        resetChannel();
    }
}

TEST_F(TransportTest, CompressedAnswersAreDecodedAndTheHttpStatusIsIgnored) {
    ScriptedAnswer gz{kGiftAnswer};
    gz.gzip = true;
    server->enqueueScripted(gz);
    ASSERT_TRUE(sendGetGift());
    pump();
    // A usable body counts even with status 500. The 502 page in the test before fails because it
    // is not JSON, not because of its status.
    ScriptedAnswer failedStatus{kGiftAnswer, 500};
    server->enqueueScripted(failedStatus);
    ASSERT_TRUE(sendGetGift());
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final", "cb getGift 0", "final"}));
}

TEST_F(TransportTest, OversizedAnswerIsRefused) {
    std::string huge = R"({"errno":0,"results":[{"cmd":"getGift","errno":0,"pad":")";
    // The padding alone reaches the limit, so together with the JSON around it the body is
    // certainly too large.
    huge.append(HttpTransfer::MAX_BATCH_BODY, 'x');
    huge += R"("}]})";
    server->enqueueScripted({huge});
    ASSERT_TRUE(sendGetGift());
    pump();
    const int code = RespHandler::getInstance()->getLastErrorNO();
    EXPECT_TRUE(code == 23 || code == 63) << code;  // write refused, or the announced size exceeds the limit
    EXPECT_TRUE(events.empty());
}

TEST_F(TransportTest, OnlyHttpIsSpokenAndRedirectsAreNotFollowed) {
    // The transfer has to fail on the scheme itself, before a connection is opened, although a
    // server listens on this port.
    HttpTransfer ftp(HttpTransfer::Profile::CommandBatch, "ftp://127.0.0.1:" + std::to_string(port) + "/x");
    EXPECT_EQ(ftp.perform(), 1);  // unsupported protocol
    HttpTransfer file(HttpTransfer::Profile::Photo, "file:///etc/passwd");
    EXPECT_EQ(file.perform(), 1);
    // "https://" is honoured (never downgraded): a plain-HTTP server fails the TLS handshake.
    HttpTransfer tls(HttpTransfer::Profile::CommandBatch, "https://" + endpoint());
    // Bounds the wait in case neither side ends the failed handshake. The exact error is left
    // open, as just a failure is required.
    tls.setTimeouts(2, 3);
    EXPECT_NE(tls.perform(), 0);
    EXPECT_TRUE(server->recordedRequests().empty());

    httplib::Server redirector;
    redirector.Post("/bubble/index.php", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        // The redirect leads to the reference server, so a request recorded there would show that
        // it was followed.
        res.set_header("Location", "http://" + endpoint());
    });
    const int redirectPort = redirector.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { redirector.listen_after_bind(); });
    // From here to the join the checks are EXPECTs: an ASSERT would leave the function with the
    // thread still joinable, and destroying it then ends the program.
    HttpTransfer redirected(HttpTransfer::Profile::CommandBatch,
                            "127.0.0.1:" + std::to_string(redirectPort) + "/bubble/index.php");
    redirected.setBody("{}");
    // A redirect is a completed transfer with status 302 and not a transport error.
    EXPECT_EQ(redirected.perform(), 0);
    EXPECT_EQ(redirected.getStatus(), 302);
    EXPECT_TRUE(server->recordedRequests().empty()) << "the redirect was followed";
    redirector.stop();
    serving.join();
}

TEST_F(TransportTest, PhotosAreWrittenPerIdAndReportedOnceOnTheNextFreeFrame) {
    server->setPhoto("1000001", "JPEG-1");
    server->setPhoto("1000003", "JPEG-3");
    std::vector<std::string> notes;
    // The observer writes to the local `notes`, so it has to be removed before the test returns.
    engine::NotificationCenter::getInstance()->addObserver(
        receiver(), [&](const engine::NotificationObject& o) { notes.push_back(o.asString()); }, "propslistview");
    // An unknown id and one that would leave the photo directory stand between two valid ones:
    // neither may stop the rest of the list.
    CmdSender::getInstance()->getPhoto({"1000001", "1000002", "../../escape", "1000003"});
    CmdSender::getInstance()->joinWorkers();
    const std::string dir = CmdSender::getInstance()->getPhotoDirectory();
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(dir + "1000001.jpg"), "JPEG-1");
    EXPECT_FALSE(std::filesystem::exists(dir + "1000002.jpg")) << "404 writes nothing";
    EXPECT_EQ(read(dir + "1000003.jpg"), "JPEG-3");
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/escape.jpg"));
    for (const auto& r : server->recordedRequests()) EXPECT_EQ(r.path.find(".."), std::string::npos);

    // A batch answered in the same frame goes first; the photos are reported one frame later.
    server->enqueueScripted({kGiftAnswer});
    ASSERT_TRUE(sendGetGift());
    pump();
    // The photos are ready, but this frame was used for the batch, so their notification waits for
    // the next update.
    EXPECT_TRUE(notes.empty());
    NetworkUpdater::getInstance()->update();
    EXPECT_EQ(notes, (std::vector<std::string>{"photodown"}));
    NetworkUpdater::getInstance()->update();
    // Another frame adds nothing, so the report clears the flag that caused it.
    EXPECT_EQ(notes.size(), 1u);
    engine::NotificationCenter::getInstance()->removeObserver(receiver(), "propslistview");

    online = false;
    CmdSender::getInstance()->getPhoto(std::string("1000001"));
    CmdSender::getInstance()->joinWorkers();
    // Without a network no list is worked through, so the flag stays clear and nothing would be
    // reported.
    EXPECT_FALSE(CmdSender::s_bIsPicDownloaded.load());
}

TEST_F(TransportTest, EmptyPhotoListStillReportsOnce) {
    // An empty list still counts as worked through, so a screen waiting for the report is not left
    // hanging.
    CmdSender::getInstance()->getPhoto(std::vector<std::string>{});
    CmdSender::getInstance()->joinWorkers();
    EXPECT_TRUE(CmdSender::s_bIsPicDownloaded.load());
}

}  // namespace
