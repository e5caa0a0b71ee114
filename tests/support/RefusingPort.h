#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace testsupport {

// A loopback port that refuses every connection for the whole test program: bound, never listening, never closed,
// so no server started by another test (in this process or a parallel one) can take it and answer.
inline int refusingPort() {
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return 1;  // port 1: nothing listens there either
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

}  // namespace testsupport
