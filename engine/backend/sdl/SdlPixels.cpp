#include "engine/backend/sdl/SdlPixels.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace engine {

// Divides premultiplied colours by their alpha in place (a reciprocal table keeps it to a multiply per channel).
void straightenAlpha(uint8_t* p, size_t bytes) {
    static const auto reciprocal = [] {
        std::array<uint32_t, 256> r{};
        for (unsigned a = 1; a < 256; ++a) r[a] = (255u * 65536u + a / 2) / a;
        return r;
    }();
    for (size_t i = 0, n = bytes & ~size_t(3); i < n; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 0 || a == 255) continue;
        const uint32_t k = reciprocal[a];
        for (int c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(std::min<uint32_t>(255u, (p[i + c] * k + 32768u) >> 16));
    }
}

// Uploads RGBA pixels; premultiplied colours are turned back into straight alpha (what SDL's blending expects) a
// strip of rows at a time, so no second copy of the whole texture is made.
void uploadPixels(SDL_Texture* texture, const uint8_t* rgba, int w, int h, bool premultiplied) {
    const size_t stride = static_cast<size_t>(w) * 4;
    if (!premultiplied) {
        SDL_UpdateTexture(texture, nullptr, rgba, static_cast<int>(stride));
        return;
    }
    constexpr size_t kStripBytes = 64 * 1024;
    const int rowsPerStrip = static_cast<int>(std::max<size_t>(1, kStripBytes / stride));
    std::vector<uint8_t> strip(stride * static_cast<size_t>(std::min(rowsPerStrip, h)));
    for (int y = 0; y < h; y += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, h - y);
        const size_t bytes = stride * static_cast<size_t>(rows);
        std::memcpy(strip.data(), rgba + stride * static_cast<size_t>(y), bytes);
        straightenAlpha(strip.data(), bytes);
        const SDL_Rect rect{0, y, w, rows};
        SDL_UpdateTexture(texture, &rect, strip.data(), static_cast<int>(stride));
    }
}

}  // namespace engine
