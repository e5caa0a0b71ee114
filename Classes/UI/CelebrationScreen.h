#pragma once

#include <functional>

class Layer;
class ScaleMenuItemSprite;

// What the level-up and new-best screens share: the bright backdrop with its turning ring and particles, the bear
// and the red close button.
namespace CelebrationScreen {

constexpr int DATA_VERSION = 19;

// The background, the ring `ringUp` above the centre and the particle effect `particlesUp` above it.
void addBackdrop(Layer* layer, float ringUp, float particlesUp);
// The "uibear" armature (scale 1.3) playing `movement` at half speed, at (dx, dy) from the centre.
void addBear(Layer* layer, const char* movement, float dx, float dy);
// The red close button with "button12", 350 below the centre.
ScaleMenuItemSprite* addCloseButton(Layer* layer, std::function<void()> onClose);

}  // namespace CelebrationScreen
