// JPEG decoding for Image through libjpeg-turbo. The library's error_exit is redirected to a longjmp back into the
// decoder; the output buffer belongs to the caller's state so nothing is lost when a decode is abandoned.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>

#include "engine/platform/Log.h"
#include "engine/textures/Image.h"

namespace engine {

namespace {

// mgr must stay the first member: libjpeg only knows the jpeg_error_mgr pointer, and errorExit
// casts it back to the whole struct. The message stays empty unless errorExit or one of
// decodeJpeg's own checks fills it.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {0};
};

void errorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // libjpeg requires that error_exit does not return, so control goes back to the setjmp in
    // decodeJpeg, which then returns false.
    longjmp(err->jump, 1);
}

// Silences the library's default printing to stderr. Warnings are still counted in num_warnings,
// which decodeJpeg checks after the last row.
void outputMessage(j_common_ptr) {}

// cinfo.err points into error, so both live together for the whole decode.
struct JpegReadState {
    std::vector<uint8_t> pixels;
    JpegError error;
    jpeg_decompress_struct cinfo;
};

// Decodes into st (3 bytes per pixel, or 4 with an opaque alpha byte), or with headerOnly reads the header and
// checks the size only.
bool decodeJpeg(JpegReadState* st, const unsigned char* data, size_t length, unsigned* outWidth,
                unsigned* outHeight, bool headerOnly, int bytesPerPixel = 3) {
    jpeg_decompress_struct& cinfo = st->cinfo;
    // The error manager is installed before jpeg_create_decompress, since that call can already
    // report an error.
    cinfo.err = jpeg_std_error(&st->error.mgr);
    st->error.mgr.error_exit = errorExit;
    st->error.mgr.output_message = outputMessage;
    // Reached a second time with a non-zero value when errorExit jumps. It has to be set before
    // the first library call that can fail.
    if (setjmp(st->error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // The library reads straight from data without copying it, so the buffer must stay valid until
    // the decode ends.
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(length));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Checked before the pixel buffer is sized, which caps it at 8192 * 8192 * 4 bytes.
    if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
        cinfo.image_width > static_cast<unsigned>(Image::MAX_DIMENSION) ||
        cinfo.image_height > static_cast<unsigned>(Image::MAX_DIMENSION)) {
        std::snprintf(st->error.message, sizeof(st->error.message), "image size %u x %u out of range",
                      cinfo.image_width, cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (headerOnly) {
        *outWidth = cinfo.image_width;
        *outHeight = cinfo.image_height;
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    // The output colour space must be chosen between reading the header and starting the
    // decompression. JCS_EXT_RGBA makes libjpeg-turbo write the alpha byte as 255.
    cinfo.out_color_space = bytesPerPixel == 4 ? JCS_EXT_RGBA : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != bytesPerPixel) {
        std::snprintf(st->error.message, sizeof(st->error.message), "unsupported component count %d",
                      cinfo.output_components);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Rows are packed without padding, as the rest of Image expects. At width 100 and 4 bytes per
    // pixel the stride is 400, so row 2 starts at byte 800.
    size_t stride = static_cast<size_t>(cinfo.output_width) * static_cast<size_t>(bytesPerPixel);
    st->pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = st->pixels.data() + stride * cinfo.output_scanline;
        // After an early break without warnings, jpeg_finish_decompress raises an error for the
        // missing rows, and the decode fails through errorExit.
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    }
    // A truncated stream makes libjpeg pad with grey and warn; treat any corrupt-data warning as a failure.
    bool corrupt = cinfo.err->num_warnings > 0;
    if (corrupt) {
        std::snprintf(st->error.message, sizeof(st->error.message), "corrupt or truncated JPEG data");
        // Finishing is only valid once every row has been read; abort has no such condition.
        jpeg_abort_decompress(&cinfo);
    } else {
        jpeg_finish_decompress(&cinfo);
    }
    *outWidth = cinfo.output_width;
    *outHeight = cinfo.output_height;
    jpeg_destroy_decompress(&cinfo);
    return !corrupt;
}

}  // namespace

bool Image::readJpegSize(const unsigned char* data, size_t length, int* width, int* height) {
    if (!isJpeg(data, length)) {
        log("Image: not a JPEG (%zu bytes)", length);
        return false;
    }
    JpegReadState st;
    unsigned w = 0, h = 0;
    // Stops after the header, so st.pixels stays empty; width and height are written only on
    // success.
    if (!decodeJpeg(&st, data, length, &w, &h, true)) {
        log("Image: JPEG header unreadable: %s", st.error.message[0] ? st.error.message : "unknown error");
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool Image::isJpeg(const unsigned char* data, size_t length) {
    return data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool Image::initWithJpegData(const unsigned char* data, size_t length, int outputBytesPerPixel) {
    clear();
    if (!isJpeg(data, length)) {
        log("Image: not a JPEG (%zu bytes)", length);
        return false;
    }
    if (outputBytesPerPixel != 3 && outputBytesPerPixel != 4) {
        log("Image: a JPEG decodes to 3 or 4 bytes per pixel, not %d", outputBytesPerPixel);
        return false;
    }
    // Pixels are decoded into this local state and moved into the image only on success, so a
    // failed decode leaves the image as clear() left it.
    JpegReadState st;
    unsigned w = 0, h = 0;
    if (!decodeJpeg(&st, data, length, &w, &h, false, outputBytesPerPixel) || w == 0 || h == 0) {
        log("Image: JPEG decode failed: %s", st.error.message[0] ? st.error.message : "unknown error");
        return false;
    }
    pixels = std::move(st.pixels);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    bytesPerPixel = outputBytesPerPixel;
    format = Format::JPEG;
    return true;
}

}  // namespace engine
