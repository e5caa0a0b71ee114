/*
 * Loads an emitter's settings, then emits, ages and moves its particles. initWithFile fetches the
 * plist and passes it to initWithDictionary, which calls initWithTotalParticles before reading the
 * settings. onEnter schedules update, which adds particles through addParticle while the system is
 * active, then ages the whole vector and drops the dead. addParticle fixes a particle's random
 * start values and per-second deltas once, and update applies them. All randomness comes from one
 * stateful stream, so the number and order of draws affect every later particle. The factories of
 * ParticleSystemQuad are defined here too.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/textures/Image.h"
#include "engine/textures/PlistCache.h"
#include "engine/textures/PlistParser.h"
#include "engine/textures/PlistValue.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
float radians(float deg) { return deg * kPi / 180.0f; }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Non-finite numbers in a file would poison the whole simulation.
float finite(float v, float fallback = 0.0f) { return std::isfinite(v) ? v : fallback; }

Color4F readColor(const PlistValue& d, const char* prefix, float fallbackAlpha) {
    std::string p = prefix;
    return Color4F(finite(d[p + "Red"].asFloat()), finite(d[p + "Green"].asFloat()), finite(d[p + "Blue"].asFloat()),
                   finite(d[p + "Alpha"].asFloat(fallbackAlpha)));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) { return ParticleSystemQuad::create(plistFile); }

ParticleSystem::~ParticleSystem() {
    if (texture) texture->release();
}

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    setRandomSeed(Clock::get().seed());
    totalParticles = std::clamp(count, 0, MAX_PARTICLES);
    particles.reserve(static_cast<size_t>(totalParticles));
    active = true;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::shared_ptr<const PlistValue> dict = PlistCache::getInstance()->get(plistFile);
    if (!dict || !dict->isDict()) {
        log("ParticleSystem: cannot load %s", plistFile.c_str());
        return false;
    }
    // The texture name is taken relative to the plist: "fx/fire.plist" gives "fx/", and a name
    // without a slash gives an empty folder.
    size_t slash = plistFile.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    return initWithDictionary(*dict, folder);
}

// Only a maxParticles that is not positive, or a failed base init, makes the load fail; a missing
// texture is just logged. Only the chosen mode's settings are read, so those of the other mode
// keep their earlier values.
bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& folder) {
    int maxParticles = d["maxParticles"].asInt(0);
    if (maxParticles <= 0) {
        log("ParticleSystem: maxParticles missing or not positive");
        return false;
    }
    if (!initWithTotalParticles(std::min(maxParticles, MAX_PARTICLES))) return false;

    duration = finite(d["duration"].asFloat(DURATION_INFINITY), DURATION_INFINITY);
    blend.src = static_cast<uint32_t>(d["blendFuncSource"].asInt(static_cast<int>(BlendFunc::ONE)));
    blend.dst = static_cast<uint32_t>(d["blendFuncDestination"].asInt(static_cast<int>(BlendFunc::ONE_MINUS_SRC_ALPHA)));
    startColor = readColor(d, "startColor", 1.0f);
    startColorVar = readColor(d, "startColorVariance", 0.0f);
    endColor = readColor(d, "finishColor", 1.0f);
    endColorVar = readColor(d, "finishColorVariance", 0.0f);
    startSize = finite(d["startParticleSize"].asFloat());
    startSizeVar = finite(d["startParticleSizeVariance"].asFloat());
    // A missing finish size becomes the sentinel -1, which makes particles keep their start size.
    endSize = finite(d["finishParticleSize"].asFloat(START_SIZE_EQUAL_TO_END_SIZE));
    endSizeVar = finite(d["finishParticleSizeVariance"].asFloat());
    // The file's sourcePositionx/y is where the designer placed the emitter, not an offset: ignored.
    posVar = Point(finite(d["sourcePositionVariancex"].asFloat()), finite(d["sourcePositionVariancey"].asFloat()));
    startSpin = finite(d["rotationStart"].asFloat());
    startSpinVar = finite(d["rotationStartVariance"].asFloat());
    endSpin = finite(d["rotationEnd"].asFloat());
    endSpinVar = finite(d["rotationEndVariance"].asFloat());
    angle = finite(d["angle"].asFloat());
    angleVar = finite(d["angleVariance"].asFloat());
    life = finite(d["particleLifespan"].asFloat());
    lifeVar = finite(d["particleLifespanVariance"].asFloat());
    mode = d["emitterType"].asInt(0) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    if (mode == Mode::GRAVITY) {
        gravity = Point(finite(d["gravityx"].asFloat()), finite(d["gravityy"].asFloat()));
        speed = finite(d["speed"].asFloat());
        speedVar = finite(d["speedVariance"].asFloat());
        radialAccel = finite(d["radialAcceleration"].asFloat());
        radialAccelVar = finite(d["radialAccelVariance"].asFloat());
        tangentialAccel = finite(d["tangentialAcceleration"].asFloat());
        tangentialAccelVar = finite(d["tangentialAccelVariance"].asFloat());
    } else {
        // Particles travel from the maximum radius to the minimum, so maxRadius is the start
        // value.
        startRadius = finite(d["maxRadius"].asFloat());
        startRadiusVar = finite(d["maxRadiusVariance"].asFloat());
        endRadius = finite(d["minRadius"].asFloat());
        endRadiusVar = finite(d["minRadiusVariance"].asFloat());
        rotatePerSecond = finite(d["rotatePerSecond"].asFloat());
        rotatePerSecondVar = finite(d["rotatePerSecondVariance"].asFloat());
    }
    // At this rate the system stays about full: 200 particles living 4 seconds need 50 per second.
    // A lifespan of zero or less gives rate 0, and update then emits nothing.
    emissionRate = life > 0.0f ? static_cast<float>(totalParticles) / life : 0.0f;

    std::string textureName = d["textureFileName"].asString();
    if (!textureName.empty()) {
        std::string path = FileUtils::isAbsolutePath(textureName) ? textureName : folder + textureName;
        TextureCache* cache = TextureCache::getInstance();
        Texture2D* tex = nullptr;
        FileUtils* fu = FileUtils::getInstance();
        // A file that exists wins, then a texture already cached under this path, and only then is
        // the embedded data decoded. The decoded image is added to the cache under the same path,
        // so the next emitter naming it can skip the decoding.
        if (fu->isFileExist(fu->fullPathForFilename(path))) tex = cache->addImage(path);
        if (!tex) tex = cache->textureForKey(path);
        if (!tex) {
            std::string data = d["textureImageData"].asString();
            if (!data.empty()) {
                Image image;
                if (EmbeddedImage::decode(data, image)) tex = cache->addImage(&image, path);
            }
        }
        if (tex) setTexture(tex);
        else log("ParticleSystem: cannot load texture %s", path.c_str());
    }
    return true;
}

// Xorshift never leaves a zero state, which would return -1 for every draw, so seed 0 is replaced
// by a nonzero constant.
void ParticleSystem::setRandomSeed(uint32_t seed) { rngState = seed ? seed : 0x9E3779B9u; }

float ParticleSystem::random11() {
    // xorshift32: the same seed gives the same stream everywhere.
    uint32_t x = rngState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rngState = x;
    // Maps the 32-bit state to the range -1 to 1, both ends included after float rounding; a state
    // near 2147483648 gives about 0.
    return static_cast<float>(x) / 2147483647.5f - 1.0f;
}

void ParticleSystem::setTexture(Texture2D* tex) {
    if (tex == texture) return;
    if (tex) tex->retain();
    if (texture) texture->release();
    texture = tex;
}

void ParticleSystem::setTotalParticles(int n) {
    totalParticles = std::clamp(n, 0, MAX_PARTICLES);
    if (static_cast<int>(particles.size()) > totalParticles) particles.resize(static_cast<size_t>(totalParticles));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Ends emission only: live particles keep ageing in update until they die.
void ParticleSystem::stopSystem() {
    active = false;
    elapsed = duration;
    emitCounter = 0.0f;
}

void ParticleSystem::resetSystem() {
    active = true;
    elapsed = 0.0f;
    emitCounter = 0.0f;
    particles.clear();
}

// The reference point for the position type: addParticle stores it as startPos, and drawPosition
// compares that with the present value. GROUPED needs none and gets the origin.
Point ParticleSystem::currentEmitterPosition() const {
    switch (positionType) {
        case PositionType::FREE: return convertToWorldSpace(Point());
        case PositionType::RELATIVE: return getPosition();
        default: return Point();
    }
}

Point ParticleSystem::drawPosition(const Particle& p) const { return drawPosition(p, currentEmitterPosition()); }

Point ParticleSystem::drawPosition(const Particle& p, const Point& emitterNow) const {
    if (positionType == PositionType::GROUPED) return p.pos;
    // Takes back the emitter's movement since birth. If it was at x 100 and is now at 130, a
    // particle at 5 is drawn at -25 in node space, which is still 105 in the world for an
    // unscaled, unrotated node.
    return p.pos - (emitterNow - p.startPos);
}

void ParticleSystem::addParticle() {
    Particle p;
    // A variance larger than the life can push the sum below zero; such a particle gets life 0 and
    // is removed by the same update that added it.
    p.timeToLive = std::max(0.0f, life + lifeVar * random11());
    if (Director::getInstance()->getSkipsDrawingWork()) {
        // Only the particle's life is kept (it decides when the system finishes); the stream advances past what
        // the particle would have drawn, so later particles live exactly as long as they would on screen.
        const int draws = kRandomDrawsPerParticle + (endSize == START_SIZE_EQUAL_TO_END_SIZE ? 0 : 1);
        // Starts at 1 because the lifespan above already took one draw, leaving 17 of 18, or 18 of
        // 19 with a separate end size. A draw added below must be counted here as well.
        for (int i = 1; i < draws; ++i) random11();
        particles.push_back(p);
        return;
    }
    p.pos = Point(sourcePosition.x + posVar.x * random11(), sourcePosition.y + posVar.y * random11());
    Color4F start(clamp01(startColor.r + startColorVar.r * random11()), clamp01(startColor.g + startColorVar.g * random11()),
                  clamp01(startColor.b + startColorVar.b * random11()), clamp01(startColor.a + startColorVar.a * random11()));
    Color4F end(clamp01(endColor.r + endColorVar.r * random11()), clamp01(endColor.g + endColorVar.g * random11()),
                clamp01(endColor.b + endColorVar.b * random11()), clamp01(endColor.a + endColorVar.a * random11()));
    p.color = start;
    // Used only as a divisor: it prevents division by zero for a particle with no life.
    float ttl = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                           (end.a - start.a) / ttl);
    float startS = std::max(0.0f, startSize + startSizeVar * random11());
    p.size = startS;
    if (endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.0f;
    } else {
        float endS = std::max(0.0f, endSize + endSizeVar * random11());
        p.deltaSize = (endS - startS) / ttl;
    }
    float startA = startSpin + startSpinVar * random11();
    float endA = endSpin + endSpinVar * random11();
    p.rotation = startA;
    p.deltaRotation = (endA - startA) / ttl;
    p.startPos = currentEmitterPosition();
    float a = radians(angle + angleVar * random11());
    if (mode == Mode::GRAVITY) {
        float s = speed + speedVar * random11();
        p.dir = Point(std::cos(a) * s, std::sin(a) * s);
        p.radialAccel = radialAccel + radialAccelVar * random11();
        p.tangentialAccel = tangentialAccel + tangentialAccelVar * random11();
    } else {
        float startR = startRadius + startRadiusVar * random11();
        // Drawn even when the sentinel below ignores it, so both modes take three draws after the
        // angle and the fixed count of 18 holds.
        float endR = endRadius + endRadiusVar * random11();
        p.radius = startR;
        p.deltaRadius = endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? 0.0f : (endR - startR) / ttl;
        p.angle = a;
        // Despite its name the field holds radians per second, as update adds it to an angle in
        // radians.
        p.degreesPerSecond = radians(rotatePerSecond + rotatePerSecondVar * random11());
    }
    particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt < 0.0f || !std::isfinite(dt)) return;
    if (active && emissionRate > 0.0f) {
        float rate = 1.0f / emissionRate;
        // No time is added while the system is full, so a long full spell does not build up into a
        // burst.
        if (static_cast<int>(particles.size()) < totalParticles) emitCounter += dt;
        // At 50 per second the interval is 0.02: a step of 0.05 adds two particles and carries
        // 0.01 over. The size test bounds the loop after a long step.
        while (static_cast<int>(particles.size()) < totalParticles && emitCounter > rate) {
            addParticle();
            emitCounter -= rate;
        }
        elapsed += dt;
        if (duration != DURATION_INFINITY && duration < elapsed) stopSystem();
    }
    const bool moved = !Director::getInstance()->getSkipsDrawingWork();
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put, because the moved particle still has to be processed.
            particles[i] = particles.back();
            particles.pop_back();
            continue;
        }
        if (!moved) {
            ++i;
            continue;
        }
        if (mode == Mode::GRAVITY) {
            Point radial;
            // At the origin there is no outward direction, and dividing by the zero length would
            // give NaN, so radial stays zero.
            if (p.pos.x != 0.0f || p.pos.y != 0.0f) {
                float len = p.pos.length();
                radial = p.pos / len;
            }
            Point tangential(-radial.y, radial.x);
            radial = radial * p.radialAccel;
            tangential = tangential * p.tangentialAccel;
            Point accel = radial + tangential + gravity;
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Recomputed from angle and radius, which overwrites the position set at birth; angle
            // 0 with radius 10 gives (-10, 0).
            p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (!active && particles.empty() && autoRemoveOnFinish && getParent()) {
        unscheduleUpdate();
        // The parent may hold the last reference, so this one keeps the object alive until the
        // block ends.
        RefPtr<ParticleSystem> keep(this);
        removeFromParentAndCleanup(true);
    }
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* p = new ParticleSystemQuad();
    if (!p->initWithFile(plistFile)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystemQuad* ParticleSystemQuad::createWithDictionary(const PlistValue& dict, const std::string& folder) {
    auto* p = new ParticleSystemQuad();
    if (!dict.isDict() || !p->initWithDictionary(dict, folder)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// No settings are read on this path: emissionRate stays 0, so nothing is emitted until the caller
// sets a rate.
ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    auto* p = new ParticleSystemQuad();
    if (!p->initWithTotalParticles(count)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

}  // namespace engine
