/*
 * Turns font entries of the manifest into images: a packed glyph page with its text description,
 * or a single row of equal character cells. The bitmap font path works in two passes: it renders
 * and places the glyphs to learn the page height, then draws the stored glyphs and writes their
 * boxes as text. Both outputs draw through the TextPainter given to the constructor, which must
 * outlive the writer.
 */
#include "tools/assetgen/FontWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/assetgen/ImageWriter.h"

namespace assetgen {

namespace {

// Accepts "#" plus six hex digits, or "none" for fully transparent. Other text, such as "#fff" or
// a missing key, gives the fallback.
Rgba colourAttr(const ManifestEntry& e, const std::string& key, Rgba fallback) {
    std::string v = e.attr(key);
    if (v.size() == 7 && v[0] == '#') return Rgba::hex(static_cast<uint32_t>(std::strtoul(v.c_str() + 1, nullptr, 16)));
    if (v == "none") return Rgba(0, 0, 0, 0);
    return fallback;
}

// Weights the colour by the glyph's coverage (0 to 255), so edges stay smooth and several stamps
// can be layered.
void stampGlyph(Canvas& c, const Glyph& g, int x, int y, const Rgba& colour) {
    for (int yy = 0; yy < g.height; ++yy)
        for (int xx = 0; xx < g.width; ++xx) {
            uint8_t cov = g.coverage[static_cast<size_t>(yy) * g.width + xx];
            if (cov) c.blend(x + xx, y + yy, colour, cov / 255.0f);
        }
}

}  // namespace

bool FontWriter::writeBitmapFont(const std::string& root, const ManifestEntry& e, std::string* error) {
    const std::string face = e.attr("face", "DejaVuSans-Bold");
    const int size = e.intAttr("size", 32);
    const Rgba colour = colourAttr(e, "color", Rgba(1, 1, 1));
    const Rgba outline = colourAttr(e, "outline", Rgba(0, 0, 0, 0));
    const bool shadow = e.attr("shadow") == "1";
    // At size 32 with outline and shadow, border is 2, shadowOffset is 2 and extra is 6: the
    // outline grows the glyph on both sides, the shadow only to the right and down.
    const int border = outline.a > 0 ? std::max(1, size / 16) : 0;
    const int shadowOffset = shadow ? std::max(1, size / 14) : 0;
    const int extra = 2 * border + shadowOffset;

    std::vector<uint32_t> codes;
    if (e.attr("chars") == "digits") {
        for (char c : std::string(" 0123456789+-.,:/%xX")) codes.push_back(static_cast<uint32_t>(c));
    } else {
        for (uint32_t c = 32; c < 127; ++c) codes.push_back(c);
    }
    int ascent, descent, lineHeight;
    text.metrics(face, size, ascent, descent, lineHeight);
    if (!text.hasFace(face)) {
        if (error) *error = "font face not found: " + text.facePath(face);
        return false;
    }

    struct Placed { uint32_t code; Glyph g; int x, y, w, h; };
    std::vector<Placed> placed;
    const int sheetWidth = 512, pad = 2;
    int x = pad, y = pad, rowHeight = 0;
    for (uint32_t code : codes) {
        Glyph g = text.renderGlyph(face, size, code);
        // An empty glyph such as the space keeps a zero-size box. It is not drawn, but it still
        // gets a char line that carries its advance.
        int w = g.width > 0 ? g.width + extra : 0, h = g.height > 0 ? g.height + extra : 0;
        // Starts a new row when the box and its padding would pass the right edge.
        if (x + w + pad > sheetWidth) { x = pad; y += rowHeight + pad; rowHeight = 0; }
        placed.push_back({code, g, x, y, w, h});
        x += w + pad;
        rowHeight = std::max(rowHeight, h);
    }
    // Doubling from 16 keeps the height a power of two: 120 needed pixels give 128.
    int sheetHeight = 16;
    while (sheetHeight < y + rowHeight + pad) sheetHeight *= 2;

    Canvas page(sheetWidth, sheetHeight);
    std::string pngPath = stripExtension(e.name) + ".png";
    std::string pngName = pngPath.substr(pngPath.find_last_of('/') + 1);
    std::ostringstream fnt;
    fnt << "info face=\"" << face << "\" size=" << size << " bold=" << (face.find("Bold") != std::string::npos)
        << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << pad << "," << pad
        << "\n";
    fnt << "common lineHeight=" << lineHeight + extra << " base=" << ascent + border << " scaleW=" << sheetWidth
        << " scaleH=" << sheetHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pngName << "\"\n";
    fnt << "chars count=" << placed.size() << "\n";
    for (const Placed& p : placed) {
        if (p.w > 0) {
            int gx = p.x + border, gy = p.y + border;
            // Later stamps cover earlier ones, so the order must be shadow, outline, fill.
            if (shadow) stampGlyph(page, p.g, gx + shadowOffset, gy + shadowOffset, Rgba(0, 0, 0, 0.55f));
            if (outline.a > 0)
                for (int k = 0; k < 8; ++k) {
                    // Eight stamps in steps of 45 degrees form the outline. With border 2 the
                    // offsets are (2,0), (1,1), (0,2) and so on round the circle.
                    float a = 3.14159265f * k / 4;
                    stampGlyph(page, p.g, gx + static_cast<int>(std::lround(std::cos(a) * border)),
                               gy + static_cast<int>(std::lround(std::sin(a) * border)), outline);
                }
            stampGlyph(page, p.g, gx, gy, colour);
        }
        // The box starts border pixels before the glyph, hence the smaller xoffset. yoffset needs
        // no such change because base above already includes border.
        int xoffset = p.g.left - border, yoffset = ascent - p.g.top;
        fnt << "char id=" << p.code << " x=" << p.x << " y=" << p.y << " width=" << p.w << " height=" << p.h
            << " xoffset=" << xoffset << " yoffset=" << yoffset << " xadvance=" << p.g.advance + border
            << " page=0 chnl=0\n";
    }
    // The font text is written only if its page was.
    return ImageWriter::writeImage(root + "/" + pngPath, page, error) &&
           ImageWriter::writeFile(root + "/" + e.name, fnt.str(), error);
}

bool FontWriter::writeCharMap(const std::string& root, const ManifestEntry& e, std::string* error) {
    int cw = 20, ch = 24;
    std::string cell = e.attr("cell", "20x24");
    size_t xpos = cell.find('x');
    if (xpos != std::string::npos) {
        cw = std::max(4, std::atoi(cell.substr(0, xpos).c_str()));
        ch = std::max(4, std::atoi(cell.substr(xpos + 1).c_str()));
    }
    std::string first = e.attr("first", "0");
    // With the defaults the row runs from '0' (48) to '?' (63).
    const int start = first.empty() ? '0' : static_cast<unsigned char>(first[0]);
    const int count = std::max(1, e.intAttr("count", 16));
    const Rgba colour = colourAttr(e, "color", Rgba(1, 1, 1));
    const std::string face = e.attr("face", "DejaVuSans-Bold");
    Canvas c(cw * count, ch);
    for (int i = 0; i < count; ++i) {
        std::string s(1, static_cast<char>(start + i));
        text.drawCentered(c, s, static_cast<float>(i * cw), 0, static_cast<float>(cw), static_cast<float>(ch), face,
                          static_cast<int>(ch * 0.95f), colour, Rgba(0.05f, 0.05f, 0.05f, 0.9f),
                          std::max(1.0f, ch / 16.0f));
    }
    return ImageWriter::writeImage(root + "/" + e.name, c, error);
}

}  // namespace assetgen
