/*
 * Holds a texture's size, its optional RGBA pixels and the handle a renderer attached to it.
 * Constructor and destructor keep a global set of live textures, through which handles can be
 * released per renderer or forgotten all at once. Successful inits and updates raise `version`,
 * which marks a change of content, while releaseData leaves it alone because the image stays the
 * same.
 */
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <unordered_set>

#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {
std::unordered_set<Texture2D*>& liveTextures() {
    // Never destroyed: caches may release textures during static destruction.
    static auto* set = new std::unordered_set<Texture2D*>();
    return *set;
}
}  // namespace

Texture2D::Texture2D() { liveTextures().insert(this); }

// The handle goes first, while the object is still intact, because the renderer receives this
// texture in destroyTextureHandle.
Texture2D::~Texture2D() {
    releaseBackendHandle();
    liveTextures().erase(this);
}

// A failed init deletes the object directly, as nobody else has seen it. On success it is
// autoreleased, so callers must retain it to keep it.
Texture2D* Texture2D::create(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    auto* t = new Texture2D();
    if (!t->initWithData(width, height, std::move(rgba), premultiplied)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createSolid(int width, int height, const Color4B& c) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // Stores premultiplied colour, matching the `true` passed to create: red 200 at alpha 128
        // becomes 200 * 128 / 255 = 100.
        px[i] = static_cast<uint8_t>(c.r * c.a / 255);
        px[i + 1] = static_cast<uint8_t>(c.g * c.a / 255);
        px[i + 2] = static_cast<uint8_t>(c.b * c.a / 255);
        px[i + 3] = c.a;
    }
    return create(width, height, std::move(px), true);
}

Texture2D* Texture2D::createWithoutPixels(int width, int height, bool premultiplied) {
    auto* t = new Texture2D();
    if (!t->initWithoutPixels(width, height, premultiplied)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

// Sets up a texture with a size but no CPU copy. getPixel then returns transparent black until
// updateData supplies pixels.
bool Texture2D::initWithoutPixels(int w, int h, bool premult) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        log("Texture2D: invalid size %dx%d", w, h);
        return false;
    }
    width = w;
    height = h;
    pixels.clear();
    pixels.shrink_to_fit();
    premultiplied = premult;
    ++version;
    return true;
}

bool Texture2D::initWithData(int w, int h, std::vector<uint8_t> rgba, bool premult) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        log("Texture2D: invalid size %dx%d", w, h);
        return false;
    }
    const size_t need = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // No pixels means a transparent black image; any other length must match exactly, so 2x2 needs
    // 16 bytes. All checks precede the assignments, so a failed init changes nothing.
    if (rgba.empty()) {
        rgba.assign(need, 0);
    } else if (rgba.size() != need) {
        log("Texture2D: %zu bytes of pixels for %dx%d (need %zu)", rgba.size(), w, h, need);
        return false;
    }
    width = w;
    height = h;
    pixels = std::move(rgba);
    premultiplied = premult;
    ++version;
    return true;
}

bool Texture2D::updateData(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    pixels = std::move(rgba);
    ++version;
    return true;
}

void Texture2D::releaseData() {
    pixels.clear();
    // clear alone keeps the capacity; this asks for the memory back. Width and height remain, so
    // updateData can fill the texture again.
    pixels.shrink_to_fit();
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return Color4B(0, 0, 0, 0);
    // Four bytes per pixel, row by row: in a texture 4 wide, x = 2 and y = 1 gives (1 * 4 + 2) * 4
    // = 24.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color4B(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
}

void Texture2D::setBackendHandle(void* handle, Renderer* owner) {
    backendHandle = handle;
    backendOwner = handle ? owner : nullptr;
}

void Texture2D::releaseBackendHandle() {
    // The fields are cleared only after this call, so the renderer can still read the handle; a
    // second release then does nothing.
    if (backendHandle && backendOwner) backendOwner->destroyTextureHandle(*this);
    backendHandle = nullptr;
    backendOwner = nullptr;
}

void Texture2D::releaseHandlesOwnedBy(Renderer* owner) {
    // Collected first so that no renderer call runs while the live set is being iterated.
    std::vector<Texture2D*> owned;
    for (Texture2D* t : liveTextures())
        if (t->backendOwner == owner) owned.push_back(t);
    for (Texture2D* t : owned) t->releaseBackendHandle();
}

// Forgets the handles without calling their renderers, so it suits only the case where the backend
// objects are already gone or freed elsewhere.
void Texture2D::invalidateAllHandles() {
    for (Texture2D* t : liveTextures()) {
        t->backendHandle = nullptr;
        t->backendOwner = nullptr;
    }
}

std::size_t Texture2D::getLiveTextureCount() { return liveTextures().size(); }

}  // namespace engine
