#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class LabelBMFont;
class Node;
class Ref;
}  // namespace engine
class Layer;
class ScaleMenuItemSprite;

// Builders shared by the shop and pet screens. A picture missing from the sprite sheets becomes an empty node of a
// sensible size, so a screen keeps its layout (and its tests their nodes) without the art.
namespace MenuWidgets {
inline constexpr const char* SHADOW_FONT = "Images/game/fonts/Comic_Sans_MS_Shadow.fnt";
inline constexpr const char* NUMBER_FONT = "Images/game/fonts/Comic_Sans_MS_Shadow_Number.fnt";
inline constexpr const char* BOLD_FONT = "Images/game/fonts/Comic_Sans_MS_Bold.fnt";
inline constexpr const char* PLAIN_FONT = "Images/game/fonts/Comic_Sans_MS.fnt";

// The localised text of a key; the key itself when the strings file has none.
std::string text(const std::string& key);
// printf-style formatting into a string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A stretched nine-slice picture of the given size, anchored at its centre.
engine::Node* panel(const std::string& frame, const engine::Rect& insets, float width, float height);
// A sprite of the frame, anchored at its centre.
engine::Node* picture(const std::string& frame);
// An empty node of the size, anchored at its centre.
engine::Node* box(float width, float height);
engine::LabelBMFont* label(const std::string& text, const char* font = SHADOW_FONT, float scale = 1.0f,
                           float width = 0.0f);
// A shrinking button over the content node; the handler gets the button.
ScaleMenuItemSprite* button(engine::Node* content, std::function<void(engine::Ref*)> handler);
// A button of a stretched picture of the size carrying a centred caption.
ScaleMenuItemSprite* captionButton(const std::string& frame, const engine::Rect& insets, float width, float height,
                                   const std::string& caption, float captionScale,
                                   std::function<void(engine::Ref*)> handler);

// The pop-up frame: "game_main_bg_2.png" of the pop-up width and `height` holding "game_pop_bg.png", narrower and
// POPUP_INNER_MARGIN lower, both added to the layer on its centre moved up by dy.
inline constexpr float POPUP_INNER_MARGIN = 50;
struct PopupPanels {
    engine::Node* panel = nullptr;
    engine::Node* innerPanel = nullptr;
};
PopupPanels addPopupPanels(engine::Node* layer, float height, float dy, int panelZ = 0, int innerZ = 0);
// The close control: "game_popup_close.png" on an 80 x 80 node.
ScaleMenuItemSprite* closeButton(std::function<void(engine::Ref*)> handler);
// A close control added to the layer at z, straddling the target's top-right corner (moved by inset both ways),
// and registered with the layer.
ScaleMenuItemSprite* addCornerClose(Layer* layer, engine::Node* target, float inset, int z,
                                    std::function<void(engine::Ref*)> handler);

// Adds the child and puts its anchor point at (x, y) of the parent's content box.
void addAt(engine::Node* parent, engine::Node* child, float x, float y, int z = 0);
// Puts the node's top-right corner on the sibling target's top-right corner, moved by (dx, dy): a close button
// straddling a panel's corner.
void placeOnTopRight(engine::Node* node, engine::Node* target, float dx, float dy);
// Replaces what a sprite shows with another frame of the sheets; false when the frame is missing.
bool setFrame(engine::Node* sprite, const std::string& frame);
// The picture of a pet's favourite bubble: the daily-task picture of its colour, the bomb picture for bomb lovers.
std::string favouriteKindPicture(int petId);
bool isBombLover(int petId);
// A pet's ability lines at a level: the favourite-bubble factor, the pet bombs from the moon group on, and the top
// ability of the sun group at level 10 (at every level when showTopAlways).
std::string abilityText(int petId, int level, bool showTopAlways = false);
}  // namespace MenuWidgets
