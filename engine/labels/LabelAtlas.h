#pragma once

#include <string>
#include <vector>

#include "engine/labels/GlyphQuad.h"
#include "engine/nodes/Node.h"

namespace engine {

class Texture2D;

// Text drawn from a character map: an image of equal cells (itemWidth x itemHeight, left to right, top to bottom),
// cell index = character - startChar. Content size = characters x itemWidth by itemHeight. Anchor (0, 0).
class LabelAtlas : public Node {
public:
    // Null (one log line) when the image cannot be loaded or the item size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startChar);
    static LabelAtlas* create(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                              int startChar);
    ~LabelAtlas() override;

    bool initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight, int startChar);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text; }
    Texture2D* getTexture() const { return texture; }
    const std::vector<GlyphQuad>& getGlyphQuads() const { return quads; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LabelAtlas() = default;

private:
    void layout();

    std::string text;
    Texture2D* texture = nullptr;  // retained
    int itemWidth = 0;
    int itemHeight = 0;
    int startChar = 0;
    std::vector<GlyphQuad> quads;
};

}  // namespace engine
