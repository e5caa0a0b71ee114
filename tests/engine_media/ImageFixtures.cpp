/*
 * Encodes raw pixels to PNG and JPEG in memory and packs such images into a ".zci" container. The
 * PNG path collects libpng's output through a write callback, while the JPEG path lets libjpeg
 * grow a heap buffer that is copied out and freed. Pixels are tightly packed rows of 8-bit
 * channels, and the caller must supply enough of them for the size it names, as nothing here
 * checks it.
 */
#include "engine_media/ImageFixtures.h"

#include <png.h>
#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>

namespace media_test {

namespace {
// The io pointer is the output vector that encodePng hands to png_set_write_fn; libpng calls this
// many times, and each piece is appended.
void pngWrite(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}
// Memory needs no flushing, but with a null callback libpng would fall back to its own flush,
// which takes the io pointer for a FILE.
void pngFlush(png_structp) {}
}  // namespace

Bytes encodePng(int width, int height, int colorType, const Bytes& pixels, bool interlaced) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so a failed encode ends as an empty
    // result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    int channels = colorType == PNG_COLOR_TYPE_GRAY ? 1 : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                   : colorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
    png_write_info(png, info);
    // Gives 7 passes for Adam7 and 1 otherwise. Every pass is handed all the full rows, and libpng
    // picks the pixels it needs.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * width * channels));
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes encodeJpeg(int width, int height, const Bytes& rgb, int quality, bool progressive) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error manager must be in place before jpeg_create_compress. The standard one ends the
    // process on a fatal error, so there is no failure result to return.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the next
    // row.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<size_t>(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // mem and memSize are final once jpeg_finish_compress has run. The buffer is not libjpeg's to
    // free, hence the std::free after the copy.
    Bytes out(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

Bytes patternRgb(int width, int height) {
    Bytes p(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &p[(static_cast<size_t>(y) * width + x) * 3];
            px[0] = static_cast<uint8_t>(x * 7);
            px[1] = static_cast<uint8_t>(y * 11);
            px[2] = static_cast<uint8_t>(x + y);
        }
    }
    return p;
}

// Writes both lengths little-endian: 0x0102 becomes 02 01 00 00. The buffer must hold at least 44
// bytes, and the lengths are not compared with the data, so they may disagree with it.
void setZciLengths(Bytes& zci, uint32_t j, uint32_t a) {
    for (int i = 0; i < 4; ++i) {
        zci[36 + i] = static_cast<uint8_t>(j >> (8 * i));
        zci[40 + i] = static_cast<uint8_t>(a >> (8 * i));
    }
}

Bytes buildZci(const Bytes& jpeg, const Bytes& alphaPng) {
    Bytes out(64, 0);
    setZciLengths(out, static_cast<uint32_t>(jpeg.size()), static_cast<uint32_t>(alphaPng.size()));
    out.insert(out.end(), jpeg.begin(), jpeg.end());
    out.insert(out.end(), alphaPng.begin(), alphaPng.end());
    return out;
}

}  // namespace media_test
