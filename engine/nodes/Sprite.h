#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/renderer/BlendFunc.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A textured quad: a texture (or a sprite frame of one) and a rect in it, with flipping, colour, opacity and blending.
// Without a texture it draws a solid quad of its texture rect (nothing while that rect is empty).
class Sprite : public Node {
public:
    // Empty sprite (no texture, zero size): a container or a placeholder.
    static Sprite* create();
    // From an image file through the texture cache; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite frame cache; null (with a log line) when no frame has that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const { return texture; }
    // Keeps the rect (use setTextureRect after).
    virtual void setTexture(Texture2D* tex);
    // Sets the texture rect; the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect; }
    bool isTextureRectRotated() const { return rectRotated; }
    const Point& getOffsetPosition() const { return offsetPosition; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame object describing what is shown now (autoreleased).
    SpriteFrame* displayFrame() const;
    // The frame last set, or null.
    SpriteFrame* getSpriteFrame() const { return spriteFrame; }

    void setFlipX(bool f);
    void setFlipY(bool f);
    bool isFlipX() const { return flipX; }
    bool isFlipY() const { return flipY; }
    void setBlendFunc(const BlendFunc& b) { blend = b; }
    const BlendFunc& getBlendFunc() const { return blend; }

    // The quad's corners in node space (bl, br, tl, tr), flipping applied.
    void getQuadCorners(Point out[4]) const;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;
    void updateBlendFunc();
    void updateOffset();

    Texture2D* texture = nullptr;        // retained
    SpriteFrame* spriteFrame = nullptr;  // retained
    Rect rect;
    bool rectRotated = false;
    Point unflippedOffset;
    Point offsetPosition;
    bool flipX = false;
    bool flipY = false;
    BlendFunc blend = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
