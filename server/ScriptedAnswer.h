#pragma once

#include <string>

// A canned answer of the scripted mode, given to the next request instead of the stateful server's.
struct ScriptedAnswer {
    std::string body;
    int status = 200;
    int delayMs = 0;                  // wait before answering (or before closing)
    bool gzip = false;                // send the body gzip-compressed with "Content-Encoding: gzip"
    bool closeWithoutAnswer = false;  // close the connection without sending anything
    // When not empty, only a request whose body contains this text takes the answer; requests before it pass by
    // to the stateful server (a test fails one command of a session, the upload say, and lets the login through).
    std::string when = "";
    // Not one of the types the HTTP library compresses on its own, so the bytes go out as given.
    std::string contentType = "application/json; charset=utf-8";

    // Reads the body of "/_test/enqueue": {"body", "status", "delay_ms", "gzip", "close", "when"}; false when it is not
    // such an object or a value is out of range (status 100..599, delay 0..60000 ms).
    static bool parse(const std::string& body, ScriptedAnswer& out);
};
