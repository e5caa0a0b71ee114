/*
 * These tests take a skeletal animation from its data files to moving bones and movement events.
 * The fixture writes a small sheet image, its frame list and a skeleton, registers the three with
 * the data manager, and empties the shared caches again afterwards. Tests create the armature by
 * name, play one of its two movements and advance it by hand in steps of 1/24 s, so that one step
 * is one animation frame at normal speed. Recorder turns the movement events into strings that can
 * be compared.
 */
#include <png.h>

#include <memory>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine_media/MediaFixtures.h"

using namespace media_test;
using engine::Armature;
using engine::MovementEventType;

namespace {

// The three regions fill the width of the 32 x 16 image written in SetUp: body covers x 0 to 16,
// head 16 to 24, head_blink 24 to 32. The frame names must match the display names in kSkeleton,
// which is how bones find their pictures.
const char* const kSheet = R"(<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>body.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
    <key>head.png</key><dict><key>frame</key><string>{{16,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
    <key>head_blink.png</key><dict><key>frame</key><string>{{24,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)";

// 24 frames per second: "still" loops over 4 frames, "up" plays 12 frames once.
const char* const kSkeleton = R"(<?xml version="1.0" encoding="UTF-8"?>
<skeleton name="TestBear" frameRate="24">
  <armatures>
    <armature name="TestBear">
      <b name="Body" x="0" y="0" z="0"><d name="body.png"/></b>
      <b name="Head" parent="Body" x="0" y="20" z="1"><d name="head.png"/><d name="head_blink.png"/></b>
    </armature>
  </armatures>
  <animations>
    <animation name="TestBear">
      <mov name="still" dr="4" to="0" lp="1">
        <b name="Head"><f dr="2" y="0" dI="0"/><f dr="2" y="4" dI="1"/></b>
      </mov>
      <mov name="up" dr="12" to="0" lp="0">
        <b name="Body"><f dr="12" x="0" y="0" r="0"/><f dr="1" x="24" y="12" r="90"/></b>
      </mov>
    </animation>
  </animations>
</skeleton>)";

// Deriving from SignalReceiver ties the connection to the recorder's lifetime: when it is
// destroyed, the animation drops it without an explicit disconnect.
struct Recorder : engine::SignalReceiver {
    std::vector<std::string> events;
    void onEvent(Armature*, MovementEventType type, const std::string& id) {
        // Anything that is neither START nor COMPLETE is logged as "loop".
        const char* t = type == MovementEventType::START ? "start" : type == MovementEventType::COMPLETE ? "complete" : "loop";
        events.push_back(std::string(t) + " " + id);
    }
};

class ArmatureTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // Four bytes for each of the 32 x 16 pixels. All three files must exist before they are
        // registered below.
        write("Armature/TestBear.png", encodePng(32, 16, PNG_COLOR_TYPE_RGBA, Bytes(32 * 16 * 4, 200)));
        write("Armature/TestBear.plist", std::string(kSheet));
        write("Armature/TestBear.xml", std::string(kSkeleton));
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            path("Armature/TestBear.png"), path("Armature/TestBear.plist"), path("Armature/TestBear.xml")));
    }
    void TearDown() override {
        // Armatures still waiting in the pool go first, while the data, frames and textures they
        // were built from are still there. The caches are shared between tests, so whatever stays
        // in them would reach the next one.
        engine::AutoreleasePool::getInstance().drain();
        engine::ArmatureDataManager::getInstance()->purge();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
    // Calls update() directly, with no scene or director involved. The step matches the skeleton's
    // frameRate of 24, so frames can be counted as whole numbers.
    static void step(Armature* a, int frames) {
        for (int i = 0; i < frames; ++i) a->update(1.0f / 24.0f);
    }
};

TEST_F(ArmatureTest, CreatesByNameWithBonesAndMovementData) {
    EXPECT_EQ(Armature::create("Nobody"), nullptr);
    EXPECT_TRUE(loggedContaining("Nobody"));

    Armature* a = Armature::create("TestBear");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->getBones().size(), 2u);
    engine::Bone* head = a->getBone("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getParentBone(), a->getBone("Body"));
    // A child bone is also a child node of its parent bone, so both lookups must lead to Body.
    EXPECT_EQ(head->getParent(), a->getBone("Body"));
    EXPECT_NE(head->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(a->getBone("Tail"), nullptr);

    engine::ArmatureAnimation* anim = a->getAnimation();
    EXPECT_EQ(anim->getMovementCount(), 2);
    ASSERT_NE(anim->getMovement("up"), nullptr);
    EXPECT_EQ(anim->getMovement("up")->duration, 12);
    EXPECT_FLOAT_EQ(anim->getAnimationInterval(), 1.0f / 24.0f);
    // 12 frames at 24 per second last 0.5 s.
    EXPECT_FLOAT_EQ(anim->getMovementDuration("up"), 0.5f);

    // Registering the same files again is a no-op.
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        path("Armature/TestBear.png"), path("Armature/TestBear.plist"), path("Armature/TestBear.xml")));
}

TEST_F(ArmatureTest, PlaysAndTweensLinearlyBetweenKeyframes) {
    Armature* a = Armature::create("TestBear");
    ASSERT_NE(a, nullptr);
    a->getAnimation()->play("up");
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "up");
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    step(a, 6);  // half way from (0, 0, 0 deg) to (24, 12, 90 deg)
    engine::Bone* body = a->getBone("Body");
    EXPECT_NEAR(body->getPositionX(), 12.0f, 1e-3);
    EXPECT_NEAR(body->getPositionY(), 6.0f, 1e-3);
    EXPECT_NEAR(body->getRotation(), 45.0f, 1e-3);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 6);

    // At double speed each step covers two frames, so three steps go from frame 6 to frame 12, the
    // last keyframe.
    a->getAnimation()->setSpeedScale(2.0f);
    step(a, 3);  // 6 more frames: the end, held
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_TRUE(a->getAnimation()->isComplete());
    EXPECT_NEAR(body->getPositionX(), 24.0f, 1e-3);

    // Code scaling a bone combines with the pose instead of being overwritten.
    body->setScale(0.5f);
    a->getAnimation()->play("still");
    step(a, 1);
    // The "still" movement has keyframes for Head only, yet the scale set on Body must outlast the
    // change of movement.
    EXPECT_FLOAT_EQ(body->getScaleX(), 0.5f);
}

TEST_F(ArmatureTest, MovementEventsArriveInOrder) {
    Armature* a = Armature::create("TestBear");
    ASSERT_NE(a, nullptr);
    Recorder rec;
    a->getAnimation()->connectMovementEvent(&rec, &Recorder::onEvent);
    a->getAnimation()->play("still");
    step(a, 9);  // 4-frame loop: ends after frames 4 and 8
    // The last argument, 0, means play once. Switching while "still" is looping adds no closing
    // event for it: "start up" follows the second loop directly.
    a->getAnimation()->play("up", -1, -1, 0);
    step(a, 13);
    std::vector<std::string> expected = {"start still", "loop still", "loop still", "start up", "complete up"};
    EXPECT_EQ(rec.events, expected);

    // A looping play of a once-movement and a once play of a looping one follow the loop argument.
    rec.events.clear();
    a->getAnimation()->play("still", -1, -1, 0);
    // "still" is marked as looping in its data, but with a loop argument of 0 it ends after its 4
    // frames. Five steps go one past that end and would show a stray second event.
    step(a, 5);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start still", "complete still"}));
}

// Without drawing the bones keep their setup pose, and every movement event comes on the same frame as when drawn.
TEST_F(ArmatureTest, SkippingDrawingWorkKeepsEveryEventOnItsFrameAndLeavesThePose) {
    // Runs the same script with and without drawing work and returns the events with their frames,
    // plus Body's final x.
    auto run = [](bool skip) {
        engine::Director::getInstance()->setSkipsDrawingWork(skip);
        Armature* a = Armature::create("TestBear");
        Recorder rec;
        a->getAnimation()->connectMovementEvent(&rec, &Recorder::onEvent);
        std::vector<std::string> timeline;
        a->getAnimation()->play("still");
        for (int frame = 0; frame < 40; ++frame) {
            // The 3 frames of transition and the 12 of "up" are 15 in all, so "up" ends by itself
            // before frame 30 starts the next movement.
            if (frame == 9) a->getAnimation()->play("up", 3, -1, 0);  // a transition of 3 frames, then once
            if (frame == 30) a->getAnimation()->play("still", 2);
            a->update(1.0f / 24.0f);
            // The frame number in front of each event makes a shift of a single frame show up as a
            // difference between the two runs.
            for (const std::string& e : rec.events) timeline.push_back(std::to_string(frame) + " " + e);
            rec.events.clear();
        }
        const float bodyX = a->getBone("Body")->getPositionX();
        // The flag belongs to the shared director, so it is put back before returning, or later
        // tests would run without poses.
        engine::Director::getInstance()->setSkipsDrawingWork(false);
        return std::make_pair(timeline, bodyX);
    };
    const auto drawn = run(false);
    const auto skipped = run(true);
    EXPECT_EQ(skipped.first, drawn.first);
    // Two empty timelines would be equal as well, so this makes sure that there was something to
    // compare.
    EXPECT_GE(drawn.first.size(), 5u);
    // 0 is Body's x in the setup pose, which "up" would have moved towards 24.
    EXPECT_FLOAT_EQ(skipped.second, 0.0f) << "no pose applied";
}

TEST_F(ArmatureTest, HiddenBoneStaysHiddenThroughDisplayChanges) {
    Armature* a = Armature::create("TestBear");
    ASSERT_NE(a, nullptr);
    engine::Bone* head = a->getBone("Head");
    // Index -1 selects no display at all. The choice comes from code, so a keyframe that changes
    // the display must not bring the picture back.
    head->changeDisplayByIndex(-1, true);
    EXPECT_EQ(head->getDisplayRenderNode(), nullptr);
    a->getAnimation()->play("still");
    step(a, 3);  // the keyframe at frame 2 switches to display 1
    EXPECT_EQ(head->getDisplayRenderNode(), nullptr);
    for (engine::Node* child : head->getChildren()) {
        // Child bones are nodes too and are passed over; what remains are the display nodes, and
        // none may be visible.
        if (child != nullptr && dynamic_cast<engine::Bone*>(child) == nullptr) {
            EXPECT_FALSE(child->isVisible());
        }
    }
    // Another explicit change from code ends the hiding.
    head->changeDisplayByIndex(1, false);
    ASSERT_NE(head->getDisplayRenderNode(), nullptr);
    EXPECT_TRUE(head->getDisplayRenderNode()->isVisible());
}

TEST_F(ArmatureTest, DestroyedReceiverIsDisconnectedAndArmatureDropsItsReceivers) {
    Armature* a = Armature::create("TestBear");
    ASSERT_NE(a, nullptr);
    // Must come before the drain: the pool holds the first reference, and draining without this
    // retain would destroy the armature.
    a->retain();
    engine::AutoreleasePool::getInstance().drain();  // this test holds the only reference
    // Held by pointer so that it can be destroyed in the middle of the test, while the survivor
    // stays connected.
    auto rec = std::make_unique<Recorder>();
    Recorder survivor;
    a->getAnimation()->connectMovementEvent(rec.get(), &Recorder::onEvent);
    a->getAnimation()->connectMovementEvent(&survivor, &Recorder::onEvent);
    EXPECT_EQ(a->getAnimation()->getMovementEventConnectionCount(), 2u);
    rec.reset();  // destroyed without disconnecting
    EXPECT_EQ(a->getAnimation()->getMovementEventConnectionCount(), 1u);
    a->getAnimation()->play("still");
    step(a, 5);
    // Five steps over a 4-frame loop give one start and one loop event.
    EXPECT_EQ(survivor.events.size(), 2u);

    // A receiver destroying the armature from inside its callback is safe; the armature's receivers go with it.
    bool released = false;
    int token = 0;
    a->getAnimation()->setMovementEventCallFunc(&token, [&](Armature* arm, MovementEventType t, const std::string&) {
        if (t == MovementEventType::LOOP_COMPLETE && !released) {
            released = true;
            // Drops the last reference, so the armature is destroyed while its own update() is
            // still running. The released flag keeps this from happening twice.
            arm->release();
        }
    });
    size_t survivorEvents = survivor.events.size();
    // After the release the pointer is dead, so the loop tests the flag before each update. The
    // next loop ends at frame 8, well within ten more updates.
    for (int i = 0; i < 10 && !released; ++i) a->update(1.0f / 24.0f);
    EXPECT_TRUE(released);
    // The survivor may or may not be told of the loop that ended the armature, depending on who is
    // called first, but nothing may follow it.
    EXPECT_LE(survivor.events.size(), survivorEvents + 1);
}

}  // namespace
