/*
 * Encodes a canvas into bytes in memory and then stores them, so an encoding that returns nothing
 * leaves the target file untouched. writeImage picks the encoder from the path, and the zci form
 * is built from the other two encoders. Both writeFile forms end in the byte version, which makes
 * the folders and replaces an existing file. The functions keep no state between calls.
 */
#include "tools/assetgen/ImageWriter.h"

#include <png.h>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {

// libpng calls this several times per image, so the bytes are appended. The io pointer is the
// vector passed to png_set_write_fn.
void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flush, but a null callback would make libpng use its default, which expects a
// FILE.
void pngFlush(png_structp) {}

// The buffer must already hold offset + 4 bytes. The value 300 is stored as 2C 01 00 00.
void putLe32(std::vector<uint8_t>& out, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> ImageWriter::encodePng(const Canvas& canvas, PngMode mode) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this must be set before the writing calls.
    // The empty result tells writeImage that encoding failed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    const int w = canvas.getWidth(), h = canvas.getHeight();
    const int channels = mode == PngMode::Rgba ? 4 : mode == PngMode::Rgb ? 3 : 1;
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 channels == 4   ? PNG_COLOR_TYPE_RGBA
                 : channels == 3 ? PNG_COLOR_TYPE_RGB
                                 : PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    std::vector<uint8_t> rgba = canvas.toRgba8();
    std::vector<uint8_t> row(static_cast<size_t>(w) * channels);
    for (int y = 0; y < h; ++y) {
        // The source has four bytes per pixel in all modes, so its step stays 4 while the step in
        // row follows channels.
        const uint8_t* src = &rgba[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            if (mode == PngMode::Rgba) {
                for (int c = 0; c < 4; ++c) row[x * 4 + c] = src[x * 4 + c];
            } else if (mode == PngMode::Rgb) {
                for (int c = 0; c < 3; ++c) row[x * 3 + c] = src[x * 4 + c];
            } else {
                row[x] = src[x * 4 + 3];
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> ImageWriter::encodeJpeg(const Canvas& canvas, int quality, Rgba background) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(canvas.getWidth());
    cinfo.image_height = static_cast<JDIMENSION>(canvas.getHeight());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that must be set first, and they include a
    // quality, so jpeg_set_quality must come after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const int w = canvas.getWidth();
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    for (int y = 0; y < canvas.getHeight(); ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba p = canvas.get(x, y);
            Rgba c = background.mix(Rgba(p.r, p.g, p.b, 1), p.a);
            // Clamping keeps the cast in range and adding 0.5 rounds: a channel of 0.5 gives 128.
            row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            row[x * 3 + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // buffer and size are final only after jpeg_finish_compress. The library allocated the buffer
    // because it was passed as null, and destroying cinfo does not free it, so it is copied and
    // then freed here.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
}

std::vector<uint8_t> ImageWriter::encodeZci(const Canvas& canvas) {
    // The texture is used with premultiplied alpha, so the colour image holds colour times alpha.
    std::vector<uint8_t> jpeg = encodeJpeg(canvas, 92, Rgba(0, 0, 0));
    std::vector<uint8_t> alpha = encodePng(canvas, PngMode::AlphaAsGrey);
    // With a 1000 byte JPEG and a 300 byte PNG the result has 1364 bytes and the alpha starts at
    // 1064, which a reader finds from the size at offset 36. Unset header bytes stay zero.
    std::vector<uint8_t> out(64 + jpeg.size() + alpha.size(), 0);
    const char magic[] = "ZCI0";
    std::memcpy(out.data(), magic, 4);
    putLe32(out, 36, static_cast<uint32_t>(jpeg.size()));
    putLe32(out, 40, static_cast<uint32_t>(alpha.size()));
    std::memcpy(out.data() + 64, jpeg.data(), jpeg.size());
    std::memcpy(out.data() + 64 + jpeg.size(), alpha.data(), alpha.size());
    return out;
}

bool ImageWriter::writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    std::error_code ec;
    std::filesystem::path p(path);
    // An error here is not reported itself; if the folder is missing, opening the file fails
    // below.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        if (error) *error = "write failed: " + path;
        return false;
    }
    return true;
}

bool ImageWriter::writeFile(const std::string& path, const std::string& text, std::string* error) {
    return writeFile(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

bool ImageWriter::writeImage(const std::string& path, const Canvas& canvas, std::string* error) {
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    std::vector<uint8_t> bytes;
    // Only four characters are compared, so "jpeg" comes without its dot. Other endings, and paths
    // shorter than four characters, become PNG.
    if (ext == ".jpg" || ext == "jpeg") bytes = encodeJpeg(canvas);
    else if (ext == ".zci") bytes = encodeZci(canvas);
    else bytes = encodePng(canvas);
    if (bytes.empty()) {
        if (error) *error = "cannot encode " + path;
        return false;
    }
    return writeFile(path, bytes, error);
}

}  // namespace assetgen
