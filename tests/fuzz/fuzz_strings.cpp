/*
 * Loads arbitrary bytes into the shared localization manager and looks up four keys, the empty one
 * included, reading each returned text to its end.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/Localization/LocalizationManager.h"
#include "fuzz/FuzzQuiet.h"

// The strings file reader, then look-ups of the keys a screen asks for.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSilenceLog();
    LocalizationManager* texts = LocalizationManager::getInstance();
    // The manager outlives this call, so texts from one input must not leak into the next.
    texts->reset();
    const std::string content(reinterpret_cast<const char*>(data), size);
    if (texts->loadFromText(content, "fuzz.xml")) {
        for (const char* key : {"popup36", "network_retry", "", "a"}) {
            const char* text = texts->getLocalizedString(key);
            volatile std::size_t sink = text ? std::string(text).size() : 0;
            (void)sink;
        }
    }
    texts->reset();
    return 0;
}
