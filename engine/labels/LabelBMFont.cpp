/*
 * Lays out text with a shared bitmap font configuration and draws it from that font's page
 * texture. Text, font, width, alignment and line-break setters all end in a full layout, which
 * decodes the text, breaks it into lines, measures them and rebuilds the quads and the content
 * size. Drawing only reads that result. Without a font, layout leaves an empty label of zero size.
 */
#include "engine/labels/LabelBMFont.h"

#include <algorithm>

#include "engine/labels/BMFontConfiguration.h"
#include "engine/labels/LineBreaker.h"
#include "engine/labels/Utf8.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

using Line = LineBreaker::Line;

// Walks the line with the same kerning and advance steps as layout, so the two must change
// together. Characters without a glyph are skipped and leave prev alone, so kerning then joins the
// neighbours on either side.
float lineWidth(const BMFontConfiguration& conf, const Line& line) {
    float pen = 0.0f, extent = 0.0f;
    char32_t prev = 0;
    for (char32_t c : line) {
        const BMFontConfiguration::Glyph* g = conf.glyph(c);
        if (!g) continue;
        if (prev) pen += conf.kerning(prev, c);
        // Covers a last glyph that sticks out past its advance: with advance 10, xOffset 1 and
        // width 12, a single character measures 13, not 10.
        extent = std::max(pen + g->xAdvance, pen + g->xOffset + g->rect.size.width);
        pen += g->xAdvance;
        prev = c;
    }
    return std::max(pen, extent);
}

}  // namespace

LabelBMFont* LabelBMFont::create() {
    // Has no font yet, so it stays empty until setFntFile succeeds.
    auto* l = new LabelBMFont();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->setAnchorPoint(Point(0.5f, 0.5f));
    l->autorelease();
    return l;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Point& imageOffset) {
    auto* l = new LabelBMFont();
    if (!l->initWithString(text, fntFile, width, alignment, imageOffset)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LabelBMFont::~LabelBMFont() {
    if (config) config->release();
    if (texture) texture->release();
}

bool LabelBMFont::initWithString(const std::string& str, const std::string& fnt, float w, TextHAlignment align,
                                 const Point& offset) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    alignment = align;
    width = w;
    imageOffset = offset;
    text = str;
    return setFntFile(fnt);  // lays the text out once the font is there
}

bool LabelBMFont::setFntFile(const std::string& fnt) {
    BMFontConfiguration* conf = BMFontConfiguration::getConfiguration(fnt);
    if (!conf) {
        log("LabelBMFont: cannot load font %s", fnt.c_str());
        return false;
    }
    // Font and page are both loaded before a member changes, so a failure leaves the label as it
    // was.
    Texture2D* tex = TextureCache::getInstance()->addImage(conf->getPageFile());
    if (!tex) {
        log("LabelBMFont: cannot load page %s of font %s", conf->getPageFile().c_str(), fnt.c_str());
        return false;
    }
    // Retaining before releasing matters when the new font or texture is the one already held: its
    // count cannot reach zero in between.
    conf->retain();
    tex->retain();
    if (config) config->release();
    if (texture) texture->release();
    config = conf;
    texture = tex;
    fntFile = fnt;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& str) {
    text = str;
    layout();
}

void LabelBMFont::setAlignment(TextHAlignment a) {
    alignment = a;
    layout();
}

void LabelBMFont::setWidth(float w) {
    width = w;
    layout();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breakAnywhere) {
    breakWithoutSpace = breakAnywhere;
    layout();
}

void LabelBMFont::layout() {
    quads.clear();
    lineCount = 0;
    if (!config) {
        setContentSize(Size());
        return;
    }
    std::vector<char32_t> chars = Utf8::decode(text);
    for (char32_t c : chars) {
        if (c != U'\n' && c != U'\r' && !config->glyph(c)) {
            log("LabelBMFont: character U+%04X missing from font %s", static_cast<unsigned>(c), fntFile.c_str());
            // One missing character is enough for the log; the rest would repeat on each layout.
            break;
        }
    }
    std::vector<Line> lines = LineBreaker::breakLines(chars, width, breakWithoutSpace,
                                                      [this](const Line& l) { return lineWidth(*config, l); });
    lineCount = static_cast<int>(lines.size());
    float maxWidth = 0.0f;
    std::vector<float> widths;
    for (const Line& l : lines) {
        widths.push_back(lineWidth(*config, l));
        maxWidth = std::max(maxWidth, widths.back());
    }
    const float lineHeight = config->getLineHeight();
    // A set width fixes the content width even when the lines are shorter; otherwise the widest
    // line decides.
    const float contentW = width > 0.0f ? width : maxWidth;
    const float contentH = text.empty() ? 0.0f : lineHeight * static_cast<float>(lines.size());
    // Share of the free space placed left of a line: in a width of 100, a line of 60 starts at 0,
    // 20 or 40.
    float factor = alignment == TextHAlignment::LEFT ? 0.0f : alignment == TextHAlignment::CENTER ? 0.5f : 1.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Node space has y up, so the first line has the highest top: three lines of height 20
        // have tops at 60, 40 and 20.
        float top = contentH - lineHeight * static_cast<float>(i);
        float pen = (contentW - widths[i]) * factor;
        char32_t prev = 0;
        for (char32_t c : lines[i]) {
            const BMFontConfiguration::Glyph* g = config->glyph(c);
            if (!g) continue;
            if (prev) pen += config->kerning(prev, c);
            GlyphQuad q;
            q.texRect = Rect(g->rect.origin + imageOffset, g->rect.size);
            // The font's yOffset points down from the line top, hence the subtraction: top 60,
            // yOffset 4 and height 12 put the bottom edge at 44.
            q.box = Rect(pen + g->xOffset, top - g->yOffset - g->rect.size.height, g->rect.size.width,
                         g->rect.size.height);
            // Glyphs without an image, such as a space, move the pen but add no quad, so quad
            // indexes need not match character indexes.
            if (g->rect.size.width > 0 && g->rect.size.height > 0) quads.push_back(q);
            pen += g->xAdvance;
            prev = c;
        }
    }
    setContentSize(Size(contentW, contentH));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture) return;
    Color3B c = getDisplayedColor();
    // The blend mode has to match how the page's colours are stored, or glyph edges come out too
    // dark or too bright.
    BlendFunc blend = texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                       : BlendFunc::alphaNonPremultiplied();
    GlyphQuad::drawAll(renderer, transform, texture, quads, Color4B(c.r, c.g, c.b, getDisplayedOpacity()), blend);
}

}  // namespace engine
