/*
 * Rasterises a whole text block into one texture with glyphs from a FontFace, then draws that
 * texture as a single quad. Setters that change the text, font, size, box or alignment run the
 * full render again; colour and opacity are applied at draw time, because the texture holds only
 * white text. The face belongs to the FontFace cache and is merely borrowed, while the texture is
 * retained by the label and replaced on each render.
 */
#include "engine/labels/LabelTTF.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/labels/FontFace.h"
#include "engine/labels/LineBreaker.h"
#include "engine/labels/Utf8.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/Texture2D.h"

namespace engine {

namespace {

using Line = LineBreaker::Line;

// Width of a line in 26.6: advances plus kerning.
long lineWidth26(FontFace& face, const Line& line, float size) {
    // The sum stays in 26.6 so that fractions add up before rounding: three advances of 416 (6.5
    // pixels) make 1248, which is 20 pixels rounded up once, not 21.
    long pen = 0;
    char32_t prev = 0;
    for (char32_t c : line) {
        if (prev) pen += face.kerning(prev, c, size);
        pen += face.glyph(c, size).advance;
        prev = c;
    }
    return pen;
}

// Rounds up, so a partly covered last pixel still gets room: 1248 gives 20.
int toPixels(long fixed26) { return static_cast<int>((fixed26 + 63) / 64); }

}  // namespace

LabelTTF* LabelTTF::create() { return create("", "", 12.0f); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::CENTER, TextVAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* l = new LabelTTF();
    if (!l->initWithString(text, fontName, fontSize, dimensions, h, v)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LabelTTF::~LabelTTF() {
    if (texture) texture->release();
}

bool LabelTTF::initWithString(const std::string& str, const std::string& font, float size, const Size& dims,
                              TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    text = str;
    fontName = font;
    // A size that is zero or negative becomes 12 here, whereas setFontSize ignores such a value.
    fontSize = size > 0.0f ? size : 12.0f;
    dimensions = dims;
    hAlignment = h;
    vAlignment = v;
    // Must precede render, which needs the face for measuring.
    loadFace();
    render();
    return true;
}

void LabelTTF::loadFace() {
    // An empty name goes straight to the fallback face. If that fails as well, face stays null and
    // render produces no texture.
    face = fontName.empty() ? nullptr : FontFace::get(fontName);
    if (!face) {
        log("LabelTTF: font '%s' not found, using %s", fontName.c_str(), FontFace::fallbackFontPath());
        face = FontFace::get(FontFace::fallbackFontPath());
        if (!face) log("LabelTTF: fallback font %s cannot be loaded", FontFace::fallbackFontPath());
    }
}

void LabelTTF::setString(const std::string& str) {
    // The same text is skipped only if its texture exists or there is nothing to draw; otherwise
    // rendering is tried again.
    if (str == text && (texture || str.empty())) return;
    text = str;
    render();
}

void LabelTTF::setFontName(const std::string& font) {
    if (font == fontName) return;
    fontName = font;
    loadFace();
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size <= 0.0f || size == fontSize) return;
    fontSize = size;
    render();
}

void LabelTTF::setDimensions(const Size& dims) {
    dimensions = dims;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
    hAlignment = a;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
    vAlignment = a;
    render();
}

void LabelTTF::render() {
    // The old texture goes first, so the early returns below cannot leave outdated text on screen.
    if (texture) {
        texture->release();
        texture = nullptr;
    }
    lineCount = 0;
    if (!face) {
        setContentSize(dimensions);
        return;
    }
    std::vector<char32_t> chars = Utf8::decode(text);
    std::vector<Line> lines =
        LineBreaker::breakLines(chars, dimensions.width, false, [this](const Line& l) {
            // Measured with the same rounding as the widths below, so breaking and placing agree
            // on how long a line is.
            return static_cast<float>(toPixels(lineWidth26(*face, l, fontSize)));
        });
    FontFace::Metrics m = face->metrics(fontSize);
    std::vector<int> widths;
    int maxWidth = 0;
    for (const Line& l : lines) {
        widths.push_back(toPixels(lineWidth26(*face, l, fontSize)));
        maxWidth = std::max(maxWidth, widths.back());
    }
    lineCount = text.empty() ? 0 : static_cast<int>(lines.size());
    const int textHeight = m.lineHeight * lineCount;
    // A positive dimension fixes that side, rounded up (100.2 gives 101); otherwise the text
    // decides it.
    const int texW = dimensions.width > 0 ? static_cast<int>(std::ceil(dimensions.width)) : maxWidth;
    const int texH = dimensions.height > 0 ? static_cast<int>(std::ceil(dimensions.height)) : textHeight;
    // Set before the return below, so an empty label still takes up its fixed dimensions.
    setContentSize(Size(static_cast<float>(texW), static_cast<float>(texH)));
    if (text.empty() || texW <= 0 || texH <= 0) return;

    std::vector<uint8_t> alpha(static_cast<size_t>(texW) * texH, 0);
    int yStart = 0;
    // With a height of 50 and 30 rows of text, the text starts at row 0, 10 or 20. Text taller
    // than the box gives a negative start, and the loops below clip it.
    if (vAlignment == TextVAlignment::CENTER) yStart = (texH - textHeight) / 2;
    else if (vAlignment == TextVAlignment::BOTTOM) yStart = texH - textHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        int xStart = 0;
        if (hAlignment == TextHAlignment::CENTER) xStart = (texW - widths[i]) / 2;
        else if (hAlignment == TextHAlignment::RIGHT) xStart = texW - widths[i];
        // Rows count downwards from the top of the image. With line height 20 and ascender 15, the
        // second line's baseline is row 35, and a glyph with top 12 starts at row 23.
        const int baseline = yStart + static_cast<int>(i) * m.lineHeight + m.ascender;
        long pen = static_cast<long>(xStart) * 64;
        char32_t prev = 0;
        for (char32_t c : lines[i]) {
            if (prev) pen += face->kerning(prev, c, fontSize);
            const FontFace::Glyph& g = face->glyph(c, fontSize);
            // The pen keeps its fraction while the bitmap is placed on the whole pixel below: 1248
            // gives column 19.
            const int gx = static_cast<int>(pen >> 6) + g.left;
            const int gy = baseline - g.top;
            for (int y = 0; y < g.height; ++y) {
                int ty = gy + y;
                if (ty < 0 || ty >= texH) continue;
                for (int x = 0; x < g.width; ++x) {
                    int tx = gx + x;
                    if (tx < 0 || tx >= texW) continue;
                    uint8_t& dst = alpha[static_cast<size_t>(ty) * texW + tx];
                    // Where glyph boxes overlap the stronger coverage wins, so a glyph's empty
                    // pixels do not erase its neighbour.
                    dst = std::max(dst, g.coverage[static_cast<size_t>(y) * g.width + x]);
                }
            }
            pen += g.advance;
            prev = c;
        }
    }
    std::vector<uint8_t> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        // White premultiplied by coverage: 128 becomes (128, 128, 128, 128), which fits the
        // premultiplied blend in draw.
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = alpha[i];
    }
    texture = Texture2D::create(texW, texH, std::move(rgba), true);
    // This reference is given back by the next render or by the destructor.
    if (texture) texture->retain();
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture) return;
    Color3B c = getDisplayedColor();
    Color4B color(c.r, c.g, c.b, getDisplayedOpacity());
    if (color.a == 0) return;
    const Size& s = getContentSize();
    // The content size equals the texture size in pixels, so an unscaled label maps one texel to
    // one unit.
    Point corners[4] = {transform.apply(Point(0, 0)), transform.apply(Point(s.width, 0)),
                        transform.apply(Point(0, s.height)), transform.apply(Point(s.width, s.height))};
    Rect texRect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    renderer.drawQuad(texture, texRect, false, corners, color, BlendFunc::alphaPremultiplied());
}

}  // namespace engine
