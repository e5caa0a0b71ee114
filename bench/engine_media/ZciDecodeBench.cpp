// Decoding a 1024 x 1024 ".zci" sprite-sheet texture (JPEG colour + grey PNG alpha), as at every sheet load.
#include <benchmark/benchmark.h>
#include <png.h>
#include <cstdio>
#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/textures/ZciLoader.h"

namespace {

using Bytes = std::vector<uint8_t>;

void pngWrite(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}
void pngFlush(png_structp) {}

Bytes greyPng(int w, int h) {
    Bytes px(static_cast<size_t>(w) * h);
    // Sprite-sheet-like alpha: opaque blobs on transparent ground with soft edges.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = ((x / 64 + y / 64) % 2) ? 255 : (x % 64) * 4;
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, px.data() + static_cast<size_t>(y) * w);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes colourJpeg(int w, int h) {
    Bytes rgb(static_cast<size_t>(w) * h * 3);
    uint32_t seed = 12345;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        seed = seed * 1103515245u + 12345u;
        size_t p = i / 3;
        rgb[i] = static_cast<uint8_t>(p % w);
        rgb[i + 1] = static_cast<uint8_t>(p / w);
        rgb[i + 2] = static_cast<uint8_t>(seed >> 24);
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.next_scanline) * w * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

Bytes buildZci(int w, int h) {
    Bytes jpeg = colourJpeg(w, h), alpha = greyPng(w, h);
    Bytes out(64, 0);
    for (int i = 0; i < 4; ++i) {
        out[36 + i] = static_cast<uint8_t>(jpeg.size() >> (8 * i));
        out[40 + i] = static_cast<uint8_t>(alpha.size() >> (8 * i));
    }
    out.insert(out.end(), jpeg.begin(), jpeg.end());
    out.insert(out.end(), alpha.begin(), alpha.end());
    return out;
}

void BM_DecodeZci1024(benchmark::State& state) {
    const Bytes zci = buildZci(1024, 1024);
    for (auto _ : state) {
        engine::ZciLoader::Result r = engine::ZciLoader::decode("Images/plist/UI/Common.zci", zci.data(), zci.size());
        if (!r.ok()) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(r.rgba.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(zci.size()));
}
BENCHMARK(BM_DecodeZci1024)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
