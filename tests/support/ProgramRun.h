#pragma once

// Running the project's programs from tests: a fresh temporary directory, and a command line run to its end with
// its output and exit code.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh (removed, not yet created) directory under the system's temporary directory, named after `what` and the
// process, so parallel test runs do not meet.
inline std::string freshTempDir(const std::string& what) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bubble-" + what + "-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return dir.string();
}

// Runs a shell command line to its end; what it printed on stdout (add " 2>&1" for stderr too) and its exit code,
// -1 when it did not exit normally (a crash, a signal).
inline int runCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
