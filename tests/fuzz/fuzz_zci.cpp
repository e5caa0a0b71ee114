/*
 * Decodes arbitrary bytes as a ZCI image and traps if a successful result is not exactly four
 * bytes per pixel.
 */
#include <cstddef>
#include <cstdint>

#include "engine/textures/ZciLoader.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSilenceLog();
    engine::ZciLoader::Result r = engine::ZciLoader::decode("fuzz.zci", data, size);
    if (r.ok() && r.rgba.size() != static_cast<size_t>(r.width) * r.height * 4) __builtin_trap();
    return 0;
}
