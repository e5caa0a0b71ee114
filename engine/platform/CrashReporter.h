#pragma once

#include <string>

namespace engine {

// Writes a report when the process dies of SIGSEGV, SIGABRT, SIGBUS, SIGFPE or SIGILL: "<dir>/crash-<pid>-<n>.txt"
// with the signal and a backtrace; then the default action runs (the process still dies). The handler allocates
// nothing and uses only async-signal-safe calls.
class CrashReporter {
public:
    // Installs the handlers (again: just changes the directory). False when the directory is too long or missing.
    static bool initExceptionHandler(const std::string& dir);
    static bool isInstalled();
    // Restores the previous handlers.
    static void uninstall();
};

}  // namespace engine
