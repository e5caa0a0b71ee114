// The HTTP layer's limits against raw sockets on loopback: deadlines, connection limits, requests per connection,
// the request size cap, and a slow handler that must not hold up other requests.
#include "ServerFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

// A raw connection from loopback address `from` (host byte order) to the server.
class RawConnection {
public:
    RawConnection(int port, std::uint32_t from = 0x7f000001u) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{}, remote{};
        local.sin_family = remote.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(from);
        remote.sin_addr.s_addr = htonl(0x7f000001u);
        remote.sin_port = htons(std::uint16_t(port));
        if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    bool send(const std::string& bytes) const {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Everything received until the server closes the connection, `answers` complete answers have arrived, or
    // `ms` pass; `closed` tells whether the server closed it.
    std::string receive(int ms, bool& closed, int answers = 0) const {
        std::string got;
        closed = false;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            if (answers > 0 && count(got, "HTTP/1.1 ") >= answers && got.rfind("\r\n\r\n") != std::string::npos &&
                bodiesComplete(got, answers))
                break;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed = true;
                break;
            }
            got.append(buffer, std::size_t(n));
        }
        return got;
    }

private:
    static int count(const std::string& text, const std::string& needle) {
        int n = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }
    // True when the last of `answers` answers has its whole Content-Length body.
    static bool bodiesComplete(const std::string& got, int) {
        const std::size_t head = got.rfind("HTTP/1.1 ");
        const std::size_t end = got.find("\r\n\r\n", head);
        if (end == std::string::npos) return false;
        std::size_t length = 0;
        const std::size_t at = got.find("Content-Length: ", head);
        if (at != std::string::npos && at < end) length = std::stoul(got.substr(at + 16));
        return got.size() >= end + 4 + length;
    }
    int fd_ = -1;
};

std::string rawBatch(const std::string& body, bool keepAlive = true) {
    return "POST /bubble/index.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           std::string(keepAlive ? "" : "Connection: close\r\n") + "Content-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

const std::string PING = R"({"cmds":[{"cmd":"ping"}]})";
}  // namespace

class HttpLimitsTest : public ServerFixture {
protected:
    void configure(GameServerOptions& o) override {
        o.http.maxConnectionsPerAddress = 3;
        o.http.maxRequestsPerConnection = 3;
        o.maxBodyBytes = 1000;
    }
};

class HttpDeadlinesTest : public ServerFixture {
protected:
    void configure(GameServerOptions& o) override {
        o.http.headerSeconds = 1;
        o.http.bodySeconds = 1;
        o.http.idleSeconds = 1;
    }
};

// A client that never finishes its headers or its body, or goes quiet between requests, loses its connection
// after its deadline, however it trickles (faster than the idle time-out, so only the deadline can end it).
TEST_F(HttpDeadlinesTest, SlowAndIdleClientsAreClosedAtTheirDeadline) {
    const struct {
        std::string sent;
        bool trickle;
        const char* why;
    } cases[] = {
        {"POST /bubble/index.php HTTP/1.1\r\nHost: x\r\nX-Slow: ", true, "headers never end"},
        {"POST /bubble/index.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{", true, "body never ends"},
        {"", false, "connected and silent"},
        {rawBatch(PING), false, "idle after an answer"},
    };
    std::vector<std::unique_ptr<RawConnection>> conns;
    for (const auto& c : cases) {
        conns.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(conns.back()->ok()) << c.why;
        ASSERT_TRUE(c.sent.empty() || conns.back()->send(c.sent)) << c.why;
    }
    bool closed[std::size(cases)] = {};
    for (int round = 0; round < 40 && std::count(std::begin(closed), std::end(closed), false) > 0; ++round) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            if (closed[i]) continue;
            conns[i]->receive(50, closed[i]);
            if (cases[i].trickle && !closed[i]) conns[i]->send("a");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_TRUE(closed[i]) << cases[i].why;
    EXPECT_EQ(post(PING).status, 200) << "the server still serves";
}

// Connections beyond the per-address limit are refused, other addresses still get in.
TEST_F(HttpLimitsTest, ConnectionsPerAddressAreLimited) {
    std::vector<std::unique_ptr<RawConnection>> held;
    bool closed = false;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawConnection>(port, 0x7f000005u));
        // Answered, so surely counted before the next one arrives.
        ASSERT_TRUE(held.back()->send(rawBatch(PING)));
        ASSERT_NE(held.back()->receive(5000, closed, 1).find("HTTP/1.1 200"), std::string::npos);
    }
    RawConnection extra(port, 0x7f000005u), other(port, 0x7f000006u);
    ASSERT_TRUE(extra.ok() && other.ok());
    extra.send(rawBatch(PING));
    const std::string refused = extra.receive(2000, closed, 1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(refused.find("HTTP/1.1 200"), std::string::npos) << refused;
    other.send(rawBatch(PING));
    EXPECT_NE(other.receive(2000, closed, 1).find("HTTP/1.1 200"), std::string::npos);
}

// The last request a keep-alive connection may carry is answered with "Connection: close" and the connection ends.
TEST_F(HttpLimitsTest, AConnectionCarriesABoundedNumberOfRequests) {
    RawConnection conn(port);
    ASSERT_TRUE(conn.ok());
    bool closed = false;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(conn.send(rawBatch(PING))) << i;
        const std::string got = conn.receive(5000, closed, 1);
        EXPECT_NE(got.find("HTTP/1.1 200"), std::string::npos) << i;
        EXPECT_EQ(got.find("Connection: close") != std::string::npos, i == 3) << got;
    }
    conn.receive(5000, closed);
    EXPECT_TRUE(closed);
}

// Bodies up to four times the batch limit get the batch's own answer; longer ones, declared or streamed, 413.
TEST_F(HttpLimitsTest, OverlongBodiesAreRefused) {
    const std::string tooLargeBatch(2000, ' ');
    EXPECT_EQ(post(tooLargeBatch).status, 413);
    EXPECT_NE(post(tooLargeBatch).body.find("batch too large"), std::string::npos);
    const std::string overCap(5000, ' ');
    EXPECT_EQ(post(overCap).status, 413);

    RawConnection chunked(port);
    ASSERT_TRUE(chunked.ok());
    std::string streamed = "POST /bubble/index.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 6; ++i) streamed += "3e8\r\n" + std::string(1000, ' ') + "\r\n";
    streamed += "0\r\n\r\n";
    ASSERT_TRUE(chunked.send(streamed));
    bool closed = false;
    EXPECT_NE(chunked.receive(3000, closed, 1).find("HTTP/1.1 413"), std::string::npos);
    EXPECT_EQ(post(PING).status, 200);
}

// A handler that takes its time (here a scripted delay) holds one worker, not the other clients: a request sent
// while it waits is answered before it.
TEST_F(HttpLimitsTest, ASlowAnswerDoesNotHoldUpOthers) {
    ScriptedAnswer slow;
    slow.body = R"({"errno":0,"results":[]})";
    slow.delayMs = 2000;
    server->enqueueScripted(slow);
    std::atomic<bool> slowAnswered{false};
    std::thread waiting([&] {
        EXPECT_EQ(post(PING).status, 200);
        slowAnswered = true;
    });
    while (server->scriptedPending() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(post(PING).status, 200);
    EXPECT_FALSE(slowAnswered.load());
    waiting.join();
}
