#pragma once

#include <string>

#include "engine/labels/TextAlignment.h"
#include "engine/nodes/Node.h"

namespace engine {

class FontFace;
class Texture2D;

// Text in a TrueType font, measured with FreeType and rasterised by the engine into one texture (white glyphs,
// premultiplied, tinted by the node colour). Without dimensions the content size is the text's own extent (widest
// line x lines x line height); with dimensions the text wraps at the width and is aligned inside them. A font
// file that cannot be found falls back to the system face. Anchor (0.5, 0.5).
class LabelTTF : public Node {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    ~LabelTTF() override;

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlignment; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return vAlignment; }

    // The rendered text (null when the text is empty or no font could be loaded).
    Texture2D* getTexture() const { return texture; }
    int getLineCount() const { return lineCount; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LabelTTF() = default;

private:
    void loadFace();
    void render();

    std::string text;
    std::string fontName;
    float fontSize = 12.0f;
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    FontFace* face = nullptr;  // owned by the face cache
    Texture2D* texture = nullptr;  // retained
    int lineCount = 0;
};

}  // namespace engine
