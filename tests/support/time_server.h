/*
 * Runs the time server as a child process whose standard output is a pipe, and learns its port
 * from the first line it prints. The constructor blocks until that line or end of file arrives, so
 * a test checks Ok() first and then hands Url() to the code under test. The destructor kills the
 * child and reaps it, so no zombie stays behind.
 */
#pragma once
// A real moonhop-timeserver on 127.0.0.1, started for one test and stopped with it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace moonhop::testing {

class TimeServer {
public:
    /// Runs the tool with these arguments (see its --help) and waits for its address.
    explicit TimeServer(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::string program = std::string(MOONHOP_BIN_DIR) + "/moonhop-timeserver";
            std::vector<char*> argv{program.data()};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        // The parent must drop its copy of the write end: while it is open, a child that exits
        // without printing would never give end of file, and fgets would wait forever.
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[256] = {};
        if (stream && std::fgets(line, sizeof line, stream)) {
            std::string text = line;
            // The last colon stands before the port, even after "http:". stoi stops at the first
            // character that is no digit, so ":8123/time" gives 8123.
            size_t colon = text.rfind(':');
            if (colon != std::string::npos) port = std::stoi(text.substr(colon + 1));
        }
        if (stream) std::fclose(stream);
    }
    ~TimeServer() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    bool Ok() const { return port > 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/time"; }

    /// An address on 127.0.0.1 where nothing listens: a port just bound and let go.
    static std::string ClosedUrl() {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(s, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
        int port = ntohs(address.sin_port);
        close(s);
        return "http://127.0.0.1:" + std::to_string(port) + "/time";
    }

private:
    pid_t pid = -1;
    int port = 0;
};

}  // namespace moonhop::testing
