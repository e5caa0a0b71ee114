#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A TrueType face loaded through FreeType from the bytes FileUtils reads, with rendered glyphs cached per pixel
// size. Metrics come from the font file alone, so every backend measures text identically.
class FontFace {
public:
    struct Glyph {
        int advance = 0;             // 26.6 fixed point
        int left = 0;                // bitmap offset from the pen, pixels
        int top = 0;                 // bitmap top above the baseline, pixels
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;  // width * height
        bool present = false;        // the font has the character
    };
    struct Metrics {
        int ascender = 0;   // pixels above the baseline
        int lineHeight = 0; // pixels
    };

    // The face of the font file, or null (one log line) when it cannot be read or parsed.
    static FontFace* get(const std::string& fontFile);
    // The system fallback face.
    static const char* fallbackFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    Metrics metrics(float pixelSize);
    const Glyph& glyph(char32_t c, float pixelSize);
    // Kerning between two characters in 26.6.
    int kerning(char32_t left, char32_t right, float pixelSize);

private:
    FontFace() = default;
    bool setSize(float pixelSize);

    std::vector<unsigned char> bytes;  // FreeType reads from this buffer for the face's lifetime
    void* face = nullptr;              // FT_Face
    int currentSize = -1;              // 26.6
    std::map<int, std::unordered_map<char32_t, Glyph>> glyphs;
};

}  // namespace engine
