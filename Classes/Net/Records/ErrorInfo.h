#pragma once

#include <cstdint>
#include <string>

// The error pair every command output carries: the server's "errno" (0 = success) and its "error" text.
struct ErrorInfo {
    int32_t errorNo = 0;
    std::string error;

    bool isOk() const { return errorNo == 0; }
};
