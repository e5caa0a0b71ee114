// The asset manifest's syntax: ranges, lists, substitution, errors, and the files each kind stands for.
#include <gtest/gtest.h>

#include "tools/assetgen/Manifest.h"

using assetgen::Manifest;

// Parses short manifest texts, then checks the entries, the provided files and frames, or the
// error string left when parse returns false. Each text gets a fresh Manifest, so entry indexes
// start at that text's first entry. Expansion order and error wording are compared exactly.
TEST(ManifestTest, RangesAndListsExpandWithTheirValues) {
    Manifest m;
    std::string error;
    ASSERT_TRUE(m.parse("sheet S\n"
                        "frame pop_{1..3}.png color=$1\n"
                        "frame burst{1,2}_{0..1}.png color=$1 frame=$2\n"
                        "frame G_{A..C}.png text=$1\n"
                        "string pet_name_{1000..1001} Pet $1\n",
                        &error))
        << error;
    std::vector<std::string> names;
    // Sheets are entries too, but are left out here. A frame attribute is appended after a colon,
    // so frame 0 of burst1_0.png reads burst1_0.png:0.
    for (const auto& e : m.getEntries())
        if (e.kind != "sheet") names.push_back(e.name + (e.attrs.count("frame") ? ":" + e.attr("frame") : ""));
    // The last group varies fastest: burst{1,2}_{0..1} gives 1_0, 1_1, 2_0, 2_1.
    const std::vector<std::string> expected = {"pop_1.png", "pop_2.png", "pop_3.png", "burst1_0.png:0", "burst1_1.png:1",
                                               "burst2_0.png:0", "burst2_1.png:1", "G_A.png", "G_B.png", "G_C.png",
                                               "pet_name_1000", "pet_name_1001"};
    EXPECT_EQ(names, expected);
    // Index 0 is the sheet, 1 to 3 the pops and 4 to 7 the bursts, so 3 is pop_3.png and 6 is
    // burst2_0.png, whose $1 is 2.
    EXPECT_EQ(m.getEntries()[3].attr("color"), "3");
    EXPECT_EQ(m.getEntries()[6].attr("color"), "2");
    EXPECT_EQ(m.getEntries().back().text, "Pet 1001");
    EXPECT_EQ(m.getEntries()[1].sheet, "S");
}

TEST(ManifestTest, MalformedLinesAreReportedWithTheirNumber) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"frame a.png\n", "line 1: frame before any sheet"},
        {"\n\nwidget a.png\n", "line 3: unknown kind 'widget'"},
        {"image a.png size\n", "line 1: expected key=value, got 'size'"},
        {"image a.png text=\"open\n", "line 1: unterminated quote"},
        {"image\n", "line 1: expected KIND NAME"},
    };
    for (const Case& c : cases) {
        Manifest m;
        std::string error;
        EXPECT_FALSE(m.parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ManifestTest, EachKindProvidesItsFiles) {
    Manifest m;
    std::string error;
    ASSERT_TRUE(m.parse("# comment\n"
                        "sheet Images/plist/Game/game_pop\nframe pop_1.png\n"
                        "image Images/game/bg.jpg text=\"two words\"\n"
                        "bmfont Images/game/fonts/f.fnt\n"
                        "armature Armature/Cat name=cat\n"
                        "particle Particle/p.plist texture=Particle/p.png\n"
                        "sound Audio/a.ogg ms=100\n"
                        "string key Text\n",
                        &error))
        << error;
    const std::set<std::string> files = m.providedFiles();
    // Checks presence only, so an extra file would pass. One entry can stand for several files, as
    // the armature does for three.
    for (const char* f : {"Images/plist/Game/game_pop.plist", "Images/plist/Game/game_pop.zci", "Images/game/bg.jpg",
                          "Images/game/fonts/f.fnt", "Images/game/fonts/f.png", "Armature/Cat.png", "Armature/Cat.plist",
                          "Armature/Cat.xml", "Particle/p.plist", "Particle/p.png", "Audio/a.ogg",
                          "Resources.en/strings.xml"})
        EXPECT_TRUE(files.count(f)) << f;
    EXPECT_TRUE(m.providedFrames().count("pop_1.png"));
    // The # line makes no entry, so index 2 is the image.
    EXPECT_EQ(m.getEntries()[2].attr("text"), "two words");
}
