/*
 * Feeds arbitrary bytes to the font description reader and, when a configuration comes back, looks
 * up glyphs and kerning for codes 0 to 127, trapping on a negative glyph width or height.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/labels/BMFontConfiguration.h"
#include "fuzz/FuzzQuiet.h"

// The ".fnt" text reader, then the glyph and kerning look-ups a label makes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSilenceLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFontConfiguration* conf = engine::BMFontConfiguration::createWithData(text, "fonts/", "fuzz.fnt");
    if (conf) {
        for (char32_t c = 0; c < 128; ++c) {
            if (const auto* g = conf->glyph(c)) {
                if (g->rect.size.width < 0 || g->rect.size.height < 0) __builtin_trap();
            }
            (void)conf->kerning(c, 'A');
        }
    }
    // Draining after every input, parsed or not, keeps pooled objects from piling up across runs
    // in one process.
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
