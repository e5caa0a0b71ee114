#pragma once

#ifdef BUBBLE_SERVER_PROGRAM

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A bubble-server program run as a child process, its stdout and stderr on pipes.
struct ServerProcess {
    pid_t pid = -1;
    int out = -1, err = -1;
    int port = 0, statsPort = 0;

    static ServerProcess spawn(const std::vector<std::string>& args) {
        // argv is made before fork(): the child of a threaded test must not allocate before exec.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(BUBBLE_SERVER_PROGRAM));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int outPipe[2], errPipe[2];
        if (pipe(outPipe) != 0) return {};
        if (pipe(errPipe) != 0) {
            close(outPipe[0]);
            close(outPipe[1]);
            return {};
        }
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(outPipe[1], STDOUT_FILENO);
            dup2(errPipe[1], STDERR_FILENO);
            for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
            execv(BUBBLE_SERVER_PROGRAM, argv.data());
            _exit(127);
        }
        close(outPipe[1]);
        close(errPipe[1]);
        ServerProcess p;
        p.pid = pid;
        p.out = outPipe[0];
        p.err = errPipe[0];
        return p;
    }

    // Starts the program on free ports with `args` and reads the ports it announces; pid -1 when it did not.
    static ServerProcess start(std::vector<std::string> args) {
        for (const char* a : {"--port", "0", "--stats-port", "0"}) args.emplace_back(a);
        ServerProcess p = spawn(args);
        if (p.pid <= 0) return p;
        const std::string line = readLine(p.out);
        if (std::sscanf(line.c_str(), "listening on 127.0.0.1:%d stats %d", &p.port, &p.statsPort) != 2) {
            p.stop(SIGKILL);
            p.pid = -1;
        }
        return p;
    }

    static std::string readLine(int fd) {
        std::string line;
        char c;
        while (read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
        return line;
    }

    static std::string readAll(int fd) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
        return text;
    }

    // The exit code, or -1 when it ended on a signal.
    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Sends `signal` and waits for the end; returns the exit code as wait() does.
    int stop(int signal = SIGTERM) {
        if (pid <= 0) return -1;
        kill(pid, signal);
        const int code = wait();
        closePipes();
        return code;
    }

    void closePipes() {
        if (out >= 0) close(out);
        if (err >= 0) close(err);
        out = err = -1;
    }
};

#endif
