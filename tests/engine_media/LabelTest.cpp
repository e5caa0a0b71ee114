/*
 * Checks how the bitmap, TrueType and atlas labels measure and place text. The fixture writes a
 * small font description and its page image to the scratch directory, so expected sizes can be
 * worked out by hand from the numbers in kFnt. The TrueType test copies the system fallback font
 * and mostly compares labels with each other, as its exact widths depend on that font. Bad fonts
 * and maps must give a null label.
 */
#include <png.h>

#include <fstream>
#include <iterator>

#include "engine/labels/BMFontConfiguration.h"
#include "engine/labels/FontFace.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine_media/MediaFixtures.h"

using namespace media_test;
using engine::LabelBMFont;
using engine::Size;

namespace {

// Three characters: 'A' (advance 10, 8 wide at offset 1), 'V' (advance 9), space (advance 5); kerning A-V -2.
const char* const kFnt =
    "info face=\"Test Face\" size=16 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"font.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=0\n"
    "char id=86 x=10 y=0 width=12 height=12 xoffset=0 yoffset=4 xadvance=9 page=0 chnl=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=0\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";

class LabelTest : public MediaTest {
protected:
    // The base runs first because write needs the scratch directory it creates. The image goes
    // beside the .fnt file, under the name that its page line gives.
    void SetUp() override {
        MediaTest::SetUp();
        write("font.png", encodePng(64, 64, PNG_COLOR_TYPE_RGBA, Bytes(64 * 64 * 4, 255)));
        fnt = write("font.fnt", std::string(kFnt));
    }
    // Both caches are reached through static calls and outlive a test, so they are emptied to keep
    // one test's fonts and textures out of the next. The base comes last and drains the
    // autorelease pool.
    void TearDown() override {
        engine::BMFontConfiguration::purgeCache();
        engine::TextureCache::getInstance()->removeAllTextures();
        MediaTest::TearDown();
    }
    std::string fnt;
};

// A line is the sum of its advances and kernings, except that its last glyph counts with its drawn
// width when that is larger. So "VA" is 9 + 10 = 19 and "A A" is 10 + 5 + 10 = 25.
TEST_F(LabelTest, BitmapFontWidthsComeFromAdvancesAndKerning) {
    struct Case {
        const char* text;
        float width;
        float height;
        const char* why;
    } cases[] = {
        {"A", 10, 20, "one glyph: its advance"},
        {"AA", 20, 20, "advances add up"},
        {"AV", 10 - 2 + 12, 20, "kerning pulls V left; the last glyph counts with its full width (12 > 9)"},
        {"VA", 19, 20, "no kerning pair in this order"},
        {"A A", 25, 20, "space advance"},
        {"A\nAA", 20, 40, "two lines: widest line, two line heights"},
        {"", 0, 0, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LabelBMFont* label = LabelBMFont::create(c.text, fnt);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size(c.width, c.height)) << c.text;
        EXPECT_EQ(label->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    }
}

TEST_F(LabelTest, BitmapLabelWrapsAtTheWidthAndAlignsLines) {
    // A third word on the first line would need 45 + 5 + 20 = 70, more than the 50 allowed.
    LabelBMFont* label = LabelBMFont::create("AA AA AA", fnt, 50, engine::TextHAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLineCount(), 2);  // "AA AA" = 45 fits, the third word wraps
    // The label takes the wrap width of 50, not the 45 of its widest line; the height is two lines
    // of 20.
    EXPECT_EQ(label->getContentSize(), Size(50, 40));
    // Spaces make no quad, so the six letters are numbered 0 to 5 and quad 4 is the first letter
    // of the wrapped word.
    ASSERT_EQ(label->getGlyphQuads().size(), 6u);
    // Second line "AA" (20 wide) is centred in 50: first glyph at 15 + xoffset 1; top line y from the top.
    EXPECT_FLOAT_EQ(label->getGlyphQuads()[4].box.origin.x, 16.0f);
    // Boxes are measured upwards from the bottom: from the label top at 40, go down the yoffset of
    // 4 and the glyph height of 12 to reach 24.
    EXPECT_FLOAT_EQ(label->getGlyphQuads()[0].box.origin.y, 40 - 4 - 12);

    label->setString("A");
    EXPECT_EQ(label->getLineCount(), 1);
    // A width of 0 turns wrapping off, and the label shrinks to its text again.
    label->setWidth(0);
    EXPECT_EQ(label->getContentSize(), Size(10, 20));
    // The font has no 'x', so it is logged and adds nothing to the width: 10 + 10 = 20.
    label->setString("AxA");
    EXPECT_TRUE(loggedContaining("missing from font"));
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
}

TEST_F(LabelTest, BadFontFilesAreRejected) {
    EXPECT_EQ(LabelBMFont::create("A", path("none.fnt")), nullptr);
    std::string noCommon = write("bad1.fnt", std::string("info face=\"x\"\nchar id=65 x=0 y=0 width=1 height=1\n"));
    EXPECT_EQ(LabelBMFont::create("A", noCommon), nullptr);
    std::string negative = write("bad2.fnt", std::string("common lineHeight=10\nchar id=65 x=0 y=0 width=-4 height=1\n"));
    EXPECT_EQ(LabelBMFont::create("A", negative), nullptr);
    // The description can be read here, but its page names an image that was never written.
    std::string noPage = write("bad3.fnt", std::string("common lineHeight=10\npage id=0 file=\"gone.png\"\n"));
    EXPECT_EQ(LabelBMFont::create("A", noPage), nullptr);
}

TEST_F(LabelTest, TrueTypeWidthsComeFromTheFontFileAlone) {
    std::ifstream in(engine::FontFace::fallbackFontPath(), std::ios::binary);
    ASSERT_TRUE(in.good()) << "DejaVuSans is needed (fonts-dejavu-core)";
    // The extra parentheses keep this from being parsed as a function declaration.
    Bytes font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string ttf = write("Images/game/fonts/Test.ttf", font);

    auto* a = engine::LabelTTF::create("Score 1234", ttf, 24);
    auto* b = engine::LabelTTF::create("Score 1234", ttf, 24);
    auto* longer = engine::LabelTTF::create("Score 123456", ttf, 24);
    auto* bigger = engine::LabelTTF::create("Score 1234", ttf, 32);
    ASSERT_TRUE(a && b && longer && bigger);
    EXPECT_GT(a->getContentSize().width, 0.0f);
    EXPECT_EQ(a->getContentSize(), b->getContentSize());
    EXPECT_GT(longer->getContentSize().width, a->getContentSize().width);
    EXPECT_GT(bigger->getContentSize().width, a->getContentSize().width);
    EXPECT_GT(bigger->getContentSize().height, a->getContentSize().height);
    ASSERT_NE(a->getTexture(), nullptr);
    // The texture has one pixel per unit of content width.
    EXPECT_EQ(a->getTexture()->getPixelsWide(), static_cast<int>(a->getContentSize().width));

    // Changing the size later must lay the text out again and end at the same result as creating
    // the label at 32.
    a->setFontSize(32);
    EXPECT_EQ(a->getContentSize(), bigger->getContentSize());

    // A missing font falls back to the system face with one log line and measures the same.
    clearLog();
    // Test.ttf is a copy of the very font used as the fallback, which is why the missing font must
    // measure exactly like b.
    auto* fallback = engine::LabelTTF::create("Score 1234", "Images/game/fonts/Missing.ttf", 24);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_EQ(fallback->getContentSize(), b->getContentSize());

    // With a box given, the content size is the box itself; the text is too long for 150 and
    // breaks into two lines.
    auto* boxed = engine::LabelTTF::create("Score 1234 Score 1234", ttf, 24, Size(150, 100),
                                           engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getContentSize(), Size(150, 100));
    EXPECT_EQ(boxed->getLineCount(), 2);
}

TEST_F(LabelTest, AtlasLabelMeasuresItemsAndMapsCharactersToCells) {
    std::string map = write("digits.png", encodePng(40, 20, PNG_COLOR_TYPE_RGBA, Bytes(40 * 20 * 4, 255)));
    // A character's cell is its distance from '0', counted along rows of 40 / 10 = 4 cells. '1' is
    // cell 1 at x 10 and '2' is cell 2 at x 20.
    auto* label = engine::LabelAtlas::create("0192", map, 10, 10, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(40, 10));
    ASSERT_EQ(label->getGlyphQuads().size(), 4u);
    // 4 columns: '9' is cell 9 = row 2 (y 20) -> outside this 2-row map, drawn as nothing.
    EXPECT_EQ(label->getGlyphQuads()[1].texRect, engine::Rect(10, 0, 10, 10));
    // The character outside the map keeps its place with an empty quad, so the label still has
    // four quads and a width of 40.
    EXPECT_EQ(label->getGlyphQuads()[2].box.size, Size());
    EXPECT_EQ(label->getGlyphQuads()[3].texRect, engine::Rect(20, 0, 10, 10));
    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), Size(50, 10));
    EXPECT_EQ(engine::LabelAtlas::create("1", path("none.png"), 10, 10, '0'), nullptr);
    // A cell width of 0 gives no column count, so the label is refused.
    EXPECT_EQ(engine::LabelAtlas::create("1", map, 0, 10, '0'), nullptr);
}

}  // namespace
