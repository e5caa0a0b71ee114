/*
 * Turns a bubble kind into something visible. The kind is mapped to a frame name, the name to a
 * sprite from the loaded sheets or from a file, and a sprite left without a texture can get a
 * drawn circle instead. A null name is valid input: it gives an empty sprite in makeSprite() and
 * leaves the sprite alone in setFrame(). File checks share one cache, so the first answer for a
 * name holds for the rest of the process.
 */
#include "Classes/Board/PopPicture.h"

#include <map>
#include <string>

#include "Classes/Board/BoardAssets.h"
#include "Classes/Board/BoardPet.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace {

const char* const kPictureTable[10] = {BoardAssets::POP_OVERLAY, "pop_1.png", "pop_2.png", "pop_3.png", "pop_4.png",
                                       "pop_5.png", "pop_6.png", "pop_7.png", "pop_8.png", "pop_egg.png"};

// Whether a picture file exists, asked once per name (missing pictures would otherwise log for every bubble).
bool fileExists(const std::string& name) {
    // Misses are kept as well as hits, so a file that appears after the first question still
    // counts as missing. The map has no lock, so calls must come from one thread at a time.
    static std::map<std::string, bool> known;
    auto it = known.find(name);
    if (it != known.end()) return it->second;
    auto* fu = engine::FileUtils::getInstance();
    bool exists = fu->isFileExist(fu->fullPathForFilename(name));
    known[name] = exists;
    return exists;
}

// Kinds without an entry, such as the bombs, share the default grey.
engine::Color4F colourOfKind(Pop_type t) {
    switch (t) {
        case 1: return {0.90f, 0.20f, 0.20f, 1};
        case 2: return {0.20f, 0.50f, 0.95f, 1};
        case 3: return {0.25f, 0.80f, 0.25f, 1};
        case 4: return {0.95f, 0.85f, 0.15f, 1};
        case 5: return {0.65f, 0.30f, 0.85f, 1};
        case 6: return {0.95f, 0.55f, 0.10f, 1};
        case 7: return {0.20f, 0.85f, 0.85f, 1};
        case 8: return {0.95f, 0.45f, 0.70f, 1};
        case POP_EGG: return {0.95f, 0.95f, 0.85f, 1};
        case POP_GOLD: return {1.0f, 0.80f, 0.0f, 1};
        default: return {0.35f, 0.35f, 0.35f, 1};
    }
}

}  // namespace

const char* PopPicture::pictureTable(Pop_type t) {
    return t >= 0 && t <= 9 ? kPictureTable[t] : nullptr;
}

// A letter bubble takes the picture of its reported colour: reported = 3 gives pop_3.png. Bombs
// and the clear-all bubble have a frame only while the pet type is PET_NONE, otherwise null. Kinds
// 10 and 11 reach the default branch, fall outside the table and give null as well.
const char* PopPicture::frameNameForKind(Pop_type t, Pop_type reported, int petType) {
    switch (t) {
        case POP_MAGIC: return "magicpop.png";
        case POP_POWER: return "powerpop.png";
        case POP_THUNDER: return "thunderpop.png";
        case POP_GOLD: return "coin.png";
        case POP_SPELL: return pictureTable(reported);
        case 19:
        case 20: return nullptr;
        case POP_BOMB:
        case POP_BOMB_SMALL:
        case POP_BOMB_LARGE:
        case POP_CLEAR_ALL: return petType == BoardPet::PET_NONE ? "bomb.png" : nullptr;
        default: return pictureTable(t);
    }
}

engine::Sprite* PopPicture::makeSprite(const char* name) {
    engine::Sprite* sprite = nullptr;
    if (name) {
        // Paths name files; bare names are frames of the loaded sheets.
        bool isFile = std::string(name).find('/') != std::string::npos;
        if (!isFile) {
            if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
                sprite = engine::Sprite::createWithSpriteFrame(frame);
        }
        // Also reached by a bare name that no loaded sheet contains, so a single picture file can
        // stand in for a missing frame.
        if (!sprite && fileExists(name)) sprite = engine::Sprite::create(name);
    }
    // A null name, a missing file and a failed load all end here. PopSpell::show() uses the result
    // without a check and relies on this.
    if (!sprite) sprite = engine::Sprite::create();
    return sprite;
}

engine::Sprite* PopPicture::makeOverlay() {
    return makeSprite(fileExists(BoardAssets::POP_OVERLAY) ? BoardAssets::POP_OVERLAY : nullptr);
}

void PopPicture::setFrame(engine::Sprite* sprite, const char* name) {
    if (!sprite || !name) return;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        // The new frame may have another size. Restoring the old one keeps children placed by the
        // content size, such as the letter of a PopSpell, in the middle of the sprite.
        engine::Size keep = sprite->getContentSize();
        sprite->setSpriteFrame(frame);
        sprite->setContentSize(keep);
    }
}

void PopPicture::resetOverlay(engine::Sprite* overlay) {
    if (!overlay || !fileExists(BoardAssets::POP_OVERLAY)) return;
    engine::Texture2D* tex = engine::TextureCache::getInstance()->addImage(BoardAssets::POP_OVERLAY);
    if (!tex) return;
    // Texture and rectangle have to change together: the rectangle may still describe a piece of a
    // sheet and would cut the wrong part out of the overlay.
    overlay->setTexture(tex);
    engine::Size s = tex->getContentSize();
    overlay->setTextureRect(engine::Rect(0, 0, s.width, s.height));
}

// May be called again after each change of picture or kind: a sprite with a texture loses its
// circle, one without gets a circle or has it redrawn in the new colour. The circle is found again
// by FALLBACK_TAG, so nobody has to keep a pointer to it.
void PopPicture::drawFallback(engine::Sprite* sprite, Pop_type reported) {
    if (!sprite) return;
    engine::Node* old = sprite->getChildByTag(FALLBACK_TAG);
    if (sprite->getTexture()) {
        if (old) sprite->removeChild(old);
        return;
    }
    auto* circle = dynamic_cast<engine::DrawNode*>(old);
    if (!circle) {
        circle = engine::DrawNode::create();
        sprite->addChild(circle, -1, FALLBACK_TAG);
    }
    // Drawing adds to what the node already holds, so a reused circle must be emptied before it
    // takes another colour.
    circle->clear();
    engine::Point centre(25, 25);
    circle->drawCircle(centre, 24, 24, colourOfKind(reported), true);
    if (reported == POP_GOLD) circle->drawCircle(centre, 14, 16, engine::Color4F(0.8f, 0.55f, 0, 1), false, 3);
}

void PopPicture::addDropSparkle(engine::Sprite* sprite) {
    if (!sprite) return;
    engine::ParticleSystemQuad* sun = engine::ParticleSystemQuad::createWithTotalParticles(30);
    if (!sun) return;
    const char* texture = "Particle/be.png";
    if (fileExists(texture)) sun->setTexture(engine::TextureCache::getInstance()->addImage(texture));
    sun->setDuration(engine::ParticleSystem::DURATION_INFINITY);
    // 30 / 0.6 gives 50 particles a second; with a life of about 0.6 s that keeps roughly the
    // whole pool of 30 in use.
    sun->setEmissionRate(30.0f / 0.6f);
    sun->setLife(0.6f);
    sun->setLifeVar(0.2f);
    sun->setAngle(90);
    // A variance of 360 around the base angle sends the particles in every direction.
    sun->setAngleVar(360);
    sun->setSpeed(20);
    sun->setSpeedVar(5);
    sun->setStartColor(engine::Color4F(250 / 255.0f, 250 / 255.0f, 250 / 255.0f, 1));
    sun->setEndColor(engine::Color4F(250 / 255.0f, 250 / 255.0f, 250 / 255.0f, 1));
    sun->setScale(1.5f);
    engine::Size s = sprite->getContentSize();
    sun->setPosition(engine::Point(s.width / 2, s.height / 2));
    // The sprite owns the sun from here on. Emission has no end of its own, so it goes on until
    // the sun is stopped or removed, for instance along with the sprite.
    sprite->addChild(sun, 1);
}
