// The generator's output read back by the engine's own loaders: sheets (.plist + .zci), bitmap fonts, character
// maps, particles, armatures, the strings file and the sounds.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/armature/AnimationData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "tools/assetgen/ArtPainter.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/TextPainter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The range in braces makes two frames, pop_1.png and pop_2.png, with $1 standing for the current
// number. In a raw string the \n of task_3001 is a backslash and a letter; turning it into a line
// break is part of what is tested.
const char* const kManifest = R"(
sheet Images/plist/Test/sheet
frame pop_{1..2}.png art=bubble color=$1 size=50x50
frame game_btn_red_bg.png art=button size=120x60 color=red text=OK
image Images/test/bg.jpg art=bg theme=ice size=64x96
charmap Images/test/digits.png cell=18x20 count=16
bmfont Images/test/fonts/Test.fnt face=DejaVuSans-Bold size=24 outline=#000000
particle Particle/test.plist preset=snow
armature Armature/TestBear name=TestBear rig=bear movements=still,L
armature Armature/TestCat name=testcat who=cat movements=still,bomb
sound Audio/test.ogg ms=200 kind=effect
string popup36 Quit the round & lose "everything"?
string popup36 a repeated key keeps the first text
string task_3001 Pop %d bubbles\nnow
)";

// The files are generated once for the whole suite, and the tests then only read them. What the
// engine caches from them is dropped after each test, so every test loads from disk again.
class AssetGenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id in the directory name keeps test programs running side by side from
        // deleting each other's output; an old directory under a reused id is cleared before
        // generating.
        root = (fs::temp_directory_path() / ("bubble-assetgen-" + std::to_string(::getpid()))).string();
        fs::remove_all(root);
        assetgen::Manifest manifest;
        std::string error;
        ASSERT_TRUE(manifest.parse(kManifest, &error)) << error;
        assetgen::Generator generator(root, "/usr/share/fonts/truetype/dejavu");
        ASSERT_TRUE(generator.run(manifest, &error)) << error;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override { FileUtils::getInstance()->setSearchPaths({root}); }
    void TearDown() override {
        // Autoreleased objects go first, so that the references they hold are let go before the
        // frame and texture caches are emptied.
        AutoreleasePool::getInstance().drain();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setSearchPaths({});
    }

    static std::string root;
};

std::string AssetGenTest::root;

}  // namespace

TEST_F(AssetGenTest, SheetLoadsThroughTheZciLoaderWithItsFrames) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/plist/Test/sheet.plist"));
    SpriteFrame* pop = SpriteFrameCache::getInstance()->getSpriteFrameByName("pop_1.png");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getOriginalSize(), Size(50, 50));
    SpriteFrame* button = SpriteFrameCache::getInstance()->getSpriteFrameByName("game_btn_red_bg.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getOriginalSize(), Size(120, 60));

    Texture2D* tex = pop->getTexture();
    ASSERT_NE(tex, nullptr);
    // Premultiplied colours equal the plain ones wherever alpha is 255, so the red and green
    // limits further down can be compared directly at the opaque point.
    EXPECT_TRUE(tex->hasPremultipliedAlpha());
    // The frame is one area of a larger sheet, so pixel positions inside the bubble have to be
    // offset by the frame's origin in the texture.
    const Rect r = pop->getRect();
    const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
    // The ball is opaque in the middle and transparent in the corners; its colour is a clear red.
    const Color4B centre = tex->getPixel(x0 + 10, y0 + 30);  // beside the white symbol
    // In a 50x50 bubble with its centre at (25, 25), the point (1, 1) is about 34 away and outside
    // the radius of 25, while (10, 30) is about 16 away and well inside.
    EXPECT_EQ(tex->getPixel(x0 + 1, y0 + 1).a, 0);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 90);
}

TEST_F(AssetGenTest, BitmapFontAndCharacterMapHaveTheirGlyphs) {
    BMFontConfiguration* config = BMFontConfiguration::getConfiguration("Images/test/fonts/Test.fnt");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getGlyphCount(), 95u) << "printable ASCII";
    EXPECT_GT(config->getLineHeight(), 24);
    // Just the last eight characters are compared, the length of "Test.png", since the page file
    // may come back with a directory in front.
    EXPECT_EQ(config->getPageFile().substr(config->getPageFile().size() - 8), "Test.png");
    LabelBMFont* label = LabelBMFont::create("Score 120", "Images/test/fonts/Test.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 80);

    Texture2D* digits = TextureCache::getInstance()->addImage("Images/test/digits.png");
    ASSERT_NE(digits, nullptr);
    // All 16 cells of 18 pixels lie in a single row, 288 pixels wide and one cell high.
    EXPECT_EQ(digits->getPixelsWide(), 18 * 16);
    EXPECT_EQ(digits->getPixelsHigh(), 20);
}

TEST_F(AssetGenTest, ParticleAndArmatureFilesLoad) {
    ParticleSystem* snow = ParticleSystemQuad::create("Particle/test.plist");
    ASSERT_NE(snow, nullptr);
    EXPECT_NE(snow->getTexture(), nullptr) << "the generated dot texture";

    auto* manager = ArmatureDataManager::getInstance();
    ASSERT_TRUE(manager->addArmatureFileInfo("Armature/TestBear.png", "Armature/TestBear.plist", "Armature/TestBear.xml"));
    ASSERT_TRUE(manager->addArmatureFileInfo("Armature/TestCat.png", "Armature/TestCat.plist", "Armature/TestCat.xml"));
    // Armatures are created by the name given with name= in the manifest, not by file name: the
    // second one is "testcat" although its files are called TestCat.
    Armature* bear = Armature::create("TestBear");
    ASSERT_NE(bear, nullptr);
    ASSERT_NE(bear->getBone("BearHead"), nullptr);
    ASSERT_NE(bear->getBone("BearMouth2"), nullptr);
    bear->getAnimation()->play("L");
    EXPECT_GT(bear->getAnimation()->getMovementDuration("L"), 0.2f) << "a throw takes a visible moment";
    Armature* cat = Armature::create("testcat");
    ASSERT_NE(cat, nullptr);
    EXPECT_NE(manager->getAnimationData("testcat")->getMovement("bomb"), nullptr);
    // TearDown does not touch the armature manager, which is shared by the whole process, so the
    // test removes its own two files from it.
    manager->removeArmatureFileInfo("Armature/TestBear.xml");
    manager->removeArmatureFileInfo("Armature/TestCat.xml");
}

TEST_F(AssetGenTest, StringsFileHasTopLevelElementsAndSoundsAreWav) {
    tinyxml2::XMLDocument doc;
    // The elements are looked up directly under the document, with no enclosing root element.
    // tinyxml2 accepts several elements at the top level, where a strict XML parser would refuse
    // the file.
    ASSERT_EQ(doc.LoadFile((root + "/Resources.en/strings.xml").c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* first = doc.FirstChildElement("popup36");
    ASSERT_NE(first, nullptr);
    // The ampersand and the quotes must come back as they stood in the manifest, so this also
    // covers the escaping on the way out.
    EXPECT_STREQ(first->GetText(), "Quit the round & lose \"everything\"?");
    EXPECT_EQ(first->NextSiblingElement("popup36"), nullptr) << "a repeated key is written once";
    ASSERT_NE(doc.FirstChildElement("task_3001"), nullptr);
    EXPECT_STREQ(doc.FirstChildElement("task_3001")->GetText(), "Pop %d bubbles\nnow");

    std::ifstream in(root + "/Audio/test.ogg", std::ios::binary);
    // A WAV file starts with "RIFF", four bytes of size and then "WAVE", so bytes 4 to 7 are left
    // unchecked. The zeroed buffer makes a missing or short file fail the comparison.
    char header[12] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(std::string(header, 4), "RIFF");
    EXPECT_EQ(std::string(header + 8, 4), "WAVE");
}

namespace {

// Gives the first entry with that exact name, or null when there is none; callers assert on the
// result before painting it.
const assetgen::ManifestEntry* findEntry(const assetgen::Manifest& m, const std::string& name) {
    for (const assetgen::ManifestEntry& e : m.getEntries())
        if (e.name == name) return &e;
    return nullptr;
}

// The mean colour of an overlay laid over a picture of the same size (straight alpha, "over").
assetgen::Rgba meanOver(const assetgen::Canvas& below, const assetgen::Canvas* over) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < below.getHeight(); ++y)
        for (int x = 0; x < below.getWidth(); ++x) {
            assetgen::Rgba p = below.get(x, y);
            if (p.a < 0.99f) continue;  // the bubble itself, not its corners
            if (over) {
                // Centres an overlay that is larger than the bubble: with 70 over 50 pixels, x = 0
                // of the bubble lies under x = 10 of the overlay.
                const int ox = x + (over->getWidth() - below.getWidth()) / 2;
                const int oy = y + (over->getHeight() - below.getHeight()) / 2;
                const assetgen::Rgba o = over->get(ox, oy);
                // With an overlay red of 1 at alpha 0.25 over a bubble red of 0.6, the result is
                // 0.25 + 0.45 = 0.70. The alpha of the result is not needed for the mean.
                p = assetgen::Rgba(o.r * o.a + p.r * (1 - o.a), o.g * o.a + p.g * (1 - o.a), o.b * o.a + p.b * (1 - o.a));
            }
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    // If no pixel were opaque enough, n would stay 0 and the division would give NaN; the
    // comparison of distances then fails instead of passing by accident.
    return assetgen::Rgba(static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n));
}

// Straight-line distance in RGB. Alpha is left out, as the means compared here are taken over
// opaque pixels.
float distance(const assetgen::Rgba& a, const assetgen::Rgba& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

}  // namespace

// Every bubble draws the overlay over its own picture, and the power bubble its lasting flames: the colours must stay
// as far apart under them as without them.
TEST(AssetGenOverlayTest, OverlaysLaidOverBubblesKeepTheirColoursApart) {
    assetgen::Manifest manifest;
    std::string error;
    // Reads the game's own manifest instead of the small one above, so a change to the real bubble
    // or overlay art is what this test notices.
    ASSERT_TRUE(manifest.load(BUBBLE_ASSET_MANIFEST, &error)) << error;
    assetgen::TextPainter text("/usr/share/fonts/truetype/dejavu");
    assetgen::ArtPainter painter(text);
    std::vector<assetgen::Canvas> bubbles;
    for (int k = 1; k <= 8; ++k) {
        const assetgen::ManifestEntry* e = findEntry(manifest, "pop_" + std::to_string(k) + ".png");
        ASSERT_NE(e, nullptr) << k;
        // Colour k ends up at index k - 1, which is why the failure message below adds 1 to both
        // indices.
        bubbles.push_back(painter.paint(*e));
    }
    for (const char* overlayName : {"Images/game/paopao/testpop3_0.png", "powerbomb_0.png", "powerbomb_3.png"}) {
        SCOPED_TRACE(overlayName);
        const assetgen::ManifestEntry* e = findEntry(manifest, overlayName);
        ASSERT_NE(e, nullptr);
        const assetgen::Canvas overlay = painter.paint(*e);
        for (int a = 0; a < 8; ++a)
            for (int b = a + 1; b < 8; ++b) {
                const float bare = distance(meanOver(bubbles[a], nullptr), meanOver(bubbles[b], nullptr));
                // The same overlay lies on both bubbles, so its own colour cancels out and just
                // its opacity brings them closer: an even overlay of alpha 0.3 leaves 0.7 of the
                // bare distance and passes, one of 0.5 fails.
                const float covered = distance(meanOver(bubbles[a], &overlay), meanOver(bubbles[b], &overlay));
                EXPECT_GT(covered, bare * 0.6f) << "colours " << a + 1 << " and " << b + 1;
            }
        // The middle of the bubble, where its symbol is, stays nearly clear.
        const assetgen::Rgba middle = overlay.get(overlay.getWidth() / 2, overlay.getHeight() / 2 + 4);
        EXPECT_LT(middle.a, 0.3f);
    }
}
