#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// One rendered glyph: 8-bit coverage, its placement relative to the pen on the baseline, and the pen advance.
struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;      // bitmap offset: x from the pen, top above the baseline
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// Draws text with FreeType from a TrueType file. Fonts are looked up by face name ("DejaVuSans-Bold") in a font
// folder; one painter holds every face it opened.
class TextPainter {
public:
    explicit TextPainter(std::string fontDir);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool hasFace(const std::string& face);
    std::string facePath(const std::string& face) const;

    // Glyph of one character at a pixel size; empty glyph when the face is missing.
    Glyph renderGlyph(const std::string& face, int pixelSize, uint32_t codepoint);
    // Ascender, descender (positive) and line height at a pixel size.
    void metrics(const std::string& face, int pixelSize, int& ascent, int& descent, int& lineHeight);
    int measure(const std::string& face, int pixelSize, const std::string& text);

    // Draws text centred in the box, shrinking the size until it fits the width; a dark outline keeps it readable
    // on any colour.
    void drawCentered(Canvas& canvas, const std::string& text, float x, float y, float w, float h,
                      const std::string& face, int pixelSize, const Rgba& colour, const Rgba& outline,
                      float outlineWidth = 1.5f);

private:
    struct Face;
    Face* open(const std::string& face);

    std::string fontDir;
    void* library = nullptr;
    std::map<std::string, std::unique_ptr<Face>> faces;
};

// Decodes UTF-8 into code points (invalid bytes become '?').
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace assetgen
