// The bubble-server program: options, the start-up line with the ports it bound, and clean stopping.
#ifdef BUBBLE_SERVER_PROGRAM

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child spawn(const std::vector<std::string>& args) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        close(pipefd[0]);
        close(pipefd[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(BUBBLE_SERVER_PROGRAM));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(BUBBLE_SERVER_PROGRAM, argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    return {pid, pipefd[0]};
}

std::string readLine(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
}

int waitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramTest, FreePortsAreAnnouncedAndServed) {
    Child c = spawn({"--db", ":memory:", "--port", "0", "--stats-port", "0"});
    ASSERT_GT(c.pid, 0);
    const std::string line = readLine(c.out);
    int port = 0, stats = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "listening on 127.0.0.1:%d stats %d", &port, &stats), 2) << line;
    EXPECT_GT(port, 0);
    EXPECT_GT(stats, 0);
    EXPECT_NE(port, stats);

    CURL* h = curl_easy_init();
    std::string body = R"({"cmds":[{"cmd":"register","reg_type":"local"}]})", answer;
    const std::string url = "127.0.0.1:" + std::to_string(port) + "/bubble/index.php";
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* u) {
        static_cast<std::string*>(u)->append(p, s * n);
        return s * n;
    });
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
    EXPECT_EQ(curl_easy_perform(h), CURLE_OK);
    curl_easy_cleanup(h);
    EXPECT_NE(answer.find("\"Player ID\""), std::string::npos) << answer;

    kill(c.pid, SIGTERM);
    EXPECT_EQ(waitExit(c.pid), 0);
    close(c.out);
}

TEST(ProgramTest, OptionsAreChecked) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* why;
    } cases[] = {
        {{"--help"}, 0, "help"},
        {{"--port", "70000"}, 2, "port out of range"},
        {{"--port"}, 2, "missing value"},
        {{"--purchase-check", "maybe"}, 2, "unknown purchase mode"},
        {{"--frobnicate"}, 2, "unknown option"},
        {{"--db", "/nonexistent-dir/x/server.db", "--port", "0", "--stats-port", "0"}, 1, "unusable database"},
    };
    for (const Case& c : cases) {
        Child child = spawn(c.args);
        ASSERT_GT(child.pid, 0);
        EXPECT_EQ(waitExit(child.pid), c.exitCode) << c.why;
        close(child.out);
    }
}
}  // namespace

#endif
