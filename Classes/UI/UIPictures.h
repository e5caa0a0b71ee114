#pragma once

#include <string>

namespace engine {
class Node;
}

// Pictures of the round overlays and their screens. A missing sprite frame (its sheet not loaded) gives an empty
// node of the picture's size, so the layout and the controls still work.
class UIPictures {
public:
    UIPictures() = delete;
    // The cached sprite frame, anchored in its middle.
    static engine::Node* frame(const std::string& name, float width, float height);
    // The frame stretched as a nine-slice to width x height (cap insets: the middle third).
    static engine::Node* stretched(const std::string& name, float width, float height);
    // The localised text of key (the key itself when the strings file has none).
    static std::string localized(const char* key);
};
