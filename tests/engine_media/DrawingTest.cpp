/*
 * These tests check what labels, particles and scroll views draw by reading the commands that a
 * headless renderer records, without comparing pixels on a screen. draw() wraps one node's visit
 * in a frame and returns the recorded list, so no scene is needed. The expected rectangles,
 * corners and counts follow from the small font and the particle settings that each test makes
 * itself.
 */
#include <png.h>

#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/labels/FontFace.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "engine_media/MediaFixtures.h"

using namespace media_test;
using engine::DrawCommand;
using engine::HeadlessRenderer;
using engine::Point;

namespace {

class DrawingTest : public MediaTest {
protected:
    // Both caches are shared beyond a single test, so they are emptied before the base fixture
    // cleans up.
    void TearDown() override {
        engine::BMFontConfiguration::purgeCache();
        engine::TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
    // The result refers to the renderer's own list, so read it before drawing again. With the
    // identity transform, positions in the commands are the node's own.
    const std::vector<DrawCommand>& draw(engine::Node* node) {
        renderer.beginFrame(engine::Size(614, 1024), engine::Color4B(0, 0, 0, 255));
        node->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        return renderer.getCommands();
    }
    HeadlessRenderer renderer;
};

TEST_F(DrawingTest, BitmapLabelDrawsOneQuadPerGlyphAroundItsAnchor) {
    write("f.png", encodePng(32, 32, PNG_COLOR_TYPE_RGBA, Bytes(32 * 32 * 4, 255)));
    std::string fnt = write("f.fnt", std::string("common lineHeight=20 base=16\npage id=0 file=\"f.png\"\n"
                                                 "char id=65 x=2 y=3 width=8 height=12 xoffset=1 yoffset=4 xadvance=10\n"));
    auto* label = engine::LabelBMFont::create("AA", fnt);
    ASSERT_NE(label, nullptr);
    label->setPosition(Point(100, 100));
    label->setColor(engine::Color3B(10, 20, 30));
    label->setOpacity(128);
    const auto& cmds = draw(label);
    ASSERT_EQ(cmds.size(), 2u);
    const DrawCommand& a = cmds[0];
    EXPECT_EQ(a.kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(a.texRect, engine::Rect(2, 3, 8, 12));
    // Content 20 x 20 centred on (100, 100): the glyph box starts at (90 + 1, 90 + 20 - 4 - 12).
    EXPECT_EQ(a.corners[0], Point(91, 94));
    // The opposite corner of the 8 x 12 glyph box: (91 + 8, 94 + 12).
    EXPECT_EQ(a.corners[3], Point(99, 106));
    // The label's color and its opacity of 128 arrive together in the quad, the opacity as alpha.
    EXPECT_EQ(a.color, engine::Color4B(10, 20, 30, 128));
    // The second glyph is one xadvance further on, 91 + 10.
    EXPECT_EQ(cmds[1].corners[0], Point(101, 94));
}

TEST_F(DrawingTest, TrueTypeLabelDrawsItsRenderedTextureOnce) {
    auto* label = engine::LabelTTF::create("Hi", engine::FontFace::fallbackFontPath(), 20);
    ASSERT_NE(label, nullptr);
    const auto& cmds = draw(label);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].texture, label->getTexture());
    // The quad is as large as the label's content, so the text is drawn unscaled.
    EXPECT_EQ(cmds[0].bounds().size, label->getContentSize());
    // White glyph coverage exists somewhere in the rendered text.
    const auto& px = label->getTexture()->getData();
    bool anyInk = false;
    // Pixels take four bytes with alpha last, so starting at 3 and moving by 4 reads alpha alone.
    // A value above 200 means a pixel almost fully covered by a letter.
    for (size_t i = 3; i < px.size(); i += 4) anyInk = anyInk || px[i] > 200;
    EXPECT_TRUE(anyInk);
}

TEST_F(DrawingTest, ParticlesDrawOneQuadEachAndScrollViewClipsToItsView) {
    auto* ps = engine::ParticleSystemQuad::createWithTotalParticles(10);
    ASSERT_NE(ps, nullptr);
    ps->setEmissionRate(100);
    ps->setLife(1);
    ps->setStartSize(8);
    // Keeps each particle at its start size, which is why every quad below must be 8 wide.
    ps->setEndSize(engine::ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    ps->setStartColor(engine::Color4F(1, 1, 1, 1));
    ps->setEndColor(engine::Color4F(1, 1, 1, 1));
    // 100 per second for 0.055 s is 5.5, so five particles are out. The half keeps the count clear
    // of rounding, and a life of 1 s means none has died yet.
    ps->update(0.055f);
    ASSERT_EQ(ps->getParticleCount(), 5);

    auto* view = engine::ScrollView::create(engine::Size(200, 100));
    view->setPosition(Point(50, 60));
    view->addChild(ps);
    // addChild on the view passes the node on to its inner container.
    EXPECT_EQ(ps->getParent(), view->getContainer());
    const auto& cmds = draw(view);
    // One command to set the clip, five quads and one to lift the clip again.
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds.front().kind, DrawCommand::Kind::PushClip);
    EXPECT_EQ(cmds.back().kind, DrawCommand::Kind::PopClip);
    // Leaves out the first and last commands, the clip pair checked above.
    for (size_t i = 1; i + 1 < cmds.size(); ++i) {
        EXPECT_EQ(cmds[i].kind, DrawCommand::Kind::Quad);
        EXPECT_NEAR(cmds[i].bounds().size.width, 8.0f, 1e-3);
    }
    // Every clip that was pushed has been popped, so nothing drawn later would be cut off by this
    // view.
    EXPECT_EQ(renderer.getClipDepth(), 0);
}

}  // namespace
