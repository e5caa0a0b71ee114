#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Image;
class Texture2D;

// Textures by file path: loads an image once and hands out the same texture afterwards. Keys are the path as
// given; a texture is also found by its resolved full path. PNG and JPEG files are decoded by their content (PNG
// colours are premultiplied by alpha), ".zci" files through ZciLoader. Textures loaded from files are re-decoded
// by reloadAllTextures after the device lost its textures. Where nothing reads pixels (headless runs) the cache can
// be told to read only the files' headers: its textures then know their size and hold no pixels, and a renderer
// that needs them later decodes them through restorePixels.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of the image file (loaded on first use); null when the file is missing or cannot be decoded.
    Texture2D* addImage(const std::string& path);
    // A texture made from a decoded image, cached under key (an existing texture of that key is returned as is).
    Texture2D* addImage(Image* image, const std::string& key);
    // Caches an existing texture under key (replacing what the key held).
    void addTexture(Texture2D* texture, const std::string& key);

    // Null when nothing is cached under the key (or under its full path).
    Texture2D* textureForKey(const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) { return textureForKey(key); }
    // The key of a cached texture, or empty.
    std::string getKeyForTexture(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    // Unknown keys are ignored.
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops textures nobody but the cache holds.
    void removeUnusedTextures();

    // Whether textures loaded from files hold their pixels (true by default) or only their size.
    static void setDecodesPixels(bool decode);
    static bool getDecodesPixels();
    // Decodes the pixels of a texture loaded from a file again (a renderer uploading a texture without pixels);
    // false (and one log line) when it has no file or the file no longer decodes to its size.
    bool restorePixels(Texture2D& texture);

    // Re-decodes file textures from their files and drops every backend handle so backends upload again.
    void reloadAllTextures();
    unsigned int getReloadCount() const { return reloadCount; }

    std::size_t getTextureCount() const { return textures.size(); }
    // The keys of the cached textures, in key order.
    std::vector<std::string> getKeys() const;

private:
    struct Entry {
        Texture2D* texture = nullptr;  // retained
        std::string fullPath;          // empty for textures not loaded from a file
    };

    Texture2D* loadFromFile(const std::string& path, const std::string& fullPath);
    std::map<std::string, Entry>::iterator find(const std::string& key);

    std::map<std::string, Entry> textures;
    unsigned int reloadCount = 0;
};

}  // namespace engine
