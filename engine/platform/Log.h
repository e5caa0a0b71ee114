#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform log. Lines go to stderr (and on Android to the system log); tests can capture them.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs "Assert failed: <message>" with file, function and line; the program continues.
void logAssert(const char* message, const char* file, const char* function, int line);

// Receives every formatted log line (without trailing newline) in addition to stderr; empty function = none.
void setLogSink(std::function<void(const std::string&)> sink);
// Whether lines are also written to stderr (tests switch this off to keep their output readable).
void setLogToStderr(bool enabled);

}  // namespace engine

// Asserts log and continue, as the game expects on devices.
#define ENGINE_ASSERT(cond, msg) \
    do { if (!(cond)) ::engine::logAssert((msg), __FILE__, __func__, __LINE__); } while (0)
