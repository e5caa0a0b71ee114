/*
 * Loads particle systems from generated plists and steps them with fixed time steps, without
 * drawing anything. particlePlist builds the text that the tests share; some edit it afterwards to
 * change one value. A manual clock, installed for each test, takes the real time out of the
 * results, so runs can be compared particle by particle and frame by frame. Other tests cover the
 * plist cache, images embedded in the plist and the removal of finished systems.
 */
#include <png.h>
#include <zlib.h>

#include <memory>

#include "engine/base/Base64.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Clock.h"
#include "engine/textures/PlistCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine_media/MediaFixtures.h"

using namespace media_test;
using engine::ParticleSystem;

namespace {

// The view carries its own length, so zero bytes in the data do not cut it short.
std::string base64(const Bytes& in) {
    return engine::Base64::encode(std::string_view(reinterpret_cast<const char*>(in.data()), in.size()));
}

Bytes gzip(const Bytes& in) {
    z_stream zs{};
    // 15 asks for the largest window, and adding 16 makes zlib write a gzip header and trailer
    // instead of its own.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound reads the settings in zs, so it must follow deflateInit2. Sizing the output for
    // the worst case lets the single deflate call below finish the stream.
    Bytes out(deflateBound(&zs, in.size()) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts the buffer from the worst-case size to the bytes really written.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Emitter type 0 gives the gravity mode and 1 is used for the radial runs. The texture name is
// written even when empty, and the strings are not escaped, so they must hold no XML special
// characters.
std::string particlePlist(int emitterType, const std::string& textureName, const std::string& imageData) {
    std::string s = "<plist version=\"1.0\"><dict>";
    // std::to_string prints six decimals, so 50 becomes 50.000000. Tests that edit the text search
    // for the start of such numbers and depend on this form.
    auto real = [&](const char* k, float v) { s += std::string("<key>") + k + "</key><real>" + std::to_string(v) + "</real>"; };
    real("maxParticles", 50);
    real("duration", 1.0f);
    s += "<key>emitterType</key><integer>" + std::to_string(emitterType) + "</integer>";
    real("angle", 90); real("angleVariance", 30);
    real("speed", 100); real("speedVariance", 20);
    real("particleLifespan", 0.5f); real("particleLifespanVariance", 0.1f);
    real("startParticleSize", 16); real("finishParticleSize", 4);
    real("startColorRed", 1); real("startColorGreen", 0.5f); real("startColorBlue", 0); real("startColorAlpha", 1);
    real("startColorVarianceAlpha", 0.2f);
    real("finishColorRed", 1); real("finishColorAlpha", 0);
    real("gravityx", 0); real("gravityy", -200);
    real("radialAcceleration", 10); real("tangentialAcceleration", 5);
    real("maxRadius", 80); real("minRadius", 10); real("rotatePerSecond", 90);
    real("sourcePositionVariancex", 10); real("sourcePositionVariancey", 0);
    s += "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>";
    s += "<key>textureFileName</key><string>" + textureName + "</string>";
    // Without image data the key is left out altogether rather than written empty.
    if (!imageData.empty()) s += "<key>textureImageData</key><string>" + imageData + "</string>";
    s += "</dict></plist>";
    return s;
}

class ParticleSystemTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // With time held still, systems created in one test behave alike: the same-seed test sets
        // no seed on its first two systems and still expects equal particles.
        engine::Clock::install(std::make_shared<engine::ManualClock>(0, 1234));
    }
    void TearDown() override {
        // The clock is global, so it is put back before the next test can see it.
        engine::Clock::install(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
};

TEST_F(ParticleSystemTest, LoadsThePlistAndItsTexture) {
    write("Particle/spark.png", encodePng(4, 4, PNG_COLOR_TYPE_RGBA, Bytes(64, 255)));
    // The texture is named without a directory and must be found beside the plist, in Particle/.
    std::string plist = write("Particle/spark.plist", particlePlist(0, "spark.png", ""));
    ParticleSystem* ps = ParticleSystem::create(plist);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(ps->getDuration(), 1.0f);
    // The plist holds no rate; it follows from 50 particles living 0.5 s each: 50 / 0.5 = 100 per
    // second.
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 100.0f);
    EXPECT_EQ(ps->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(ps->getGravity(), engine::Point(0, -200));
    EXPECT_EQ(ps->getBlendFunc().src, 770u);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 4);

    EXPECT_EQ(ParticleSystem::create(path("Particle/none.plist")), nullptr);
    // This plist parses well but has no maxParticles, and that alone must refuse it.
    std::string noMax = write("Particle/bad.plist", std::string("<plist><dict><key>angle</key><real>1</real></dict></plist>"));
    EXPECT_EQ(ParticleSystem::create(noMax), nullptr);
}

TEST_F(ParticleSystemTest, ThePlistIsParsedOncePerFileUntilItChanges) {
    auto* plists = engine::PlistCache::getInstance();
    std::string plist = write("Particle/firework.plist", particlePlist(0, "", ""));
    const unsigned before = plists->getParseCount();
    // Five systems from an unchanged file may raise the parse count by one only.
    for (int i = 0; i < 5; ++i) ASSERT_NE(ParticleSystem::create(plist), nullptr);
    EXPECT_EQ(plists->getParseCount(), before + 1);

    // A file rewritten on disk is parsed again; one that no longer parses gives nothing and is not kept.
    std::string edited = particlePlist(0, "", "");
    // The first "50.0" in the text belongs to maxParticles. The new number is as long as the old
    // one, so the file size does not give the change away.
    edited.replace(edited.find("50.0"), 4, "70.0");
    write("Particle/firework.plist", edited);
    ParticleSystem* ps = ParticleSystem::create(plist);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTotalParticles(), 70);
    write("Particle/firework.plist", std::string("<plist><dict><key>maxParticles"));
    EXPECT_EQ(ParticleSystem::create(plist), nullptr);
    EXPECT_EQ(ParticleSystem::create(plist), nullptr);
    // One parse for the first load, one for the edited file and two for the broken one, since a
    // failed parse is not kept and is tried again.
    EXPECT_EQ(plists->getParseCount(), before + 4);
}

TEST_F(ParticleSystemTest, EmbeddedGzipImageServesWhenTheTextureFileIsMissing) {
    Bytes png = encodePng(2, 2, PNG_COLOR_TYPE_RGBA, Bytes(16, 255));
    // embedded.png is never written to disk, so a texture 2 pixels wide can come from the embedded
    // data alone.
    std::string plist = write("Particle/embedded.plist", particlePlist(0, "embedded.png", base64(gzip(png))));
    ParticleSystem* ps = ParticleSystem::create(plist);
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 2);

    engine::Image img;
    EXPECT_FALSE(engine::EmbeddedImage::decode("!!not base64!!", img));
    // Valid base64 this time, but the gzip header stops after six of its ten bytes.
    EXPECT_FALSE(engine::EmbeddedImage::decode(base64(Bytes{0x1f, 0x8b, 8, 0, 0, 0}), img));
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndTheSystemFinishes) {
    std::string plist = write("p.plist", particlePlist(0, "", ""));
    std::string radial = write("r.plist", particlePlist(1, "", ""));
    for (const std::string& file : {plist, radial}) {
        SCOPED_TRACE(file);
        ParticleSystem* a = ParticleSystem::create(file);
        ParticleSystem* b = ParticleSystem::create(file);
        ASSERT_TRUE(a && b);
        // 30 steps of 1/60 s make 0.5 s, half the duration, so both systems are still emitting.
        // Updating them in turn also shows that they do not draw from one shared random sequence.
        for (int i = 0; i < 30; ++i) {
            a->update(1.0f / 60.0f);
            b->update(1.0f / 60.0f);
        }
        ASSERT_GT(a->getParticleCount(), 0);
        ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
        for (int i = 0; i < a->getParticleCount(); ++i) {
            EXPECT_EQ(a->getParticles()[i].pos, b->getParticles()[i].pos);
            EXPECT_EQ(a->getParticles()[i].size, b->getParticles()[i].size);
        }
        // A different seed moves the particles elsewhere.
        ParticleSystem* c = ParticleSystem::create(file);
        // The seed is set before the first update, so it governs all of this system's particles.
        c->setRandomSeed(999);
        for (int i = 0; i < 30; ++i) c->update(1.0f / 60.0f);
        EXPECT_NE(c->getParticles()[0].pos, a->getParticles()[0].pos);

        // Duration 1 s then particles live at most 0.6 s: nothing is left after 2 s.
        for (int i = 0; i < 120; ++i) a->update(1.0f / 60.0f);
        EXPECT_FALSE(a->isActive());
        EXPECT_EQ(a->getParticleCount(), 0);
        // A finished system can be started again; 0.1 s at 100 per second is time for about ten
        // particles.
        a->resetSystem();
        EXPECT_TRUE(a->isActive());
        a->update(0.1f);
        EXPECT_GT(a->getParticleCount(), 0);
    }
}

// Without drawing particles do not move, but each lives exactly as long as it would on screen: the count on every
// frame and the frame the finished system leaves its parent are the same.
TEST_F(ParticleSystemTest, SkippingDrawingWorkKeepsEveryParticlesLife) {
    std::string varying = particlePlist(0, "", "");
    std::string fixed = varying;
    const std::string endSize = "<key>finishParticleSize</key><real>4.0";
    // Turns 4.000000 into -1.000000 by replacing only its start. If the key were not found,
    // replace would throw, so a change in particlePlist cannot pass unnoticed here.
    fixed.replace(fixed.find(endSize), endSize.size(), "<key>finishParticleSize</key><real>-1.0");
    std::string radial = particlePlist(1, "", "");
    for (const std::string& file : {write("g.plist", varying), write("f.plist", fixed), write("r.plist", radial)}) {
        SCOPED_TRACE(file);
        // Runs one system to its end and returns its particle count after each frame. The skip
        // flag sits on the shared Director, so it is switched back before returning.
        auto run = [&](bool skip) {
            engine::Director::getInstance()->setSkipsDrawingWork(skip);
            engine::RefPtr<engine::Node> parent(engine::Node::create());
            ParticleSystem* ps = ParticleSystem::create(file);
            parent->addChild(ps);
            ps->setAutoRemoveOnFinish(true);
            std::vector<int> counts;
            // The loop ends when the finished system leaves its parent; the limit of 200 frames,
            // about 3.3 s, stops a system that never finishes from hanging the test.
            for (int i = 0; i < 200 && ps->getParent(); ++i) {
                ps->update(1.0f / 60.0f);
                counts.push_back(ps->getParticleCount());
            }
            engine::Director::getInstance()->setSkipsDrawingWork(false);
            return counts;
        };
        const std::vector<int> drawn = run(false);
        // Comparing the vectors checks the count on every frame and, through their length, the
        // frame of removal.
        EXPECT_EQ(run(true), drawn);
        // Fewer than 200 entries means that the removal ended the loop and not the limit.
        EXPECT_LT(drawn.size(), 200u) << "the system finishes";
    }
}

TEST_F(ParticleSystemTest, AutoRemoveTakesTheFinishedSystemOffItsParent) {
    engine::Node* parent = engine::Node::create();
    ParticleSystem* ps = ParticleSystem::create(write("p.plist", particlePlist(0, "", "")));
    ASSERT_NE(ps, nullptr);
    parent->addChild(ps);
    ps->setAutoRemoveOnFinish(true);
    // Overrides the 1 s from the plist. The last particle is then gone after about 0.1 + 0.6 = 0.7
    // s, or 21 steps of 1/30 s, well inside the limit of 60.
    ps->setDuration(0.1f);
    for (int i = 0; i < 60 && ps->getParent(); ++i) ps->update(1.0f / 30.0f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
