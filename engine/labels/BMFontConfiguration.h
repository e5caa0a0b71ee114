#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// A parsed ".fnt" bitmap font (text form): line height, base, the page image and each character's rect,
// offsets and advance, plus kerning pairs. Shared between labels through a cache keyed by file.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        Rect rect;        // in the page image, y down
        float xOffset = 0;
        float yOffset = 0;
        float xAdvance = 0;
    };

    // Cached by path; null (one log line) when the file is missing or malformed.
    static BMFontConfiguration* getConfiguration(const std::string& fntFile);
    static void purgeCache();
    // Parses text of the format; `folder` prefixes the page file name.
    static BMFontConfiguration* createWithData(const std::string& text, const std::string& folder,
                                               const std::string& nameForLog);

    float getLineHeight() const { return lineHeight; }
    float getBase() const { return base; }
    const std::string& getPageFile() const { return pageFile; }
    const Glyph* glyph(char32_t c) const;
    float kerning(char32_t first, char32_t second) const;
    std::size_t getGlyphCount() const { return glyphs.size(); }

private:
    BMFontConfiguration() = default;
    bool parse(const std::string& text, const std::string& folder, const std::string& nameForLog);

    float lineHeight = 0;
    float base = 0;
    std::string pageFile;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, float> kernings;
};

}  // namespace engine
