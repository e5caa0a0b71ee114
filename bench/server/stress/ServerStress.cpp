// Loads a bubble-server program with hostile and crowded clients and prints what ordinary clients meet meanwhile:
//   server_stress SERVER-PROGRAM [slow|keepalive|bodies]...   (default: all three)
// The program is started on free ports with a fresh database in /tmp. Ordinary clients are real libcurl clients
// on keep-alive connections sending "getWeeklyRank"; the crowds connect from other loopback addresses
// (127.0.0.2 and up, a few dozen connections each) as clients on the internet would.
#include "server/BenchClient.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A server child process and its database files. There is no destructor: only stop() ends the
// process, so each start(), even a failed one, needs it.
struct Server {
    pid_t pid = -1;
    int port = 0;
    std::string db;

    // Forks the program with its standard output on a pipe and waits for its first line, which
    // names the ports. The read has no timeout; it ends at a newline or when the child's end of
    // the pipe closes.
    bool start(const char* program) {
        db = "/tmp/bubble-stress-" + std::to_string(getpid()) + ".db";
        std::remove(db.c_str());
        int out[2];
        if (pipe(out) != 0) return false;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDERR_FILENO);
            execl(program, program, "--db", db.c_str(), "--port", "0", "--stats-port", "0", static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and the buffered output
            // copied from the parent.
            _exit(127);
        }
        // While the parent held this end open, the read below would never see end of file if the
        // child died.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        close(out[0]);
        int stats = 0;
        char host[64];
        return std::sscanf(line.c_str(), "listening on %63[^:]:%d stats %d", host, &port, &stats) == 3;
    }

    // Resident memory as Linux reports it, found by scanning the status file word by word; -1 when
    // the file or the entry is missing.
    long rssKb() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string key;
        long value = -1;
        while (status >> key) {
            if (key == "VmRSS:") {
                status >> value;
                break;
            }
        }
        return value;
    }

    void stop() {
        // The guard matters: kill with pid -1 would signal every process this user may signal.
        // Waiting for the exit comes before the files are removed.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((db + suffix).c_str());
    }
};

// One ordinary client on its own keep-alive connection.
struct Client {
    bench_client::Client http;
    std::string url;
    bench_client::Player player;

    // `source`: the loopback address to connect from ("" = 127.0.0.1).
    explicit Client(int port, std::string source = "")
        : url("http://127.0.0.1:" + std::to_string(port) + "/bubble/index.php") {
        http.source = std::move(source);
        http.timeoutMs = 30000;
    }

    // True when answered 200, whatever the batch's own error.
    bool post(const std::string& payload, long timeoutMs = 30000) {
        http.timeoutMs = timeoutMs;
        // The returned bool is ignored because it also demands errno 0 in the body. The status is
        // 0 after a timeout or a lost connection, so those count as not answered.
        http.post(url, payload);
        return http.status == 200;
    }

    bool signUp() {
        player = bench_client::newPlayer(http, url);
        // newPlayer fills the session only after both register and login succeed, so an empty one
        // means that either failed.
        return !player.session.empty();
    }

    bool ordinary(long timeoutMs = 30000) {
        return post(bench_client::envelope(player.id, player.session, {{"cmd", "getWeeklyRank"}}), timeoutMs);
    }
};

// Only answered requests have a time in ms; a timeout adds to failed and does not raise the
// percentiles.
struct Latencies {
    std::vector<double> ms;
    long failed = 0;

    // Sorts a copy and takes the element at p * size, capped at the last. With 200 samples, 0.5
    // picks index 100, 0.99 picks 198 and 1.0 is capped to 199, the maximum. No samples give -1.
    double percentile(double p) const {
        if (ms.empty()) return -1;
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[std::min(s.size() - 1, std::size_t(p * double(s.size())))];
    }
    void print(const char* what) const {
        std::printf("  %-34s answered %6zu failed %5ld  p50 %8.2f ms  p99 %8.2f ms  max %8.2f ms\n", what, ms.size(),
                    failed, percentile(0.5), percentile(0.99), percentile(1.0));
    }
};

// `clients` ordinary clients sending back to back for `seconds`; each one's latencies kept apart. With
// `perAddress` > 0 they connect from 127.0.0.2 and up, that many from each address.
std::vector<Latencies> ordinaryLoad(int port, int clients, double seconds, long timeoutMs = 30000, int perAddress = 0) {
    // Sized before the threads start and never grown. Each thread writes only its own element, so
    // no lock is needed.
    std::vector<Latencies> each(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            Client c(port, perAddress > 0 ? "127.0.0." + std::to_string(2 + i / perAddress) : "");
            if (!c.signUp()) {
                each[std::size_t(i)].failed++;
                return;
            }
            // The time runs from each client's own sign-up, and a request begun just before the
            // end is still waited for, so the call takes longer than `seconds`.
            const auto end = Clock::now() + std::chrono::duration<double>(seconds);
            while (Clock::now() < end) {
                const auto t = Clock::now();
                if (c.ordinary(timeoutMs)) each[std::size_t(i)].ms.push_back(msSince(t));
                else each[std::size_t(i)].failed++;
            }
        });
    }
    for (auto& t : threads) t.join();
    return each;
}

// Pools the samples, so percentiles taken from the result cover all requests and are not averages
// of the clients' own.
Latencies merged(const std::vector<Latencies>& each) {
    Latencies all;
    for (const auto& l : each) {
        all.ms.insert(all.ms.end(), l.ms.begin(), l.ms.end());
        all.failed += l.failed;
    }
    return all;
}

// A TCP connection to the server from loopback address 127.0.0.<1 + n / perAddress + 1>.
int connectFrom(int port, int n, int perAddress) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{}, remote{};
    local.sin_family = AF_INET;
    // 0x7f000002 is 127.0.0.2. With 20 per address, n = 999 adds 49 and gives 127.0.0.51. The port
    // stays 0, so the system picks one.
    local.sin_addr.s_addr = htonl(0x7f000002u + unsigned(n / perAddress));
    remote.sin_family = AF_INET;
    remote.sin_port = htons(std::uint16_t(port));
    remote.sin_addr.s_addr = htonl(0x7f000001u);
    // A failed socket() ends here too, since bind rejects the descriptor -1.
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// True while the peer has not closed `fd`.
bool stillOpen(int fd) {
    char c;
    // Peeks without waiting or consuming. Only "nothing to read yet" counts as open: 0 means the
    // peer closed, and waiting bytes, such as an early error answer, also make the caller replace
    // the connection.
    const ssize_t n = recv(fd, &c, 1, MSG_DONTWAIT | MSG_PEEK);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

// `count` connections that send a request's first bytes and then one byte every 5 s; each one the server closes
// is opened again at once. Runs until `stop`; `open` counts the connections open at the last round.
void slowCrowd(int port, int count, const std::atomic<bool>& stop, std::atomic<int>& open, std::atomic<long>& reopened) {
    // -1 marks a slot without a connection, so the first pass opens them all and later passes
    // retry those that failed.
    std::vector<int> fds(std::size_t(count), -1);
    // The text stops inside a header value and no blank line follows, so each later "a" only
    // lengthens X-Slow and the request never completes.
    const std::string start = "POST /bubble/index.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nX-Slow: ";
    auto next = Clock::now();
    while (!stop) {
        int alive = 0;
        for (int i = 0; i < count; ++i) {
            int& fd = fds[std::size_t(i)];
            // A closed connection is noticed only when a pass reaches its slot. MSG_NOSIGNAL turns
            // a write to a closed peer into an error return.
            if (fd >= 0 && (!stillOpen(fd) || send(fd, "a", 1, MSG_NOSIGNAL) != 1)) {
                close(fd);
                fd = -1;
                ++reopened;
            }
            if (fd < 0) {
                // The slot number picks the address, so a reopened connection comes from the same
                // one; 1000 slots use 50 addresses.
                fd = connectFrom(port, i, 20);
                if (fd >= 0 && send(fd, start.data(), start.size(), MSG_NOSIGNAL) < 0) {
                    close(fd);
                    fd = -1;
                }
            }
            if (fd >= 0) ++alive;
        }
        open = alive;
        // Advances from the planned time and not from now, so a slow pass does not shift the
        // schedule. The wait below sleeps in 50 ms slices to notice `stop` soon.
        next += std::chrono::seconds(5);
        while (!stop && Clock::now() < next) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int fd : fds) {
        if (fd >= 0) close(fd);
    }
}

void slowScenario(int port) {
    std::printf("slow: 1000 connections trickling one byte every 5 s, 16 ordinary clients for 20 s\n");
    merged(ordinaryLoad(port, 16, 20)).print("16 clients, unloaded");
    std::atomic<bool> stop{false};
    std::atomic<int> open{0};
    std::atomic<long> reopened{0};
    std::thread crowd([&] { slowCrowd(port, 1000, stop, open, reopened); });
    // One second more than the crowd's interval, to let it connect before the load is measured.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    const int openAtStart = open;
    // The limit is 10 s here against 30 s in the unloaded run, so a longer wait shows up as failed
    // and not as a latency.
    const Latencies loaded = merged(ordinaryLoad(port, 16, 20, 10000));
    const int openAtEnd = open;
    // Must precede the join, as the crowd loops until it sees this flag.
    stop = true;
    crowd.join();
    loaded.print("16 clients, 1000 slow connections");
    std::printf("  slow connections open: %d at start, %d at end, %ld closed by the server and reopened\n", openAtStart,
                openAtEnd, reopened.load());
}

void keepAliveScenario(int port) {
    std::printf("keepalive: 200 keep-alive clients (20 from each of 10 addresses) for 30 s\n");
    // Kept per client at first, because the merged figures would hide a client that was never
    // answered.
    std::vector<Latencies> each = ordinaryLoad(port, 200, 30, 30000, 20);
    int answered = 0;
    for (const auto& l : each) answered += l.ms.empty() ? 0 : 1;
    const Latencies all = merged(each);
    all.print("200 keep-alive clients");
    std::printf("  clients answered at least once: %d of 200, longest wait %.1f ms\n", answered, all.percentile(1.0));
}

void bodiesScenario(int port, const Server& server) {
    std::printf("bodies: 32 bodies of just under 1 MiB at once, one ordinary client meanwhile\n");
    // Many small values: the costliest shape to parse for its size.
    std::string big = R"({"app version":"7","userid":"","sessionid":"","cmds":[{"cmd":"ping"}],"pad":[)";
    while (big.size() < (1u << 20) - 16) big += "1,";
    // The final 1 avoids a trailing comma, which JSON forbids. The loop stops at 1048560 or
    // 1048561 bytes and this adds 3, so the body stays below 1048576.
    big += "1]}";
    Client probe(port);
    if (!probe.signUp()) {
        std::printf("  sign-up failed\n");
        return;
    }
    Latencies before;
    // These sequential requests give the unloaded median that the added delay is measured against.
    for (int i = 0; i < 200; ++i) {
        const auto t = Clock::now();
        if (probe.ordinary()) before.ms.push_back(msSince(t));
    }
    const long rssBefore = server.rssKb();
    long rssPeak = rssBefore;
    std::atomic<bool> done{false};
    Latencies during;
    // From here until the join only this thread uses `probe` and `during`; a curl handle must not
    // be used by two threads at once.
    std::thread probing([&] {
        while (!done) {
            const auto t = Clock::now();
            if (probe.ordinary()) during.ms.push_back(msSince(t));
            else during.failed++;
        }
    });
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> senders;
        std::atomic<int> ok{0};
        for (int i = 0; i < 32; ++i) {
            senders.emplace_back([&] {
                Client c(port);
                if (c.post(big)) ++ok;
            });
        }
        // Samples memory 50 times, 20 ms apart, so about the first second of a burst is covered.
        // rssPeak needs no atomic: one watcher runs at a time and is joined before anyone else
        // reads it.
        std::thread watch([&] {
            for (int i = 0; i < 50; ++i) {
                rssPeak = std::max(rssPeak, server.rssKb());
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        for (auto& t : senders) t.join();
        watch.join();
        std::printf("  burst %d: %d of 32 answered\n", round + 1, ok.load());
    }
    // Set only after the last burst; the join then makes `during` complete before it is printed.
    done = true;
    probing.join();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    before.print("ordinary client, before");
    during.print("ordinary client, during 3 bursts");
    // With a median of 2 ms before and a p99 of 30 ms during the bursts, this prints 28 ms.
    std::printf("  delay added: p99 %.1f ms, max %.1f ms over the unloaded median\n",
                during.percentile(0.99) - before.percentile(0.5), during.percentile(1.0) - before.percentile(0.5));
    std::printf("  server RSS: %ld KB before, %ld KB peak, %ld KB 2 s after\n", rssBefore, rssPeak, server.rssKb());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: server_stress SERVER-PROGRAM [slow|keepalive|bodies]...\n");
        return 2;
    }
    // An ignored signal stays ignored across exec, so the server program also starts with SIGPIPE
    // ignored.
    signal(SIGPIPE, SIG_IGN);
    // Called before any thread exists, since curl's global setup is not thread-safe in every
    // build.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::vector<std::string> scenarios(argv + 2, argv + argc);
    if (scenarios.empty()) scenarios = {"slow", "keepalive", "bodies"};
    for (const std::string& s : scenarios) {
        // Each scenario gets its own process and database, so accounts and memory use do not carry
        // over. An unknown name also starts a server, prints a message and moves on.
        Server server;
        if (!server.start(argv[1])) {
            std::fprintf(stderr, "server_stress: %s did not start\n", argv[1]);
            // Ends a child that ran but printed no usable line, and removes its files.
            server.stop();
            return 1;
        }
        if (s == "slow") slowScenario(server.port);
        else if (s == "keepalive") keepAliveScenario(server.port);
        else if (s == "bodies") bodiesScenario(server.port, server);
        else std::fprintf(stderr, "server_stress: unknown scenario %s\n", s.c_str());
        server.stop();
    }
    curl_global_cleanup();
    return 0;
}
