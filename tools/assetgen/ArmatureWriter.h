#pragma once

#include <string>

#include "tools/assetgen/ArtPainter.h"
#include "tools/assetgen/Manifest.h"

namespace assetgen {

// Writes an armature triple (parts sheet PNG + plist, skeleton XML). rig=bear builds the bear from its named parts
// (head, ears, eyes, mouth, body, arms, legs, shadow) so that bones can be hidden one by one; any other rig is one
// bone showing the character picture. Every listed movement gets a short keyframed motion that suits its name.
class ArmatureWriter {
public:
    explicit ArmatureWriter(ArtPainter& painter) : painter(painter) {}
    bool write(const std::string& root, const ManifestEntry& entry, std::string* error);

    // The skeleton XML of an entry (the part frames are named <armature>_<part>.png).
    static std::string skeletonXml(const ManifestEntry& entry);

private:
    ArtPainter& painter;
};

}  // namespace assetgen
