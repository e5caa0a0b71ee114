#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/Resource/ResourceHolder.h"

namespace engine {
class LabelAtlas;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

// Loads textures, sprite frames and sprite sheets on behalf of a layer and counts their users: when the last layer
// that registered a name leaves the scene, it is dropped from the engine's caches. Names loaded as global stay for
// the life of the process. A name registered twice by one layer counts twice.
class ResourceManager {
public:
    static ResourceManager* getInstance();

    void addTexture(engine::Node* node, const std::string& name, bool global);
    void addPlistFile(engine::Node* node, const std::string& name, bool global);
    void addGlobalTexture(const std::string& name);
    void addGlobalPlistFile(const std::string& name);

    // A sprite of the cached frame called name, else of the image file name.
    engine::Sprite* createSprite(engine::Node* node, const std::string& name, bool global = false);
    // The cached frame called name, else a frame over the whole image file (added to the frame cache); null when
    // the image cannot be loaded.
    engine::SpriteFrame* createFrame(engine::Node* node, const std::string& name, bool global = false);
    // Loads a sprite sheet whose texture is a ".zci" file.
    void loadPlistFromZCI(engine::Node* node, const std::string& plistName, const std::string& zciName, bool global);
    // Loads a sprite sheet with an ordinary image file as its texture.
    void loadPlist(engine::Node* node, const std::string& plistName, const std::string& textureName, bool global);
    engine::LabelAtlas* createLabelAtlas(engine::Node* node, const std::string& text, const std::string& charMapFile,
                                         int itemWidth, int itemHeight, int startChar, bool global = false);

    // Releases what the node registered (a layer leaving the scene).
    void releaseResources(engine::Node* node);

    int getTextureCount(const std::string& name) const;
    int getPlistCount(const std::string& name) const;
    bool isGlobalTexture(const std::string& name) const { return globalTextures.count(name) != 0; }
    bool isGlobalPlist(const std::string& name) const { return globalPlists.count(name) != 0; }
    bool hasHolder(engine::Node* node) const { return holders.count(node) != 0; }
    // Forgets every count, holder and global name (the caches are left as they are).
    void reset();

private:
    ResourceManager() = default;
    ResourceHolder& holderFor(engine::Node* node);

    std::map<std::string, int> textureCounts;
    std::map<std::string, int> plistCounts;
    std::map<engine::Node*, std::unique_ptr<ResourceHolder>> holders;
    std::set<std::string> globalTextures;
    std::set<std::string> globalPlists;
};
