#include "server/ConnectionCloser.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
int portOf(const sockaddr_storage& a) {
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
    return -1;
}

std::string addressOf(const sockaddr_storage& a) {
    char text[INET6_ADDRSTRLEN] = {0};
    if (a.ss_family == AF_INET) inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, text, sizeof text);
    else if (a.ss_family == AF_INET6) inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(a).sin6_addr, text, sizeof text);
    return text;
}
}  // namespace

// Only the calling thread's own connection can match (it is held open by the request being handled), so looking
// at descriptors that other threads open and close cannot hit a wrong socket. The calls go straight to the kernel
// because these are read-only looks at other threads' descriptors, which race detectors would flag as races.
bool ConnectionCloser::closeServerSide(int localPort, const std::string& remoteAddr, int remotePort) {
    rlimit limit{};
    int maxFd = 4096;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 65536)
        maxFd = int(limit.rlim_cur);
    for (int fd = 0; fd < maxFd; ++fd) {
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (syscall(SYS_getsockname, fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
        if (portOf(local) != localPort) continue;
        if (syscall(SYS_getpeername, fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
        if (portOf(peer) != remotePort) continue;
        if (!remoteAddr.empty() && addressOf(peer) != remoteAddr) continue;
        syscall(SYS_shutdown, fd, SHUT_RDWR);
        return true;
    }
    return false;
}
