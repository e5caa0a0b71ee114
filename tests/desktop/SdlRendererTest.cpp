// The SDL renderer on the offscreen driver, with the software renderer and (where the driver has one) a GPU renderer:
// what lands in the frame, pixel by pixel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/backend/sdl/SdlDrawCall.h"
#include "engine/backend/sdl/SdlGLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/renderer/ClipRegion.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ImageWriter.h"

using namespace engine;

namespace {

// The parameter: true for a GPU renderer (its clipping composes with blend modes), false for the software one.
class SdlRendererTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        SdlGLView::Options o;
        o.width = 100;
        o.height = 100;
        o.offscreen = true;
        o.software = !GetParam();
        // The GPU driver (Mesa's, loaded and unloaded by SDL) keeps memory the leak checker cannot tell from ours.
        if (GetParam()) ignoreLeaks(true);
        view = RefPtr<SdlGLView>(SdlGLView::create(o));
        ASSERT_NE(view.get(), nullptr);
        if (GetParam() && view->getRendererName() == "software") GTEST_SKIP() << "no GPU renderer offscreen here";
        view->setDesignResolutionSize(100, 100, ResolutionPolicy::NO_BORDER);
    }

    void TearDown() override {
        view = RefPtr<SdlGLView>();
        AutoreleasePool::getInstance().drain();
        if (GetParam()) ignoreLeaks(false);
    }

    static void ignoreLeaks(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
        if (ignore) __lsan_disable();
        else __lsan_enable();
#else
        (void)ignore;
#endif
    }

    SdlRenderer& renderer() { return *view->getRenderer(); }

    void frame(const std::function<void(SdlRenderer&)>& draw) {
        renderer().setPresent(false);
        renderer().beginFrame(Size(100, 100), Color4B(255, 255, 255, 255));
        draw(renderer());
        renderer().requestCapture();
        renderer().endFrame();
    }

    // Pixel at design (x, y), origin bottom-left.
    Color4B pixel(int x, int y) {
        const auto& c = renderer().getCapture();
        const int w = renderer().getCaptureWidth(), h = renderer().getCaptureHeight();
        const size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        return Color4B(c[i], c[i + 1], c[i + 2], c[i + 3]);
    }

    static void rectCorners(float x, float y, float w, float h, Point out[4]) {
        out[0] = Point(x, y);
        out[1] = Point(x + w, y);
        out[2] = Point(x, y + h);
        out[3] = Point(x + w, y + h);
    }
    // A quad of the stencil: the design rectangle in `color`.
    static DrawCommand stencilQuad(float x, float y, float w, float h, const Color4B& color) {
        DrawCommand shape;
        shape.kind = DrawCommand::Kind::Quad;
        rectCorners(x, y, w, h, shape.corners);
        shape.color = color;
        return shape;
    }
    // Fills the whole 100 x 100 design with `color`, alpha-blended.
    static void fillDesign(SdlRenderer& r, const Color4B& color) {
        Point all[4];
        rectCorners(0, 0, 100, 100, all);
        r.drawQuad(nullptr, Rect(), false, all, color, BlendFunc::alphaNonPremultiplied());
    }

    RefPtr<SdlGLView> view;
};

}  // namespace

TEST_P(SdlRendererTest, SolidQuadLandsWhereTheDesignCoordinatesSay) {
    frame([](SdlRenderer& r) {
        Point c[4];
        rectCorners(10, 10, 20, 30, c);
        r.drawQuad(nullptr, Rect(), false, c, Color4B(255, 0, 0, 255), BlendFunc::alphaNonPremultiplied());
    });
    EXPECT_EQ(pixel(15, 15), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(15, 35), Color4B(255, 0, 0, 255));   // y up: the quad reaches 40
    EXPECT_EQ(pixel(15, 45), Color4B(255, 255, 255, 255));
    EXPECT_EQ(pixel(35, 15), Color4B(255, 255, 255, 255));
}

TEST_P(SdlRendererTest, InvertedClipCutsAHoleInADarkMask) {
    frame([](SdlRenderer& r) {
        ClipRegion hole;
        hole.inverted = true;
        DrawCommand shape = stencilQuad(40, 40, 20, 20, Color4B(255, 255, 255, 255));
        shape.blend = BlendFunc::alphaNonPremultiplied();
        hole.shapes.push_back(shape);
        r.pushClip(hole);
        fillDesign(r, Color4B(0, 0, 0, 255));
        r.popClip();
    });
    EXPECT_EQ(pixel(5, 5), Color4B(0, 0, 0, 255)) << "the mask covers the screen";
    EXPECT_EQ(pixel(50, 50), Color4B(255, 255, 255, 255)) << "the hole shows what is below";
    EXPECT_EQ(pixel(70, 50), Color4B(0, 0, 0, 255));
}

// A stencil drawn half transparent keeps (or, inverted, cuts) half of the content: the soft rim of a round hole.
TEST_P(SdlRendererTest, AHalfTransparentStencilKeepsHalfTheContent) {
    struct Row {
        bool inverted;
        const char* why;
    };
    for (const Row& row : {Row{false, "kept by half the stencil"}, Row{true, "cut by half the stencil"}}) {
        frame([&](SdlRenderer& r) {
            ClipRegion region;
            region.inverted = row.inverted;
            DrawCommand shape = stencilQuad(0, 0, 50, 100, Color4B(255, 255, 255, 128));
            shape.blend = BlendFunc::alphaNonPremultiplied();
            region.shapes.push_back(shape);
            r.pushClip(region);
            fillDesign(r, Color4B(0, 0, 0, 255));
            r.popClip();
        });
        EXPECT_NEAR(pixel(25, 50).r, 127, 4) << row.why;
        EXPECT_EQ(pixel(75, 50).r, row.inverted ? 0 : 255) << row.why << ": outside the stencil";
    }
    EXPECT_EQ(renderer().getIsComposingOnGpu(), GetParam()) << "the GPU renderer composes with blend modes";
}

TEST_P(SdlRendererTest, PlainClipKeepsOnlyTheStencil) {
    frame([](SdlRenderer& r) {
        ClipRegion keep;
        DrawCommand shape = stencilQuad(40, 40, 20, 20, Color4B(255, 255, 255, 255));
        keep.shapes.push_back(shape);
        r.pushClip(keep);
        fillDesign(r, Color4B(0, 0, 255, 255));
        r.popClip();
    });
    EXPECT_EQ(pixel(50, 50), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(5, 5), Color4B(255, 255, 255, 255));
}

TEST_P(SdlRendererTest, TranslucentMaskAroundATriangleHole) {
    frame([](SdlRenderer& r) {
        ClipRegion hole;
        hole.inverted = true;
        DrawCommand tri;
        tri.kind = DrawCommand::Kind::Triangles;
        const Color4B white(255, 255, 255, 255);
        tri.vertices = {{Point(30, 30), white, Point()}, {Point(70, 30), white, Point()}, {Point(50, 70), white, Point()}};
        hole.shapes.push_back(tri);
        r.pushClip(hole);
        fillDesign(r, Color4B(0, 0, 0, 160));
        r.popClip();
    });
    Color4B dark = pixel(5, 5);
    EXPECT_NEAR(dark.r, 95, 3) << "white under 160/255 black";
    EXPECT_EQ(pixel(50, 40), Color4B(255, 255, 255, 255));
}

namespace {
// SDL is shut down once after the last test, so leak checkers see its memory returned.
class SdlEnvironment : public ::testing::Environment {
public:
    void TearDown() override { SdlGLView::quitSdl(); }
};
const auto* const kSdlEnvironment = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);
}  // namespace

TEST_P(SdlRendererTest, RenderTargetIsDrawnLikeATexture) {
    RefPtr<Texture2D> target(Texture2D::create(20, 20, {}, false));
    frame([&](SdlRenderer& r) {
        r.beginRenderTarget(*target, true, Color4B(0, 0, 0, 0));
        Point c[4];
        rectCorners(0, 0, 10, 20, c);  // the left half, half transparent green
        r.drawQuad(nullptr, Rect(), false, c, Color4B(0, 255, 0, 128), BlendFunc::alphaNonPremultiplied());
        r.endRenderTarget();
        rectCorners(10, 10, 40, 40, c);
        r.drawQuad(target.get(), Rect(0, 0, 20, 20), false, c, Color4B(255, 255, 255, 255),
                   BlendFunc::alphaNonPremultiplied());
    });
    const Color4B green = pixel(15, 30);
    EXPECT_NEAR(green.g, 255, 3) << "half green over white keeps full green";
    EXPECT_NEAR(green.r, 127, 4) << "and half of the white's red";
    EXPECT_EQ(pixel(40, 30), Color4B(255, 255, 255, 255)) << "the transparent half shows what is below";
}

// A file texture is uploaded, its memory copy freed, and after the device lost its textures it is decoded from the
// file again: the same pixels land in the frame each time. A texture made in memory keeps its pixels.
TEST_P(SdlRendererTest, FileTexturesFreeTheirMemoryCopyAndComeBackFromTheFileAfterADeviceLoss) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("bubble_sdl_texture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "half.png").string();
    std::string error;
    // Half transparent red: uploaded as straight alpha after the cache premultiplied it.
    ASSERT_TRUE(assetgen::ImageWriter::writeFile(
        file, assetgen::ImageWriter::encodePng(assetgen::Canvas(8, 8, assetgen::Rgba(1, 0, 0, 0.5f))), &error));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* tex = cache->addImage(file);
    ASSERT_NE(tex, nullptr);
    ASSERT_TRUE(tex->hasPixels());
    RefPtr<Texture2D> solid(Texture2D::createSolid(4, 4, Color4B(0, 0, 255, 255)));
    auto draw = [&] {
        frame([&](SdlRenderer& r) {
            Point c[4];
            rectCorners(10, 10, 40, 40, c);
            r.drawQuad(tex, Rect(0, 0, 8, 8), false, c, Color4B(255, 255, 255, 255), BlendFunc::alphaPremultiplied());
            rectCorners(60, 60, 20, 20, c);
            r.drawQuad(solid.get(), Rect(0, 0, 4, 4), false, c, Color4B(255, 255, 255, 255),
                       BlendFunc::alphaPremultiplied());
        });
    };
    draw();
    const Color4B first = pixel(30, 30);
    EXPECT_NEAR(first.r, 255, 3);
    EXPECT_NEAR(first.g, 127, 4) << "half red over white";
    EXPECT_FALSE(tex->hasPixels()) << "the memory copy goes once uploaded";
    EXPECT_TRUE(solid->hasPixels()) << "a texture without a file keeps its pixels";
    draw();
    EXPECT_FALSE(tex->hasPixels()) << "no decode while the upload stands";

    // What the game does when the device lost its textures.
    cache->reloadAllTextures();
    solid->releaseBackendHandle();
    draw();
    EXPECT_EQ(pixel(30, 30), first);
    EXPECT_EQ(pixel(70, 70), Color4B(0, 0, 255, 255));
    EXPECT_FALSE(tex->hasPixels());

    cache->removeAllTextures();
    fs::remove_all(dir);
}

// The calls a frame was drawn with, replayed by plain SDL calls, give the very same pixels: tinted and flipped
// quads, a rotated one and a triangle list (geometry), solid fills, thin and thick lines, every blend mode.
TEST_P(SdlRendererTest, RecordedCallsReplayedWithPlainSdlDrawTheSamePixels) {
    RefPtr<Texture2D> tex(Texture2D::createSolid(8, 8, Color4B(200, 120, 40, 255)));
    std::vector<SdlDrawCall> calls;
    renderer().setRecording(&calls);
    frame([&](SdlRenderer& r) {
        Point c[4];
        rectCorners(5, 5, 30, 30, c);
        r.drawQuad(tex.get(), Rect(0, 0, 8, 8), false, c, Color4B(255, 128, 255, 200), BlendFunc::alphaPremultiplied());
        std::swap(c[0], c[1]);  // flipped
        std::swap(c[2], c[3]);
        r.drawQuad(tex.get(), Rect(0, 0, 8, 8), false, c, Color4B(100, 255, 255, 255), BlendFunc::additive());
        const Point turned[4] = {Point(60, 10), Point(90, 20), Point(50, 40), Point(80, 50)};
        r.drawQuad(tex.get(), Rect(0, 0, 8, 8), false, turned, Color4B(255, 255, 255, 128),
                   BlendFunc::alphaNonPremultiplied());
        rectCorners(40, 60, 50, 30, c);
        r.drawQuad(nullptr, Rect(), false, c, Color4B(0, 0, 255, 90), BlendFunc::alphaNonPremultiplied());
        const Color4B green(0, 255, 0, 180);
        const Vertex tri[3] = {{Point(10, 60), green, Point()}, {Point(30, 60), green, Point()},
                               {Point(20, 90), green, Point()}};
        r.drawTriangles(nullptr, tri, 3, BlendFunc::alphaNonPremultiplied());
        r.drawLine(Point(0, 50), Point(100, 55), 1, Color4B(255, 0, 0, 255));
        r.drawLine(Point(0, 95), Point(100, 70), 4, Color4B(0, 0, 0, 200));
    });
    renderer().setRecording(nullptr);
    const std::vector<uint8_t> drawn = renderer().getCapture();
    ASSERT_FALSE(drawn.empty());
    ASSERT_EQ(calls.front().kind, SdlDrawCall::Kind::Clear);
    EXPECT_EQ(calls.size(), 8u) << "the clear and seven draws";

    SDL_Renderer* sdl = renderer().getSdlRenderer();
    SDL_SetRenderDrawColor(sdl, 9, 9, 9, 255);
    SDL_RenderClear(sdl);
    ASSERT_TRUE(SdlDrawCall::replay(sdl, calls));
    std::vector<uint8_t> replayed(drawn.size());
    const int w = renderer().getCaptureWidth();
    ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, replayed.data(), w * 4), 0);
    for (size_t i = 3; i < replayed.size(); i += 4) replayed[i] = 255;  // as the capture reads the window
    EXPECT_TRUE(replayed == drawn);

    calls.push_back(SdlDrawCall{SdlDrawCall::Kind::Unsupported});
    EXPECT_FALSE(SdlDrawCall::replay(sdl, calls)) << "a clip layer cannot be replayed";
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Gpu" : "Software"; });
