#pragma once

#include <string>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

// Writes the whole resource tree of a manifest: sheets, images, fonts, particles, armatures, sounds and the strings
// file. Sheets and images are painted on several threads.
class Generator {
public:
    Generator(std::string outputRoot, std::string fontDir) : root(std::move(outputRoot)), fontDir(std::move(fontDir)) {}

    bool run(const Manifest& manifest, std::string* error);
    // Also writes every sheet texture as a PNG into this folder.
    void setPreviewDir(std::string dir) { previewDir = std::move(dir); }

    static std::string stringsXml(const Manifest& manifest);

private:
    std::string root;
    std::string fontDir;
    std::string previewDir;
};

}  // namespace assetgen
