#pragma once

#include <ostream>
#include <string>

// A development check of the server connection: registers a guest account when the profile has none, logs in and
// prints the profile the server holds. Runs the exchanges to completion on the calling thread (no scene needed).
class NetDevCheck {
public:
    // `endpoint`: host:port/path of the batch endpoint ("" keeps the configured one). Returns 0 on success, else
    // the last error code's absolute value (1 when that is 0).
    static int run(const std::string& endpoint, std::ostream& out);
};
