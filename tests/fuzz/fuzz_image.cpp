/*
 * Decodes arbitrary bytes as an image and traps when a successful decode holds a buffer whose
 * length disagrees with its dimensions.
 */
#include <cstddef>
#include <cstdint>

#include "engine/textures/Image.h"
#include "fuzz/FuzzQuiet.h"

// PNG and JPEG, chosen by signature like the texture cache does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSilenceLog();
    engine::Image image;
    if (image.initWithImageData(data, size)) {
        // The cast comes first so that the whole product is computed in size_t.
        size_t expected = static_cast<size_t>(image.getWidth()) * image.getHeight() * image.getBytesPerPixel();
        if (image.getDataLen() != expected) __builtin_trap();
        std::vector<uint8_t> rgba = image.toRGBA8888();
        if (rgba.size() != static_cast<size_t>(image.getWidth()) * image.getHeight() * 4) __builtin_trap();
    }
    return 0;
}
