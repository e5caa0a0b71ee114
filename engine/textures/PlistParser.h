#pragma once

#include <cstddef>
#include <string>

#include "engine/textures/PlistValue.h"

namespace engine {

// Parses XML property lists (tinyxml2) into a PlistValue tree. Failures return false with one log line.
class PlistParser {
public:
    // Reads the file through FileUtils.
    static bool parseFile(const std::string& path, PlistValue& out);
    static bool parseData(const char* data, size_t length, PlistValue& out, const std::string& nameForLog = "");

    // Helpers for the brace strings of sprite sheets: "{x,y}" and "{{x,y},{w,h}}". Missing numbers read as 0;
    // false when the text holds fewer numbers than needed.
    static bool parsePoint(const std::string& text, float& x, float& y);
    static bool parseRect(const std::string& text, float& x, float& y, float& w, float& h);

    // Nesting deeper than this is rejected (keeps hostile files from exhausting the stack).
    static constexpr int MAX_DEPTH = 64;
};

}  // namespace engine
