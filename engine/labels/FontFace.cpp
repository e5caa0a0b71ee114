/*
 * Turns characters into coverage bitmaps and spacing values through FreeType. One face object per
 * font file name is kept for the life of the process. It serves different sizes by switching
 * FreeType's active size, so a query sets the size before it reads from the face. Sizes are held
 * in 26.6 fixed point (64 units to a pixel), and that integer also keys the glyph cache.
 */
#include "engine/labels/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

FT_Library library() {
    // Runs once; a failed initialisation is remembered as null and not retried.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log("FontFace: FreeType initialisation failed");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

std::map<std::string, std::unique_ptr<FontFace>>& faces() {
    static auto* f = new std::map<std::string, std::unique_ptr<FontFace>>();
    return *f;
}

// Limits the size to 1 to 1024 pixels and converts it: 12.5 gives 800, and 0 gives 64.
int toFixed(float pixelSize) {
    float clamped = std::fmax(1.0f, std::fmin(pixelSize, 1024.0f));
    return static_cast<int>(std::lround(clamped * 64.0f));
}

}  // namespace

FontFace* FontFace::get(const std::string& fontFile) {
    auto& all = faces();
    auto it = all.find(fontFile);
    if (it != all.end()) return it->second.get();
    FT_Library lib = library();
    if (!lib) return nullptr;
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(fontFile);
    if (!fu->isFileExist(full)) return nullptr;
    std::unique_ptr<FontFace> f(new FontFace());
    f->bytes = fu->getFileData(full);
    if (f->bytes.empty()) return nullptr;
    FT_Face ftFace = nullptr;
    // FreeType keeps using this buffer instead of copying it. Moving the unique_ptr into the map
    // below leaves the object and its bytes where they are.
    if (FT_New_Memory_Face(lib, f->bytes.data(), static_cast<FT_Long>(f->bytes.size()), 0, &ftFace) != 0) {
        log("FontFace: cannot parse font %s", fontFile.c_str());
        return nullptr;
    }
    FT_Select_Charmap(ftFace, FT_ENCODING_UNICODE);
    f->face = ftFace;
    FontFace* raw = f.get();
    all.emplace(fontFile, std::move(f));
    return raw;
}

FontFace::~FontFace() {
    // Runs before the members are destroyed, so the bytes still exist while FreeType closes the
    // face.
    if (face) FT_Done_Face(static_cast<FT_Face>(face));
}

bool FontFace::setSize(float pixelSize) {
    int size = toFixed(pixelSize);
    if (size == currentSize) return true;
    // At 72 dpi one point equals one pixel, so a pixel size can be passed as it is.
    if (FT_Set_Char_Size(static_cast<FT_Face>(face), 0, size, 72, 72) != 0) return false;
    currentSize = size;
    return true;
}

FontFace::Metrics FontFace::metrics(float pixelSize) {
    Metrics m;
    if (!setSize(pixelSize)) return m;
    FT_Face f = static_cast<FT_Face>(face);
    // Adding 63 before the shift rounds up: 720 (11.25 pixels) becomes 12.
    m.ascender = static_cast<int>((f->size->metrics.ascender + 63) >> 6);
    m.lineHeight = static_cast<int>((f->size->metrics.height + 63) >> 6);
    if (m.lineHeight <= 0) m.lineHeight = static_cast<int>(std::ceil(pixelSize));
    return m;
}

const FontFace::Glyph& FontFace::glyph(char32_t c, float pixelSize) {
    int size = toFixed(pixelSize);
    auto& bySize = glyphs[size];
    auto it = bySize.find(c);
    if (it != bySize.end()) return it->second;
    Glyph g;
    FT_Face f = static_cast<FT_Face>(face);
    if (setSize(pixelSize)) {
        FT_UInt index = FT_Get_Char_Index(f, c);
        // Index 0 is the font's missing-character glyph; it is still rendered, with present left
        // false.
        g.present = index != 0;
        if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            FT_GlyphSlot slot = f->glyph;
            g.advance = static_cast<int>(slot->advance.x);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            const FT_Bitmap& bm = slot->bitmap;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
                g.width = static_cast<int>(bm.width);
                g.height = static_cast<int>(bm.rows);
                g.coverage.resize(static_cast<size_t>(g.width) * g.height);
                for (int y = 0; y < g.height; ++y) {
                    // Rows are copied one by one because pitch, the step between source rows, can
                    // differ from the width.
                    std::memcpy(g.coverage.data() + static_cast<size_t>(y) * g.width,
                                bm.buffer + static_cast<long>(y) * bm.pitch, static_cast<size_t>(g.width));
                }
            }
        }
    }
    // A failed load is cached too, as an empty glyph. The reference survives later insertions,
    // since neither map type moves its elements.
    return bySize.emplace(c, std::move(g)).first->second;
}

int FontFace::kerning(char32_t left, char32_t right, float pixelSize) {
    FT_Face f = static_cast<FT_Face>(face);
    if (!FT_HAS_KERNING(f) || !setSize(pixelSize)) return 0;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_DEFAULT, &k) != 0) {
        return 0;
    }
    return static_cast<int>(k.x);
}

}  // namespace engine
