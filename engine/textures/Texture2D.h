#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Renderer;

// A texture: RGBA8888 pixels kept in memory (row 0 at the top), whether they are premultiplied, a key (the file
// it was loaded from) and a slot for the backend's device texture. Content size is the pixel size. A texture may
// hold no pixels at all (only its size: where nothing reads them, or after a backend uploaded them); one loaded
// from a file knows the file so its pixels can be decoded again.
class Texture2D : public Ref {
public:
    // Pixels must hold width * height * 4 bytes (may be empty for a render target: then zero-filled).
    static Texture2D* create(int width, int height, std::vector<uint8_t> rgba, bool premultiplied = true);
    // A texture of one solid colour (tests, demo, placeholders).
    static Texture2D* createSolid(int width, int height, const Color4B& color);
    // A texture of that size that holds no pixels.
    static Texture2D* createWithoutPixels(int width, int height, bool premultiplied = true);
    ~Texture2D() override;

    bool initWithData(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);
    bool initWithoutPixels(int width, int height, bool premultiplied);

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    Size getContentSize() const { return Size(static_cast<float>(width), static_cast<float>(height)); }
    Size getContentSizeInPixels() const { return getContentSize(); }
    const std::vector<uint8_t>& getData() const { return pixels; }
    bool hasPixels() const { return !pixels.empty(); }
    // Replaces the pixels (width * height * 4 bytes); bumps the version so backends re-upload.
    bool updateData(std::vector<uint8_t> rgba);
    // Frees the pixels in memory and keeps the size (a backend that uploaded them; the version stays).
    void releaseData();
    // The pixel at (x, y), y from the top; transparent black outside or without pixels.
    Color4B getPixel(int x, int y) const;
    bool hasPremultipliedAlpha() const { return premultiplied; }
    void setPremultipliedAlpha(bool p) { premultiplied = p; }

    const std::string& getKey() const { return key; }
    void setKey(const std::string& k) { key = k; }
    // The file the pixels can be decoded from again (empty for textures made in memory).
    const std::string& getSourcePath() const { return sourcePath; }
    void setSourcePath(const std::string& path) { sourcePath = path; }

    void setAntiAliasTexParameters() { antiAlias = true; }
    void setAliasTexParameters() { antiAlias = false; }
    bool isAntiAlias() const { return antiAlias; }

    bool getIsRenderTarget() const { return renderTarget; }
    void setIsRenderTarget(bool v) { renderTarget = v; }

    // Increases whenever the pixels change.
    uint32_t getVersion() const { return version; }

    // Backend device texture: an opaque handle owned by the renderer that created it.
    void* getBackendHandle() const { return backendHandle; }
    Renderer* getBackendOwner() const { return backendOwner; }
    void setBackendHandle(void* handle, Renderer* owner);
    // Asks the owning renderer to free the handle (if any) and clears it.
    void releaseBackendHandle();

    // Frees every device texture the renderer created (a renderer calls this from its destructor).
    static void releaseHandlesOwnedBy(Renderer* owner);
    // Drops every handle without freeing it (the device context was lost; textures are re-uploaded on demand).
    static void invalidateAllHandles();
    static std::size_t getLiveTextureCount();

protected:
    Texture2D();

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    bool premultiplied = true;
    bool antiAlias = true;
    bool renderTarget = false;
    uint32_t version = 0;
    std::string key;
    std::string sourcePath;
    void* backendHandle = nullptr;
    Renderer* backendOwner = nullptr;
};

}  // namespace engine
