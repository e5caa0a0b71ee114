#pragma once

#include <string>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

// Writes particle-system plists from a few presets (preset= snow, petal, fever, firework, sparkle, coin, combo,
// bomb, glow); the texture is named relative to the plist's folder.
class ParticleWriter {
public:
    static std::string plistText(const ManifestEntry& entry);
    static bool write(const std::string& root, const ManifestEntry& entry, std::string* error);
    // The texture file the entry uses: texture= or the plist's own name with ".png".
    static std::string texturePath(const ManifestEntry& entry);
};

}  // namespace assetgen
