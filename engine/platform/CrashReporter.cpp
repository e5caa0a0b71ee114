/*
 * Turns a fatal signal into a small text file and then lets the process die of that signal.
 * initExceptionHandler validates and stores the directory, prepares an alternate stack and
 * registers crashHandler, keeping the former actions in g_previous for uninstall. The handler
 * works through file-level buffers and the small append helpers, so all its setup has to be
 * finished before a signal arrives. g_installed separates the first installation from later calls
 * that just change the directory.
 */
#include "engine/platform/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace engine {

namespace {
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr size_t kPathMax = 1024;
constexpr int kMaxFrames = 64;

// Everything the handler touches is preallocated: it runs in a broken process.
char g_dir[kPathMax];
// Room for the longest accepted directory plus the "/crash-<pid>-<n>.txt" tail.
char g_path[kPathMax + 64];
void* g_frames[kMaxFrames];
std::atomic<int> g_reportCount{0};
bool g_installed = false;
struct sigaction g_previous[kSignalCount];
// A SIGSEGV from stack overflow leaves no room on the normal stack, so the handler runs on this
// one.
char g_altStack[64 * 1024];

// Async-signal-safe helpers (no stdio, no allocation).
size_t appendStr(char* buf, size_t pos, size_t cap, const char* s) {
    while (*s && pos + 1 < cap) buf[pos++] = *s++;
    // The loop stops one short of cap, which leaves space for the terminator; longer text is cut.
    // The caller must pass pos below cap.
    buf[pos] = '\0';
    return pos;
}

// Digits come out lowest first and are copied backwards: -42 fills tmp with '2', '4', '-' and
// appends "-42". The do-while makes 0 yield one digit.
size_t appendNum(char* buf, size_t pos, size_t cap, long v) {
    char tmp[24];
    int n = 0;
    bool neg = v < 0;
    unsigned long u = neg ? static_cast<unsigned long>(-v) : static_cast<unsigned long>(v);
    do {
        tmp[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u && n < 22);
    if (neg) tmp[n++] = '-';
    while (n > 0 && pos + 1 < cap) buf[pos++] = tmp[--n];
    buf[pos] = '\0';
    return pos;
}

void writeAll(int fd, const char* s) {
    size_t len = std::strlen(s);
    while (len > 0) {
        ssize_t w = ::write(fd, s, len);
        // A partial write continues from where it stopped; an error or zero result abandons the
        // rest, so the handler cannot loop here.
        if (w <= 0) return;
        s += w;
        len -= static_cast<size_t>(w);
    }
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        default: return "signal";
    }
}

// SA_RESETHAND has already reset the signal being handled; this covers the other four as well.
void restoreDefaults() {
    for (int sig : kSignals) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof(sa));
        sa.sa_handler = SIG_DFL;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
}

void crashHandler(int sig, siginfo_t* info, void*) {
    // The counter keeps names distinct within one process: with directory "/tmp/r" and pid 4321
    // the first report is "/tmp/r/crash-4321-0.txt".
    const int n = g_reportCount.fetch_add(1);
    size_t pos = 0;
    pos = appendStr(g_path, pos, sizeof(g_path), g_dir);
    pos = appendStr(g_path, pos, sizeof(g_path), "/crash-");
    pos = appendNum(g_path, pos, sizeof(g_path), static_cast<long>(getpid()));
    pos = appendStr(g_path, pos, sizeof(g_path), "-");
    pos = appendNum(g_path, pos, sizeof(g_path), n);
    appendStr(g_path, pos, sizeof(g_path), ".txt");

    const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        char line[160];
        size_t p = 0;
        p = appendStr(line, p, sizeof(line), "signal ");
        p = appendNum(line, p, sizeof(line), sig);
        p = appendStr(line, p, sizeof(line), " (");
        p = appendStr(line, p, sizeof(line), signalName(sig));
        p = appendStr(line, p, sizeof(line), ") code ");
        p = appendNum(line, p, sizeof(line), info ? info->si_code : 0);
        appendStr(line, p, sizeof(line), "\nbacktrace:\n");
        writeAll(fd, line);
        const int frames = backtrace(g_frames, kMaxFrames);
        backtrace_symbols_fd(g_frames, frames, fd);
        ::close(fd);
    }
    // Let the default action kill the process with the same signal.
    restoreDefaults();
    // The signal is blocked while its handler runs, so this one stays pending and takes effect
    // once the handler returns.
    raise(sig);
}
}  // namespace

bool CrashReporter::initExceptionHandler(const std::string& dir) {
    // A length of kPathMax is refused too, because the copy below includes the terminator.
    if (dir.empty() || dir.size() >= kPathMax) return false;
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    std::memcpy(g_dir, dir.c_str(), dir.size() + 1);
    // Drop a trailing slash so the file name has exactly one.
    size_t len = dir.size();
    while (len > 1 && g_dir[len - 1] == '/') g_dir[--len] = '\0';
    // Registering again would store crashHandler itself in g_previous, and uninstall could no
    // longer bring back the earlier actions.
    if (g_installed) return true;

    // backtrace() loads libgcc lazily (which allocates): do it once now, outside any handler.
    void* warm[2];
    backtrace(warm, 2);

    stack_t ss;
    std::memset(&ss, 0, sizeof(ss));
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof(g_altStack);
    sigaltstack(&ss, nullptr);

    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof(sa));
        sa.sa_sigaction = crashHandler;
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&sa.sa_mask);
        sigaction(kSignals[i], &sa, &g_previous[i]);
    }
    g_installed = true;
    return true;
}

bool CrashReporter::isInstalled() { return g_installed; }

void CrashReporter::uninstall() {
    if (!g_installed) return;
    // g_previous is indexed like kSignals, so both loops must walk the same array in the same
    // order.
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

}  // namespace engine
