#pragma once

// A program started by a test and talked to while it runs: its output read line by line with a time limit, its end
// awaited, and it is stopped (SIGTERM, then SIGKILL) when the object goes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] with the arguments; `env` entries ("NAME=value") are added to the environment. stdout is read
    // through readLine / readAll; stderr joins it when mergeStderr, else it goes to stderrFile (or stays the test's).
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               bool mergeStderr = true, const std::string& stderrFile = "") {
        if (argv.empty()) return false;
        // Everything the child needs is made before fork(): in a threaded parent another thread may hold the
        // allocator's lock at that moment, so the child must not allocate until it has called exec.
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<std::string> envStrings = environmentWith(env);
        std::vector<char*> envp;
        for (std::string& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int err = stderrFile.empty() || mergeStderr
                            ? -1
                            : ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        int fds[2];
        if (::pipe(fds) != 0) {
            if (err >= 0) ::close(err);
            return false;
        }
        pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            if (err >= 0) ::close(err);
            return false;
        }
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            if (mergeStderr) {
                ::dup2(fds[1], STDERR_FILENO);
            } else if (err >= 0) {
                ::dup2(err, STDERR_FILENO);
            }
            ::close(fds[0]);
            ::close(fds[1]);
            ::execve(args[0], args.data(), envp.data());
            ::_exit(127);
        }
        if (err >= 0) ::close(err);
        ::close(fds[1]);
        out = fds[0];
        return true;
    }

    bool isStarted() const { return pid > 0; }
    pid_t getPid() const { return pid; }

    // The next line of output (without '\n'); false at the end of the output or after `seconds`.
    bool readLine(std::string& line, double seconds) {
        const auto deadline = deadlineIn(seconds);
        while (true) {
            const size_t nl = buffer.find('\n');
            if (nl != std::string::npos) {
                line = buffer.substr(0, nl);
                all += buffer.substr(0, nl + 1);
                buffer.erase(0, nl + 1);
                return true;
            }
            if (!fill(deadline)) return false;
        }
    }
    // Reads lines until one contains `marker`; false at the end of the output or after `seconds`.
    bool waitForLine(const std::string& marker, double seconds) {
        const auto deadline = deadlineIn(seconds);
        std::string line;
        while (true) {
            const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !readLine(line, left)) return false;
            if (line.find(marker) != std::string::npos) return true;
        }
    }
    // Everything printed so far and up to the end of the output (or `seconds`).
    const std::string& readAll(double seconds) {
        const auto deadline = deadlineIn(seconds);
        while (fill(deadline)) {
        }
        all += buffer;
        buffer.clear();
        return all;
    }
    const std::string& getOutput() const { return all; }

    // Waits for the end; the exit code, or -1 after a signal or when it did not end within `seconds` (it is then
    // killed).
    int wait(double seconds) {
        if (pid <= 0) return exitCode;
        const auto deadline = deadlineIn(seconds);
        while (true) {
            int status = 0;
            const pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                pid = -1;
                return exitCode;
            }
            if (r < 0 || std::chrono::steady_clock::now() >= deadline) {
                kill(SIGKILL);
                return -1;
            }
            ::usleep(10000);
        }
    }
    // Asks it to stop (SIGTERM), waits a little, then kills it; the exit code as wait() gives it.
    int stop(double seconds = 5.0) {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            wait(seconds);
        }
        if (out >= 0) {
            ::close(out);
            out = -1;
        }
        return exitCode;
    }

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    static TimePoint deadlineIn(double seconds) {
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }
    void kill(int signal) {
        if (pid <= 0) return;
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        exitCode = -1;
    }
    // Reads what is there; false at the end of the output or at the deadline.
    bool fill(TimePoint deadline) {
        if (out < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{out, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::read(out, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }

    pid_t pid = -1;
    int out = -1;
    int exitCode = -1;
    std::string buffer;  // read, not yet handed out as a line
    std::string all;     // handed out

    // The current environment with `overrides` ("NAME=value") replacing or adding entries.
    static std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
        std::vector<std::string> result;
        auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=')); };
        for (char** e = environ; e && *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const std::string& o : overrides) replaced = replaced || nameOf(o) == nameOf(entry);
            if (!replaced) result.push_back(entry);
        }
        result.insert(result.end(), overrides.begin(), overrides.end());
        return result;
    }
};

}  // namespace testsupport
