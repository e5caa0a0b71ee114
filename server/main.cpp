// bubble-server: the reference game server program.
#include "server/EventStore.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "server/ServerLog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <pthread.h>

namespace {
void usage(FILE* out) {
    std::fprintf(out,
                 "usage: bubble-server [--db FILE|postgresql://...] [--db-pool N] [--host ADDR] [--port P] [--stats-port Q]\n"
                 "                     [--checksum KEY] [--purchase-check test|reject] [--scripted] [--demo] [--help]\n"
                 "  --db FILE             SQLite store (default bubble-server.db; :memory: for a throw-away one)\n"
                 "  --db postgresql://... PostgreSQL store (a libpq connection string; several servers may share it)\n"
                 "  --db-pool N           PostgreSQL connections of this process (default 8)\n"
                 "  --host ADDR           listen address (default 127.0.0.1)\n"
                 "  --port P              batch and photo port (default 48083; 0 = a free port)\n"
                 "  --stats-port Q        analytics port (default 8888; 0 = a free port)\n"
                 "  --checksum KEY        analytics service key checked in every event's checksum\n"
                 "  --purchase-check M    verify: accept receipts signed with the store key (default); reject: refuse all\n"
                 "  --store-key FILE      the store's public key (PEM; default: the development test store's key)\n"
                 "  --session-idle-days N a session unused for N days has expired (default 30)\n"
                 "  --stats               print the stored analytics events of --db (one JSON line each) and exit\n"
                 "  --scripted            serve the /_test/ control endpoints and record requests\n"
                 "  --demo                add demo friends with scores, gifts and photos; new accounts join them\n");
}

bool readFile(const char* path, std::string& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    if (text.empty()) return false;
    out = text;
    return true;
}

bool parsePort(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 65535) return false;
    out = int(v);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    GameServerOptions options;
    bool printStats = false;
    options.port = 48083;
    options.statsPort = 8888;
    options.dbPath = "bubble-server.db";
    options.recordRequests = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bubble-server: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--db") {
            options.dbPath = value("--db");
        } else if (arg == "--db-pool") {
            char* end = nullptr;
            const char* text = value("--db-pool");
            const long n = std::strtol(text, &end, 10);
            if (!end || *end != '\0' || n < 1 || n > 256) {
                std::fprintf(stderr, "bubble-server: --db-pool needs a number 1-256\n");
                return 2;
            }
            options.storePoolSize = int(n);
        } else if (arg == "--host") {
            options.host = value("--host");
        } else if (arg == "--port" || arg == "--stats-port") {
            int& target = arg == "--port" ? options.port : options.statsPort;
            if (!parsePort(value(arg.c_str()), target)) {
                std::fprintf(stderr, "bubble-server: %s needs a port number 0-65535\n", arg.c_str());
                return 2;
            }
        } else if (arg == "--checksum") {
            options.checksumKey = value("--checksum");
        } else if (arg == "--purchase-check") {
            options.purchaseCheck = value("--purchase-check");
            if (options.purchaseCheck != "verify" && options.purchaseCheck != "test" &&
                options.purchaseCheck != "reject") {
                std::fprintf(stderr, "bubble-server: --purchase-check is verify or reject\n");
                return 2;
            }
        } else if (arg == "--store-key") {
            if (!readFile(value("--store-key"), options.storePublicKey)) {
                std::fprintf(stderr, "bubble-server: --store-key needs a readable PEM public key file\n");
                return 2;
            }
        } else if (arg == "--session-idle-days") {
            int days = 0;
            if (!parsePort(value("--session-idle-days"), days) || days < 1) {
                std::fprintf(stderr, "bubble-server: --session-idle-days needs a number of days 1-65535\n");
                return 2;
            }
            options.sessionIdleSeconds = std::int64_t(days) * 86400;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--stats") {
            printStats = true;
        } else if (arg == "--scripted") {
            options.controlEndpoints = true;
            options.recordRequests = true;
        } else {
            std::fprintf(stderr, "bubble-server: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    if (printStats) {
        std::string why;
        std::unique_ptr<Store> store = Store::open(options.dbPath, 1, why);
        Store::Lease db = store ? store->acquire() : Store::Lease(nullptr, nullptr);
        const long printed = db ? EventStore::print(*db, stdout) : -1;
        if (printed < 0) {
            std::fprintf(stderr, "bubble-server: the events of %s cannot be read%s%s\n",
                         Store::redacted(options.dbPath).c_str(), why.empty() ? "" : ": ", why.c_str());
            return 1;
        }
        std::fflush(stdout);
        return 0;
    }

    // The signals are taken by sigwait below, so every server thread (created after this) leaves them alone.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    GameServer server(options);
    if (server.start(options.port) < 0) {
        std::fprintf(stderr, "bubble-server: %s\n", server.lastError().c_str());
        return 1;
    }
    std::printf("listening on %s:%d stats %d\n", options.host.c_str(), server.port(), server.statsPort());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    ServerLog::line("stopping on signal %d", received);
    server.stop();
    return 0;
}
