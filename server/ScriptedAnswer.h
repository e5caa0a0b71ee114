#pragma once

#include <string>

// A canned answer of the scripted mode, given to the next request instead of the stateful server's.
struct ScriptedAnswer {
    std::string body;
    int status = 200;
    int delayMs = 0;                  // wait before answering (or before closing)
    bool gzip = false;                // send the body gzip-compressed with "Content-Encoding: gzip"
    bool closeWithoutAnswer = false;  // close the connection without sending anything
    // Not one of the types the HTTP library compresses on its own, so the bytes go out as given.
    std::string contentType = "application/json; charset=utf-8";
};
