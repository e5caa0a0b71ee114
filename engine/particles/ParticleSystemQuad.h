#pragma once

#include <string>

#include "engine/particles/ParticleSystem.h"

namespace engine {

// A particle system drawn as one textured quad per particle (square of the particle's size, turned by its
// rotation, tinted by its colour).
class ParticleSystemQuad : public ParticleSystem {
public:
    // Null (one log line) when the plist cannot be read.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int count);
    // From parsed plist data; `folder` is prefixed to the texture file name. Null when the data is unusable.
    static ParticleSystemQuad* createWithDictionary(const PlistValue& dict, const std::string& folder);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
