#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/renderer/BlendFunc.h"

namespace engine {

class PlistValue;
class Texture2D;

// A particle emitter configured from a particle-designer plist (gravity or radial mode; see docs/formats.md).
// The simulation depends only on the dt it is given and on its own random stream, seeded from
// engine::Clock::get().seed() when the system is created (setRandomSeed replays a stream). ParticleSystemQuad
// draws it; create() returns one.
class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // FREE: particles stay where they were emitted in the world when the emitter moves; RELATIVE: they follow the
    // emitter's parent; GROUPED: they move with the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    // Upper bound on maxParticles read from a file (hostile files cannot ask for unbounded memory).
    static constexpr int MAX_PARTICLES = 10000;

    struct Particle {
        Point pos;
        Point startPos;
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // gravity mode
        Point dir;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        // radius mode
        float angle = 0.0f;
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
    };

    // A ParticleSystemQuad from the plist; null (one log line) when it cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;

    bool initWithFile(const std::string& plistFile);
    // `folder` is prefixed to the texture file name.
    bool initWithDictionary(const PlistValue& dict, const std::string& folder);
    bool initWithTotalParticles(int count);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    void stopSystem();
    // Removes the live particles and starts emitting again from time 0.
    void resetSystem();
    bool isActive() const { return active; }
    bool isFull() const { return static_cast<int>(particles.size()) >= totalParticles; }
    int getParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& getParticles() const { return particles; }
    // Where a particle is drawn, in node space (position type applied).
    Point drawPosition(const Particle& p) const;
    // The same with the emitter's current position already known (once per frame when drawing).
    Point drawPosition(const Particle& p, const Point& emitterNow) const;
    Point currentEmitterPosition() const;

    void setAutoRemoveOnFinish(bool v) { autoRemoveOnFinish = v; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish; }
    void setPositionType(PositionType t) { positionType = t; }
    PositionType getPositionType() const { return positionType; }
    void setDuration(float d) { duration = d; }
    float getDuration() const { return duration; }
    void setTotalParticles(int n);
    int getTotalParticles() const { return totalParticles; }
    void setEmissionRate(float r) { emissionRate = r; }
    float getEmissionRate() const { return emissionRate; }
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture; }
    void setBlendFunc(const BlendFunc& b) { blend = b; }
    const BlendFunc& getBlendFunc() const { return blend; }
    void setRandomSeed(uint32_t seed);
    Mode getEmitterMode() const { return mode; }
    void setEmitterMode(Mode m) { mode = m; }

    void setSourcePosition(const Point& p) { sourcePosition = p; }
    const Point& getSourcePosition() const { return sourcePosition; }
    void setPosVar(const Point& p) { posVar = p; }
    const Point& getPosVar() const { return posVar; }
    void setLife(float v) { life = v; }
    float getLife() const { return life; }
    void setLifeVar(float v) { lifeVar = v; }
    float getLifeVar() const { return lifeVar; }
    void setAngle(float v) { angle = v; }
    float getAngle() const { return angle; }
    void setAngleVar(float v) { angleVar = v; }
    float getAngleVar() const { return angleVar; }
    void setSpeed(float v) { speed = v; }
    float getSpeed() const { return speed; }
    void setSpeedVar(float v) { speedVar = v; }
    float getSpeedVar() const { return speedVar; }
    void setGravity(const Point& g) { gravity = g; }
    const Point& getGravity() const { return gravity; }
    void setRadialAccel(float v) { radialAccel = v; }
    float getRadialAccel() const { return radialAccel; }
    void setTangentialAccel(float v) { tangentialAccel = v; }
    float getTangentialAccel() const { return tangentialAccel; }
    void setStartSize(float v) { startSize = v; }
    float getStartSize() const { return startSize; }
    void setStartSizeVar(float v) { startSizeVar = v; }
    void setEndSize(float v) { endSize = v; }
    float getEndSize() const { return endSize; }
    void setEndSizeVar(float v) { endSizeVar = v; }
    void setStartColor(const Color4F& c) { startColor = c; }
    const Color4F& getStartColor() const { return startColor; }
    void setStartColorVar(const Color4F& c) { startColorVar = c; }
    void setEndColor(const Color4F& c) { endColor = c; }
    const Color4F& getEndColor() const { return endColor; }
    void setEndColorVar(const Color4F& c) { endColorVar = c; }
    void setStartSpin(float v) { startSpin = v; }
    void setEndSpin(float v) { endSpin = v; }
    void setStartRadius(float v) { startRadius = v; }
    void setEndRadius(float v) { endRadius = v; }
    void setRotatePerSecond(float v) { rotatePerSecond = v; }

protected:
    ParticleSystem() = default;

private:
    // Draws addParticle takes from the random stream for one particle (one more when the end size varies).
    static constexpr int kRandomDrawsPerParticle = 18;

    void addParticle();
    float random11();

    std::vector<Particle> particles;
    int totalParticles = 0;
    bool active = true;
    bool autoRemoveOnFinish = false;
    float elapsed = 0.0f;
    float emitCounter = 0.0f;
    float duration = DURATION_INFINITY;
    float emissionRate = 0.0f;
    PositionType positionType = PositionType::FREE;
    Mode mode = Mode::GRAVITY;
    Texture2D* texture = nullptr;  // retained
    BlendFunc blend = BlendFunc::alphaPremultiplied();
    uint32_t rngState = 1;

    Point sourcePosition, posVar;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    // gravity mode
    Point gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    // radius mode
    float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
};

}  // namespace engine
