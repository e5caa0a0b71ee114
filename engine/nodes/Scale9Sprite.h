#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/renderer/BlendFunc.h"

namespace engine {

class SpriteFrame;

// A stretchable sprite: the frame is cut into nine parts by the cap insets (the centre rect, in frame pixels from
// the frame's top-left); corners keep their size, edges stretch along one axis and the centre along both, to fill
// the content size. A zero cap rect means the middle third on each axis.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setPreferredSize(const Size& s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const;
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets; }
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame; }
    void setBlendFunc(const BlendFunc& b) { blend = b; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // The nine parts (row-major from the top-left): texture rect (frame rect format) and node-space rect.
    struct Part {
        Rect texRect;
        Rect nodeRect;
    };
    // Parts with zero area are left out.
    std::vector<Part> computeParts() const;

protected:
    Scale9Sprite() = default;

private:
    SpriteFrame* frame = nullptr;  // retained
    Rect capInsets;
    BlendFunc blend = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
