/*
 * Draws a simple face pixel by pixel from a seed and compresses it to JPEG in memory. The seed
 * picks only the colours, so the same seed gives the same pixels and the shapes stay fixed.
 */
#include "server/DemoPhoto.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {
struct Rgb {
    unsigned char r, g, b;
};

const Rgb BACKGROUNDS[] = {{236, 112, 99}, {93, 173, 226}, {88, 214, 141}, {245, 176, 65}, {175, 122, 197}, {72, 201, 176}};
const Rgb SKIN = {250, 219, 180};
const Rgb DARK = {60, 45, 40};

bool inCircle(int x, int y, int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

std::vector<unsigned char> draw(std::uint32_t seed) {
    const int n = DemoPhoto::SIZE;
    // Seed 7 takes entry 7 % 6 = 1, (93, 173, 226), and hair (79, 91, 37). The remainders keep
    // each hair channel below 180, so the casts lose nothing.
    const Rgb bg = BACKGROUNDS[seed % (sizeof BACKGROUNDS / sizeof BACKGROUNDS[0])];
    const Rgb hair = {Rgb{static_cast<unsigned char>(60 + seed * 37 % 120), static_cast<unsigned char>(40 + seed * 53 % 80),
                          static_cast<unsigned char>(20 + seed * 71 % 60)}};
    std::vector<unsigned char> pixels(std::size_t(n) * n * 3);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            Rgb c = bg;
            // Later tests paint over earlier ones. Hair wins over skin above row 46: (64, 30) is
            // hair, (64, 50) is skin.
            if (inCircle(x, y, 64, 58, 42) && y < 46) c = hair;
            else if (inCircle(x, y, 64, 64, 36)) c = SKIN;
            if (inCircle(x, y, 50, 58, 5) || inCircle(x, y, 78, 58, 5)) c = DARK;
            // A smile: the lower half of a ring below the eyes.
            const int d = (x - 64) * (x - 64) + (y - 72) * (y - 72);
            // Squared distances avoid a root: (64, 87) gives 225, between 196 and 289, so it is
            // dark.
            if (y > 74 && d >= 14 * 14 && d <= 17 * 17) c = DARK;
            if (y > 118 && inCircle(x, y, 64, 150, 48)) c = hair;
            unsigned char* p = &pixels[(std::size_t(y) * n + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    return pixels;
}
}  // namespace

std::string DemoPhoto::make(std::uint32_t seed) {
    std::vector<unsigned char> pixels = draw(seed);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // With a null buffer the library allocates one itself; the pointer and size are final only
    // after jpeg_finish_compress.
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = SIZE;
    info.image_height = SIZE;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &pixels[std::size_t(info.next_scanline) * SIZE * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), outSize);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not release the output buffer, so it is freed here, after the
    // copy.
    std::free(out);
    return bytes;
}
