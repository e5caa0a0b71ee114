#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Packs named pictures into one texture (shelves, 2 pixels apart) and writes the sprite-sheet plist beside it.
class SheetWriter {
public:
    void add(const std::string& frameName, Canvas picture);
    bool empty() const { return pictures.empty(); }

    // Writes base + ".plist" and base + textureExtension (".zci" or ".png") under root.
    // A non-empty previewPath also gets the texture as a plain PNG (for looking at the art).
    bool write(const std::string& root, const std::string& base, const std::string& textureExtension,
               std::string* error, const std::string& previewPath = "");

private:
    std::vector<std::pair<std::string, Canvas>> pictures;
};

}  // namespace assetgen
