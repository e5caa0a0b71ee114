/*
 * Turns a manifest entry into a particle-system plist and saves it under the resource root.
 * plistText fills a table of numbers in three layers, where the later one wins: built-in defaults,
 * the chosen preset, then the entry's own attributes. It prints the table as XML and adds the
 * texture name, which texturePath picks relative to the resource root and relativeTo rewrites for
 * the plist's folder. Nothing is kept between calls.
 */
#include "tools/assetgen/ParticleWriter.h"

#include <map>
#include <sstream>

#include "tools/assetgen/ImageWriter.h"

namespace assetgen {

namespace {

// Path of `target` relative to the folder of `from` (both relative to the resource root).
std::string relativeTo(const std::string& from, const std::string& target) {
    // The folder keeps its trailing slash, so "fx/a.plist" gives "fx/" and a target under "fx2/"
    // is not mistaken for one inside it.
    std::string dir = from.find('/') == std::string::npos ? "" : from.substr(0, from.find_last_of('/') + 1);
    if (!dir.empty() && target.rfind(dir, 0) == 0) return target.substr(dir.size());
    std::string up;
    // One "../" per folder level climbs back to the resource root: from "fx/a.plist", "img/b.png"
    // becomes "../img/b.png".
    for (char c : dir)
        if (c == '/') up += "../";
    return up + target;
}

}  // namespace

// Without a texture attribute, "fx/a.plist" uses "fx/a.png". The result is relative to the
// resource root, not to the plist.
std::string ParticleWriter::texturePath(const ManifestEntry& e) {
    std::string t = e.attr("texture");
    return t.empty() ? stripExtension(e.name) + ".png" : t;
}

std::string ParticleWriter::plistText(const ManifestEntry& e) {
    const std::string preset = e.attr("preset", "sparkle");
    // Neither sparkle nor an unknown preset name matches a branch below, so both keep these
    // defaults. The map sorts by key, so the order of the assignments does not affect the order of
    // the output.
    std::map<std::string, double> v = {
        {"maxParticles", 60}, {"duration", -1}, {"emitterType", 0}, {"angle", 90}, {"angleVariance", 30},
        {"speed", 120}, {"speedVariance", 40}, {"particleLifespan", 1.2}, {"particleLifespanVariance", 0.4},
        {"startParticleSize", 24}, {"startParticleSizeVariance", 8}, {"finishParticleSize", 4},
        {"finishParticleSizeVariance", 2}, {"startColorRed", 1}, {"startColorGreen", 0.9}, {"startColorBlue", 0.5},
        {"startColorAlpha", 1}, {"finishColorRed", 1}, {"finishColorGreen", 0.6}, {"finishColorBlue", 0.2},
        {"finishColorAlpha", 0}, {"sourcePositionVariancex", 10}, {"sourcePositionVariancey", 10}, {"gravityx", 0},
        {"gravityy", -100}, {"radialAcceleration", 0}, {"tangentialAcceleration", 0}, {"rotationStart", 0},
        {"rotationStartVariance", 180}, {"rotationEnd", 0}, {"rotationEndVariance", 180},
        {"blendFuncSource", 770}, {"blendFuncDestination", 1}};
    // Petal differs from snow in two values: gravityx is 8 instead of 0 and the start size 22
    // instead of 14.
    if (preset == "snow" || preset == "petal") {
        v["maxParticles"] = 40; v["angle"] = 270; v["angleVariance"] = 10; v["speed"] = 60; v["speedVariance"] = 20;
        v["particleLifespan"] = 9; v["particleLifespanVariance"] = 2; v["sourcePositionVariancex"] = 330;
        v["sourcePositionVariancey"] = 0; v["gravityy"] = -10; v["gravityx"] = preset == "petal" ? 8 : 0;
        v["startParticleSize"] = preset == "petal" ? 22 : 14; v["finishParticleSize"] = -1;
        v["startColorRed"] = 1; v["startColorGreen"] = 1; v["startColorBlue"] = 1; v["finishColorRed"] = 1;
        v["finishColorGreen"] = 1; v["finishColorBlue"] = 1; v["finishColorAlpha"] = 0.8;
        v["blendFuncDestination"] = 771;
    } else if (preset == "fever") {
        v["maxParticles"] = 80; v["angle"] = 0; v["angleVariance"] = 25; v["speed"] = 220; v["gravityy"] = 40;
        v["sourcePositionVariancey"] = 500; v["sourcePositionVariancex"] = 0; v["startColorGreen"] = 0.5;
        v["startColorBlue"] = 0.1; v["particleLifespan"] = 1.5;
    } else if (preset == "firework") {
        v["duration"] = 0.2; v["maxParticles"] = 80; v["angleVariance"] = 180; v["speed"] = 180;
        v["speedVariance"] = 60; v["gravityy"] = -150; v["particleLifespan"] = 1.0; v["sourcePositionVariancex"] = 0;
        v["sourcePositionVariancey"] = 0;
    } else if (preset == "coin") {
        v["maxParticles"] = 30; v["angleVariance"] = 60; v["speed"] = 160; v["gravityy"] = -300;
        v["startColorBlue"] = 0.2; v["finishColorAlpha"] = 0.2; v["duration"] = 1.5;
    } else if (preset == "combo") {
        // The radius and rotatePerSecond keys are absent from the defaults, so other presets write
        // them only when the entry sets them. The default speed and gravity keys are still written
        // for combo.
        v["maxParticles"] = 50; v["emitterType"] = 1; v["maxRadius"] = 120; v["maxRadiusVariance"] = 20;
        v["minRadius"] = 0; v["rotatePerSecond"] = 180; v["rotatePerSecondVariance"] = 30;
        v["startColorRed"] = 0.4; v["startColorGreen"] = 0.8; v["startColorBlue"] = 1;
    } else if (preset == "bomb") {
        v["duration"] = 0.3; v["maxParticles"] = 120; v["angleVariance"] = 180; v["speed"] = 300;
        v["gravityy"] = 0; v["particleLifespan"] = 0.6; v["startParticleSize"] = 40; v["startColorGreen"] = 0.6;
        v["startColorBlue"] = 0.1;
    } else if (preset == "glow") {
        v["maxParticles"] = 40; v["angleVariance"] = 180; v["speed"] = 40; v["gravityy"] = 0;
        v["particleLifespan"] = 2; v["startParticleSize"] = 60; v["finishParticleSize"] = 90;
        v["startColorBlue"] = 0.8; v["finishColorBlue"] = 0.6;
    }
    // Attributes go in last to override the preset: preset=coin with speed=200 gives 200, not 160.
    // The skipped keys stay out of the number table. Any other key is written, even one the table
    // did not have, and atof turns text that is not a number into 0.
    for (auto& [key, value] : e.attrs) {
        if (key == "art" || key == "preset" || key == "texture" || key == "color" || key == "size") continue;
        v[key] = std::atof(value.c_str());
    }
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // The stream's default format keeps six significant digits, so 1.2 prints as "1.2" and -1 as
    // "-1".
    for (auto& [key, value] : v) out << "  <key>" << key << "</key><real>" << value << "</real>\n";
    out << "  <key>textureFileName</key><string>" << relativeTo(e.name, texturePath(e)) << "</string>\n";
    out << "</dict>\n</plist>\n";
    return out.str();
}

bool ParticleWriter::write(const std::string& root, const ManifestEntry& e, std::string* error) {
    return ImageWriter::writeFile(root + "/" + e.name, plistText(e), error);
}

}  // namespace assetgen
