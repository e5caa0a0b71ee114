#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// A region of a texture: the rect in texture pixels (display size; see Renderer::drawQuad for rotated), whether it
// is stored rotated, the trim offset from the original image's centre and the original (untrimmed) size.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return texture; }
    void setTexture(Texture2D* tex);
    const Rect& getRect() const { return rect; }
    void setRect(const Rect& r) { rect = r; }
    // The rect in pixels (same as getRect: content scale is 1).
    const Rect& getRectInPixels() const { return rect; }
    bool isRotated() const { return rotated; }
    void setRotated(bool r) { rotated = r; }
    const Point& getOffset() const { return offset; }
    void setOffset(const Point& o) { offset = o; }
    const Size& getOriginalSize() const { return originalSize; }
    void setOriginalSize(const Size& s) { originalSize = s; }

    SpriteFrame* clone() const;

protected:
    SpriteFrame() = default;

private:
    Texture2D* texture = nullptr;  // retained
    Rect rect;
    bool rotated = false;
    Point offset;
    Size originalSize;
};

}  // namespace engine
