/*
 * Reads skeleton XML into armature setups and animation timelines. The entry point checks the
 * document and its root element, settles one frame rate for the whole file, then hands each
 * armature and animation element to its own helper, which appends a finished object to the result.
 * Numbers pass through small attribute readers that substitute a default for missing or unusable
 * values, so a bad attribute doesn't reject the file. Elements without a usable name are logged
 * and skipped, or dropped silently in the case of timelines, while their siblings are still read.
 */
#include "engine/armature/SkeletonParser.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/armature/AnimationData.h"
#include "engine/armature/ArmatureData.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// The fallback covers a missing attribute, text that isn't a number, and infinities or NaN, so
// callers get a finite value as long as their fallback is finite.
float attrFloat(const tinyxml2::XMLElement* e, const char* name, float fallback) {
    float v = fallback;
    if (e->QueryFloatAttribute(name, &v) != tinyxml2::XML_SUCCESS || !std::isfinite(v)) return fallback;
    return v;
}

// Reads through float, so "2.6" is accepted and rounds to 3. Clamping before the conversion keeps
// the result within int, and it limits z and display indices to plus or minus MAX_FRAMES as well
// as durations.
int attrInt(const tinyxml2::XMLElement* e, const char* name, int fallback) {
    float v = attrFloat(e, name, static_cast<float>(fallback));
    v = std::clamp(v, static_cast<float>(-SkeletonParser::MAX_FRAMES), static_cast<float>(SkeletonParser::MAX_FRAMES));
    return static_cast<int>(std::lround(v));
}

// A missing attribute and an empty one both come back as an empty string, which callers treat as
// having no name.
std::string attrString(const tinyxml2::XMLElement* e, const char* name) {
    const char* v = e->Attribute(name);
    return v ? v : "";
}

void parseArmature(const tinyxml2::XMLElement* a, SkeletonParser::Result& out, const std::string& file) {
    std::string name = attrString(a, "name");
    if (name.empty()) {
        log("Armature: armature without a name in %s", file.c_str());
        return;
    }
    RefPtr<ArmatureData> data(ArmatureData::create(name));
    int order = 0;
    // The counter also advances past skipped bones, so default z follows the position in the XML:
    // if the second of three is skipped, the third still gets 2.
    for (const tinyxml2::XMLElement* b = a->FirstChildElement("b"); b; b = b->NextSiblingElement("b"), ++order) {
        ArmatureData::Bone bone;
        bone.name = attrString(b, "name");
        if (bone.name.empty() || data->getBone(bone.name)) {
            log("Armature: bone without a unique name in armature %s of %s", name.c_str(), file.c_str());
            continue;
        }
        bone.parent = attrString(b, "parent");
        // Only bones already stored are found here, so a parent must be listed before its
        // children. A bone naming itself or a later bone is attached to the armature instead,
        // which also rules out parent cycles.
        if (!bone.parent.empty() && !data->getBone(bone.parent)) {
            log("Armature: bone %s names unknown parent %s in %s", bone.name.c_str(), bone.parent.c_str(),
                file.c_str());
            bone.parent.clear();
        }
        bone.x = attrFloat(b, "x", 0.0f);
        bone.y = attrFloat(b, "y", 0.0f);
        bone.z = attrInt(b, "z", order);
        bone.rotation = attrFloat(b, "r", 0.0f);
        bone.scaleX = attrFloat(b, "cX", 1.0f);
        bone.scaleY = attrFloat(b, "cY", 1.0f);
        for (const tinyxml2::XMLElement* d = b->FirstChildElement("d"); d; d = d->NextSiblingElement("d")) {
            ArmatureData::Display disp;
            disp.frameName = attrString(d, "name");
            disp.x = attrFloat(d, "x", 0.0f);
            disp.y = attrFloat(d, "y", 0.0f);
            disp.anchorX = attrFloat(d, "pX", 0.5f);
            disp.anchorY = attrFloat(d, "pY", 0.5f);
            bone.displays.push_back(disp);
        }
        data->getBones().push_back(std::move(bone));
    }
    out.armatures.push_back(data);
}

void parseAnimation(const tinyxml2::XMLElement* a, float frameRate, SkeletonParser::Result& out,
                    const std::string& file) {
    std::string name = attrString(a, "name");
    if (name.empty()) {
        log("Armature: animation without a name in %s", file.c_str());
        return;
    }
    RefPtr<AnimationData> data(AnimationData::create(name, frameRate));
    for (const tinyxml2::XMLElement* m = a->FirstChildElement("mov"); m; m = m->NextSiblingElement("mov")) {
        AnimationData::Movement mov;
        mov.name = attrString(m, "name");
        // The first movement of a given name wins; later ones are skipped whole.
        if (mov.name.empty() || data->getMovement(mov.name)) {
            log("Armature: movement without a unique name in animation %s of %s", name.c_str(), file.c_str());
            continue;
        }
        int longest = 0;
        for (const tinyxml2::XMLElement* b = m->FirstChildElement("b"); b; b = b->NextSiblingElement("b")) {
            AnimationData::BoneTimeline tl;
            tl.boneName = attrString(b, "name");
            // Running sum of key durations: keys lasting 5, 10 and 1 start at 0, 5 and 15 and
            // leave 16 as the length of the timeline.
            int start = 0;
            for (const tinyxml2::XMLElement* f = b->FirstChildElement("f"); f; f = f->NextSiblingElement("f")) {
                AnimationData::Frame fr;
                fr.startFrame = start;
                fr.duration = std::max(1, attrInt(f, "dr", 1));
                fr.x = attrFloat(f, "x", 0.0f);
                fr.y = attrFloat(f, "y", 0.0f);
                fr.rotation = attrFloat(f, "r", 0.0f);
                fr.scaleX = attrFloat(f, "cX", 1.0f);
                fr.scaleY = attrFloat(f, "cY", 1.0f);
                fr.opacity = std::clamp(attrFloat(f, "a", 255.0f), 0.0f, 255.0f);
                fr.displayIndex = attrInt(f, "dI", 0);
                // Capping at each step keeps the sum from overflowing, however many keys a bone
                // lists.
                start = std::min(start + fr.duration, SkeletonParser::MAX_FRAMES);
                tl.frames.push_back(fr);
            }
            // Measured before the timeline is moved away and before the name check, so an unnamed
            // timeline still counts towards the movement's length. A repeated bone name replaces
            // the earlier timeline.
            longest = std::max(longest, start);
            if (!tl.boneName.empty() && !tl.frames.empty()) mov.bones[tl.boneName] = std::move(tl);
        }
        // Without "dr" the longest timeline sets the length, and a movement without keys lasts 1
        // frame. This must come before durationTween, which defaults to the value computed here.
        mov.duration = std::max(1, attrInt(m, "dr", std::max(1, longest)));
        mov.durationTo = std::max(0, attrInt(m, "to", 0));
        mov.durationTween = std::max(1, attrInt(m, "tw", mov.duration));
        mov.loop = attrInt(m, "lp", 0) != 0;
        mov.scale = attrFloat(m, "sc", 1.0f);
        // Zero and negative speeds become 1, so a stored movement scale is always positive.
        if (mov.scale <= 0.0f) mov.scale = 1.0f;
        data->getMovements().push_back(std::move(mov));
    }
    out.animations.push_back(data);
}

}  // namespace

bool SkeletonParser::parse(const char* data, size_t length, Result& out, const std::string& file) {
    // Cleared first, so a failed parse leaves an empty result rather than the contents of an
    // earlier call.
    out = Result();
    if (!data || length == 0) {
        log("Armature: empty skeleton file %s", file.c_str());
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(data, length) != tinyxml2::XML_SUCCESS) {
        log("Armature: XML error %d in skeleton file %s", static_cast<int>(doc.ErrorID()), file.c_str());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "skeleton") != 0) {
        log("Armature: %s is not a skeleton file", file.c_str());
        return false;
    }
    float frameRate = attrFloat(root, "frameRate", 60.0f);
    // Out-of-range rates are replaced, not clamped: 2000 becomes 60, not 1000. The rate stays
    // above zero because the frame interval is its reciprocal.
    if (frameRate <= 0.0f || frameRate > 1000.0f) frameRate = 60.0f;
    // Both sections are optional; a skeleton root with neither still succeeds, with empty lists.
    if (const tinyxml2::XMLElement* arms = root->FirstChildElement("armatures")) {
        for (const tinyxml2::XMLElement* a = arms->FirstChildElement("armature"); a;
             a = a->NextSiblingElement("armature")) {
            parseArmature(a, out, file);
        }
    }
    if (const tinyxml2::XMLElement* anims = root->FirstChildElement("animations")) {
        for (const tinyxml2::XMLElement* a = anims->FirstChildElement("animation"); a;
             a = a->NextSiblingElement("animation")) {
            parseAnimation(a, frameRate, out, file);
        }
    }
    return true;
}

}  // namespace engine
