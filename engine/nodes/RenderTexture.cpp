/*
 * Redirects rendering into a texture it retains and shows that texture through a child sprite.
 * Both begin calls go through open, which sets the drawing flag that end clears, so targets do not
 * nest on one object and a stray end does nothing. Initialisation has to succeed first, because
 * open dereferences the texture.
 */
#include "engine/nodes/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/Texture2D.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* r = new RenderTexture();
    if (!r->initWithWidthAndHeight(width, height)) {
        delete r;
        return nullptr;
    }
    r->autorelease();
    return r;
}

RenderTexture::~RenderTexture() {
    // An open target is closed before its texture is released.
    if (drawing) end();
    if (texture) texture->release();
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    texture = Texture2D::create(width, height, {}, true);
    if (!texture) {
        log("RenderTexture: invalid size %dx%d", width, height);
        return false;
    }
    texture->retain();
    texture->setIsRenderTarget(true);
    sprite = Sprite::createWithTexture(texture);
    addChild(sprite);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::open(bool clear, const Color4B& color) {
    if (drawing) {
        log("RenderTexture: begin while drawing ignored");
        return;
    }
    drawing = true;
    // Counts accepted begins, including those made by clear, even when there is no renderer.
    ++beginCount;
    if (Renderer* r = Director::getInstance()->getRenderer()) r->beginRenderTarget(*texture, clear, color);
}

void RenderTexture::begin() { open(false, Color4B()); }

namespace {
// Clamping first keeps the cast in range; 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    open(true, Color4B(toByte(r), toByte(g), toByte(b), toByte(a)));
}

void RenderTexture::end() {
    if (!drawing) return;
    drawing = false;
    if (Renderer* r = Director::getInstance()->getRenderer()) r->endRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (drawing) {
        // Inside begin/end: reopen with a clear.
        end();
        // Takes effect only because end has reset the flag; open would otherwise ignore this call.
        beginWithClear(r, g, b, a);
        return;
    }
    beginWithClear(r, g, b, a);
    end();
}

}  // namespace engine
