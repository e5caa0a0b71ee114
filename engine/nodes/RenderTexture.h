#pragma once

#include "engine/nodes/Node.h"

namespace engine {

class Sprite;
class Texture2D;

// An off-screen target: begin() ... (visit nodes) ... end() draws into its texture through the director's
// renderer; its sprite (a child) shows the texture. Headless the drawing is only recorded.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the target (outside begin/end it opens and closes the target itself).
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite; }
    Texture2D* getTexture() const { return texture; }
    bool isDrawing() const { return drawing; }
    int getBeginCount() const { return beginCount; }

protected:
    RenderTexture() = default;

private:
    void open(bool clear, const Color4B& color);

    Texture2D* texture = nullptr;  // retained
    Sprite* sprite = nullptr;      // child
    bool drawing = false;
    int beginCount = 0;
};

}  // namespace engine
