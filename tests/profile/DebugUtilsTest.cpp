// Score pop-ups (their timeline on the headless engine) and frame animations from the sprite-frame cache.
#include "framework/Utils/DebugUtils.h"

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/textures/Animation.h"
#include "engine/textures/AnimationCache.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/AppFixture.h"

using namespace engine;

namespace {
// Gives each test its own headless engine, since GoogleTest builds a new fixture object per test.
// The tests place textures, frames or nodes in the engine, call DebugUtils and then look at the
// resulting node state, cache entries or log lines. Time passes only through stepSeconds(), which
// makes the animation checks repeatable.
class DebugUtilsTest : public ::testing::Test {
protected:
    testsupport::HeadlessApp app;
};
}  // namespace

TEST_F(DebugUtilsTest, PopUpLabelGrowsSettlesRisesFadesAndRemovesItself) {
    // The map is 120 pixels wide and a character is 12, so it has room for the ten digits in one
    // row.
    TextureCache::getInstance()->addTexture(Texture2D::createSolid(120, 16, Color4B(255, 255, 255, 255)),
                                            "charmap_digits.png");
    Scene* scene = app.runScene();
    Node* label = DebugUtils::createPopUpLabelAtlas("120", "charmap_digits.png", 12, 16, 1.5f, Point(100, 200),
                                                    0.5f, 1.0f);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    // The pop-up starts at 0.8 of the requested scale: 0.8 * 1.5 = 1.2.
    EXPECT_FLOAT_EQ(label->getScale(), 0.8f * 1.5f);
    EXPECT_EQ(label->getPosition(), Point(100, 200));
    app.stepSeconds(0.5f + 0.4f);  // the wait, then the growth
    // The peak is 1.4 * 1.5 = 2.1. The tolerance allows for time advancing in frames, which need
    // not end exactly on a phase boundary.
    EXPECT_NEAR(label->getScale(), 1.4f * 1.5f, 0.05f);
    app.stepSeconds(0.2f);  // settles
    EXPECT_NEAR(label->getScale(), 1.5f, 0.05f);
    app.stepSeconds(0.4f);  // waits
    EXPECT_NEAR(label->getPosition().y, 200.0f, 1.0f);
    // Leaving the scene drops the parent's reference, which could destroy the label. This extra
    // reference keeps it readable for the checks and is given back at the end.
    label->retain();
    app.stepSeconds(0.35f);  // rises 40 and fades out, then leaves the board
    EXPECT_NEAR(label->getPosition().y, 240.0f, 1.0f);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(label->getParent(), nullptr);
    label->release();
}

TEST_F(DebugUtilsTest, PopUpWithAMissingCharacterMapGivesNull) {
    // Both factories report a missing resource with null, so callers must test the result before
    // adding it to a scene.
    EXPECT_EQ(DebugUtils::createPopUpLabelAtlas("1", "no_such_map.png", 12, 16, 1, Point(), 0, 1), nullptr);
    EXPECT_EQ(DebugUtils::createPopUpLabelBMFont("1", "no_such_font.fnt", 1, Point(), 0, 1), nullptr);
}

TEST_F(DebugUtilsTest, AnimationCollectsZeroPaddedFramesInOrder) {
    Texture2D* tex = Texture2D::createSolid(64, 64, Color4B(255, 0, 0, 255));
    // Frame 3 is left out on purpose, to see how a gap in the sequence is treated.
    for (int i : {1, 2, 4}) {
        char name[32];
        std::snprintf(name, sizeof name, "bomb_%02d.png", i);
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 8, 8)), name);
    }
    // Asks for bomb_01 to bomb_04: four frames, numbered from 1, with two digits. One missing
    // frame does not fail the call.
    EXPECT_TRUE(DebugUtils::loadAnimationFromPlist("bomb", 4, 0.05f, "bomb_anim", 1, 2));
    Animation* anim = AnimationCache::getInstance()->getAnimation("bomb_anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->getFrames().size(), 3u);  // bomb_03 is missing: skipped with a log line
    EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), 0.05f);
    EXPECT_TRUE(app.hasLog("DebugUtils::loadAnimationFromPlist: frame bomb_03.png missing"));
    // When no frame at all is found the result is false and nothing is cached under the name.
    EXPECT_FALSE(DebugUtils::loadAnimationFromPlist("none", 3, 0.1f, "none_anim", 0, 1));
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("none_anim"), nullptr);
}

TEST_F(DebugUtilsTest, DebugDrawingAcceptsDegenerateInput) {
    DrawNode* canvas = DrawNode::create();
    // Start and end coincide, so the line has length zero and no direction.
    DebugUtils::drawDashedLine(canvas, Point(0, 0), Point(0, 0));
    DebugUtils::drawDashedLine(canvas, Point(0, 0), Point(0, 95));
    DebugUtils::drawCircle(canvas, Point(10, 10), 5);
    // A null canvas must be tolerated.
    DebugUtils::drawDashedLine(nullptr, Point(0, 0), Point(1, 1));
    EXPECT_TRUE(DebugUtils::getLOGStream().good());
}
