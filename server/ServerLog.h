#pragma once

// The server's log on stderr, one line per call with a printf-style format. Never given passwords, tokens or
// bodies.
class ServerLog {
public:
    static void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void setQuiet(bool quiet);
};
