#pragma once

#include <string>
#include <vector>

#include "engine/labels/GlyphQuad.h"
#include "engine/labels/TextAlignment.h"
#include "engine/nodes/Node.h"

namespace engine {

class BMFontConfiguration;
class Texture2D;

// Text drawn with a ".fnt" bitmap font: one quad per character from the font's page texture. Lines break at
// '\n' and, when a width is set, at spaces before the width is exceeded (or anywhere with
// setLineBreakWithoutSpace). The content size is the laid-out text (the width when one is set); anchor (0.5, 0.5).
class LabelBMFont : public Node {
public:
    static LabelBMFont* create();
    // Null (one log line) when the font or its page image cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.0f,
                               TextHAlignment alignment = TextHAlignment::LEFT, const Point& imageOffset = Point());
    ~LabelBMFont() override;

    bool initWithString(const std::string& text, const std::string& fntFile, float width, TextHAlignment alignment,
                        const Point& imageOffset);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text; }
    void setCString(const char* text) { setString(text ? text : ""); }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment; }
    // 0 = no wrapping.
    void setWidth(float width);
    float getWidth() const { return width; }
    void setLineBreakWithoutSpace(bool breakAnywhere);
    // Switches the font; false (label unchanged) when it cannot be loaded.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile; }

    Texture2D* getTexture() const { return texture; }
    const std::vector<GlyphQuad>& getGlyphQuads() const { return quads; }
    int getLineCount() const { return lineCount; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LabelBMFont() = default;

private:
    void layout();

    std::string text;
    std::string fntFile;
    BMFontConfiguration* config = nullptr;  // retained
    Texture2D* texture = nullptr;           // retained
    TextHAlignment alignment = TextHAlignment::LEFT;
    float width = 0.0f;
    bool breakWithoutSpace = false;
    Point imageOffset;
    std::vector<GlyphQuad> quads;
    int lineCount = 0;
};

}  // namespace engine
