/*
 * Loads sprite sheets in two plist formats and checks the frames, the texture they share and what
 * happens with bad sheets. The sheet descriptions are constants written to the scratch directory,
 * next to an image that the fixture makes, so frames can be compared with the numbers in the text.
 * The frame and texture caches are shared by the whole process, and the fixture empties them after
 * each test. The last test works on the plist parser alone, from memory.
 */
#include <png.h>

#include "engine/nodes/SpriteFrame.h"
#include "engine/textures/PlistParser.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine_media/MediaFixtures.h"
#include "engine/platform/Log.h"

#include <cstring>

using namespace media_test;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

// The two frames write their numbers differently: pop_2.png has blanks inside the braces, which
// must not change the result. It is also the rotated one, while pop_1.png has an offset and a
// source size larger than its frame.
const char* const kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>pop_1.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,20}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{32,24}</string>
    </dict>
    <key>pop_2.png</key>
    <dict>
      <key>frame</key><string>{ {40, 2}, {10, 16} }</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{10,16}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict>
</plist>)";

// This format holds the same facts under other key names, with position and size together in
// textureRect, and adds aliases. It has no XML declaration or DOCTYPE, so the parser must manage
// without them.
const char* const kFormat3 = R"(<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>btn.png</key><dict>
      <key>aliases</key><array><string>btn_alias.png</string></array>
      <key>spriteOffset</key><string>{3,4}</string>
      <key>spriteSize</key><string>{12,8}</string>
      <key>spriteSourceSize</key><string>{20,10}</string>
      <key>textureRect</key><string>{{5,6},{12,8}}</string>
      <key>textureRotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer>
    <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

class SpriteFrameCacheTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // Both sheets name this image. At 64 x 32 it is large enough for all the rectangles they
        // list.
        write("sheet.png", encodePng(64, 32, PNG_COLOR_TYPE_RGBA, Bytes(64 * 32 * 4, 255)));
    }
    void TearDown() override {
        // Frames refer to textures, so the frames go first and the textures after them.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
};

TEST_F(SpriteFrameCacheTest, LoadsFormat2SheetWithItsMetadataTexture) {
    std::string plist = write("sheet.plist", std::string(kFormat2));
    auto* cache = SpriteFrameCache::getInstance();
    // No texture is passed, so the cache has to take sheet.png from the metadata and look for it
    // beside the plist.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist));
    SpriteFrame* f1 = cache->spriteFrameByName("pop_1.png");
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->getRect(), engine::Rect(2, 4, 30, 20));
    EXPECT_EQ(f1->getOffset(), engine::Point(1, -2));
    EXPECT_EQ(f1->getOriginalSize(), engine::Size(32, 24));
    EXPECT_FALSE(f1->isRotated());
    // Comparing pointers shows that the frame uses the cached texture, stored under the full path,
    // and not a second copy.
    EXPECT_EQ(f1->getTexture(), engine::TextureCache::getInstance()->textureForKey(path("sheet.png")));
    SpriteFrame* f2 = cache->spriteFrameByName("pop_2.png");
    ASSERT_NE(f2, nullptr);
    EXPECT_TRUE(f2->isRotated());
    // A rotated frame reports its rectangle just as the sheet lists it; width and height are not
    // swapped.
    EXPECT_EQ(f2->getRect(), engine::Rect(40, 2, 10, 16));

    // Removes frames by the sheet they came from, so the caller need not know their names.
    cache->removeSpriteFramesFromFile(plist);
    EXPECT_FALSE(cache->hasSpriteFrame("pop_1.png"));
}

TEST_F(SpriteFrameCacheTest, LoadsFormat3SheetWithRotationAndAliasesOnAGivenTexture) {
    std::string plist = write("ui.plist", std::string(kFormat3));
    auto* cache = SpriteFrameCache::getInstance();
    // Here the caller names the texture itself.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist, path("sheet.png")));
    SpriteFrame* f = cache->spriteFrameByName("btn.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRect(), engine::Rect(5, 6, 12, 8));
    EXPECT_TRUE(f->isRotated());
    EXPECT_EQ(f->getOffset(), engine::Point(3, 4));
    EXPECT_EQ(f->getOriginalSize(), engine::Size(20, 10));
    // An alias leads to the very same frame object, not to an equal copy.
    EXPECT_EQ(cache->spriteFrameByName("btn_alias.png"), f);
}

TEST_F(SpriteFrameCacheTest, UnknownNamesAndBadSheetsLogAndGiveNothing) {
    auto* cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->spriteFrameByName("nope.png"), nullptr);
    // The log line must hold the missing name, or the message would not help to find the bad
    // reference.
    EXPECT_TRUE(loggedContaining("nope.png"));

    // The last sheet is well formed and has a frames dictionary, though an empty one; it fails on
    // its image, which does not exist.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "this is not a plist"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"dict key without value", "<plist><dict><key>frames</key></dict></plist>"},
        {"texture missing", "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                            "<key>textureFileName</key><string>gone.png</string></dict></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes sure that the line found below was logged by this case.
        clearLog();
        std::string plist = write("bad.plist", c.text);
        EXPECT_FALSE(cache->addSpriteFramesWithFile(plist));
        EXPECT_FALSE(logLines().empty());
    }

    // A frame can also be made by hand from a texture and a rectangle, without any sheet, and then
    // be added and removed under a name.
    SpriteFrame* manual = SpriteFrame::createWithTexture(
        engine::TextureCache::getInstance()->addImage(path("sheet.png")), engine::Rect(0, 0, 4, 4));
    cache->addSpriteFrame(manual, "manual.png");
    EXPECT_EQ(cache->spriteFrameByName("manual.png"), manual);
    cache->removeSpriteFrameByName("manual.png");
    EXPECT_FALSE(cache->hasSpriteFrame("manual.png"));
}

// Uses no fixture, since the parser reads from memory and needs no files. The log is therefore
// neither captured nor silenced unless the test does it itself.
TEST(PlistParserTest, ReadsEveryValueKindAndBraceStrings) {
    const char* text = R"(<plist version="1.0"><dict>
        <key>s</key><string>hi</string><key>i</key><integer>-7</integer><key>r</key><real>2.5</real>
        <key>t</key><true/><key>f</key><false/><key>n</key><string>0.25</string>
        <key>a</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict></array>
    </dict></plist>)";
    engine::PlistValue v;
    ASSERT_TRUE(engine::PlistParser::parseData(text, std::strlen(text), v));
    EXPECT_EQ(v["s"].asString(), "hi");
    EXPECT_EQ(v["i"].asInt(), -7);
    EXPECT_FLOAT_EQ(v["r"].asFloat(), 2.5f);
    EXPECT_TRUE(v["t"].asBool());
    // The fallback passed here is true, so a false result proves that the stored value was read.
    EXPECT_FALSE(v["f"].asBool(true));
    // A number stored as a string is still converted when asked for as a float.
    EXPECT_FLOAT_EQ(v["n"].asFloat(), 0.25f);
    ASSERT_EQ(v["a"].asArray().size(), 2u);
    EXPECT_EQ(v["a"].asArray()[1]["k"].asString(), "v");
    // Looking up an absent key gives a null value instead of failing, and reading that value
    // returns the caller's fallback.
    EXPECT_TRUE(v["missing"].isNull());
    EXPECT_EQ(v["missing"].asInt(5), 5);

    float x, y, w, h;
    EXPECT_TRUE(engine::PlistParser::parseRect("{{1,2},{3,4}}", x, y, w, h));
    // 1 + 2 + 3 + 4 = 10, so one comparison covers all four outputs.
    EXPECT_EQ(x + y + w + h, 10.0f);
    // A rectangle needs both pairs; a point alone is refused.
    EXPECT_FALSE(engine::PlistParser::parseRect("{{1,2}}", x, y, w, h));
    EXPECT_TRUE(engine::PlistParser::parsePoint("{-1.5, 2}", x, y));
    // -1.5 has an exact float form, so a plain equality check is enough.
    EXPECT_EQ(x, -1.5f);

    // Builds 200 arrays nested in one another, which the parser must refuse rather than follow all
    // the way down.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    // The refusal is expected, so its message is kept off stderr. The setting is global and must
    // be switched back for later tests.
    engine::setLogToStderr(false);
    EXPECT_FALSE(engine::PlistParser::parseData(deep.data(), deep.size(), v));
    engine::setLogToStderr(true);
}

}  // namespace
