#include <cstddef>
#include <cstdint>

#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/textures/PlistParser.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "fuzz/FuzzQuiet.h"

// The XML property-list reader and the two readers on top of it: sprite sheets and particle systems (which are
// also simulated and drawn for a few frames, so hostile numbers meet the arithmetic).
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
        if (root.has("maxParticles")) {
            // A folder that does not exist keeps texture names from reaching real files.
            if (auto* ps = engine::ParticleSystemQuad::createWithDictionary(root, "/nonexistent-fuzz-dir/")) {
                engine::HeadlessRenderer renderer;
                for (int i = 0; i < 8; ++i) ps->update(1.0f / 30.0f);
                renderer.beginFrame(engine::Size(64, 64), engine::Color4B(0, 0, 0, 255));
                ps->visit(renderer, engine::AffineTransform::identity());
                renderer.endFrame();
            }
        }
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
