/*
 * Loads image files into textures and keeps one retained reference per map entry. A request runs
 * from addImage through find to loadFromFile and decodeFile, which hands ".zci" files to ZciLoader
 * and the rest to Image. The pixels end up premultiplied or, for ".zci", as stored. The full path
 * kept in an entry decides later behaviour: reloadAllTextures decodes such entries again and
 * leaves those without a path alone. restorePixels takes the same decoding route for a single
 * texture, using the path stored in the texture itself.
 */
#include "engine/textures/TextureCache.h"

#include <atomic>
#include <filesystem>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MappedFile.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/ZciLoader.h"

namespace engine {

namespace {

// Read once per load, so a change affects files loaded afterwards and leaves cached textures as
// they are.
std::atomic<bool> decodesPixels{true};

// "Particle/../Images/a.png" and "Images/a.png" name one file: keys are kept with "." and ".." steps folded, so the
// file is decoded and held once however it is reached.
std::string normalKey(const std::string& key) {
    // Most keys hold no dot steps and skip the path object. A doubled slash alone does not trigger
    // folding.
    if (key.find("./") == std::string::npos && key.find("/.") == std::string::npos) return key;
    std::string normal = std::filesystem::path(key).lexically_normal().generic_string();
    return normal.empty() ? key : normal;
}

// Texture pixels from an image's RGBA pixels; colours with alpha are premultiplied as blending expects.
std::vector<uint8_t> texturePixels(std::vector<uint8_t> rgba, bool alpha) {
    // Each colour becomes colour * alpha / 255, and adding 127 first rounds to the nearest value.
    // For example 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha 255 leaves a colour
    // unchanged and alpha 0 makes it 0. The loop bound skips an incomplete last pixel.
    if (alpha) {
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            unsigned a = rgba[i + 3];
            rgba[i] = static_cast<uint8_t>((rgba[i] * a + 127) / 255);
            rgba[i + 1] = static_cast<uint8_t>((rgba[i + 1] * a + 127) / 255);
            rgba[i + 2] = static_cast<uint8_t>((rgba[i + 2] * a + 127) / 255);
        }
    }
    return rgba;
}

// What decodeFile fills in. When only the size is asked for, rgba stays empty.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The size from the image's headers. The file is mapped, not read: only the pages holding the headers are touched
// (a ".zci" has two, the colour image's at its start and the alpha image's behind it).
bool readFileSize(const std::string& path, const std::string& fullPath, Decoded& out) {
    const MappedFile file(fullPath);
    if (!file.data()) {
        log("TextureCache: cannot read image %s", path.c_str());
        return false;
    }
    // The extension, not the content, picks the ".zci" route. ZciLoader logs its own failures, so
    // no second line is written here.
    if (ZciLoader::hasZciExtension(path)) {
        const ZciLoader::Result r = ZciLoader::readSize(path, file.data(), file.size());
        out.width = r.width;
        out.height = r.height;
        return r.ok();
    }
    if (Image::readSize(file.data(), file.size(), &out.width, &out.height)) return true;
    log("TextureCache: cannot decode image %s", path.c_str());
    return false;
}

// Reads the file and decodes it, or with `pixels` false only reads the size from its headers.
bool decodeFile(const std::string& path, const std::string& fullPath, bool pixels, Decoded& out) {
    if (!pixels) return readFileSize(path, fullPath, out);
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getFileData(fullPath);
    // A missing file and an empty one look the same here, and both count as unreadable.
    if (bytes.empty()) {
        log("TextureCache: cannot read image %s", path.c_str());
        return false;
    }
    const unsigned char* data = bytes.data();
    if (ZciLoader::hasZciExtension(path)) {
        ZciLoader::Result r = ZciLoader::decode(path, data, bytes.size());
        if (!r.ok()) return false;
        out.width = r.width;
        out.height = r.height;
        // These pixels bypass texturePixels: ".zci" colour is used as stored, and multiplying it
        // by alpha here would darken it.
        out.rgba = std::move(r.rgba);
        return true;
    }
    // A JPEG decodes straight to RGBA (opaque: nothing to premultiply); the decoded image is dropped here, its
    // pixels taken rather than copied when they are RGBA already.
    Image image;
    const bool jpeg = Image::isJpeg(data, bytes.size());
    if (!(jpeg ? image.initWithJpegData(data, bytes.size(), 4) : image.initWithImageData(data, bytes.size()))) {
        log("TextureCache: cannot decode image %s", path.c_str());
        return false;
    }
    out.width = image.getWidth();
    out.height = image.getHeight();
    const bool alpha = image.hasAlpha() && !jpeg;
    out.rgba = texturePixels(image.takeRGBA8888(), alpha);
    return true;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    // Never destroyed: textures may outlive other statics at exit.
    static TextureCache* cache = new TextureCache();
    return cache;
}

// Looks for the folded key first, then for the file it resolves to. The second step walks the
// whole map, so a miss costs a path lookup plus a linear scan. It lets a short name and a full
// path reach the same entry.
std::map<std::string, TextureCache::Entry>::iterator TextureCache::find(const std::string& given) {
    const std::string key = normalKey(given);
    auto it = textures.find(key);
    if (it != textures.end() || key.empty()) return it;
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    // Must come before the scan: entries made in memory have an empty fullPath, and an empty
    // search path would match the first of them.
    if (full.empty()) return textures.end();
    for (auto e = textures.begin(); e != textures.end(); ++e) {
        if (e->second.fullPath == full || e->first == full) return e;
    }
    return textures.end();
}

void TextureCache::setDecodesPixels(bool decode) { decodesPixels = decode; }
bool TextureCache::getDecodesPixels() { return decodesPixels; }

// Builds the texture but does not put it in the map or retain it; addImage does both.
Texture2D* TextureCache::loadFromFile(const std::string& path, const std::string& fullPath) {
    Decoded d;
    // Copied once so that the decoding and the kind of texture created agree even if the setting
    // changes in between.
    const bool pixels = decodesPixels;
    if (!decodeFile(path, fullPath, pixels, d)) return nullptr;
    Texture2D* tex = pixels ? Texture2D::create(d.width, d.height, std::move(d.rgba), true)
                            : Texture2D::createWithoutPixels(d.width, d.height, true);
    if (!tex) return nullptr;
    tex->setKey(path);
    tex->setSourcePath(fullPath);
    return tex;
}

// Always decodes pixels, whatever setDecodesPixels says. The file comes from the source path,
// while the key (or the source path if there is no key) supplies the extension that selects the
// decoder and the name for the log.
bool TextureCache::restorePixels(Texture2D& texture) {
    if (texture.getSourcePath().empty()) return false;
    const std::string& path = texture.getKey().empty() ? texture.getSourcePath() : texture.getKey();
    Decoded d;
    if (!decodeFile(path, texture.getSourcePath(), true, d)) return false;
    // The texture keeps its size here, so pixels of another size are refused. reloadAllTextures,
    // in contrast, accepts a new size.
    if (d.width != texture.getPixelsWide() || d.height != texture.getPixelsHigh()) {
        log("TextureCache: %s is now %d x %d, not %d x %d", path.c_str(), d.width, d.height, texture.getPixelsWide(),
            texture.getPixelsHigh());
        return false;
    }
    return texture.updateData(std::move(d.rgba));
}

Texture2D* TextureCache::addImage(const std::string& given) {
    const std::string path = normalKey(given);
    if (path.empty()) {
        log("TextureCache: empty image path");
        return nullptr;
    }
    auto it = find(path);
    if (it != textures.end()) return it->second.texture;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // When the lookup finds nothing, the path itself is tried as a file name, and decodeFile
    // reports the failure if that does not work either.
    if (full.empty()) full = path;
    Texture2D* tex = loadFromFile(path, full);
    // Failures are not remembered, so the next request for the same path tries the file again.
    if (!tex) return nullptr;
    // This is the cache's own reference, given back by the remove methods.
    tex->retain();
    textures[path] = Entry{tex, full};
    return tex;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    auto it = textures.find(key);
    if (it != textures.end()) return it->second.texture;
    if (!image || image->isEmpty()) {
        log("TextureCache: no image for key %s", key.c_str());
        return nullptr;
    }
    // The empty fullPath stored below marks the texture as made in memory, so reloadAllTextures
    // will not look for a file.
    Texture2D* tex = Texture2D::create(image->getWidth(), image->getHeight(), texturePixels(image->toRGBA8888(), image->hasAlpha()), true);
    if (!tex) return nullptr;
    tex->setKey(key);
    tex->retain();
    textures[key] = Entry{tex, ""};
    return tex;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture) return;
    // Retained before the old texture is released, because both may be the same object. If the
    // cache held the only reference, the count goes 1, 2, 1 instead of reaching 0.
    texture->retain();
    auto it = textures.find(key);
    if (it != textures.end()) {
        it->second.texture->release();
        it->second = Entry{texture, ""};
    } else {
        textures[key] = Entry{texture, ""};
    }
    // A texture cached under several keys keeps the first one it was given.
    if (texture->getKey().empty()) texture->setKey(key);
}

Texture2D* TextureCache::textureForKey(const std::string& key) {
    auto it = find(key);
    return it == textures.end() ? nullptr : it->second.texture;
}

// Compares pointers one by one. For a texture under several keys the first in key order is
// returned.
std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [key, e] : textures) {
        if (e.texture == texture) return key;
    }
    return "";
}

std::vector<std::string> TextureCache::getKeys() const {
    std::vector<std::string> keys;
    keys.reserve(textures.size());
    for (const auto& [key, e] : textures) keys.push_back(key);
    return keys;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // Goes through the whole map because a texture may sit under several keys, each entry holding
    // its own reference. The entry is erased before the release, so the map never points to a
    // destroyed texture.
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.texture == texture) {
            Texture2D* t = it->second.texture;
            it = textures.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = find(key);
    if (it == textures.end()) return;
    Texture2D* t = it->second.texture;
    textures.erase(it);
    t->release();
}

void TextureCache::removeAllTextures() {
    // The entries move to a local map first, so the cache is already empty while the releases
    // destroy textures.
    auto old = std::move(textures);
    textures.clear();
    for (auto& [key, e] : old) e.texture->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
        // A count of 1 is the cache's own reference. A texture cached under two keys has at least
        // 2 and therefore stays.
        if (it->second.texture->getReferenceCount() == 1) {
            Texture2D* t = it->second.texture;
            it = textures.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

// Works on the existing texture objects, so pointers held elsewhere stay valid. What is read again
// depends on whether each texture holds pixels now, not on the setDecodesPixels setting.
void TextureCache::reloadAllTextures() {
    for (auto& [key, e] : textures) {
        e.texture->releaseBackendHandle();
        if (e.fullPath.empty()) continue;
        // A texture without pixels (never decoded, or freed after its upload) stays so and is decoded on its
        // next upload; only its size is read again.
        const bool pixels = e.texture->hasPixels();
        Decoded d;
        // On failure the texture keeps its old size and pixels, and it is not counted as reloaded.
        if (!decodeFile(key, e.fullPath, pixels, d)) continue;
        if (!pixels) {
            e.texture->initWithoutPixels(d.width, d.height, true);
        } else if (d.width == e.texture->getPixelsWide() && d.height == e.texture->getPixelsHigh()) {
            e.texture->updateData(std::move(d.rgba));
        } else {
            // The file changed size since it was loaded, so the texture is set up anew with the
            // new dimensions.
            e.texture->initWithData(d.width, d.height, std::move(d.rgba), true);
        }
        ++reloadCount;
    }
}

}  // namespace engine
