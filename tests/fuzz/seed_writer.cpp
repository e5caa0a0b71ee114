// Writes a small starting corpus for each fuzz target: seed_writer <dir> creates <dir>/<target>/seed_*.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine_media/ImageFixtures.h"

namespace {

using media_test::Bytes;
using media_test::buildZci;

// The pixel buffer is h rows of w * channels bytes without padding, so channels has to agree with
// colorType: a 7x5 grey image with 1 channel takes 35 bytes.
Bytes png(int w, int h, int colorType, int channels, bool interlaced = false) {
    Bytes px(static_cast<size_t>(w) * h * channels);
    // The cast keeps the low 8 bits, so the pattern wraps: index 6 gives 222 and index 7 gives 259
    // - 256 = 3.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 37);
    return media_test::encodePng(w, h, colorType, px, interlaced);
}

// libjpeg's default quality (75), as in files from ordinary tools.
Bytes jpeg(int w, int h, bool progressive) {
    Bytes rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 13);
    return media_test::encodeJpeg(w, h, rgb, 75, progressive);
}

// Creates missing parent folders first, because ofstream does not. Binary mode keeps bytes that
// look like line ends from being translated on some platforms.
void put(const std::filesystem::path& dir, const std::string& name, const Bytes& b) {
    std::filesystem::create_directories(dir);
    std::ofstream f(dir / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// Takes the characters as they are, without a terminating zero, and goes through the overload for
// bytes.
void put(const std::filesystem::path& dir, const std::string& name, const std::string& s) {
    put(dir, name, Bytes(s.begin(), s.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus-dir>\n", argv[0]);
        return 2;
    }
    std::filesystem::path root(argv[1]);
    put(root / "image", "seed_grey.png", png(7, 5, PNG_COLOR_TYPE_GRAY, 1));
    put(root / "image", "seed_ga.png", png(5, 5, PNG_COLOR_TYPE_GRAY_ALPHA, 2));
    // The one interlaced PNG in the corpus, so both row layouts are there from the start.
    put(root / "image", "seed_rgb.png", png(9, 3, PNG_COLOR_TYPE_RGB, 3, true));
    put(root / "image", "seed_rgba.png", png(4, 6, PNG_COLOR_TYPE_RGBA, 4));
    put(root / "image", "seed_base.jpg", jpeg(16, 8, false));
    put(root / "image", "seed_prog.jpg", jpeg(8, 16, true));
    // Both halves of this pair are 8x8, so their sizes agree.
    put(root / "zci", "seed_grey.zci", buildZci(jpeg(8, 8, false), png(8, 8, PNG_COLOR_TYPE_GRAY, 1)));
    put(root / "zci", "seed_rgba.zci", buildZci(jpeg(8, 4, false), png(8, 4, PNG_COLOR_TYPE_RGBA, 4)));
    // The JPEG is 8x4 and the PNG 4x8. Both have 32 pixels, so comparing pixel counts alone would
    // not notice the mismatch.
    put(root / "zci", "seed_mismatch.zci", buildZci(jpeg(8, 4, false), png(4, 8, PNG_COLOR_TYPE_RGB, 3)));
    // Format 2 keeps a frame's rectangle, offset and source size in brace strings under short
    // keys, here with a rotated frame and a negative offset.
    put(root / "plist", "seed_f2.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>a.png</key><dict>"
        "<key>frame</key><string>{{1,2},{30,20}}</string><key>offset</key><string>{1,-1}</string>"
        "<key>rotated</key><true/><key>sourceSize</key><string>{32,24}</string></dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
        "<string>a.png</string></dict></dict></plist>");
    // Format 3 uses other key names for the same kind of data and adds an alias list, so it
    // exercises a separate set of look-ups.
    put(root / "plist", "seed_f3.plist",
        "<plist><dict><key>frames</key><dict><key>b.png</key><dict><key>aliases</key><array><string>c</string>"
        "</array><key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{4,4}</string>"
        "<key>spriteSourceSize</key><string>{4,4}</string><key>textureRect</key><string>{{0,0},{4,4}}</string>"
        "<key>textureRotated</key><false/></dict></dict><key>metadata</key><dict><key>format</key>"
        "<integer>3</integer></dict></dict></plist>");
    // The plist target builds a particle system only when the root has maxParticles, so that key
    // is what leads this seed to the simulation and drawing.
    put(root / "plist", "seed_particle.plist",
        "<plist><dict><key>maxParticles</key><real>50</real><key>angle</key><real>90</real>"
        "<key>emitterType</key><integer>1</integer><key>textureImageData</key><string>H4sI</string></dict></plist>");
    // Ids 65 and 86 are A and V, and the kerning line pulls that pair 2 units closer. The declared
    // counts match the lines that follow.
    put(root / "fnt", "seed.fnt",
        "info face=\"F\" size=16 unicode=1 padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\npage id=0 file=\"f.png\"\n"
        "chars count=2\nchar id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=0\n"
        "char id=86 x=10 y=0 width=12 height=12 xoffset=0 yoffset=4 xadvance=9 page=0 chnl=0\n"
        "kernings count=1\nkerning first=65 second=86 amount=-2\n");
    // Bone B names A as its parent. The movement's dr of 4 equals its two frames of 2 added
    // together, and the second frame carries a dI of -1 to bring in a negative index.
    put(root / "skeleton", "seed.xml",
        "<skeleton name=\"S\" frameRate=\"24\"><armatures><armature name=\"S\"><b name=\"A\" x=\"1\" y=\"2\">"
        "<d name=\"a.png\"/></b><b name=\"B\" parent=\"A\" z=\"1\"/></armature></armatures><animations>"
        "<animation name=\"S\"><mov name=\"m\" dr=\"4\" to=\"1\" tw=\"4\" lp=\"1\" sc=\"1\"><b name=\"A\">"
        "<f dr=\"2\" x=\"0\" dI=\"0\"/><f dr=\"2\" x=\"4\" r=\"9\" cX=\"2\" dI=\"-1\" a=\"100\"/></b></mov>"
        "</animation></animations></skeleton>");
    return 0;
}
