/*
 * Runs actions on nodes in a test app and checks the state they leave after a given stretch of
 * time. SetUp starts a scene, a test attaches an action to a node in it with runAction, and
 * app.step then plays a number of frames, with an optional frame length in seconds. Time passes
 * only in those steps, so a test can stop at an exact moment, such as halfway through a move, and
 * read the node. Expected values are worked out from the action's duration, the frames played and
 * the node's starting state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/textures/Animation.h"
#include "engine/textures/Texture2D.h"
#include "support/AppFixture.h"

using namespace engine;

namespace {
class ActionTest : public testsupport::AppTest {
protected:
    void SetUp() override { scene = app.runScene(); }
    // The scene holds the node once it is added, which lets a test keep the plain pointer across
    // steps. After the node leaves the scene, the pointer is good only while something else holds
    // the node, such as a running action.
    Node* addNode() {
        Node* n = Node::create();
        n->setContentSize(Size(10, 10));
        scene->addChild(n);
        return n;
    }
    Scene* scene = nullptr;
};

struct State {
    Point position;
    float scaleX, scaleY, rotation;
    int opacity;
    Color3B color;
    bool visible;
};

// The braces fill State by position, so this order must follow the order of its fields. The scales
// and the rotation are all floats, and swapping them would still compile.
State stateOf(const Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(), n->getColor(),
            n->isVisible()};
}
}  // namespace

TEST_F(ActionTest, EveryKindReachesItsEndState) {
    struct Case {
        const char* name;
        // A factory rather than a finished action: each action is made just before it runs, so it
        // does not have to survive the pool drains of the cases before it.
        std::function<Action*()> make;
        std::function<void(const State&)> check;
    };
    // Relative kinds start from the values set in the loop below: ScaleBy 3 on 0.5 gives 1.5,
    // RotateBy 450 on 10 gives 460 without wrapping, and TintBy -300 on 100 stops at 0. RotateTo
    // 350 from 10 turns back by 20 and ends at -10, the same direction as 350. Speed 2 plays a one
    // second move in 0.5 s, so it fits the same number of frames as the others.
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.5f, Point(30, 40)); },
         [](const State& s) { EXPECT_EQ(s.position, Point(30, 40)); }},
        {"MoveBy", [] { return MoveBy::create(0.5f, Point(5, -5)); },
         [](const State& s) { EXPECT_EQ(s.position, Point(15, 15)); }},
        {"JumpBy lands at the delta", [] { return JumpBy::create(0.5f, Point(20, 0), 50, 3); },
         [](const State& s) {
             // The start x of 10 plus the delta of 20; the height of 50 only shapes the way there
             // and is back to zero at the end.
             EXPECT_NEAR(s.position.x, 30, 1e-4);
             EXPECT_NEAR(s.position.y, 20, 1e-4);
         }},
        {"JumpTo", [] { return JumpTo::create(0.5f, Point(0, 0), 50, 2); },
         [](const State& s) { EXPECT_NEAR(s.position.length(), 0, 1e-4); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2.0f, 3.0f); },
         [](const State& s) {
             EXPECT_FLOAT_EQ(s.scaleX, 2);
             EXPECT_FLOAT_EQ(s.scaleY, 3);
         }},
        {"ScaleBy multiplies", [] { return ScaleBy::create(0.5f, 3.0f); },
         [](const State& s) { EXPECT_FLOAT_EQ(s.scaleX, 1.5f); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, [](const State& s) { EXPECT_EQ(s.opacity, 0); }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 77); }, [](const State& s) { EXPECT_EQ(s.opacity, 77); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 450); },
         [](const State& s) { EXPECT_FLOAT_EQ(s.rotation, 460); }},
        {"RotateTo takes the short way", [] { return RotateTo::create(0.5f, 350); },
         [](const State& s) { EXPECT_FLOAT_EQ(s.rotation, -10); }},
        {"TintTo", [] { return TintTo::create(0.5f, 10, 20, 30); },
         [](const State& s) { EXPECT_EQ(s.color, Color3B(10, 20, 30)); }},
        {"TintBy clamps", [] { return TintBy::create(0.5f, -300, 0, 0); },
         [](const State& s) { EXPECT_EQ(s.color, Color3B(0, 100, 100)); }},
        {"Place", [] { return Place::create(Point(-1, -2)); },
         [](const State& s) { EXPECT_EQ(s.position, Point(-1, -2)); }},
        {"Hide", [] { return Hide::create(); }, [](const State& s) { EXPECT_FALSE(s.visible); }},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); },
         [](const State& s) { EXPECT_FALSE(s.visible); }},
        {"Blink restores visibility", [] { return Blink::create(0.5f, 3); },
         [](const State& s) { EXPECT_TRUE(s.visible); }},
        {"BezierTo", [] { return BezierTo::create(0.5f, {Point(100, 100), Point(0, 50), Point(50, 100)}); },
         [](const State& s) {
             // The first point of the list is where the curve ends; the other two only bend it.
             EXPECT_NEAR(s.position.x, 100, 1e-3);
             EXPECT_NEAR(s.position.y, 100, 1e-3);
         }},
        {"Speed doubles", [] { return Speed::create(MoveBy::create(1.0f, Point(10, 0)), 2.0f); },
         [](const State& s) { EXPECT_FLOAT_EQ(s.position.x, 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // Every case gets a fresh node with the same start, so no case depends on the one before
        // it.
        n->setPosition(Point(10, 20));
        n->setScale(0.5f);
        n->setRotation(10);
        n->setColor(Color3B(100, 100, 100));
        Action* a = c.make();
        n->runAction(a);
        // 30 frames make up the 0.5 s; the extra one leaves room for float rounding in the summed
        // frame times.
        app.step(31);  // 0.516 s
        c.check(stateOf(n));
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, AnIntervalEndsInTheFrameWhereElapsedReachesItsDuration) {
    struct Case {
        float duration, dt;
        int framesToFinish;
    };
    // The frame count is the duration divided by dt, rounded up, and at least 1: 0.1 s at 1/60 s
    // takes 6 frames, while a 0.3 s frame covers it in one. A zero duration still needs a frame to
    // be applied.
    const Case cases[] = {{0.1f, 1.0f / 60.0f, 6}, {0.5f, 1.0f / 60.0f, 30}, {0.1f, 0.05f, 2},
                          {0.1f, 0.3f, 1},         {0.0f, 1.0f / 60.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Node* n = addNode();
        n->runAction(MoveBy::create(c.duration, Point(60, 0)));
        app.step(c.framesToFinish - 1, c.dt);
        // When one frame is enough, the step above plays none, so there is no earlier frame to
        // check.
        if (c.framesToFinish > 1) {
            EXPECT_EQ(n->numberOfRunningActions(), 1u);
        }
        app.step(1, c.dt);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        // The move ends exactly on its delta even when the frame is three times as long as the
        // action.
        EXPECT_FLOAT_EQ(n->getPositionX(), 60);
    }
}

TEST_F(ActionTest, SequenceCarriesSurplusTimeIntoTheNextAction) {
    // Three 0.1 s moves; a 0.25 s frame finishes two and puts the third halfway.
    Node* n = addNode();
    std::vector<std::string> calls;
    // The callbacks take no time of their own, so the surplus passes through them and "a" and "b"
    // run in the same frame as the moves around them.
    n->runAction(Sequence::create(MoveBy::create(0.1f, Point(10, 0)), CallFunc::create([&] { calls.push_back("a"); }),
                                  MoveBy::create(0.1f, Point(10, 0)), CallFunc::create([&] { calls.push_back("b"); }),
                                  MoveBy::create(0.1f, Point(10, 0)), CallFunc::create([&] { calls.push_back("c"); })));
    app.step(1, 0.25f);
    // 0.25 s less two moves of 0.1 s leaves 0.05 s, half of the third: 10 + 10 + 5 = 25.
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    app.step(1, 0.05f);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ChainsAdvanceTheSameForAnyFrameLength) {
    // The chain lasts 0.2 + 0.1 + 0.3 = 0.6 s. The short frames split each part, while the 0.7 s
    // frame has to run all of it, callback included, in one go.
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.7f}) {
        SCOPED_TRACE(dt);
        Node* n = addNode();
        int done = 0;
        n->runAction(Sequence::create(MoveBy::create(0.2f, Point(10, 0)), DelayTime::create(0.1f),
                                      EaseIn::create(MoveBy::create(0.3f, Point(0, 10)), 2.0f),
                                      CallFunc::create([&] { ++done; })));
        app.stepSeconds(0.6f, dt);
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
        EXPECT_NEAR(n->getPositionY(), 10, 1e-3);
    }
}

TEST_F(ActionTest, RepeatRunsExactlyNTimesAndRepeatForeverKeepsGoing) {
    Node* n = addNode();
    int calls = 0;
    // Three rounds need 0.3 s, and the 60 frames below last a full second, so a repeat that failed
    // to stop would show up as a higher count.
    n->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 3));
    app.step(60);
    EXPECT_EQ(calls, 3);
    int instant = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 4));
    app.step();
    EXPECT_EQ(instant, 4) << "instant inner actions all run in one frame";

    int loops = 0;
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++loops; }))));
    app.step(1, 0.35f);
    EXPECT_EQ(loops, 3) << "a long frame runs every loop it covers";
    // The long frame left 0.05 s over after three loops. This step completes the fourth only if
    // that remainder was carried on.
    app.step(1, 0.05f);
    EXPECT_EQ(loops, 4);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ReverseUndoesTheAction) {
    Node* n = addNode();
    n->setPosition(Point(5, 5));
    auto* move = MoveBy::create(0.2f, Point(40, -20));
    auto* jump = JumpBy::create(0.2f, Point(10, 0), 30, 1);
    auto* bez = BezierBy::create(0.2f, {Point(20, 20), Point(5, 30), Point(15, 40)});
    auto* scale = ScaleBy::create(0.2f, 4.0f);
    auto* rot = RotateBy::create(0.2f, 90);
    auto* tint = TintBy::create(0.2f, -50, 20, 0);
    // The sequence lasts 0.6 s while the scale, rotation and tint end after 0.2 s, so the reverse
    // has to cope with parts of unequal length. There and back takes 1.2 s, or 72 frames, within
    // the 80 played.
    auto* all = Spawn::create(Sequence::create(move, jump, bez), scale, rot, tint);
    // The tint moves this to (50, 120, 100), which stays inside 0..255. A clamped channel could
    // not be brought back by adding the opposite amount.
    n->setColor(Color3B(100, 100, 100));
    n->runAction(Sequence::create(all, all->reverse()));
    app.step(80);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 5, 1e-3);
    EXPECT_NEAR(n->getScaleX(), 1, 1e-5);
    EXPECT_NEAR(n->getRotation(), 0, 1e-4);
    EXPECT_EQ(n->getColor(), Color3B(100, 100, 100));
    // FadeTo knows only its target, not the opacity it starts from, so there is nothing to reverse
    // to and the result is null.
    EXPECT_EQ(FadeTo::create(1, 3)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
}

TEST_F(ActionTest, EasesAtStartMiddleAndEnd) {
    // Eases drive a 0..100 MoveTo; the position after t = 0, 0.5, 1 of a 1 s action.
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float mid;
    };
    // Each middle is 100 times the curve at 0.5: EaseIn 2 gives 0.5 squared, or 25, and EaseOut 2
    // the square root, or 70.7107. For the sine, exponential, back, bounce and elastic pairs the
    // In and Out values add up to 100. Back and elastic leave the 0..100 range on purpose.
    const Case cases[] = {
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 25.0f},
        {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 70.7107f},
        {"EaseInOut 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 50.0f},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 29.2893f},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 70.7107f},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 50.0f},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 3.125f},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 96.875f},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -8.7698f},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 108.7698f},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 76.5625f},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 23.4375f},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); }, 101.5625f},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.3f); }, -1.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->setPosition(Point(0, 0));
        n->runAction(c.wrap(MoveTo::create(1.0f, Point(100, 0))));
        // A frame of zero length applies the action at t = 0, which shows that no curve jumps at
        // its start.
        app.step(1, 0.0f);
        EXPECT_NEAR(n->getPositionX(), 0, 1e-3);
        app.step(1, 0.5f);
        EXPECT_NEAR(n->getPositionX(), c.mid, 2e-2);
        app.step(1, 0.5f);
        EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, CallbacksRunInOrderAndMayStopTheirOwnChain) {
    Node* n = addNode();
    std::vector<int> order;
    n->runAction(Sequence::create(CallFunc::create([&] { order.push_back(1); }),
                                  CallFuncN::create([&](Node* target) {
                                      EXPECT_EQ(target, n);
                                      order.push_back(2);
                                  }),
                                  CallFunc::create([&] {
                                      order.push_back(3);
                                      // This stops the sequence from inside its own callback. The
                                      // fourth callback would be due in this same frame and must
                                      // not run.
                                      n->stopAllActions();
                                  }),
                                  CallFunc::create([&] { order.push_back(4); })));
    app.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Node* n = addNode();
    Action* a = MoveBy::create(1, Point(1, 0));
    a->setTag(11);
    n->runAction(a);
    // Left untagged, so it has to survive stopActionByTag(11).
    n->runAction(MoveBy::create(1, Point(0, 1)));
    EXPECT_EQ(n->getActionByTag(11), a);
    n->stopActionByTag(11);
    EXPECT_EQ(n->getActionByTag(11), nullptr);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfDetachesAndARunningActionKeepsItsTargetAlive) {
    Node* n = addNode();
    bool after = false;
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                  CallFunc::create([&] { after = true; })));
    // Six frames are the 0.1 s of the delay, and RemoveSelf runs in the frame where it ends. The
    // test leaves n alone from here on, as the scene no longer holds it.
    app.step(6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after) << "cleanup stopped the rest of the chain";

    Node* orphan = addNode();
    orphan->runAction(MoveBy::create(1, Point(1, 0)));
    // With false the node leaves the scene but keeps its actions, unlike the RemoveSelf case
    // above.
    orphan->removeFromParentAndCleanup(false);
    app.step();
    EXPECT_EQ(orphan->getReferenceCount(), 1u) << "the action manager keeps it";
    EXPECT_EQ(orphan->numberOfRunningActions(), 1u);
    // The running action was what kept the node alive, so orphan must not be used after this.
    orphan->stopAllActions();
}

TEST_F(ActionTest, AnimateShowsFramesAndRestoresTheOriginal) {
    Texture2D* tex = Texture2D::createSolid(40, 10, Color4B(255, 255, 255, 255));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::createWithTexture(tex, Rect(10.0f * i, 0, 10, 10)));
    Sprite* s = Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(s);
    // A 5 x 5 original matches none of the 10 x 10 animation frames, so the width alone tells
    // whether it came back.
    s->setDisplayFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 5, 5)));
    // Four frames of 0.1 s played twice last 0.8 s; the steps below add up to 0.85 s.
    Animation* anim = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    anim->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(anim));
    app.step(1, 0.05f);
    EXPECT_EQ(s->getTextureRect().origin.x, 0);
    app.step(1, 0.1f);  // 0.15 s
    EXPECT_EQ(s->getTextureRect().origin.x, 10);
    app.step(1, 0.3f);  // 0.45 s: second loop, frame 0
    EXPECT_EQ(s->getTextureRect().origin.x, 0);
    app.step(1, 0.4f);
    EXPECT_EQ(s->getTextureRect().size.width, 5) << "original frame back";
}

TEST_F(ActionTest, OrbitHalfTurnMirrorsAndItsReverseTurnsBack) {
    Node* n = addNode();
    // With a duration of 0 the whole half turn is applied in the first frame.
    RefPtr<OrbitCamera> flip(OrbitCamera::create(0, 1, 0, 0, 180, 0, 0));  // outlives the frame's pool drain
    n->runAction(flip.get());
    app.step();
    EXPECT_FLOAT_EQ(n->getRotationY(), 180);
    // The cosine of 180 degrees is -1, so the x axis points the other way and the node is
    // mirrored.
    EXPECT_LT(n->nodeToParentTransform().a, 0);
    n->runAction(flip->reverse());
    app.step();
    EXPECT_FLOAT_EQ(n->getRotationY(), 0);
}

TEST_F(ActionTest, DirectorPauseFreezesActionsAndSchedules) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1, Point(60, 0)));
    int ticks = 0;
    n->scheduleUpdate();
    n->schedule([&](float) { ++ticks; }, "t");
    app.step(10);
    app.director()->pause();
    const float x = n->getPositionX();
    app.step(10);
    EXPECT_EQ(n->getPositionX(), x);
    EXPECT_EQ(ticks, 10);
    app.director()->resume();
    app.step(1);
    EXPECT_GT(n->getPositionX(), x);
    // One tick for the one frame after resume: the ten paused frames are not made up for.
    EXPECT_EQ(ticks, 11);
}

TEST_F(ActionTest, SequenceSkipsNullArguments) {
    Node* n = addNode();
    int calls = 0;
    // Null comes both as a bare literal and as a typed pointer, which are different argument
    // types, and also in first place, where it must not end the list early.
    auto* seq = Sequence::create(nullptr, CallFunc::create([&] { ++calls; }), static_cast<FiniteTimeAction*>(nullptr),
                                 CallFunc::create([&] { ++calls; }));
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getActions().size(), 2u);
    n->runAction(seq);
    app.step();
    EXPECT_EQ(calls, 2);
    // With no action left the result is null rather than an empty action, so a caller with
    // optional parts must check it before runAction.
    EXPECT_EQ(Sequence::create(nullptr), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
}

TEST_F(ActionTest, ProgressToFillsAProgressTimer) {
    Texture2D* tex = Texture2D::createSolid(10, 10, Color4B(255, 255, 255, 255));
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(tex));
    scene->addChild(timer);
    timer->runAction(ProgressTo::create(1.0f, 80.0f));
    app.step(1, 0.5f);
    // Half of the way from 0 to 80.
    EXPECT_NEAR(timer->getPercentage(), 40.0f, 1e-3);
    app.step(1, 0.5f);
    EXPECT_NEAR(timer->getPercentage(), 80.0f, 1e-3);
}

TEST_F(ActionTest, MenuItemLabelZoomsWhileSelected) {
    MenuItemLabel* item = MenuItemLabel::create(Node::create());
    scene->addChild(item);
    item->selected();
    app.step(10);
    EXPECT_NEAR(item->getScale(), 1.2f, 1e-5);
    item->unselected();
    app.step(10);
    EXPECT_NEAR(item->getScale(), 1.0f, 1e-5);
    // Disabling swaps in a grey; enabling again must bring back the colour from before.
    item->setEnabled(false);
    EXPECT_EQ(item->getColor(), Color3B(126, 126, 126));
    item->setEnabled(true);
    EXPECT_EQ(item->getColor(), Color3B::WHITE);
}
