#include "server/ServerLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {
std::atomic<bool> g_quiet{false};
std::mutex g_mutex;
}  // namespace

void ServerLog::setQuiet(bool quiet) { g_quiet = quiet; }

void ServerLog::line(const char* format, ...) {
    if (g_quiet) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_mutex);
    std::fprintf(stderr, "bubble-server: %s\n", buffer);
}
