#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PlistValue;
class SpriteFrame;
class Texture2D;

// Sprite frames by name, loaded from sprite-sheet plists (formats 0 to 3 of the usual XML form; the sheet's
// texture comes from its metadata, from a given texture file or from a given texture).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads the texture named by the sheet's metadata (relative to the plist's folder). False on any failure.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* tex);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Frames of already parsed sheet data (the "frames" and "metadata" dictionaries) on the texture.
    bool addSpriteFramesWithDictionary(const PlistValue& root, Texture2D* tex, const std::string& plistForLog = "");

    // Null (and one log line) when no frame has that name.
    SpriteFrame* spriteFrameByName(const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) { return spriteFrameByName(name); }
    // Without logging, for callers that test for optional frames.
    bool hasSpriteFrame(const std::string& name) const { return frames.count(name) != 0; }

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames the plist added (frames replaced since by another sheet stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    bool isSpriteFramesWithFileLoaded(const std::string& plist) const { return sheets.count(plist) != 0; }
    std::size_t getSpriteFrameCount() const { return frames.size(); }

private:
    bool addFrames(const PlistValue& root, Texture2D* tex, const std::string& plist);
    void setFrame(const std::string& name, SpriteFrame* frame);

    std::map<std::string, SpriteFrame*> frames;               // retained
    std::map<std::string, std::vector<std::pair<std::string, const SpriteFrame*>>> sheets;  // plist -> what it added
};

}  // namespace engine
