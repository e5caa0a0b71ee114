// Every asset name the sources load literally is in the asset manifest, so no screen silently shows nothing; every
// text key the code uses has a text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tools/assetgen/Manifest.h"

namespace fs = std::filesystem;

namespace {

// Compared with upper and lower case kept apart. A literal with an ending that is not listed here
// is skipped without notice, so a new kind of asset file has to be added.
const char* const kExtensions[] = {".png", ".jpg", ".plist", ".zci", ".fnt", ".ttf", ".ogg", ".xml"};
// Names that begin with one of these are full paths in the resource tree; other names count as
// bare. The closing slash keeps a name such as "ImagesOld.png" from matching.
const char* const kAssetFolders[] = {"Images/", "Armature/", "Particle/", "Audio/", "Resources.en/"};

// The length is tested first because the sizes are unsigned: with a suffix longer than s the
// subtraction would wrap around to a huge position.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Decides whether a literal is a complete file name that can be looked up as it stands.
// "pop_1.png" passes, while "pet_%d.png" does not, because its final name is known only at run
// time.
bool isAssetName(const std::string& s) {
    bool ext = false;
    for (const char* e : kExtensions) ext = ext || endsWith(s, e);
    // Requiring an extension also rules out the empty string, so reading s[0] below finds a real
    // character.
    if (!ext || s.find('%') != std::string::npos || s.find(' ') != std::string::npos) return false;
    // Pieces glued to other strings (".png", "_2.png") and paths outside the resource tree are not asset names.
    if (s[0] == '.' || s[0] == '_' || s[0] == '/') return false;
    return true;
}

bool inAssetFolder(const std::string& s) {
    for (const char* f : kAssetFolders)
        if (s.rfind(f, 0) == 0) return true;
    return false;
}

// text is the literal as written in the source, without its quotes and with escapes left
// undecoded. where is the path relative to the source root plus the line number, for the failure
// message.
struct Literal {
    std::string text;
    std::string where;
};

// String literals of the C++ sources under the folders (comments are skipped line by line).
std::vector<Literal> literalsUnder(const std::vector<std::string>& folders) {
    std::vector<Literal> out;
    // Group 1 is the text between the quotes. A backslash is matched together with the character
    // after it, so an escaped quote does not end the literal. The pattern is static because
    // building a regex is slow and one is enough for all files.
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (const std::string& folder : folders) {
        const fs::path root = fs::path(BUBBLE_SOURCE_DIR) / folder;
        // A folder that does not exist is passed over, since the directory iterator would throw on
        // it.
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::string line;
            int lineNo = 0;
            while (std::getline(in, line)) {
                ++lineNo;
                // For a blank line find_first_not_of returns npos, and substr would throw on that
                // position. Taking the smaller of it and the line's length gives an empty string
                // instead.
                const std::string trimmed = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
                // A leading asterisk marks the inner lines of a block comment.
                if (trimmed.rfind("//", 0) == 0 || trimmed.rfind("*", 0) == 0) continue;
                for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                    out.push_back({(*it)[1].str(), entry.path().lexically_relative(BUBBLE_SOURCE_DIR).string() + ":" +
                                                       std::to_string(lineNo)});
            }
        }
    }
    return out;
}

// Loaded on the first call and then shared by all tests of this file. The check is an EXPECT
// because an ASSERT returns without a value, which this lambda cannot do; a load error is
// therefore reported in whichever test calls first.
const assetgen::Manifest& manifest() {
    static assetgen::Manifest m = [] {
        assetgen::Manifest parsed;
        std::string error;
        EXPECT_TRUE(parsed.load(BUBBLE_ASSET_MANIFEST, &error)) << error;
        return parsed;
    }();
    return m;
}

}  // namespace

TEST(ManifestCoverageTest, EveryLiteralAssetNameInTheSourcesIsGenerated) {
    const std::set<std::string> files = manifest().providedFiles();
    const std::set<std::string> frames = manifest().providedFrames();
    std::vector<std::string> missing;
    size_t checked = 0;
    for (const Literal& l : literalsUnder({"Classes", "framework", "platform"})) {
        if (!isAssetName(l.text)) continue;
        // Counted before the filter on bare names below, so the total includes names that are not
        // looked up.
        ++checked;
        // A bare picture name is a sprite frame (or a loose picture); other bare names are parts of paths.
        const bool bare = !inAssetFolder(l.text);
        // A bare "Cat.xml" stops here, while a bare "pop_1.png" goes on to the lookup.
        if (bare && !endsWith(l.text, ".png") && !endsWith(l.text, ".jpg")) continue;
        // A full path has to match a provided file exactly. A bare picture may be either a frame
        // in a sheet or a file of its own.
        const bool found = bare ? frames.count(l.text) > 0 || files.count(l.text) > 0 : files.count(l.text) > 0;
        if (!found) missing.push_back(l.text + " (" + l.where + ")");
    }
    // All missing names are gathered first, so that one failing run lists every one of them with
    // its place in the sources.
    std::ostringstream list;
    for (const std::string& m : missing) list << "\n  " << m;
    EXPECT_TRUE(missing.empty()) << "names the code loads but tools/assetgen/manifest.txt lacks:" << list.str();
    // Goes into the test report. A sudden drop of this number would show that the scan no longer
    // finds the literals, which the test itself would pass.
    RecordProperty("checked", static_cast<int>(checked));
}

// The scan of literals skips names with a format pattern and pieces that are glued together, so
// the families of names built from a number, letter or prefix are spelled out here by hand.
TEST(ManifestCoverageTest, TheResourceNamesOfTheGameAreAllThere) {
    const std::set<std::string> files = manifest().providedFiles();
    const std::set<std::string> frames = manifest().providedFrames();
    // The sheets loaded at start-up, login and round start, each as plist + zci.
    for (const char* sheet : {"Images/plist/Share/Share", "Images/plist/UI/Common", "Images/plist/UI/Popup",
                              "Images/plist/UI/PetAssociated", "Images/plist/UI/Other", "Images/plist/Game/game_elements",
                              "Images/plist/Game/game_pop", "Images/plist/Game/game_bigani",
                              "Images/plist/Game/game_bomb_1", "Images/plist/Game/game_bomb_2",
                              "Images/plist/Game/game_bomb_3"}) {
        EXPECT_TRUE(files.count(std::string(sheet) + ".plist")) << sheet;
        EXPECT_TRUE(files.count(std::string(sheet) + ".zci")) << sheet;
    }
    // The frames of the round's animations.
    struct Anim { const char* prefix; int count; int first; };
    // Each entry is the prefix, the number of frames and the first index. {"coinspin", 8, 0}
    // stands for coinspin_0 to coinspin_7, and {"shocking", 5, 1} for shocking_1 to shocking_5.
    const Anim anims[] = {{"coinspin", 8, 0}, {"coindrop", 8, 0}, {"magic_effect", 6, 0}, {"shocking", 5, 1},
                          {"bombexplode", 16, 0}, {"threepetbomb", 9, 0}, {"sally_explode", 3, 0},
                          {"sally_shine", 2, 0}, {"failline", 4, 0}, {"thundershock", 6, 0}, {"toolbtnmagic", 4, 0},
                          {"toolbtnpower", 4, 0}, {"toolbtnthunder", 4, 0}, {"toolbtnvacuum", 4, 0},
                          {"powerbomb", 5, 0}};
    for (const Anim& a : anims)
        for (int i = a.first; i < a.first + a.count; ++i)
            EXPECT_TRUE(frames.count(std::string(a.prefix) + "_" + std::to_string(i) + ".png")) << a.prefix << " " << i;
    // Each colour needs 14 frames: one for the bubble at rest, 8 for popdisappear and 5 for
    // popcrush. With 8 colours that makes 112.
    for (int colour = 1; colour <= 8; ++colour) {
        EXPECT_TRUE(frames.count("pop_" + std::to_string(colour) + ".png"));
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(frames.count("popdisappear" + std::to_string(colour) + "_" + std::to_string(i) + ".png"));
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(frames.count("popcrush" + std::to_string(colour) + "_" + std::to_string(i) + ".png"));
    }
    for (int id = 1000; id <= 1012; ++id) {
        EXPECT_TRUE(frames.count("pet_" + std::to_string(id) + ".png")) << id;
        EXPECT_TRUE(frames.count("petevent_" + std::to_string(id) + ".png")) << id;
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        // The prefix has to become a std::string first, since adding a char to a plain literal
        // would move the pointer and not append the letter.
        EXPECT_TRUE(frames.count(std::string("G_apb_bubble_") + c + ".png")) << c;
        EXPECT_TRUE(frames.count(std::string("G_apb_deck_") + c + ".png")) << c;
        EXPECT_TRUE(frames.count(std::string("G_apb_deckon_") + c + ".png")) << c;
    }
    for (const char* pet : {"Cat", "Sheep", "Hamster", "Owl", "Cow", "Egg", "Penguin", "Alpaca", "Seal", "Panda",
                            "Kingkong", "Lion", "Xiong", "GameBear", "UIBear", "LoadingBear", "BearGift"})
        EXPECT_TRUE(files.count(std::string("Armature/") + pet + ".xml")) << pet;
    int sounds = 0;
    // Each comparison counts as 0 or 1, so the sum is the number of .ogg files under Audio/. The
    // exact total has to be adjusted when a sound is added or removed.
    for (const std::string& f : files) sounds += f.rfind("Audio/", 0) == 0 && endsWith(f, ".ogg");
    EXPECT_EQ(sounds, 65) << "66 sound ids, two of which share a file";
}

TEST(ManifestCoverageTest, EveryTextKeyHasAText) {
    const std::set<std::string> keys = manifest().providedKeys();
    // This list is kept by hand and not gathered from the sources, so a key newly used in the code
    // is checked only after it is entered here.
    const char* const literalKeys[] = {
        "ACTIVITY_DESCRIBE", "BUY_ITEM_CONFIRM_BY_COIN", "BUY_ITEM_CONFIRM_BY_CRYSTAL", "TAPJOY_INIT_FAILED",
        "add_friend_done", "add_friend_error", "add_friend_success", "button01", "button04", "button06", "button07",
        "button09", "button10", "button11", "button12", "button13", "button14", "button15", "button16", "button18",
        "button19", "button20", "button22", "button23", "button24", "guide_change_bubbles", "guide_choose_props",
        "guide_choose_props2", "guide_enter_game", "guide_erase_bubbles", "guide_gifts", "guide_invite_friends",
        "guide_start_game", "guide_summon_pets", "guide_use_props", "network_error_406", "network_error_407",
        "network_error_503", "network_retry", "no_gift", "no_message", "pet04", "pet_event_test1", "pet_hint_01",
        "pet_hint_02", "popup02", "popup07", "popup12", "popup19", "popup20", "popup21", "popup22", "popup23",
        "popup24", "popup25", "popup27", "popup30", "popup31", "popup32", "popup34", "popup35", "popup36", "popup37",
        "popup38", "popup39", "popup40", "prop00", "prop10", "prop11", "prop12", "prop13", "prop19", "prop20",
        "score02", "score04", "score05", "setting01", "setting02", "setting04", "setting05", "setting09", "setting12",
        "setting14", "title04", "title05", "title06", "title07", "title08", "title09"};
    for (const char* k : literalKeys) EXPECT_TRUE(keys.count(k)) << k;
    // 13 pets with 6 keys each, 78 in all. The spelling "ablitity" is part of the key and has to
    // stay the same as in the manifest.
    for (int id = 1000; id <= 1012; ++id)
        for (const char* format : {"pet_name_%d", "pet_description_%d", "pet_ablitity_%d_1", "pet_ablitity_%d_2",
                                   "pet_ablitity_%d_3", "pet_event_%d"}) {
            char key[64];
            // Every format holds exactly one %d, which takes the id. The longest result, such as
            // pet_description_1012, fits easily into the 64 characters.
            std::snprintf(key, sizeof key, format, id);
            EXPECT_TRUE(keys.count(key)) << key;
        }
    for (int id = 3001; id <= 3014; ++id) EXPECT_TRUE(keys.count("task_" + std::to_string(id))) << id;
    // The digit is glued to "prop0", so this works for one digit only. prop00 and the numbers from
    // 10 up are in the list above.
    for (int n = 1; n <= 9; ++n) EXPECT_TRUE(keys.count("prop0" + std::to_string(n))) << n;
    // The minus sign is part of the key, so -2 asks for "network_error_-2". The codes 406, 407 and
    // 503 are already among the literal keys.
    for (int code : {-2, 0, 1, 8, 9, 10, 40, 41, 400, 800, 808, 813, 814, 825, 826, 901, 906})
        EXPECT_TRUE(keys.count("network_error_" + std::to_string(code))) << code;
}
