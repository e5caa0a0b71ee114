#pragma once

#include <string>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/TextPainter.h"

namespace assetgen {

// Renders bitmap fonts (".fnt" text form plus its page PNG) and atlas-label character maps with FreeType.
class FontWriter {
public:
    explicit FontWriter(TextPainter& text) : text(text) {}

    // bmfont entry: face=, size=, color=, outline=, shadow=1, chars=ascii|digits.
    bool writeBitmapFont(const std::string& root, const ManifestEntry& entry, std::string* error);
    // charmap entry: cell=WxH, first= (start character), count=, color=, face=.
    bool writeCharMap(const std::string& root, const ManifestEntry& entry, std::string* error);

private:
    TextPainter& text;
};

}  // namespace assetgen
