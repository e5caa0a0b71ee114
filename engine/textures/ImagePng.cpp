// PNG decoding for Image through libpng. libpng reports errors by longjmp: everything the decoder allocates lives
// in a state object owned by the caller, so a jump out of libpng leaks nothing and skips no destructor.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/textures/Image.h"

namespace engine {

namespace {

struct PngReadState {
    const unsigned char* data = nullptr;
    size_t length = 0;
    size_t offset = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    // When set, only the first channel of each pixel is written, to every channelStep-th byte from here, for an
    // image of channelWidth x channelHeight; no whole image is held (unless it is interlaced).
    uint8_t* channelOut = nullptr;
    size_t channelStep = 0;
    png_uint_32 channelWidth = 0, channelHeight = 0;
    char error[200] = {0};
    jmp_buf jump;
};

void readCallback(png_structp png, png_bytep out, png_size_t count) {
    auto* st = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (count > st->length - st->offset) png_error(png, "truncated PNG data");
    std::memcpy(out, st->data + st->offset, count);
    st->offset += count;
}

void errorCallback(png_structp png, png_const_charp message) {
    auto* st = static_cast<PngReadState*>(png_get_error_ptr(png));
    std::snprintf(st->error, sizeof(st->error), "%s", message ? message : "unknown error");
    longjmp(st->jump, 1);
}

void warningCallback(png_structp, png_const_charp) {}

// Decodes into st; returns bytes per pixel (0 on failure). With headerOnly it stops after the header (the same
// limits apply) and returns 1. Only plain data lives in this frame across setjmp.
int decodePng(PngReadState* st, png_uint_32* outWidth, png_uint_32* outHeight, bool headerOnly) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, st, errorCallback, warningCallback);
    if (!png) return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 0;
    }
    if (setjmp(st->jump)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    png_set_read_fn(png, st, readCallback);
    png_set_user_limits(png, Image::MAX_DIMENSION, Image::MAX_DIMENSION);
    png_read_info(png, info);

    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    if (headerOnly) {
        png_destroy_read_struct(&png, &info, nullptr);
        *outWidth = w;
        *outHeight = h;
        return 1;
    }
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    if (bitDepth == 16) png_set_strip_16(png);
    if (bitDepth < 8) png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (trns) png_set_tRNS_to_alpha(png);
    bool greyAlpha = colorType == PNG_COLOR_TYPE_GRAY_ALPHA || (colorType == PNG_COLOR_TYPE_GRAY && trns);
    if (greyAlpha) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    int channels = png_get_channels(png, info);
    png_size_t rowBytes = png_get_rowbytes(png, info);
    if (channels != 1 && channels != 3 && channels != 4) png_error(png, "unsupported channel count");
    if (rowBytes != static_cast<png_size_t>(w) * static_cast<png_size_t>(channels)) png_error(png, "bad row size");

    // Deflate expands at most about 1032 to 1: a header promising more pixels than the file could hold is a
    // forgery (or a truncation) and must not make us allocate for it.
    const uint64_t rawBytes = (static_cast<uint64_t>(rowBytes) + 1) * h;
    if (rawBytes > static_cast<uint64_t>(st->length) * 1100 + 65536) png_error(png, "image larger than its data");
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (st->channelOut && (w != st->channelWidth || h != st->channelHeight)) png_error(png, "unexpected image size");
    if (st->channelOut && !interlaced) {
        st->pixels.resize(static_cast<size_t>(rowBytes));
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(png, st->pixels.data(), nullptr);
            uint8_t* out = st->channelOut + static_cast<size_t>(y) * w * st->channelStep;
            for (png_uint_32 x = 0; x < w; ++x) out[static_cast<size_t>(x) * st->channelStep] = st->pixels[x * channels];
        }
    } else {
        st->pixels.resize(static_cast<size_t>(rowBytes) * h);
        st->rows.resize(h);
        for (png_uint_32 y = 0; y < h; ++y) st->rows[y] = st->pixels.data() + static_cast<size_t>(y) * rowBytes;
        png_read_image(png, st->rows.data());
        if (st->channelOut) {
            for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
                st->channelOut[i * st->channelStep] = st->pixels[i * static_cast<size_t>(channels)];
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *outWidth = w;
    *outHeight = h;
    return channels;
}

}  // namespace

bool Image::readPngSize(const unsigned char* data, size_t length, int* width, int* height) {
    if (!isPng(data, length)) {
        log("Image: not a PNG (%zu bytes)", length);
        return false;
    }
    PngReadState st;
    st.data = data;
    st.length = length;
    png_uint_32 w = 0, h = 0;
    if (decodePng(&st, &w, &h, true) == 0 || w == 0 || h == 0) {
        log("Image: PNG header unreadable: %s", st.error[0] ? st.error : "out of memory");
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool Image::isPng(const unsigned char* data, size_t length) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data && length >= 8 && std::memcmp(data, signature, 8) == 0;
}

bool Image::readPngChannel(const unsigned char* data, size_t length, int width, int height, uint8_t* out,
                           size_t step) {
    if (!isPng(data, length)) {
        log("Image: not a PNG (%zu bytes)", length);
        return false;
    }
    if (!out || width <= 0 || height <= 0 || step == 0) return false;
    PngReadState st;
    st.data = data;
    st.length = length;
    st.channelOut = out;
    st.channelStep = step;
    st.channelWidth = static_cast<png_uint_32>(width);
    st.channelHeight = static_cast<png_uint_32>(height);
    png_uint_32 w = 0, h = 0;
    if (decodePng(&st, &w, &h, false) == 0) {
        log("Image: PNG decode failed: %s", st.error[0] ? st.error : "out of memory");
        return false;
    }
    return true;
}

bool Image::initWithPngData(const unsigned char* data, size_t length) {
    clear();
    if (!isPng(data, length)) {
        log("Image: not a PNG (%zu bytes)", length);
        return false;
    }
    PngReadState st;
    st.data = data;
    st.length = length;
    png_uint_32 w = 0, h = 0;
    int bpp = decodePng(&st, &w, &h, false);
    if (bpp == 0 || w == 0 || h == 0) {
        log("Image: PNG decode failed: %s", st.error[0] ? st.error : "out of memory");
        return false;
    }
    pixels = std::move(st.pixels);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    bytesPerPixel = bpp;
    format = Format::PNG;
    return true;
}

}  // namespace engine
