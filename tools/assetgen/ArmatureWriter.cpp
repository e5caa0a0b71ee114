/*
 * Turns a manifest entry into an animated armature: a sheet of part pictures plus an XML skeleton
 * that places, scales and moves them. write() gathers the pictures, drawing the bear's parts here
 * or asking the painter for one character picture, then stores the sheet and the text from
 * skeletonXml() under the same base name. Both methods walk the same bear table and build frame
 * names in the same way, and that agreement is what joins bones to pictures. Each movement name is
 * turned by motionFor() into a few keyframes, a length and a loop flag.
 */
#include "tools/assetgen/ArmatureWriter.h"

#include <sstream>
#include <vector>

#include "tools/assetgen/ImageWriter.h"
#include "tools/assetgen/SheetWriter.h"

namespace assetgen {

namespace {

// One bone of the bear. The bone name is also the key for its picture in bearPart() and the tail
// of its frame name, so all three must change together.
struct Part {
    const char* bone;
    const char* parent;   // "" = root
    float x, y;           // relative to the parent, y up
    int z;
};

// The bear's parts; coordinates in points, the armature's origin at the body's centre.
const std::vector<Part>& bearParts() {
    // Legs and shadow have no parent, while arms and head hang from BearBody. The root motion is
    // written for BearBody alone, so the legs and shadow get no keys of their own.
    static const std::vector<Part> parts = {
        {"BearShadow", "", 0, -52, 0},  {"BearLegL", "", -20, -42, 1},       {"BearLegR", "", 20, -42, 2},
        {"BearBody", "", 0, -12, 3},    {"BearArmL", "BearBody", -40, 2, 4}, {"BearArmR", "BearBody", 40, 2, 5},
        {"BearHead", "BearBody", 0, 50, 6}, {"BearEarL", "BearHead", -28, 26, 5}, {"BearEarR", "BearHead", 28, 26, 5},
        {"BearEye", "BearHead", 0, 6, 7}, {"BearEyeball", "BearHead", 0, 6, 8}, {"BearMouth", "BearHead", 0, -12, 7},
        {"BearMouth2", "BearHead", 0, -22, 8},
    };
    return parts;
}

// Draws the picture of one bone on a canvas sized to fit it. Left and right legs, arms and ears
// share a drawing, yet each is stored under its own frame name. A name without a branch falls
// through to the red ellipse at the end, which is BearMouth2's picture.
Canvas bearPart(const std::string& bone) {
    const Rgba fur = Rgba::hex(0xA1662F), light = Rgba::hex(0xE8C39E), dark = Rgba(0.15f, 0.1f, 0.08f);
    if (bone == "BearShadow") { Canvas c(92, 22); c.fillEllipse(46, 11, 44, 9, Rgba(0, 0, 0, 0.3f)); return c; }
    if (bone == "BearLegL" || bone == "BearLegR") {
        Canvas c(30, 24); c.fillEllipse(15, 12, 14, 10, fur.darker(0.1f)); c.fillEllipse(15, 15, 8, 5, light); return c;
    }
    if (bone == "BearBody") {
        Canvas c(84, 74); c.fillEllipse(42, 37, 40, 35, fur); c.fillEllipse(42, 44, 24, 22, light); return c;
    }
    if (bone == "BearArmL" || bone == "BearArmR") { Canvas c(26, 44); c.fillEllipse(13, 22, 11, 20, fur.darker(0.08f)); return c; }
    if (bone == "BearHead") {
        Canvas c(80, 72); c.fillEllipse(40, 36, 38, 34, fur);
        c.fillCircle(22, 44, 6, Rgba(1, 0.45f, 0.5f, 0.45f)); c.fillCircle(58, 44, 6, Rgba(1, 0.45f, 0.5f, 0.45f));
        return c;
    }
    if (bone == "BearEarL" || bone == "BearEarR") {
        Canvas c(28, 28); c.fillCircle(14, 14, 13, fur); c.fillCircle(14, 14, 7, light); return c;
    }
    if (bone == "BearEye") {
        Canvas c(44, 20); c.fillEllipse(11, 10, 9, 9, Rgba(1, 1, 1)); c.fillEllipse(33, 10, 9, 9, Rgba(1, 1, 1)); return c;
    }
    if (bone == "BearEyeball") {
        Canvas c(44, 20); c.fillCircle(12, 11, 5, dark); c.fillCircle(34, 11, 5, dark);
        c.fillCircle(13.5f, 9, 1.8f, Rgba(1, 1, 1)); c.fillCircle(35.5f, 9, 1.8f, Rgba(1, 1, 1)); return c;
    }
    if (bone == "BearMouth") {
        Canvas c(38, 28); c.fillEllipse(19, 14, 17, 12, light); c.fillEllipse(19, 9, 6, 4, dark); return c;
    }
    Canvas c(18, 14); c.fillEllipse(9, 7, 7, 5, Rgba::hex(0xC62828)); return c;
}

// The defaults are the rest pose: no offset, no turn, full size, opaque. An empty {} key therefore
// means "back to rest", and {0, 3} changes only y.
struct Key { float x = 0, y = 0, r = 0, sx = 1, sy = 1; int a = 255; };

// Keyframes of the root motion for a movement, with its frame count and loop flag.
void motionFor(const std::string& mov, std::vector<Key>& keys, int& frames, bool& loop) {
    loop = true;
    frames = 24;
    if (mov == "still" || mov == "stand") keys = {{}, {0, 3}, {}};
    else if (mov == "move" || mov == "walk") { frames = 16; keys = {{0, 0, -6}, {0, 4, 6}, {0, 0, -6}}; }
    else if (mov == "jump") { frames = 16; keys = {{}, {0, 30, 0, 0.95f, 1.05f}, {}}; }
    else if (mov == "bomb") { frames = 16; keys = {{0, 0, 0, 0.9f, 0.9f}, {0, 0, 0, 1.1f, 1.1f}, {0, 0, 0, 0.9f, 0.9f}}; }
    else if (mov == "failure" || mov == "sad" || mov == "cry") {
        keys = {{}, {0, -6, 10, 1, 0.9f, 220}, {0, -6, 10, 1, 0.9f, 220}};
    } else if (mov == "L" || mov == "R" || mov == "up" || mov == "upL" || mov == "upR") {
        // These movements play once, unlike the others. The sign of r gives the lean: L is -18, R
        // is 18, upL and upR are half that, and up stays straight.
        loop = false;
        frames = 10;
        float r = mov == "L" ? -18.0f : mov == "R" ? 18.0f : mov == "upL" ? -9.0f : mov == "upR" ? 9.0f : 0.0f;
        keys = {{}, {0, 8, r, 1, 1.05f}, {}};
    } else {
        // pleasure, cheers, kisses and every other happy movement: little hops.
        frames = 20;
        keys = {{}, {0, 14, -4, 1.05f, 1.05f}, {}, {0, 14, 4, 1.05f, 1.05f}, {}};
    }
}

// Splits at commas and drops empty items, so "still,,jump" gives two names. Blanks are kept: "
// jump" would not match "jump" and would get the default hops.
std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

}  // namespace

std::string ArmatureWriter::skeletonXml(const ManifestEntry& e) {
    const std::string name = e.attr("name", "armature");
    const bool bear = e.attr("rig") == "bear";
    const float scale = e.floatAttr("scale", 1.0f);
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skeleton name=\"" << name << "\" frameRate=\""
      << e.intAttr("frameRate", 24) << "\">\n  <armatures>\n    <armature name=\"" << name << "\">\n";
    // The bone that carries the movement keys; it has to be one of the bones written below.
    std::string root = bear ? "BearBody" : "body";
    if (bear) {
        for (const Part& p : bearParts()) {
            x << "      <b name=\"" << p.bone << "\"";
            if (*p.parent) x << " parent=\"" << p.parent << "\"";
            x << " x=\"" << p.x * scale << "\" y=\"" << p.y * scale << "\" z=\"" << p.z << "\" cX=\"" << scale
              << "\" cY=\"" << scale << "\">\n        <d name=\"" << name << "_" << p.bone << ".png\"/>\n      </b>\n";
        }
    } else {
        x << "      <b name=\"body\" x=\"0\" y=\"0\" z=\"0\" cX=\"" << scale << "\" cY=\"" << scale
          << "\">\n        <d name=\"" << name << "_body.png\"/>\n      </b>\n";
    }
    x << "    </armature>\n  </armatures>\n  <animations>\n    <animation name=\"" << name << "\">\n";
    for (const std::string& mov : splitList(e.attr("movements", "still"))) {
        std::vector<Key> keys;
        int frames;
        bool loop;
        motionFor(mov, keys, frames, loop);
        // Frames are shared out between the gaps, not the keys: 20 frames over 5 keys give 20 / 4
        // = 5 for each gap. motionFor() sets at least three keys, so the divisor is never zero.
        int per = frames / static_cast<int>(keys.size() - 1);
        x << "      <mov name=\"" << mov << "\" dr=\"" << frames << "\" to=\"2\" lp=\"" << (loop ? 1 : 0) << "\">\n";
        x << "        <b name=\"" << root << "\">\n";
        for (size_t i = 0; i < keys.size(); ++i) {
            const Key& k = keys[i];
            // The last key has no gap after it and lasts one frame. With 24 frames and 3 keys the
            // durations are 12, 12 and 1.
            x << "          <f dr=\"" << (i + 1 == keys.size() ? 1 : per) << "\" x=\"" << k.x << "\" y=\"" << k.y
              << "\" r=\"" << k.r << "\" cX=\"" << k.sx << "\" cY=\"" << k.sy << "\" a=\"" << k.a << "\"/>\n";
        }
        x << "        </b>\n";
        if (bear && (mov == "L" || mov == "R" || mov.rfind("up", 0) == 0)) {
            // Throwing: the arms swing up.
            for (const char* arm : {"BearArmL", "BearArmR"}) {
                // Index 7 is the last letter of "BearArmL" or "BearArmR"; opposite signs make the
                // two arms mirror each other.
                float r = arm[7] == 'L' ? 40.0f : -40.0f;
                x << "        <b name=\"" << arm << "\">\n          <f dr=\"" << frames / 2 << "\" r=\"0\"/>\n"
                  << "          <f dr=\"" << frames / 2 << "\" r=\"" << r << "\" y=\"8\"/>\n          <f dr=\"1\" r=\"0\"/>\n"
                  << "        </b>\n";
            }
        }
        x << "      </mov>\n";
    }
    x << "    </animation>\n  </animations>\n</skeleton>\n";
    return x.str();
}

// Writes the sheet first and the XML only if that succeeded, because && stops at the first
// failure. The entry's own name gives the output path, while its "name" attribute names the
// armature and its frames.
bool ArmatureWriter::write(const std::string& root, const ManifestEntry& e, std::string* error) {
    const std::string name = e.attr("name", "armature");
    SheetWriter sheet;
    if (e.attr("rig") == "bear") {
        // These frame names must match the ones skeletonXml() writes, such as "bear_BearHead.png"
        // for the armature "bear".
        for (const Part& p : bearParts()) sheet.add(name + "_" + p.bone + ".png", bearPart(p.bone));
    } else {
        ManifestEntry pic;
        pic.kind = "frame";
        pic.name = name + "_body.png";
        // Naming the art outright keeps the painter from guessing it from the frame name. Without
        // a "who" attribute the armature's name picks the character, and an unknown character is
        // drawn as the bear.
        pic.attrs["art"] = "char";
        pic.attrs["who"] = e.attr("who", name);
        pic.attrs["size"] = e.attr("size", "110x110");
        sheet.add(pic.name, painter.paint(pic));
    }
    std::string xml = skeletonXml(e);
    return sheet.write(root, e.name, ".png", error) && ImageWriter::writeFile(root + "/" + e.name + ".xml", xml, error);
}

}  // namespace assetgen
