/*
 * Lays out text on a fixed grid, one cell per byte, and draws it from an image of equal cells.
 * Setting the string rebuilds the quads and the content size at once, while drawing only reads
 * them and adds the current colour and opacity, so a colour change needs no new layout.
 */
#include "engine/labels/LabelAtlas.h"

#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    Texture2D* tex = TextureCache::getInstance()->addImage(charMapFile);
    if (!tex) {
        log("LabelAtlas: cannot load character map %s", charMapFile.c_str());
        return nullptr;
    }
    return create(text, tex, itemWidth, itemHeight, startChar);
}

LabelAtlas* LabelAtlas::create(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                               int startChar) {
    auto* l = new LabelAtlas();
    if (!l->initWithString(text, texture, itemWidth, itemHeight, startChar)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LabelAtlas::~LabelAtlas() {
    if (texture) texture->release();
}

bool LabelAtlas::initWithString(const std::string& str, Texture2D* tex, int w, int h, int start) {
    if (!Node::init()) return false;
    // These checks protect layout, which reads the texture and divides by both item sizes.
    if (!tex || w <= 0 || h <= 0) {
        log("LabelAtlas: invalid character map (item size %d x %d)", w, h);
        return false;
    }
    tex->retain();
    texture = tex;
    itemWidth = w;
    itemHeight = h;
    startChar = start;
    // Comes last because it runs layout, which uses the fields set above.
    setString(str);
    return true;
}

void LabelAtlas::setString(const std::string& str) {
    text = str;
    layout();
}

void LabelAtlas::layout() {
    quads.clear();
    // Whole cells only: a partial column or row at the edge is not counted.
    const int columns = texture->getPixelsWide() / itemWidth;
    const int rows = texture->getPixelsHigh() / itemHeight;
    for (size_t i = 0; i < text.size(); ++i) {
        // The unsigned cast keeps bytes above 127 from turning negative. With startChar 32, 'A'
        // (65) gives index 33; in a map of 16 columns that is column 1, row 2, so 8 x 8 cells put
        // its rect at (8, 16).
        int index = static_cast<int>(static_cast<unsigned char>(text[i])) - startChar;
        GlyphQuad q;
        q.box = Rect(static_cast<float>(i) * itemWidth, 0, static_cast<float>(itemWidth),
                     static_cast<float>(itemHeight));
        if (columns <= 0 || index < 0 || index >= columns * rows) {
            // A character outside the map keeps its cell but draws nothing.
            q.box.size = Size();
        } else {
            q.texRect = Rect(static_cast<float>((index % columns) * itemWidth),
                             static_cast<float>((index / columns) * itemHeight), static_cast<float>(itemWidth),
                             static_cast<float>(itemHeight));
        }
        // Added for unmapped characters too, so quad i belongs to byte i of the text.
        quads.push_back(q);
    }
    setContentSize(Size(static_cast<float>(text.size()) * itemWidth, static_cast<float>(itemHeight)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& transform) {
    Color3B c = getDisplayedColor();
    GlyphQuad::drawAll(renderer, transform, texture, quads, Color4B(c.r, c.g, c.b, getDisplayedOpacity()),
                       BlendFunc::alphaPremultiplied());
}

}  // namespace engine
