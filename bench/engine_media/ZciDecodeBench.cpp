// Decoding a 1024 x 1024 ".zci" sprite-sheet texture (JPEG colour + grey PNG alpha), as at every sheet load.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/textures/ZciLoader.h"
#include "engine_media/ImageFixtures.h"

namespace {

using media_test::Bytes;

// Builds the texture in memory from a colour plane and an alpha plane of the same size, encoded
// separately and then joined.
Bytes buildZci(int w, int h) {
    Bytes alpha(static_cast<size_t>(w) * h);
    // Sprite-sheet-like alpha: opaque blobs on transparent ground with soft edges.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y) * w + x] = ((x / 64 + y / 64) % 2) ? 255 : (x % 64) * 4;
    Bytes rgb(static_cast<size_t>(w) * h * 3);
    // The fixed seed gives the same blue noise in every run, while red and green are ramps cut to
    // 8 bits: in a 1024-wide image pixel 1300 has column 276, stored as 20, and row 1.
    uint32_t seed = 12345;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        seed = seed * 1103515245u + 12345u;
        size_t p = i / 3;
        rgb[i] = static_cast<uint8_t>(p % w);
        rgb[i + 1] = static_cast<uint8_t>(p / w);
        rgb[i + 2] = static_cast<uint8_t>(seed >> 24);
    }
    return media_test::buildZci(media_test::encodeJpeg(w, h, rgb, 85),
                                media_test::encodePng(w, h, PNG_COLOR_TYPE_GRAY, alpha));
}

void BM_DecodeZci1024(benchmark::State& state) {
    const Bytes zci = buildZci(1024, 1024);
    for (auto _ : state) {
        engine::ZciLoader::Result r = engine::ZciLoader::decode("Images/plist/UI/Common.zci", zci.data(), zci.size());
        if (!r.ok()) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(r.rgba.data());
    }
    // Throughput counts the compressed input bytes, not the larger decoded pixels.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(zci.size()));
}
BENCHMARK(BM_DecodeZci1024)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
