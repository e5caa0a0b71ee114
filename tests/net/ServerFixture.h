#pragma once

#include <memory>
#include <string>

#include "NetFixture.h"
#include "support/RefusingPort.h"
#include "server/GameServer.h"

// NetFixture with the reference server on a free loopback port; both endpoints point at it.
class ServerFixture : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        server = std::make_unique<GameServer>();
        port = server->start(0);
        ASSERT_GT(port, 0) << server->lastError();
        server->setClock([] { return int64_t(1'700'000'000); });
        testsupport::sendStatisticsTo(server->statsPort());
        savedPrimary = CmdSender::ONLINE_SERVER_URL;
        savedFallback = CmdSender::IP_ONLINE_SERVER_URL;
        useEndpoints(endpoint(), endpoint());
    }

    void TearDown() override {
        // The kept connection goes with the worker, so the server's stop does not wait for it to idle out.
        CmdSender::getInstance()->stopWorker();
        testsupport::endStatistics();
        server.reset();
        useEndpoints(savedPrimary, savedFallback);
        NetFixture::TearDown();
    }

    std::string endpoint() const { return "127.0.0.1:" + std::to_string(port) + "/bubble/index.php"; }
    // An endpoint that refuses every connection.
    static std::string deadEndpoint() {
        return "127.0.0.1:" + std::to_string(testsupport::refusingPort()) + "/bubble/index.php";
    }

    std::unique_ptr<GameServer> server;
    int port = 0;
    std::string savedPrimary;
    std::string savedFallback;
};
