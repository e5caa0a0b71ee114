#include <cstddef>
#include <cstdint>

#include "engine/textures/PlistParser.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "fuzz/FuzzQuiet.h"

// The XML property-list reader and the sprite-sheet reader on top of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSilenceLog();
    engine::PlistValue root;
    if (engine::PlistParser::parseData(reinterpret_cast<const char*>(data), size, root, "fuzz.plist")) {
        static engine::Texture2D* texture = [] {
            engine::Texture2D* t = engine::Texture2D::createSolid(64, 64, engine::Color4B(255, 255, 255, 255));
            t->retain();
            return t;
        }();
        auto* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithDictionary(root, texture, "fuzz.plist");
        cache->removeSpriteFrames();
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
