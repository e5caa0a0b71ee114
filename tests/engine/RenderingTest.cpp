/*
 * Checks what nodes send to the renderer, using a headless one that records draw commands instead
 * of drawing. Most tests add a node to the running scene, step one frame and compare the kind,
 * corners, texture region and colour of the commands. Corner 0 is the bottom left and corner 3 the
 * top right, in world units. Further tests draw into a render texture by hand, run the demo scene
 * for a few seconds, and swap in a renderer that counts texture handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/demo/DemoScene.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "support/AppFixture.h"

using namespace engine;

namespace {
class RenderingTest : public testsupport::AppTest {
protected:
    void SetUp() override { scene = app.runScene(); }
    // Hands back a reference to the renderer's own list, which later drawing can change. Read what
    // is needed before the next frame, or take a copy.
    const std::vector<DrawCommand>& frame() {
        app.step();
        return app.renderer().getCommands();
    }
    static Texture2D* texture(const char* key, int w = 64, int h = 32) {
        Texture2D* t = Texture2D::createSolid(w, h, Color4B(255, 255, 255, 255));
        t->setKey(key);
        return t;
    }
    Scene* scene = nullptr;
};

void expectPoint(const Point& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}
}  // namespace

TEST_F(RenderingTest, SpriteQuadCarriesTransformColourAndFlip) {
    Sprite* s = Sprite::createWithTexture(texture("t"), Rect(8, 4, 20, 10));
    s->setPosition(Point(100, 200));
    s->setScale(2);
    s->setColor(Color3B(10, 20, 30));
    s->setOpacity(128);
    scene->addChild(s);
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 1u);
    const DrawCommand& q = cmds[0];
    EXPECT_EQ(q.kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(q.textureKey, "t");
    EXPECT_EQ(q.texRect, Rect(8, 4, 20, 10));
    // The 20x10 region at scale 2 is 40x20 around (100, 200), so it spans x 80 to 120 and y 190 to
    // 210.
    expectPoint(q.corners[0], 80, 190);  // bl
    expectPoint(q.corners[3], 120, 210);  // tr
    EXPECT_EQ(q.color, Color4B(10, 20, 30, 128));
    EXPECT_EQ(q.blend, BlendFunc::alphaPremultiplied());

    // Flipping shows in the corners: the bottom left one moves from x 80 to x 120.
    s->setFlipX(true);
    const DrawCommand& f = frame()[0];
    expectPoint(f.corners[0], 120, 190);  // the texture's left edge is drawn on the right
}

TEST_F(RenderingTest, TrimmedFrameIsOffsetInsideItsOriginalSize) {
    // A 20x10 trimmed region of a 40x30 original, shifted right by 5 from the centre.
    SpriteFrame* f = SpriteFrame::createWithTexture(texture("sheet"), Rect(0, 0, 20, 10), false, Point(5, 0),
                                                    Size(40, 30));
    Sprite* s = Sprite::createWithSpriteFrame(f);
    s->setAnchorPoint(Point(0, 0));
    scene->addChild(s);
    // The size is that of the untrimmed original, so layout does not shift with the amount of
    // trimming.
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    const DrawCommand& q = frame()[0];
    // The original's centre is (20, 15), and the offset moves the region's centre to (25, 15).
    // Half of 20x10 on either side gives x 15 to 35 and y 10 to 20.
    expectPoint(q.corners[0], 15, 10);
    expectPoint(q.corners[3], 35, 20);
}

TEST_F(RenderingTest, Scale9KeepsCornersAndStretchesTheRest) {
    SpriteFrame* f = SpriteFrame::createWithTexture(texture("panel", 30, 30), Rect(0, 0, 30, 30));
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(f, Rect(10, 10, 10, 10));
    s->setAnchorPoint(Point(0, 0));
    // The borders keep their 10 units, so the centre stretches to 100 - 20 = 80 by 50 - 20 = 30,
    // from (10, 10) to (90, 40). Texture regions stay at 10x10, as the stretching is in the
    // corners alone.
    s->setPreferredSize(Size(100, 50));
    scene->addChild(s);
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 9u);
    // Row-major from the top-left: top-left corner, top edge, ..., centre is index 4.
    expectPoint(cmds[0].corners[0], 0, 40);
    expectPoint(cmds[0].corners[3], 10, 50);
    EXPECT_EQ(cmds[0].texRect, Rect(0, 0, 10, 10));
    expectPoint(cmds[4].corners[0], 10, 10);
    expectPoint(cmds[4].corners[3], 90, 40);
    EXPECT_EQ(cmds[4].texRect, Rect(10, 10, 10, 10));
    EXPECT_EQ(cmds[8].texRect, Rect(20, 20, 10, 10));
    expectPoint(cmds[8].corners[0], 90, 0);
}

TEST_F(RenderingTest, Scale9OfARotatedFrameMapsPartsIntoTheTurnedRegion) {
    // Displayed 30 wide and 20 high, stored turned at (100, 0) occupying 20x30 texture pixels.
    SpriteFrame* f = SpriteFrame::createWithTexture(texture("atlas", 256, 256), Rect(100, 0, 30, 20), true, Point(),
                                                    Size(30, 20));
    // The centre rectangle leaves columns of 10, 10 and 10 and rows of 5, 10 and 5. The expected
    // regions keep the displayed width and height of a part, 10x5 for a corner, although it covers
    // 5x10 pixels in the turned atlas.
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(f, Rect(10, 5, 10, 10));
    const auto parts = s->computeParts();
    ASSERT_EQ(parts.size(), 9u);
    // Top-left part: display x 0..10, y from the top 0..5 = from the bottom 15..20 -> texture u 115.., v 0..
    EXPECT_EQ(parts[0].texRect, Rect(115, 0, 10, 5));
    // Bottom-right part: display x 20..30, from the bottom 0..5 -> u 100.., v 20..
    EXPECT_EQ(parts[8].texRect, Rect(100, 20, 10, 5));
}

TEST_F(RenderingTest, ClippingWrapsChildrenInTheStencil) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Point(0, 0), Point(50, 50), Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(Point(10, 10));
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 20, 20));
    scene->addChild(clip);
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::PushClip);
    EXPECT_TRUE(cmds[0].inverted);
    EXPECT_FLOAT_EQ(cmds[0].alphaThreshold, 0.5f);
    // The 50x50 stencil takes on the clip node's position, which moves it from (0, 0) to (10, 10).
    EXPECT_EQ(cmds[0].texRect, Rect(10, 10, 50, 50)) << "stencil bounds in world space";
    EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(cmds[2].kind, DrawCommand::Kind::PopClip);
    // Each push needs its pop, or later nodes would be clipped as well.
    EXPECT_EQ(app.renderer().getClipDepth(), 0);
}

TEST_F(RenderingTest, DrawNodeAndRenderTextureAndProgress) {
    DrawNode* d = DrawNode::create();
    d->drawLine(Point(0, 0), Point(10, 0), Color4F(1, 0, 0, 1), 2);
    d->drawDot(Point(5, 5), 3, Color4F(0, 1, 0, 1));
    scene->addChild(d);
    // A copy, because more is drawn below and the variable is assigned again.
    auto cmds = frame();
    ASSERT_EQ(cmds.size(), 2u);
    // The dot was added after the line but comes out first: filled shapes go out as one triangle
    // command ahead of the lines.
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Triangles);
    EXPECT_EQ(cmds[0].vertices.size() % 3, 0u);
    EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::Line);
    EXPECT_EQ(cmds[1].color, Color4B(255, 0, 0, 255));
    // Taken out so that the progress bar's command is the first of the last frame.
    d->removeFromParent();

    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    Sprite* inside = Sprite::createWithTexture(texture("inside", 4, 4));
    // Drawing happens here outside a frame, so its commands are added to what the renderer already
    // holds. The checks therefore count from the end of the list: begin, the sprite, end.
    rt->beginWithClear(0, 0, 0, 0);
    inside->visit();
    rt->end();
    cmds = app.renderer().getCommands();
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(cmds[cmds.size() - 3].kind, DrawCommand::Kind::BeginTarget);
    EXPECT_EQ(cmds[cmds.size() - 2].textureKey, "inside");
    EXPECT_EQ(cmds.back().kind, DrawCommand::Kind::EndTarget);

    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(texture("bar", 100, 10)));
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Point(0, 0.5f));
    bar->setBarChangeRate(Point(1, 0));
    bar->setPercentage(40);
    bar->setAnchorPoint(Point(0, 0));
    scene->addChild(bar);
    const DrawCommand& tri = frame()[0];
    EXPECT_EQ(tri.kind, DrawCommand::Kind::Triangles);
    // The bar grows from midpoint x 0, and the change rate (1, 0) lets the percentage act on the
    // width alone: 40% of 100 is 40, with the height left at 10.
    EXPECT_NEAR(tri.bounds().size.width, 40, 1e-3);
    EXPECT_NEAR(tri.bounds().size.height, 10, 1e-3);
}

TEST_F(RenderingTest, DemoSceneRunsItsChainsHeadless) {
    DemoScene* demo = DemoScene::create();
    ASSERT_NE(demo, nullptr);
    app.director()->replaceScene(demo);
    // Loops last 1.4, 1.5 and 1.6 s: two each by 3.5 s.
    app.stepSeconds(3.5f);
    // The slowest second loop ends at 3.2 s and the earliest third at 4.2 s, so 3.5 s leaves room
    // on both sides for rounding to whole frames.
    EXPECT_EQ(demo->getCallbackCount(), 2 * DemoScene::kSpriteCount);
    EXPECT_TRUE(app.hasLog("DemoScene: sprite 0 finished a loop"));
    EXPECT_FALSE(app.renderer().quadsWithTexture("demo/bubble2").empty());
}

namespace {
// A backend that hands out device handles and counts frees.
class HandleRenderer : public HeadlessRenderer {
public:
    // Textures can outlive this renderer and remember it as the owner of their handle, so the
    // handles are let go before it disappears.
    ~HandleRenderer() override { Texture2D::releaseHandlesOwnedBy(this); }
    void drawQuad(const Texture2D* tex, const Rect& r, bool rot, const Point c[4], const Color4B& col,
                  const BlendFunc& b) override {
        // Creates the handle on the first draw; later draws find it set and skip this. The cast is
        // needed because the texture arrives as const while the handle is stored in it.
        if (tex && !tex->getBackendHandle()) createTextureHandle(const_cast<Texture2D&>(*tex));
        HeadlessRenderer::drawQuad(tex, r, rot, c, col, b);
    }
    void createTextureHandle(Texture2D& t) override {
        ++created;
        // The address of the counter serves as a handle that is not null. It is never read
        // through.
        t.setBackendHandle(&created, this);
    }
    void destroyTextureHandle(Texture2D& t) override {
        ++destroyed;
        Renderer::destroyTextureHandle(t);
    }
    int created = 0, destroyed = 0;
};
}  // namespace

TEST_F(RenderingTest, BackendTextureHandlesAreCreatedOnceAndFreedWithTheTexture) {
    HandleRenderer backend;
    app.director()->setRenderer(&backend);
    Texture2D* tex = texture("handle");
    Sprite* a = Sprite::createWithTexture(tex);
    Sprite* b = Sprite::createWithTexture(tex);
    scene->addChild(a);
    scene->addChild(b);
    app.step(3);
    // Two sprites over three frames draw the texture six times, yet one handle is made.
    EXPECT_EQ(backend.created, 1);
    a->removeFromParent();
    b->removeFromParent();
    app.step();  // the last owner goes: the handle is freed with the texture
    EXPECT_EQ(backend.destroyed, 1);
    // The backend lives on the stack of this test, so the director must be given the fixture's
    // renderer again before it goes out of scope.
    app.director()->setRenderer(&app.renderer());
}

TEST_F(RenderingTest, TextureRejectsPixelsOfTheWrongSize) {
    // Four bytes a pixel make 64 bytes for 4x4, so 10 are refused.
    EXPECT_EQ(Texture2D::create(4, 4, std::vector<uint8_t>(10)), nullptr);
    EXPECT_TRUE(app.hasLog("Texture2D: 10 bytes of pixels for 4x4"));
    Texture2D* t = Texture2D::create(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(t, nullptr);
    // Pixel 1 starts at byte 4, which yields 5, 6, 7, 8. Column 2 lies outside the width of 2 and
    // reads as transparent black.
    EXPECT_EQ(t->getPixel(1, 0), Color4B(5, 6, 7, 8));
    EXPECT_EQ(t->getPixel(2, 0), Color4B(0, 0, 0, 0));
}
