/*
 * Debug and effect helpers: pop-up labels that animate and remove themselves, animations assembled
 * from cached sprite frames, simple white line and circle drawing, and a shared log file stream.
 * The two label makers differ only in the font type and the peak size they pass to runPopUp. The
 * animation loader reads frames that must already be in the sprite frame cache and stores its
 * result in the animation cache under the given name.
 */
#include "framework/Utils/DebugUtils.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/DrawNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/textures/Animation.h"
#include "engine/textures/AnimationCache.h"
#include "engine/textures/SpriteFrameCache.h"

using namespace engine;

namespace {
// Grows to peak × scale, settles at scale, waits, then rises and fades out and removes itself.
void runPopUp(Node* label, float scale, float peak, const Point& position, float delay, float duration) {
    label->setAnchorPoint(Point(0.5f, 0.5f));
    label->setPosition(position);
    // Starts at 80% of the final size. With scale 1, peak 1.4 and duration 1, the label grows from
    // 0.8 to 1.4 in 0.4 s, settles to 1 in 0.2 s, waits 0.4 s, then rises 40 units while fading
    // for 0.3 s. The whole run thus takes delay plus 1.3 times duration, not duration alone.
    label->setScale(0.8f * scale);
    label->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0.4f * duration, peak * scale),
                                      ScaleTo::create(0.2f * duration, scale), DelayTime::create(0.4f * duration),
                                      Spawn::create(MoveBy::create(0.3f * duration, Point(0, 40)),
                                                    FadeTo::create(0.3f * duration, 0)),
                                      RemoveSelf::create()));
}
}  // namespace

Node* DebugUtils::createPopUpLabelAtlas(const std::string& text, const std::string& charMap, int itemWidth,
                                        int itemHeight, float scale, const Point& position, float delay,
                                        float duration) {
    // The character map must begin with the digit 0, which is passed as its first character.
    LabelAtlas* label = LabelAtlas::create(text, charMap, itemWidth, itemHeight, '0');
    if (!label) return nullptr;
    runPopUp(label, scale, 1.4f, position, delay, duration);
    return label;
}

Node* DebugUtils::createPopUpLabelBMFont(const std::string& text, const std::string& fontFile, float scale,
                                         const Point& position, float delay, float duration) {
    LabelBMFont* label = LabelBMFont::create(text, fontFile);
    if (!label) return nullptr;
    runPopUp(label, scale, 1.2f, position, delay, duration);
    return label;
}

bool DebugUtils::loadAnimationFromPlist(const std::string& prefix, int count, float delay, const std::string& name,
                                        int start, int digits) {
    std::vector<SpriteFrame*> frames;
    for (int i = start; i < start + count; ++i) {
        char index[32];
        // The width is held between 1 and 12, so the padded number fits the buffer whatever digits
        // is. Prefix "run", start 1, count 3 and digits 2 ask for run_01.png, run_02.png and
        // run_03.png.
        std::snprintf(index, sizeof index, "%0*d", digits < 1 ? 1 : (digits > 12 ? 12 : digits), i);
        std::string frameName = prefix + "_" + index + ".png";
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        if (!frame) {
            log("DebugUtils::loadAnimationFromPlist: frame %s missing", frameName.c_str());
            // A missing frame is logged and skipped, so the animation is built from the remaining
            // frames and has fewer steps than count.
            continue;
        }
        frames.push_back(frame);
    }
    // Reached with no frames when count is zero or negative, or when every frame was missing;
    // nothing is stored in the cache then.
    if (frames.empty()) return false;
    Animation* animation = Animation::createWithSpriteFrames(frames, delay);
    if (!animation) return false;
    AnimationCache::getInstance()->addAnimation(animation, name);
    return true;
}

void DebugUtils::drawDashedLine(DrawNode* canvas, const Point& from, const Point& to) {
    if (!canvas) return;
    const Point d = to - from;
    const float length = d.length();
    // Equal end points stop here, before the division by length below.
    if (length <= 0.0f) return;
    const Point unit = d / length;
    const Color4F white(1, 1, 1, 1);
    // Each step covers a dash of 10 units and a gap of 10. A length of 45 gives dashes 0 to 10, 20
    // to 30 and 40 to 45, the last one cut at the end point by fmin.
    for (float s = 0.0f; s < length; s += 20.0f) {
        float e = std::fmin(s + 10.0f, length);
        canvas->drawLine(from + unit * s, from + unit * e, white);
    }
}

void DebugUtils::drawCircle(DrawNode* canvas, const Point& centre, float radius) {
    if (!canvas) return;
    canvas->drawCircle(centre, radius, 25, Color4F(1, 1, 1, 1));
}

std::ofstream& DebugUtils::getLOGStream() {
    // In the writable directory (the data directory on the desktop), never the working directory.
    static std::ofstream stream = [] {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The directory is created before the open, since a file stream does not create missing
        // directories. The initialiser runs once, on the first call, and append mode keeps what
        // earlier runs wrote.
        files->createDirectory(files->getWritablePath());
        return std::ofstream(files->getWritablePath() + "log.txt", std::ios::out | std::ios::app);
    }();
    // If the open failed, the stream is still returned in its failed state, and writes to it have
    // no effect.
    return stream;
}
