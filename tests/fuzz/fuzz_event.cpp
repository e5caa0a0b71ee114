#include <cstddef>
#include <cstdint>
#include <string>

#include "server/EventChecker.h"

// The reference server's analytics checker: any body gets a verdict, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    volatile auto verdict = EventChecker::check(body, "fuzz-key");
    (void)verdict;
    return 0;
}
