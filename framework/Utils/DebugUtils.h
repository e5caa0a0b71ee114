#pragma once

#include <fstream>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class DrawNode;
}  // namespace engine

// Score pop-ups and frame animations used by the board, and debug drawing of the aim line.
class DebugUtils {
public:
    // A label atlas of `text` (character map starting at '0') that grows, settles, rises and fades, then removes
    // itself. Null when the character map cannot be loaded. The caller adds it to the board.
    static engine::Node* createPopUpLabelAtlas(const std::string& text, const std::string& charMap, int itemWidth,
                                               int itemHeight, float scale, const engine::Point& position,
                                               float delay, float duration);
    // The same with a bitmap-font label and a smaller peak.
    static engine::Node* createPopUpLabelBMFont(const std::string& text, const std::string& fontFile, float scale,
                                                const engine::Point& position, float delay, float duration);
    // Collects the cached frames prefix + "_" + index (zero-padded to `digits`) + ".png" for start ... start+count-1
    // into an animation of `delay` seconds per frame stored in the animation cache under `name`. Missing frames are
    // skipped with a log line; false when no frame was found.
    static bool loadAnimationFromPlist(const std::string& prefix, int count, float delay, const std::string& name,
                                       int start, int digits);
    // Debug drawing: dashes of 10 units every 20 along the segment; a 25-segment circle outline.
    static void drawDashedLine(engine::DrawNode* canvas, const engine::Point& from, const engine::Point& to);
    static void drawCircle(engine::DrawNode* canvas, const engine::Point& centre, float radius);
    // A file stream on "log.txt" in the writable directory, opened on first use and kept.
    static std::ofstream& getLOGStream();
};
