#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class LabelBMFont;
class Node;
}
class Layer;
class ScaleMenuItemSprite;

// The pieces the round's overlays and the result screens are built from: pictures that keep the layout when their
// sheet is missing, localised labels, and buttons that click and register with their layer.
namespace OverlayKit {

constexpr const char* FONT_SHADOW = "Images/game/fonts/Comic_Sans_MS_Shadow.fnt";
constexpr const char* FONT_NUMBER = "Images/game/fonts/Comic_Sans_MS_Shadow_Number.fnt";
constexpr const char* FONT_BOLD = "Images/game/fonts/Comic_Sans_MS_Bold.fnt";

// Loads the menus' global sprite sheets once (a round started without the menus has not loaded them).
void loadUiSheets();
// The text of a localisation key (the key itself when the strings lack it).
std::string localized(const char* key);
// A sprite of a frame, or an empty node of `fallback` size; anchor in the middle.
engine::Node* picture(const std::string& frame, engine::Size fallback = engine::Size(0, 0));
// A picture from an image file (backgrounds), or an empty node.
engine::Node* image(Layer* owner, const std::string& file);
// A stretched frame of the given size.
engine::Node* stretched(const std::string& frame, engine::Size size);
// A bitmap-font label (never null: an empty node stands in when the font is missing).
engine::Node* label(const std::string& text, const char* font, float scale = 1.0f,
                    engine::Color3B color = engine::Color3B(255, 255, 255));
// Sets the text of a label made by label().
void setLabelText(engine::Node* label, const std::string& text);
// A button over `face` that plays the click first, then runs `onPress`; added to `owner` and registered.
ScaleMenuItemSprite* button(Layer* owner, engine::Node* face, std::function<void()> onPress, int z = 2);

}  // namespace OverlayKit
