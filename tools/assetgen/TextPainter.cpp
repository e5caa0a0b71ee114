/*
 * Renders text through FreeType and blends it onto a Canvas. open loads a face on first use and
 * caches it by name; renderGlyph and metrics go through it, measure adds up glyph advances, and
 * drawCentered combines them to fit, centre and paint a line. When a face is missing, glyphs come
 * back empty and metrics returns estimates, so drawing leaves the canvas unchanged. The size is
 * set on the shared face before each use, so calls with different sizes can be mixed.
 */
#include "tools/assetgen/TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <fstream>

namespace assetgen {

// Owns one FreeType face and releases it on destruction, which must happen while the library still
// exists.
struct TextPainter::Face {
    FT_Face face = nullptr;
    ~Face() { if (face) FT_Done_Face(face); }
};

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The leading bits give the number of bytes that follow, or -1 for a byte that cannot
        // start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A bad lead byte or a sequence cut off by the end of the text yields one '?' and skips
        // one byte. For plain ASCII the bound is one higher, so the last character passes.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, then each further byte adds six. C3 A9
        // gives 3, then 3 * 64 + 41 = 233.
        uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// If FreeType fails to start, library stays null and open returns null for each name.
TextPainter::TextPainter(std::string dir) : fontDir(std::move(dir)) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library = lib;
}

TextPainter::~TextPainter() {
    // Faces must go before the library: FT_Done_FreeType also destroys the faces it still holds,
    // and Face would then free them again.
    faces.clear();
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

std::string TextPainter::facePath(const std::string& face) const { return fontDir + "/" + face + ".ttf"; }

bool TextPainter::hasFace(const std::string& face) { return open(face) != nullptr; }

TextPainter::Face* TextPainter::open(const std::string& name) {
    auto it = faces.find(name);
    if (it != faces.end()) return it->second.get();
    if (!library) return nullptr;
    auto f = std::make_unique<Face>();
    if (FT_New_Face(static_cast<FT_Library>(library), facePath(name).c_str(), 0, &f->face) != 0) {
        f->face = nullptr;
        // Remembers the failure, so later lookups of this name return null without trying the file
        // again.
        faces[name] = nullptr;
        return nullptr;
    }
    Face* raw = f.get();
    faces[name] = std::move(f);
    return raw;
}

Glyph TextPainter::renderGlyph(const std::string& faceName, int pixelSize, uint32_t cp) {
    Glyph g;
    Face* f = open(faceName);
    if (!f) return g;
    FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Char(f->face, cp, FT_LOAD_RENDER) != 0) return g;
    FT_GlyphSlot slot = f->face->glyph;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // FreeType gives advances in 1/64 pixel; the shift makes whole pixels.
    g.advance = static_cast<int>(slot->advance.x >> 6);
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    // Copies the bitmap row by row because pitch may exceed the width, and because the next load
    // on this face overwrites the slot.
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            g.coverage[static_cast<size_t>(y) * g.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    return g;
}

void TextPainter::metrics(const std::string& faceName, int pixelSize, int& ascent, int& descent, int& lineHeight) {
    // Estimates for a missing face: size 20 gives 20, 5 and 25.
    ascent = pixelSize;
    descent = pixelSize / 4;
    lineHeight = pixelSize * 5 / 4;
    Face* f = open(faceName);
    if (!f) return;
    FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(pixelSize));
    ascent = static_cast<int>(f->face->size->metrics.ascender >> 6);
    // FreeType's descender is negative below the baseline, so the sign is flipped.
    descent = static_cast<int>(-(f->face->size->metrics.descender >> 6));
    lineHeight = static_cast<int>(f->face->size->metrics.height >> 6);
}

// Sums the same whole-pixel advances, without kerning, that drawCentered steps by, so the centring
// matches what is drawn.
int TextPainter::measure(const std::string& faceName, int pixelSize, const std::string& text) {
    int w = 0;
    for (uint32_t cp : decodeUtf8(text)) w += renderGlyph(faceName, pixelSize, cp).advance;
    return w;
}

void TextPainter::drawCentered(Canvas& canvas, const std::string& text, float x, float y, float w, float h,
                               const std::string& face, int pixelSize, const Rgba& colour, const Rgba& outline,
                               float outlineWidth) {
    if (text.empty()) return;
    // Starts at no more than 80% of the box height and shrinks until the text fits between the
    // outline margins. At width 100 and outline 1.5 the limit is 95. It stops at size 6 even if
    // the text is still too wide.
    int size = std::max(6, std::min(pixelSize, static_cast<int>(h * 0.8f)));
    while (size > 6 && measure(face, size, text) > w - 2 * outlineWidth - 2) --size;
    int ascent, descent, lineHeight;
    metrics(face, size, ascent, descent, lineHeight);
    float penX = x + (w - measure(face, size, text)) / 2;
    // Centres the span from ascent to descent: height 40, ascent 20 and descent 5 put the baseline
    // 27.5 below y, leaving 7.5 above and below.
    float baseline = y + (h + ascent - descent) / 2;
    std::vector<std::pair<Glyph, float>> glyphs;
    for (uint32_t cp : decodeUtf8(text)) {
        Glyph g = renderGlyph(face, size, cp);
        glyphs.push_back({g, penX});
        penX += g.advance;
    }
    auto stamp = [&](const Rgba& c, float ox, float oy) {
        for (auto& [g, gx] : glyphs) {
            int bx = static_cast<int>(std::lround(gx + g.left + ox));
            int by = static_cast<int>(std::lround(baseline - g.top + oy));
            for (int yy = 0; yy < g.height; ++yy)
                for (int xx = 0; xx < g.width; ++xx) {
                    uint8_t cov = g.coverage[static_cast<size_t>(yy) * g.width + xx];
                    if (cov) canvas.blend(bx + xx, by + yy, c, cov / 255.0f);
                }
        }
    };
    if (outline.a > 0 && outlineWidth > 0) {
        // Stamps the outline at eight offsets, 45 degrees apart. The fill is stamped afterwards so
        // that it lies on top.
        for (int k = 0; k < 8; ++k) {
            float a = static_cast<float>(M_PI) * k / 4;
            stamp(outline, std::cos(a) * outlineWidth, std::sin(a) * outlineWidth);
        }
    }
    stamp(colour, 0, 0);
}

}  // namespace assetgen
