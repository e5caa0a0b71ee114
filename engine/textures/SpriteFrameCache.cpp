/*
 * Fills a name-to-frame map from sprite-sheet plists and manages the frames' reference counts. The
 * loading overloads obtain a parsed tree and a texture, then meet in addFrames, which decodes
 * entries with readFrame and stores them through setFrame. Two maps work together: `frames` owns
 * one reference per name, while `sheets` remembers which name and frame pairs a plist added, so
 * that it can be unloaded later. Removal takes an entry out of the map before releasing its frame.
 */
#include "engine/textures/SpriteFrameCache.h"

#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Log.h"
#include "engine/textures/PlistCache.h"
#include "engine/textures/PlistParser.h"
#include "engine/textures/PlistValue.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// Keeps the slash so that a file name can be appended directly: "ui/icons.plist" gives "ui/", and
// a bare "icons.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Common form into which the sheet formats are decoded: rectangle in the texture, offset, source
// size and rotation. The defaults count, since formats 0 and 1 never set `rotated` to true.
struct FrameData {
    float x = 0, y = 0, w = 0, h = 0;
    float offX = 0, offY = 0;
    float srcW = 0, srcH = 0;
    bool rotated = false;
};

// Reads one frame entry of the given sheet format; false when the entry is unusable.
bool readFrame(const PlistValue& f, int format, FrameData& d) {
    // Needed because lookups on a non-dictionary give null values, which format 0 would read as a
    // valid frame of zero size.
    if (!f.isDict()) return false;
    switch (format) {
        case 0:
            // Format 0 keeps separate numbers instead of brace strings. Missing ones read as 0,
            // except the original size, which falls back to the frame's own width and height.
            d.x = f["x"].asFloat();
            d.y = f["y"].asFloat();
            d.w = f["width"].asFloat();
            d.h = f["height"].asFloat();
            d.offX = f["offsetX"].asFloat();
            d.offY = f["offsetY"].asFloat();
            d.srcW = f["originalWidth"].asFloat(d.w);
            d.srcH = f["originalHeight"].asFloat(d.h);
            break;
        case 1:
        case 2:
            // A missing "frame" reads as an empty string, so parseRect fails and the entry is
            // rejected.
            if (!PlistParser::parseRect(f["frame"].asString(), d.x, d.y, d.w, d.h)) return false;
            // The result is ignored on purpose: parsePoint writes 0 for missing numbers, which is
            // the right default for an offset.
            PlistParser::parsePoint(f["offset"].asString(), d.offX, d.offY);
            d.rotated = format == 2 && f["rotated"].asBool();
            // A failed parsePoint has already overwritten srcW and srcH, so both are set again,
            // here to the frame size.
            if (!PlistParser::parsePoint(f["sourceSize"].asString(), d.srcW, d.srcH)) {
                d.srcW = d.w;
                d.srcH = d.h;
            }
            break;
        case 3: {
            if (!PlistParser::parseRect(f["textureRect"].asString(), d.x, d.y, d.w, d.h)) return false;
            // Goes through temporaries because a failed parsePoint writes zeros, which would wipe
            // the size just read from "textureRect". When "spriteSize" is complete it replaces
            // that size.
            float sw = 0, sh = 0;
            if (PlistParser::parsePoint(f["spriteSize"].asString(), sw, sh)) {
                d.w = sw;
                d.h = sh;
            }
            PlistParser::parsePoint(f["spriteOffset"].asString(), d.offX, d.offY);
            d.rotated = f["textureRotated"].asBool();
            if (!PlistParser::parsePoint(f["spriteSourceSize"].asString(), d.srcW, d.srcH)) {
                d.srcW = d.w;
                d.srcH = d.h;
            }
            break;
        }
        default:
            return false;
    }
    // Negative positions or sizes make the entry unusable; zero is accepted.
    return d.w >= 0 && d.h >= 0 && d.x >= 0 && d.y >= 0;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Never destroyed: frames may outlive other statics at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

// Finds the texture by itself: first "textureFileName", then "realTextureFileName", then a name
// derived from the plist's. No frame is touched unless both plist and texture load.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::shared_ptr<const PlistValue> parsed = PlistCache::getInstance()->get(plist);
    if (!parsed) {
        log("SpriteFrameCache: cannot load sprite sheet %s", plist.c_str());
        return false;
    }
    // `parsed` must stay in scope while root and meta are used: it keeps the tree alive even if
    // PlistCache drops its entry.
    const PlistValue& root = *parsed;
    const PlistValue& meta = root["metadata"];
    std::string textureName = meta["textureFileName"].asString();
    if (textureName.empty()) textureName = meta["realTextureFileName"].asString();
    if (textureName.empty()) {
        // Without metadata the texture has the plist's name with a ".png" ending.
        size_t dot = plist.find_last_of('.');
        // "ui/icons.plist" becomes "ui/icons.png". The folder is already part of the path, so
        // folderOf is needed only for names from metadata.
        textureName = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    } else {
        textureName = folderOf(plist) + textureName;
    }
    Texture2D* tex = TextureCache::getInstance()->addImage(textureName);
    if (!tex) {
        log("SpriteFrameCache: cannot load texture %s of sprite sheet %s", textureName.c_str(), plist.c_str());
        return false;
    }
    return addFrames(root, tex, plist);
}

// The given texture is used whatever the sheet's metadata names.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* tex) {
    if (!tex) {
        log("SpriteFrameCache: no texture for sprite sheet %s", plist.c_str());
        return false;
    }
    std::shared_ptr<const PlistValue> root = PlistCache::getInstance()->get(plist);
    if (!root) {
        log("SpriteFrameCache: cannot load sprite sheet %s", plist.c_str());
        return false;
    }
    return addFrames(*root, tex, plist);
}

// textureFile is passed on as given, not taken relative to the plist's folder.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* tex = TextureCache::getInstance()->addImage(textureFile);
    if (!tex) {
        log("SpriteFrameCache: cannot load texture %s of sprite sheet %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, tex);
}

// plistForLog is more than a log label: addFrames uses it as the key in `sheets`, so
// removeSpriteFramesFromFile finds these frames under the same string.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& root, Texture2D* tex,
                                                     const std::string& plistForLog) {
    if (!tex) return false;
    return addFrames(root, tex, plistForLog);
}

// Both checks come before `sheets` is touched, so a rejected sheet leaves an earlier record as it
// was. Unusable entries are logged and skipped, and the result is still true.
bool SpriteFrameCache::addFrames(const PlistValue& root, Texture2D* tex, const std::string& plist) {
    const PlistValue& framesDict = root["frames"];
    if (!framesDict.isDict()) {
        log("SpriteFrameCache: sprite sheet %s has no frames", plist.c_str());
        return false;
    }
    // A sheet without a format is read as format 2; a format stored as text, such as "3", works
    // too.
    int format = root["metadata"]["format"].asInt(2);
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: unsupported sprite sheet format %d in %s", format, plist.c_str());
        return false;
    }
    // Loading a sheet again replaces its frames, so its record starts afresh instead of growing with every load.
    auto& names = sheets[plist];
    names.clear();
    for (const auto& [name, entry] : framesDict.asDict()) {
        FrameData d;
        if (!readFrame(entry, format, d)) {
            log("SpriteFrameCache: bad frame %s in %s", name.c_str(), plist.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(tex, Rect(d.x, d.y, d.w, d.h), d.rotated,
                                                            Point(d.offX, d.offY), Size(d.srcW, d.srcH));
        if (!frame) continue;
        setFrame(name, frame);
        // The recorded pointer carries no reference; it serves only for comparison in
        // removeSpriteFramesFromFile.
        names.emplace_back(name, frame);
        // Aliases share the frame object, but setFrame retains it once per name: a frame with two
        // aliases holds three references from this cache, so the names can be removed
        // independently.
        if (format == 3 && entry["aliases"].isArray()) {
            for (const PlistValue& alias : entry["aliases"].asArray()) {
                std::string a = alias.asString();
                if (a.empty()) continue;
                setFrame(a, frame);
                names.emplace_back(a, frame);
            }
        }
    }
    return true;
}

// Retains before releasing the old entry. When the same frame is set again under its name, the
// reverse order could destroy it in between.
void SpriteFrameCache::setFrame(const std::string& name, SpriteFrame* frame) {
    frame->retain();
    auto it = frames.find(name);
    if (it != frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames.emplace(name, frame);
    }
}

// The returned frame is borrowed; a caller that keeps it beyond its removal from the cache must
// retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = frames.find(name);
    if (it == frames.end()) {
        log("SpriteFrameCache: Frame '%s' not found", name.c_str());
        return nullptr;
    }
    return it->second;
}

// Frames added this way are not recorded in `sheets`, so unloading a plist does not remove them.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    setFrame(name, frame);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames.find(name);
    if (it == frames.end()) return;
    SpriteFrame* f = it->second;
    frames.erase(it);
    f->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = sheets.find(plist);
    if (sheet == sheets.end()) return;
    // The list is moved out first because erasing the sheet destroys the element it lives in.
    auto names = std::move(sheet->second);
    sheets.erase(sheet);
    for (const auto& [name, frame] : names) {
        auto it = frames.find(name);
        // The pointer comparison protects later replacements: if sheets A and B both define "coin"
        // and B was loaded last, removing A leaves B's frame in place. Names already removed are
        // skipped.
        if (it != frames.end() && it->second == frame) removeSpriteFrameByName(name);
    }
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    for (auto it = frames.begin(); it != frames.end();) {
        if (it->second->getTexture() == texture) {
            // The pointer is saved because erase invalidates the iterator, and erase supplies the
            // next position.
            SpriteFrame* f = it->second;
            it = frames.erase(it);
            f->release();
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames.begin(); it != frames.end();) {
        // A count of 1 means that the reference held by this entry is the last one.
        if (it->second->getReferenceCount() == 1) {
            SpriteFrame* f = it->second;
            it = frames.erase(it);
            f->release();
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Releases run on a detached map, so the cache is already empty when frames are destroyed. The
    // clear makes that certain, as a moved-from map has no guaranteed content.
    auto old = std::move(frames);
    frames.clear();
    sheets.clear();
    for (auto& [name, f] : old) f->release();
}

}  // namespace engine
