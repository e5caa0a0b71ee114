/*
 * Reads random bytes from the system device and turns them into hex on request; a short read
 * counts as failure.
 */
#include "server/SecureRandom.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool SecureRandom::bytes(std::string& out, std::size_t size) {
    out.assign(size, '\0');
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t got = 0;
    // One read() may deliver fewer bytes than asked, so the loop continues at the offset reached;
    // a signal just repeats the call.
    while (got < size) {
        const ssize_t n = ::read(fd, out.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    if (got != size) {
        out.clear();
        return false;
    }
    return true;
}

std::string SecureRandom::hex(std::size_t size) {
    std::string raw;
    if (!bytes(raw, size)) return "";
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    // unsigned char keeps the shifted index within 0..15: byte 0x3F becomes "3f".
    for (unsigned char c : raw) {
        s.push_back(digits[c >> 4]);
        s.push_back(digits[c & 15]);
    }
    return s;
}
