/*
 * Parses arbitrary bytes as a scripted answer and traps if an accepted one has a status outside
 * 100 to 599 or a delayMs outside 0 to 60000.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/ScriptedAnswer.h"

// The scripted-control body of the reference server ("/_test/enqueue").
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptedAnswer answer;
    if (ScriptedAnswer::parse(std::string(reinterpret_cast<const char*>(data), size), answer)) {
        if (answer.status < 100 || answer.status > 599 || answer.delayMs < 0 || answer.delayMs > 60000)
            __builtin_trap();
    }
    return 0;
}
