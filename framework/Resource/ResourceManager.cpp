/*
 * Creates sprites, frames, sheets and atlas labels for a node while recording which names that
 * node used. Each non-global registration is written twice, as an entry in the node's holder and
 * as one more in a count shared by all nodes. releaseResources later walks the holder, takes the
 * same number off the counts and removes a name from the engine cache when its count reaches zero.
 * The two records must therefore change together. Global names go into plain sets instead and take
 * no part in the counting.
 */
#include "framework/Resource/ResourceManager.h"

#include "engine/labels/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Log.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

ResourceManager* ResourceManager::getInstance() {
    // Never destroyed: layers that die during static destruction still reach it.
    static ResourceManager* instance = new ResourceManager();
    return instance;
}

ResourceHolder& ResourceManager::holderFor(engine::Node* node) {
    // The index operator inserts a null pointer for a node seen for the first time, and the next
    // line fills it. The node serves only as a map key here and is not retained.
    std::unique_ptr<ResourceHolder>& holder = holders[node];
    if (!holder) holder = std::make_unique<ResourceHolder>();
    return *holder;
}

void ResourceManager::addTexture(engine::Node* node, const std::string& name, bool global) {
    if (global) {
        addGlobalTexture(name);
        return;
    }
    // The holder entry and the count below belong together. releaseResources takes off one count
    // per entry, so adding one without the other would drop the name too early or keep it for
    // good.
    holderFor(node).getTextures().push_back(name);
    ++textureCounts[name];
}

void ResourceManager::addPlistFile(engine::Node* node, const std::string& name, bool global) {
    if (global) {
        addGlobalPlistFile(name);
        return;
    }
    holderFor(node).getPlists().push_back(name);
    ++plistCounts[name];
}

void ResourceManager::addGlobalTexture(const std::string& name) { globalTextures.insert(name); }

void ResourceManager::addGlobalPlistFile(const std::string& name) { globalPlists.insert(name); }

engine::Sprite* ResourceManager::createSprite(engine::Node* node, const std::string& name, bool global) {
    // Registered before the lookup, so the name is counted whether a cached frame or an image file
    // supplies the sprite.
    addTexture(node, name, global);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (frames->hasSpriteFrame(name)) return engine::Sprite::createWithSpriteFrame(frames->spriteFrameByName(name));
    return engine::Sprite::create(name);
}

engine::SpriteFrame* ResourceManager::createFrame(engine::Node* node, const std::string& name, bool global) {
    addTexture(node, name, global);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // A cached frame ends the call here, with only the texture registration made above.
    if (frames->hasSpriteFrame(name)) return frames->spriteFrameByName(name);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (!texture) {
        engine::log("ResourceManager::createFrame: can't load image %s", name.c_str());
        return nullptr;
    }
    const engine::Size size = texture->getContentSize();
    // The rectangle starts at the origin and has the texture's full content size, so the frame
    // shows the whole image.
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height));
    if (!frame) return nullptr;
    frames->addSpriteFrame(frame, name);
    // The new frame sits in the frame cache under the image's name, so that name is counted among
    // the plists too. On the last release it goes to removeSpriteFrameByName, while the texture
    // count handles the image.
    addPlistFile(node, name, global);
    return frame;
}

void ResourceManager::loadPlistFromZCI(engine::Node* node, const std::string& plistName, const std::string& zciName,
                                       bool global) {
    loadPlist(node, plistName, zciName, global);
}

void ResourceManager::loadPlist(engine::Node* node, const std::string& plistName, const std::string& textureName,
                                bool global) {
    // Both names are registered before anything is loaded. A failed load returns with the counts
    // already raised, and releaseResources on the node evens them out.
    addTexture(node, textureName, global);
    addPlistFile(node, plistName, global);
    // The texture has to exist first, because the sheet's frames are added on top of it.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(textureName);
    if (!texture) {
        engine::log("ResourceManager::loadPlist: can't load texture %s for %s", textureName.c_str(), plistName.c_str());
        return;
    }
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistName, texture))
        engine::log("ResourceManager::loadPlist: can't load sprite sheet %s", plistName.c_str());
}

engine::LabelAtlas* ResourceManager::createLabelAtlas(engine::Node* node, const std::string& text,
                                                      const std::string& charMapFile, int itemWidth, int itemHeight,
                                                      int startChar, bool global) {
    addTexture(node, charMapFile, global);
    return engine::LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, startChar);
}

void ResourceManager::releaseResources(engine::Node* node) {
    auto it = holders.find(node);
    if (it == holders.end()) return;
    // The holder is moved out and its map entry erased before any name is dropped. The local
    // pointer keeps the name lists alive for the loops below, and a second call for the same node
    // finds nothing and returns.
    std::unique_ptr<ResourceHolder> holder = std::move(it->second);
    holders.erase(it);

    // One use less of each name; the last use takes it out of its cache.
    auto drop = [](const std::vector<std::string>& names, std::map<std::string, int>& counts, auto&& remove) {
        for (const std::string& name : names) {
            auto count = counts.find(name);
            if (count == counts.end()) continue;
            // If one node registered a name twice and another once, the count is 3. Releasing the
            // first node leaves 1 and the cache untouched; releasing the second reaches 0, and the
            // name is removed from the cache and the map.
            if (--count->second <= 0) {
                remove(name);
                counts.erase(count);
            }
        }
    };
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    drop(holder->getTextures(), textureCounts, [textures](const std::string& n) { textures->removeTextureForKey(n); });
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    drop(holder->getPlists(), plistCounts, [frames](const std::string& n) { frames->removeSpriteFrameByName(n); });
}

int ResourceManager::getTextureCount(const std::string& name) const {
    auto it = textureCounts.find(name);
    // Uses find because the index operator would insert a zero entry and is not allowed on a const
    // map.
    return it == textureCounts.end() ? 0 : it->second;
}

int ResourceManager::getPlistCount(const std::string& name) const {
    auto it = plistCounts.find(name);
    return it == plistCounts.end() ? 0 : it->second;
}

void ResourceManager::reset() {
    textureCounts.clear();
    plistCounts.clear();
    // Holders go together with the counts, so a later releaseResources for an old node finds
    // nothing to take off.
    holders.clear();
    globalTextures.clear();
    globalPlists.clear();
}
