#pragma once

#include <string>

namespace engine {
class Node;
}
class UILayer;

// What both pet cards show: the frame, the pet playing its still animation, name, description, ability text and
// the favourite bubble. The content node is the card's inner area; the cards add their own buttons.
namespace PetCard {
inline constexpr float WIDTH = 520;
inline constexpr float HEIGHT = 700;
// The cards' buttons: the bottom row's height above the screen's centre, the corner close control's inset, their z.
inline constexpr float BUTTON_Y = 20 - HEIGHT / 2 + 70;
inline constexpr float CLOSE_INSET = 45;
inline constexpr int BUTTON_Z = 5;
// Adds the frame to the screen and returns the content node placed in it.
engine::Node* addFrame(UILayer* screen);
void fill(engine::Node* content, int petId, const std::string& header, const std::string& ability);
}  // namespace PetCard
