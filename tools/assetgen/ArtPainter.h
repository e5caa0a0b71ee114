#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/TextPainter.h"

namespace assetgen {

// Paints the stand-in picture of one image or frame entry. The look comes from the entry's art= attribute or, when
// absent, from its name (pop_3.png is a bubble of colour 3, *_title_* a banner, *btn* a button...); size= (WxH),
// text=, color= and frame=/frames= refine it.
class ArtPainter {
public:
    explicit ArtPainter(TextPainter& text) : text(text) {}

    Canvas paint(const ManifestEntry& entry);

    // The art kind an entry resolves to (exposed for the manifest checks).
    static std::string artOf(const ManifestEntry& entry);
    // A readable caption made from a file name: "game_title_daily.png" -> "DAILY".
    static std::string captionOf(const std::string& name);
    // Colour of bubble kind 1..8.
    static Rgba bubbleColour(int colour);

private:
    void paintBubble(Canvas& c, int colour);
    void paintSymbol(Canvas& c, int colour, float cx, float cy, float r);
    void paintCharacter(Canvas& c, const std::string& who, bool shadow);
    void paintBackground(Canvas& c, const std::string& theme);
    void paintSpecial(Canvas& c, const std::string& art, const ManifestEntry& e);
    void paintUi(Canvas& c, const std::string& art, const ManifestEntry& e);
    void caption(Canvas& c, const std::string& s, float x, float y, float w, float h, int size,
                 const Rgba& colour = Rgba(1, 1, 1), bool bold = true);

    TextPainter& text;
};

}  // namespace assetgen
