// bubble-server: the reference game server program.
#include "server/EventStore.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "server/ServerLog.h"

#include <csignal>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pthread.h>

namespace {
// Reads a whole file in binary mode, so the bytes arrive unchanged. A file that cannot be opened
// and an empty one both give false, and `out` is then left as it was.
bool readFile(const char* path, std::string& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::string text;
    char buf[4096];
    // Each chunk is appended with the length actually read: a file of 5000 bytes arrives as 4096
    // and then 904. A count of 0 ends the loop.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    if (text.empty()) return false;
    out = text;
    return true;
}

// A whole decimal number within [low, high].
bool parseNumber(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would look like a failure here.
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    // `end == text` catches text without digits, such as "abc"; `*end` catches a remainder, as in
    // "80x"; errno catches numbers too large for long long, which strtoll would otherwise return
    // clamped.
    if (errno != 0 || end == text || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

// The program's settings before its command line: the fixed ports and a database file, nothing recorded.
GameServerOptions programDefaults() {
    // Both Run and usage start from this function, so the defaults printed by --help are the ones
    // in force.
    GameServerOptions options;
    options.port = 48083;
    options.statsPort = 8888;
    options.dbPath = "bubble-server.db";
    options.recordRequests = false;
    return options;
}

// What the program was asked to do besides serving.
struct Run {
    GameServerOptions options = programDefaults();
    bool printStats = false;
    bool help = false;
};

// One command-line option. The parser and --help are both made from the table below, so they cannot drift.
struct Option {
    // Need not be unique: --db has two rows, one for each form of its value, and only the first
    // has a setter.
    const char* name;
    const char* value;  // the value's placeholder in --help; null for a flag without one
    const char* help;
    // Takes the value (null for a flag); false when it is not valid, with `valid` saying what is.
    std::function<bool(Run&, const char*)> apply;
    // Printed after "needs" in the error message, so it is worded as a noun phrase, for example
    // "--port needs a port number 0-65535".
    const char* valid = "";
    // The program's default shown in --help (numbers: read from the options, so the text cannot drift).
    std::function<long long(const GameServerOptions&)> shownDefault = nullptr;
};

// Sets a number within [low, high] through `field`.
template <class Field>
std::function<bool(Run&, const char*)> setNumber(Field field, long long low, long long high) {
    // Everything is captured by value, because the returned function lives on in the option table
    // after this call has ended. The limits are checked before `field` runs, so they must fit the
    // type that `field` casts to. Use it only in rows with a value placeholder: a flag passes
    // null, which parseNumber cannot read. The setter may convert the number: --session-idle-days
    // 30 stores 2592000 seconds, and shownDefault divides by 86400 to print days again.
    return [field, low, high](Run& run, const char* text) {
        long long v = 0;
        if (!parseNumber(text, low, high, v)) return false;
        field(run.options, v);
        return true;
    };
}

// Built on the first call and kept until the program ends, so the pointers findOption returns stay
// valid. A row without `apply` serves only as a line of --help.
const std::vector<Option>& optionTable() {
    static const std::vector<Option> table = {
        {"--db", "FILE", "SQLite store (default bubble-server.db; :memory: for a throw-away one)",
         [](Run& r, const char* v) {
             // Takes both forms of --db: a connection string arrives here too, since the next row
             // has no setter. The text is passed on as given.
             r.options.dbPath = v;
             return true;
         }},
        {"--db", "postgresql://...", "PostgreSQL store (a libpq connection string; several servers may share it)",
         nullptr},
        {"--db-pool", "N", "PostgreSQL connections of this process",
         setNumber([](GameServerOptions& o, long long n) { o.storePoolSize = int(n); }, 1, 256),
         "a number 1-256", [](const GameServerOptions& o) { return static_cast<long long>(o.storePoolSize); }},
        {"--host", "ADDR", "listen address (default 127.0.0.1)",
         [](Run& r, const char* v) {
             r.options.host = v;
             return true;
         }},
        {"--port", "P", "batch and photo port; 0 = a free port",
         setNumber([](GameServerOptions& o, long long n) { o.port = int(n); }, 0, 65535),
         "a port number 0-65535", [](const GameServerOptions& o) { return static_cast<long long>(o.port); }},
        {"--stats-port", "Q", "analytics port; 0 = a free port",
         setNumber([](GameServerOptions& o, long long n) { o.statsPort = int(n); }, 0, 65535),
         "a port number 0-65535", [](const GameServerOptions& o) { return static_cast<long long>(o.statsPort); }},
        {"--checksum", "KEY", "analytics service key checked in every event's checksum",
         [](Run& r, const char* v) {
             r.options.checksumKey = v;
             return true;
         }},
        {"--purchase-check", "M", "verify: accept receipts signed with the store key (default); reject: refuse all",
         [](Run& r, const char* v) {
             const std::string mode = v;
             // The accepted word is stored as typed; the comparison is exact, so "Verify" is
             // refused.
             if (mode != "verify" && mode != "test" && mode != "reject") return false;
             r.options.purchaseCheck = mode;
             return true;
         },
         "verify or reject"},
        {"--store-key", "FILE", "the store's public key (PEM; default: the development test store's key)",
         [](Run& r, const char* v) { return readFile(v, r.options.storePublicKey); },
         "a readable PEM public key file"},
        {"--session-idle-days", "N", "a session unused for N days has expired",
         setNumber([](GameServerOptions& o, long long n) { o.sessionIdleSeconds = n * 86400; }, 1, 65535),
         "a number of days 1-65535", [](const GameServerOptions& o) { return static_cast<long long>(o.sessionIdleSeconds / 86400); }},
        {"--max-body", "BYTES", "longest batch body in bytes; up to 4x that is read and refused in the "
                                "answer, a longer body gets 413",
         setNumber([](GameServerOptions& o, long long n) { o.maxBodyBytes = std::size_t(n); }, 1024, 1LL << 30),
         "a number of bytes 1024-1073741824", [](const GameServerOptions& o) { return static_cast<long long>(o.maxBodyBytes); }},
        {"--max-commands", "N", "commands in one batch at the most",
         setNumber([](GameServerOptions& o, long long n) { o.maxCommands = std::size_t(n); }, 1, 4096),
         "a number 1-4096", [](const GameServerOptions& o) { return static_cast<long long>(o.maxCommands); }},
        {"--max-connections", "N", "open connections in all; more are refused",
         setNumber([](GameServerOptions& o, long long n) { o.http.maxConnections = unsigned(n); }, 1, 1000000),
         "a number 1-1000000", [](const GameServerOptions& o) { return static_cast<long long>(o.http.maxConnections); }},
        {"--max-connections-per-address", "N", "open connections from one client address; more are refused",
         setNumber([](GameServerOptions& o, long long n) { o.http.maxConnectionsPerAddress = unsigned(n); }, 1, 1000000),
         "a number 1-1000000", [](const GameServerOptions& o) { return static_cast<long long>(o.http.maxConnectionsPerAddress); }},
        {"--max-requests-per-connection", "N", "requests on one connection before it is closed",
         setNumber([](GameServerOptions& o, long long n) { o.http.maxRequestsPerConnection = unsigned(n); }, 1, 1000000),
         "a number 1-1000000", [](const GameServerOptions& o) { return static_cast<long long>(o.http.maxRequestsPerConnection); }},
        {"--max-queued", "N", "requests waiting for a worker; more get 503",
         setNumber([](GameServerOptions& o, long long n) { o.http.maxQueuedRequests = std::size_t(n); }, 1, 1000000),
         "a number 1-1000000", [](const GameServerOptions& o) { return static_cast<long long>(o.http.maxQueuedRequests); }},
        {"--idle-timeout", "S", "seconds a connection with nothing in flight stays open",
         setNumber([](GameServerOptions& o, long long n) { o.http.idleSeconds = unsigned(n); }, 1, 86400),
         "a number of seconds 1-86400", [](const GameServerOptions& o) { return static_cast<long long>(o.http.idleSeconds); }},
        {"--header-timeout", "S", "seconds for a request's line and headers",
         setNumber([](GameServerOptions& o, long long n) { o.http.headerSeconds = int(n); }, 1, 86400),
         "a number of seconds 1-86400", [](const GameServerOptions& o) { return static_cast<long long>(o.http.headerSeconds); }},
        {"--body-timeout", "S", "seconds for a request's body after its headers",
         setNumber([](GameServerOptions& o, long long n) { o.http.bodySeconds = int(n); }, 1, 86400),
         "a number of seconds 1-86400", [](const GameServerOptions& o) { return static_cast<long long>(o.http.bodySeconds); }},
        {"--stats", nullptr, "print the stored analytics events of --db (one JSON line each) and exit",
         [](Run& r, const char*) {
             // Only noted here and acted on after the whole line is read, so --stats may stand
             // before or after the --db it refers to.
             r.printStats = true;
             return true;
         }},
        {"--scripted", nullptr, "serve the /_test/ control endpoints and record requests",
         [](Run& r, const char*) {
             r.options.controlEndpoints = true;
             r.options.recordRequests = true;
             return true;
         }},
        {"--demo", nullptr, "add demo friends with scores, gifts and photos; new accounts join them",
         [](Run& r, const char*) {
             r.options.demo = true;
             return true;
         }},
        {"--help", nullptr, "show this text",
         [](Run& r, const char*) {
             // Parsing goes on after this, so a wrong option later in the line still ends in exit
             // code 2 instead of the help text.
             r.help = true;
             return true;
         }},
    };
    return table;
}

void usage(FILE* out) {
    // Taken afresh and not from the parsed options: "--port 9000 --help" still shows 48083 as the
    // default.
    const GameServerOptions defaults = programDefaults();
    std::fprintf(out, "usage: bubble-server [options]\n");
    for (const Option& o : optionTable()) {
        const std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : std::string());
        // Only rows with a shownDefault get this ending, as in " (default 48083)" for --port. Rows
        // with a text default, such as --host, carry it in their help string.
        const std::string shown = o.shownDefault ? " (default " + std::to_string(o.shownDefault(defaults)) + ")" : "";
        // The left parts are at most 31 characters long now, so 36 lines the help texts up. A
        // longer one would not be cut but would push its text to the right.
        std::fprintf(out, "  %-36s %s%s\n", left.c_str(), o.help, shown.c_str());
    }
}

// Names must match in full, so neither a shortened name nor "--port=80" is found. Testing `apply`
// passes over the help-only row whatever the order of the two --db rows.
const Option* findOption(const std::string& name) {
    for (const Option& o : optionTable())
        if (name == o.name && o.apply) return &o;
    return nullptr;
}

// Reads the command line into `run`; 0 to go on, else the exit code (2 for a bad command line).
int parse(int argc, char** argv, Run& run) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // -h has no row of its own; it is looked up as --help.
        const Option* option = findOption(arg == "-h" ? "--help" : arg);
        if (!option) {
            std::fprintf(stderr, "bubble-server: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
        const char* value = nullptr;
        if (option->value) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bubble-server: %s needs a value\n", option->name);
                return 2;
            }
            // The next argument is taken as it stands, even when it begins with dashes, and
            // stepping `i` keeps it from being read as an option.
            value = argv[++i];
        }
        // Options apply in the order given, so a repeated one replaces the earlier value: "--port
        // 1 --port 2" leaves 2.
        if (!option->apply(run, value)) {
            std::fprintf(stderr, "bubble-server: %s needs %s\n", option->name, option->valid);
            return 2;
        }
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    Run run;
    GameServerOptions& options = run.options;
    if (const int code = parse(argc, argv, run)) return code;
    if (run.help) {
        usage(stdout);
        return 0;
    }

    // Reads the store without starting a server. One connection is enough here, so --db-pool is
    // not used.
    if (run.printStats) {
        std::string why;
        std::unique_ptr<Store> store = Store::open(options.dbPath, 1, why);
        // Declared after the store and therefore destroyed before it, so the lease ends while its
        // store still exists. Without a store the lease is empty.
        Store::Lease db = store ? store->acquire() : Store::Lease(nullptr, nullptr);
        // -1 stands for a store or connection that could not be had, so the test below covers that
        // and a negative result of print alike.
        const long printed = db ? EventStore::print(*db, stdout) : -1;
        if (printed < 0) {
            // The name goes through redacted first, because a PostgreSQL connection string can
            // contain a password.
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
    // Blocking has to come before sigwait: a signal that arrives while the server is still
    // starting stays pending and is taken there, instead of ending the process at once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Without this, writing to a connection the client has closed could end the process; the write
    // now returns an error instead.
    std::signal(SIGPIPE, SIG_IGN);

    GameServer server(options);
    if (server.start(options.port) < 0) {
        std::fprintf(stderr, "bubble-server: %s\n", server.lastError().c_str());
        return 1;
    }
    // Prints the ports the server reports, not the requested ones: with --port 0 the option holds
    // 0 and tells a client nothing.
    std::printf("listening on %s:%d stats %d\n", options.host.c_str(), server.port(), server.statsPort());
    // Output to a pipe is buffered, and the program now waits for a signal, so without the flush a
    // parent process would not see the line.
    std::fflush(stdout);

    int received = 0;
    // Holds the main thread until SIGINT or SIGTERM. What follows is ordinary code and not a
    // signal handler, so it may log, take locks and join threads.
    sigwait(&signals, &received);
    ServerLog::line("stopping on signal %d", received);
    server.stop();
    return 0;
}
